#!/usr/bin/env bash
# Builds the release files twice, from two fresh clones of the last commit in
# two folders of different names and depths, one after the other, with
# different time zones and umasks, then compares them with cmp. Any
# difference is named (and shown by diffoscope where it is installed).
#   reproductible.sh [WORK_FOLDER] [JOBS]
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
travail=${1:-$(mktemp -d)}
jobs=${2:-4}
mkdir -p "$travail"
travail=$(cd "$travail" && pwd)
premier=$travail/un
second="$travail/deux/un dossier plus profond"
rm -rf "$premier" "$travail/deux"
# Both from the same commit, whatever is committed meanwhile.
commit=$(git -C "$source_dir" rev-parse HEAD)
construit() { # FOLDER TZ UMASK
  git clone -q "$source_dir" "$1"
  git -C "$1" checkout -q "$commit"
  (cd "$1" && umask "$3" && TZ=$2 make --no-print-directory dist JOBS="$jobs" >"$1.log" 2>&1) ||
    { tail -30 "$1.log" >&2; echo "reproductible.sh : make dist échoue dans $1" >&2; exit 1; }
}
construit "$premier" UTC 022
construit "$second" Pacific/Kiritimati 002
version=$(ls "$premier/dist")
differents=0
for f in "$premier/dist/$version"/*; do
  nom=$(basename "$f")
  if cmp "$f" "$second/dist/$version/$nom"; then
    echo "identiques : $nom ($(stat -c %s "$f") octets, sha256 $(sha256sum "$f" | cut -c1-16)…)"
  else
    differents=$((differents + 1))
    if command -v diffoscope >/dev/null; then diffoscope "$f" "$second/dist/$version/$nom" | head -60 || true; fi
  fi
done
[ "$(ls "$premier/dist/$version")" = "$(ls "$second/dist/$version")" ] ||
  { echo "reproductible.sh : les deux dossiers n'ont pas les mêmes fichiers" >&2; exit 1; }
[ $differents -eq 0 ] || { echo "reproductible.sh : $differents fichiers diffèrent" >&2; exit 1; }
echo "Les deux constructions de $version (commit ${commit:0:12}) sont identiques, octet pour octet."
