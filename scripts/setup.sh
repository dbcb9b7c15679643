#!/usr/bin/env bash
# Installs the Debian packages that are missing: `setup.sh run` what building
# and running the simulator need, `setup.sh deb` that and what writing its
# Debian package needs, `setup.sh dist` that and what the release files need
# (the web edition, its zip), `setup.sh test` all that and what the tests need.
# Quiet when everything is there; otherwise one line, then apt's own progress.
# A user who is not root and has no sudo is told what to install.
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
  lintian libxml2-utils
  chromium unzip
  # The README's controller in Python, run against the simulator.
  python3-pymodbus python3-serial-asyncio
)

# Writing the Debian package (make deb): dpkg-shlibdeps, the file utility that
# CPack's DEB generator runs on every file, and the icon's pictures.
deb=(dpkg-dev file librsvg2-bin)
# The web edition (make web) and the release files (make dist): git archive
# for the source, zip for the web edition.
web=(emscripten)
dist=(git zip)

liste=${1:-test}
case $liste in
  run) packages=("${run[@]}") ;;
  deb) packages=("${run[@]}" "${deb[@]}") ;;
  web | dist | test)
    packages=("${run[@]}" "${web[@]}")
    case $liste in
      dist) packages+=("${deb[@]}" "${dist[@]}") ;;
      test) packages+=("${deb[@]}" "${dist[@]}" "${test[@]}") ;;
    esac
    # The web edition's build and tests run on Node and npm; a Node installed
    # otherwise will do (Playwright's runner needs Node 20: where this one is
    # older, as Debian 12's 18 is, scripts/avec_node20.sh brings one from npm).
    if ! command -v node >/dev/null || ! command -v npm >/dev/null; then packages+=(nodejs npm); fi
    ;;
  *)
    echo "usage : $0 [run|deb|web|dist|test]" >&2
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
sudo=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null; then
    echo "Il manque ${#missing[@]} paquet$pluriel Debian, que seul l'administrateur peut installer :" >&2
    echo "  apt-get install ${missing[*]}" >&2
    echo "(en root, ou demandez-le à qui administre cette machine), puis relancez la commande." >&2
    exit 1
  fi
  sudo=(sudo)
fi
echo "Installation de ${#missing[@]} paquet$pluriel… (${missing[*]})"
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
# apt's progress, one line per package, instead of minutes of silence.
"${sudo[@]}" apt-get install -y --no-install-recommends -o Dpkg::Use-Pty=0 \
  -o DPkg::Lock::Timeout=600 "${missing[@]}"
