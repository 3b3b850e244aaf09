# Where the game finds its data, installation and the Debian package.
#
# The program looks for its data in "<folder of the program>/../share/tobble" (installed), then in
# the build's game folder, then in the working directory; the player's files go to the player folder
# (see src/platform/GameFolders.h).
set_property(SOURCE ${CMAKE_SOURCE_DIR}/src/platform/GameFolders.cpp APPEND PROPERTY
  COMPILE_DEFINITIONS TOBBLE_BUILD_GAME_DIR="${TOBBLE_GAME_DIR}")
