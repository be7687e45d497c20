# Every outside library the project links, found once here.

# The Windows build finds them in the prefixes scripts/windows/deps.sh builds (a cache outside the clone):
# given as CMAKE_PREFIX_PATH or TARNWICK_WINDOWS_PREFIXES (the windows preset passes the environment's,
# which scripts/windows/build.sh sets), else asked of deps.sh itself.
if(WIN32 AND NOT CMAKE_PREFIX_PATH)
  set(TARNWICK_WINDOWS_PREFIXES "" CACHE STRING "The Windows dependency prefixes (deps.sh --print-prefixes)")
  set(_prefixos ${TARNWICK_WINDOWS_PREFIXES})
  if(NOT _prefixos)
    execute_process(COMMAND ${PROJECT_SOURCE_DIR}/scripts/windows/deps.sh --print-prefixes
      OUTPUT_VARIABLE _prefixos OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  endif()
  foreach(_prefixo IN LISTS _prefixos)
    if(NOT EXISTS ${_prefixo})
      message(FATAL_ERROR "The Windows dependency ${_prefixo} is not built: scripts/windows/deps.sh all "
        "(scripts/windows/build.sh does it)")
    endif()
  endforeach()
  set(CMAKE_PREFIX_PATH ${_prefixos})
endif()
find_package(Qt6 REQUIRED COMPONENTS Core Gui Widgets Test)
# Qt Test gives every test the absolute paths of its source and build folders as macros (for
# QFINDTESTDATA, which no test uses). They made each clone's tests compile anew instead of coming from
# the compiler cache (scripts/ccache.sh), which can make the command line's paths relative, not macros'.
get_target_property(_definicoes_qttest Qt6::Test INTERFACE_COMPILE_DEFINITIONS)
list(FILTER _definicoes_qttest EXCLUDE REGEX "^QT_TESTCASE_(BUILD|SOURCE)DIR=")
set_target_properties(Qt6::Test PROPERTIES INTERFACE_COMPILE_DEFINITIONS "${_definicoes_qttest}")
find_package(Threads REQUIRED)
find_package(CURL REQUIRED)
find_package(LibArchive REQUIRED)
find_package(ZLIB REQUIRED)

find_path(RAPIDJSON_INCLUDE_DIR rapidjson/reader.h REQUIRED)
add_library(rapidjson INTERFACE)
target_include_directories(rapidjson SYSTEM INTERFACE ${RAPIDJSON_INCLUDE_DIR})

# Firebird: the headers of its client interface only. The client library itself (fbclient) is loaded
# by the program at its first connection, so that a machine without it still starts.
find_path(FIREBIRD_INCLUDE_DIR firebird/Interface.h REQUIRED)
add_library(firebird INTERFACE)
target_include_directories(firebird SYSTEM INTERFACE ${FIREBIRD_INCLUDE_DIR})
