# The installed program: the launcher's switch, and the Debian package itself.
tarnwick_add_test(tst_packaging_pasta_usuario SOURCES packaging/tst_PastaUsuario.cpp LIBS tarnwick_gui)

if(NOT WIN32)
  # Builds the package from this build tree with cpack, unpacks it, checks it and starts the program in it
  # as an unprivileged user under Xvfb. Needs the tools scripts/setup.sh installs; not run under the
  # sanitizers (the package holds the normal build).
  tarnwick_add_test(tst_packaging_pacote SOURCES packaging/tst_Pacote.cpp LIBS Qt6::Gui tarnwick_test_support
    LABELS "nosan;package" TIMEOUT 600)
  string(REPLACE ";" "," _sizes "${TARNWICK_ICON_SIZES}")
  add_dependencies(tst_packaging_pacote tarnwick tarnwick_packaging_files)
  target_compile_definitions(tst_packaging_pacote PRIVATE
    PASTA_BUILD="${PROJECT_BINARY_DIR}"
    PASTA_FONTES="${PROJECT_SOURCE_DIR}"
    CPACK="${CMAKE_CPACK_COMMAND}"
    ID_APP="${TARNWICK_APP_ID}"
    VERSAO_PACOTE="${PROJECT_VERSION}"
    TAMANHOS_ICONES="${_sizes}")
endif()
if(WIN32)
  # The Windows folder a user copies holds every DLL its files import, and the Firebird client in "firebird".
  add_test(NAME tst_packaging_dlls_windows
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/packaging/dlls-windows.sh ${TARNWICK_DIST})
  set_tests_properties(tst_packaging_dlls_windows PROPERTIES LABELS "package")
  # Tarnwick.exe's version resource, icon and manifest, read back through Windows' own API.
  tarnwick_add_test(tst_packaging_recursos_windows SOURCES packaging/tst_RecursosWindows.cpp
    support/RecursosWindows.cpp LIBS Qt6::Core LABELS "package")
  target_link_libraries(tst_packaging_recursos_windows PRIVATE version)
  target_compile_definitions(tst_packaging_recursos_windows PRIVATE
    PROGRAMA="$<TARGET_FILE:tarnwick>" VERSAO="${PROJECT_VERSION}")
  add_dependencies(tst_packaging_recursos_windows tarnwick)
endif()

# The Windows program end to end, from the Linux build, under Wine on a private X display against a
# private Firebird server and the stand-in of the notes service, which listens on the program's fixed
# port 2020, hence the lock. They read the Windows build's files from the environment
# (TARNWICK_WINDOWS_DIST, TARNWICK_WINDOWS_FBCLIENT, TARNWICK_WINDOWS_INSTALADOR), skip when it names
# none and fail when a named file is missing; scripts/windows/build.sh --test sets them and runs the
# label wine_e2e. Not built under the sanitizers (they drive the Windows program).
if(NOT WIN32 AND NOT TARNWICK_SANITIZE)
  function(tarnwick_add_windows_e2e name source)
    tarnwick_add_test(${name} SOURCES packaging/${source} LIBS tarnwick_config tarnwick_test_support Qt6::Gui
      FIREBIRD_SERVER LABELS "nosan;package;wine_e2e" TIMEOUT 900)
    target_compile_definitions(${name} PRIVATE ${ARGN})
    set_tests_properties(${name} PROPERTIES RESOURCE_LOCK porta_2020)
    # ctest's time-out bounds them; Qt Test's own watchdog (5 minutes) may count several functions as one.
    set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT "QTEST_FUNCTION_TIMEOUT=900000")
  endfunction()
  # The dist folder copied as a user gets it, and driven through a download.
  tarnwick_add_windows_e2e(tst_packaging_windows tst_PacoteWindows.cpp)

  # The installer: installed, used, installed again, refused while the program runs, upgraded from an
  # older version, uninstalled; for one user and for all. It makes an older installer from the same dist
  # folder, with the installer's icon of that build. The end of the session as Windows tells it to one
  # program: a Windows program of its own, built with the cross compiler the Windows build uses.
  find_program(TARNWICK_MINGW_CC NAMES x86_64-w64-mingw32-gcc-posix x86_64-w64-mingw32-gcc)
  if(TARNWICK_MINGW_CC)
    set(_sessao ${CMAKE_CURRENT_BINARY_DIR}/sessao-windows.exe)
    add_custom_command(OUTPUT ${_sessao}
      COMMAND ${TARNWICK_MINGW_CC} -municode -O1 -o ${_sessao}
              ${CMAKE_CURRENT_SOURCE_DIR}/packaging/SessaoWindows.c -luser32
      DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/packaging/SessaoWindows.c VERBATIM)
    add_custom_target(tarnwick_sessao_windows DEPENDS ${_sessao})
    tarnwick_add_windows_e2e(tst_packaging_instalador tst_InstaladorWindows.cpp
      VERSAO="${PROJECT_VERSION}" SCRIPT_INSTALADOR="${PROJECT_SOURCE_DIR}/scripts/windows/instalador.sh"
      SESSAO_WINDOWS="${_sessao}")
    add_dependencies(tst_packaging_instalador tarnwick_sessao_windows)
  else()
    message(STATUS "No MinGW-w64 compiler (scripts/setup.sh installs it): tst_packaging_instalador left out")
  endif()
endif()
