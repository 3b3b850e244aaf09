// A frame of the play scene in the whole game (update and draw, headless): stage 1 of Story with
// its chains rolling, with and without the ripple layer. The game folder is taken from
// TOBBLE_GAME_DIR (default: ../game, the generated folder beside the bench folder).
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "main/GameHost.h"
#include "scenes/GameShareData.h"
#include "platform/headless/HeadlessPlatform.h"

namespace {

namespace sfs = std::filesystem;

struct PlayBench {
    sfs::path previous, folder;
    tb::HeadlessPlatform platform;
    std::unique_ptr<tb::GameHost> host;

    bool Start(int bump) {
        const char* env = std::getenv("TOBBLE_GAME_DIR");
        const sfs::path game = sfs::absolute(env ? env : "../game");
        if (!sfs::exists(game / "Data" / "Zerora.gan")) return false;
        char pattern[] = "/tmp/tobble-bench-XXXXXX";
        if (!mkdtemp(pattern)) return false;
        folder = pattern;
        previous = sfs::current_path();
        sfs::current_path(folder);
        // Files the scenes write (scores, settings) must not land in the game folder.
        sfs::create_directory("Data");
        for (const auto& entry : sfs::directory_iterator(game / "Data"))
            sfs::create_symlink(entry.path(), sfs::path("Data") / entry.path().filename());
        sfs::create_directory_symlink(game / "UIK", "UIK");
        sfs::create_directory_symlink(game / "Stage", "Stage");
        sfs::copy(game / "AutoExec.cs", "AutoExec.cs");
        sfs::copy(game / "StaticExec.cs", "StaticExec.cs");
        platform.SetStepMs(16);
        host = std::make_unique<tb::GameHost>(platform);
        if (!host->Start()) return false;
        tb::GameShareData* share = host->App()->GetGameShareData();
        share->storyHelpFlag = share->helpFinished = 1;
        share->bumpOn = bump;
        share->CurrentScene()->nextScene = "SCENE_PLAY_ZAVERO";
        host->Run(300); // past the ready phase, chains in
        return true;
    }
    ~PlayBench() {
        if (host) host->Finish();
        host.reset();
        if (!previous.empty()) sfs::current_path(previous);
        std::error_code ec;
        if (!folder.empty()) sfs::remove_all(folder, ec);
    }
};

void BM_PlayFrame(benchmark::State& state) {
    PlayBench bench;
    if (!bench.Start(int(state.range(0)))) {
        state.SkipWithError("no generated game folder (set TOBBLE_GAME_DIR)");
        return;
    }
    for (auto _ : state) bench.host->Run(1);
    state.SetLabel(state.range(0) ? "ripple on" : "ripple off");
}
BENCHMARK(BM_PlayFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
