#include "uik/UikResources.h"

#include "gfx/Sprite.h"

namespace tb {

UikResources& UikResources::Get() {
    static UikResources resources;
    return resources;
}

UikResources::UikResources()
    : m_cache(std::make_unique<PictureCache>()), m_collection(std::make_unique<SpriteCollection>(m_cache.get())) {}

int UikResources::Load() {
    Release();
    m_loaded = m_collection->LoadFromFile(kCollectionFile) ? 1 : 0;
    return m_loaded;
}

void UikResources::Release() {
    m_collection->Clear();
    m_cache->Clear();
    m_loaded = 0;
}

const Sprite* UikResources::Find(const char* key) const {
    if (!key || m_collection->Count() == 0) return nullptr;
    return m_collection->Find(string(key));
}

} // namespace tb
