/*
 * Exercises the sound layer end to end: the file-name tables, the global registry of Sound
 * objects, starting and shutting down SoundManager, loading and playing generated WAV files, the
 * 12-byte settings file, and how GameHost wires sounds in on headless and SDL platforms. Each
 * fixture test runs in its own temporary working folder, so game paths like "Data\\Sound\\..."
 * resolve there. SoundManager and Sound::List are process-wide, so tests compare list sizes
 * against a "before" value and TearDown always shuts the manager down. A typical test writes a
 * WAV, starts the manager with an audio backend, then calls Load, Play, Stop and PlayingCount on a
 * Sound.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "main/GameHost.h"
#include "platform/Audio.h"
#include "platform/FileSystem.h"
#include "platform/headless/HeadlessPlatform.h"
#include "sound/Sound.h"
#include "sound/SoundManager.h"
#include "sound/SoundSettings.h"
#include "sound/SoundTables.h"
#include "support/TempDir.h"
#include "util/ByteWriter.h"

namespace tb {
namespace {

// Runs each test in a fresh empty folder (the game folder stand-in) with SDL's dummy audio driver,
// and makes sure the sound system is down again afterwards.
class SoundTest : public ::testing::Test {
protected:
    // An overwrite flag of 0 keeps any driver already chosen in the environment; otherwise the
    // dummy drivers let SDL open a device without sound hardware.
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        setenv("SDL_VIDEODRIVER", "dummy", 0);
    }
    // Shutdown runs after every test so a started manager never carries over into the next one; on
    // a manager that was never started it does nothing.
    void TearDown() override { SoundManager::Shutdown(); }

    // A mono 16-bit 22050 Hz PCM WAV of the given length, written under a game path.
    static void WriteWav(const char* gamePath, int milliseconds) {
        // Integer arithmetic: 100 ms gives 22050*100/1000 = 2205 samples, and 3000 ms gives 66150
        // (the product still fits in an int).
        const uint32_t samples = uint32_t(22050 * milliseconds / 1000);
        ByteWriter w;
        w.Bytes("RIFF", 4);
        // The RIFF size counts everything after this field: "WAVE" (4) plus the fmt chunk (8+16)
        // plus the data header (8) is 36, so 2205 samples give 36 + 4410 = 4446.
        w.U32(36 + samples * 2);
        w.Bytes("WAVEfmt ", 8);
        w.U32(16);
        w.U16(1);          // PCM
        w.U16(1);          // mono
        w.U32(22050);      // sample rate
        w.U32(22050 * 2);  // bytes per second
        w.U16(2);          // block align
        w.U16(16);         // bits per sample
        w.Bytes("data", 4);
        w.U32(samples * 2);
        // A sawtooth repeating every 50 samples (values 0 to 9800), so the data is not silence.
        for (uint32_t i = 0; i < samples; ++i) w.U16(uint16_t((i % 50) * 200));
        // Only the folder creation needs "/" separators for std::filesystem; the write itself
        // takes the game path with backslashes. An ASSERT failing here leaves only this helper,
        // not the calling test.
        std::string host = gamePath;
        for (char& c : host)
            if (c == '\\') c = '/';
        std::filesystem::create_directories(std::filesystem::path(host).parent_path());
        ASSERT_TRUE(fs::WriteFileAtomic(gamePath, w.Data().data(), w.Size()));
    }

    static void WriteBytes(const char* gamePath, const std::vector<uint8_t>& bytes) {
        // Only "Data" is created, so gamePath must name a file directly inside it.
        std::filesystem::create_directories("Data");
        ASSERT_TRUE(fs::WriteFileAtomic(gamePath, bytes.data(), bytes.size()));
    }

    // Waits (up to two seconds) for the sound to reach the given number of playing instances.
    static int WaitForPlaying(const Sound& sound, int count) {
        // 200 tries of 10 ms make the two-second limit; the count is returned rather than a flag
        // so a failed expectation shows the actual value.
        for (int i = 0; i < 200 && sound.PlayingCount() != count; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return sound.PlayingCount();
    }

    // Constructed before SetUp, it makes a fresh temporary folder the working directory and
    // restores the old one when the test ends.
    test::TempGameDir m_dir;
};

TEST_F(SoundTest, TablesNameTheGamesFiles) {
    const char* const effects[19] = {
        "Data\\Sound\\SFX\\Start.wav",         "Data\\Sound\\SFX\\mouse over.wav",
        "Data\\Sound\\SFX\\click.wav",         "Data\\Sound\\SFX\\Ready.wav",
        "Data\\Sound\\SFX\\Stage clear.wav",   "Data\\Sound\\SFX\\Game Over.wav",
        "Data\\Sound\\SFX\\Bomb2.wav",         "Data\\Sound\\SFX\\Water Ball Bomp.wav",
        "Data\\Sound\\SFX\\Bomb3.wav",         "Data\\Sound\\SFX\\Raining Sign.wav",
        "Data\\Sound\\SFX\\Snap2.wav",         "Data\\Sound\\SFX\\Stop sign.wav",
        "Data\\Sound\\SFX\\Reverse sign.wav",  "Data\\Sound\\SFX\\Lock on.wav",
        "Data\\Sound\\SFX\\Fire.wav",          "Data\\Sound\\SFX\\Extra Life.wav",
        "Data\\Sound\\SFX\\Hurry Up.wav",      "Data\\Sound\\SFX\\Swap.wav",
        "Data\\Sound\\SFX\\Water Ball Shoot.wav",
    };
    const char* const music[3] = {"Data\\Sound\\Menu BGM.wav", "Data\\Sound\\Play BGM.wav",
                                  "Data\\Sound\\Intro BGM.wav"};
    // The counts are asserted first so the loops below cannot read past the end of either table.
    ASSERT_EQ(Sfx::Count, 19);
    ASSERT_EQ(Music::Count, 3);
    for (int i = 0; i < 19; ++i) EXPECT_STREQ(kSfxFiles[i], effects[i]) << i;
    for (int i = 0; i < 3; ++i) EXPECT_STREQ(kMusicFiles[i], music[i]) << i;
    EXPECT_STREQ(kSfxFiles[Sfx::Fire], "Data\\Sound\\SFX\\Fire.wav");
    EXPECT_STREQ(kSfxFiles[Sfx::Click], "Data\\Sound\\SFX\\click.wav");
    EXPECT_STREQ(kMusicFiles[Music::Intro], "Data\\Sound\\Intro BGM.wav");
}

TEST_F(SoundTest, SoundListFollowsConstructionAndDestruction) {
    // Other sounds may already be registered, so positions are taken relative to this size;
    // registration appends in construction order.
    const size_t before = Sound::List().size();
    auto a = std::make_unique<Sound>();
    auto b = std::make_unique<Sound>();
    auto c = std::make_unique<Sound>();
    ASSERT_EQ(Sound::List().size(), before + 3);
    EXPECT_EQ(Sound::List()[before], a.get());
    EXPECT_EQ(a->loaded + a->isMidi, 0);
    EXPECT_EQ(a->segment, nullptr);
    // Destroying the middle object removes just that entry and keeps the others in order.
    b.reset();
    ASSERT_EQ(Sound::List().size(), before + 2);
    EXPECT_EQ(Sound::List()[before], a.get());
    EXPECT_EQ(Sound::List()[before + 1], c.get());
    a.reset();
    c.reset();
    EXPECT_EQ(Sound::List().size(), before);
}

TEST_F(SoundTest, WithoutADeviceEverythingIsSilent) {
    // With the null backend, Start reports failure and the manager stays down, so even an existing
    // file will not load.
    EXPECT_EQ(SoundManager::Start(CreateNullAudio()), 0);
    EXPECT_EQ(SoundManager::IsStarted(), 0);
    WriteWav("Data\\Sound\\SFX\\click.wav", 100);
    Sound s;
    EXPECT_EQ(s.Load("Data\\Sound\\SFX\\click.wav"), 0);
    EXPECT_EQ(s.loaded, 0);
    s.Play(1);
    s.Stop();
    EXPECT_EQ(s.PlayingCount(), 0);
    SoundManager::Shutdown(); // nothing to do
}

TEST_F(SoundTest, MissingFileAndUnloadedSoundStaySilent) {
    ASSERT_EQ(SoundManager::Start(CreateSdlAudio()), 1);
    // While the first start is still running, a second start returns 0.
    EXPECT_EQ(SoundManager::Start(CreateSdlAudio()), 0) << "a second start is refused";
    Sound s;
    s.Play(0); // not loaded: nothing happens
    s.Stop();
    EXPECT_EQ(s.Load("Data\\Sound\\SFX\\nothing here.wav"), 0);
    EXPECT_EQ(s.Load(""), 0);
    EXPECT_EQ(s.loaded, 0);
    s.Play(1);
    EXPECT_EQ(s.PlayingCount(), 0);
    s.Stop();
    // Not a sound file: also unloaded, no crash.
    WriteBytes("Data\\junk.wav", {'R', 'I', 'F', 'F', 1, 2, 3});
    EXPECT_EQ(s.Load("Data\\junk.wav"), 0);
}

TEST_F(SoundTest, TwoPlaysOverlapAndStopEndsBoth) {
    ASSERT_EQ(SoundManager::Start(CreateSdlAudio()), 1);
    WriteWav("Data\\Sound\\SFX\\Fire.wav", 3000);
    Sound fire;
    // The file is found whatever the letter case of the name.
    ASSERT_EQ(fire.Load("data\\sound\\sfx\\FIRE.WAV"), 1);
    EXPECT_EQ(fire.loaded, 1);
    EXPECT_EQ(fire.isMidi, 0);
    fire.Play(0);
    // Each Play adds one concurrent instance of the same Sound; the 3000 ms length keeps both
    // alive while they are counted.
    fire.Play(0);
    EXPECT_EQ(fire.PlayingCount(), 2);
    fire.Stop();
    EXPECT_EQ(fire.PlayingCount(), 0);
    // Plenty of channels: 20 overlapping plays all sound.
    for (int i = 0; i < 20; ++i) fire.Play(0);
    EXPECT_EQ(fire.PlayingCount(), 20);
    fire.Stop();
    fire.Unload();
    fire.Unload(); // a second unload does nothing
    EXPECT_EQ(fire.loaded, 0);
    fire.Play(0);
    EXPECT_EQ(fire.PlayingCount(), 0);
}

TEST_F(SoundTest, LoopedPlayRepeatsAndSinglePlayEnds) {
    ASSERT_EQ(SoundManager::Start(CreateSdlAudio()), 1);
    // The 50 ms piece lets the single play end well within WaitForPlaying's two seconds. The 150
    // ms sleep is three lengths, so a looped instance still counted must have restarted.
    WriteWav("Data\\Sound\\Menu BGM.wav", 50);
    Sound once, looped;
    ASSERT_EQ(once.Load("Data\\Sound\\Menu BGM.wav"), 1);
    ASSERT_EQ(looped.Load("Data\\Sound\\Menu BGM.wav"), 1);
    looped.Play(1);
    once.Play(0);
    EXPECT_EQ(WaitForPlaying(once, 0), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    EXPECT_EQ(looped.PlayingCount(), 1) << "a looped piece keeps going past its end";
    looped.Stop();
    EXPECT_EQ(looped.PlayingCount(), 0);
}

TEST_F(SoundTest, ShutdownUnloadsEveryRegisteredSound) {
    ASSERT_EQ(SoundManager::Start(CreateSdlAudio()), 1);
    WriteWav("Data\\Sound\\SFX\\Swap.wav", 1000);
    Sound a, b;
    ASSERT_EQ(a.Load("Data\\Sound\\SFX\\Swap.wav"), 1);
    ASSERT_EQ(b.Load("Data\\Sound\\SFX\\Swap.wav"), 1);
    a.Play(1);
    // Shutdown happens while a is still looping. It unloads every registered Sound and also takes
    // them off Sound::List, although a and b are still alive.
    SoundManager::Shutdown();
    EXPECT_EQ(SoundManager::IsStarted(), 0);
    EXPECT_EQ(a.loaded + b.loaded, 0);
    EXPECT_EQ(a.segment, nullptr);
    for (Sound* s : Sound::List()) EXPECT_TRUE(s != &a && s != &b);
    // After shut-down every call does nothing.
    EXPECT_EQ(a.Load("Data\\Sound\\SFX\\Swap.wav"), 0);
    a.Play(0);
    a.Stop();
}

TEST_F(SoundTest, SettingsFileOfTwelveFourAndZeroBytes) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        SoundSettings expected;
    };
    // Defaults going in: sound on, FLOAT on, BUMP on.
    const Case cases[] = {
        {"12 bytes 1,0,1", {1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0}, {1, 0, 1}},
        {"12 bytes 0,2,-1", {0, 0, 0, 0, 2, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}, {0, 2, -1}},
        {"4 bytes sound off", {0, 0, 0, 0}, {0, 1, 1}},
        {"6 bytes: half a field is not taken", {0, 0, 0, 0, 0, 0}, {0, 1, 1}},
        {"0 bytes", {}, {1, 1, 1}},
        {"16 bytes: the rest ignored", {0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9, 9, 9, 9}, {256, 0, 0}},
    };
    for (const Case& c : cases) {
        WriteBytes("Data\\Sound.dat", c.bytes);
        SoundSettings s;
        EXPECT_EQ(ReadSoundSettings(s), 1) << c.name;
        EXPECT_EQ(s.soundOn, c.expected.soundOn) << c.name;
        EXPECT_EQ(s.floatOn, c.expected.floatOn) << c.name;
        EXPECT_EQ(s.bumpOn, c.expected.bumpOn) << c.name;
    }
    // Only a missing file makes ReadSoundSettings return 0, and then it leaves the struct as it
    // was.
    std::filesystem::remove("Data/Sound.dat");
    SoundSettings untouched{7, 8, 9};
    EXPECT_EQ(ReadSoundSettings(untouched), 0);
    EXPECT_EQ(untouched.soundOn, 7);
    EXPECT_EQ(untouched.bumpOn, 9);
}

TEST(SoundSettingsTest, FirstRunEffectsFollowTheProcessorSpeed) {
    struct Case {
        int mhz;
        int floatOn, bumpOn;
    };
    // The limits are as follows: below 1400 MHz both effects go off, 1400 to 1599 keeps only
    // FLOAT, and 1600 or more keeps both. Zero or a negative value counts as unknown, and soundOn
    // is never changed.
    const Case cases[] = {
        {0, 1, 1}, // unknown speed: both stay on
        {-1, 1, 1},
        {800, 0, 0},
        {1399, 0, 0},
        {1400, 1, 0},
        {1599, 1, 0},
        {1600, 1, 1},
        {3400, 1, 1},
    };
    for (const Case& c : cases) {
        SoundSettings s;
        ApplyFirstRunEffectDefaults(s, c.mhz);
        EXPECT_EQ(s.soundOn, 1) << c.mhz;
        EXPECT_EQ(s.floatOn, c.floatOn) << c.mhz;
        EXPECT_EQ(s.bumpOn, c.bumpOn) << c.mhz;
    }
}

TEST_F(SoundTest, SettingsAreWrittenAsTwelveBytes) {
    std::filesystem::create_directories("Data");
    ASSERT_EQ(WriteSoundSettings(SoundSettings{1, 0, 1}), 1);
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(fs::ReadWholeFile("Data\\Sound.dat", bytes));
    EXPECT_EQ(bytes, (std::vector<uint8_t>{1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0}));
    ASSERT_EQ(WriteSoundSettings(SoundSettings{0, -2, 300}), 1);
    ASSERT_TRUE(fs::ReadWholeFile("Data\\Sound.dat", bytes));
    // The values are stored as little-endian two's complement: -2 becomes FE FF FF FF, and 300 =
    // 0x012C becomes 2C 01 00 00.
    EXPECT_EQ(bytes, (std::vector<uint8_t>{0, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF, 0x2C, 0x01, 0, 0}));
    // No temporary is left beside it.
    int entries = 0;
    // Counting regular files shows that only Sound.dat remains, so the atomic write leaves no
    // temporary file behind.
    for (const auto& e : std::filesystem::directory_iterator("Data")) entries += e.is_regular_file() ? 1 : 0;
    EXPECT_EQ(entries, 1);
    // Without the folder the write fails and says so; nothing is created.
    std::filesystem::remove_all("Data");
    // WriteSoundSettings does not create the missing Data folder.
    EXPECT_EQ(WriteSoundSettings(SoundSettings{}), 0);
    EXPECT_FALSE(std::filesystem::exists("Data"));
}

// On the headless platform GameHost never starts SoundManager, so even the click.wav that exists
// stays unloaded, and playing it during frames is silent.
TEST_F(SoundTest, HeadlessGameRunsSilent) {
    WriteWav("Data\\Sound\\SFX\\click.wav", 100);
    HeadlessPlatform platform;
    GameHost host(platform);
    ASSERT_EQ(host.Start(), 1);
    EXPECT_EQ(SoundManager::IsStarted(), 0);
    GameShareData* share = host.App()->GetGameShareData();
    EXPECT_EQ(share->sfx[Sfx::Click].loaded, 0);
    share->sfx[Sfx::Click].Play(0);
    host.Run(5);
    EXPECT_EQ(host.FramesRun(), 5);
    host.Finish();
}

TEST_F(SoundTest, GameLoadsItsSoundsAtStartAndReleasesThemAtFinish) {
    // Two of the 22 files exist; the rest stay silent.
    WriteWav("Data\\Sound\\SFX\\click.wav", 500);
    WriteWav("Data\\Sound\\Play BGM.wav", 500);
    const size_t before = Sound::List().size();
    // This uses the SDL platform with the dummy drivers set up in SetUp.
    auto platform = CreateSdlPlatform();
    {
        GameHost host(*platform);
        ASSERT_EQ(host.Start(), 1);
        ASSERT_EQ(SoundManager::IsStarted(), 1);
        GameShareData* share = host.App()->GetGameShareData();
        // The game registers 22 sounds (19 effects and 3 music pieces). They are destroyed with
        // the host, as the size check after this block shows, while Finish has already stopped the
        // manager.
        EXPECT_EQ(Sound::List().size(), before + 22);
        for (int i = 0; i < Sfx::Count; ++i) EXPECT_EQ(share->sfx[i].loaded, i == Sfx::Click ? 1 : 0) << i;
        for (int i = 0; i < Music::Count; ++i) EXPECT_EQ(share->music[i].loaded, i == Music::Play ? 1 : 0) << i;
        share->sfx[Sfx::Click].Play(0);
        share->music[Music::Play].Play(1);
        EXPECT_EQ(share->sfx[Sfx::Click].PlayingCount(), 1);
        EXPECT_EQ(share->music[Music::Play].PlayingCount(), 1);
        host.Finish();
        EXPECT_EQ(SoundManager::IsStarted(), 0);
    }
    EXPECT_EQ(Sound::List().size(), before);
}

// The generated game folder holds every file of both tables, and each one plays.
TEST(SoundDataTest, EveryTableFileOfTheGameFolderLoads) {
    // TOBBLE_GAME_DIR comes from the build; the test is skipped when that folder has no
    // Data/Sound.
    const std::filesystem::path gameDir = TOBBLE_GAME_DIR;
    if (!std::filesystem::exists(gameDir / "Data" / "Sound")) GTEST_SKIP() << "no generated game folder";
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const std::filesystem::path old = std::filesystem::current_path();
    // The table entries are relative game paths, so the game folder becomes the working directory
    // while they load.
    std::filesystem::current_path(gameDir);
    ASSERT_EQ(SoundManager::Start(CreateSdlAudio()), 1);
    {
        // These sounds live in an inner block so they are destroyed before Shutdown.
        Sound sfx[Sfx::Count], music[Music::Count];
        for (int i = 0; i < Sfx::Count; ++i) EXPECT_EQ(sfx[i].Load(kSfxFiles[i]), 1) << kSfxFiles[i];
        for (int i = 0; i < Music::Count; ++i) EXPECT_EQ(music[i].Load(kMusicFiles[i]), 1) << kMusicFiles[i];
        sfx[Sfx::Fire].Play(0);
        music[Music::Menu].Play(1);
        EXPECT_EQ(sfx[Sfx::Fire].PlayingCount() + music[Music::Menu].PlayingCount(), 2);
    }
    SoundManager::Shutdown();
    std::filesystem::current_path(old);
}

} // namespace
} // namespace tb
