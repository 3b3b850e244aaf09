// What the gameplay model needs from outside: sound effects and music by index and facts about the
// play collection's art (action durations, hit tests). The play scene supplies the real ones.
#pragma once

#include "sound/SoundTables.h"
#include "util/Vec2.h"

namespace tb {

// Effects by their index in the effect table (Sfx::), and the music the frame starts.
class GameSounds {
public:
    virtual ~GameSounds() = default;
    // restart: stop the effect's playing instances first.
    virtual void PlayEffect(int index, bool restart) = 0;
    // A piece of the music table (Music::), looped. Nothing by default.
    virtual void PlayMusic(int /*index*/) {}
    // Every effect and every piece of music stopped. Nothing by default.
    virtual void StopAllSounds() {}
};

// Sprite indices of the play collection the model asks about.
enum PlaySprite : int {
    kSpriteCreature = 0,
    kSpriteEffects = 3,
    kSpriteGuideDots = 5,
    kSpritePopup = 23,
};

class GameArt {
public:
    virtual ~GameArt() = default;
    // Duration in seconds of an action of a play-collection sprite.
    virtual float ActionDuration(int sprite, int action) const = 0;
    // Layer index hit by point when the action is drawn at 'at' (-1 for none).
    virtual int HitTest(int sprite, int action, Vec2 at, Vec2 point) const = 0;
};

// Art stand-in with fixed durations and round bodies, for tests, benchmarks and tools.
class FixedGameArt : public GameArt {
public:
    float ActionDuration(int sprite, int action) const override;
    int HitTest(int sprite, int action, Vec2 at, Vec2 point) const override;

    float creatureFiring = 0.3f;
    float creatureSwap = 0.3f;
    float effect[4] = {0.4f, 0.6f, 0.5f, 0.4f};
    float ballRadius = 15.5f;
    float creatureRadius = 35.0f;
};

} // namespace tb
