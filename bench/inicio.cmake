# bench_inicio: start-up time of the program to its visible main window, split into the process's start,
# our own start and the display's. Prints figures; not a test.
add_executable(bench_inicio ${CMAKE_CURRENT_SOURCE_DIR}/inicio.cpp)
target_link_libraries(bench_inicio PRIVATE tarnwick_flags tarnwick_gui)
