// One sound effect or piece of music: a file loaded once, played once or looped, stopped.
#pragma once

#include <memory>

#include "util/GrowArray.h"

namespace tb {

class AudioClip;

// Every Sound registers itself in a process-wide list when constructed and leaves it when
// destroyed, so the sound system can unload all of them before it closes the device.
class Sound {
public:
    Sound();
    ~Sound();
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    // Unloads, then loads the file (a game path). 1 when loaded; 0 for an empty path, a missing or
    // unreadable file, or no sound system (the Sound then stays silent; nothing is logged).
    int Load(const char* path);
    // A second unload does nothing.
    void Unload();
    // Starts one more instance (looped: over the whole file until stopped). Nothing happens when
    // the sound system is not started or nothing is loaded. Callers test the sound-on flag first.
    void Play(int loop);
    // Ends every playing instance at once, when started and loaded.
    void Stop();
    // Instances playing now (0 when silent).
    int PlayingCount() const;

    int loaded = 0;
    std::unique_ptr<AudioClip> segment; // null when not loaded
    int isMidi = 0;                     // the file's extension is "mid" or "rmi"

    // The registered sounds in construction order.
    static GrowArray<Sound*>& List();
};

} // namespace tb
