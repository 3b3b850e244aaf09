// Exact replays: the state a replay starts from, the state it ends in, and the replay file.
//
// random(n) is an unseeded counter and the game sees nothing but input events and frame times, so
// a log of what the platform handed the host loop (events and clock readings, ReplayLog.h) played
// again from the same start reproduces a whole game. A replay starts where a scene is entered: the
// start state is taken between the old scene's Leave and the new scene's Enter (the scene
// manager's switch hook) and is put back at the same point before playing.
//
// File layout (little-endian, see EncodeReplay): "TBRP", format version, game version, a CRC of
// the thirty stage scripts, the start state, the platform log, the end state, and a CRC-32 of all
// bytes before it, so a cut-short or damaged file is refused as a whole.
#pragma once

#include <cstdint>
#include <vector>

#include "input/InputState.h"
#include "util/String.h"

namespace tb {

class GameShareData;
class Scene;

constexpr int32_t kReplayFormatVersion = 1;
// The game's version as replays record it; a replay of another version is refused.
extern const char* const kGameVersion;
// Folder (in the player's data) the console's REPLAY command writes into.
constexpr const char* kReplayFolder = "Replays";

// A player file as it was when the replay started (saved games, the high-score table).
struct ReplayFile {
    string path; // game path
    std::vector<uint8_t> bytes;
};

struct ReplayStart {
    string scene; // the scene entered first
    string profileName;
    // The share data's hand-over values and options, in the order of kShareValueNames.
    std::vector<int32_t> shareValues;
    int32_t playLives = 3; // the play scene keeps its lives between entries
    uint32_t randomCounter = 0;
    uint32_t cSeed = 1; // the C generator is seeded with this at the start
    InputState input;   // keys held, pending mouse events and typed characters
    std::vector<string> profiles; // profile folders that exist
    std::vector<ReplayFile> files;
};

struct ReplayEnd {
    string scene;
    int32_t stage = 0;
    int32_t score = 0;
    int32_t lives = 0;
    int64_t frames = 0;
    uint32_t pictureHash = 0; // FNV-1a of the back buffer's pixels
    uint32_t randomCounter = 0; // draws of random(n) so far: any other course of play shows here
    // "scene SCENE_PLAY_ZAVERO, stage 3, score 1250, lives 2, 5400 frames, picture 0x1a2b3c4d,
    // random 0x00000123"
    string Describe() const;
    bool operator==(const ReplayEnd& o) const;
    bool operator!=(const ReplayEnd& o) const { return !(*this == o); }
};

struct Replay {
    string gameVersion;
    uint32_t stagesCrc = 0;
    ReplayStart start;
    std::vector<uint8_t> log; // ReplayLog records
    ReplayEnd end;
};

std::vector<uint8_t> EncodeReplay(const Replay& replay);
// Fills replay from a file's bytes; 0 with a sentence for the player in error when the bytes are
// not a replay, are cut short or damaged, or come from another game version or other stages.
int DecodeReplay(const uint8_t* data, size_t size, Replay& replay, string& error);
// The same from a file. 0 with a sentence in error.
int ReadReplayFile(const char* path, Replay& replay, string& error);

// CRC-32 of the thirty stage scripts in the game folder ("Stage\STAGE1.CS" .. "STAGE30.CS").
uint32_t StagesCrc();

// The state the entering scene is about to start from (call from the switch hook). Seeds the C
// generator with the start's seed, as ApplyStart does, so both runs draw the same numbers.
ReplayStart CaptureStart(GameShareData& share, const Scene& entering);
// Puts a start state back (from the switch hook): share values, the play scene's lives, both
// generators, the input state, and the player's files in the working folder.
void ApplyStart(const ReplayStart& start, GameShareData& share);
// The end state now; frames = frames run since the replay started.
ReplayEnd CaptureEnd(GameShareData& share, int64_t frames);

} // namespace tb
