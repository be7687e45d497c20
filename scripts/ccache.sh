# Sourced by the build scripts: compiles through ccache when it is installed, with its cache outside the
# clone (like the Windows dependencies), so a later run, in this clone or a fresh one elsewhere, reuses
# what an earlier one compiled. CMake reads CMAKE_<LANG>_COMPILER_LAUNCHER from the environment only
# when it configures a build folder for the first time: an existing folder keeps what it has.
# CCACHE_BASEDIR makes the paths inside the clone relative and CCACHE_NOHASHDIR leaves the build
# folder's own path out of the hash, so two clones in different folders share their hits.
# The sloppiness lets it cache the files compiled with the precompiled Qt headers
# (cmake/Precompilados.cmake): it hashes the PCH itself instead. Settings already in the environment win.
if command -v ccache >/dev/null 2>&1; then
  export CMAKE_C_COMPILER_LAUNCHER="${CMAKE_C_COMPILER_LAUNCHER:-ccache}"
  export CMAKE_CXX_COMPILER_LAUNCHER="${CMAKE_CXX_COMPILER_LAUNCHER:-ccache}"
  export CCACHE_DIR="${CCACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/tarnwick-ccache}"
  export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}"
  export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
  export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-10G}"
  export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}"
fi
