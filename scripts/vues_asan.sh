#!/usr/bin/env bash
# Runs every view test of a sanitized build (AddressSanitizer, its leak checker
# and UndefinedBehaviorSanitizer) on Qt's offscreen platform, JOBS at a time; any
# report or failure fails the run, and its log is shown.
#   scripts/vues_asan.sh BIN_DIR JOBS
set -euo pipefail

bin=$(cd "$1" && pwd)
jobs=$2
racine=$(cd "$(dirname "$0")/.." && pwd)
travail=$(cd "$bin/.." && pwd)/vues
mkdir -p "$travail/runtime"
chmod 700 "$travail/runtime"
export QT_QPA_PLATFORM=offscreen QT_ACCESSIBILITY=0 XDG_RUNTIME_DIR="$travail/runtime"
# The folder the file dialogs remember stays in the build tree.
export XDG_CONFIG_HOME="$travail/config"
export bin travail

lance() {
  local nom=$1
  if (cd "$travail" && "$bin/$nom" >"$travail/$nom.log" 2>&1); then
    echo "asan $nom : ok"
  else
    echo "asan $nom : ECHEC"
    tail -60 "$travail/$nom.log"
    return 1
  fi
}
export -f lance

for f in "$racine"/tests/view/*.cpp; do basename "$f" .cpp; done | xargs -P "$jobs" -I{} bash -c 'lance {}'
