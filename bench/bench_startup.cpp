// Start-up time and memory of the whole game, headless (no window, no sound device), from a cold
// process:
//  - wall time of each part up to the title scene's first frame: the host's start (application,
//    share data, every scene with its start-up scripts, sounds, the loading scene's entry), the
//    main collection's load, the loading scene's own waits (its 0.75 s delay, the bar's fill and
//    the 2 s hold, here run at 50 ms frames: only their drawing costs time) and the title's entry
//    and first frame;
//  - peak resident memory (VmHWM) at the title and after 20 s of stage 1, with what the picture
//    cache holds.
//
//   build/bench/bench_startup [--title-only | --entry-only]   (stop at the title or after the play
//                                                             scene's entry, for profiling)
#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

#include "BenchScenes.h"
#include "scenes/LoadingScene.h"

namespace {

using namespace tb;
using namespace tb::bench;
using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

// A field of /proc/self/status in kB ("VmHWM", "VmRSS").
long StatusKb(const char* field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    const std::string key = std::string(field) + ":";
    while (std::getline(in, line))
        if (line.rfind(key, 0) == 0) return std::stol(line.substr(key.size()));
    return -1;
}

void Memory(const char* when, const GameShareData* share) {
    const struct mallinfo2 heap = mallinfo2();
    std::printf("%-22s peak RSS %6ld kB, RSS %6ld kB, heap in use %6zu kB, pictures %3zu holding %6zu kB\n", when,
                StatusKb("VmHWM"), StatusKb("VmRSS"), heap.uordblks / 1024, share->spriteRegistry.Count(),
                share->spriteRegistry.Bytes() / 1024);
}

} // namespace

int main(int argc, char** argv) {
    const bool titleOnly = argc > 1 && std::string(argv[1]) == "--title-only";
    const bool entryOnly = argc > 1 && std::string(argv[1]) == "--entry-only";
    const auto launch = Clock::now();
    GameFolder folder;
    if (!folder.Make()) {
        std::printf("no generated game folder (set TOBBLE_GAME_DIR)\n");
        return 1;
    }
    HeadlessPlatform platform;
    platform.SetStepMs(50);
    auto host = std::make_unique<GameHost>(platform);
    const auto t0 = Clock::now();
    if (!host->Start()) return 1;
    const auto started = Clock::now();
    GameShareData* share = host->App()->GetGameShareData();
    auto* loading = dynamic_cast<LoadingScene*>(share->FindScene("SCENE_LOAD"));
    Scene* title = share->FindScene("SCENE_TITLE");
    if (!loading || !title) return 1;

    double loadMs = 0.0, waitMs = 0.0, titleMs = 0.0;
    int waitFrames = 0;
    while (share->CurrentScene() != title) {
        const int wasLoaded = loading->loaded;
        const auto a = Clock::now();
        host->RunPass();
        const double ms = Ms(a, Clock::now());
        if (share->CurrentScene() == title)
            titleMs += ms; // the switch: the loading scene's Leave and the title's Enter, Update and Draw
        else if (!wasLoaded && loading->loaded)
            loadMs += ms;
        else {
            waitMs += ms;
            ++waitFrames;
        }
    }
    const auto end = Clock::now();
    const double work = Ms(t0, started) + loadMs + titleMs;
    std::printf("start-up, headless (50 ms frames)\n");
    std::printf("  game folder set-up (bench only)   %8.1f ms\n", Ms(launch, t0));
    std::printf("  host start                        %8.1f ms  (application, scenes and scripts, sounds, loading scene entry)\n",
                Ms(t0, started));
    std::printf("  main collection load              %8.1f ms\n", loadMs);
    std::printf("  loading scene waits, %3d frames   %8.1f ms  (its own delay, fill and hold: drawing only)\n", waitFrames, waitMs);
    std::printf("  title entry and first frame       %8.1f ms\n", titleMs);
    std::printf("  work to the title's first frame   %8.1f ms  (all of the above but the waits and set-up)\n", work);
    std::printf("  wall clock to the title           %8.1f ms\n\n", Ms(t0, end));

    Memory("at the title", share);
    if (titleOnly) {
        host->Finish();
        return 0;
    }
    share->storyHelpFlag = share->helpFinished = 1;
    title->nextScene = "SCENE_PLAY_ZAVERO";
    platform.SetStepMs(20);
    const auto p0 = Clock::now();
    host->RunPass(); // the switch: the title's Leave and the play scene's Enter with its collections
    std::printf("play scene entry (its collections)  %8.1f ms\n", Ms(p0, Clock::now()));
    if (entryOnly) {
        host->Finish();
        return 0;
    }
    host->Run(1000); // 20 s of stage 1
    Memory("after 20 s of stage 1", share);
    host->Finish();
    return 0;
}
