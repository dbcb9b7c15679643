#!/usr/bin/env bash
# Builds every target, tests and benchmarks included, in each build type that a
# user or a packager picks, warnings as errors; nothing is run. A warning that
# only one optimisation level shows (gcc's -Wrestrict at -O3, a warning in code
# that only Debug keeps) then fails make test as well.
#   RelWithDebInfo, -O2 -g: the default type, the main build when it has it;
#   Release, -O3: BUILD-bench, the benchmarks' folder;
#   Debug, -O0 with assertions: BUILD-debug.
# -O3 does not stand in for -O2: the inliner decides differently at each level,
# and so do the warnings that depend on it; all three are built.
#   scripts/types_de_build.sh BUILD JOBS
set -euo pipefail

principal=$1
jobs=$2
racine=$(cd "$(dirname "$0")/.." && pwd)

valeur() {  # valeur FOLDER NAME: a variable of the folder's CMake cache
  sed -n "s/^$2:[A-Z]*=//p" "$1/CMakeCache.txt" 2>/dev/null
}

construit() {  # construit FOLDER TYPE
  local dossier=$1 type=$2
  if [ ! -f "$dossier/build.ninja" ] || [ "$(valeur "$dossier" NAVILO_TESTS)" != ON ] ||
    [ "$(valeur "$dossier" NAVILO_BENCH)" != ON ] || [ "$(valeur "$dossier" NAVILO_WERROR)" != ON ]; then
    cmake -S "$racine" -B "$dossier" -G Ninja -DCMAKE_BUILD_TYPE="$type" -DNAVILO_TESTS=ON \
      -DNAVILO_BENCH=ON -DNAVILO_WERROR=ON >/dev/null
  fi
  if ! cmake --build "$dossier" -j "$jobs" -- --quiet >"$dossier/types_de_build.log" 2>&1; then
    echo "build ${type:-RelWithDebInfo} ($dossier) : ECHEC"
    grep -E -B2 -A12 'error|warning' "$dossier/types_de_build.log" | head -80
    return 1
  fi
  echo "build ${type:-RelWithDebInfo} : ok"
}

# The main build counts for RelWithDebInfo when it is of that type (an empty
# type is the default, RelWithDebInfo) and warnings fail it.
type=$(valeur "$principal" CMAKE_BUILD_TYPE)
if [ "${type:-RelWithDebInfo}" = RelWithDebInfo ] && [ "$(valeur "$principal" NAVILO_WERROR)" = ON ]; then
  construit "$principal" "$type"
else
  construit "$principal-relwithdebinfo" RelWithDebInfo
fi
construit "$principal-bench" Release
construit "$principal-debug" Debug
