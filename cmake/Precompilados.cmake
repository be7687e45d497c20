# Precompiled Qt headers. Qt's headers are most of what a file of ours costs to compile (a test that
# includes <QtTest> with widgets spends some 7 s of CPU in them, over 2 s with this; a core file 3 s
# against 1.5 s), and every build folder compiles each file: once per build, each header set is parsed
# into a PCH that every target of ours reuses (REUSE_FROM), so it is built once per folder.
#   tarnwick_pch_core     Qt Core: the core libraries, and the tests and benchmarks without widgets.
#   tarnwick_pch_widgets  Qt Core, Gui and the widgets we use: the program, the tools, and the tests
#                         and benchmarks with widgets (Qt Test's own headers stay out: what they
#                         declare depends on QT_GUI_LIB/QT_WIDGETS_LIB, and a PCH holds one choice).
# A PCH is used only where the compiler finds it valid (same flags and macros); -Winvalid-pch says so
# when it is not (a warning, not an error: the file then compiles as before, only slower).
# Include this after every target is defined: tarnwick_precompila() walks the whole tree.
# Off until a whole build (Linux, sanitizers, Windows) has been through it.
option(TARNWICK_PCH "Precompile the Qt headers (faster builds)" OFF)

set(_tarnwick_pch_fonte ${CMAKE_BINARY_DIR}/tarnwick_pch.cpp)
if(NOT EXISTS ${_tarnwick_pch_fonte})
  file(WRITE ${_tarnwick_pch_fonte} "// The translation unit that builds the precompiled headers.\n")
endif()

# Every library a target links, through the libraries it links in turn (targets of this build only).
function(_tarnwick_pch_ligados alvo saida)
  set(_vistos "")
  set(_fila ${alvo})
  while(_fila)
    list(POP_FRONT _fila _t)
    if(_t IN_LIST _vistos OR NOT TARGET ${_t})
      continue()
    endif()
    list(APPEND _vistos ${_t})
    get_target_property(_tipo ${_t} TYPE)
    set(_libs "")
    if(NOT _tipo STREQUAL "INTERFACE_LIBRARY")
      get_target_property(_libs ${_t} LINK_LIBRARIES)
    endif()
    get_target_property(_ilibs ${_t} INTERFACE_LINK_LIBRARIES)
    foreach(_l IN LISTS _libs _ilibs)
      if(_l AND NOT _l MATCHES "NOTFOUND$" AND NOT _l MATCHES "^\\$<")
        list(APPEND _fila ${_l})
      endif()
    endforeach()
  endwhile()
  set(${saida} ${_vistos} PARENT_SCOPE)
endfunction()

function(_tarnwick_pch_alvos pasta saida)
  get_property(_alvos DIRECTORY ${pasta} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(_subpastas DIRECTORY ${pasta} PROPERTY SUBDIRECTORIES)
  foreach(_sub IN LISTS _subpastas)
    _tarnwick_pch_alvos(${_sub} _deles)
    list(APPEND _alvos ${_deles})
  endforeach()
  set(${saida} ${_alvos} PARENT_SCOPE)
endfunction()

function(tarnwick_precompila)
  # GCC only: it takes a PCH whose macros differ from the file's where they do not matter to it; clang
  # refuses it, and the tests define macros of their own.
  if(NOT TARNWICK_PCH OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    return()
  endif()
  add_library(tarnwick_pch_core OBJECT ${_tarnwick_pch_fonte})
  target_link_libraries(tarnwick_pch_core PRIVATE tarnwick_flags Qt6::Core)
  target_precompile_headers(tarnwick_pch_core PRIVATE "$<$<COMPILE_LANGUAGE:CXX>:<QtCore/QtCore$<ANGLE-R>>")

  # Built with Qt Core's macros only, and the widgets' headers on the include path: QT_GUI_LIB and
  # QT_WIDGETS_LIB would make the PCH invalid for the core tests, and Qt's class headers do not look at them.
  add_library(tarnwick_pch_widgets OBJECT ${_tarnwick_pch_fonte})
  target_link_libraries(tarnwick_pch_widgets PRIVATE tarnwick_flags Qt6::Core)
  target_include_directories(tarnwick_pch_widgets SYSTEM PRIVATE
    $<TARGET_PROPERTY:Qt6::Gui,INTERFACE_INCLUDE_DIRECTORIES>
    $<TARGET_PROPERTY:Qt6::Widgets,INTERFACE_INCLUDE_DIRECTORIES>)
  set(_cabecalhos QtCore/QtCore QApplication QWidget QLabel QLineEdit QPushButton QCheckBox QToolButton
    QStackedWidget QProgressBar QStatusBar QGroupBox QScrollArea QScrollBar QTableView QTreeView
    QHeaderView QDialog QDialogButtonBox QMessageBox QFileDialog QStyle QStyleFactory QProxyStyle
    QStylePainter QPainter QImage QPixmap QIcon QColor QFontMetrics QKeyEvent QScreen)
  list(TRANSFORM _cabecalhos PREPEND "$<$<COMPILE_LANGUAGE:CXX>:<")
  list(TRANSFORM _cabecalhos APPEND "$<ANGLE-R>>")
  target_precompile_headers(tarnwick_pch_widgets PRIVATE ${_cabecalhos})
  set_target_properties(tarnwick_pch_core tarnwick_pch_widgets PROPERTIES AUTOMOC OFF)

  _tarnwick_pch_alvos(${PROJECT_SOURCE_DIR} _alvos)
  foreach(_alvo IN LISTS _alvos)
    get_target_property(_tipo ${_alvo} TYPE)
    if(NOT _tipo MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$"
       OR _alvo MATCHES "^tarnwick_pch_")
      continue()
    endif()
    _tarnwick_pch_ligados(${_alvo} _ligados)
    if(NOT "tarnwick_flags" IN_LIST _ligados)
      continue() # not a target of our own code
    endif()
    # By what the target links, so that its own include path holds every header of its PCH (GCC reads
    # them when it cannot use the PCH).
    if("Qt6::Widgets" IN_LIST _ligados OR "Qt6::Gui" IN_LIST _ligados)
      set(_doador tarnwick_pch_widgets)
    elseif("Qt6::Core" IN_LIST _ligados)
      set(_doador tarnwick_pch_core)
    else()
      continue()
    endif()
    target_precompile_headers(${_alvo} REUSE_FROM ${_doador})
    target_compile_options(${_alvo} PRIVATE -Winvalid-pch -Wno-error=invalid-pch)
  endforeach()
endfunction()
