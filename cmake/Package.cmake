# The Debian package, made by CPack (`make deb` builds it from a Release tree). Its
# Depends line is computed by dpkg-shlibdeps from the libraries the program links, plus
# the fonts the window's texts are set in.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kepler)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The kepler developers")
set(CPACK_PACKAGE_CONTACT "The kepler developers <kepler@keplerlesson.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "trainer for a school lesson on Kepler's laws")
# Debian wants the long description in lines of at most 80 columns; CPack keeps the
# line breaks given here.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "A single-window trainer for a school lesson on the laws of planetary motion."
  "After a start page come four sections, the ellipse and Kepler's first, second"
  "and third laws, with seven choice tasks and one numeric task in which the"
  "eccentricity and the semi-major axis are read off a drawn ellipse."
  "."
  "The texts are in Russian. The trainer needs an X display (XWayland on Wayland"
  "desktops) and switches it to 1152x864 while it runs; it uses no network and"
  "stores nothing.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://keplerlesson.org/)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-liberation2)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
