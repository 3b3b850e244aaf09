// Stage scripts as players share them: arbitrary text run through the play scene's own command
// handler (stage and editor commands), its tracks then played for a few frames, and the stage as
// SAVECS would write it must give itself back when run on a fresh scene.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "game/PlayScene.h"
#include "platform/FileSystem.h"

namespace {

bool Prepare() {
    // SAVECS and the log must not write into the folder the fuzzer runs in: a scratch folder,
    // and every write refused as on a read-only disk.
    static std::string folder;
    char pattern[] = "/tmp/tobble-fuzz-stage-XXXXXX";
    if (!::mkdtemp(pattern) || ::chdir(pattern) != 0) std::abort();
    folder = pattern;
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    });
    tb::fs::SetWriteFault(tb::fs::WriteFault::ReadOnly);
    return true;
}

tb::string RunAndRebuild(const char* text, bool play) {
    tb::PlayScene scene;
    scene.ExecuteLine(text);
    if (play) {
        tb::Gameplay& game = scene.Game();
        game.StartStage();
        tb::FrameInput input;
        input.mouse = {320, 20};
        for (int frame = 0; frame < 20; ++frame) {
            input.leftPressed = frame % 5 == 0;
            game.RunFrame(1.0f / 60.0f, input);
        }
    }
    return scene.BuildStageScript();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = Prepare();
    (void)ready;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const tb::string written = RunAndRebuild(text.c_str(), true);
    const tb::string again = RunAndRebuild(written.c_str(), false);
    if (!(again == written)) __builtin_trap();
    tb::CommandHost::StaticFunctions().Clear();
    tb::CommandHost::StaticSearchPaths().Clear();
    return 0;
}
