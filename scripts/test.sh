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

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$JOBS"
tempo "Linux build"
(cd build && ctest --output-on-failure -j "$JOBS")
tempo "Linux tests"

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTARNWICK_SANITIZE=ON
cmake --build build-asan -j "$JOBS"
tempo "ASan build"
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --output-on-failure -j "$JOBS" -LE nosan)
tempo "ASan tests"

TARNWICK_HOST_BUILD="$PWD/build" scripts/windows/build.sh --test
tempo "Windows (all)"
tempo_total
