// Image loading: BMP into surfaces, the TGA / JPEG / GIF decoders and the "_A" alpha companions, on
// small fixtures written here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "gfx/GfxTestFolder.h"
#include "gfx/ImageFile.h"
#include "gfx/Surface.h"
#include "platform/headless/HeadlessPlatform.h"
#include "util/ByteWriter.h"
#include "util/FileReader.h"

namespace tb {
namespace {

using testing_gfx::ScratchFolder;

void Put16(std::vector<uint8_t>& v, unsigned x) {
    v.push_back(uint8_t(x));
    v.push_back(uint8_t(x >> 8));
}
void Put32(std::vector<uint8_t>& v, uint32_t x) {
    for (int i = 0; i < 4; ++i) v.push_back(uint8_t(x >> (8 * i)));
}

// BMP with the given rows (top row first) as B,G,R triplets (24) or 16-bit words (16).
std::vector<uint8_t> MakeBmp(int w, int h, int bits, const std::vector<uint32_t>& rgbOrWords, uint16_t reserved = 0) {
    const size_t stride = (size_t(bits / 8) * size_t(w) + 3) & ~size_t(3);
    std::vector<uint8_t> v;
    v.push_back('B');
    v.push_back('M');
    Put32(v, uint32_t(54 + stride * size_t(h)));
    Put16(v, reserved);
    Put16(v, 0);
    Put32(v, 54);
    Put32(v, 40);
    Put32(v, uint32_t(w));
    Put32(v, uint32_t(h));
    Put16(v, 1);
    Put16(v, unsigned(bits));
    for (int i = 0; i < 6; ++i) Put32(v, 0);
    for (int row = h - 1; row >= 0; --row) {
        size_t written = 0;
        for (int x = 0; x < w; ++x) {
            const uint32_t c = rgbOrWords[size_t(row * w + x)];
            if (bits == 24) {
                v.push_back(uint8_t(c));
                v.push_back(uint8_t(c >> 8));
                v.push_back(uint8_t(c >> 16));
                written += 3;
            } else {
                Put16(v, c);
                written += 2;
            }
        }
        for (; written < stride; ++written) v.push_back(0xEE);
    }
    return v;
}

// A one-row 32-bit (or 16-bit) BMP with the given header size, compression and masks (written after
// a 40-byte header, inside a longer one) and pixel words.
std::vector<uint8_t> MakeMaskedBmp(uint32_t infoSize, uint32_t compression, const uint32_t (&masks)[3],
                                   const std::vector<uint32_t>& words, int bits = 32) {
    const bool masksAfterHeader = infoSize == 40 && (compression == 3 || compression == 6);
    const uint32_t pixelOffset = 14 + infoSize + (masksAfterHeader ? 12 : 0);
    const size_t stride = (size_t(bits / 8) * words.size() + 3) & ~size_t(3);
    std::vector<uint8_t> v = {'B', 'M'};
    Put32(v, uint32_t(pixelOffset + stride));
    Put32(v, 0);
    Put32(v, pixelOffset);
    Put32(v, infoSize);
    Put32(v, uint32_t(words.size()));
    Put32(v, 1);
    Put16(v, 1);
    Put16(v, unsigned(bits));
    Put32(v, compression);
    for (int i = 0; i < 5; ++i) Put32(v, 0);
    for (uint32_t m : masks) Put32(v, m);
    v.resize(pixelOffset, 0);
    for (uint32_t w : words) bits == 32 ? Put32(v, w) : Put16(v, w);
    v.resize(pixelOffset + stride, 0);
    return v;
}

// TGA header for a true-colour (or greyscale) image.
std::vector<uint8_t> TgaHeader(int type, int w, int h, int depth, int descriptor, int idLength = 0) {
    std::vector<uint8_t> v = {uint8_t(idLength), 0, uint8_t(type), 0, 0, 0, 0, 0, 0, 0, 0, 0};
    Put16(v, unsigned(w));
    Put16(v, unsigned(h));
    v.push_back(uint8_t(depth));
    v.push_back(uint8_t(descriptor));
    for (int i = 0; i < idLength; ++i) v.push_back('i');
    return v;
}

// A baseline JPEG of a flat colour (quality 100), through the library's own encoder.
std::vector<uint8_t> MakeJpeg(int w, int h, uint8_t r, uint8_t g, uint8_t b, bool grey = false) {
    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = JDIMENSION(w);
    cinfo.image_height = JDIMENSION(h);
    cinfo.input_components = grey ? 1 : 3;
    cinfo.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 100, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<uint8_t> row(size_t(w) * 3);
    for (int x = 0; x < w; ++x) {
        row[size_t(3 * x)] = r;
        row[size_t(3 * x + 1)] = g;
        row[size_t(3 * x + 2)] = b;
    }
    if (grey) std::fill(row.begin(), row.end(), r);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW p = row.data();
        jpeg_write_scanlines(&cinfo, &p, 1);
    }
    jpeg_finish_compress(&cinfo);
    std::vector<uint8_t> out(buffer, buffer + size);
    jpeg_destroy_compress(&cinfo);
    std::free(buffer);
    return out;
}

// GIF of 8-colour indices (picture rows top first). The LZW stream sends only literal codes with a
// clear code before every fourth, so the code width stays 4 bits; `extraCode` (if >= 0) is sent
// once after the first literal.
std::vector<uint8_t> MakeGif(int w, int h, const std::vector<uint8_t>& indices, bool interlaced, int transparent = -1,
                             int extraCode = -1) {
    std::vector<uint8_t> v = {'G', 'I', 'F', '8', '9', 'a'};
    Put16(v, unsigned(w));
    Put16(v, unsigned(h));
    v.push_back(0x80 | 0x02); // global table of 8 entries
    v.push_back(0);
    v.push_back(0);
    const uint8_t palette[8][3] = {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}, {0, 255, 255}, {255, 0, 255}, {255, 255, 255}};
    for (const auto& c : palette) v.insert(v.end(), c, c + 3);
    // A comment and an application block that must be skipped.
    const char comment[] = "made by a test";
    v.push_back(0x21);
    v.push_back(0xFE);
    v.push_back(uint8_t(sizeof comment - 1));
    v.insert(v.end(), comment, comment + sizeof comment - 1);
    v.push_back(0);
    v.push_back(0x21);
    v.push_back(0xFF);
    v.push_back(11);
    const char netscape[] = "NETSCAPE2.0";
    v.insert(v.end(), netscape, netscape + 11);
    v.push_back(3);
    v.push_back(1);
    v.push_back(0);
    v.push_back(0);
    v.push_back(0);
    if (transparent >= 0) {
        v.insert(v.end(), {0x21, 0xF9, 4, 1, 0, 0, uint8_t(transparent), 0});
    }
    v.push_back(0x2C);
    Put16(v, 0);
    Put16(v, 0);
    Put16(v, unsigned(w));
    Put16(v, unsigned(h));
    v.push_back(interlaced ? 0x40 : 0);
    v.push_back(3); // minimum code size: clear 8, end 9
    std::vector<int> order;
    if (interlaced) {
        const int start[4] = {0, 4, 2, 1}, step[4] = {8, 8, 4, 2};
        for (int p = 0; p < 4; ++p)
            for (int r = start[p]; r < h; r += step[p]) order.push_back(r);
    } else {
        for (int r = 0; r < h; ++r) order.push_back(r);
    }
    std::vector<int> codes;
    int sinceClear = 0;
    for (int r : order)
        for (int x = 0; x < w; ++x) {
            if (sinceClear == 0) codes.push_back(8);
            codes.push_back(indices[size_t(r * w + x)]);
            if (extraCode >= 0 && codes.size() == 2) codes.push_back(extraCode);
            sinceClear = (sinceClear + 1) % 4;
        }
    codes.push_back(9);
    std::vector<uint8_t> data;
    uint32_t acc = 0;
    int count = 0;
    for (int c : codes) {
        acc |= uint32_t(c) << count;
        count += 4;
        while (count >= 8) {
            data.push_back(uint8_t(acc));
            acc >>= 8;
            count -= 8;
        }
    }
    if (count > 0) data.push_back(uint8_t(acc));
    for (size_t i = 0; i < data.size(); i += 255) {
        const size_t n = std::min<size_t>(255, data.size() - i);
        v.push_back(uint8_t(n));
        v.insert(v.end(), data.begin() + std::ptrdiff_t(i), data.begin() + std::ptrdiff_t(i + n));
    }
    v.push_back(0);
    v.push_back(0x3B);
    return v;
}

