// The file layer: game paths written with "\" mapped to the host, letter case resolved as Windows would,
// and the two folders a game path can lead to.
//
// Game code names files as the data does ("Data\Zerora.gan", "data\mainmenu.gan"). Every function
// here turns "\" into "/" and, component by component, uses the exact name when it exists and
// otherwise the first directory entry that matches without regard to letter case. New files keep the
// case as written.
//
// Names: the game's bytes are Windows-1252, names on disk are UTF-8. A component is looked for in its
// UTF-8 form, then as the raw bytes (folders made by older versions), then without regard to case;
// new names are made in UTF-8. ListDirectory gives names back in the game's bytes.
//
// Folders: a relative game path leads into two folders. The game folder holds the shipped data and is
// never written; the player folder holds everything the player makes (profiles, scores, settings,
// logs, editor stages, screenshots). Reads look in the player folder first, then in the game folder,
// so a stage saved by the editor hides the shipped one; writes always go to the player folder,
// which gets the sub-folders the game folder has as they are needed. Until SetFolders is called both
// are the working directory. Absolute paths are used as they are.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace tb::fs {

struct Folders {
    std::string game;          // the shipped data; empty: the working directory
    std::string player;        // the player's files; empty: the game folder itself
    bool playerWritable = true; // false: every write fails, the game folder is never written instead
    std::string playerProblem; // why the player folder cannot be written (shown to the player once)
};
// Sets where relative game paths lead (at start, before any file is touched; tests restore the
// previous value afterwards).
void SetFolders(const Folders& folders);
const Folders& CurrentFolders();

// The host path a read of this game path uses: the player folder's file when it exists, else the
// game folder's, else where a write would put it.
std::string HostPath(const char* gamePath);
// The host path in the player folder (for the lock and other files that only the player folder
// holds); empty when the player folder cannot be written.
std::string PlayerHostPath(const char* gamePath);

// Modes with "w", "a" or "+" open in the player folder, others read as HostPath.
FILE* OpenFile(const char* gamePath, const char* mode);

// Reads the whole file; refuses (false) files larger than maxBytes.
bool ReadWholeFile(const char* gamePath, std::vector<uint8_t>& out, size_t maxBytes = size_t(256) << 20);

bool Exists(const char* gamePath);
bool IsDirectory(const char* gamePath);

struct DirEntry {
    std::string name;          // in the game's bytes
    bool isDirectory = false;
    bool readOnly = false; // not writable by its owner
    bool hidden = false;   // a dot name
};
// Lists a folder (without "." and ".."), the player folder's entries first, then those only the game
// folder has; within a folder in the order the file system returns. False when neither folder
// could be read.
bool ListDirectory(const char* gamePath, std::vector<DirEntry>& out);

bool MakeDirectory(const char* gamePath);  // true when the folder exists afterwards
bool RemoveFile(const char* gamePath);      // in the player folder
bool RemoveDirectory(const char* gamePath); // an empty folder, in the player folder
bool RenamePath(const char* fromGamePath, const char* toGamePath); // within the player folder
// Forced recursive removal in the player folder: makes entries writable, removes everything below
// and the folder itself. True only when the folder is gone afterwards.
bool RemoveTree(const char* gamePath);

// Writes a whole file so that a crash never leaves it half-written: the bytes go to a temporary
// file in the same folder, which is flushed to disk and then renamed over the old file. On failure
// the old file is untouched and the temporary removed. Every file the game writes goes through it.
// A temporary left behind by a writer that was killed is removed by the next successful write of
// the same file.
bool WriteFileAtomic(const char* gamePath, const void* data, size_t size);

// Simulated write failures, for tests and soak runs (a test running as root cannot make a folder
// unwritable with permissions). While set, every WriteFileAtomic fails the way the real fault
// would: ReadOnly refuses to create the temporary (EROFS); DiskFull creates it, runs out of space
// half-way (ENOSPC) and removes it again. The old file is left untouched either way.
enum class WriteFault { None, ReadOnly, DiskFull };
void SetWriteFault(WriteFault fault);
WriteFault CurrentWriteFault();

} // namespace tb::fs
