# Install rules, in the places GNUInstallDirs gives: the program, its desktop entry, the
# theme icons, the AppStream metainfo, the manual page and the copyright file.
include(GNUInstallDirs)
set(KEPLER_DATA_DIR ${PROJECT_SOURCE_DIR}/data)

install(TARGETS kepler RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${KEPLER_DATA_DIR}/${KEPLER_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${KEPLER_DATA_DIR}/${KEPLER_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# Drawn by tools/draw_pictures together with the embedded icon.
install(DIRECTORY ${KEPLER_DATA_DIR}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

# Manual pages go out compressed, without a time stamp in the gzip header, so that
# two builds give the same file.
find_program(GZIP_PROGRAM gzip REQUIRED)
set(KEPLER_MANPAGE ${CMAKE_BINARY_DIR}/kepler.1.gz)
add_custom_command(OUTPUT ${KEPLER_MANPAGE}
  COMMAND sh -c "\"${GZIP_PROGRAM}\" -9n -c \"${KEPLER_DATA_DIR}/kepler.1\" > \"${KEPLER_MANPAGE}\""
  DEPENDS ${KEPLER_DATA_DIR}/kepler.1
  COMMENT "Compressing the manual page"
  VERBATIM)
add_custom_target(kepler_manpage ALL DEPENDS ${KEPLER_MANPAGE})
install(FILES ${KEPLER_MANPAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

install(FILES ${KEPLER_DATA_DIR}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
