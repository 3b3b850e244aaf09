// Outline text in place of GDI fonts: a face matched by fontconfig, rendered with FreeType into R5G6B5 pixels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>


namespace tb {

// What a GDI font description asks for, as far as it changes the look here.
struct TextStyle {
    std::string faceName = "Tahoma";
    int height = 16;  // > 0 cell height, < 0 character height, 0 a default of 16
    int width = 0;    // average character width, 0 for the face's own proportions
    int weight = 400; // 100..900 as GDI's FW_ values
    int italic = 0;
    int underline = 0;
    int strikeOut = 0;
    int charSet = 222; // THAI_CHARSET reads bytes as TIS-620, every other set as Windows-1252
};

// Pixel rectangle text is cut to: left and top inclusive, right and bottom exclusive.
struct TextClip {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// One face at one size. The face is the best fontconfig match for the name, weight and slant,
// falling back to DejaVu Sans. Glyphs are rendered once per byte and kept.
class TextRenderer {
public:
    // Largest height or width in pixels a face is made at (larger requests are cut to it).
    static constexpr int kMaxPixelSize = 480;

    // Null when no face at all can be loaded (the text then draws nothing).
    static std::unique_ptr<TextRenderer> Create(const TextStyle& style);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // Sum of the advances of the bytes, in pixels.
    int MeasureLine(const char* bytes, size_t length);
    // Draws one line with the top of its cell at y (text align left, top), coverage-blended in the
    // colour (0x00RRGGBB) into the R5G6B5 pixels and cut to clip and to the buffer.
    void DrawLine(uint16_t* pixels, int width, int height, int pitchPixels, int x, int y, const char* bytes,
                  size_t length, uint32_t rgb, const TextClip& clip);
    // Path of the font file in use.
    const std::string& FacePath() const;

private:
    struct Impl;
    explicit TextRenderer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m_impl;
};

} // namespace tb
