#include <gtest/gtest.h>

#include "input/InputState.h"
#include "uik/Button.h"
#include "uik/CheckBox.h"
#include "uik/Dialog.h"
#include "uik/UikMessages.h"
#include "gfx/Gf2D.h"
#include "platform/Keys.h"
#include "platform/headless/HeadlessPlatform.h"
#include "script/ScratchFolder.h"
#include "uik/UikDraw.h"
#include "uik/UikFixtureData.h"
#include "uik/UikResources.h"
#include "uik/UikTestRoot.h"

namespace tb {
namespace {

using test::Frames;
using test::RecordingRoot;

Button* MakeButton(int id, int x, int y, int w, int h) {
    auto* b = new Button();
    b->SetId(id);
    b->SetPosition(static_cast<float>(x), static_cast<float>(y));
    b->SetSize(static_cast<float>(w), static_cast<float>(h));
    return b;
}

TEST(UikWindow, TopmostOfOverlappingButtonsClicksAlone) {
    RecordingRoot root;
    root.AddChild(MakeButton(1, 10, 10, 100, 40));
    root.AddChild(MakeButton(2, 50, 20, 100, 40));
    Frames f(&root);
    f.Click(60, 30);
    EXPECT_EQ(root.Count(uikmsg::ButtonClick, 2), 1);
    EXPECT_EQ(root.Count(uikmsg::ButtonClick, 1), 0);
    // Outside the top button but inside the lower one: the lower one clicks.
    f.Click(20, 15);
    EXPECT_EQ(root.Count(uikmsg::ButtonClick, 1), 1);
    EXPECT_EQ(root.Count(uikmsg::ButtonClick), 2);
}

// A window's rectangle includes all four edges: x from left to left + width, y likewise.
TEST(UikWindow, HitTestIncludesEveryEdge) {
    RecordingRoot root;
    root.AddChild(MakeButton(1, 10, 20, 30, 40));
    struct Case {
        int x, y;
        bool inside;
    };
    const Case cases[] = {
        {10, 20, true}, {40, 20, true}, {10, 60, true}, {40, 60, true}, {25, 40, true},
        {9, 40, false}, {41, 40, false}, {25, 19, false}, {25, 61, false}, {41, 61, false},
    };
    Frames f(&root);
    for (const Case& c : cases) {
        EXPECT_EQ(root.ChildAt(0)->HitTest(Vec2(float(c.x), float(c.y))), c.inside ? 1 : 0) << c.x << "," << c.y;
        const int before = root.Count(uikmsg::ButtonClick, 1);
        f.Click(c.x, c.y);
        EXPECT_EQ(root.Count(uikmsg::ButtonClick, 1) - before, c.inside ? 1 : 0) << c.x << "," << c.y;
    }
}

// A window's own text (a built-in font) is white, whatever colour the type's glyph image has; the
// glyph shapes are those of the type.
TEST(UikWindow, BuiltinFontTextIsWhite) {
    struct TextWindow : Window {
        int type = 0;
        int DrawContent(Gf2D& g) override { return DrawTextBuiltin(g, type, "Hq", 0, nullptr); }
    };
    test::ScratchFolder scratch;
    test::WriteUikCollection();
    test::WriteUikFonts(); // glyph images in four colours, none of them white but type 1
    UikResources::Get().Load();
    HeadlessPlatform platform;
    Gf2D display;
    ASSERT_EQ(display.Create(&platform, 0), 1);
    const uint16_t white = 0xFFFF, black = 0;
    for (int type = 0; type < 4; ++type) {
        TextWindow window;
        window.type = type;
        window.SetPosition(20, 30);
        window.SetSize(100, 40);
        display.Clear(Color(0));
        window.Draw(display);
        std::vector<uint16_t> drawn(display.GetBackBuffer().image.pixels);
        // The same text in the type's own colour, for the glyph shapes.
        display.Clear(Color(0));
        uikdraw::DrawBuiltinText(display, type, 20, 30, "Hq");
        const std::vector<uint16_t>& coloured = display.GetBackBuffer().image.pixels;
        int lit = 0;
        for (size_t i = 0; i < drawn.size(); ++i) {
            ASSERT_EQ(drawn[i], coloured[i] == black ? black : white) << "type " << type << " pixel " << i;
            lit += drawn[i] == white;
        }
        EXPECT_GT(lit, 20) << type;
    }
    UikResources::Get().Release();
}

TEST(UikWindow, DisabledWindowSwallowsClicksInsideItsRectangle) {
    RecordingRoot root;
    root.AddChild(MakeButton(1, 0, 0, 200, 100));
    auto* cover = new Label();
    cover->SetId(9);
    cover->SetPosition(50, 0);
    cover->SetSize(50, 100);
    cover->SetEnabled(0);
    root.AddChild(cover);
    Frames f(&root);
    f.Click(60, 50);
    EXPECT_TRUE(f.lastAccepted);
    EXPECT_EQ(root.Count(uikmsg::ButtonClick), 0);
    EXPECT_EQ(root.Count(uikmsg::LButtonDown, 9), 0); // a disabled window sends nothing
    f.Click(10, 50);
    EXPECT_EQ(root.Count(uikmsg::ButtonClick, 1), 1);
}

TEST(UikWindow, EnterMoveLeaveOrder) {
    RecordingRoot root;
    auto* label = new Label();
    label->SetId(3);
    label->SetPosition(10, 10);
    label->SetSize(20, 20);
    root.AddChild(label);
    Frames f(&root);
    f.Move(15, 15);
    f.Move(16, 16);
    f.Move(100, 100);
    std::vector<int> ids;
    for (const test::Message& m : root.messages)
        if (m.sender == 3) ids.push_back(m.id);
    EXPECT_EQ(ids, (std::vector<int>{uikmsg::MouseEnter, uikmsg::MouseMove, uikmsg::MouseMove, uikmsg::MouseLeave}));
    EXPECT_FALSE(label->IsMouseOver());
    EXPECT_FALSE(f.lastAccepted); // a label never takes the input
}

TEST(UikWindow, FontNameInheritance) {
    WindowContainerCS top;
    auto* menu = new WindowContainerCS();
    menu->SetFontName("Menu");
    auto* inner = new Button();
    menu->AddChild(inner);
    top.AddChild(menu);
    auto* plain = new Button();
    top.AddChild(plain);
    EXPECT_EQ(menu->GetFontName(), "MENU");
    EXPECT_EQ(inner->GetEffectiveFontName(), "MENU");
    EXPECT_EQ(plain->GetEffectiveFontName(), "DEFAULT");
    inner->SetFontName("own");
    EXPECT_EQ(inner->GetEffectiveFontName(), "OWN");
}

TEST(UikWindow, EffectiveStateAndChildList) {
    WindowContainerCS top;
    auto* dlg = new Dialog();
    auto* b = new Button();
    EXPECT_TRUE(dlg->AddChild(b));
    EXPECT_FALSE(dlg->AddChild(b));
    EXPECT_FALSE(dlg->AddChild(nullptr));
    top.AddChild(dlg);
    dlg->SetEnabled(0);
    EXPECT_FALSE(b->IsEnabled());
    EXPECT_TRUE(b->OwnEnabled());
    dlg->SetEnabled(1);
    dlg->SetVisible(0);
    EXPECT_FALSE(b->IsVisible());
    EXPECT_TRUE(dlg->RemoveChild(b));
    EXPECT_EQ(b->GetParent(), nullptr);
    EXPECT_TRUE(b->IsVisible());
    delete b;
}

TEST(UikButton, CaptureNeedsPressAndReleaseInside) {
    RecordingRoot root;
    Button* b = MakeButton(1, 10, 10, 50, 20);
    root.AddChild(b);
    Frames f(&root);
    // Press inside, move out, release outside: no click.
    f.Press(20, 20);
    EXPECT_TRUE(b->IsCaptured());
    EXPECT_TRUE(b->IsPressedInside());
    f.Move(200, 200);
    EXPECT_TRUE(f.lastAccepted); // a captured button keeps the mouse
    EXPECT_FALSE(b->IsPressedInside());
    f.Move(20, 20);
    EXPECT_TRUE(b->IsPressedInside());
    f.Move(200, 200);
    f.Release(200, 200);
    EXPECT_FALSE(b->IsCaptured());
    EXPECT_EQ(root.Count(uikmsg::ButtonClick), 0);
    // Press outside, move in, release inside: no click either.
    f.Press(200, 200);
    f.Move(20, 20);
    f.Release(20, 20);
    EXPECT_EQ(root.Count(uikmsg::ButtonClick), 0);
    // A proper click reports the release position.
    f.Press(20, 20);
    f.Release(30, 25);
    ASSERT_EQ(root.Count(uikmsg::ButtonClick), 1);
    EXPECT_EQ(root.messages.back().p1, 30);
    EXPECT_EQ(root.messages.back().p2, 25);
    // Disabled: never clicks, and a disable drops the capture.
    f.Press(20, 20);
    b->SetEnabled(0);
    f.Release(20, 20);
    EXPECT_FALSE(b->IsCaptured());
    EXPECT_EQ(root.Count(uikmsg::ButtonClick), 1);
}

// Enter and Escape press the dialog's key buttons, only for keys pressed while it is shown: a
// release left over from before, or of a key already held when it appeared, is dropped.
TEST(UikDialog, EnterAndEscapePressItsKeyButtons) {
    RecordingRoot root;
    auto* d = new Dialog();
    d->SetPosition(0, 0);
    d->SetSize(200, 100);
    d->AddChild(MakeButton(1, 10, 10, 40, 20));
    d->AddChild(MakeButton(2, 60, 10, 40, 20));
    d->SetKeyButtons(1, 2);
    d->SetVisible(0);
    root.AddChild(d);
    Frames f(&root);
    auto press = [&](int key) {
        f.input.OnKeyDown(key);
        f.Idle();
        f.input.OnKeyUp(key);
        f.Idle();
    };
    // A stale release and a held Escape when the dialog appears.
    f.input.OnKeyDown(vk::RETURN);
    f.input.OnKeyUp(vk::RETURN);
    f.input.OnKeyDown(vk::ESCAPE);
    d->SetVisible(1);
    f.Idle();
    f.input.OnKeyUp(vk::ESCAPE);
    f.Idle();
    EXPECT_EQ(root.Count(uikmsg::ButtonClick), 0);
    EXPECT_EQ(f.input.KeyReleased(KeyIndex::Escape), 0); // taken, so nothing else reacts to it
    press(vk::RETURN);
    EXPECT_EQ(root.Count(uikmsg::ButtonClick, 1), 1);
    press(vk::ESCAPE);
    EXPECT_EQ(root.Count(uikmsg::ButtonClick, 2), 1);
    // A disabled key button is not pressed; a hidden dialog takes no keys.
    static_cast<Button*>(d->ChildAt(0))->SetEnabled(0);
    press(vk::RETURN);
    EXPECT_EQ(root.Count(uikmsg::ButtonClick, 1), 1);
    d->SetVisible(0);
    press(vk::ESCAPE);
    EXPECT_EQ(root.Count(uikmsg::ButtonClick, 2), 1);
    EXPECT_EQ(f.input.KeyReleased(KeyIndex::Escape), 1);
}

TEST(UikDialog, DragRaiseAndButtonsInside) {
    RecordingRoot root;
    auto* a = new Dialog();
    a->SetId(10);
    a->SetPosition(0, 0);
    a->SetSize(200, 150);
    Button* inA = MakeButton(11, 10, 10, 40, 20);
    a->AddChild(inA);
    auto* b = new Dialog();
    b->SetId(20);
    b->SetPosition(100, 100);
    b->SetSize(200, 150);
    root.AddChild(a);
    root.AddChild(b);
    ASSERT_EQ(root.ChildAt(1), b);
    Frames f(&root);

    // Grab dialog a on its own area (not under b): a comes to the front and drags.
    f.Press(50, 120);
    EXPECT_EQ(root.Count(uikmsg::DialogGrab, 10), 1);
    EXPECT_EQ(root.ChildAt(1), a);
    EXPECT_TRUE(a->IsDragging());
    f.Move(70, 130);
    EXPECT_EQ(a->GetPosition(), Vec2(20, 10));
    f.Move(75, 140);
    EXPECT_EQ(a->GetPosition(), Vec2(25, 20));
    f.Release(75, 140);
    EXPECT_FALSE(a->IsDragging());

    // The button inside a (now at 25 + 10, 20 + 10) clicks without starting a drag.
    f.Press(40, 35);
    EXPECT_FALSE(a->IsDragging());
    f.Release(40, 35);
    EXPECT_EQ(root.Count(uikmsg::ButtonClick, 11), 1);
    EXPECT_EQ(root.Count(uikmsg::DialogGrab, 10), 1);

    // Clicking b where it overlaps a raises b; input over the overlap went to a before.
    f.Press(150, 150);
    EXPECT_EQ(root.Count(uikmsg::DialogGrab, 20), 0); // a is on top there
    f.Release(150, 150);
    f.Press(250, 200);
    f.Release(250, 200);
    EXPECT_EQ(root.Count(uikmsg::DialogGrab, 20), 1);
    EXPECT_EQ(root.ChildAt(1), b);
}

TEST(UikCheckBox, TwoClicksToggleTwice) {
    RecordingRoot root;
    auto* c = new CheckBox();
    c->SetId(5);
    c->SetSize(20, 20);
    root.AddChild(c);
    Frames f(&root);
    f.Click(5, 5);
    EXPECT_TRUE(c->IsTicked());
    f.Press(5, 5);
    f.Move(50, 50);
    f.Release(50, 50);
    EXPECT_TRUE(c->IsTicked());
    f.Click(5, 5);
    EXPECT_FALSE(c->IsTicked());
    EXPECT_EQ(root.Count(uikmsg::CheckToggled, 5), 2);
}

} // namespace
} // namespace tb
