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

// Without a settings file (the first run) the visual effects follow the processor: FLOAT goes off
// below 1400 MHz and BUMP below 1600 MHz. A speed of 0 or less (none could be read) changes
// nothing, so both stay as they came in (on by default).
inline constexpr int kFloatMinMHz = 1400;
inline constexpr int kBumpMinMHz = 1600;
void ApplyFirstRunEffectDefaults(SoundSettings& settings, int processorMHz);

// Takes the whole int32 fields that data holds, in file order (at most three); fields beyond a
// short file's end keep the values settings came in with. Returns how many fields were taken.
int ParseSoundSettings(const uint8_t* data, size_t size, SoundSettings& settings);
// Reads the file into settings the same way. 0 when it cannot be opened (settings untouched).
int ReadSoundSettings(SoundSettings& settings, const char* gamePath = kSoundSettingsFile);
// Writes all 12 bytes through the safe-write helper. 1 on success.
int WriteSoundSettings(const SoundSettings& settings, const char* gamePath = kSoundSettingsFile);

} // namespace tb
