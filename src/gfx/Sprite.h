// Keyframe-animated sprites: pictures from the shared cache, layers with picture / position /
// opacity tracks, named actions, and the sprite file (.spr) loader.
#pragma once

#include <memory>
#include <optional>

#include "util/Color.h"
#include "util/FileReader.h"
#include "util/GrowArray.h"
#include "util/String.h"
#include "util/Vec2.h"

namespace tb {

class Gf2D;
class PictureCache;
class Surface;

// One picture reference. The surface belongs to the cache; the picture holds one reference to
// its entry while it is loaded.
class SpritePicture {
public:
    explicit SpritePicture(PictureCache* cache = nullptr) : m_cache(cache) {}
    ~SpritePicture() { Release(); }
    SpritePicture(const SpritePicture&) = delete;
    SpritePicture& operator=(const SpritePicture&) = delete;

    // Upper-cases the path, releases the picture held and acquires the new one. 0 when the image
    // cannot be loaded (the picture is then empty).
    int Load(const string& imagePath);
    void Release();
    // Reads a picture record. The record's fields are always read in full, even when its image
    // fails to load (logged; the picture stays empty). 0 only when the record itself is cut short.
    int ReadFromStream(FileReader& reader);

    // Drawn width and height: the source rectangle's when there is one, else the surface's
    // (0 without a surface).
    int GetWidth() const;
    int GetHeight() const;
    int Draw(Gf2D& device, Vec2 position, int useAlpha, float alpha) const;

    PictureCache* GetCache() const { return m_cache; }
    void SetCache(PictureCache* cache) { Release(); m_cache = cache; }

    string path;               // as stored in the file
    Surface* surface = nullptr; // from the cache; null until loaded
    Color colorKey;
    int useColorKey = 0;
    bool hasSourceRect = false;
    Rect sourceRect; // inclusive edges

private:
    PictureCache* m_cache = nullptr;
    string m_key; // upper-cased path of the cache entry held, empty when none
};

// One animated part of an action: three tracks over time.
class SpriteLayer {
public:
    explicit SpriteLayer(PictureCache* cache = nullptr) : m_cache(cache) {}

    int ReadFromStream(FileReader& reader);

    // Track lookup at time t; null / 0 when the track has no key at t.
    SpritePicture* GetPicture(float t) const;
    int GetPosition(float t, Vec2& out) const;
    int GetOpacity(float t, float& out) const;
    // Placement of the picture at t: (x0, y0, x0 + w - 1, y0 + h - 1) with the position rounded
    // half away from zero. 0 without a picture or a position.
    int GetBounds(float t, Rect& out) const;
    // The largest last key time of the three tracks (0 for an empty track).
    float GetDuration() const;
    // Whether point hits the picture placed at base + position (modes in the .cpp).
    int HitTest(Vec2 point, Vec2 base, float t, int mode) const;
    // Draws the layer with base position b (the caller has set up the device's modes).
    void Draw(Gf2D& device, Vec2 base, float t) const;

    string name;
    GrowArray<std::unique_ptr<SpritePicture>> pictures;
    GrowArray<float> pictureTimes;
    GrowArray<std::optional<Vec2>> positions;
    GrowArray<float> positionTimes;
    GrowArray<std::optional<float>> alphas;
    GrowArray<float> alphaTimes;
    int pictureLoop = 0;
    int positionLoop = 0;
    int positionInterpolate = 0;
    int alphaLoop = 0;
    int alphaInterpolate = 0;

private:
    PictureCache* m_cache = nullptr;
};

// A stack of layers; layer 0 is drawn last, on top.
class SpriteAction {
public:
    explicit SpriteAction(PictureCache* cache = nullptr) : m_cache(cache) {}

    int ReadFromStream(FileReader& reader);

