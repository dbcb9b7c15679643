#!/usr/bin/env bash
# Builds the Debian package as `make deb` does, unpacks it into a scratch root
# and checks it as a school machine would meet it: the files it holds and
# nothing else, its dependencies, the installed programs answering --version
# and --help, the desktop entry, the AppStream file and the MIME type valid and
# working together (a .PRG file recognised by its name and by its first line,
# offered to Navilo, opened in it by a double click), and lintian without an
# error or a warning.
#   verifie_paquet.sh SOURCE_DIR WORK_DIR VERSION [JOBS]
set -euo pipefail
source_dir=$1
travail=$2
version=$3
jobs=${4:-4}
echec() {
  echo "ÉCHEC : $*" >&2
  exit 1
}

mkdir -p "$travail"
paquet=$("$source_dir/scripts/paquet.sh" "$travail/build" "$jobs" 2>"$travail/paquet.log") ||
  { cat "$travail/paquet.log" >&2; echec "le paquet ne se construit pas"; }
[ "$(basename "$paquet")" = "navilo_${version}_$(dpkg --print-architecture).deb" ] ||
  echec "nom du paquet : $paquet"

racine=$travail/racine
rm -rf "$racine"
dpkg -x "$paquet" "$racine"

# Every file the package installs, and no other.
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
attendus="usr/bin/navilo
usr/bin/navilo-check
usr/lib/$multiarch/navilo/libnavilo-dessin.so
usr/lib/$multiarch/navilo/libnavilo-impression.so
usr/share/applications/fr.navilo.navilo.desktop
usr/share/doc/navilo/changelog.gz
usr/share/doc/navilo/copyright
usr/share/icons/hicolor/128x128/apps/navilo.png
usr/share/icons/hicolor/16x16/apps/navilo.png
usr/share/icons/hicolor/22x22/apps/navilo.png
usr/share/icons/hicolor/24x24/apps/navilo.png
usr/share/icons/hicolor/256x256/apps/navilo.png
usr/share/icons/hicolor/32x32/apps/navilo.png
usr/share/icons/hicolor/48x48/apps/navilo.png
usr/share/icons/hicolor/64x64/apps/navilo.png
usr/share/icons/hicolor/scalable/apps/navilo.svg
usr/share/lintian/overrides/navilo
usr/share/man/fr/man1/navilo-check.1.gz
usr/share/man/fr/man1/navilo.1.gz
usr/share/man/man1/navilo-check.1.gz
usr/share/man/man1/navilo.1.gz
usr/share/metainfo/fr.navilo.navilo.metainfo.xml
usr/share/mime/packages/navilo.xml
usr/share/navilo/actions.txt
usr/share/navilo/condtion.txt"
installes=$(cd "$racine" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort)
if [ "$installes" != "$attendus" ]; then
  diff <(echo "$attendus") <(echo "$installes") >&2 || true
  echec "les fichiers du paquet ne sont pas ceux attendus (< attendu, > dans le paquet)"
fi
for b in bin/navilo bin/navilo-check lib/$multiarch/navilo/libnavilo-dessin.so \
  lib/$multiarch/navilo/libnavilo-impression.so; do
  file "$racine/usr/$b" | grep -q ', stripped' || echec "$b n'est pas épuré de ses symboles"
done

# No made-up address stands anywhere in the package: the project holds none
# yet, and a field the format does not require is left out.
controle=$travail/controle
rm -rf "$controle"
dpkg-deb -e "$paquet" "$controle"
zcat "$racine/usr/share/doc/navilo/changelog.gz" >"$travail/changelog"
if grep -rlE 'example\.(org|com|net)' "$racine" "$controle" "$travail/changelog"; then
  echec "une adresse inventée (example.org) dans le paquet"
fi

# The dependencies: those found from the binaries, and those they load without
# linking them.
depends=$(dpkg-deb -f "$paquet" Depends)
noms=$(sed 's/ ([^)]*)//g; s/, /\n/g' <<<"$depends")
for d in libqt6widgets6 libqt6svg6 libqt6printsupport6 libstdc++6 fonts-liberation \
  qt6-translations-l10n; do
  grep -qxF "$d" <<<"$noms" || echec "dépendance absente : $d ($depends)"
done

# The installed programs.
export LC_ALL=C.UTF-8
for b in navilo navilo-check; do
  [ "$("$racine/usr/bin/$b" --version | head -1)" = "$b $version" ] || echec "$b --version"
  "$racine/usr/bin/$b" --help | grep -q "^Usage : $b " || echec "$b --help"
done
"$racine/usr/bin/navilo" --help | grep -q "affiche cette aide" || echec "navilo --help en français"
sortie=$("$racine/usr/bin/navilo-check" "$source_dir/tests/check/fixtures/EXEMPLE.PRG") ||
  echec "navilo-check installé sur EXEMPLE.PRG : $sortie"

