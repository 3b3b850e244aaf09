// The process-wide sound system: opens the audio device at start-up and, at shut-down, unloads
// every registered Sound before closing it. Without a device the game runs silent.
#pragma once

#include <memory>

namespace tb {

class Audio;
class Platform;

class SoundManager {
public:
    // Opens the platform's audio device. 1 when the system started; 0 when it was already started
    // or no device opened (then every sound call does nothing).
    static int Start(Platform& platform);
    // The same with a given device (tests choose theirs).
    static int Start(std::unique_ptr<Audio> audio);
    // Does nothing unless started: unloads every registered Sound (last registered first, each
    // taken off the list), then closes the device.
    static void Shutdown();
    static int IsStarted();
    // The open device, or null when the system is not started.
    static Audio* Device();
};

} // namespace tb
