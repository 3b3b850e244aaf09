// Fuzz target: arbitrary bytes read as a saved game: the scalar part, then effects, popups, the
// chains of two prepared tracks and the shooter balls; a game that loaded is stepped once and
// written back, and the written bytes must load again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "game/Gameplay.h"
#include "game/SaveGame.h"
#include "util/ByteWriter.h"
#include "util/FileReader.h"

namespace {

void PrepareTracks(tb::Gameplay& game) {
    game.ClearPaths();
    tb::BallPath* a = game.AddPath();
    a->SetControlPoints({{40, 400}, {100, 300}, {300, 120}, {500, 300}, {600, 420}});
    a->Rebuild();
    tb::BallPath* b = game.AddPath();
    b->SetControlPoints({{600, 60}, {400, 200}, {200, 100}, {60, 200}});
    b->Rebuild();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tb::FixedGameArt art;
    tb::Gameplay game(nullptr, &art);
    PrepareTracks(game);
    tb::FileReader in;
    if (!in.OpenMemory(data, size)) return 0;
    tb::SavedScalars scalars;
    if (!tb::savegame::ReadScalars(in, scalars)) return 0;
    if (!tb::savegame::ReadBody(in, game)) return 0;
    game.readyPhase = 0; // past READY: the frame runs in full
    tb::FrameInput frame;
    frame.mouse = tb::Vec2(320, 240);
    game.RunFrame(0.02f, frame);
    tb::ByteWriter out;
    tb::savegame::WriteScalars(out, scalars);
    tb::savegame::WriteBody(out, game);
    tb::Gameplay again(nullptr, &art);
    PrepareTracks(again);
    tb::FileReader back;
    back.OpenMemory(out.Data().data(), out.Size());
    tb::SavedScalars s2;
    if (!tb::savegame::ReadScalars(back, s2) || !tb::savegame::ReadBody(back, again)) std::abort();
    return 0;
}
