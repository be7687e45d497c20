#!/usr/bin/env bash
# Installs what is missing, builds everything, and runs all tests: in the normal build, then again under
# AddressSanitizer + UndefinedBehaviorSanitizer, then the Windows x64 build's tests under Wine (its
# dependencies are built once into ~/.cache/tarnwick-windows and reused). Compiles through ccache with
# its cache in ~/.cache/tarnwick-ccache (scripts/ccache.sh); prints each part's time ("[tempo] ...").
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/tempo.sh
scripts/setup.sh
. scripts/ccache.sh
JOBS=$(nproc)
tempo "setup"

# The configurations are the presets of CMakePresets.json.
cmake --preset linux
cmake --build --preset linux -j "$JOBS"
tempo "Linux build"
ctest --preset linux -j "$JOBS"
tempo "Linux tests"

cmake --preset asan
cmake --build --preset asan -j "$JOBS"
tempo "ASan build"
ctest --preset asan -j "$JOBS"
tempo "ASan tests"

TARNWICK_HOST_BUILD="$PWD/build" scripts/windows/build.sh --test
tempo "Windows (all)"
tempo_total
