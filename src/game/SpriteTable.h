// The play collection's sprites by index, as the gameplay draws and measures them, and the art
// facts (action durations, hit tests) the gameplay model asks for, answered from those sprites.
#pragma once

#include <cstddef>

#include "game/GameHooks.h"
#include "util/GrowArray.h"

namespace tb {

class Sprite;
class SpriteCollection;

class SpriteTable {
public:
    // Every sprite of the collection at its index (null entries stay null).
    void FromCollection(const SpriteCollection& collection);
    void Set(size_t index, const Sprite* sprite);
    // Null for an index without a sprite.
    const Sprite* Get(int index) const;
    void Clear() { m_sprites.clear(); }

private:
    GrowArray<const Sprite*> m_sprites;
};

class SpriteGameArt : public GameArt {
public:
    explicit SpriteGameArt(const SpriteTable& table) : m_table(table) {}
    // 0 for a missing sprite or action.
    float ActionDuration(int sprite, int action) const override;
    // Alpha-aware hit test at time 0; -1 for a missing sprite or action.
    int HitTest(int sprite, int action, Vec2 at, Vec2 point) const override;

private:
    const SpriteTable& m_table;
};

} // namespace tb
