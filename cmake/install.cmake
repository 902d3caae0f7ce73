# The installed layout: the programs in bin/ (apps/CMakeLists.txt), and here the help file in
# share/ombrelin/ (where the programs look for it beside their bin/), the man pages compressed
# in share/man/man1/, and the README, the copyright and the changelog in share/doc/ombrelin/.
include(GNUInstallDirs)
find_program(OMBRELIN_GZIP gzip REQUIRED)

set(OMBRELIN_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/ombrelin)

# The help file made from help/ (tools/CMakeLists.txt), beside the built programs.
if(TARGET ombrelin_help_file)
    install(FILES ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/OMBRELIN.HLP
            DESTINATION ${CMAKE_INSTALL_DATADIR}/ombrelin)
endif()

# Each roff page man/NAME.1 is compressed at build time (gzip -9n: no name or time inside, so
# the same page gives the same bytes) into the binary directory.
file(GLOB OMBRELIN_MAN_PAGES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/man/*.1)
set(OMBRELIN_COMPRESSED_MAN_PAGES "")
foreach(page ${OMBRELIN_MAN_PAGES})
    get_filename_component(page_name ${page} NAME)
    set(compressed ${CMAKE_BINARY_DIR}/man/${page_name}.gz)
    add_custom_command(OUTPUT ${compressed}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
        COMMAND sh -c "\"$0\" -9n -c \"$1\" > \"$2\"" ${OMBRELIN_GZIP} ${page} ${compressed}
        DEPENDS ${page}
        COMMENT "Compressing the man page ${page_name}"
        VERBATIM)
    list(APPEND OMBRELIN_COMPRESSED_MAN_PAGES ${compressed})
endforeach()
add_custom_target(ombrelin_man_pages ALL DEPENDS ${OMBRELIN_COMPRESSED_MAN_PAGES})
install(FILES ${OMBRELIN_COMPRESSED_MAN_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The changelog a Debian package carries (Debian's own format), compressed like the pages.
set(OMBRELIN_CHANGELOG ${CMAKE_BINARY_DIR}/doc/changelog)
configure_file(${PROJECT_SOURCE_DIR}/cmake/changelog.in ${OMBRELIN_CHANGELOG} @ONLY)
add_custom_command(OUTPUT ${OMBRELIN_CHANGELOG}.gz
    COMMAND sh -c "\"$0\" -9n -c \"$1\" > \"$2\"" ${OMBRELIN_GZIP} ${OMBRELIN_CHANGELOG}
            ${OMBRELIN_CHANGELOG}.gz
    DEPENDS ${OMBRELIN_CHANGELOG}
    COMMENT "Compressing the changelog"
    VERBATIM)
add_custom_target(ombrelin_changelog ALL DEPENDS ${OMBRELIN_CHANGELOG}.gz)

install(FILES ${PROJECT_SOURCE_DIR}/README.md ${OMBRELIN_CHANGELOG}.gz
        DESTINATION ${OMBRELIN_DOC_DIR})
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${OMBRELIN_DOC_DIR} RENAME copyright)
