// The GUI framework's shared resources: the UIK sprite collection and the fonts, created once.
#pragma once

#include <memory>

#include "gfx/PictureCache.h"
#include "gfx/SpriteCollection.h"

namespace tb {

class UikResources {
public:
    static constexpr const char* kCollectionFile = "UIK\\Data\\UIK_Alpha.gan";

    // The process-wide set.
    static UikResources& Get();

    // Loads the collection (and, where available, the fonts). Missing files are logged; widgets
    // then simply skip the pictures they cannot find. Returns 1 when the collection loaded.
    int Load();
    // Frees everything (at shutdown, or before a test loads another set).
    void Release();
    int IsLoaded() const { return m_loaded; }

    // The widget picture of that key, or null.
    const Sprite* Find(const char* key) const;
    SpriteCollection& Collection() { return *m_collection; }

private:
    UikResources();

    // The cache is declared first so that it outlives the collection's pictures.
    std::unique_ptr<PictureCache> m_cache;
    std::unique_ptr<SpriteCollection> m_collection;
    int m_loaded = 0;
};

} // namespace tb
