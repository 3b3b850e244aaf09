/*
 * Loads, plays and stops one audio clip through the sound manager's device. It also keeps a
 * process-wide registry of live Sound objects: the constructor adds to it and the destructor
 * removes from it.
 */
#include "sound/Sound.h"

#include <cstring>

#include "platform/Audio.h"
#include "sound/SoundManager.h"

namespace tb {

GrowArray<Sound*>& Sound::List() {
    static GrowArray<Sound*> list;
    return list;
}

Sound::Sound() { List().push_back(this); }

Sound::~Sound() {
    Unload();
    GrowArray<Sound*>& list = List();
    // Searching backward lets erase run without skipping an entry, and every copy of this pointer
    // is removed.
    for (size_t i = list.size(); i-- > 0;)
        if (list[i] == this) list.erase(i);
}

int Sound::Load(const char* path) {
    Unload();
    if (!path || !*path) return 0;
    // The extension is the last three characters, compared without regard to case.
    const size_t length = std::strlen(path);
    char ext[4] = {};
    for (size_t i = 0; i < 3 && i < length; ++i) {
        // A path shorter than three characters is taken whole; for example "ab" gives the
        // extension "ab".
        char c = path[length - (length < 3 ? length : 3) + i];
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        ext[i] = c;
    }
    isMidi = (std::strcmp(ext, "mid") == 0 || std::strcmp(ext, "rmi") == 0) ? 1 : 0;
    Audio* device = SoundManager::Device();
    if (!device) return 0;
    segment = device->LoadClip(path, isMidi);
    if (!segment) return 0;
    loaded = 1;
    return 1;
}

void Sound::Unload() {
    if (!loaded) return;
    loaded = 0;
    segment.reset();
}

void Sound::Play(int loop) {
    if (!SoundManager::IsStarted() || !segment) return;
    segment->Play(loop);
}

void Sound::Stop() {
    if (SoundManager::IsStarted() && loaded && segment) segment->Stop();
}

int Sound::PlayingCount() const { return SoundManager::IsStarted() && segment ? segment->PlayingCount() : 0; }

} // namespace tb