// The picture pixel (x, y) of a bottom-up 24- or 32-bit buffer as 0xRRGGBB.
uint32_t Rgb(const ImageFile& f, int x, int y) {
    const size_t bpp = size_t(f.bitsPerPixel / 8);
    const uint8_t* p = f.pixels.data() + (size_t(f.height - 1 - y) * size_t(f.width) + size_t(x)) * bpp;
    return (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0];
}

class ImageLoadTest : public ::testing::Test {
protected:
    void SetUp() override { Platform::SetCurrent(&platform); }
    void TearDown() override { Platform::SetCurrent(nullptr); }
    HeadlessPlatform platform;
    ScratchFolder folder{"images"};
};

TEST_F(ImageLoadTest, Bmp24And16PlainAndPacked) {
    const std::vector<uint32_t> rgb = {0xFF0000, 0x00FF00, 0x0000FF, 0x808080, 0xFFFFFF, 0x102030};
    ScratchFolder::Write("Data/pic.bmp", MakeBmp(3, 2, 24, rgb));
    const std::vector<uint8_t> plain16 = MakeBmp(2, 1, 16, {0x1234, 0xF81F});
    const std::vector<uint8_t> packed16 = PackBytes(plain16.data(), plain16.size());
    ScratchFolder::Write("Data/small.BMP", packed16);

    Surface s;
    ASSERT_EQ(s.LoadFromFile("DATA\\Pic.Bmp"), 1);
    EXPECT_EQ(s.width, 3);
    EXPECT_EQ(s.height, 2);
    EXPECT_EQ(s.image.GetPixelValue(0, 0), 0xF800);
    EXPECT_EQ(s.image.GetPixelValue(1, 0), 0x07E0);
    EXPECT_EQ(s.image.GetPixelValue(2, 0), 0x001F);
    EXPECT_EQ(s.image.GetPixelValue(0, 1), (16u << 11) | (32u << 5) | 16u);
    EXPECT_EQ(s.image.GetPixelValue(2, 1), (2u << 11) | (8u << 5) | 6u);
    EXPECT_EQ(s.image.AlphaMap(), nullptr);
    EXPECT_EQ(s.GetAlpha(0, 0), 0);

    ASSERT_EQ(s.LoadFromFile("Data\\small.bmp"), 1);
    EXPECT_EQ(s.image.GetPixelValue(0, 0), 0x1234);
    EXPECT_EQ(s.image.GetPixelValue(1, 0), 0xF81F);
    EXPECT_TRUE(platform.messageBoxes.empty());
}

