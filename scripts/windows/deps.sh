#!/usr/bin/env bash
# Cross-builds the Windows x64 dependencies from Debian's own source packages into a cache folder
# outside the clone, one prefix per component named <name>-<version>-<revision>, where the revision is
# taken from the recipe's own content (see revisao): a changed recipe gets a new prefix beside the old
# ones and can never reuse a stale one. Prints nothing but progress; each step's output goes to a log
# in the cache's build/ folder (<prefix name>-<step>.log), whose tail is shown when the step fails.
# Each prefix has a build folder of its own, and a lock, so runs for different recipes (two clones, two
# branches) never clobber each other's work, and two runs for the same recipe build it once.
#
#   deps.sh [all]             builds every component the cache lacks
#   deps.sh <name>            builds one: qt, rapidjson, curl, libarchive or fbclient
#   deps.sh --check           exits 0 only when every prefix is complete
#   deps.sh --print-cache     prints the cache's folder
#   deps.sh --print-prefixes  prints the prefixes as a CMAKE_PREFIX_PATH (separated by ';')
#
#   Qt 6.4.2 qtbase (Core, Gui, Widgets, Test), libcurl 7.88.1 (Schannel), libarchive 3.6.2 (zlib),
#   RapidJSON 1.1.0's headers and the Firebird 3.0.11 client fbclient.dll (the tests', and the one the
#   program ships for PCs without a usable client of their own).
# zlib comes from Debian's libz-mingw-w64-dev.
set -euo pipefail

HERE="$(cd "$(dirname "$0")" && pwd)"
ROOT="$(cd "$HERE/../.." && pwd)"
CACHE="${TARNWICK_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tarnwick-windows}"
TOOLCHAIN="$ROOT/cmake/toolchain-mingw64.cmake"
JOBS=$(nproc)
TRIPLE=x86_64-w64-mingw32

# Upstream versions.
QT_VERSION=6.4.2
CURL_VERSION=7.88.1
ARCHIVE_VERSION=3.6.2
FIREBIRD_VERSION=3.0.11; TOMMATH_VERSION=1.2.0 # libtommath, inside fbclient.dll
RAPIDJSON_VERSION=1.1.0

# A recipe's revision: the first 10 hex digits of a sha256 over what shapes the component's build,
# its version(s), the files given (the recipe, its own folder, the toolchain file; named relative to
# the clone, so every clone of one commit agrees) and their content.
revisao() {
  local versao=$1 f
  shift
  {
    printf '%s\n' "$versao" "$TRIPLE"
    find "$@" -type f -print0 | LC_ALL=C sort -z | while IFS= read -r -d '' f; do
      printf '%s\n' "${f#"$ROOT"/}"
      cat "$f"
    done
  } | sha256sum | cut -c1-10
}

R="$HERE/receitas"
QT_PREFIX="$CACHE/qtbase-$QT_VERSION-$(revisao "$QT_VERSION" "$R/qtbase.sh" "$TOOLCHAIN")"
CURL_PREFIX="$CACHE/curl-$CURL_VERSION-$(revisao "$CURL_VERSION" "$R/curl.sh" "$TOOLCHAIN")"
ARCHIVE_PREFIX="$CACHE/libarchive-$ARCHIVE_VERSION-$(revisao "$ARCHIVE_VERSION" "$R/libarchive.sh" "$R/libarchive" "$TOOLCHAIN")"
FIREBIRD_PREFIX="$CACHE/fbclient-$FIREBIRD_VERSION-$(revisao "$FIREBIRD_VERSION $TOMMATH_VERSION" \
  "$R/fbclient.sh" "$R/fbclient" "$TOOLCHAIN")"
RAPIDJSON_PREFIX="$CACHE/rapidjson-$RAPIDJSON_VERSION-$(revisao "$RAPIDJSON_VERSION" "$R/rapidjson.sh")"

log() { printf '[deps %(%H:%M:%S)T] %s\n' -1 "$*"; }

