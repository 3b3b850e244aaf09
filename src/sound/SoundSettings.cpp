/*
 * Reads and writes the three sound and effect switches as little-endian int32s. When there is no
 * settings file, it turns the visual effects off on slow processors.
 */
#include "sound/SoundSettings.h"

#include <cstdio>

#include "platform/FileSystem.h"
#include "util/ByteWriter.h"
#include "util/Log.h"

namespace tb {

int ParseSoundSettings(const uint8_t* data, size_t size, SoundSettings& settings) {
    int* const fields[3] = {&settings.soundOn, &settings.floatOn, &settings.bumpOn};
    int taken = 0;
    // Stops after three fields, at a null buffer, or when fewer than four bytes remain. For
    // example, a 10-byte file gives two fields and bytes 8 and 9 are ignored.
    for (size_t offset = 0; taken < 3 && data && offset + 4 <= size; offset += 4, ++taken) {
        // The bytes are assembled least significant first, so the result does not depend on the
        // host's byte order.
        const uint32_t v = uint32_t(data[offset]) | uint32_t(data[offset + 1]) << 8 |
                           uint32_t(data[offset + 2]) << 16 | uint32_t(data[offset + 3]) << 24;
        *fields[taken] = int32_t(v);
    }
    return taken;
}

void ApplyFirstRunEffectDefaults(SoundSettings& settings, int processorMHz) {
    if (processorMHz <= 0) return;
    if (processorMHz < kFloatMinMHz) settings.floatOn = 0;
    if (processorMHz < kBumpMinMHz) settings.bumpOn = 0;
}

int ReadSoundSettings(SoundSettings& settings, const char* gamePath) {
    FILE* file = fs::OpenFile(gamePath, "rb");
    if (!file) return 0;
    // Only the first 12 bytes matter; a longer file is not read further.
    uint8_t bytes[kSoundSettingsSize];
    const size_t got = std::fread(bytes, 1, sizeof bytes, file);
    std::fclose(file);
    // A short or empty read still returns 1, and the missing fields keep their incoming values.
    ParseSoundSettings(bytes, got, settings);
    return 1;
}

int WriteSoundSettings(const SoundSettings& settings, const char* gamePath) {
    ByteWriter out;
    // Field order matches ParseSoundSettings: sound, float, bump, 12 bytes in all.
    out.I32(settings.soundOn);
    out.I32(settings.floatOn);
    out.I32(settings.bumpOn);
    if (!fs::WriteFileAtomic(gamePath, out.Data().data(), out.Size())) {
        ReportError(string("Error : Write failed at WriteSoundSettings ") + gamePath);
        return 0;
    }
    return 1;
}

} // namespace tb
