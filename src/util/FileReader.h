// The packed-or-plain file reader: any data file may be stored packed ("PZ" + "VERSION1.0") and is
// then decompressed whole on open; reads are served from memory either way.
//
// Packed layout: "PZ", "VERSION1.0", uint32 unpacked size, uint32 packed size (little-endian), then
// that many bytes of a zlib stream. Loaders read binary records through the typed readers, which
// refuse to read past the end, so a truncated or hostile file can never make them over-read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "util/String.h"

namespace tb {

class FileReader {
public:
    // Largest unpacked size the reader accepts (a hostile size field must not allocate gigabytes).
    static constexpr size_t kMaxUnpackedSize = size_t(256) << 20;

    // Packed or plain: a packed file is unpacked; anything else is read as it is. 0 when the file
    // cannot be opened or its packed data does not decompress.
    int Open(const char* path);
    // Only the packed form: 0 for a plain file as well (the BMP loader then tries OpenPlain).
    int OpenPacked(const char* path);
    int OpenPlain(const char* path);
    // The same rules over bytes already in memory (tests and fuzz targets).
    int OpenMemory(const uint8_t* data, size_t size);
    void Close();

    bool IsOpen() const { return m_open; }
    bool WasPacked() const { return m_packed; }
    size_t Size() const { return m_data.size(); }
    size_t Tell() const { return m_pos; }
    size_t Remaining() const { return m_data.size() - m_pos; }
    const uint8_t* Data() const { return m_data.data(); }

    // Copies up to count bytes; returns how many were read.
    size_t Read(void* out, size_t count);
    // Moves to an absolute offset; 0 (position unchanged) beyond the end.
    int Seek(size_t offset);
    int Skip(size_t count);

    // Little-endian records; each returns 0 and leaves the output untouched when too few bytes remain.
    int ReadU8(uint8_t& value);
    int ReadU16(uint16_t& value);
    int ReadI32(int32_t& value);
    int ReadU32(uint32_t& value);
    int ReadF32(float& value);
    // int32 byte count then the bytes (no terminator); refuses a count beyond the remaining bytes.
    int ReadString(string& value);

    // Unpacks a packed buffer; false when it is not packed or does not decompress.
    static bool Unpack(const uint8_t* data, size_t size, std::vector<uint8_t>& out, bool& wasPacked);

private:
    int Take(std::vector<uint8_t>&& bytes, bool packed);

    std::vector<uint8_t> m_data;
    size_t m_pos = 0;
    bool m_open = false;
    bool m_packed = false;
};

// Writes the packed form of some bytes (generator and tests).
std::vector<uint8_t> PackBytes(const uint8_t* data, size_t size);

} // namespace tb
