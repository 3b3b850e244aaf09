// Little-endian record writer: the mirror of FileReader's typed reads, for every binary file the
// game or the data generator writes (profiles, saves, scores, sprite files).
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "util/String.h"

namespace tb {

class ByteWriter {
public:
    void U8(uint8_t v) { m_bytes.push_back(v); }
    void U16(uint16_t v) { U8(uint8_t(v)); U8(uint8_t(v >> 8)); }
    void U32(uint32_t v) { for (int i = 0; i < 4; ++i) U8(uint8_t(v >> (8 * i))); }
    void I32(int32_t v) { U32(uint32_t(v)); }
    void F32(float v) { uint32_t u; std::memcpy(&u, &v, 4); U32(u); }
    void Bytes(const void* data, size_t size) {
        const uint8_t* p = static_cast<const uint8_t*>(data);
        m_bytes.insert(m_bytes.end(), p, p + size);
    }
    // int32 byte count, then the bytes without a terminator.
    void String(const string& s) { I32(int32_t(s.length())); Bytes(s.c_str(), s.length()); }

    const std::vector<uint8_t>& Data() const { return m_bytes; }
    std::vector<uint8_t>& Data() { return m_bytes; }
    size_t Size() const { return m_bytes.size(); }

private:
    std::vector<uint8_t> m_bytes;
};

} // namespace tb
