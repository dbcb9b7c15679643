#!/usr/bin/env bash
# Prints the release's date as seconds since 1970 (SOURCE_DATE_EPOCH): that of
# the changelog's last line, which also dates the manual pages and the
# AppStream file. Every date in the release files comes from it.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
ligne=$(grep -m1 '^ -- ' "$source_dir/packaging/changelog.in")
date -u -d "${ligne##*  }" +%s
