// "Data\Sound.dat": any bytes give three settings; only whole fields within the data are taken.
#include <cstddef>
#include <cstdint>

#include "sound/SoundSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tb::SoundSettings settings;
    const int taken = tb::ParseSoundSettings(data, size, settings);
    const size_t whole = size / 4 < 3 ? size / 4 : 3;
    if (taken != int(whole)) __builtin_trap();
    // Fields past the data keep their defaults.
    if (whole < 3 && settings.bumpOn != 1) __builtin_trap();
    if (whole < 2 && settings.floatOn != 1) __builtin_trap();
    if (whole < 1 && settings.soundOn != 1) __builtin_trap();
    return 0;
}
