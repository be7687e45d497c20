#!/usr/bin/env bash
# Runs a benchmark of the Windows build under Wine, against the Linux stand-in of the notes service:
#   scripts/windows/bench.sh bench_run [arguments...]
#   scripts/windows/bench.sh bench_model_parse
# Build first with scripts/windows/build.sh (Release); the build's own wrapper (build-windows/wine-run.sh)
# runs it in the build's prefix with its DLL folders.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
SAIDA="${TARNWICK_WINDOWS_BUILD:-$ROOT/build-windows}"
[ $# -ge 1 ] || { sed -n 2,4p "$0" >&2; exit 2; }
PROGRAMA="$SAIDA/bench/$1.exe"
shift
[ -f "$PROGRAMA" ] && [ -x "$SAIDA/wine-run.sh" ] || {
  echo "no $PROGRAMA or $SAIDA/wine-run.sh: run scripts/windows/build.sh first" >&2; exit 1; }
exec "$SAIDA/wine-run.sh" "$PROGRAMA" "$@"
