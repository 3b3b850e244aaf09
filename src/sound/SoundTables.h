// The game's fixed sound tables: the 19 effects and 3 music pieces, referred to by index.
#pragma once

namespace tb {

namespace Sfx {
enum : int {
    Start = 0, MouseOver = 1, Click = 2, Ready = 3, StageClear = 4, GameOver = 5, Bomb2 = 6,
    WaterBallBomb = 7, Bomb3 = 8, RainingSign = 9, Snap2 = 10, StopSign = 11, ReverseSign = 12,
    LockOn = 13, Fire = 14, ExtraLife = 15, HurryUp = 16, Swap = 17, WaterBallShoot = 18,
    Count = 19,
};
} // namespace Sfx

namespace Music {
enum : int { Menu = 0, Play = 1, Intro = 2, Count = 3 };
} // namespace Music

// Each path fits a 255-byte slot (at most 254 characters).
inline constexpr char kSfxFiles[Sfx::Count][255] = {
    "Data\\Sound\\SFX\\Start.wav",
    "Data\\Sound\\SFX\\mouse over.wav",
    "Data\\Sound\\SFX\\click.wav",
    "Data\\Sound\\SFX\\Ready.wav",
    "Data\\Sound\\SFX\\Stage clear.wav",
    "Data\\Sound\\SFX\\Game Over.wav",
    "Data\\Sound\\SFX\\Bomb2.wav",
    "Data\\Sound\\SFX\\Water Ball Bomp.wav",
    "Data\\Sound\\SFX\\Bomb3.wav",
    "Data\\Sound\\SFX\\Raining Sign.wav",
    "Data\\Sound\\SFX\\Snap2.wav",
    "Data\\Sound\\SFX\\Stop sign.wav",
    "Data\\Sound\\SFX\\Reverse sign.wav",
    "Data\\Sound\\SFX\\Lock on.wav",
    "Data\\Sound\\SFX\\Fire.wav",
    "Data\\Sound\\SFX\\Extra Life.wav",
    "Data\\Sound\\SFX\\Hurry Up.wav",
    "Data\\Sound\\SFX\\Swap.wav",
    "Data\\Sound\\SFX\\Water Ball Shoot.wav",
};

inline constexpr char kMusicFiles[Music::Count][255] = {
    "Data\\Sound\\Menu BGM.wav",
    "Data\\Sound\\Play BGM.wav",
    "Data\\Sound\\Intro BGM.wav",
};

} // namespace tb
