// The file layer: game paths written with "\" mapped to the host, letter case resolved as Windows would.
//
// Game code names files as the data does ("Data\Zerora.gan", "data\mainmenu.gan"). Every function
// here turns "\" into "/" and, component by component, uses the exact name when it exists and
// otherwise the first directory entry that matches without regard to letter case. New files keep the
// case as written. Relative paths are relative to the working directory (the game folder).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace tb::fs {

// The host path for a game path (existing components resolved without regard to case).
std::string HostPath(const char* gamePath);

FILE* OpenFile(const char* gamePath, const char* mode);

// Reads the whole file; refuses (false) files larger than maxBytes.
bool ReadWholeFile(const char* gamePath, std::vector<uint8_t>& out, size_t maxBytes = size_t(256) << 20);

bool Exists(const char* gamePath);
bool IsDirectory(const char* gamePath);

struct DirEntry {
    std::string name;
    bool isDirectory = false;
    bool readOnly = false; // not writable by its owner
    bool hidden = false;   // a dot name
};
// Lists a folder (without "." and ".."), in the order the file system returns. False when the
// folder cannot be read.
bool ListDirectory(const char* gamePath, std::vector<DirEntry>& out);

bool MakeDirectory(const char* gamePath);  // true when the folder exists afterwards
bool RemoveFile(const char* gamePath);
bool RemoveDirectory(const char* gamePath); // an empty folder
bool RenamePath(const char* fromGamePath, const char* toGamePath);
// Forced recursive removal: makes entries writable, removes everything below and the folder itself.
// True only when the folder is gone afterwards.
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
