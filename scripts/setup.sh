#!/usr/bin/env bash
# Installs the Debian packages that are missing: `setup.sh run` what building
# and running the simulator need, `setup.sh deb` that and what writing its
# Debian package needs, `setup.sh test` all that and what the tests need.
# Quiet when everything is there; otherwise one line, then apt's own progress.
set -euo pipefail

# Building navilo and navilo-check, and running navilo.
run=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-svg-dev libgl1-mesa-dev qt6-translations-l10n
  fonts-liberation nlohmann-json3-dev
  # navilo-check's workbooks: libxlsxwriter's pkg-config file asks for -lz, which its
  # package does not bring.
  libxlsxwriter-dev zlib1g-dev
  # The programmable controller's Modbus TCP server.
  libmodbus-dev
)
# The tests, the sanitized builds, the pictures of the README and the package.
test=(
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  fonts-dejavu-core xvfb xauth xdotool openbox imagemagick poppler-utils clang-format
  librsvg2-bin libpugixml-dev libpng-dev
  appstream desktop-file-utils shared-mime-info libglib2.0-bin
  clang libclang-rt-14-dev
  dpkg-dev lintian help2man file libxml2-utils
  chromium unzip
  emscripten
  # The README's controller in Python, run against the simulator.
  python3-pymodbus python3-serial-asyncio
)

# Writing the Debian package (make deb).
deb=(dpkg-dev help2man)

case "${1:-test}" in
  run) packages=("${run[@]}") ;;
  deb) packages=("${run[@]}" "${deb[@]}") ;;
  test)
    packages=("${run[@]}" "${test[@]}")
    # The web edition's tests run on Node and npm; a Node installed otherwise will do.
    if ! command -v node >/dev/null || ! command -v npm >/dev/null; then packages+=(nodejs npm); fi
    ;;
  *)
    echo "usage : $0 [run|deb|test]" >&2
    exit 2
    ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

pluriel=s
[ ${#missing[@]} -eq 1 ] && pluriel=
echo "Installation de ${#missing[@]} paquet$pluriel… (${missing[*]})"
sudo=()
if [ "$(id -u)" -ne 0 ]; then sudo=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
# apt's progress, one line per package, instead of minutes of silence.
"${sudo[@]}" apt-get install -y --no-install-recommends -o Dpkg::Use-Pty=0 \
  -o DPkg::Lock::Timeout=600 "${missing[@]}"
