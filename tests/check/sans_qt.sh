#!/bin/sh
# navilo-check EXE FILE: the executable links no Qt library, and checks FILE
# with no display, no Qt platform and no runtime directory set.
set -eu
exe=$1
fichier=$2
bibliotheques=$(ldd "$exe")
if [ -z "$bibliotheques" ]; then
  echo "ldd n'a rien listé pour $exe" >&2
  exit 1
fi
if printf '%s\n' "$bibliotheques" | grep -i 'qt'; then
  echo "$exe est lié à Qt" >&2
  exit 1
fi
# A library the core does need is listed, so the check above looked at something.
printf '%s\n' "$bibliotheques" | grep -q 'libstdc++'
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_RUNTIME_DIR "$exe" "$fichier"
