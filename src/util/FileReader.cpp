/*
 * Turns a file or a memory buffer into one in-memory byte vector, unpacking it first when it
 * starts with the packed header, then serves bounds-checked little-endian reads from that vector.
 * Each opener reads the whole file, tries Unpack, and hands the result to Take, which resets the
 * read position. OpenMemory falls back to a plain copy only when the header does not claim packed
 * data. Every typed read checks Remaining before touching m_data and advances m_pos only on
 * success. PackBytes writes the header and zlib stream that Unpack accepts.
 */
#include "util/FileReader.h"

#include <zlib.h>

#include <cstring>

#include "platform/FileSystem.h"

namespace tb {
namespace {

constexpr char kMagic[] = "PZVERSION1.0";
constexpr size_t kMagicLength = 12;
// The header is the 12-byte magic followed by two little-endian uint32 sizes, unpacked then
// packed: 20 bytes in all.
constexpr size_t kHeaderLength = kMagicLength + 8;

// Assembles the bytes in little-endian order whatever the host order is: bytes 01 02 03 04 give
// 0x04030201.
uint32_t LoadU32(const uint8_t* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

// Decompresses a whole zlib stream into at most `limit` bytes, the way one uncompress call into a
// buffer of that size would: more output than that fails, less is kept. The buffer grows with the
// output actually produced, so a header that merely claims a large size costs no memory.
bool Inflate(const uint8_t* data, size_t size, size_t limit, std::vector<uint8_t>& out) {
    out.clear();
    z_stream z{};
    if (::inflateInit(&z) != Z_OK) return false;
    z.next_in = const_cast<Bytef*>(data);
    z.avail_in = uInt(size);
    int rc = Z_OK;
    size_t produced = 0;
    while (rc == Z_OK) {
        // All output space is used, so either the limit has been reached or the buffer must grow.
        if (produced == out.size()) {
            if (out.size() == limit) {
                // Full: the stream must end here without producing anything more.
                uint8_t probe;
                z.next_out = &probe;
                z.avail_out = 1;
                rc = ::inflate(&z, Z_FINISH);
                // A stream that ends exactly at the limit returns Z_STREAM_END with the probe byte
                // unused; any further output fills the probe, and the data is refused as larger
                // than the header claimed. With limit 0 the first pass comes straight here, so
                // only an empty stream passes.
                if (rc != Z_STREAM_END || z.avail_out == 0) rc = Z_BUF_ERROR;
                break;
            }
            // Starts at 64 KiB, then doubles, capped at limit: with limit 200000 the sizes are
            // 65536, 131072, then 200000.
            const size_t grown = out.size() < 65536 ? 65536 : out.size() * 2;
            out.resize(grown < limit ? grown : limit);
        }
        z.next_out = out.data() + produced;
        z.avail_out = uInt(out.size() - produced);
        rc = ::inflate(&z, Z_NO_FLUSH);
        // next_out is reset to the first unused byte on each pass, so produced counts the output
        // across all inflate calls.
        produced = out.size() - z.avail_out;
        if (rc == Z_BUF_ERROR && z.avail_in == 0) break; // input ended before the stream did
    }
    ::inflateEnd(&z);
    out.resize(produced);
    // Truncated input, corrupt data or output beyond the limit all end here with out emptied.
    if (rc != Z_STREAM_END) {
        out.clear();
        return false;
    }
    return true;
}

} // namespace

bool FileReader::Unpack(const uint8_t* data, size_t size, std::vector<uint8_t>& out, bool& wasPacked) {
    wasPacked = false;
    // wasPacked stays false for a buffer shorter than the header or without the magic, and callers
    // then read it as plain data.
    if (size < kHeaderLength || std::memcmp(data, kMagic, kMagicLength) != 0) return false;
    const uint32_t unpacked = LoadU32(data + kMagicLength);
    const uint32_t packed = LoadU32(data + kMagicLength + 4);
    // Packed data that cannot be read in full: the file is read as it is.
    if (packed > size - kHeaderLength) return false;
    // From here the data counts as packed, so a later failure makes OpenMemory refuse it instead
    // of reading it raw.
    wasPacked = true;
    // A claimed size above kMaxUnpackedSize is refused before any allocation.
    if (unpacked > kMaxUnpackedSize) return false;
    // Only the declared packed byte count goes to zlib; any bytes after it are ignored.
    return Inflate(data + kHeaderLength, packed, unpacked, out);
}

// Adopts the buffer by move and rewinds; it always returns 1, so the openers can return its result
// directly.
int FileReader::Take(std::vector<uint8_t>&& bytes, bool packed) {
    m_data = std::move(bytes);
    m_pos = 0;
    m_open = true;
    m_packed = packed;
    return 1;
}

int FileReader::OpenMemory(const uint8_t* data, size_t size) {
    Close();
    std::vector<uint8_t> unpacked;
    bool wasPacked = false;
    if (Unpack(data, size, unpacked, wasPacked)) return Take(std::move(unpacked), true);
    if (wasPacked) return 0; // packed but corrupt
    // The header claims no packed data, so the bytes are copied as they are.
    return Take(std::vector<uint8_t>(data, data + size), false);
}

int FileReader::Open(const char* path) {
    Close();
    std::vector<uint8_t> raw;
    if (!fs::ReadWholeFile(path, raw, kMaxUnpackedSize)) return 0;
    return OpenMemory(raw.data(), raw.size());
}

int FileReader::OpenPacked(const char* path) {
    Close();
    std::vector<uint8_t> raw;
    if (!fs::ReadWholeFile(path, raw, kMaxUnpackedSize)) return 0;
    std::vector<uint8_t> unpacked;
    bool wasPacked = false;
    // Unlike Open, a plain file fails here instead of being read raw.
    if (!Unpack(raw.data(), raw.size(), unpacked, wasPacked)) return 0;
    return Take(std::move(unpacked), true);
}

int FileReader::OpenPlain(const char* path) {
    Close();
    std::vector<uint8_t> raw;
    if (!fs::ReadWholeFile(path, raw, kMaxUnpackedSize)) return 0;
    return Take(std::move(raw), false);
}

void FileReader::Close() {
    // Swapping with an empty vector releases the storage, which clear() alone would keep.
    std::vector<uint8_t>().swap(m_data);
    m_pos = 0;
    m_open = false;
    m_packed = false;
}

size_t FileReader::Read(void* out, size_t count) {
    // Clamps to the bytes left, so a short read returns fewer bytes and leaves m_pos at the end.
    const size_t n = count < Remaining() ? count : Remaining();
    if (n) std::memcpy(out, m_data.data() + m_pos, n);
    m_pos += n;
    return n;
}

int FileReader::Seek(size_t offset) {
    // offset may equal the size, which leaves the position at the end with nothing left to read.
    if (offset > m_data.size()) return 0;
    m_pos = offset;
    return 1;
}

int FileReader::Skip(size_t count) {
    if (count > Remaining()) return 0;
    m_pos += count;
    return 1;
}

int FileReader::ReadU8(uint8_t& value) {
    if (Remaining() < 1) return 0;
    value = m_data[m_pos++];
    return 1;
}

int FileReader::ReadU16(uint16_t& value) {
    if (Remaining() < 2) return 0;
    value = uint16_t(m_data[m_pos] | (m_data[m_pos + 1] << 8));
    m_pos += 2;
    return 1;
}

int FileReader::ReadU32(uint32_t& value) {
    if (Remaining() < 4) return 0;
    value = LoadU32(m_data.data() + m_pos);
    m_pos += 4;
    return 1;
}

int FileReader::ReadI32(int32_t& value) {
    uint32_t u;
    if (!ReadU32(u)) return 0;
    value = int32_t(u);
    return 1;
}

int FileReader::ReadF32(float& value) {
    uint32_t u;
    if (!ReadU32(u)) return 0;
    std::memcpy(&value, &u, 4);
    return 1;
}

int FileReader::ReadString(string& value) {
    const size_t start = m_pos;
    int32_t length;
    if (!ReadI32(length)) return 0;
    // A negative or oversized length rewinds to before the count, so a failed ReadString consumes
    // nothing.
    if (length < 0 || size_t(length) > Remaining()) {
        m_pos = start;
        return 0;
    }
    value = string(reinterpret_cast<const char*>(m_data.data() + m_pos), size_t(length));
    m_pos += size_t(length);
    return 1;
}

std::vector<uint8_t> PackBytes(const uint8_t* data, size_t size) {
    // compressBound gives the worst-case compressed size; compress2 then overwrites bound with the
    // real size, which the header records and the final resize keeps.
    uLongf bound = ::compressBound(uLong(size));
    std::vector<uint8_t> out(kHeaderLength + bound);
    ::compress2(out.data() + kHeaderLength, &bound, data, uLong(size), Z_BEST_COMPRESSION);
    std::memcpy(out.data(), kMagic, kMagicLength);
    const uint32_t sizes[2] = {uint32_t(size), uint32_t(bound)};
    for (int i = 0; i < 2; ++i)
        for (int b = 0; b < 4; ++b) out[kMagicLength + size_t(i) * 4 + size_t(b)] = uint8_t(sizes[i] >> (8 * b));
    out.resize(kHeaderLength + bound);
    return out;
}

} // namespace tb
