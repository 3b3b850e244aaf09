// Where the game finds its data and keeps the player's files, worked out once at start.
#pragma once

#include <string>

#include "platform/FileSystem.h"

namespace tb {

// The game data: "<folder of the program>/../share/tobble" when installed, else the build's game
// folder, else the working directory (empty).
std::string FindGameFolder();

// The player folder: $TOBBLE_PLAYER_DIR when set, else $XDG_DATA_HOME/tobble (an absolute value
// only), else $HOME/.local/share/tobble. Empty when there is no home to put it in.
std::string FindPlayerFolder();

// Makes the player folder (and its "Log" and "profile" folders) and checks that it takes a file.
// Returns the folders for the file layer; when the player folder cannot be written, playerWritable
// is false and playerProblem says why in the game's bytes.
fs::Folders PrepareFolders(const std::string& gameFolder, const std::string& playerFolder);

// FindGameFolder, FindPlayerFolder and PrepareFolders, handed to the file layer. Called by the
// program before the game starts.
void SetUpGameFolders();

} // namespace tb
