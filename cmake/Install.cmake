# Install rules, in the places GNUInstallDirs gives: the program, its desktop entry, the
# theme icons, the AppStream metainfo, the manual page, and from debian/ the copyright
# file and the package's change log (debian/rules lets these rules put them in place).
include(GNUInstallDirs)
set(KEPLER_DATA_DIR ${PROJECT_SOURCE_DIR}/data)
set(KEPLER_DEBIAN_DIR ${PROJECT_SOURCE_DIR}/debian)

install(TARGETS kepler RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${KEPLER_DATA_DIR}/${KEPLER_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${KEPLER_DATA_DIR}/${KEPLER_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# Drawn by tools/draw_pictures together with the embedded icon.
install(DIRECTORY ${KEPLER_DATA_DIR}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

# The manual page and the package's change log go out compressed, without a time stamp
# in the gzip header, so that two builds give the same files.
find_program(GZIP_PROGRAM gzip REQUIRED)
set(KEPLER_COMPRESSED "")
foreach(entry data/kepler.1=kepler.1=${CMAKE_INSTALL_MANDIR}/man1
              debian/changelog=changelog.Debian=${CMAKE_INSTALL_DOCDIR})
  string(REPLACE "=" ";" parts ${entry})
  list(GET parts 0 source)
  list(GET parts 1 name)
  list(GET parts 2 destination)
  set(source ${PROJECT_SOURCE_DIR}/${source})
  set(compressed ${CMAKE_BINARY_DIR}/${name}.gz)
  add_custom_command(OUTPUT ${compressed}
    COMMAND sh -c "\"${GZIP_PROGRAM}\" -9n -c \"${source}\" > \"${compressed}\""
    DEPENDS ${source}
    COMMENT "Compressing ${name}"
    VERBATIM)
  list(APPEND KEPLER_COMPRESSED ${compressed})
  install(FILES ${compressed} DESTINATION ${destination})
endforeach()
add_custom_target(kepler_compressed_docs ALL DEPENDS ${KEPLER_COMPRESSED})

install(FILES ${KEPLER_DEBIAN_DIR}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
