# qtbase: Core, Gui, Widgets and Test for win32-g++, host tools from Debian's qt6-base-dev-tools.
#
# What the program does not use is switched off: no SQL, network, D-Bus, printing, XML, concurrent,
# OpenGL (and the dynamic GL loader, which does not compile without it), Vulkan, no tablet support (its
# Wintab headers are not in Debian's tarball), no HarfBuzz or FreeType (Windows' own font engines draw
# Latin text; the DirectWrite 3 font database needs FreeType), no Direct2D platform plugin, no JPEG/GIF.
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
