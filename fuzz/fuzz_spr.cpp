// Sprite files (.spr), packed or plain: load, then every lookup and draw of what was loaded.
#include <cstddef>
#include <cstdint>

#include "SpriteFuzzSupport.h"
#include "util/FileReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tb::PictureCache cache;
    tb::fuzzing::UseMemoryPictures(cache);
    {
        tb::FileReader reader;
        if (!reader.OpenMemory(data, size)) return 0;
        tb::Sprite sprite(&cache);
        sprite.LoadFromReader(reader, "fuzz.spr");
        tb::fuzzing::Exercise(sprite);
    }
    return 0;
}
