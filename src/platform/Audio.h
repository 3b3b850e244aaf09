// The audio device behind the sound system: loaded clips played once or looped, overlapping freely.
//
// Two implementations: the SDL2_mixer one (platform/sdl/SdlAudio.cpp) and a silent one for machines
// and backends without a sound device, whose Open always fails and which loads nothing.
#pragma once

#include <memory>

namespace tb {

// One loaded sound file. Every Play starts a further instance, so two plays of one clip overlap;
// Stop ends all of them. Destroying the clip stops it and frees its samples.
class AudioClip {
public:
    virtual ~AudioClip() = default;
    // Starts an instance, once (loop 0) or repeating over the whole file until stopped. 1 when it
    // started, 0 when no mixer channel was free.
    virtual int Play(int loop) = 0;
    // Ends every playing instance at once.
    virtual void Stop() = 0;
    // How many instances are playing right now.
    virtual int PlayingCount() const = 0;
};

class Audio {
public:
    // Enough mixer channels that effects never cut each other off in normal play.
    static constexpr int kChannels = 32;

    virtual ~Audio() = default;
    // Opens the output device. 1 when a device opened, 0 when there is none.
    virtual int Open() = 0;
    // Stops everything and closes the device; clips made before must already be gone.
    virtual void Close() = 0;
    virtual int IsOpen() const = 0;
    // Loads a game path ("Data\Sound\SFX\click.wav"). MIDI files (isMidi) are played as music where
    // the mixer can. Null when the device is closed or the file is missing or unreadable.
    virtual std::unique_ptr<AudioClip> LoadClip(const char* gamePath, int isMidi) = 0;
};

// The silent device: Open reports 0, nothing loads.
std::unique_ptr<Audio> CreateNullAudio();
// The SDL2_mixer device (SDL's audio driver decides the output; "dummy" plays into nothing).
std::unique_ptr<Audio> CreateSdlAudio();

} // namespace tb