    // Draws every layer from the last to the first at position and time t. With the device's
    // rotation on, the layers are drawn in screen coordinates about the sprite's anchor and
    // origin and clip are left as they were.
    int Draw(Gf2D& device, Vec2 position, float t) const;
    // Union of the layers' bounds; 0 and (0,0,0,0) when no layer has bounds at t.
    int GetBounds(float t, Rect& out) const;
    // Index of the first layer (from layer 0) that is hit, or -1.
    int HitTest(Vec2 point, Vec2 base, float t, int mode) const;
    float GetDuration() const;

    size_t LayerCount() const { return layers.size(); }
    SpriteLayer* GetLayer(size_t index) const { return index < layers.size() ? layers[index].get() : nullptr; }

    GrowArray<std::unique_ptr<SpriteLayer>> layers; // entries may be null

private:
    PictureCache* m_cache = nullptr;
};

// A named set of actions, looked up by index (file order) or by name (upper-cased).
class Sprite {
public:
    explicit Sprite(PictureCache* cache = nullptr) : m_cache(cache) {}
    virtual ~Sprite();
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;

    // Reads a sprite file (.spr); replaces the previous contents, keeps the cache. Logs and
    // returns 0 on failure (the sprite may then be partly filled).
    int LoadFromFile(const char* path);
    // The same over an opened reader (memory, fuzzing); path only names the file in messages.
    int LoadFromReader(FileReader& reader, const char* path);
    // The sprite record: name, action count, actions. 0 when the record is cut short or corrupt.
    int ReadFromStream(FileReader& reader);
    void Clear();

    // Adds an action under its upper-cased name; refused (0, the action is freed) when an action
    // of that name exists already: the first one wins.
    int AddAction(const string& actionName, std::unique_ptr<SpriteAction> action);

    SpriteAction* FindAction(const string& actionName) const;
    SpriteAction* GetAction(size_t index) const;
    const string& GetActionName(size_t index) const; // upper-cased
    size_t ActionCount() const { return m_actions.size(); }
    int DrawAction(Gf2D& device, size_t index, Vec2 position, float t) const;

    const string& GetName() const { return m_name; }
    void SetName(const string& spriteName) { m_name = spriteName; }
    PictureCache* GetCache() const { return m_cache; }
    // Attaches to a registry's cache; takes effect for what is loaded afterwards.
    void SetCache(PictureCache* cache) { m_cache = cache; }

private:
    struct IndexEntry {
        string name;
        SpriteAction* action;
    };

    string m_name;
    GrowArray<std::unique_ptr<SpriteAction>> m_actions; // file order
    GrowArray<string> m_actionNames;                     // upper-cased, file order
    GrowArray<IndexEntry> m_index;                       // sorted by name
    PictureCache* m_cache = nullptr;
};

// Reading helpers shared by the sprite and collection loaders.
namespace spriteio {
// A string as the sprite files store it: a length below 1 is an empty string with no bytes and
// leaves value unchanged. 0 when the bytes run out.
int ReadString(FileReader& reader, string& value);
// A count that must be >= 0 and whose entries, at least minBytesPerEntry each, fit in what is left.
int ReadCount(FileReader& reader, size_t minBytesPerEntry, int32_t& count);
// 1: the header matches; 0: bad magic ("Invalid file header"); -1: bad version.
int ReadHeader(FileReader& reader, const char* magic);

// A counted list whose entries each start with a present flag (so at least 4 bytes an entry): an
// absent entry is stored empty (null, no value); readEntry reads and stores a present one and
// returns 0 when that failed (an object that failed part-way is still stored, so it is released
// with the rest). 0 when the count, a flag or an entry cannot be read.
template <typename T, typename ReadEntry>
int ReadFlaggedList(FileReader& reader, GrowArray<T>& list, ReadEntry readEntry) {
    int32_t n;
    if (!ReadCount(reader, 4, n)) return 0;
    for (int32_t i = 0; i < n; ++i) {
        int32_t present;
        if (!reader.ReadI32(present)) return 0;
        if (!present) {
            list.push_back(T());
            continue;
        }
        if (!readEntry()) return 0;
    }
    return 1;
}
} // namespace spriteio

} // namespace tb