TEST_F(ImageLoadTest, BadBmpFailsWithLogLineAndBox) {
    const std::vector<uint32_t> rgb = {0xFF0000};
    ScratchFolder::Write("reserved.bmp", MakeBmp(1, 1, 24, rgb, 7));
    std::vector<uint8_t> truncated = MakeBmp(4, 4, 24, std::vector<uint32_t>(16, 0));
    truncated.resize(truncated.size() - 5);
    ScratchFolder::Write("short.bmp", truncated);
    std::vector<uint8_t> huge = MakeBmp(1, 1, 24, rgb);
    huge[18] = 0xFF; // width 255 + 0x10000 ...
    huge[20] = 0x7F;
    ScratchFolder::Write("huge.bmp", huge);
    // Palette pictures are not read (their rows are narrower than B, G, R triplets would need).
    std::vector<uint8_t> palette = MakeBmp(4, 1, 24, std::vector<uint32_t>(4, 0));
    palette[28] = 8;
    ScratchFolder::Write("palette.bmp", palette);
    Surface s;
    for (const char* name : {"reserved.bmp", "short.bmp", "huge.bmp", "palette.bmp", "missing.bmp"}) {
        platform.messageBoxes.clear();
        EXPECT_EQ(s.LoadFromFile(name), 0) << name;
        EXPECT_TRUE(s.IsEmpty());
        EXPECT_EQ(s.width, 0);
        ASSERT_EQ(platform.messageBoxes.size(), 1u) << name;
        EXPECT_EQ(platform.messageBoxes[0], "Some File are Missing");
        EXPECT_NE(folder.LogText().find(std::string("Error : Create Bitmap failed at Surface::LoadFromBmp(") + name + ")"),
                  std::string::npos);
    }
}

