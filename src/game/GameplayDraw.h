// Drawing of the gameplay's own overlays: effects, combo popups and the Lock On aiming guide.
// Balls draw themselves as render nodes in the scene's object container.
#pragma once

namespace tb {

class Gameplay;
class Gf2D;
class SpriteTable;

// Sprite indices of the play collection used here.
enum : int { kSpriteGuide = 5, kSpritePopupDigits = 31 };

// Each effect: the action of the effects sprite given by its kind, at its position, its age as time.
void DrawEffects(Gf2D& device, const SpriteTable& sprites, const Gameplay& game);
// Each popup: action 0 of its sprite at its position with its age, then its value in the popup
// digits, centred on the popup's position at its height.
void DrawPopups(Gf2D& device, const SpriteTable& sprites, const Gameplay& game);
// While Lock On is active: the guide's dots, the last one turned to the aim angle.
void DrawLockOnGuide(Gf2D& device, const SpriteTable& sprites, Gameplay& game);

} // namespace tb
