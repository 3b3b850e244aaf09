// "Data\Sound.dat": the sound switch and the FLOAT and BUMP visual options, three little-endian int32s.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tb {

inline constexpr const char* kSoundSettingsFile = "Data\\Sound.dat";
inline constexpr size_t kSoundSettingsSize = 12;

struct SoundSettings {
    int soundOn = 1; // non-zero: sound on
    int floatOn = 1;
    int bumpOn = 1;
};

// Takes the whole int32 fields that data holds, in file order (at most three); fields beyond a
// short file's end keep the values settings came in with. Returns how many fields were taken.
int ParseSoundSettings(const uint8_t* data, size_t size, SoundSettings& settings);
// Reads the file into settings the same way. 0 when it cannot be opened (settings untouched).
int ReadSoundSettings(SoundSettings& settings, const char* gamePath = kSoundSettingsFile);
// Writes all 12 bytes through the safe-write helper. 1 on success.
int WriteSoundSettings(const SoundSettings& settings, const char* gamePath = kSoundSettingsFile);

} // namespace tb