// 32-bit BMPs place their colours by the masks of a bit-field file. Every readable case holds the
// colours (200, 100, 50) and (16, 240, 8): R5G6B5 0xCB26 and 0x1781.
TEST_F(ImageLoadTest, Bmp32BitFieldMasks) {
    struct Case {
        const char* what;
        uint32_t infoSize, compression;
        uint32_t masks[3];
        std::vector<uint32_t> words;
    };
    const Case readable[] = {
        {"no masks: B,G,R,x", 40, 0, {0, 0, 0}, {0xABC86432, 0x0010F008}},
        {"B,G,R,x masks", 40, 3, {0xFF0000, 0xFF00, 0xFF}, {0x00C86432, 0xFF10F008}},
        {"R,G,B,x masks", 40, 3, {0xFF, 0xFF00, 0xFF0000}, {0x003264C8, 0x0008F010}},
        {"x,B,G,R masks", 40, 3, {0xFF000000, 0xFF0000, 0xFF00}, {0xC86432FF, 0x10F00800}},
        {"10-bit channels", 40, 3, {0x3FF00000, 0xFFC00, 0x3FF}, {0x320640C8, 0x040F0020}},
        {"5-6-5 channels", 40, 3, {0xF800, 0x7E0, 0x1F}, {0xCB26, 0x1781}},
        {"masks inside a 124-byte header", 124, 3, {0xFF, 0xFF00, 0xFF0000}, {0x003264C8, 0x0008F010}},
        {"alpha bit-fields", 40, 6, {0xFF0000, 0xFF00, 0xFF}, {0x00C86432, 0x0010F008}},
    };
    Surface s;
    for (const Case& c : readable) {
        ScratchFolder::Write("m.bmp", MakeMaskedBmp(c.infoSize, c.compression, c.masks, c.words));
        ASSERT_EQ(s.LoadFromFile("m.bmp"), 1) << c.what;
        EXPECT_EQ(s.image.GetPixelValue(0, 0), 0xCB26) << c.what;
        EXPECT_EQ(s.image.GetPixelValue(1, 0), 0x1781) << c.what;
    }
    const Case refused[] = {
        {"an empty mask", 40, 3, {0, 0xFF00, 0xFF}, {0, 0}},
        {"a mask in two runs", 40, 3, {0xFF00FF, 0xFF00, 0xFF}, {0, 0}},
        {"run-length compression", 40, 1, {0, 0, 0}, {0, 0}},
    };
    for (const Case& c : refused) {
        ScratchFolder::Write("m.bmp", MakeMaskedBmp(c.infoSize, c.compression, c.masks, c.words));
        EXPECT_EQ(s.LoadFromFile("m.bmp"), 0) << c.what;
    }
    // 16 bits stay R5G6B5 whatever masks the file gives.
    ScratchFolder::Write("m.bmp", MakeMaskedBmp(40, 3, {0x7C00, 0x3E0, 0x1F}, {0x7FFF, 0x8001}, 16));
    ASSERT_EQ(s.LoadFromFile("m.bmp"), 1);
    EXPECT_EQ(s.image.GetPixelValue(0, 0), 0x7FFF);
    EXPECT_EQ(s.image.GetPixelValue(1, 0), 0x8001);
}

