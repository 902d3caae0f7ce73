# The graphics library: lines, circles, arcs, bars and filled polygons per second, on the
# headless machine, with random shapes like the saver's.
add_executable(gfx_bench ${CMAKE_CURRENT_LIST_DIR}/gfx_bench.cpp)
ombrelin_warnings(gfx_bench)
target_link_libraries(gfx_bench PRIVATE gfx host_headless machine benchmark::benchmark)
