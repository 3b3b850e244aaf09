// The packed-or-plain reader: open from memory, then every typed read until the bytes run out.
#include <cstddef>
#include <cstdint>

#include "util/FileReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tb::FileReader reader;
    if (!reader.OpenMemory(data, size)) return 0;
    if (reader.Size() > tb::FileReader::kMaxUnpackedSize) __builtin_trap();
    // Walk the contents with a mix of reads, the way the loaders do.
    for (int step = 0; reader.Remaining() > 0 && step < 4096; ++step) {
        uint8_t kind = 0;
        if (!reader.ReadU8(kind)) break;
        int32_t i32;
        uint16_t u16;
        float f;
        tb::string s;
        uint8_t buffer[16];
        switch (kind % 6) {
        case 0: reader.ReadI32(i32); break;
        case 1: reader.ReadU16(u16); break;
        case 2: reader.ReadF32(f); break;
        case 3: reader.ReadString(s); break;
        case 4: reader.Read(buffer, kind % 17); break;
        case 5: reader.Skip(kind); break;
        }
    }
    reader.Seek(reader.Size());
    reader.Seek(reader.Size() + 1);
    return 0;
}
