# Who the program is to the desktop: one reverse-DNS application id, used as the name of
# the desktop entry, the metainfo id, the theme icon's name, the window's class and Qt's
# desktop file name; and the version, the same as the embedded manifest's.
set(KEPLER_APP_ID org.keplerlesson.trainer)
add_compile_definitions(KEPLER_APP_ID="${KEPLER_APP_ID}" KEPLER_VERSION="${PROJECT_VERSION}")
