#!/usr/bin/env bash
# Writes the web edition as a zip: every file of the built web folder, with
# the teachers' page (LISEZMOI.html) and the licence, under one folder named
# with the version, which opens from a shared drive or a USB stick once
# unzipped. The same folder gives the same zip, byte for byte: entries sorted,
# every date the release's (SOURCE_DATE_EPOCH), fixed modes, no extra fields.
#   zip_web.sh WEB_FOLDER ZIP VERSION
set -euo pipefail
web=$1
zip=$2
version=$3
source_dir=$(cd "$(dirname "$0")/.." && pwd)
SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$("$source_dir/scripts/date_publication.sh")}
[ -f "$web/index.html" ] || { echo "zip_web.sh : pas d'édition web dans $web (make web l'écrit)." >&2; exit 1; }
command -v zip >/dev/null || { echo "zip_web.sh : la commande zip manque (apt-get install zip)." >&2; exit 1; }

umask 022
travail=$(mktemp -d)
trap 'rm -rf "$travail"' EXIT
dossier=navilo-web-$version
mkdir "$travail/$dossier"
cp -R "$web/." "$travail/$dossier/"
sed "s/@VERSION@/$version/g" "$source_dir/packaging/LISEZMOI.html" >"$travail/$dossier/LISEZMOI.html"
cp "$source_dir/LICENCE" "$travail/$dossier/LICENCE.txt"
find "$travail/$dossier" -type d -exec chmod 755 {} + -o -type f -exec chmod 644 {} +
find "$travail/$dossier" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
mkdir -p "$(dirname "$zip")"
zip=$(cd "$(dirname "$zip")" && pwd)/$(basename "$zip")
rm -f "$zip"
# zip writes local times: in UTC, they are the release's wherever it runs.
(cd "$travail" && find "$dossier" -type f | LC_ALL=C sort | TZ=UTC zip -X -D -9 -q "$zip" -@)
