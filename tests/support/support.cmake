# What every test program stands on: the function that registers one, and the support library.

# tarnwick_add_test(<name> SOURCES <files> [LIBS <libs>] [LABELS <labels>] [TIMEOUT <s>]
#                   [FIREBIRD | FIREBIRD_SERVER] [HELPER <MACRO> <files> [HELPER_LIBS <libs>]])
# A Qt Test program run by ctest; widgets run offscreen. The Windows build runs the same programs under
# Wine (ctest's emulator), all but those registered inside `if(NOT WIN32)`: they test what only the
# Linux build has (signals, the Debian package, network namespaces, the demo's shell scripts).
#   FIREBIRD         the test reaches Firebird through its client (an embedded database, a server): the
#                    client's headers, and the leak checker told of the client's own allocations.
#   FIREBIRD_SERVER  the same, and it starts a private server with scripts/firebird-server.sh
#                    (TARNWICK_SCRIPT_FIREBIRD).
#   HELPER           a program of its own the test runs (<name>_auxiliar, built from <files> with
#                    HELPER_LIBS), whose path the test gets as <MACRO>.
set(TARNWICK_LSAN_FIREBIRD "LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_LIST_DIR}/lsan-firebird.supp")
function(tarnwick_add_test name)
  cmake_parse_arguments(T "FIREBIRD;FIREBIRD_SERVER" "TIMEOUT" "SOURCES;LIBS;LABELS;HELPER;HELPER_LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE tarnwick_flags Qt6::Test ${T_LIBS})
  add_test(NAME ${name} COMMAND ${name})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    LABELS "${T_LABELS}"
    TIMEOUT ${T_TIMEOUT})
  if(T_FIREBIRD OR T_FIREBIRD_SERVER)
    target_link_libraries(${name} PRIVATE tarnwick_test_support firebird)
    set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT "${TARNWICK_LSAN_FIREBIRD}")
  endif()
  if(T_FIREBIRD_SERVER)
    target_compile_definitions(${name} PRIVATE
      TARNWICK_SCRIPT_FIREBIRD="${PROJECT_SOURCE_DIR}/scripts/firebird-server.sh")
  endif()
  if(T_HELPER)
    list(POP_FRONT T_HELPER _macro)
    add_executable(${name}_auxiliar ${T_HELPER})
    target_include_directories(${name}_auxiliar PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    target_link_libraries(${name}_auxiliar PRIVATE tarnwick_flags ${T_HELPER_LIBS})
    add_dependencies(${name} ${name}_auxiliar)
    target_compile_definitions(${name} PRIVATE ${_macro}="$<TARGET_FILE:${name}_auxiliar>")
  endif()
endfunction()

# tarnwick_test_support: TNotesService (support/NotesService.h) starts the local stand-in of the notes
# service (tools/notes-service) on a free port of 127.0.0.1 and stops it; BancoTeste makes databases
# through the Firebird client; one way to run a program (Processo.h) and the file chores (Arquivos.h).
# It also holds the fixtures that stand on the operating system, one file per system: host programs run
# from a test (under Wine, through the build machine's shell), the file size limit, the clogged port,
# another program holding a file for a moment, a file's access control list.
if(WIN32)
  set(_por_sistema ProcessoHospedeiroWine.cpp LimiteArquivoWindows.cpp PortaEntupidaWindows.cpp
    DetentorArquivoWindows.cpp PermissoesArquivoWindows.cpp)
else()
  # And, Linux only, what the end-to-end tests of the Windows program share (a Wine scene).
  set(_por_sistema ProcessoHospedeiroPosix.cpp LimiteArquivoPosix.cpp PortaEntupidaPosix.cpp
    DetentorArquivoPosix.cpp PermissoesArquivoPosix.cpp CenarioWine.cpp)
endif()
list(TRANSFORM _por_sistema PREPEND support/)
add_library(tarnwick_test_support STATIC support/NotesService.cpp support/DetentorArquivo.cpp
  support/BancoTeste.cpp support/Processo.cpp support/Arquivos.cpp ${_por_sistema})
target_include_directories(tarnwick_test_support PUBLIC ${PROJECT_SOURCE_DIR}/tests)
target_link_libraries(tarnwick_test_support PUBLIC tarnwick_flags Qt6::Core Qt6::Test tarnwick_config firebird)
# Absolute paths given to the files that use them only: the others' compile lines stay the same from
# clone to clone, so they come from the compiler cache.
set_source_files_properties(support/NotesService.cpp PROPERTIES
  COMPILE_DEFINITIONS "TARNWICK_NOTES_SERVICE_EXE=\"$<TARGET_FILE:notes-service>\"")
set_source_files_properties(support/CenarioWine.cpp PROPERTIES
  COMPILE_DEFINITIONS "TARNWICK_SCRIPT_FIREBIRD=\"${PROJECT_SOURCE_DIR}/scripts/firebird-server.sh\"")
add_dependencies(tarnwick_test_support notes-service)
if(WIN32)
  target_link_libraries(tarnwick_test_support PRIVATE ws2_32 advapi32)
endif()

# The Windows test programs find the Firebird client as the program finds the customer's: beside them
# (never through PATH). The client of the dependency cache is copied there.
set(TARNWICK_FBCLIENT_TESTES "")
if(WIN32)
  foreach(_prefixo IN LISTS CMAKE_PREFIX_PATH)
    if(_prefixo MATCHES "/fbclient-[^/]*$" AND EXISTS ${_prefixo}/bin/fbclient.dll)
      set(TARNWICK_FBCLIENT_TESTES ${_prefixo}/bin/fbclient.dll)
    endif()
  endforeach()
  if(TARNWICK_FBCLIENT_TESTES)
    # With its message file: the client words its errors from it.
    get_filename_component(_pasta_fbclient ${TARNWICK_FBCLIENT_TESTES} DIRECTORY)
    file(COPY ${TARNWICK_FBCLIENT_TESTES} DESTINATION ${CMAKE_CURRENT_BINARY_DIR})
    if(EXISTS ${_pasta_fbclient}/firebird.msg)
      file(COPY ${_pasta_fbclient}/firebird.msg DESTINATION ${CMAKE_CURRENT_BINARY_DIR})
    endif()
  endif()
endif()
