// Sprite collections (.gan), packed or plain: load, find, then every lookup and draw.
#include <cstddef>
#include <cstdint>

#include "SpriteFuzzSupport.h"
#include "gfx/SpriteCollection.h"
#include "util/FileReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tb::PictureCache cache;
    // Picture paths named by the collection load from memory: even-length paths give a small
    // picture, odd ones fail.
    tb::fuzzing::UseMemoryPictures(cache);
    {
        tb::FileReader reader;
        if (!reader.OpenMemory(data, size)) return 0;
        tb::SpriteCollection collection(&cache);
        collection.LoadFromReader(reader, "fuzz.gan");
        // Find runs whether or not loading succeeded.
        collection.Find("BUTTON_001_N");
        // At most 16 sprites are exercised, as Exercise caps actions at 16, bounding the work per
        // input.
        for (size_t i = 0; i < collection.Count() && i < 16; ++i)
            if (const tb::Sprite* sprite = collection.Get(i)) tb::fuzzing::Exercise(*sprite);
    }
    return 0;
}
