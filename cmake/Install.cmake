# `cmake --install` and the .deb of scripts/package: the game, its resources where the game
# looks for them from bin/ (../share/pulpstand), and what a desktop needs to list it.
include(GNUInstallDirs)

set(PULP_APP_ID org.pulpstand.pulpstand)
install(TARGETS pulpstand RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY resources/ DESTINATION ${CMAKE_INSTALL_DATADIR}/pulpstand
  PATTERN "*.md" EXCLUDE)
install(FILES packaging/${PULP_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES packaging/${PULP_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES src/web/icon.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
  RENAME ${PULP_APP_ID}.svg)
install(FILES packaging/icon-256.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps
  RENAME ${PULP_APP_ID}.png)

# Software centres show the newest release of the metadata as the version.
file(READ packaging/${PULP_APP_ID}.metainfo.xml metainfo)
if(NOT metainfo MATCHES "<release version=\"${PROJECT_VERSION}\"")
  message(FATAL_ERROR "packaging/${PULP_APP_ID}.metainfo.xml has no release ${PROJECT_VERSION}")
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pulpstand)
set(CPACK_PACKAGE_VENDOR "Pulp Stand developers")
set(CPACK_PACKAGE_CONTACT "Pulp Stand developers <pulpstand@invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D arcade game about running a juice bar")
set(CPACK_PACKAGE_DESCRIPTION
  "Steer with a floating joystick, pick fruit, feed the juicers, serve customers and spend the coins on the next table, juicer, car, helper and level.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The symbol table is a third of the binary and no use to a player.
set(CPACK_STRIP_FILES ON)
# The libraries the binary links, found by dpkg-shlibdeps; besides them the font, read by path,
# and libEGL, which SDL opens itself for the window's OpenGL ES context.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libegl1")
# The window needs a GL driver; headless runs do not.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri, libegl-mesa0")
include(CPack)
