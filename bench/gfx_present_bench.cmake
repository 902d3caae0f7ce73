# The terminal's graphics presenter: the time and the bytes of a whole picture and of a saver's
# step, at two terminal sizes and three colour depths.
add_executable(gfx_present_bench ${CMAKE_CURRENT_LIST_DIR}/gfx_present_bench.cpp)
ombrelin_warnings(gfx_present_bench)
target_link_libraries(gfx_present_bench PRIVATE gfx host_terminal host_headless machine
                      benchmark::benchmark)
