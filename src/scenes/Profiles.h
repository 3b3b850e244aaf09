// Player profiles: one folder per player under "profile", the current name kept in "nplay.dat".
#pragma once

#include <vector>

#include "util/String.h"

namespace tb {

// A profile name becomes a folder name, so names that could reach outside the "profile" folder are
// refused: empty, "." or "..", containing "\", "/", ":" or a control character, or longer than
// kMaxProfileNameLength bytes.
constexpr size_t kMaxProfileNameLength = 64;
bool IsValidProfileName(const string& name);

// What is wrong with a name a player typed for a new or renamed profile. Beyond the folder rules
// above, a name is trimmed of the spaces around it first (a blank name is empty), and may not
// start with a dot (the folder would be hidden and the profile would vanish from the list).
enum class ProfileNameProblem { None, Empty, TooLong, BadCharacter, LeadingDot };
// The name without leading and trailing spaces.
string TrimProfileName(const string& name);
// The problem of an already trimmed name, None when it can be a profile.
ProfileNameProblem CheckNewProfileName(const string& trimmedName);

// "profile\" + name, or "" with no current profile.
string ProfileFolder(const string& profileName);
// ProfileFolder + "\Save" + mode + ".dat"; "" with no current profile or a name IsValidProfileName
// refuses (there is then no save).
string SavePath(const string& profileName, int mode);
// True when the save file opens and its first int32 is the mode.
bool HasSavedGame(const string& profileName, int mode);

// "profile\nplay.dat": int32 length then the name's bytes. A missing file, a length below 1 or
// above 4096, a short file, or a name IsValidProfileName refuses reads as no name.
string ReadCurrentProfile();
// Written through the atomic writer; nothing is written when the "profile" folder does not exist.
// A failed write is logged and leaves the old file.
bool WriteCurrentProfile(const string& profileName);

// Plain folders directly under "profile" (read-only and hidden ones skipped), sorted by name
// without regard to letter case (then byte by byte), whatever order the file system keeps. False
// when the folder cannot be searched ("Can't Find Save Data Directory" is logged) or holds no
// profile.
bool ListProfiles(std::vector<string>& names);
// Creates "profile" when needed, then the player's folder. 0 for a refused name.
int CreateProfile(const string& name);
// Renames the player's folder. 0 for a refused name on either side or a failed rename. A change of
// letter case only goes through a temporary name, since the file layer would otherwise find the
// old folder under the new name and leave it as it was.
int RenameProfile(const string& oldName, const string& newName);
// Removes the player's folder and everything in it; 1 when it is gone. 0 for a refused name.
int DeleteProfile(const string& name);
// Forced recursive removal; 1 only when the folder is gone afterwards.
int RemoveFolder(const string& path);

} // namespace tb
