// The saved game ("profile\<name>\Save" + mode + ".dat"), little-endian int32 and float32 values:
// the scalar part (the play's flags, timers, counters and clocks, in one fixed order), then the
// effects, the popups, the state of each of the stage's paths with its chain, and the current and
// the next shooter ball. Reading is split in two because the stage script has to run between the
// scalars and the chains it rebuilds the paths for.
#pragma once

#include "game/Gameplay.h"

namespace tb {

class ByteWriter;
class FileReader;

// Where the values of the scalar part live: the gameplay model and three values of the play scene.
struct SavedPlaces {
    Gameplay& game;
    int& background;
    int& stage;
    TimedFlag& story; // the story picture shown instead of the stage
};

// A scalar part held apart from any scene: a record is read into one to be looked at before it
// is applied.
struct SavedScalars {
    Gameplay game{nullptr, nullptr};
    int background = 0;
    int stage = 1;
    TimedFlag story;
    SavedPlaces Places() { return SavedPlaces{game, background, stage, story}; }
};

namespace savegame {

// The scalar part, read into its places. Every value is checked: a mode that is none of the three
// (a record the game wrote never starts like a packed file), a stage outside 1..kLastStage,
// a negative count, a float that is not finite or larger than play makes, or a short stream refuses
// the record (0); the places then hold whatever was read, so read into a SavedScalars first.
int ReadScalars(FileReader& in, SavedPlaces at);
inline int ReadScalars(FileReader& in, SavedScalars& out) { return ReadScalars(in, out.Places()); }
void WriteScalars(ByteWriter& out, SavedPlaces at);
inline void WriteScalars(ByteWriter& out, SavedScalars& values) { WriteScalars(out, values.Places()); }
// Effects, popups, the state of each of the game's paths, the current and the next ball. 0 on a
// short or damaged stream; the game's chains and shooter balls are then emptied.
int ReadBody(FileReader& in, Gameplay& game);
void WriteBody(ByteWriter& out, const Gameplay& game);

} // namespace savegame
} // namespace tb
