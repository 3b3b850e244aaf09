/*
 * Builds, reads and applies exact-replay files. EncodeReplay writes the header, start state,
 * platform log and end state in one fixed order, then a CRC-32 of everything before it.
 * DecodeReplay reads the same fields back in the same order and refuses the file if any check
 * fails. CaptureStart and ApplyStart form a pair: the first records share values, the play scene's
 * lives, both random generators, input, and the player's save and score files, and the second puts
 * them back. CaptureEnd and StagesCrc give the values a playback is compared against.
 */
#include "main/Replay.h"

#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "scenes/GameShareData.h"
#include "scenes/Profiles.h"
#include "game/PlayScene.h"
#include "platform/FileSystem.h"
#include "util/ByteWriter.h"
#include "util/FileReader.h"
#include "util/RecordReader.h"
#include "util/Random.h"

namespace tb {

const char* const kGameVersion = "1.0";

namespace {

constexpr char kMagic[4] = {'T', 'B', 'R', 'P'};
constexpr const char* kPlayScene = "SCENE_PLAY_ZAVERO";
constexpr const char* kScoreFile = "data\\hscore.dat";
// No player file the game writes comes near this; a larger one is damage.
constexpr size_t kMaxFileBytes = size_t(16) << 20;
constexpr int32_t kMaxListEntries = 4096;

// The share data's values a scene entry depends on, in file order.
struct ShareValue {
    const char* name;
    // A pointer to member, so one table drives both copying out in CaptureStart and copying back
    // in ApplyStart.
    int32_t GameShareData::*field;
};
const ShareValue kShareValues[] = {
    {"gameMode", &GameShareData::gameMode},         {"savedStage", &GameShareData::savedStage},
    {"carriedScore", &GameShareData::carriedScore}, {"gameEnded", &GameShareData::gameEnded},
    {"continueGame", &GameShareData::continueGame}, {"creditsFlag", &GameShareData::creditsFlag},
    {"keepLives", &GameShareData::keepLives},       {"helpFlag", &GameShareData::helpFlag},
    {"stageClearFlag", &GameShareData::stageClearFlag}, {"storyHelpFlag", &GameShareData::storyHelpFlag},
    {"helpFinished", &GameShareData::helpFinished}, {"floatOn", &GameShareData::floatOn},
    {"bumpOn", &GameShareData::bumpOn},
};
// The list in the file holds one entry more than the table, soundOn, which is stored last because
// its type is not in the table.
constexpr int32_t kShareValueCount = int32_t(sizeof kShareValues / sizeof kShareValues[0]) + 1; // + soundOn

// A zlib CRC-32; passing an earlier result as crc chains several buffers into one checksum, as
// StagesCrc does.
uint32_t Crc(const uint8_t* data, size_t size, uint32_t crc = 0) {
    return uint32_t(crc32(crc, data, uInt(size)));
}

PlayScene* FindPlayScene(GameShareData& share) { return dynamic_cast<PlayScene*>(share.FindScene(kPlayScene)); }

using Reader = RecordReader;

// A stored path must stay inside the game folder: relative, no parent steps, no drive.
bool SafeGamePath(const string& path) {
    if (path.empty() || path[0] == '\\' || path[0] == '/') return false;
    for (size_t i = 0; i < path.length(); ++i)
        if (path[i] == ':') return false;
    const string normal = string("\\") + path + "\\";
    const char* s = normal.c_str();
    for (size_t i = 0; i + 3 < normal.length(); ++i)
        if ((s[i] == '\\' || s[i] == '/') && s[i + 1] == '.' && s[i + 2] == '.' && (s[i + 3] == '\\' || s[i + 3] == '/'))
            return false;
    return true;
}

} // namespace

string ReplayEnd::Describe() const {
    char hash[48];
    std::snprintf(hash, sizeof hash, "0x%08x, random 0x%08x", unsigned(pictureHash), unsigned(randomCounter));
    return "scene " + scene + ", stage " + string::FromInt(stage) + ", score " + string::FromInt(score) + ", lives " +
           string::FromInt(lives) + ", " + string::FromInt(long(frames)) + " frames, picture " + hash;
}

bool ReplayEnd::operator==(const ReplayEnd& o) const {
    return scene == o.scene && stage == o.stage && score == o.score && lives == o.lives && frames == o.frames &&
           pictureHash == o.pictureHash && randomCounter == o.randomCounter;
}

// Field order here must match DecodeReplay read for read. Counts are written before each list or
// byte block so the reader knows how much follows.
std::vector<uint8_t> EncodeReplay(const Replay& r) {
    ByteWriter out;
    out.Bytes(kMagic, 4);
    out.I32(kReplayFormatVersion);
    out.String(r.gameVersion);
    out.U32(r.stagesCrc);

    const ReplayStart& s = r.start;
    out.String(s.scene);
    out.String(s.profileName);
    out.I32(int32_t(s.shareValues.size()));
    for (int32_t v : s.shareValues) out.I32(v);
    out.I32(s.playLives);
    out.U32(s.randomCounter);
    out.U32(s.cSeed);
    s.input.Save(out);
    out.I32(int32_t(s.profiles.size()));
    for (const string& p : s.profiles) out.String(p);
    out.I32(int32_t(s.files.size()));
    for (const ReplayFile& f : s.files) {
        out.String(f.path);
        out.I32(int32_t(f.bytes.size()));
        out.Bytes(f.bytes.data(), f.bytes.size());
    }

    out.I32(int32_t(r.log.size()));
    out.Bytes(r.log.data(), r.log.size());

    out.String(r.end.scene);
    out.I32(r.end.stage);
    out.I32(r.end.score);
    out.I32(r.end.lives);
    // frames is 64-bit and is written as two 32-bit halves, low first.
    out.U32(uint32_t(uint64_t(r.end.frames)));
    out.U32(uint32_t(uint64_t(r.end.frames) >> 32));
    out.U32(r.end.pictureHash);
    out.U32(r.end.randomCounter);

    // The CRC covers every byte written so far, and DecodeReplay expects it as the last four
    // bytes.
    out.U32(Crc(out.Data().data(), out.Size()));
    return std::move(out.Data());
}

// The CRC check runs before any field beyond the format is used, so damaged data is refused as a
// whole. After that, each read marks rd.ok false on failure and the loops stop early. The final
// test catches a list of the wrong length and any bytes left before the trailing checksum.
int DecodeReplay(const uint8_t* data, size_t size, Replay& r, string& error) {
    if (size < 8 || std::memcmp(data, kMagic, 4) != 0) {
        error = "not a replay file";
        return 0;
    }
    FileReader in;
    in.OpenMemory(data, size);
    in.Skip(4);
    Reader rd{in};
    const int32_t format = rd.I32();
    if (format != kReplayFormatVersion) {
        error = "replay format " + string::FromInt(format) + " is not the format this game reads (" +
                string::FromInt(kReplayFormatVersion) + ")";
        return 0;
    }
    // Damage anywhere (a cut, a flipped bit) shows in the CRC before anything is believed.
    uint32_t stored = 0;
    if (size < 12) {
        error = "the replay file is cut short";
        return 0;
    }
    // The stored CRC is assembled little-endian from the last four bytes, independent of how the
    // reader itself is positioned.
    stored = uint32_t(data[size - 4]) | uint32_t(data[size - 3]) << 8 | uint32_t(data[size - 2]) << 16 |
             uint32_t(data[size - 1]) << 24;
    if (Crc(data, size - 4) != stored) {
        error = "the replay file is damaged or cut short (checksum mismatch)";
        return 0;
    }
    r.gameVersion = rd.Str();
    // The version is compared only if it was read; a failed read is reported by the final check
    // instead.
    if (rd.ok && r.gameVersion != kGameVersion) {
        error = "the replay was recorded by game version " + r.gameVersion + "; this is version " + kGameVersion;
        return 0;
    }
    r.stagesCrc = rd.U32();

    ReplayStart& s = r.start;
    s.scene = rd.Str();
    s.profileName = rd.Str();
    // Counts are capped at kMaxListEntries so a bad count cannot make the loops run huge.
    const int32_t values = rd.Count(kMaxListEntries);
    s.shareValues.clear();
    for (int32_t i = 0; i < values && rd.ok; ++i) s.shareValues.push_back(rd.I32());
    s.playLives = rd.I32();
    s.randomCounter = rd.U32();
    s.cSeed = rd.U32();
    if (rd.ok && !s.input.Load(in)) rd.ok = false;
    const int32_t profiles = rd.Count(kMaxListEntries);
    s.profiles.clear();
    for (int32_t i = 0; i < profiles && rd.ok; ++i) s.profiles.push_back(rd.Str());
    const int32_t files = rd.Count(kMaxListEntries);
    s.files.clear();
    for (int32_t i = 0; i < files && rd.ok; ++i) {
        ReplayFile f;
        f.path = rd.Str();
        f.bytes = rd.Bytes(kMaxFileBytes);
        // Paths are checked after reading so that reading stays in step, and a bad path fails the
        // whole decode at the end.
        if (rd.ok && !SafeGamePath(f.path)) rd.ok = false;
        s.files.push_back(std::move(f));
    }
    for (const string& p : s.profiles)
        if (!IsValidProfileName(p)) rd.ok = false;

    r.log = rd.Bytes(FileReader::kMaxUnpackedSize);
    r.end.scene = rd.Str();
    r.end.stage = rd.I32();
    r.end.score = rd.I32();
    r.end.lives = rd.I32();
    const uint32_t low = rd.U32();
    const uint32_t high = rd.U32();
    r.end.frames = int64_t(uint64_t(low) | uint64_t(high) << 32);
    r.end.pictureHash = rd.U32();
    r.end.randomCounter = rd.U32();
    // Remaining() == 4 means exactly the checksum is left; any extra or missing field fails here.
    if (!rd.ok || values != kShareValueCount || in.Remaining() != 4) {
        error = "the replay file is damaged (its records do not add up)";
        return 0;
    }
    return 1;
}

int ReadReplayFile(const char* path, Replay& replay, string& error) {
    std::vector<uint8_t> bytes;
    if (!fs::Exists(path) || fs::IsDirectory(path)) {
        error = string("no replay file ") + path;
        return 0;
    }
    if (!fs::ReadWholeFile(path, bytes, FileReader::kMaxUnpackedSize)) {
        error = string("cannot read the replay file ") + path;
        return 0;
    }
    return DecodeReplay(bytes.data(), bytes.size(), replay, error);
}

// A missing stage file adds nothing but its separator. The zero byte after each file means bytes
// moved from one stage to the next still change the result.
uint32_t StagesCrc() {
    uint32_t crc = 0;
    for (int n = 1; n <= 30; ++n) {
        std::vector<uint8_t> bytes;
        const string path = "Stage\\STAGE" + string::FromInt(n) + ".CS";
        if (fs::ReadWholeFile(path.c_str(), bytes)) crc = Crc(bytes.data(), bytes.size(), crc);
        const uint8_t separator = 0;
        crc = Crc(&separator, 1, crc);
    }
    return crc;
}

// Seeding std::rand here makes the recording run draw from the same seed that ApplyStart sets for
// playback. Only folders with valid profile names are taken, with up to three save files each, for
// modes 0 to 2.
ReplayStart CaptureStart(GameShareData& share, const Scene& entering) {
    ReplayStart s;
    s.scene = entering.name;
    s.profileName = share.profileName;
    for (const ShareValue& v : kShareValues) s.shareValues.push_back(share.*v.field);
    s.shareValues.push_back(share.soundOn);
    // Without a play scene, playLives keeps its default.
    if (PlayScene* play = FindPlayScene(share)) s.playLives = play->Game().lives;
    s.randomCounter = RandomCounter();
    s.cSeed = 1;
    std::srand(s.cSeed);
    s.input = share.input;

    std::vector<fs::DirEntry> entries;
    if (fs::ListDirectory("profile", entries))
        for (const fs::DirEntry& e : entries) {
            if (!e.isDirectory || !IsValidProfileName(e.name.c_str())) continue;
            s.profiles.push_back(e.name.c_str());
            for (int mode = 0; mode < 3; ++mode) {
                ReplayFile f;
                f.path = SavePath(e.name.c_str(), mode);
                if (fs::Exists(f.path.c_str()) && fs::ReadWholeFile(f.path.c_str(), f.bytes, kMaxFileBytes))
                    s.files.push_back(std::move(f));
            }
        }
    ReplayFile scores;
    scores.path = kScoreFile;
    if (fs::Exists(kScoreFile) && fs::ReadWholeFile(kScoreFile, scores.bytes, kMaxFileBytes))
        s.files.push_back(std::move(scores));
    return s;
}

// Share values beyond the table are ignored, and soundOn is set only when the list has exactly the
// expected length.
void ApplyStart(const ReplayStart& s, GameShareData& share) {
    share.profileName = s.profileName;
    for (size_t i = 0; i < sizeof kShareValues / sizeof kShareValues[0] && i < s.shareValues.size(); ++i)
        share.*kShareValues[i].field = s.shareValues[i];
    if (s.shareValues.size() == size_t(kShareValueCount)) share.soundOn = s.shareValues.back();
    if (PlayScene* play = FindPlayScene(share)) play->Game().lives = s.playLives;
    SetRandomCounter(s.randomCounter);
    std::srand(s.cSeed);
    share.input = s.input;

    // The player's files as they were: profile folders, their saved games, the score table.
    for (const string& p : s.profiles) CreateProfile(p);
    std::vector<fs::DirEntry> entries;
    if (fs::ListDirectory("profile", entries))
        for (const fs::DirEntry& e : entries)
            for (int mode = 0; e.isDirectory && mode < 3; ++mode) {
                const string path = SavePath(e.name.c_str(), mode);
                if (fs::Exists(path.c_str())) fs::RemoveFile(path.c_str());
            }
    if (fs::Exists(kScoreFile)) fs::RemoveFile(kScoreFile);
    for (const ReplayFile& f : s.files) fs::WriteFileAtomic(f.path.c_str(), f.bytes.data(), f.bytes.size());
}

// With no current scene the name is empty, and without a play scene stage, score and lives stay 0.
ReplayEnd CaptureEnd(GameShareData& share, int64_t frames) {
    ReplayEnd e;
    e.scene = share.CurrentScene() ? share.CurrentScene()->name : string();
    if (PlayScene* play = FindPlayScene(share)) {
        e.stage = play->stage;
        e.score = play->Game().score;
        e.lives = play->Game().lives;
    }
    e.frames = frames;
    e.randomCounter = RandomCounter();
    // FNV-1a over the pixels, row by row.
    const Surface& back = share.display.GetBackBuffer();
    uint32_t h = 2166136261u;
    const uint16_t* pixels = back.image.Pixels();
    // A null pixel buffer gives a zero count, and the hash is then the starting value.
    const size_t count = pixels ? size_t(back.GetWidth()) * size_t(back.GetHeight()) : 0;
    for (size_t i = 0; i < count; ++i) {
        // Each 16-bit pixel is hashed as two bytes, low then high.
        h = (h ^ (pixels[i] & 0xFF)) * 16777619u;
        h = (h ^ (pixels[i] >> 8)) * 16777619u;
    }
    e.pictureHash = h;
    return e;
}

} // namespace tb
