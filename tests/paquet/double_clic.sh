#!/usr/bin/env bash
# A double click on a pupil's file, as a file manager asks for it: `gio open`
# with the package's MIME type and desktop entry in a scratch data folder and
# its programs on the PATH, on an X server of its own. Navilo must start, show
# its start-up box and, once that is closed, show the file in programming mode.
#   double_clic.sh ROOT DATA_DIR FILE WORK_DIR
set -euo pipefail
racine=$1
donnees=$2
fichier=$3
travail=$4
echec() {
  echo "ÉCHEC (double clic) : $*" >&2
  exit 1
}

mkdir -p "$travail/maison" "$travail/runtime"
chmod 700 "$travail/runtime"
rm -f "$travail/affichage"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$travail/affichage" 2>/dev/null &
xvfb=$!
navilo=
trap 'if [ -n "$navilo" ]; then kill "$navilo" 2>/dev/null || true; fi; kill "$xvfb" 2>/dev/null || true' EXIT
# Waits, 30 s at most, for what a person waits for.
attend() {
  local i
  for i in $(seq 300); do
    if "$@"; then return 0; fi
    sleep 0.1
  done
  return 1
}
attend grep -q . "$travail/affichage" || echec "Xvfb ne démarre pas"
export DISPLAY=:$(head -1 "$travail/affichage")
fenetre() { xdotool search --name "$1" 2>/dev/null | head -1; }
a_fenetre() { [ -n "$(fenetre "$1")" ]; }

HOME=$travail/maison XDG_RUNTIME_DIR=$travail/runtime PATH=$racine/usr/bin:$PATH \
  XDG_DATA_HOME=$donnees XDG_DATA_DIRS=/usr/share gio open "$fichier" ||
  echec "gio open $fichier"
attend a_fenetre '^  A propos\.\.$' || echec "pas de boîte de démarrage"
boite=$(fenetre '^  A propos\.\.$')
navilo=$(xdotool getwindowpid "$boite")
xdotool key --window "$boite" Return 2>/dev/null || true
titre="^Navilo V[0-9.]+ - Mode Programmation - $(basename "$fichier" | sed 's/\./\\./g')\$"
attend a_fenetre "$titre" || echec "la fenêtre ne montre pas $(basename "$fichier")"
echo "double clic : $(xdotool getwindowname "$(fenetre "$titre")")"
