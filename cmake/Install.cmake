# Where the game finds its data, installation and the Debian package.
#
# The program looks for its data in "<folder of the program>/../share/tobble" (installed), then in
# the build's game folder, then in the working directory; the player's files go to the player folder
# (see src/platform/GameFolders.h).
#
#   cmake --install build --prefix P    P/bin/tobble, P/share/tobble/ (the game data), the desktop
#                                       entry, AppStream metainfo, hicolor icons and tobble.6
#   (cd build && cpack -G DEB)          build/tobble_<version>_<arch>.deb, installing into /usr
set_property(SOURCE ${CMAKE_SOURCE_DIR}/src/platform/GameFolders.cpp APPEND PROPERTY
  COMPILE_DEFINITIONS TOBBLE_BUILD_GAME_DIR="${TOBBLE_GAME_DIR}")

include(GNUInstallDirs)
set(TOBBLE_VERSION 1.0.0)
set(TOBBLE_APP_ID org.tobble.tobble)
set(TOBBLE_PACKAGING_DIR ${CMAKE_BINARY_DIR}/packaging)

# Desktop entry and AppStream metainfo, named after the application's id.
configure_file(${CMAKE_SOURCE_DIR}/cmake/tobble.desktop.in ${TOBBLE_PACKAGING_DIR}/${TOBBLE_APP_ID}.desktop @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/cmake/tobble.metainfo.xml.in
  ${TOBBLE_PACKAGING_DIR}/${TOBBLE_APP_ID}.metainfo.xml @ONLY)

# The icon in the hicolor sizes, drawn by the data generator.
if(TARGET tobble_datagen)
  set(TOBBLE_ICON_STAMP ${TOBBLE_PACKAGING_DIR}/icons.stamp)
  add_custom_command(
    OUTPUT ${TOBBLE_ICON_STAMP}
    COMMAND tobble_datagen --icons ${TOBBLE_PACKAGING_DIR}/icons/hicolor ${TOBBLE_APP_ID}
    COMMAND ${CMAKE_COMMAND} -E touch ${TOBBLE_ICON_STAMP}
    DEPENDS tobble_datagen
    COMMENT "Drawing the desktop icon"
    VERBATIM)
  add_custom_target(tobble_icons ALL DEPENDS ${TOBBLE_ICON_STAMP})
endif()

install(TARGETS tobble RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The generated data, without anything a game run from the build folder wrote there (older versions
# kept the player's files beside the data).
install(DIRECTORY ${TOBBLE_GAME_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/tobble
  REGEX "/([Pp][Rr][Oo][Ff][Ii][Ll][Ee]|[Ll][Oo][Gg]|[Ss][Cc][Rr][Ee][Ee][Nn][Ss][Hh][Oo][Tt][Ss]|[Rr][Ee][Pp][Ll][Aa][Yy][Ss])$" EXCLUDE
  REGEX "/(tobble\\.lock|tobble\\.fifo|[Dd]ouble\\.plg|window\\.cfg)$" EXCLUDE
  REGEX "/[Dd][Aa][Tt][Aa]/([Ss]ound|[Hh][Ss]core)\\.dat$" EXCLUDE
  REGEX "\\.tmp[0-9]+$" EXCLUDE)
install(FILES ${TOBBLE_PACKAGING_DIR}/${TOBBLE_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${TOBBLE_PACKAGING_DIR}/${TOBBLE_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${TOBBLE_PACKAGING_DIR}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${CMAKE_SOURCE_DIR}/docs/tobble.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# The Debian package: dependencies on the shared libraries come from dpkg-shlibdeps; the fonts the
# text falls back to are named by hand.
set(CPACK_PACKAGE_NAME tobble)
set(CPACK_PACKAGE_VERSION ${TOBBLE_VERSION})
set(CPACK_PACKAGE_VENDOR "The Tobble Team")
set(CPACK_PACKAGE_CONTACT "The Tobble Team <tobble@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "marble shooter with a young water dragon")
set(CPACK_PACKAGE_DESCRIPTION "Chains of coloured marbles roll along curved tracks towards the
lagoon shrine; as Tobble, a young water dragon, spit marbles into the
chains to match three or more of a colour before they reach the
whirlpool. Story, time attack and survival modes, player profiles with
saved games, high scores and a stage editor.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
include(CPack)

# The whole install checked like a player's machine would see it (needs desktop-file-validate and
# appstreamcli; scripts/setup.sh installs them).
if(TOBBLE_TESTS)
  add_test(NAME InstallCheck COMMAND ${CMAKE_SOURCE_DIR}/cmake/check-install.sh ${CMAKE_BINARY_DIR} ${TOBBLE_APP_ID})
endif()
