/*
 * Gives fixed-value art answers: creature and effect actions get the configured durations and
 * everything else a default, while hit tests treat bodies as circles of a set radius.
 */
#include "game/GameHooks.h"

#include "game/Ball.h"

namespace tb {

float FixedGameArt::ActionDuration(int sprite, int action) const {
    if (sprite == kSpriteCreature) {
        if (action == 1) return creatureFiring;
        if (action == 4) return creatureSwap;
        return 4.0f;
    }
    if (sprite == kSpriteEffects && action >= 0 && action < 4) return effect[action];
    return 1.0f;
}

int FixedGameArt::HitTest(int sprite, int, Vec2 at, Vec2 point) const {
    const float r = sprite == kSpriteCreature ? creatureRadius : ballRadius;
    return at.Distance(point) < r ? 0 : -1;
}

} // namespace tb
