// A sprite collection (.gan): many sprites in file order, found by index or by stored name.
#pragma once

#include <memory>

#include "gfx/Sprite.h"
#include "util/GrowArray.h"
#include "util/String.h"

namespace tb {

class FileReader;
class PictureCache;

class SpriteCollection {
public:
    explicit SpriteCollection(PictureCache* cache = nullptr) : m_cache(cache) {}
    virtual ~SpriteCollection();
    SpriteCollection(const SpriteCollection&) = delete;
    SpriteCollection& operator=(const SpriteCollection&) = delete;

    // Reads a collection file; replaces the previous contents, keeps the cache. Logs and returns
    // 0 on failure (the collection may then be partly filled).
    int LoadFromFile(const char* path);
    // The same over an opened reader (memory, fuzzing); path only names the file in messages.
    int LoadFromReader(FileReader& reader, const char* path);
    void Clear();

    // The first sprite whose stored name equals the upper-cased query byte for byte (null
    // entries are skipped); null when none.
    Sprite* Find(const string& spriteName) const;
    Sprite* Get(size_t index) const { return index < m_sprites.size() ? m_sprites[index].get() : nullptr; }
    size_t Count() const { return m_sprites.size(); }

    PictureCache* GetCache() const { return m_cache; }
    // Attaches to a registry's cache; takes effect for what is loaded afterwards.
    void SetCache(PictureCache* cache) { m_cache = cache; }

private:
    GrowArray<std::unique_ptr<Sprite>> m_sprites; // entries may be null
    PictureCache* m_cache = nullptr;
};

} // namespace tb
