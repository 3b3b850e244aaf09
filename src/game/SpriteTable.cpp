/*
 * Fills the index table from a collection, or entry by entry. It answers the gameplay's duration
 * and hit-test questions by looking up the sprite and action in that table, giving 0 or -1 when
 * either is missing.
 */
#include "game/SpriteTable.h"

#include "gfx/Sprite.h"
#include "gfx/SpriteCollection.h"

namespace tb {

void SpriteTable::FromCollection(const SpriteCollection& collection) {
    m_sprites.clear();
    for (size_t i = 0; i < collection.Count(); ++i) m_sprites.push_back(collection.Get(i));
}

void SpriteTable::Set(size_t index, const Sprite* sprite) {
    while (m_sprites.size() <= index) m_sprites.push_back(nullptr);
    m_sprites[index] = sprite;
}

const Sprite* SpriteTable::Get(int index) const {
    return index >= 0 && size_t(index) < m_sprites.size() ? m_sprites[size_t(index)] : nullptr;
}

float SpriteGameArt::ActionDuration(int sprite, int action) const {
    const Sprite* s = m_table.Get(sprite);
    const SpriteAction* a = s && action >= 0 ? s->GetAction(size_t(action)) : nullptr;
    return a ? a->GetDuration() : 0.0f;
}

int SpriteGameArt::HitTest(int sprite, int action, Vec2 at, Vec2 point) const {
    const Sprite* s = m_table.Get(sprite);
    const SpriteAction* a = s && action >= 0 ? s->GetAction(size_t(action)) : nullptr;
    return a ? a->HitTest(point, at, 0.0f, 0) : -1;
}

} // namespace tb