# The manual pages: French where man looks under a French locale, English
# beside them; each set without a warning from groff, with the sections a
# reader looks for, and every option that --help lists.
for b in navilo navilo-check; do
  for page in "$racine/usr/share/man/fr/man1/$b.1.gz" "$racine/usr/share/man/man1/$b.1.gz"; do
    avertissements=$(zcat "$page" | MANWIDTH=80 man --warnings -E UTF-8 -l - 2>&1 >/dev/null) ||
      echec "man $page"
    [ -z "$avertissements" ] || echec "man $page : $avertissements"
    source_page=$(zcat "$page")
    options=$("$racine/usr/bin/$b" --help | grep -oE '^  +(-[a-zA-Z], )?--?[a-zA-Z][a-zA-Z-]*' |
      grep -oE -- '--?[a-zA-Z][a-zA-Z-]*')
    for o in $options; do
      grep -qF -- "$(sed 's/-/\\-/g' <<<"$o")" <<<"$source_page" ||
        echec "$page ne décrit pas l'option $o"
    done
  done
  sections=$(zcat "$racine/usr/share/man/fr/man1/$b.1.gz" | sed -n 's/^\.SH "\{0,1\}\([^"]*\)"\{0,1\}$/\1/p' | tr '\n' ',')
  for attendue in NOM SYNOPSIS DESCRIPTION OPTIONS FICHIERS EXEMPLES "VOIR AUSSI"; do
    grep -qF ",$attendue," <<<",$sections" || echec "la page française de $b sans la section $attendue ($sections)"
  done
done

# The desktop entry, the AppStream file, the MIME type.
entree=$racine/usr/share/applications/fr.navilo.navilo.desktop
desktop-file-validate "$entree" || echec "desktop-file-validate"
grep -qx 'Exec=navilo %f' "$entree" || echec "l'entrée de bureau ne passe pas le fichier"
grep -qx 'MimeType=application/x-navilo-prg;' "$entree" || echec "l'entrée de bureau sans MimeType"
appstreamcli validate --no-net "$racine/usr/share/metainfo/fr.navilo.navilo.metainfo.xml" \
  >"$travail/appstream.log" 2>&1 || { cat "$travail/appstream.log" >&2; echec "appstreamcli validate"; }
grep -q '<mediatype>application/x-navilo-prg</mediatype>' \
  "$racine/usr/share/metainfo/fr.navilo.navilo.metainfo.xml" || echec "AppStream sans le type MIME"
xmllint --noout "$racine/usr/share/mime/packages/navilo.xml" || echec "XML du type MIME"

donnees=$travail/xdg
rm -rf "$donnees"
mkdir -p "$donnees/mime/packages" "$donnees/applications"
cp "$racine/usr/share/mime/packages/navilo.xml" "$donnees/mime/packages/"
cp "$entree" "$donnees/applications/"
avertissements=$(XDG_DATA_HOME=$donnees XDG_DATA_DIRS=/usr/share update-mime-database "$donnees/mime" 2>&1) || echec "update-mime-database"
[ -z "$avertissements" ] || echec "update-mime-database : $avertissements"
update-desktop-database "$donnees/applications"
exemples=$travail/exemples
rm -rf "$exemples"
mkdir -p "$exemples"
cp "$source_dir/tests/check/fixtures/EXEMPLE.PRG" "$exemples/DUPONT.PRG"
cp "$source_dir/tests/check/fixtures/EXEMPLE.PRG" "$exemples/dupont.prg"
cp "$source_dir/tests/check/fixtures/EXEMPLE.PRG" "$exemples/SANS-EXTENSION"
printf 'Programme de pilotage\r\n' >"$exemples/AUTRE"
printf 'des notes\n' >"$exemples/notes.txt"
type_de() {
  XDG_DATA_HOME=$donnees XDG_DATA_DIRS=/usr/share gio info -a standard::content-type "$1" |
    sed -n 's/^ *standard::content-type: //p'
}
for cas in DUPONT.PRG:application/x-navilo-prg dupont.prg:application/x-navilo-prg \
  SANS-EXTENSION:application/x-navilo-prg AUTRE:text/plain notes.txt:text/plain; do
  vu=$(type_de "$exemples/${cas%%:*}")
  [ "$vu" = "${cas#*:}" ] || echec "type de ${cas%%:*} : $vu, attendu ${cas#*:}"
done
# The default program for the type, as a double click asks for it (GIO offers
# only a program it finds on the PATH).
defaut=$(PATH=$racine/usr/bin:$PATH XDG_DATA_HOME=$donnees XDG_DATA_DIRS=/usr/share \
  gio mime application/x-navilo-prg)
grep -q '^Default application.*: fr.navilo.navilo.desktop$' <<<"$defaut" || echec "Navilo n'est pas proposé pour les fichiers .PRG"
"$source_dir/tests/paquet/double_clic.sh" "$racine" "$donnees" "$exemples/DUPONT.PRG" \
  "$travail/double-clic"

# Lintian: no error, no warning; any other tag is shown.
if ! lintian --pedantic --info --fail-on error,warning --tag-display-limit 0 "$paquet" >"$travail/lintian.log" 2>&1; then
  cat "$travail/lintian.log" >&2
  echec "lintian"
fi
grep -v '^running with root privileges' "$travail/lintian.log" || true
echo "paquet $(basename "$paquet") : $(wc -l <<<"$installes") fichiers, $(dpkg-deb -f "$paquet" Installed-Size) Kio installés"
