#include "sound/SoundManager.h"

#include "platform/Audio.h"
#include "platform/Platform.h"
#include "sound/Sound.h"

namespace tb {
namespace {

// The open device while the system is started; null otherwise.
std::unique_ptr<Audio> g_device;

} // namespace

int SoundManager::Start(Platform& platform) {
    if (g_device) return 0;
    return Start(platform.CreateAudio());
}

int SoundManager::Start(std::unique_ptr<Audio> audio) {
    if (g_device || !audio) return 0;
    if (!audio->Open()) return 0;
    g_device = std::move(audio);
    return 1;
}

void SoundManager::Shutdown() {
    if (!g_device) return;
    // Every clip goes before the device closes; the sounds themselves live on, unloaded.
    GrowArray<Sound*>& list = Sound::List();
    while (!list.empty()) {
        Sound* sound = list.back();
        list.pop_back();
        sound->Unload();
    }
    g_device->Close();
    g_device.reset();
}

int SoundManager::IsStarted() { return g_device ? 1 : 0; }

Audio* SoundManager::Device() { return g_device.get(); }

} // namespace tb
