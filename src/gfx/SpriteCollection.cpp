/*
 * Loads a sprite collection. LoadFromFile opens the path and passes the reader to LoadFromReader,
 * which checks the header, drops the old sprites and reads a flagged list of sprite records. Each
 * sprite is built with the collection's picture cache. Find compares the upper-cased query with
 * each stored name in file order.
 */
#include "gfx/SpriteCollection.h"

#include "gfx/SpriteFile.h"
#include "util/FileReader.h"
#include "util/Log.h"

namespace tb {

SpriteCollection::~SpriteCollection() = default;

void SpriteCollection::Clear() { m_sprites.clear(); }

Sprite* SpriteCollection::Find(const string& spriteName) const {
    const string key = spriteName.Upper();
    for (const auto& sprite : m_sprites)
        if (sprite && sprite->GetName() == key) return sprite.get();
    return nullptr;
}

int SpriteCollection::LoadFromFile(const char* path) {
    FileReader reader;
    if (!reader.Open(path)) {
        ReportError(string("Can't open file in SpriteCollection::LoadFromFile:") + path);
        return 0;
    }
    return LoadFromReader(reader, path);
}

int SpriteCollection::LoadFromReader(FileReader& reader, const char* path) {
    const int header = spriteio::ReadHeader(reader, spritefile::kCollectionMagic);
    if (header == 0) {
        ReportError(string("Error : Invalid file header in SpriteObj::LoadFromFile:") + path);
        return 0;
    }
    if (header < 0) {
        ReportError(string("Error : Invalid version in SpriteCollection::LoadFromFile:") + path);
        return 0;
    }
    // Clearing comes only after the header passed, so a file with a bad header or version leaves
    // the previous sprites in place.
    Clear();
    const int ok = spriteio::ReadFlaggedList(reader, m_sprites, [&] {
        auto sprite = std::make_unique<Sprite>(m_cache);
        const int read = sprite->ReadFromStream(reader);
        // Stored even when its read failed, so a partly read sprite is owned and freed with the
        // others.
        m_sprites.push_back(std::move(sprite));
        return read;
    });
    if (!ok) {
        ReportError(string("Error : Corrupt data in SpriteCollection::LoadFromFile:") + path);
        return 0;
    }
    return 1;
}

} // namespace tb
