#!/usr/bin/env bash
# Every output of navilo-check (readable, JSON, CSV, traces, the HTML report,
# the spreadsheet's XML, the GRAFCET charts, exit codes and error text) on the
# fixtures and on a generated class, with several seeds, on one thread and on
# eight, and the lock's states along seeded sequences of commands: written to
# a folder, then compared byte for byte with a folder written before a change.
#   compare_sorties.sh BUILD DOSSIER [REFERENCE]
# BUILD is configured with NAVILO_TESTS and NAVILO_BENCH (navilo-check,
# sequences_natif, verdicts_natif, ecrit_classe).
set -euo pipefail
bin=$(realpath "$1/bin")
sortie=$2
reference=${3:-}
racine=$(cd "$(dirname "$0")/.." && pwd)
rm -rf "$sortie"
mkdir -p "$sortie"
sortie=$(realpath "$sortie")
travail=$(mktemp -d)
trap 'rm -rf "$travail"' EXIT

# The same files under the same names wherever the script runs.
mkdir -p "$travail/fixtures" "$travail/classe"
cp "$racine"/tests/check/fixtures/*.PRG "$travail/fixtures/"
"$bin/ecrit_classe" "$travail/classe" 500
# The spreadsheet is dated by its newest file.
touch -d '2026-09-01 08:00:00' "$travail"/fixtures/*.PRG "$travail"/classe/*.PRG

lance() {  # NOM COMMANDE...: stdout, stderr and exit code under NOM
  local nom=$1
  shift
  local code=0
  "$@" > "$sortie/$nom.out" 2> "$sortie/$nom.err" || code=$?
  echo "$code" > "$sortie/$nom.code"
}

for jeu in fixtures classe; do
  cd "$travail/$jeu"
  for graine in 0 7 42; do
    for j in 1 8; do
      n=$jeu-s$graine-j$j
      lance "$n-lisible" "$bin/navilo-check" --seed "$graine" -j "$j" .
      lance "$n-trace" "$bin/navilo-check" --trace --seed "$graine" -j "$j" .
      lance "$n-json" "$bin/navilo-check" --json --seed "$graine" -j "$j" .
      lance "$n-json-trace" "$bin/navilo-check" --json --trace --seed "$graine" -j "$j" .
      lance "$n-csv" "$bin/navilo-check" --csv --seed "$graine" -j "$j" .
      # Relative paths, as the messages print them.
      rm -rf "$travail/grafcet" "$travail/bilan.html" "$travail/bilan.xlsx" "$travail/xlsx"
      mkdir "$travail/grafcet"
      lance "$n-rapports" "$bin/navilo-check" --seed "$graine" -j "$j" \
        --grafcet ../grafcet --html ../bilan.html --tableur ../bilan.xlsx .
      cp "$travail/bilan.html" "$sortie/$n-bilan.html"
      mkdir -p "$sortie/$n-grafcet"
      cp "$travail"/grafcet/*.svg "$sortie/$n-grafcet/" 2> /dev/null || true
      mkdir -p "$travail/xlsx"
      (cd "$travail/xlsx" && unzip -q "$travail/bilan.xlsx")
      (cd "$travail/xlsx" && find . -type f | sort | while read -r f; do
        echo "== $f"
        cat "$f"
        echo
      done) > "$sortie/$n-tableur.xml"
    done
  done
  # Paths on standard input, a limit and the command line's own refusals.
  lance "$jeu-stdin-limit" bash -c "ls | '$bin/navilo-check' --limit 60 -"
  lance "$jeu-refus" "$bin/navilo-check" --json --csv .
done

cd "$travail"
for graine in 1 2 3 4 5; do
  lance "sequences-$graine" "$bin/sequences_natif" "$graine" 20 80
done
for graine in 0 1 7 42; do
  lance "verdicts-$graine" bash -c "cd fixtures && '$bin/verdicts_natif' $graine ./*.PRG"
done

echo "$(find "$sortie" -type f | wc -l) sorties écrites dans $sortie"
if [ -n "$reference" ]; then
  if diff -r "$reference" "$sortie" > "$travail/ecart"; then
    echo "ok     les mêmes octets que $reference"
  else
    echo "ÉCHEC : des sorties diffèrent de $reference"
    cut -c1-200 "$travail/ecart" | head -40
    exit 1
  fi
fi