TEST_F(ImageLoadTest, RunLengthTgaWithAlphaIntoSurface) {
    // 3 x 2, 32-bit, bottom-up rows: bottom = red run of 3; top = raw (green a=128, blue a=255) + run white a=0.
    std::vector<uint8_t> v = TgaHeader(10, 3, 2, 32, 8, 2);
    v.insert(v.end(), {0x82, 0, 0, 255, 255});
    v.insert(v.end(), {0x01, 0, 255, 0, 128, 255, 0, 0, 255});
    v.insert(v.end(), {0x80, 255, 255, 255, 0});
    ScratchFolder::Write("bar.tga", v);
    ImageFile f;
    ASSERT_EQ(f.Load("bar.tga"), 1);
    EXPECT_EQ(f.bitsPerPixel, 32);
    EXPECT_EQ(f.alphaBits, 8);
    EXPECT_EQ(f.format, ImageFile::kColorAlpha);
    Surface s;
    ASSERT_EQ(s.LoadFromFile("BAR.TGA"), 1);
    EXPECT_EQ(s.image.GetPixelValue(0, 0), 0x07E0);
    EXPECT_EQ(s.image.GetPixelValue(1, 0), 0x001F);
    EXPECT_EQ(s.image.GetPixelValue(2, 0), 0xFFFF);
    EXPECT_EQ(s.image.GetPixelValue(0, 1), 0xF800);
    EXPECT_EQ(s.GetAlpha(0, 0), 32);
    EXPECT_EQ(s.GetAlpha(1, 0), 63);
    EXPECT_EQ(s.GetAlpha(2, 0), 0);
    EXPECT_EQ(s.GetAlpha(2, 1), 63);
    EXPECT_EQ(s.GetAlpha(3, 1), 0); // outside
}

// Both origin bits of the descriptor: bit 4 right-to-left, bit 5 top-to-bottom. The picture is
// red, green over blue, white; each file stores its pixels starting from the corner its bits name.
TEST_F(ImageLoadTest, TgaEveryOriginGivesTheSamePicture) {
    const uint8_t red[3] = {0, 0, 255}, green[3] = {0, 255, 0}, blue[3] = {255, 0, 0}, white[3] = {255, 255, 255};
    struct Case {
        int descriptor;
        const uint8_t* stored[4];
    };
    const Case cases[] = {
        {0x00, {blue, white, red, green}}, // bottom-left
        {0x10, {white, blue, green, red}}, // bottom-right
        {0x20, {red, green, blue, white}}, // top-left
        {0x30, {green, red, white, blue}}, // top-right
    };
    for (const Case& c : cases) {
        for (bool rle : {false, true}) {
            std::vector<uint8_t> v = TgaHeader(rle ? 10 : 2, 2, 2, 24, c.descriptor);
            if (rle) v.push_back(0x03); // one raw packet of four pixels
            for (const uint8_t* px : c.stored) v.insert(v.end(), px, px + 3);
            ImageFile f;
            ASSERT_EQ(f.LoadTgaMemory(v.data(), v.size()), 1) << c.descriptor;
            EXPECT_EQ(Rgb(f, 0, 0), 0xFF0000u) << c.descriptor << " rle " << rle;
            EXPECT_EQ(Rgb(f, 1, 0), 0x00FF00u) << c.descriptor << " rle " << rle;
            EXPECT_EQ(Rgb(f, 0, 1), 0x0000FFu) << c.descriptor << " rle " << rle;
            EXPECT_EQ(Rgb(f, 1, 1), 0xFFFFFFu) << c.descriptor << " rle " << rle;
        }
    }
}

