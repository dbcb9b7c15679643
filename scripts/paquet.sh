#!/usr/bin/env bash
# Builds the Debian package in the folder given (build-deb by default): both
# programs in Release with Debian's usual compiler and linker flags (hardening
# included), installed under /usr, stripped, then CPack's DEB generator.
# Prints the package's path. The same sources give the same package, byte for
# byte, wherever they are and whenever it is built: every date is the
# release's (SOURCE_DATE_EPOCH, from the changelog), and no path of the build
# enters a binary.
set -euo pipefail
dossier=${1:-build-deb}
jobs=${2:-$(nproc)}
source_dir=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$dossier"
dossier=$(cd "$dossier" && pwd)
# What the package cannot be written without, said before minutes of building.
manque=()
for outil in dpkg-buildflags:dpkg-dev dpkg-shlibdeps:dpkg-dev file:file rsvg-convert:librsvg2-bin; do
  command -v "${outil%%:*}" >/dev/null || manque+=("${outil#*:}")
done
if [ ${#manque[@]} -gt 0 ]; then
  echo "paquet.sh : impossible d'écrire le paquet Debian, il manque : ${manque[*]}." >&2
  echo "  ./scripts/setup.sh deb les installe (ou : apt-get install ${manque[*]})." >&2
  exit 1
fi
# The modes CPack gives the files it writes itself follow the umask.
umask 022
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$("$source_dir/scripts/date_publication.sh")}
export SOURCE_DATE_EPOCH
cd "$source_dir"
# Without -g: the package is stripped of debugging symbols, and making them
# would write the build folder into the build ID wherever dpkg-buildflags does
# not map it (it leaves a folder whose path holds a blank as it is).
cxxflags="$(dpkg-buildflags --get CXXFLAGS | sed -E 's/(^| )-g( |$)/ /g') $(dpkg-buildflags --get CPPFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)
if [ ! -f "$dossier/build.ninja" ]; then
  cmake -S "$source_dir" -B "$dossier" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX=/usr -DNAVILO_TESTS=OFF "-DCMAKE_STRIP=$source_dir/packaging/epure.sh" \
    -DCMAKE_CXX_FLAGS_RELEASE=-DNDEBUG "-DCMAKE_CXX_FLAGS=$cxxflags" \
    "-DCMAKE_EXE_LINKER_FLAGS=$ldflags" "-DCMAKE_MODULE_LINKER_FLAGS=$ldflags" >/dev/null
fi
# What the build says goes to standard error: standard output names the package.
cmake --build "$dossier" -j "$jobs" -- --quiet | { grep -v '^ninja: no work to do' || true; } >&2
rm -f "$dossier"/navilo_*.deb
if ! (cd "$dossier" && cpack -G DEB >cpack.log 2>&1); then
  cat "$dossier/cpack.log" >&2
  exit 1
fi
ls "$dossier"/navilo_*.deb
