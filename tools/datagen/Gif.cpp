// GIF89a encoder: one image, global palette of the image's own colours, LZW with codes of up
// to 12 bits and a clear code whenever the table fills.
#include <map>

#include "datagen/Images.h"
#include "util/ByteWriter.h"

namespace tb::datagen {

namespace {

class BitPacker {
public:
    explicit BitPacker(std::vector<uint8_t>& out) : m_out(out) {}
    // Appends code's low bits above the bits already held, least significant first, as GIF
    // expects, and moves out each whole byte. Putting 256 in 9 bits to an empty packer writes byte
    // 0x00 and keeps one bit, 1.
    void Put(int code, int bits) {
        m_acc |= uint32_t(code) << m_count;
        m_count += bits;
        while (m_count >= 8) {
            m_out.push_back(uint8_t(m_acc & 255));
            m_acc >>= 8;
            m_count -= 8;
        }
    }
    // Pads the last partial byte with zero bits; the packer then starts empty.
    void Flush() {
        if (m_count > 0) m_out.push_back(uint8_t(m_acc & 255));
        m_acc = 0;
        m_count = 0;
    }

private:
    std::vector<uint8_t>& m_out;
    uint32_t m_acc = 0;
    int m_count = 0;
};

} // namespace

std::vector<uint8_t> EncodeGif(const Rgba& img) {
    // Palette indices are given in order of first appearance, so the first pixel's colour is index
    // 0. Alpha is ignored, and a 257th distinct colour fails.
    std::map<uint32_t, int> palette;
    std::vector<uint8_t> indices(size_t(img.w) * img.h);
    for (size_t i = 0; i < indices.size(); ++i) {
        const uint8_t* p = &img.px[i * 4];
        uint32_t rgb = (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
        auto it = palette.find(rgb);
        if (it == palette.end()) {
            if (palette.size() == 256) Fail("GIF image has more than 256 colours");
            it = palette.emplace(rgb, int(palette.size())).first;
        }
        indices[i] = uint8_t(it->second);
    }
    // The global table is always written with 256 entries; unused entries are black.
    std::vector<uint32_t> colours(256, 0);
    for (auto& kv : palette) colours[kv.second] = kv.first;

    ByteWriter w;
    w.Bytes("GIF89a", 6);
    w.U16(uint16_t(img.w)); w.U16(uint16_t(img.h));
    w.U8(0xF7); // global table of 256 entries, 8 bits of colour resolution
    w.U8(0); w.U8(0);
    for (uint32_t c : colours) { w.U8(uint8_t(c >> 16)); w.U8(uint8_t(c >> 8)); w.U8(uint8_t(c)); }
    w.U8(','); w.U16(0); w.U16(0); w.U16(uint16_t(img.w)); w.U16(uint16_t(img.h)); w.U8(0);

    const int minCode = 8, clear = 256, end = 257;
    std::vector<uint8_t> data;
    BitPacker bits(data);
    std::map<uint32_t, int> table; // (prefix code << 8 | byte) -> code
    // Codes 256 and 257 are reserved for clear and end, so new strings start at 258 with 9-bit
    // codes.
    int next = end + 1, width = minCode + 1;
    bits.Put(clear, width);
    int prefix = -1;
    for (uint8_t k : indices) {
        if (prefix < 0) { prefix = k; continue; }
        // A string is identified by its prefix code and next byte; codes stay below 4096, so the
        // key fits in 20 bits.
        uint32_t key = (uint32_t(prefix) << 8) | k;
        auto it = table.find(key);
        if (it != table.end()) { prefix = it->second; continue; }
        bits.Put(prefix, width);
        table[key] = next++;
        // The width grows by one each time the code just assigned equals 1 << width, up to 12
        // bits.
        if (next - 1 == (1 << width) && width < 12) ++width;
        // The clear code goes out at the current width before the table and the width are reset.
        if (next == 4096) { // table full: start over
            bits.Put(clear, width);
            table.clear();
            next = end + 1;
            width = minCode + 1;
        }
        prefix = k;
    }
    // An empty image leaves no prefix pending, so only clear and end are written.
    if (prefix >= 0) bits.Put(prefix, width);
    bits.Put(end, width);
    bits.Flush();

    w.U8(minCode);
    // Image data goes out in sub-blocks of at most 255 bytes, each preceded by its length; a
    // zero-length block ends the image.
    for (size_t i = 0; i < data.size(); i += 255) {
        size_t n = std::min<size_t>(255, data.size() - i);
        w.U8(uint8_t(n));
        w.Bytes(&data[i], n);
    }
    w.U8(0);
    w.U8(';');
    return std::move(w.Data());
}

} // namespace tb::datagen
