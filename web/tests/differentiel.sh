#!/usr/bin/env bash
# The core built natively and to WebAssembly (run under Node) on the same
# seeded random sequences of commands: the lock's state after every step must
# be the same, line for line. Then navilo-check's verdicts (its verification and
# JSON output, web/tests/verdicts.cpp), built both ways, must be the same on the
# project's fixtures, whatever the seed.
#   differentiel.sh BUILD_NATIF BUILD_WEB FIXTURES
set -euo pipefail
natif=$1/bin/sequences_natif
web=$2/bin/sequences_web.js
check_natif=$(realpath "$1/bin/verdicts_natif")
check_web=$(realpath "$2/bin/verdicts_web.js")
navilo_check=$(realpath "$1/bin/navilo-check")
fixtures=$3
dossier=$(mktemp -d)
trap 'rm -rf "$dossier"' EXIT
for graine in 1 2 3; do
  "$natif" "$graine" 20 80 > "$dossier/natif"
  node "$web" "$graine" 20 80 > "$dossier/web"
  if ! diff -u "$dossier/natif" "$dossier/web" > "$dossier/ecart"; then
    echo "ÉCHEC différentiel, graine $graine : le cœur WebAssembly s'écarte du cœur natif"
    head -20 "$dossier/ecart"
    exit 1
  fi
  pas=$(wc -l < "$dossier/natif")
  pilotage=$(grep -c '| [0-9 ]* 2 |' "$dossier/natif" || true)
  echo "ok     différentiel graine $graine : $pas états identiques, dont $pilotage en pilotage"
done
for graine in 0 1 7 42; do
  (cd "$fixtures" && "$check_natif" "$graine" ./*.PRG > "$dossier/check_natif")
  (cd "$fixtures" && node "$check_web" "$graine" ./*.PRG > "$dossier/check_web")
  if ! cmp -s "$dossier/check_natif" "$dossier/check_web"; then
    echo "ÉCHEC différentiel : les verdicts de navilo-check WebAssembly et natif diffèrent (graine $graine)"
    diff "$dossier/check_natif" "$dossier/check_web" | head -10
    exit 1
  fi
  [ -s "$dossier/check_natif" ] || { echo "ÉCHEC : navilo-check n'a rien écrit"; exit 1; }
  # The native verdicts are navilo-check's own, byte for byte.
  (cd "$fixtures" && "$navilo_check" --json --trace --seed "$graine" ./*.PRG > "$dossier/check" || true)
  if ! cmp -s "$dossier/check" "$dossier/check_natif"; then
    echo "ÉCHEC : les verdicts comparés ne sont plus ceux de navilo-check --json --trace (graine $graine)"
    exit 1
  fi
done
echo "ok     différentiel des verdicts de navilo-check : les mêmes sur $(ls "$fixtures"/*.PRG | wc -l) fichiers, 4 graines"
