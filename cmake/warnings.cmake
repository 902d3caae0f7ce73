# The warnings every target of ours is built with, clean from the first day.
function(ombrelin_warnings target)
    target_compile_options(${target} PRIVATE
        -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
        -Wnon-virtual-dtor -Woverloaded-virtual -Wimplicit-fallthrough)
    if(OMBRELIN_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()
