// SDL2_mixer audio: each clip is a chunk decoded into memory and played on the first free mixer
// channel, so plays of one clip overlap; MIDI files are SDL_mixer music (one piece at a time).
#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdint>
#include <vector>

#include "platform/Audio.h"
#include "platform/FileSystem.h"

namespace tb {
namespace {

// The music object SDL_mixer is playing (or last started), so a MIDI clip stops only itself.
Mix_Music* g_currentMusic = nullptr;

class ChunkClip final : public AudioClip {
public:
    explicit ChunkClip(Mix_Chunk* chunk) : m_chunk(chunk) {}
    ~ChunkClip() override {
        Stop();
        Mix_FreeChunk(m_chunk);
    }

    int Play(int loop) override { return Mix_PlayChannel(-1, m_chunk, loop ? -1 : 0) >= 0 ? 1 : 0; }

    void Stop() override {
        const int channels = Mix_AllocateChannels(-1);
        for (int i = 0; i < channels; ++i)
            if (Mix_Playing(i) && Mix_GetChunk(i) == m_chunk) Mix_HaltChannel(i);
    }

    int PlayingCount() const override {
        int count = 0;
        const int channels = Mix_AllocateChannels(-1);
        for (int i = 0; i < channels; ++i)
            if (Mix_Playing(i) && Mix_GetChunk(i) == m_chunk) ++count;
        return count;
    }

private:
    Mix_Chunk* m_chunk;
};

class MusicClip final : public AudioClip {
public:
    // SDL_mixer may read the file while it plays, so the clip keeps the bytes.
    MusicClip(Mix_Music* music, std::vector<uint8_t> bytes) : m_music(music), m_bytes(std::move(bytes)) {}
    ~MusicClip() override {
        Stop();
        if (g_currentMusic == m_music) g_currentMusic = nullptr;
        Mix_FreeMusic(m_music);
    }

    int Play(int loop) override {
        if (Mix_PlayMusic(m_music, loop ? -1 : 1) != 0) return 0;
        g_currentMusic = m_music;
        return 1;
    }

    void Stop() override {
        if (g_currentMusic == m_music && Mix_PlayingMusic()) Mix_HaltMusic();
    }

    int PlayingCount() const override { return g_currentMusic == m_music && Mix_PlayingMusic() ? 1 : 0; }

private:
    Mix_Music* m_music;
    std::vector<uint8_t> m_bytes;
};

class SdlAudio final : public Audio {
public:
    ~SdlAudio() override { Close(); }

    int Open() override {
        if (m_open) return 1;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return 0;
        if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return 0;
        }
        Mix_AllocateChannels(kChannels);
        m_open = true;
        return 1;
    }

    void Close() override {
        if (!m_open) return;
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        g_currentMusic = nullptr;
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        m_open = false;
    }

    int IsOpen() const override { return m_open ? 1 : 0; }

    std::unique_ptr<AudioClip> LoadClip(const char* gamePath, int isMidi) override {
        if (!m_open || !gamePath || !*gamePath) return nullptr;
        std::vector<uint8_t> bytes;
        if (!fs::ReadWholeFile(gamePath, bytes) || bytes.empty()) return nullptr;
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
        if (!rw) return nullptr;
        if (isMidi) {
            Mix_Music* music = Mix_LoadMUS_RW(rw, 1);
            if (!music) return nullptr;
            return std::make_unique<MusicClip>(music, std::move(bytes));
        }
        Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 1);
        if (!chunk) return nullptr;
        return std::make_unique<ChunkClip>(chunk);
    }

private:
    bool m_open = false;
};

} // namespace

std::unique_ptr<Audio> CreateSdlAudio() { return std::make_unique<SdlAudio>(); }

} // namespace tb
