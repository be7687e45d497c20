#!/usr/bin/env bash
# Installs what is missing, builds everything, and runs all tests: in the normal build, then again under
# AddressSanitizer + UndefinedBehaviorSanitizer, then the Windows x64 build's tests under Wine (its
# dependencies are built once into ~/.cache/tarnwick-windows and reused).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
JOBS=$(nproc)

# The configurations are the presets of CMakePresets.json.
cmake --preset linux
cmake --build --preset linux -j "$JOBS"
ctest --preset linux -j "$JOBS"

cmake --preset asan
cmake --build --preset asan -j "$JOBS"
ctest --preset asan -j "$JOBS"

TARNWICK_HOST_BUILD="$PWD/build" scripts/windows/build.sh --test
