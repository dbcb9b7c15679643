#!/bin/sh
# Runs a test program on an X server of its own (Xvfb, 1280 x 1024) under the
# openbox window manager, and gives back the program's exit status. The program
# starts once openbox manages the screen (its --startup command).
set -eu
programme=$(readlink -f "$1")
shift

dossier=$(mktemp -d)
xvfb=
nettoie() {
  if [ -n "$xvfb" ]; then
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
  fi
  rm -rf "$dossier"
}
trap nettoie EXIT INT TERM

# Xvfb writes its display number on the descriptor once it accepts clients.
mkfifo "$dossier/affichage"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$dossier/affichage" \
  >"$dossier/xvfb.log" 2>&1 &
xvfb=$!
read -r numero <"$dossier/affichage"
DISPLAY=":$numero"
export DISPLAY

# The test program, with its arguments, run by openbox when it is ready.
cat >"$dossier/lance" <<FIN
#!/bin/sh
"\$@" >"$dossier/sortie" 2>&1
echo \$? >"$dossier/statut"
openbox --exit
FIN
chmod +x "$dossier/lance"
lance="$dossier/lance '$programme'"
for a in "$@"; do lance="$lance '$a'"; done

# openbox reads no configuration of the user's.
XDG_CONFIG_HOME="$dossier/config" openbox --sm-disable --startup "$lance" \
  >"$dossier/openbox.log" 2>&1 || true
cat "$dossier/sortie" 2>/dev/null || true
if [ ! -f "$dossier/statut" ]; then
  echo "openbox ended before the test ran" >&2
  cat "$dossier/openbox.log" >&2
  exit 1
fi
exit "$(cat "$dossier/statut")"
