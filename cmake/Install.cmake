# cmake --install: the program in a standard prefix.
#   bin/quarn                                the program
#   share/quarn/                             the bundled program folder (control file, language file,
#                                            templates, samples, ...), never written by the program
#   lib/quarn/<tools>/                       the stand-in tools, as built into the program folder
#   share/applications, share/icons, share/mime   the desktop entry, the mark, the project file type
# The installed control file names the tools by their place relative to share/quarn, so the
# installed tree works wherever it is unpacked (DESTDIR, a package, a prefix in the home folder).
include(GNUInstallDirs)

get_filename_component(QUARN_TOOLS_NAME ${QUARN_TOOLS_DIR} NAME)
set(QUARN_INSTALL_DATA ${CMAKE_INSTALL_DATADIR}/quarn)
# Private programs of a package go to lib/<package> (not the multiarch library folder).
set(QUARN_INSTALL_TOOLS lib/quarn/${QUARN_TOOLS_NAME})
file(RELATIVE_PATH QUARN_TOOLS_FROM_DATA ${CMAKE_INSTALL_PREFIX}/${QUARN_INSTALL_DATA}
     ${CMAKE_INSTALL_PREFIX}/${QUARN_INSTALL_TOOLS})

install(TARGETS quarn RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/ DESTINATION ${QUARN_INSTALL_DATA}
        PATTERN Pelmor.Ctrl EXCLUDE)
# The tools are taken from the built program folder, whatever the source folder is called.
install(DIRECTORY ${QUARN_TOOLS_DIR}/ DESTINATION ${QUARN_INSTALL_TOOLS} USE_SOURCE_PERMISSIONS)
install(CODE "
  file(READ \"${CMAKE_SOURCE_DIR}/data/Pelmor.Ctrl\" control)
  string(REPLACE \"{\$i}${QUARN_TOOLS_NAME}/\" \"{\$i}${QUARN_TOOLS_FROM_DATA}/\" control \"\${control}\")
  set(target \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${QUARN_INSTALL_DATA}/Pelmor.Ctrl\")
  message(STATUS \"Installing: \${target} (tools in ${QUARN_INSTALL_TOOLS})\")
  file(WRITE \"\${target}\" \"\${control}\")
")

install(FILES ${CMAKE_SOURCE_DIR}/desktop/quarn.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/desktop/quarn.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${CMAKE_SOURCE_DIR}/desktop/quarn-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        RENAME quarn.xml)

# scripts/package: a Debian package. The libraries the programs link come from dpkg-shlibdeps;
# what they load at run time (the SVG icon engine for the mark) is listed.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quarn)
set(CPACK_PACKAGE_VENDOR "Nordax")
set(CPACK_PACKAGE_CONTACT "QUARN developers <quarn@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "IDE for the AVR and XMega Pascal cross-compiler")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "shared-mime-info, desktop-file-utils, gnome-keyring")
set(CPACK_STRIP_FILES ON)
include(CPack)
