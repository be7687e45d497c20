# qtbase: Core, Gui, Widgets and Test for win32-g++, host tools from Debian's qt6-base-dev-tools.
#
# What the program and its tests do not use is switched off, which also shortens the build:
# - modules: no SQL, network, D-Bus, printing, XML, concurrent, OpenGL (and the dynamic GL loader,
#   which does not compile without it), Vulkan;
# - no tablet support (its Wintab headers are not in Debian's tarball), no HarfBuzz or FreeType
#   (Windows' own font engines draw Latin text; the DirectWrite 3 font database needs FreeType), no
#   Direct2D platform plugin, no JPEG/GIF;
# - widgets the program never makes: the graphics view, MDI, text editors (QMessageBox shows its
#   details in one, and the program gives none), spin boxes, date
#   and calendar widgets, dial, LCD number, splash screen, command-link button, font combo box,
#   key-sequence editor, tab widget (the two pages sit in a QStackedWidget), tool box,
#   the convenience item widgets (list/tree/table widget), column view, data-widget mapper, undo view,
#   system tray icon; the colour, font, input, error-message and progress dialogs and the wizard
#   (the main window with its tool and dock bars stays: Qt 6.4's widgets/compat/removed_api.cpp
#   includes qtoolbar.h whatever the features say);
# - Gui's PDF writer, QPicture, QMovie, Markdown and ODF text import/export, undo framework;
# - Core's shared memory and system semaphores, the Jalali/Hijri calendars, the transpose and
#   concatenate proxy models; Qt Test's model tester.
# Kept on purpose: the Windows, Vista and Fusion styles and style sheets (a password field's mask, the
# tests draw with Fusion), the file dialog Qt draws itself (combo box, list/tree views, splitter,
# completer, file system model), accessibility (UI Automation), PNG/ICO/BMP/XPM images (the
# styles' own pictures are XPM), drag and drop, clipboard, session manager, translations, regular
# expressions, MIME types (the file dialog's filters; the database is XML, so the XML stream reader
# stays), time zones, the minimal platform plugin.
build_qt() {
  log "qtbase $QT_VERSION"
  local src build inicio=$SECONDS
  src=$(fonte qt6-base "$QT_VERSION")
  build=$(pasta_build "$QT_PREFIX")
  rm -rf "$build" "$QT_PREFIX"
  local desligados=(
    sql network dbus printsupport concurrent xml opengl dynamicgl vulkan
    tabletevent direct2d directwrite3 harfbuzz freetype fontconfig jpeg gif sql_sqlite openssl
    androiddeployqt
    graphicsview graphicseffect mdiarea
    textedit textbrowser syntaxhighlighter spinbox datetimeedit calendarwidget dial lcdnumber
    splashscreen commandlinkbutton fontcombobox keysequenceedit tabwidget toolbox
    listwidget treewidget tablewidget columnview datawidgetmapper undoview systemtrayicon
    colordialog fontdialog inputdialog errormessage progressdialog wizard
    pdf picture movie textmarkdownreader textmarkdownwriter textodfwriter
    undocommand undostack undogroup
    sharedmemory systemsemaphore jalalicalendar hijricalendar islamiccivilcalendar
    transposeproxymodel concatenatetablesproxymodel itemmodeltester
  )
  local f opcoes=()
  for f in "${desligados[@]}"; do opcoes+=("-DFEATURE_$f=OFF"); done
  passo "$QT_PREFIX" configure cmake -S "$src" -B "$build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$QT_PREFIX" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
    "${opcoes[@]}"
  passo "$QT_PREFIX" build cmake --build "$build" -j "$JOBS"
  passo "$QT_PREFIX" install cmake --install "$build"
  feito "$QT_PREFIX" qtbase "$inicio"
  rm -rf "$build"
}
