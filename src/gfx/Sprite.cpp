/*
 * Reads a sprite file into an in-memory tree (sprite, named actions, layers,
 * picture/position/alpha key tracks) and answers time-based queries on it. Sprite::LoadFromReader
 * checks the header, clears the sprite and then reads down the tree, each level's ReadFromStream
 * reading its own fields and its children's in file order, so any failed read stops the whole
 * load. Pictures take their surfaces from the shared picture cache under upper-cased path keys and
 * hand them back on Release. Layer queries map a time to a key index with KeyIndex, and action
 * queries combine the answers of all layers.
 */
#include "gfx/Sprite.h"

#include <climits>
#include <cmath>
#include <cstring>

#include "gfx/PictureCache.h"
#include "gfx/SpriteFile.h"
#include "gfx/Surface.h"
#include "util/FileReader.h"
#include "util/Log.h"
#include "util/SortedNames.h"

namespace tb {

// ---- reading helpers ---------------------------------------------------------------------------

namespace spriteio {

// A length below 1 succeeds without touching `value`, so the caller's string keeps what it held; a
// length beyond the remaining bytes fails before any copy is made.
int ReadString(FileReader& reader, string& value) {
    int32_t length;
    if (!reader.ReadI32(length)) return 0;
    if (length < 1) return 1;
    if (size_t(length) > reader.Remaining()) return 0;
    value = string(reinterpret_cast<const char*>(reader.Data() + reader.Tell()), size_t(length));
    return reader.Skip(size_t(length));
}

// Rejects counts that could not fit in the rest of the file even at the smallest entry size: with
// 100 bytes left and 4 bytes an entry, at most 25 entries pass. This keeps a corrupt count from
// driving a long loop.
int ReadCount(FileReader& reader, size_t minBytesPerEntry, int32_t& count) {
    if (!reader.ReadI32(count)) return 0;
    if (count < 0) return 0;
    return size_t(count) <= reader.Remaining() / minBytesPerEntry ? 1 : 0;
}

// Returns 0 when the length-prefixed magic does not match and -1 when only the version is wrong,
// so the caller can report the two cases apart.
int ReadHeader(FileReader& reader, const char* magic) {
    const size_t n = std::strlen(magic);
    int32_t length;
    if (!reader.ReadI32(length) || length < 0 || size_t(length) != n) return 0;
    char bytes[32];
    if (reader.Read(bytes, n) != n || std::memcmp(bytes, magic, n) != 0) return 0;
    int32_t version;
    if (!reader.ReadI32(version) || version != 1) return -1;
    return 1;
}

} // namespace spriteio

namespace {

// Smallest number of bytes one entry of each list can take in a file.
constexpr size_t kFlagBytes = 4;         // a present flag (null entries) or one float time
// Used by Sprite::ReadFromStream, where each action entry needs at least these bytes.
constexpr size_t kActionBytes = 8;       // name length + layer count

// Half away from zero, saturated to the int range (NaN gives 0) so hostile floats stay defined.
int RoundToInt(float v) {
    // Only NaN compares unequal to itself.
    if (!(v == v)) return 0;
    const double r = std::round(double(v));
    if (r >= double(INT_MAX)) return INT_MAX;
    if (r <= double(INT_MIN)) return INT_MIN;
    return int(r);
}

// Bounds such as right = left + width - 1 are summed in 64 bits and clamped here rather than
// overflowing int.
int32_t Saturate(int64_t v) {
    if (v > INT32_MAX) return INT32_MAX;
    if (v < INT32_MIN) return INT32_MIN;
    return int32_t(v);
}

// Appends to `times` without clearing it first.
int ReadTimes(FileReader& reader, GrowArray<float>& times) {
    int32_t n;
    if (!spriteio::ReadCount(reader, kFlagBytes, n)) return 0;
    for (int32_t i = 0; i < n; ++i) {
        float t;
        if (!reader.ReadF32(t)) return 0;
        times.push_back(t);
    }
    return 1;
}

// The key index for time t: the last of the leading keys at or before t, -1 when none. A looping
// track of non-zero length L first wraps t to t - L x trunc(t / L).
long KeyIndex(const GrowArray<float>& times, int loop, float& t) {
    // Example: times {0, 1, 2} with loop gives L = 2, and t = 5 becomes 5 - 2 x 2 = 1. The wrapped
    // t is written back for the caller's interpolation. A negative t keeps its sign after wrapping
    // and so finds no key.
    const size_t n = times.size();
    if (loop && n > 0) {
        const float length = times[n - 1];
        if (length != 0.0f) t = t - length * std::trunc(t / length);
    }
    size_t count = 0;
    while (count < n && times[count] <= t) ++count;
    return long(count) - 1;
}

// Interpolating lookup shared by the position and alpha tracks. Key lists shorter than their time
// lists (invalid files) are read as if the missing keys were null.
template <typename T>
int LookupValue(const GrowArray<std::optional<T>>& keys, const GrowArray<float>& times, int loop,
                int interpolate, float t, T& out) {
    // `t` is wrapped in place here, so the interpolation fraction below uses the looped time.
    const long i = KeyIndex(times, loop, t);
    if (i < 0 || size_t(i) >= keys.size() || !keys[size_t(i)]) return 0;
    const T& here = *keys[size_t(i)];
    if (!interpolate) {
        out = here;
        return 1;
    }
    size_t next = size_t(i) + 1;
    // Past the last key, a looping track blends toward the first key; a non-looping one holds its
    // last key.
    if (next >= times.size()) next = loop ? 0 : size_t(i);
    // Equal times would divide by zero, so the key is held instead. Example: times {0, 2}, keys 10
    // and 20, t = 0.5 gives f = 0.25 and out = 12.5.
    if (next < keys.size() && keys[next] && times[next] != times[size_t(i)]) {
        const float f = (t - times[size_t(i)]) / (times[next] - times[size_t(i)]);
        out = here + (*keys[next] - here) * f;
    } else {
        out = here;
    }
    return 1;
}

// The last entry, not the largest; an empty track counts as 0.
float LastTime(const GrowArray<float>& times) { return times.empty() ? 0.0f : times[times.size() - 1]; }

} // namespace

// ---- SpritePicture -----------------------------------------------------------------------------

void SpritePicture::Release() {
    // Only a picture that acquired a key owns a cache reference, so one that never loaded releases
    // nothing.
    if (!m_key.empty() && m_cache) m_cache->Release(m_key);
    m_key = string();
    surface = nullptr;
}

int SpritePicture::Load(const string& imagePath) {
    // Releasing first means a failed load leaves the picture empty rather than holding its old
    // surface.
    Release();
    if (!m_cache) return 0;
    // Upper-casing makes paths that differ only in case share one cache entry.
    const string key = imagePath.Upper();
    Surface* loaded = nullptr;
    if (!m_cache->Acquire(key, &loaded)) return 0;
    m_key = key;
    surface = loaded;
    return 1;
}

int SpritePicture::ReadFromStream(FileReader& reader) {
    if (!spriteio::ReadString(reader, path)) return 0;
    // Every field is read before the image is loaded, so a missing image never puts the rest of
    // the file out of step.
    int32_t key, useKey, hasRect;
    if (!reader.ReadI32(key) || !reader.ReadI32(useKey) || !reader.ReadI32(hasRect)) return 0;
    // Only 1 turns the source rectangle on; any other value reads no rectangle fields.
    colorKey = Color(uint32_t(key));
    useColorKey = useKey;
    hasSourceRect = hasRect == 1;
    if (hasSourceRect) {
        if (!reader.ReadI32(sourceRect.left) || !reader.ReadI32(sourceRect.top) ||
            !reader.ReadI32(sourceRect.right) || !reader.ReadI32(sourceRect.bottom))
            return 0;
    }
    // A missing image is reported but still returns 1; the picture stays without a surface.
    if (!Load(path)) ReportError("Error : Can't load bmp in SpritePicture::ReadFromStream:" + path);
    return 1;
}

int SpritePicture::GetWidth() const {
    // The rectangle is inclusive: left 10 and right 19 give a width of 10.
    if (hasSourceRect) return Saturate(int64_t(sourceRect.right) - sourceRect.left + 1);
    return surface ? surface->GetWidth() : 0;
}

int SpritePicture::GetHeight() const {
    if (hasSourceRect) return Saturate(int64_t(sourceRect.bottom) - sourceRect.top + 1);
    return surface ? surface->GetHeight() : 0;
}

// ---- SpriteLayer -------------------------------------------------------------------------------

int SpriteLayer::ReadFromStream(FileReader& reader) {
    if (!spriteio::ReadString(reader, name)) return 0;

    const int picturesOk = spriteio::ReadFlaggedList(reader, pictures, [&] {
        auto picture = std::make_unique<SpritePicture>(m_cache);
        const int ok = picture->ReadFromStream(reader);
        // The picture is appended even when its read failed, so the list keeps the partly read
        // entry; the position and alpha entries are appended only after both reads succeed.
        pictures.push_back(std::move(picture));
        return ok;
    });
    if (!picturesOk || !ReadTimes(reader, pictureTimes)) return 0;

    const int positionsOk = spriteio::ReadFlaggedList(reader, positions, [&] {
        Vec2 p;
        if (!reader.ReadF32(p.x) || !reader.ReadF32(p.y)) return 0;
        positions.push_back(p);
        return 1;
    });
    if (!positionsOk || !ReadTimes(reader, positionTimes)) return 0;

    const int alphasOk = spriteio::ReadFlaggedList(reader, alphas, [&] {
        float a;
        if (!reader.ReadF32(a)) return 0;
        alphas.push_back(a);
        return 1;
    });
    if (!alphasOk || !ReadTimes(reader, alphaTimes)) return 0;

    int32_t flags[5];
    for (int32_t& f : flags)
        if (!reader.ReadI32(f)) return 0;
    // The five flags come in this fixed file order after the three tracks.
    pictureLoop = flags[0];
    positionLoop = flags[1];
    positionInterpolate = flags[2];
    alphaLoop = flags[3];
    alphaInterpolate = flags[4];
    return 1;
}

SpritePicture* SpriteLayer::GetPicture(float t) const {
    const long i = KeyIndex(pictureTimes, pictureLoop, t);
    // A picture list shorter than its time list gives no picture for the missing keys.
    if (i < 0 || size_t(i) >= pictures.size()) return nullptr;
    return pictures[size_t(i)].get();
}

int SpriteLayer::GetPosition(float t, Vec2& out) const {
    return LookupValue(positions, positionTimes, positionLoop, positionInterpolate, t, out);
}

int SpriteLayer::GetOpacity(float t, float& out) const {
    return LookupValue(alphas, alphaTimes, alphaLoop, alphaInterpolate, t, out);
}

int SpriteLayer::GetBounds(float t, Rect& out) const {
    const SpritePicture* picture = GetPicture(t);
    Vec2 p;
    if (!picture || !GetPosition(t, p)) return 0;
    const int x0 = RoundToInt(p.x);
    const int y0 = RoundToInt(p.y);
    out.left = x0;
    out.top = y0;
    // A zero-width picture gives right = left - 1.
    out.right = Saturate(int64_t(x0) + picture->GetWidth() - 1);
    out.bottom = Saturate(int64_t(y0) + picture->GetHeight() - 1);
    return 1;
}

float SpriteLayer::GetDuration() const {
    float d = LastTime(pictureTimes);
    const float p = LastTime(positionTimes);
    const float a = LastTime(alphaTimes);
    // The longest of the three tracks; with all three empty the duration is 0.
    if (p > d) d = p;
    if (a > d) d = a;
    return d;
}

// mode 1: the rounded point lies inside the picture. mode 2: inside and the pixel there is not the
// key colour. mode 0: for a keyed picture or one with an alpha map, inside, a non-zero alpha-map
// value (no map reads 0) and not the key colour; otherwise as mode 1. Pixels and map values are
// read at the point offset by the source rectangle's corner. Keys compare as display pixels, the
// way the blitters test them.
int SpriteLayer::HitTest(Vec2 point, Vec2 base, float t, int mode) const {
    // Modes outside 0..2 never hit.
    if (mode < 0 || mode > 2) return 0;
    const SpritePicture* picture = GetPicture(t);
    Vec2 p;
    if (!picture || !GetPosition(t, p)) return 0;
    // The point is made relative to the layer's top-left corner, at base plus the layer's position
    // at t.
    const Vec2 local = point - (base + p);
    const int x = RoundToInt(local.x);
    const int y = RoundToInt(local.y);
    const bool inside = x >= 0 && y >= 0 && x < picture->GetWidth() && y < picture->GetHeight();
    if (!inside) return 0;

    const Surface* surface = picture->surface;
    const bool usesMap = picture->useColorKey || (surface && surface->image.AlphaMap() != nullptr);
    // These cases need no pixel, so they hit even when the surface is missing.
    if (mode == 1 || (mode == 0 && !usesMap)) return 1;
    if (!surface) return 0;
    // Added in 64 bits so a large rectangle corner cannot overflow; a point that falls off the
    // surface misses even though it is inside the picture.
    const int64_t sx = int64_t(x) + (picture->hasSourceRect ? picture->sourceRect.left : 0);
    const int64_t sy = int64_t(y) + (picture->hasSourceRect ? picture->sourceRect.top : 0);
    if (sx < 0 || sy < 0 || sx >= surface->GetWidth() || sy >= surface->GetHeight()) return 0;
    // Both sides go through ToPixel, so colours that differ only in bits the display format drops
    // still match.
    const bool isKey = surface->GetPixel(int(sx), int(sy)).ToPixel() == picture->colorKey.ToPixel();
    if (mode == 2) return isKey ? 0 : 1;
    return surface->GetAlpha(int(sx), int(sy)) != 0 && !isKey ? 1 : 0;
}

// ---- SpriteAction ------------------------------------------------------------------------------

int SpriteAction::ReadFromStream(FileReader& reader) {
    return spriteio::ReadFlaggedList(reader, layers, [&] {
        auto layer = std::make_unique<SpriteLayer>(m_cache);
        const int ok = layer->ReadFromStream(reader);
        layers.push_back(std::move(layer));
        return ok;
    });
}

int SpriteAction::GetBounds(float t, Rect& out) const {
    // The first layer with bounds seeds the union, so no sentinel rectangle is needed.
    bool any = false;
    Rect u;
    for (const auto& layer : layers) {
        Rect r;
        if (!layer || !layer->GetBounds(t, r)) continue;
        if (!any) {
            u = r;
            any = true;
            continue;
        }
        if (r.left < u.left) u.left = r.left;
        if (r.top < u.top) u.top = r.top;
        if (r.right > u.right) u.right = r.right;
        if (r.bottom > u.bottom) u.bottom = r.bottom;
    }
    // With no layer giving bounds the result is an all-zero rectangle and 0.
    out = any ? u : Rect{0, 0, 0, 0};
    return any ? 1 : 0;
}

int SpriteAction::HitTest(Vec2 point, Vec2 base, float t, int mode) const {
    // Layers are tried in list order, and the index of the first that hits is returned; -1 when
    // none hits.
    for (size_t i = 0; i < layers.size(); ++i)
        if (layers[i] && layers[i]->HitTest(point, base, t, mode)) return int(i);
    return -1;
}

float SpriteAction::GetDuration() const {
    float d = 0.0f;
    bool any = false;
    for (const auto& layer : layers) {
        if (!layer) continue;
        const float ld = layer->GetDuration();
        // `any` lets the first layer's duration stand even when it is negative; with no layers the
        // result is 0.
        if (!any || ld > d) d = ld;
        any = true;
    }
    return d;
}

// ---- Sprite ------------------------------------------------------------------------------------

Sprite::~Sprite() = default;

void Sprite::Clear() {
    // All three lists are emptied together; their entries correspond, and m_index points into
    // m_actions.
    m_index.clear();
    m_actionNames.clear();
    m_actions.clear();
    m_name = string();
}

int Sprite::AddAction(const string& actionName, std::unique_ptr<SpriteAction> action) {
    const string key = actionName.Upper();
    // m_index is sorted by name for lookup, while m_actionNames and m_actions keep insertion order
    // for GetAction and GetActionName.
    auto nameOf = [this](size_t i) { return m_index[i].name.c_str(); };
    // On a duplicate the unique_ptr is dropped on return, destroying the action and releasing its
    // pictures.
    if (FindSortedName(m_index.size(), key.c_str(), nameOf) >= 0) return 0;
    const size_t at = SortedInsertPosition(m_index.size(), key.c_str(), nameOf);
    // action.get() is taken here, before the push_back below moves the pointer away.
    m_index.insert(at, IndexEntry{key, action.get()});
    m_actionNames.push_back(key);
    m_actions.push_back(std::move(action));
    return 1;
}

SpriteAction* Sprite::FindAction(const string& actionName) const {
    const string key = actionName.Upper();
    const long i = FindSortedName(m_index.size(), key.c_str(),
                                  [this](size_t k) { return m_index[k].name.c_str(); });
    return i >= 0 ? m_index[size_t(i)].action : nullptr;
}

SpriteAction* Sprite::GetAction(size_t index) const {
    return index < m_actions.size() ? m_actions[index].get() : nullptr;
}

const string& Sprite::GetActionName(size_t index) const {
    // An out-of-range index gets this empty string, which lives as long as the program, so the
    // returned reference stays valid.
    static const string kNone;
    return index < m_actionNames.size() ? m_actionNames[index] : kNone;
}

int Sprite::ReadFromStream(FileReader& reader) {
    if (!spriteio::ReadString(reader, m_name)) return 0;
    int32_t n;
    if (!spriteio::ReadCount(reader, kActionBytes, n)) return 0;
    for (int32_t i = 0; i < n; ++i) {
        string actionName;
        if (!spriteio::ReadString(reader, actionName)) return 0;
        auto action = std::make_unique<SpriteAction>(m_cache);
        // The action is added even when its read failed, so the partly read action stays in the
        // sprite after the 0 return.
        const int ok = action->ReadFromStream(reader);
        // A duplicate name is dropped here (its pictures are released with it).
        AddAction(actionName, std::move(action));
        if (!ok) return 0;
    }
    return 1;
}

int Sprite::LoadFromFile(const char* path) {
    FileReader reader;
    if (!reader.Open(path)) {
        ReportError(string("Can't open file in Sprite::LoadFromFile:") + path);
        return 0;
    }
    return LoadFromReader(reader, path);
}

int Sprite::LoadFromReader(FileReader& reader, const char* path) {
    // The header is checked before Clear, so a file with a bad header or version leaves the
    // sprite's current contents unchanged.
    const int header = spriteio::ReadHeader(reader, spritefile::kSpriteMagic);
    if (header == 0) {
        ReportError(string("Error : Invalid file header in SpriteObj::LoadFromFile:") + path);
        return 0;
    }
    if (header < 0) {
        ReportError(string("Error : Invalid version in Sprite::LoadFromFile:") + path);
        return 0;
    }
    // After Clear a data error leaves the sprite holding whatever was read before the failure.
    Clear();
    if (!ReadFromStream(reader)) {
        ReportError(string("Error : Corrupt data in Sprite::LoadFromFile:") + path);
        return 0;
    }
    return 1;
}

} // namespace tb