TEST_F(ImageLoadTest, TgaVariantsAndRefusals) {
    // Uncompressed 24-bit stored from the top (descriptor bit 5): rows come out bottom-up.
    std::vector<uint8_t> top = TgaHeader(2, 1, 2, 24, 0x20);
    top.insert(top.end(), {0, 0, 255, 255, 0, 0}); // top red, bottom blue
    ImageFile f;
    ASSERT_EQ(f.LoadTgaMemory(top.data(), top.size()), 1);
    EXPECT_EQ(Rgb(f, 0, 0), 0xFF0000u);
    EXPECT_EQ(Rgb(f, 0, 1), 0x0000FFu);
    EXPECT_EQ(f.format, ImageFile::kColor);
    // Greyscale decodes to 8 bits, which a surface does not take.
    std::vector<uint8_t> grey = TgaHeader(3, 2, 1, 8, 0);
    grey.insert(grey.end(), {10, 20});
    ASSERT_EQ(f.LoadTgaMemory(grey.data(), grey.size()), 1);
    EXPECT_EQ(f.format, ImageFile::kGrey);
    SurfaceImage image;
    EXPECT_EQ(image.LoadFromImageFile(f), 0);

    std::vector<uint8_t> mapped = TgaHeader(1, 1, 1, 8, 0);
    mapped[1] = 1;
    mapped.push_back(0);
    std::vector<uint8_t> shortRaw = TgaHeader(2, 4, 4, 24, 0);
    shortRaw.resize(shortRaw.size() + 47);
    std::vector<uint8_t> shortRle = TgaHeader(10, 300, 1, 24, 0);
    shortRle.insert(shortRle.end(), {0xFF, 1, 2, 3, 0xFF, 1, 2, 3});
    std::vector<uint8_t> badDepth = TgaHeader(2, 1, 1, 15, 0);
    badDepth.insert(badDepth.end(), {1, 2});
    std::vector<uint8_t> badAlpha = TgaHeader(2, 1, 1, 32, 4);
    badAlpha.insert(badAlpha.end(), {1, 2, 3, 4});
    std::vector<uint8_t> tooWide = TgaHeader(10, 9000, 1, 8, 0);
    tooWide.insert(tooWide.end(), 200, 0xFF);
    for (const auto* bytes : {&mapped, &shortRaw, &shortRle, &badDepth, &badAlpha, &tooWide})
        EXPECT_EQ(f.LoadTgaMemory(bytes->data(), bytes->size()), 0);
    // A colour-mapped .tga is then tried as JPEG and GIF, and the load fails.
    ScratchFolder::Write("mapped.tga", mapped);
    EXPECT_EQ(f.Load("mapped.tga"), 0);
    EXPECT_EQ(f.loaded, 0);
}

TEST_F(ImageLoadTest, InterlacedGifComesOutInPictureOrder) {
    const int w = 2, h = 10;
    std::vector<uint8_t> idx(size_t(w * h));
    for (int r = 0; r < h; ++r)
        for (int x = 0; x < w; ++x) idx[size_t(r * w + x)] = uint8_t((r + x) % 8);
    const uint32_t palette[8] = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0x00FFFF, 0xFF00FF, 0xFFFFFF};
    for (bool interlaced : {false, true}) {
        const std::vector<uint8_t> gif = MakeGif(w, h, idx, interlaced);
        ImageFile f;
        ASSERT_EQ(f.LoadGifMemory(gif.data(), gif.size()), 1);
        EXPECT_EQ(f.width, w);
        EXPECT_EQ(f.height, h);
        EXPECT_EQ(f.bitsPerPixel, 24);
        for (int r = 0; r < h; ++r)
            for (int x = 0; x < w; ++x) EXPECT_EQ(Rgb(f, x, r), palette[(r + x) % 8]) << r << "," << x << " " << interlaced;
    }
}

TEST_F(ImageLoadTest, GifTransparentIndexIsBlackAndBadCodesEndTheImage) {
    const std::vector<uint8_t> idx = {1, 2, 3, 4, 5, 6};
    std::vector<uint8_t> gif = MakeGif(3, 2, idx, false, 2);
    ImageFile f;
    ASSERT_EQ(f.LoadGifMemory(gif.data(), gif.size()), 1);
    EXPECT_EQ(Rgb(f, 0, 0), 0xFF0000u);
    EXPECT_EQ(Rgb(f, 1, 0), 0x000000u);
    EXPECT_EQ(Rgb(f, 2, 0), 0x0000FFu);
    // Code 14 right after the first literal is beyond the table (next free is 10): the image ends
    // there, the rest stays black.
    gif = MakeGif(3, 2, idx, false, -1, 14);
    ASSERT_EQ(f.LoadGifMemory(gif.data(), gif.size()), 1);
    EXPECT_EQ(Rgb(f, 0, 0), 0xFF0000u);
    EXPECT_EQ(Rgb(f, 1, 0), 0u);
    EXPECT_EQ(Rgb(f, 2, 1), 0u);
    // Not a GIF, a zero-sized image, a file that ends in the header.
    std::vector<uint8_t> notGif = gif;
    notGif[4] = '0';
    EXPECT_EQ(f.LoadGifMemory(notGif.data(), notGif.size()), 0);
    std::vector<uint8_t> zero = MakeGif(3, 2, idx, false);
    for (size_t i = 13 + 24; i + 9 < zero.size(); ++i)
        if (zero[i] == 0x2C) {
            zero[i + 5] = 0;
            zero[i + 6] = 0;
            break;
        }
    EXPECT_EQ(f.LoadGifMemory(zero.data(), zero.size()), 0);
    // A few bytes of data cannot stand for an 8000 x 8000 picture: refused before allocating it.
    std::vector<uint8_t> claim = MakeGif(3, 2, idx, false);
    for (size_t i = 13 + 24; i + 9 < claim.size(); ++i)
        if (claim[i] == 0x2C) {
            claim[i + 5] = 0x40, claim[i + 6] = 0x1F;
            claim[i + 7] = 0x40, claim[i + 8] = 0x1F;
            break;
        }
    EXPECT_EQ(f.LoadGifMemory(claim.data(), claim.size()), 0);
    std::vector<uint8_t> cut(gif.begin(), gif.begin() + 20);
    EXPECT_EQ(f.LoadGifMemory(cut.data(), cut.size()), 0);
}

