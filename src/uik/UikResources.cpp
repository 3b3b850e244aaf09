#include "uik/UikResources.h"

#include "util/Log.h"
#include "gfx/Sprite.h"

namespace tb {

const char* const UikResources::kBuiltinImages[kBuiltinFontCount] = {
    "UIK\\Data\\Tahoma_16.gif",
    "UIK\\Data\\Tahoma_16W.gif",
    "UIK\\Data\\Tahoma_16B.gif",
    "UIK\\Data\\Tahoma_16Blue.gif",
};

UikResources& UikResources::Get() {
    static UikResources resources;
    return resources;
}

UikResources::UikResources()
    : m_cache(std::make_unique<PictureCache>()),
      m_collection(std::make_unique<SpriteCollection>(m_cache.get())),
      m_fonts(std::make_unique<FontDefine>()) {}

int UikResources::Load() {
    Release();
    for (int type = 0; type < kBuiltinFontCount; ++type) {
        auto font = std::make_unique<Font>();
        if (!font->LoadPgf(kBuiltinLayout)) {
            ReportError(string("Error : Can not load font ") + kBuiltinLayout + " in UikResources::Load");
            break;
        }
        // A missing colour variant keeps the layout's own white-on-black glyphs.
        font->LoadGlyphImage(kBuiltinImages[type]);
        m_builtin[type] = std::move(font);
    }
    m_loaded = m_collection->LoadFromFile(kCollectionFile) ? 1 : 0;
    if (!m_fonts->Load(FontDefine::kDefaultPath))
        ReportError(string("Error : Can not load font definitions ") + FontDefine::kDefaultPath + " in UikResources::Load");
    return m_loaded;
}

void UikResources::Release() {
    m_collection->Clear();
    m_cache->Clear();
    for (auto& font : m_builtin) font.reset();
    m_fonts->Clear();
    m_loaded = 0;
}

const Sprite* UikResources::Find(const char* key) const {
    if (!key || m_collection->Count() == 0) return nullptr;
    return m_collection->Find(string(key));
}

} // namespace tb

namespace tb {

Font* UikResources::BuiltinFont(int type) {
    if (type < 0 || type >= kBuiltinFontCount) type = 0;
    return m_builtin[type].get();
}

} // namespace tb
