#!/usr/bin/env bash
# Runs every fuzz target of a sanitized build for the given number of seconds:
# first the seed corpus of the repository (fuzz/corpus/<target>), then fresh
# inputs. New inputs are kept in the build folder, never in the repository; an
# input that crashes a target is written beside them and the run fails.
#   scripts/fuzz.sh BIN_DIR SECONDS
set -euo pipefail

bin=$1
secondes=$2
racine=$(cd "$(dirname "$0")/.." && pwd)
travail=$(cd "$bin/.." && pwd)/fuzz
echec=0
for cible in "$bin"/*_fuzz; do
  [ -x "$cible" ] || continue
  nom=$(basename "$cible")
  graines="$racine/fuzz/corpus/$nom"
  nouveaux="$travail/corpus/$nom"
  mkdir -p "$nouveaux" "$travail/plantages"
  journal="$travail/$nom.log"
  if "$cible" -max_total_time="$secondes" -timeout=10 -rss_limit_mb=2048 \
      -artifact_prefix="$travail/plantages/$nom-" "$nouveaux" "$graines" >"$journal" 2>&1; then
    # The last status line: executions, coverage and corpus size.
    ligne=$(grep -E '^#[0-9]+' "$journal" | tail -1 || true)
    echo "fuzz $nom ${secondes}s : ${ligne:-fait}"
  else
    echo "fuzz $nom : ECHEC, voir $journal"
    tail -40 "$journal"
    echec=1
  fi
done
exit $echec
