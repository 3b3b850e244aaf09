/*
 * Decodes TGA (plain or run-length), JPEG through libjpeg and the first image of a GIF through its
 * own LZW decoder into an ImageFile. Pixels end up as rows stored bottom-up, each left to right,
 * with colour bytes in B,G,R order. Every loader empties the image first and fills width, height,
 * depth, alpha bits, format and pixels only on success. The file variants read the whole file,
 * within a size cap, and pass it to the memory variants. Load tries TGA, refuses BMP, then tries
 * JPEG and GIF. After a JPEG or GIF it looks for a picture named with "_A" of the same size and
 * uses its first byte per pixel as alpha.
 */
#include "gfx/ImageFile.h"

#include <csetjmp>
#include <cstdio>
#include <algorithm>
#include <cstring>

#include <jpeglib.h>

#include "gfx/Surface.h"
#include "platform/FileSystem.h"
#include "util/String.h"

namespace tb {

namespace {

// Larger inputs are refused before decoding (an 8192 x 8192 true-colour TGA is 256 MiB).
constexpr size_t kMaxFileBytes = size_t(260) << 20;

bool ReadFile(const char* path, std::vector<uint8_t>& bytes) {
    // A null path fails without touching the file system.
    return path && fs::ReadWholeFile(path, bytes, kMaxFileBytes);
}

// Little-endian, as in both the TGA and GIF headers.
uint16_t Le16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }

// Reverses the order of the rows (top-down <-> bottom-up).
void FlipRows(std::vector<uint8_t>& pixels, size_t rowBytes, int rows) {
    std::vector<uint8_t> tmp(rowBytes);
    // With an odd row count the middle row stays in place. With zero or one row nothing moves.
    for (int top = 0, bottom = rows - 1; top < bottom; ++top, --bottom) {
        uint8_t* a = pixels.data() + size_t(top) * rowBytes;
        uint8_t* b = pixels.data() + size_t(bottom) * rowBytes;
        std::memcpy(tmp.data(), a, rowBytes);
        std::memcpy(a, b, rowBytes);
        std::memcpy(b, tmp.data(), rowBytes);
    }
}

// Reverses the order of the pixels within every row (right-to-left <-> left-to-right).
void MirrorRows(std::vector<uint8_t>& pixels, size_t bytesPerPixel, int width, int rows) {
    const size_t rowBytes = bytesPerPixel * size_t(width);
    for (int r = 0; r < rows; ++r) {
        uint8_t* row = pixels.data() + size_t(r) * rowBytes;
        // swap_ranges exchanges one whole pixel of bytesPerPixel bytes from each end, moving
        // inward until the two ends meet.
        for (int left = 0, right = width - 1; left < right; ++left, --right)
            std::swap_ranges(row + size_t(left) * bytesPerPixel, row + size_t(left + 1) * bytesPerPixel,
                             row + size_t(right) * bytesPerPixel);
    }
}

// ---- JPEG: errors leave the decoder through longjmp, so the library never calls exit().

struct JpegError {
    jpeg_error_mgr base;
    jmp_buf jump;
};

void JpegErrorExit(j_common_ptr cinfo) {
    // The cast is valid because cinfo->err points at jerr.base, the first member of JpegError. The
    // jump returns to the setjmp in DecodeJpeg.
    JpegError* err = reinterpret_cast<JpegError*>(cinfo->err);
    std::longjmp(err->jump, 1);
}

// Warnings (stray bytes before a marker, data that ends early) are the library recovering on its
// own: the picture still decodes whole, with what the data lacks filled in by the library. Only
// errors end a decode. Neither is shown anywhere.
void JpegOutputMessage(j_common_ptr) {}

// Decodes into bottom-up B,G,R. Plain data only crosses the setjmp boundary.
bool DecodeJpeg(const uint8_t* data, size_t size, int& outWidth, int& outHeight, std::vector<uint8_t>& out) {
    // The upper bound is there because jpeg_mem_src takes its size as unsigned long, which may be
    // 32 bits wide.
    if (!data || size < 4 || size > 0xFFFFFFFFu) return false;
    jpeg_decompress_struct cinfo;
    JpegError jerr;
    std::memset(&cinfo, 0, sizeof(cinfo));
    cinfo.err = jpeg_std_error(&jerr.base);
    jerr.base.error_exit = JpegErrorExit;
    jerr.base.output_message = JpegOutputMessage;
    // The vector is reached through a volatile pointer, so its value is reliable after a longjmp
    // returns to the setjmp below.
    std::vector<uint8_t>* volatile result = &out;
    // Constructed before setjmp: a longjmp out of the library must not skip a destructor.
    std::vector<uint8_t> line;
    // setjmp returns 0 when first called. It returns non-zero only after JpegErrorExit, and then
    // the partly filled output is cleared.
    if (setjmp(jerr.jump)) {
        jpeg_destroy_decompress(&cinfo);
        result->clear();
        return false;
    }
    jpeg_create_decompress(&cinfo);
    // Caps the library's own buffers (a progressive picture keeps all its coefficients).
    cinfo.mem->max_memory_to_use = 96L << 20;
    jpeg_mem_src(&cinfo, const_cast<unsigned char*>(data), static_cast<unsigned long>(size));
    // Any result other than a full header refuses the file.
    if (jpeg_read_header(&cinfo, TRUE) != JPEG_HEADER_OK) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    if (cinfo.image_width < 1 || cinfo.image_height < 1 || cinfo.image_width > unsigned(kMaxImageSide) ||
        cinfo.image_height > unsigned(kMaxImageSide)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    // Greyscale pictures are widened to R,G,B by the library.
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    // After the RGB request, any other component count is refused rather than guessed at.
    if (cinfo.output_components != 3) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    const int w = int(cinfo.output_width), h = int(cinfo.output_height);
    const size_t rowBytes = size_t(w) * 3;
    result->clear();
    line.assign(rowBytes, 0);
    // Each scanline arrives as R,G,B and is stored as B,G,R by swapping the first and third bytes.
    // For example, the bytes 10,20,30 become 30,20,10.
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = line.data();
        // A read that yields no line stops the loop. The size check below then refuses the short
        // picture.
        if (jpeg_read_scanlines(&cinfo, &row, 1) != 1) break;
        result->resize(result->size() + rowBytes);
        uint8_t* dst = result->data() + result->size() - rowBytes;
        for (int x = 0; x < w; ++x) {
            dst[3 * x] = line[3 * x + 2];
            dst[3 * x + 1] = line[3 * x + 1];
            dst[3 * x + 2] = line[3 * x];
        }
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    if (result->size() != rowBytes * size_t(h)) {
        result->clear();
        return false;
    }
    // The library delivers rows top-down, so they are reversed to bottom-up.
    FlipRows(*result, rowBytes, h);
    outWidth = w;
    outHeight = h;
    return true;
}

// ---- GIF: the first image, with our own LZW decoder.

class ByteCursor {
public:
    ByteCursor(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    // m_pos never passes m_size, so m_size - m_pos in the checks cannot wrap.
    bool Byte(uint8_t& v) {
        if (m_pos >= m_size) return false;
        v = m_data[m_pos++];
        return true;
    }
    bool U16(uint16_t& v) {
        if (m_size - m_pos < 2) return false;
        v = Le16(m_data + m_pos);
        m_pos += 2;
        return true;
    }
    // Take returns a pointer into the input without copying and fails without moving when fewer
    // than n bytes remain.
    bool Take(size_t n, const uint8_t*& p) {
        if (m_size - m_pos < n) return false;
        p = m_data + m_pos;
        m_pos += n;
        return true;
    }
    size_t Remaining() const { return m_size - m_pos; }
    // Skips data sub-blocks up to and including the zero-length terminator.
    bool SkipSubBlocks() {
        for (;;) {
            uint8_t n;
            if (!Byte(n)) return false;
            if (n == 0) return true;
            const uint8_t* p;
            if (!Take(n, p)) return false;
        }
    }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_pos = 0;
};

// Reads LZW codes of a growing width from the concatenated data sub-blocks.
class LzwBits {
public:
    explicit LzwBits(ByteCursor& cursor) : m_cursor(cursor) {}
    // -1 when the data ends.
    int Read(int bits) {
        while (m_count < bits) {
            if (m_blockLeft == 0) {
                if (m_ended) return -1;
                uint8_t n;
                // A zero-length sub-block or the end of the input ends the data for good, and
                // every later call returns -1.
                if (!m_cursor.Byte(n) || n == 0) {
                    m_ended = true;
                    return -1;
                }
                m_blockLeft = n;
            }
            uint8_t b;
            if (!m_cursor.Byte(b)) {
                m_ended = true;
                return -1;
            }
            --m_blockLeft;
            m_acc |= uint32_t(b) << m_count;
            m_count += 8;
        }
        const int code = int(m_acc & ((1u << bits) - 1));
        m_acc >>= bits;
        m_count -= bits;
        return code;
    }

private:
    ByteCursor& m_cursor;
    uint32_t m_acc = 0;
    int m_count = 0;
    int m_blockLeft = 0;
    bool m_ended = false;
};

bool DecodeGif(const uint8_t* data, size_t size, int& outWidth, int& outHeight, std::vector<uint8_t>& out) {
    ByteCursor in(data, size);
    const uint8_t* sig;
    if (!data || !in.Take(6, sig)) return false;
    // Only the first five bytes are compared, so any version letter after 87 or 89 is accepted.
    if (std::memcmp(sig, "GIF87", 5) != 0 && std::memcmp(sig, "GIF89", 5) != 0) return false;
    uint16_t screenW, screenH;
    uint8_t flags, background, aspect;
    if (!in.U16(screenW) || !in.U16(screenH) || !in.Byte(flags) || !in.Byte(background) || !in.Byte(aspect))
        return false;
    uint8_t palette[256 * 3] = {};
    int paletteSize = 0;
    if (flags & 0x80) {
        // The low three bits give the entry count as a power of two: 0 gives 2 entries and 7 gives
        // 256.
        paletteSize = 2 << (flags & 7);
        const uint8_t* p;
        if (!in.Take(size_t(paletteSize) * 3, p)) return false;
        std::memcpy(palette, p, size_t(paletteSize) * 3);
    }
    int transparent = -1;
    for (;;) {
        uint8_t kind;
        if (!in.Byte(kind)) return false;
        if (kind == 0x3B) return false; // end of file before any image
        if (kind == 0x21) {
            uint8_t label;
            if (!in.Byte(label)) return false;
            if (label == 0xF9) {
                uint8_t n;
                if (!in.Byte(n)) return false;
                const uint8_t* p;
                if (!in.Take(n, p)) return false;
                // In the graphic control block, bit 0 of the first byte flags transparency and the
                // fourth byte is the transparent index. SkipSubBlocks then consumes the
                // terminator.
                if (n >= 4 && (p[0] & 1)) transparent = p[3];
                if (!in.SkipSubBlocks()) return false;
            } else {
                // Application ("NETSCAPE2.0" looping has no effect here), comment and text blocks.
                if (!in.SkipSubBlocks()) return false;
            }
            continue;
        }
        // Anything that is not an extension (0x21), the trailer (0x3B) or an image descriptor
        // (0x2C) refuses the file. The function returns at the first image.
        if (kind != 0x2C) return false;
        uint16_t left, top, w, h;
        uint8_t imageFlags;
        if (!in.U16(left) || !in.U16(top) || !in.U16(w) || !in.U16(h) || !in.Byte(imageFlags)) return false;
        if (w == 0 || h == 0 || w > kMaxImageSide || h > kMaxImageSide) return false;
        // A local palette replaces the global one for this image.
        if (imageFlags & 0x80) {
            paletteSize = 2 << (imageFlags & 7);
            const uint8_t* p;
            if (!in.Take(size_t(paletteSize) * 3, p)) return false;
            std::memcpy(palette, p, size_t(paletteSize) * 3);
        }
        const bool interlaced = (imageFlags & 0x40) != 0;
        uint8_t minCodeSize;
        if (!in.Byte(minCodeSize)) return false;
        // With at most 11 bits the first free code, clearCode + 2, stays within the 4096-entry
        // table and the starting code size stays at most 12.
        if (minCodeSize < 1 || minCodeSize > 11) return false;
        // One 12-bit code yields at most 4096 pixels, so the bytes left bound the picture: a short
        // file cannot make the decoder allocate a large one.
        if (size_t(w) * h > (in.Remaining() + 1) * 2731) return false;

        // Picture row of the k-th decoded row.
        std::vector<int> rowOrder(h);
        // The four passes store rows 0, 8, 16...; then 4, 12...; then 2, 6, 10...; then the odd
        // rows. For example, a 5-row picture decodes in the order 0, 4, 2, 1, 3.
        if (interlaced) {
            int k = 0;
            static const int kStart[4] = {0, 4, 2, 1}, kStep[4] = {8, 8, 4, 2};
            for (int pass = 0; pass < 4; ++pass)
                for (int r = kStart[pass]; r < h; r += kStep[pass]) rowOrder[size_t(k++)] = r;
        } else {
            for (int r = 0; r < h; ++r) rowOrder[size_t(r)] = r;
        }

        const size_t rowBytes = size_t(w) * 3;
        // Pixels that are never written stay zero: transparent ones, those with an index past the
        // palette and any not reached before the data ends.
        out.assign(rowBytes * h, 0);
        const size_t total = size_t(w) * h;
        size_t written = 0;
        auto emit = [&](int index) {
            if (written >= total) return;
            // written counts pixels in decode order. Its row part goes through rowOrder to the
            // picture row.
            const size_t row = written / w, col = written % w;
            uint8_t* px = out.data() + size_t(rowOrder[row]) * rowBytes + col * 3;
            if (index != transparent && index < paletteSize) {
                // Palette entries are R,G,B and are stored as B,G,R.
                px[0] = palette[index * 3 + 2];
                px[1] = palette[index * 3 + 1];
                px[2] = palette[index * 3];
            }
            ++written;
        };

        // LZW: prefix / suffix table of 4096 entries, strings unwound through a stack.
        std::vector<uint16_t> prefix(4096);
        std::vector<uint8_t> suffix(4096), stack(4097);
        // For example, minCodeSize 8 gives clear 256, end 257, first new code 258 and 9-bit codes.
        const int clearCode = 1 << minCodeSize, endCode = clearCode + 1;
        int codeSize = minCodeSize + 1;
        int next = clearCode + 2;
        int previous = -1;
        uint8_t firstOfPrevious = 0;
        for (int i = 0; i < clearCode; ++i) {
            prefix[size_t(i)] = 0;
            suffix[size_t(i)] = uint8_t(i);
        }
        LzwBits bits(in);
        while (written < total) {
            const int code = bits.Read(codeSize);
            if (code < 0 || code == endCode) break;
            if (code == clearCode) {
                codeSize = minCodeSize + 1;
                next = clearCode + 2;
                previous = -1;
                continue;
            }
            // The first code after a clear must be a root. It is emitted as is and becomes the
            // prefix of the next entry.
            if (previous < 0) {
                if (code >= clearCode) break; // no string to refer to: corrupt
                emit(code);
                previous = code;
                firstOfPrevious = uint8_t(code);
                continue;
            }
            // A code beyond the table ends the image.
            if (code > next || (code == next && next >= 4096)) break;
            size_t depth = 0;
            int walk = code;
            // A code equal to next is the entry about to be made: the previous string followed by
            // its own first byte, which is pushed here.
            if (code == next) {
                stack[depth++] = firstOfPrevious;
                walk = previous;
            }
            // The chain of prefixes is walked back to a root, pushing suffixes, so the string sits
            // reversed on the stack. The depth limit keeps all writes inside the 4097-byte stack.
            while (walk >= clearCode && depth < 4096) {
                stack[depth++] = suffix[size_t(walk)];
                walk = prefix[size_t(walk)];
            }
            stack[depth++] = uint8_t(walk);
            const uint8_t first = uint8_t(walk);
            while (depth > 0) emit(stack[--depth]);
            // The new entry is the previous string plus the first byte of this one. The code width
            // grows when next reaches a power of two, for example from 9 to 10 bits at 512, and
            // stops at 12.
            if (next < 4096) {
                prefix[size_t(next)] = uint16_t(previous);
                suffix[size_t(next)] = first;
                ++next;
                if (next == (1 << codeSize) && codeSize < 12) ++codeSize;
            }
            previous = code;
            firstOfPrevious = first;
        }
        // A stream that breaks or ends early still returns true, with the undecoded pixels left
        // zero.
        FlipRows(out, rowBytes, h);
        outWidth = w;
        outHeight = h;
        return true;
    }
}

} // namespace

// ---------------------------------------------------------------------------------------------

void ImageFile::Free() {
    width = height = bitsPerPixel = alphaBits = 0;
    format = kNone;
    // Swapping with an empty vector releases the capacity, which clear() alone would keep.
    std::vector<uint8_t>().swap(pixels);
    loaded = 0;
}

bool ImageFile::LooksLikeBmp(const uint8_t* data, size_t size) {
    // Offset 14 holds the size of the info header. Only the sizes listed here count as a BMP.
    if (!data || size < 26 || data[0] != 'B' || data[1] != 'M') return false;
    const uint32_t infoSize = uint32_t(data[14]) | (uint32_t(data[15]) << 8) | (uint32_t(data[16]) << 16) |
                              (uint32_t(data[17]) << 24);
    return infoSize == 12 || infoSize == 40 || infoSize == 52 || infoSize == 56 || infoSize == 108 || infoSize == 124;
}

std::vector<uint8_t> ImageFile::MergeAlpha(const uint8_t* color, int colorBytesPerPixel, const uint8_t* alphaPixels,
                                           int alphaBytesPerPixel, int w, int h) {
    std::vector<uint8_t> merged;
    // Empty output tells the caller the inputs were refused.
    if (!color || !alphaPixels || w < 1 || h < 1 || colorBytesPerPixel < 3 || alphaBytesPerPixel < 1) return merged;
    const size_t n = size_t(w) * size_t(h);
    merged.resize(n * 4);
    for (size_t i = 0; i < n; ++i) {
        // Only the first three bytes of each colour pixel and the first byte of each alpha pixel
        // are used, so any stride of at least 3 or 1 works.
        merged[4 * i] = color[i * size_t(colorBytesPerPixel)];
        merged[4 * i + 1] = color[i * size_t(colorBytesPerPixel) + 1];
        merged[4 * i + 2] = color[i * size_t(colorBytesPerPixel) + 2];
        merged[4 * i + 3] = alphaPixels[i * size_t(alphaBytesPerPixel)];
    }
    return merged;
}

namespace {

// A file-reading loader: the image is emptied first, then the whole file goes to the memory loader.
int LoadFromFile(ImageFile& image, const char* path, int (ImageFile::*loadMemory)(const uint8_t*, size_t)) {
    image.Free();
    std::vector<uint8_t> bytes;
    if (!ReadFile(path, bytes)) return 0;
    // The bytes live only for this call, so the memory loader must copy what it keeps.
    return (image.*loadMemory)(bytes.data(), bytes.size());
}

// A 24-bit colour image from one of the B,G,R decoders (JPEG, GIF).
int LoadColorImage(ImageFile& image,
                   bool (*decode)(const uint8_t*, size_t, int&, int&, std::vector<uint8_t>&),
                   const uint8_t* data, size_t size) {
    image.Free();
    int w = 0, h = 0;
    std::vector<uint8_t> buffer;
    // The decoder fills a local buffer, so a failed decode leaves the image empty after Free.
    if (!decode(data, size, w, h, buffer)) return 0;
    image.width = w;
    image.height = h;
    image.bitsPerPixel = 24;
    image.alphaBits = 0;
    image.format = ImageFile::kColor;
    image.pixels = std::move(buffer);
    image.loaded = 1;
    return 1;
}

} // namespace

int ImageFile::LoadTga(const char* path) { return LoadFromFile(*this, path, &ImageFile::LoadTgaMemory); }

int ImageFile::LoadTgaMemory(const uint8_t* data, size_t size) {
    Free();
    ByteCursor in(data, size);
    const uint8_t* header;
    if (!data || !in.Take(18, header)) return 0;
    const int idLength = header[0], colorMapType = header[1], imageType = header[2];
    // Colour-mapped TGAs are refused. Only types 2 (true colour) and 3 (grey) and their run-length
    // forms 10 and 11 pass the next check.
    if (colorMapType != 0) return 0;
    const bool rle = imageType == 10 || imageType == 11;
    const bool grey = imageType == 3 || imageType == 11;
    if (imageType != 2 && imageType != 10 && imageType != 3 && imageType != 11) return 0;
    const int w = Le16(header + 12), h = Le16(header + 14);
    const int depth = header[16], descriptor = header[17];
    if (depth != 8 && depth != 16 && depth != 24 && depth != 32) return 0;
    const int alphaBitsValue = descriptor & 0x0F;
    // The low nibble of the descriptor is the count of alpha bits per pixel. Only 0 or 8 is
    // accepted.
    if (alphaBitsValue != 0 && alphaBitsValue != 8) return 0;
    if (w < 1 || h < 1 || w > kMaxImageSide || h > kMaxImageSide) return 0;
    const uint8_t* skip;
    if (!in.Take(size_t(idLength), skip)) return 0;
    // This is bytes per pixel: depth 16 gives 2, and depth 8 gives 1.
    const size_t bpp = size_t(depth / 8);
    const size_t total = bpp * size_t(w) * size_t(h);
    std::vector<uint8_t> buffer;
    if (!rle) {
        const uint8_t* p;
        if (!in.Take(total, p)) return 0;
        buffer.assign(p, p + total);
    } else {
        // Run-length packets never ask for more than the pixels still missing.
        if (size - 18 - size_t(idLength) < (size_t(w) * size_t(h) + 127) / 128 * (1 + bpp)) return 0;
        buffer.resize(total);
        size_t filled = 0;
        while (filled < total) {
            uint8_t packet;
            if (!in.Byte(packet)) return 0;
            size_t count = size_t(packet & 0x7F) + 1;
            // A packet longer than the pixels still missing is cut short.
            count = std::min(count, (total - filled) / bpp);
            const uint8_t* p;
            // With the high bit set, one pixel is repeated count times. Otherwise count pixels
            // follow one after another.
            if (packet & 0x80) {
                if (!in.Take(bpp, p)) return 0;
                for (size_t i = 0; i < count; ++i) std::memcpy(buffer.data() + filled + i * bpp, p, bpp);
            } else {
                if (!in.Take(count * bpp, p)) return 0;
                std::memcpy(buffer.data() + filled, p, count * bpp);
            }
            filled += count * bpp;
        }
    }
    // The buffer holds rows bottom-up, each from left to right: a picture stored from the top
    // (descriptor bit 5) or from the right (bit 4) is turned round to match.
    if (descriptor & 0x20) FlipRows(buffer, bpp * size_t(w), h);
    if (descriptor & 0x10) MirrorRows(buffer, bpp, w, h);
    width = w;
    height = h;
    bitsPerPixel = depth;
    alphaBits = alphaBitsValue;
    // A grey type is kGrey whatever its depth. Any 32-bit colour image is kColorAlpha, even with
    // zero alpha bits.
    format = grey ? kGrey : (depth == 32 ? kColorAlpha : kColor);
    pixels = std::move(buffer);
    loaded = 1;
    return 1;
}

int ImageFile::LoadJpeg(const char* path) { return LoadFromFile(*this, path, &ImageFile::LoadJpegMemory); }

int ImageFile::LoadJpegMemory(const uint8_t* data, size_t size) { return LoadColorImage(*this, DecodeJpeg, data, size); }

int ImageFile::LoadGif(const char* path) { return LoadFromFile(*this, path, &ImageFile::LoadGifMemory); }

int ImageFile::LoadGifMemory(const uint8_t* data, size_t size) { return LoadColorImage(*this, DecodeGif, data, size); }

int ImageFile::TryCompanion(const char* base, bool jpegFirst, bool) {
    const string jpg = string(base) + ".JPG", gif = string(base) + ".GIF";
    // The kind of the main picture is tried first, with its extension and then on the bare name.
    using Loader = int (ImageFile::*)(const char*);
    const Loader first = jpegFirst ? &ImageFile::LoadJpeg : &ImageFile::LoadGif;
    const Loader second = jpegFirst ? &ImageFile::LoadGif : &ImageFile::LoadJpeg;
    const string& firstName = jpegFirst ? jpg : gif;
    const string& secondName = jpegFirst ? gif : jpg;
    ImageFile companion;
    // For example, with base "PIC_A" after a JPEG the order is PIC_A.JPG, PIC_A.GIF, PIC_A as
    // JPEG, then PIC_A as GIF. The first success stops the search.
    const int ok = (companion.*first)(firstName.c_str()) || (companion.*second)(secondName.c_str()) ||
                   (companion.*first)(base) || (companion.*second)(base);
    // On any failure the main picture is left as it was. Load ignores this result.
    if (!ok || companion.width != width || companion.height != height) return 0;
    std::vector<uint8_t> merged =
        MergeAlpha(pixels.data(), bitsPerPixel / 8, companion.pixels.data(), companion.bitsPerPixel / 8, width, height);
    if (merged.empty()) return 0;
    pixels = std::move(merged);
    bitsPerPixel = 32;
    alphaBits = 8;
    format = kColorAlpha;
    return 1;
}

int ImageFile::Load(const char* path) {
    Free();
    if (!path) return 0;
    // LoadTga reads the file itself, so after a TGA failure the file is read again for the other
    // formats.
    if (LoadTga(path)) return 1;
    std::vector<uint8_t> bytes;
    if (!ReadFile(path, bytes)) return 0;
    if (LooksLikeBmp(bytes.data(), bytes.size())) return 0;

    // Companion: directory and file name without its last extension, then "_A".
    const std::string full = path;
    // Only a backslash counts as a directory separator. A dot before the file name, as in
    // "DATA.V1\\HERO", is not taken as an extension, so that base is "DATA.V1\\HERO_A".
    // "DATA\\HERO.JPG" gives "DATA\\HERO_A".
    const size_t slash = full.find_last_of('\\');
    const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const size_t dot = full.find_last_of('.');
    const bool hasExtension = dot != std::string::npos && dot >= nameStart;
    const std::string base = (hasExtension ? full.substr(0, dot) : full) + "_A";

    if (LoadJpegMemory(bytes.data(), bytes.size())) {
        TryCompanion(base.c_str(), true, hasExtension);
        return 1;
    }
    if (LoadGifMemory(bytes.data(), bytes.size())) {
        TryCompanion(base.c_str(), false, hasExtension);
        return 1;
    }
    // A file that is none of the formats leaves the image empty.
    Free();
    return 0;
}

} // namespace tb