# Unpacks Debian's source package <pkg> (patches applied) into $CACHE/src and prints its folder.
# The upstream version must be <version>: a newer Debian upload of another upstream release stops here.
fonte() {
  local pkg=$1 version=$2 dir="$CACHE/src/$1"
  # One unpacking at a time: runs of two recipes may want the same source at once (this runs in the
  # caller's $(...), so the lock goes with it).
  exec 9>"$dir.lock"
  flock 9
  if [ ! -f "$dir/.unpacked" ]; then
    rm -rf "$dir" && mkdir -p "$dir"
    (cd "$dir" && apt-get source -q "$pkg" >apt-source.log 2>&1) || {
      cat "$dir/apt-source.log" >&2
      echo "apt-get source $pkg failed: is a deb-src line configured (scripts/setup.sh adds it)?" >&2
      exit 1
    }
    touch "$dir/.unpacked"
  fi
  local tree
  tree=$(find "$dir" -mindepth 1 -maxdepth 1 -type d | head -n1)
  case "$(basename "$tree")" in
    *"$version"*) ;;
    *) echo "$pkg: expected upstream $version, Debian gives $(basename "$tree")" >&2; exit 1 ;;
  esac
  printf '%s\n' "$tree"
}

pronto() { [ -f "$1/.done" ]; }

# The build folder of <prefix>: one per prefix, beside the step logs of the same name.
pasta_build() { printf '%s/build/%s\n' "$CACHE" "$(basename "$1")"; }

# Runs one step of the recipe for <prefix> with its output in $CACHE/build/<prefix name>-<step>.log;
# on failure shows the log's tail and stops.
passo() {
  local log
  log="$(pasta_build "$1")-$2.log"
  shift 2
  "$@" >"$log" 2>&1 || {
    tail -40 "$log" >&2
    echo "failed: $* (log: $log)" >&2
    exit 1
  }
}

# Marks a prefix as complete and says how long its recipe took (started at <seconds>).
feito() {
  touch "$1/.done"
  log "$2 done in $(($SECONDS - $3)) s ($(basename "$1"))"
}

# Runs build_<name> for <prefix> under the prefix's lock, unless the prefix is complete: a second run
# for the same recipe waits for the first and then finds it done.
construir() {
  local nome=$1 prefixo=$2
  pronto "$prefixo" && return 0
  exec 8>"$(pasta_build "$prefixo").lock"
  flock 8
  # (not "pronto || build": the recipe would then run with errexit off)
  if ! pronto "$prefixo"; then "build_$nome"; fi
  exec 8>&-
}

# Each recipe defines build_<name>, which builds its component into its prefix (construir calls it
# when the prefix is not complete).
for receita in "$HERE"/receitas/*.sh; do
  # shellcheck source=/dev/null
  . "$receita"
done

# Every prefix the program's cross build uses, the Firebird client's included: its include/ holds the
# Windows headers of the client interface, and its bin/ the fbclient.dll the tests load.
PREFIXES=("$QT_PREFIX" "$CURL_PREFIX" "$ARCHIVE_PREFIX" "$RAPIDJSON_PREFIX" "$FIREBIRD_PREFIX")

prefixo() {
  case $1 in
    qt) echo "$QT_PREFIX" ;;
    rapidjson) echo "$RAPIDJSON_PREFIX" ;;
    curl) echo "$CURL_PREFIX" ;;
    libarchive) echo "$ARCHIVE_PREFIX" ;;
    fbclient) echo "$FIREBIRD_PREFIX" ;;
  esac
}

main() {
  local c
  case "${1:-all}" in
    --print-cache) printf '%s\n' "$CACHE"; return ;;
    --print-prefixes) (IFS=';'; printf '%s\n' "${PREFIXES[*]}"); return ;;
    --check)
      local p
      for p in "${PREFIXES[@]}"; do pronto "$p" || return 1; done
      return ;;
  esac
  mkdir -p "$CACHE/src" "$CACHE/build"
  case "${1:-all}" in
    all) for c in qt rapidjson curl libarchive fbclient; do construir "$c" "$(prefixo "$c")"; done ;;
    *)
      declare -F "build_$1" >/dev/null || { echo "deps.sh: no recipe named $1" >&2; exit 2; }
      construir "$1" "$(prefixo "$1")" ;;
  esac
}
main "$@"