TEST_F(ImageLoadTest, JpegWithAlphaCompanionOfSameAndOtherSize) {
    ScratchFolder::Write("UIK/pic.jpg", MakeJpeg(16, 8, 200, 100, 50));
    ScratchFolder::Write("UIK/pic_a.jpg", MakeJpeg(16, 8, 128, 128, 128));
    ScratchFolder::Write("UIK/other.jpg", MakeJpeg(16, 8, 10, 20, 30));
    ScratchFolder::Write("UIK/other_A.JPG", MakeJpeg(8, 8, 255, 255, 255));
    ImageFile f;
    ASSERT_EQ(f.Load("UIK\\pic.jpg"), 1);
    EXPECT_EQ(f.bitsPerPixel, 32);
    EXPECT_EQ(f.alphaBits, 8);
    EXPECT_EQ(f.format, ImageFile::kColorAlpha);
    Surface s;
    ASSERT_EQ(s.LoadFromFile("UIK\\pic.jpg"), 1);
    EXPECT_EQ(s.width, 16);
    // Flat colours survive quality 100 within a step; alpha = companion's blue >> 2.
    const Color c = s.GetPixel(5, 5);
    EXPECT_NEAR(c.R(), 200, 8);
    EXPECT_NEAR(c.G(), 100, 4);
    EXPECT_NEAR(c.B(), 50, 8);
    EXPECT_NEAR(s.GetAlpha(5, 5), 32, 1);

    ASSERT_EQ(f.Load("UIK\\other.jpg"), 1);
    EXPECT_EQ(f.bitsPerPixel, 24);
    EXPECT_EQ(f.format, ImageFile::kColor);
    ASSERT_EQ(s.LoadFromFile("UIK\\other.jpg"), 1);
    EXPECT_EQ(s.image.AlphaMap(), nullptr);
}

TEST_F(ImageLoadTest, GifWithGifCompanionAndBmpRefusal) {
    const std::vector<uint8_t> idx = {7, 7, 7, 7};
    ScratchFolder::Write("g.gif", MakeGif(2, 2, idx, false));
    ScratchFolder::Write("g_A.GIF", MakeGif(2, 2, {0, 3, 3, 0}, false)); // blue 0 / 255
    ImageFile f;
    ASSERT_EQ(f.Load("g.gif"), 1);
    EXPECT_EQ(f.bitsPerPixel, 32);
    Surface s;
    ASSERT_EQ(s.LoadFromFile("g.gif"), 1);
    EXPECT_EQ(s.GetAlpha(0, 0), 0);
    EXPECT_EQ(s.GetAlpha(1, 0), 63);
    EXPECT_EQ(s.GetAlpha(0, 1), 63);
    EXPECT_EQ(s.GetAlpha(1, 1), 0);
    // A BMP under another name is refused by the decoders.
    ScratchFolder::Write("fake.jpg", MakeBmp(1, 1, 24, {0xFFFFFF}));
    EXPECT_EQ(f.Load("fake.jpg"), 0);
    EXPECT_EQ(s.LoadFromFile("fake.jpg"), 0);
    EXPECT_TRUE(platform.messageBoxes.empty());
}

