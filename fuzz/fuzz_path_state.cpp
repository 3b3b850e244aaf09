// The gameplay part of a saved game: path states (speeds and ball records), then the shooter's
// current and next ball with their present flags. Whatever loads must then survive a few frames of
// play on a real track: no crash, no hang, every loaded ball accounted for.
#include <cstddef>
#include <cstdint>

#include "game/Gameplay.h"
#include "util/FileReader.h"

namespace {

struct Silent : tb::GameSounds {
    void PlayEffect(int, bool) override {}
};

tb::Ball* ReadShooterBall(tb::FileReader& in) {
    int32_t present = 0;
    if (!in.ReadI32(present) || present != 1) return nullptr;
    tb::Ball* b = new tb::Ball();
    if (!b->Load(in)) {
        delete b;
        return nullptr;
    }
    return b;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tb::FileReader in;
    if (!in.OpenMemory(data, size)) return 0;
    const long before = tb::Ball::LiveCount();
    {
        Silent sounds;
        tb::FixedGameArt art;
        tb::Gameplay game(&sounds, &art);
        game.mode = tb::kModeSurvival;
        for (int i = 0; i < 2; ++i) {
            tb::BallPath* p = game.AddPath();
            p->SetControlPoints({{20, 100.0f + 200 * i}, {620, 100.0f + 200 * i}, {320, 150.0f + 200 * i}});
            p->Rebuild();
            if (!p->LoadState(in)) break;
        }
        game.current = ReadShooterBall(in);
        game.nextBall = ReadShooterBall(in);
        if (game.current && game.current->state == tb::kBallShooter) game.inFlight = 1;
        game.readyPhase = 0; // past READY: every frame runs in full
        tb::FrameInput input;
        input.mouse = {320, 20};
        for (int frame = 0; frame < 30; ++frame) {
            input.leftPressed = frame % 7 == 0;
            game.RunFrame(1.0f / 60.0f, input);
        }
        const long held = (game.current ? 1 : 0) + (game.nextBall ? 1 : 0);
        if (tb::Ball::LiveCount() - before != game.TotalChainBalls() + held) __builtin_trap();
    }
    if (tb::Ball::LiveCount() != before) __builtin_trap();
    return 0;
}
