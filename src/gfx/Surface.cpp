#include "gfx/Surface.h"

#include <algorithm>

#include "app/Log.h"
#include "gfx/ImageFile.h"

namespace tb {

namespace {

BlendTable MakeBlendTable() {
    BlendTable table{};
    for (int k = 0; k <= 64; ++k)
        for (int v = 0; v < 256; ++v) table.t[k][v] = uint8_t((v * k + 32) >> 6);
    return table;
}

} // namespace

const BlendTable& GetBlendTable() {
    static const BlendTable table = MakeBlendTable();
    return table;
}

SurfaceImage::~SurfaceImage() = default;

int SurfaceImage::Create(int w, int h) {
    Release();
    if (w < 1 || h < 1 || w > kMaxImageSide || h > kMaxImageSide) return 0;
    pixels.assign(size_t(w) * size_t(h), 0);
    width = w;
    height = h;
    return 1;
}

int SurfaceImage::LoadFromBmp(const char*) { return 0; }
int SurfaceImage::LoadFromBmpMemory(const uint8_t*, size_t) { return 0; }
int SurfaceImage::LoadFromImage(const char*) { return 0; }
int SurfaceImage::LoadFromImageFile(const ImageFile&) { return 0; }

void SurfaceImage::Release() {
    std::vector<uint16_t>().swap(pixels);
    std::vector<uint8_t>().swap(alpha);
    width = height = 0;
    hasAlpha = 0;
    hasColorKey = 0;
    mirroredAlpha = 0;
}

int SurfaceImage::SetAlphaMap(std::vector<uint8_t> map) {
    if (map.size() != pixels.size() || pixels.empty()) return 0;
    alpha = std::move(map);
    hasAlpha = 1;
    return 1;
}

void SurfaceImage::ClearAlphaMap() {
    std::vector<uint8_t>().swap(alpha);
    hasAlpha = 0;
}

int SurfaceImage::SetColorKey(Color color) {
    colorKey = color.ToPixel();
    hasColorKey = 1;
    return 1;
}

int SurfaceImage::Clear(Color color) {
    std::fill(pixels.begin(), pixels.end(), color.ToPixel());
    return 1;
}

int SurfaceImage::FillRect(int left, int top, int right, int bottom, Color color) {
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, width);
    bottom = std::min(bottom, height);
    const uint16_t p = color.ToPixel();
    for (int y = top; y < bottom; ++y) std::fill(Row(y) + left, Row(y) + std::max(left, right), p);
    return 1;
}

int SurfaceImage::SetPixel(int x, int y, Color color) {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    Row(y)[x] = color.ToPixel();
    return 1;
}

uint16_t SurfaceImage::GetPixelValue(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    return Row(y)[x];
}

int SurfaceImage::Blt(const SurfaceImage&, int, int, int, int, int, int, bool, uint16_t, bool) { return 0; }
int SurfaceImage::BltStretch(const SurfaceImage&, int, int, int, int) { return 0; }
int SurfaceImage::BlitPlain(const SurfaceImage&, int, int, int, int, int, int, int, Color, int, float) { return 0; }
int SurfaceImage::BlitSmooth(const SurfaceImage&, int, int, int, int, float, float, int, Color, int, float) { return 0; }
int SurfaceImage::BlitAdditive(const SurfaceImage&, int, int, int, int, int, int, int, Color, int, float) { return 0; }
int SurfaceImage::BlitMirrored(const SurfaceImage&, int, int, int, int, int, int, int, Color, int, float, int) { return 0; }
int SurfaceImage::BlitStretched(const SurfaceImage&, int, int, int, int, int, int, int, int, int, Color, int, float) { return 0; }
int SurfaceImage::BlitTinted(const SurfaceImage&, int, int, int, int, int, int, int, Color, Color) { return 0; }
int SurfaceImage::BlitRotated(const SurfaceImage&, int, int, int, int, float, float, int, Color, int, float) { return 0; }

void SurfaceImage::ResetRotationClip() {
    rotationClipLeft = rotationClipTop = rotationClipRight = rotationClipBottom = kUnsetClipEdge;
}

int GC::SelectSurface(SurfaceImage* surface) {
    target = surface;
    return 1;
}

int GC::Draw(const SurfaceImage&, int, int, int, int, float, float, int, Color, int, float) { return 0; }
int GC::DrawLine(int, int, int, int, Color, int) { return 0; }
int GC::FillRect(int left, int top, int right, int bottom, Color color) {
    return target ? target->FillRect(left, top, right, bottom, color) : 0;
}
int GC::SetPixel(int x, int y, Color color) { return target ? target->SetPixel(x, y, color) : 0; }
int GC::Clear(Color color) { return target ? target->Clear(color) : 0; }

Surface::~Surface() { Release(); }

int Surface::Create(int w, int h) {
    Release();
    if (!image.Create(w, h)) return 0;
    width = w;
    height = h;
    return 1;
}

int Surface::LoadFromFile(const char*) { return 0; }

void Surface::Release() {
    gc.reset();
    image.Release();
    width = height = 0;
}

Color Surface::GetPixel(int x, int y) const { return Color::FromPixel(image.GetPixelValue(x, y)); }

int Surface::GetAlpha(int x, int y) const {
    const uint8_t* map = image.AlphaMap();
    if (!map || x < 0 || y < 0 || x >= width || y >= height) return 0;
    return map[size_t(y) * size_t(width) + size_t(x)];
}

int Surface::CreateGC() {
    gc = std::make_unique<GC>();
    gc->tint = 0;
    gc->tintColor = Color(0xFFFFFF);
    if (!gc->SelectSurface(&image)) {
        ReportError("Error : SelectSurface failed in Surface::CreateGC");
        gc.reset();
        return 0;
    }
    return 1;
}

int Surface::DestroyGC() {
    gc.reset();
    return 1;
}

} // namespace tb
