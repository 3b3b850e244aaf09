/*
 * Draws the gameplay's overlays from the model's public lists into a Gf2D device, using sprites
 * from the sprite table. Effects use the effects sprite's action given by their kind, with their
 * age as the time. A popup draws its own sprite and then its value as digit actions, centred by
 * adding up each digit action's bounding width. The Lock On guide draws plain dots and turns the
 * last one through a short-lived render node. DrawLockOnGuide takes the model as non-const because
 * LockOnGuide is a non-const member.
 */
#include "game/GameplayDraw.h"

#include <cstdio>

#include "game/Gameplay.h"
#include "game/SpriteTable.h"
#include "gfx/Gf2D.h"
#include "gfx/RenderNode.h"
#include "gfx/Sprite.h"

namespace tb {
namespace {

// Draws one action turned by an angle about its position, through the render node's rotation.
class TurnedAction : public RenderNode {
public:
    // The angle is set once at construction, so each guide dot gets its own node that is rendered
    // right away and then dropped.
    TurnedAction(const Sprite& sprite, size_t action, Vec2 at, float angle)
        : m_sprite(sprite), m_action(action), m_at(at) {
        SetRotation(1, 1, angle, Vec2());
    }
    // Always drawn at time 0, so the turned dot shows the first frame of its action.
    int Draw(Gf2D& device) override { return m_sprite.DrawAction(device, m_action, m_at, 0.0f); }

private:
    // Held by reference, so the node must not outlive the sprite; DrawLockOnGuide only keeps it on
    // the stack for a single Render.
    const Sprite& m_sprite;
    size_t m_action;
    Vec2 m_at;
};

// The advance of a digit is the width of its action's bounds at time 0. A missing action or
// missing bounds gives 0, so that digit takes no room when centring.
int DigitWidth(const Sprite& digits, int digit) {
    const SpriteAction* a = digits.GetAction(size_t(digit));
    Rect r;
    if (!a || !a->GetBounds(0.0f, r)) return 0;
    return r.Width();
}

} // namespace

void DrawEffects(Gf2D& device, const SpriteTable& sprites, const Gameplay& game) {
    const Sprite* s = sprites.Get(kSpriteEffects);
    if (!s) return;
    // The three effect arrays are parallel: index i of kinds, positions and ages describe the same
    // effect.
    for (size_t i = 0; i < game.effects.size(); ++i)
        s->DrawAction(device, size_t(game.effects.kinds[i]), game.effects.positions[i], game.effects.ages[i]);
}

void DrawPopups(Gf2D& device, const SpriteTable& sprites, const Gameplay& game) {
    const Sprite* digits = sprites.Get(kSpritePopupDigits);
    for (const Popup& p : game.popups) {
        if (const Sprite* s = sprites.Get(p.sprite)) s->DrawAction(device, 0, p.position, p.age);
        // A popup with a negative value, or with no digits sprite, shows only its own sprite. For
        // any other value "%d" writes only the characters 0 to 9, so text[i] - '0' is a valid
        // digit action.
        if (!digits || p.value < 0) continue;
        char text[16];
        // n is the number of characters written, for example 3 for 250; 16 bytes hold any int.
        const int n = std::snprintf(text, sizeof text, "%d", p.value);
        int width = 0;
        for (int i = 0; i < n; ++i) width += DigitWidth(*digits, text[i] - '0');
        // Centring example: digit widths 10, 8 and 10 give width 28, so drawing starts 14 pixels
        // left of the popup's x.
        float x = p.position.x - float(width) * 0.5f;
        for (int i = 0; i < n; ++i) {
            digits->DrawAction(device, size_t(text[i] - '0'), Vec2(x, p.position.y), p.age);
            x += float(DigitWidth(*digits, text[i] - '0'));
        }
    }
}

void DrawLockOnGuide(Gf2D& device, const SpriteTable& sprites, Gameplay& game) {
    if (!game.lockOn.active) return;
    const Sprite* s = sprites.Get(kSpriteGuide);
    if (!s) return;
    const GrowArray<Vec2>& dots = game.LockOnGuide();
    // Every dot but the last uses action 0; with fewer than two dots this loop draws nothing.
    for (size_t i = 0; i + 1 < dots.size(); ++i) s->DrawAction(device, 0, dots[i], 0.0f);
    if (!dots.empty()) {
        // The last dot uses action 1, turned by the model's aim angle.
        TurnedAction last(*s, 1, dots[dots.size() - 1], game.aim);
        last.Render(device);
    }
}

} // namespace tb
