#!/usr/bin/env bash
# Builds the Windows x64 version of Tarnwick on this Debian machine:
#   1. the dependencies, cross-built once from Debian's source packages into a cache outside the
#      clone (scripts/windows/deps.sh; reused while their versions match);
#   2. a native build of this tree (build/): the stand-in of the notes service the Windows tests use,
#      and the renderer of the program's icon;
#   3. the cross build (build-windows/): Tarnwick.exe, the test programs and the benchmarks;
#   4. build-windows/dist/Tarnwick-<version>-win64/ and its zip, what is copied to a Windows PC.
#   5. build-windows/dist/Tarnwick-<version>-setup.exe, the installer (NSIS).
# With --test it then runs the Windows tests under Wine (ctest, a private Wine prefix) and, at the same
# time, from the native build, the end-to-end tests (label wine_e2e): the dist folder
# (tst_packaging_windows), the program copied as a user gets it and driven under Wine through a
# download; the installer (tst_packaging_instalador), installed, used, installed again and uninstalled
# under Wine. They have Wine prefixes, X displays and servers of their own, and are the only ones that
# listen on port 2020.
# The builds are the presets of CMakePresets.json: linux (build/) and windows (build-windows/);
# TARNWICK_HOST_BUILD and TARNWICK_WINDOWS_BUILD put them elsewhere.
# --host <name> builds the program (and so the installer) for the notes service at that host: the one
# Tarnwick.ini's [RECEPCAONF] Host overrides. Without it the build keeps the host it was last configured
# with (localhost at first). The script says which host it built for.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
. "$ROOT/scripts/ccache.sh"
. "$ROOT/scripts/tempo.sh"
JOBS=$(nproc)
TESTAR=0
HOST_SERVICO=()
while [ $# -gt 0 ]; do
  case $1 in
    --test) TESTAR=1 ;;
    --host)
      [ -n "${2:-}" ] || { echo "build.sh: --host needs the notes service's host name" >&2; exit 2; }
      HOST_SERVICO=(-DTARNWICK_NOTES_HOST_DEFAULT="$2"); shift ;;
    *) echo "usage: build.sh [--test] [--host <notes service host>]" >&2; exit 2 ;;
  esac
  shift
done

"$ROOT/scripts/windows/deps.sh" all
# The windows preset takes the dependency prefixes from here.
TARNWICK_WINDOWS_PREFIXES=$("$ROOT/scripts/windows/deps.sh" --print-prefixes)
export TARNWICK_WINDOWS_PREFIXES
tempo "Windows dependencies"
cd "$ROOT"

# ctest of a test preset, in the preset's own folder or in <folder>: ctest_preset <preset> <folder> <default
# folder> <the preset's filter as ctest options...>
ctest_preset() {
  local preset=$1 pasta=$2 padrao=$3
  shift 3
  if [ "$pasta" = "$padrao" ]; then
    ctest --preset "$preset" -j "$JOBS"
  else
    ctest --test-dir "$pasta" --output-on-failure -j "$JOBS" "$@"
  fi
}

HOST="${TARNWICK_HOST_BUILD:-$ROOT/build}"
[ -f "$HOST/CMakeCache.txt" ] || cmake --preset linux -B "$HOST" >/dev/null
cmake --build "$HOST" -j "$JOBS" --target notes-service icon-render
export TARNWICK_HOST_BUILD="$HOST"

SAIDA="${TARNWICK_WINDOWS_BUILD:-$ROOT/build-windows}"
cmake --preset windows -B "$SAIDA" "${HOST_SERVICO[@]}" >/dev/null
cmake --build "$SAIDA" -j "$JOBS"
NOTAS=$(sed -n 's/^TARNWICK_NOTES_HOST_DEFAULT:STRING=//p' "$SAIDA/CMakeCache.txt")
echo "Built for the notes service at host: ${NOTAS} (port 2020; change with --host <name>;"
echo "  a user's Tarnwick.ini overrides it with [RECEPCAONF] Host=<name>)"
tempo "Windows build"

if [ "$TESTAR" = 1 ]; then
  # Every Windows program of the build runs through the wrapper the build made (its prefix, DLL folders
  # and Wine's settings).
  WINE_RUN="$SAIDA/wine-run.sh"
  # The tests share one private Wine prefix, made here once rather than by the first tests at the same
  # time. Widget tests draw on Wine's display: a private X server for the run.
  "$WINE_RUN" cmd /c exit 0
  # Wine's desktop process, started here without a display, would outlive this step and keep the tests'
  # windows from the X server: the prefix's processes end before the tests start.
  "$WINE_RUN" wineserver -k 2>/dev/null || true
  "$WINE_RUN" wineserver -w 2>/dev/null || true

  # The end-to-end tests of the native build read the Windows build's files from the environment.
  TARNWICK_WINDOWS_DIST=$(find "$SAIDA/dist" -mindepth 1 -maxdepth 1 -type d -name 'Tarnwick-*-win64' | head -n 1)
  TARNWICK_WINDOWS_DIST=${TARNWICK_WINDOWS_DIST:-$SAIDA/dist/missing}
  TARNWICK_WINDOWS_FBCLIENT="$(tr ';' '\n' <<<"$TARNWICK_WINDOWS_PREFIXES" | grep '/fbclient-' | head -n 1)/bin/fbclient.dll"
  TARNWICK_WINDOWS_INSTALADOR=$(find "$SAIDA/dist" -mindepth 1 -maxdepth 1 -type f -name 'Tarnwick-*-setup.exe' | head -n 1)
  TARNWICK_WINDOWS_INSTALADOR=${TARNWICK_WINDOWS_INSTALADOR:-$SAIDA/dist/missing-setup.exe}
  export TARNWICK_WINDOWS_DIST TARNWICK_WINDOWS_FBCLIENT TARNWICK_WINDOWS_INSTALADOR
  cmake --build "$HOST" -j "$JOBS" --target tst_packaging_windows tst_packaging_instalador

  # The Wine suites and the end-to-end tests side by side; the latter's output once both are done.
  E2E_LOG="$SAIDA/wine-e2e.log"
  INICIO=$(date +%s)
  (rc=0
   ctest_preset windows-e2e "$HOST" "$ROOT/build" -L wine_e2e >"$E2E_LOG" 2>&1 || rc=$?
   echo "End-to-end tests: $(( $(date +%s) - INICIO )) s" >>"$E2E_LOG"
   exit "$rc") &
  E2E=$!
  FALHOU=0
  # Wine's desktop comes up on the display with a first program, before the tests (the first test
  # otherwise waited on it until its time-out).
  xvfb-run -a -s "-screen 0 1280x1024x24" bash -c \
    '"$1" cmd /c exit 0 && if [ "$2" = "$3" ]; then ctest --preset windows -j "$4"; else ctest --test-dir "$2" --output-on-failure -j "$4"; fi' \
    _ "$WINE_RUN" "$SAIDA" "$ROOT/build-windows" "$JOBS" || FALHOU=1
  echo "Wine suites: $(( $(date +%s) - INICIO )) s"
  "$WINE_RUN" wineserver -k 2>/dev/null || true
  tempo "Wine suites"
  wait "$E2E" || FALHOU=1
  cat "$E2E_LOG"
  tempo "Windows end-to-end (beside the Wine suites)"
  exit "$FALHOU"
fi
