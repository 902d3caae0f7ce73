# The graphic screen saver: drawing steps a second on the offscreen machine, velsor's CPU and
# output in a pseudo-terminal, and F10 in the menu through the session.
if(TARGET e2e_pty AND TARGET velsor AND TARGET menu)
    add_executable(saver_bench ${CMAKE_CURRENT_LIST_DIR}/saver_bench.cpp)
    ombrelin_warnings(saver_bench)
    target_include_directories(saver_bench PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    target_link_libraries(saver_bench PRIVATE saver gfx shell host_headless host_offscreen
                          host_terminal host_posix machine e2e_pty bench_process)
    add_dependencies(saver_bench velsor menu ombrelin ombrelin-command)
    target_compile_definitions(saver_bench PRIVATE
                               OMBRELIN_VELSOR_PATH="$<TARGET_FILE:velsor>"
                               OMBRELIN_LAUNCHER_PATH="$<TARGET_FILE:menu>")
endif()
