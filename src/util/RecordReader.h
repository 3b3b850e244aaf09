// Typed reads over a FileReader that remember the first failure, so a loader reads a whole record
// and checks `ok` once at the end instead of after every field. After the first failure nothing
// more is read and every read gives zero or empty, so a damaged file never steers later reads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "util/FileReader.h"
#include "util/String.h"

namespace tb {

struct RecordReader {
    FileReader& in;
    bool ok = true;

    int32_t I32() {
        int32_t v = 0;
        if (ok && !in.ReadI32(v)) ok = false;
        return ok ? v : 0;
    }
    uint32_t U32() {
        uint32_t v = 0;
        if (ok && !in.ReadU32(v)) ok = false;
        return ok ? v : 0;
    }
    float F32() {
        float v = 0.0f;
        if (ok && !in.ReadF32(v)) ok = false;
        return ok ? v : 0.0f;
    }
    string Str() {
        string s;
        if (ok && !in.ReadString(s)) ok = false;
        return ok ? s : string();
    }
    // A list count from 0 to maxEntries whose entries, each at least minBytes long, the rest of
    // the file can hold: a hostile count fails here instead of in a huge allocation.
    int32_t Count(int32_t maxEntries, size_t minBytes = 1) {
        const int32_t n = I32();
        if (ok && (n < 0 || n > maxEntries || size_t(n) > in.Remaining() / (minBytes ? minBytes : 1))) ok = false;
        return ok ? n : 0;
    }
    // An int32 byte count of at most limit, then that many bytes.
    std::vector<uint8_t> Bytes(size_t limit) {
        std::vector<uint8_t> bytes;
        const int32_t n = I32();
        if (!ok || n < 0 || size_t(n) > limit || size_t(n) > in.Remaining()) {
            ok = false;
            return bytes;
        }
        bytes.resize(size_t(n));
        in.Read(bytes.data(), bytes.size());
        return bytes;
    }
};

} // namespace tb
