# The main window: its branch table, message dialogs, layout, keys, grid and filter fields.
tarnwick_add_test(tst_app_filiaismodel SOURCES app/tst_filiaismodel.cpp LIBS tarnwick_filiais)
tarnwick_add_test(tst_app_mensagens SOURCES app/tst_mensagens.cpp LIBS tarnwick_gui)
tarnwick_add_test(tst_app_telas SOURCES app/tst_telas.cpp LIBS tarnwick_gui)
tarnwick_add_test(tst_app_janela SOURCES app/tst_janela.cpp LIBS tarnwick_gui)
tarnwick_add_test(tst_app_grade SOURCES app/tst_grade.cpp LIBS tarnwick_gui)
tarnwick_add_test(tst_app_filtros SOURCES app/tst_filtros.cpp LIBS tarnwick_gui)
# The toolkit's own pickers (their file lists too) and edit menus in Portuguese; where the pickers open.
tarnwick_add_test(tst_app_portugues SOURCES app/tst_portugues.cpp LIBS tarnwick_gui)
# Every status text shown whole in its panel.
tarnwick_add_test(tst_app_statusbar SOURCES app/tst_statusbar.cpp LIBS tarnwick_gui)
# The order of the question's buttons on every desktop; the summary box within the screen.
tarnwick_add_test(tst_app_dialogos SOURCES app/tst_dialogos.cpp LIBS tarnwick_gui)
# The paths the user sees, as the system writes them.
tarnwick_add_test(tst_app_caminhos SOURCES app/tst_caminhos.cpp LIBS tarnwick_gui)
# The branch grid and the push buttons under the mouse and the keys.
tarnwick_add_test(tst_app_teclas SOURCES app/tst_teclas.cpp LIBS tarnwick_gui)

# The download run driven through the window, against the local stand-in of the notes service.
tarnwick_add_test(tst_app_download SOURCES app/download_tst_Download.cpp
  LIBS tarnwick_gui tarnwick_test_support TIMEOUT 300)
# The run's report through the window: its CSV byte for byte, the summary's line, the log's lines.
tarnwick_add_test(tst_app_download_relatorio SOURCES app/download_tst_Relatorio.cpp
  LIBS tarnwick_gui tarnwick_test_support TIMEOUT 300)

# The same start-up as below on a machine without the Firebird client library.
tarnwick_add_test(tst_app_config_sem_cliente SOURCES app/tst_config_sem_cliente.cpp LIBS tarnwick_gui)

if(NOT WIN32)
  # The settings page and the start-up flow of the window, on databases of the embedded engine made in a
  # temporary working directory (Linux only: the Windows test client holds no embedded engine).
  tarnwick_add_test(tst_app_config SOURCES app/tst_config.cpp LIBS tarnwick_gui FIREBIRD)

  # SIGINT, SIGTERM and SIGHUP sent to the real program: the executable itself, and the program driven
  # into a download run (its helper), against the stand-in of the notes service.
  tarnwick_add_test(tst_app_sinais SOURCES app/tst_sinais.cpp LIBS tarnwick_core Qt6::Core FIREBIRD
    HELPER PROGRAMA_CONDUZIDO app/ProgramaConduzido.cpp HELPER_LIBS tarnwick_gui Qt6::Test TIMEOUT 300)
  add_dependencies(tst_app_sinais tarnwick notes-service)
  target_compile_definitions(tst_app_sinais PRIVATE PROGRAMA="$<TARGET_FILE:tarnwick>")
  # The demo's set-up from a folder with an accented name.
  tarnwick_add_test(tst_app_demo SOURCES app/tst_demo.cpp LIBS tarnwick_core FIREBIRD TIMEOUT 300)
  add_dependencies(tst_app_demo notes-service)
  target_compile_definitions(tst_app_demo PRIVATE FONTES="${PROJECT_SOURCE_DIR}" BUILD="${PROJECT_BINARY_DIR}")
  set_property(TEST tst_app_sinais tst_app_demo APPEND PROPERTY ENVIRONMENT
    "FIREBIRD_LOCK=${CMAKE_CURRENT_BINARY_DIR}/firebird-lock")
endif()
if(WIN32)
  # A scaled Windows display (125 %, 150 %, 200 %): the layout keeps its units and every caption and
  # status text stays whole in the fonts as drawn at that scale.
  foreach(_escala 1.25 1.5 2)
    add_test(NAME tst_app_janela_escala_${_escala} COMMAND tst_app_janela janela captionsCabem)
    add_test(NAME tst_app_statusbar_escala_${_escala} COMMAND tst_app_statusbar)
    set_tests_properties(tst_app_janela_escala_${_escala} tst_app_statusbar_escala_${_escala} PROPERTIES
      ENVIRONMENT "WINEQT_SCALE_FACTOR=${_escala}" TIMEOUT 300)
  endforeach()
endif()
