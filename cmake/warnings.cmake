# The warnings every target of ours is built with, clean from the first day.
function(ombrelin_warnings target)
    target_compile_options(${target} PRIVATE
        -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
        -Wnon-virtual-dtor -Woverloaded-virtual -Wimplicit-fallthrough)
    if(OMBRELIN_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
    # GCC 12 warns of overlapping copies inside std::string's operator+ once it inlines at -O2,
    # where none can happen; the warning stays on for every other compiler and for unoptimised
    # builds, whose compile commands clang-tidy reads (clang rejects the GCC-only flag).
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
        target_compile_options(${target} PRIVATE $<$<NOT:$<CONFIG:Debug>>:-Wno-restrict>)
    endif()
endfunction()

# A library made of every .cpp in the calling folder, linked to `deps`. A folder whose sources
# have not been written yet gives an interface library, so the tree still configures.
function(ombrelin_folder_library name)
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    if(sources)
        add_library(${name} STATIC ${sources})
        target_link_libraries(${name} PUBLIC ${ARGN})
        ombrelin_warnings(${name})
    else()
        add_library(${name} INTERFACE)
        target_link_libraries(${name} INTERFACE ${ARGN})
    endif()
endfunction()
