#!/bin/sh
# The layers as the folders show them: a folder includes only itself and the
# folders below it (modbus, app, files, program, lock, common), and the core
# includes no file of a Qt room (qt/); app/qt/main.cpp, which builds the whole
# program, may include any folder. Prints each include that runs the wrong way.
set -eu
cd "$1"
rang() {
  case "$1" in
    common) echo 1 ;; lock) echo 2 ;; program) echo 3 ;; files) echo 4 ;; app) echo 5 ;;
    modbus) echo 6 ;;
    *) echo 0 ;;
  esac
}
fautes=0
for f in $(find common lock program files app modbus -name '*.cpp' -o -name '*.h' | sort); do
  [ "$f" = app/qt/main.cpp ] && continue
  dossier=${f%%/*}
  case "$f" in */qt/*) vue=1 ;; *) vue=0 ;; esac
  for inclus in $(sed -n 's/^#include "\([^"]*\)".*/\1/p' "$f"); do
    cible=${inclus%%/*}
    [ "$(rang "$cible")" -eq 0 ] && continue
    if [ "$(rang "$cible")" -gt "$(rang "$dossier")" ]; then
      echo "$f inclut $inclus : un étage plus haut"
      fautes=$((fautes + 1))
    fi
    case "$inclus" in
      */qt/*) if [ "$vue" -eq 0 ]; then
          echo "$f inclut $inclus : le coeur inclut la vue"
          fautes=$((fautes + 1))
        fi ;;
    esac
  done
done
[ "$fautes" -eq 0 ]
