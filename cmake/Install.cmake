# Install layout.
#
#   cmake --install build --prefix /usr [DESTDIR=...]
#
# The Debian package (debian/, built with dpkg-buildpackage) installs this
# same layout; its copyright and changelog are installed by debhelper there,
# so its build turns TESSARO_INSTALL_DOCS off.
#
# The program finds cards.dat and its sound module beside itself when run
# from the build folder, and in ../share/tessaro/ and ../lib/tessaro/ when
# installed.

include(GNUInstallDirs)

set(TESSARO_APP_ID "org.tessaro.Tessaro" CACHE STRING "AppStream id of the game")
set(TESSARO_SCREENSHOT_URL "${TESSARO_HOME_PAGE}/screenshots/tessaro-5.00a.png"
    CACHE STRING "Where the published screenshot of the game lives")
option(TESSARO_INSTALL_DOCS "Install the copyright, changelog and credits" ON)

set(_pkg_src ${PROJECT_SOURCE_DIR}/packaging)
set(_pkg_out ${PROJECT_BINARY_DIR}/packaging)
file(MAKE_DIRECTORY ${_pkg_out})

configure_file(${_pkg_src}/${TESSARO_APP_ID}.metainfo.xml.in
               ${_pkg_out}/${TESSARO_APP_ID}.metainfo.xml.in @ONLY)

# The desktop entry and the metainfo in every language of po/, the gettext
# way: msgfmt merges the translations of po/<code>.po into them.
find_program(TESSARO_MSGFMT msgfmt REQUIRED)
add_custom_command(
  OUTPUT ${_pkg_out}/tessaro.desktop
  COMMAND ${TESSARO_MSGFMT} --desktop --template=${_pkg_src}/tessaro.desktop.in
          -d ${TESSARO_PO_DIR} -o ${_pkg_out}/tessaro.desktop
  DEPENDS ${_pkg_src}/tessaro.desktop.in ${TESSARO_PO_FILES} ${TESSARO_PO_DIR}/LINGUAS
  VERBATIM)
add_custom_command(
  OUTPUT ${_pkg_out}/${TESSARO_APP_ID}.metainfo.xml
  COMMAND ${TESSARO_MSGFMT} --xml --template=${_pkg_out}/${TESSARO_APP_ID}.metainfo.xml.in
          -d ${TESSARO_PO_DIR} -o ${_pkg_out}/${TESSARO_APP_ID}.metainfo.xml
  DEPENDS ${_pkg_out}/${TESSARO_APP_ID}.metainfo.xml.in ${TESSARO_PO_FILES}
          ${TESSARO_PO_DIR}/LINGUAS
  VERBATIM)

# Compressed the way Debian wants them: best compression, no name or time stamp.
set(_pkg_gz)
foreach(pair "tessaro.6:${_pkg_src}/tessaro.6" "tessaro-sim.6:${_pkg_src}/tessaro-sim.6"
             "changelog:${PROJECT_SOURCE_DIR}/debian/changelog")
  string(REPLACE ":" ";" pair "${pair}")
  list(GET pair 0 _name)
  list(GET pair 1 _from)
  add_custom_command(OUTPUT ${_pkg_out}/${_name}.gz
                     COMMAND gzip -9n -c ${_from} > ${_pkg_out}/${_name}.gz
                     DEPENDS ${_from} VERBATIM)
  list(APPEND _pkg_gz ${_pkg_out}/${_name}.gz)
endforeach()
add_custom_target(tessaro_packaging ALL DEPENDS ${_pkg_gz} ${_pkg_out}/tessaro.desktop
                  ${_pkg_out}/${TESSARO_APP_ID}.metainfo.xml)

if(TESSARO_BUILD_UI)
  install(TARGETS tessaro RUNTIME DESTINATION ${TESSARO_INSTALL_GAMEDIR})
  install(TARGETS tessaro_sound LIBRARY DESTINATION ${TESSARO_INSTALL_SOUNDDIR})
endif()
install(FILES ${CMAKE_BINARY_DIR}/bin/cards.dat DESTINATION ${CMAKE_INSTALL_DATADIR}/tessaro)

install(FILES ${_pkg_out}/tessaro.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${_pkg_out}/${TESSARO_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${_pkg_out}/tessaro.6.gz ${_pkg_out}/tessaro-sim.6.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
# The rules without a window, for scripts and for the package's own tests.
install(TARGETS tessaro-sim RUNTIME DESTINATION ${TESSARO_INSTALL_GAMEDIR})

# The application icon, drawn at build time into TESSARO_MEDIA_DIR.
foreach(size 16 22 24 32 48 64 128 256)
  install(FILES ${TESSARO_MEDIA_DIR}/tessaro-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME tessaro.png)
endforeach()
install(FILES ${TESSARO_MEDIA_DIR}/tessaro.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

if(TESSARO_INSTALL_DOCS)
  set(_doc ${CMAKE_INSTALL_DATADIR}/doc/tessaro)
  install(FILES ${PROJECT_SOURCE_DIR}/debian/copyright ${PROJECT_SOURCE_DIR}/CREDITS
          DESTINATION ${_doc})
  install(FILES ${_pkg_out}/changelog.gz DESTINATION ${_doc})
endif()
