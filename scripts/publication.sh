#!/usr/bin/env bash
# Writes the release files into dist/navilo-VERSION/ (`make dist`): the web
# edition as a zip, the Debian package, the source as a tarball and their
# SHA256SUMS, each named with the version. Every date in them is the
# release's (scripts/date_publication.sh), so that the same commit gives the
# same files, byte for byte, wherever and whenever it is built
# (scripts/reproductible.sh checks it).
#   publication.sh WEB_FOLDER DEB_BUILD_FOLDER [JOBS]
set -euo pipefail
web=$1
build_deb=$2
jobs=${3:-$(nproc)}
source_dir=$(cd "$(dirname "$0")/.." && pwd)
cd "$source_dir"
version=$(sed -n 's/^project(navilo VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)
[ -n "$version" ] || { echo "publication.sh : pas de version dans CMakeLists.txt." >&2; exit 1; }
SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(scripts/date_publication.sh)}
export SOURCE_DATE_EPOCH
sortie=dist/navilo-$version
rm -rf "$sortie"
mkdir -p "$sortie"

paquet=$(scripts/paquet.sh "$build_deb" "$jobs")
cp "$paquet" "$sortie/"
scripts/zip_web.sh "$web" "$sortie/navilo-web-$version.zip" "$version"
# The source as committed: what the work tree holds beside it stays out.
if [ -n "$(git status --porcelain --untracked-files=no)" ]; then
  echo "publication.sh : des changements ne sont pas enregistrés dans git ; l'archive des sources est celle du dernier commit." >&2
fi
git archive --format=tar --prefix="navilo-$version/" HEAD | gzip -9n >"$sortie/navilo-$version.tar.gz"
(cd "$sortie" && find . -maxdepth 1 -type f ! -name SHA256SUMS -printf '%P\n' | LC_ALL=C sort |
  xargs sha256sum >SHA256SUMS)
echo "Fichiers de la version $version : $sortie/"
(cd "$sortie" && ls -l --time-style=+ | sed 1d | awk '{ printf "  %-32s %9d octets\n", $NF, $5 }')
