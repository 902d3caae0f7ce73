# The Debian package of the installed layout, made by CPack (scripts/package). Its Depends come
# from the runtime libraries the programs link (dpkg-shlibdeps).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ombrelin)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Ombrelin authors")
set(CPACK_PACKAGE_CONTACT "The Ombrelin authors <authors@ombrelin.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "DOS-style text menu shell for the terminal")
set(CPACK_PACKAGE_DESCRIPTION
    "Ombrelin is a full-screen, text-mode menu shell in the style of the DOS menu
programs, running in a terminal (xterm, VTE terminals, kitty, tmux, the Linux
console, over SSH). A menu holds up to 21 commands, with sub-menus, passwords,
colours and a screen saver; the commands are run by the host shell.
.
The package also holds Velsor, its graphic screen saver, the session launcher
and command interpreter, the key test screen, the help file shown by F1,
the manual pages, and ombrelin-window, a desktop window that shows the PC's
screen, keys, speaker and the saver's pixels for the menu.")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# ombrelin-window reads the VGA console font and Unifont's glyphs from these packages' files,
# which no library link shows; dpkg-shlibdeps adds its libraries (SDL2, libvterm) to these.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "console-setup-linux, psf-unifont")
# Unifont's .hex glyphs (every character of the Basic Multilingual Plane) only replace boxes for
# characters the console fonts lack; the window and the menu work without them.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "unifont")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/packages)
include(CPack)