// Library warnings are recovered from by the library itself: such pictures decode whole.
TEST_F(ImageLoadTest, JpegWithLibraryWarningsDecodesWhole) {
    // Tall, so that half of the coded data holds whole rows of blocks.
    const std::vector<uint8_t> clean = MakeJpeg(32, 512, 200, 100, 50);
    ImageFile reference;
    ASSERT_EQ(reference.LoadJpegMemory(clean.data(), clean.size()), 1);
    // Offset of a marker (0xFF, code) in the file.
    auto markerAt = [&](uint8_t code) {
        for (size_t i = 0; i + 1 < clean.size(); ++i)
            if (clean[i] == 0xFF && clean[i + 1] == code) return std::ptrdiff_t(i);
        return std::ptrdiff_t(-1);
    };
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        bool sameAsClean; // else only the top row is
    };
    std::vector<uint8_t> beforeScan = clean, beforeEnd = clean;
    ASSERT_GT(markerAt(0xDA), 0);
    beforeScan.insert(beforeScan.begin() + markerAt(0xDA), {0x12, 0x34, 0x56});
    beforeEnd.insert(beforeEnd.end() - 2, {0x00, 0x00});
    // Cut halfway through the coded data of the scan.
    ASSERT_GT(markerAt(0xD9), markerAt(0xDA));
    const std::vector<uint8_t> cut(clean.begin(), clean.begin() + (markerAt(0xDA) + markerAt(0xD9)) / 2);
    const Case cases[] = {
        {"extraneous bytes before the scan", beforeScan, true},
        {"extraneous bytes before the end marker", beforeEnd, true},
        {"data that ends early", cut, false},
    };
    const size_t rowBytes = 32 * 3;
    for (const Case& c : cases) {
        ImageFile f;
        ASSERT_EQ(f.LoadJpegMemory(c.bytes.data(), c.bytes.size()), 1) << c.what;
        EXPECT_EQ(f.width, 32) << c.what;
        EXPECT_EQ(f.height, 512) << c.what;
        ASSERT_EQ(f.pixels.size(), reference.pixels.size()) << c.what;
        if (c.sameAsClean) {
            EXPECT_EQ(f.pixels, reference.pixels) << c.what;
        } else {
            // Rows are bottom-up: the picture's top row is the last in the buffer.
            const auto top = f.pixels.end() - std::ptrdiff_t(rowBytes);
            EXPECT_TRUE(std::equal(top, f.pixels.end(), reference.pixels.end() - std::ptrdiff_t(rowBytes))) << c.what;
        }
    }
    EXPECT_NEAR(reference.pixels[0], 50, 2);
    EXPECT_NEAR(reference.pixels[1], 100, 2);
    EXPECT_NEAR(reference.pixels[2], 200, 2);
}

TEST_F(ImageLoadTest, CorruptJpegFailsQuietly) {
    std::vector<uint8_t> jpeg = MakeJpeg(32, 32, 1, 2, 3);
    ImageFile f;
    // Cut inside the header: no picture to recover.
    std::vector<uint8_t> cut(jpeg.begin(), jpeg.begin() + 40);
    EXPECT_EQ(f.LoadJpegMemory(cut.data(), cut.size()), 0);
    std::vector<uint8_t> junk(100, 0xFF);
    EXPECT_EQ(f.LoadJpegMemory(junk.data(), junk.size()), 0);
    EXPECT_EQ(f.LoadJpegMemory(jpeg.data(), jpeg.size()), 1);
    EXPECT_EQ(f.width, 32);
    // A greyscale JPEG comes out as B, G, R like any other.
    const std::vector<uint8_t> grey = MakeJpeg(8, 8, 90, 0, 0, true);
    ASSERT_EQ(f.LoadJpegMemory(grey.data(), grey.size()), 1);
    EXPECT_EQ(f.bitsPerPixel, 24);
    ASSERT_EQ(f.pixels.size(), size_t(8 * 8 * 3));
    EXPECT_NEAR(f.pixels[0], 90, 2);
    EXPECT_EQ(f.pixels[0], f.pixels[2]);
}

} // namespace
} // namespace tb
