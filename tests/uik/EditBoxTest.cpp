#include <gtest/gtest.h>

#include "platform/Keys.h"
#include "platform/headless/HeadlessPlatform.h"
#include "uik/EditBox.h"
#include "uik/UikMessages.h"
#include "uik/UikTestRoot.h"

namespace tb {
namespace {

using test::Frames;
using test::RecordingRoot;

// Without loaded fonts text measures 7 pixels per byte, and without a frame picture the text area
// is the client rectangle.
struct UikEditBox : ::testing::Test {
    HeadlessPlatform platform;
    Platform* previous = Platform::Current();
    RecordingRoot root;
    EditBox* box = new EditBox();
    Frames f{&root};

    void SetUp() override {
        Platform::SetCurrent(&platform);
        box->SetId(7);
        box->SetPosition(10, 10);
        box->SetSize(70, 20); // room for ten characters
        box->SetAlignment(13);
        root.AddChild(box);
    }
    void TearDown() override { Platform::SetCurrent(previous); }

    void Type(const char* text) {
        for (const char* p = text; *p; ++p) f.input.OnChar(static_cast<unsigned char>(*p));
        f.Run();
    }
    void Key(int vk, bool shift = false, bool ctrl = false) {
        if (shift) f.input.OnKeyDown(vk::SHIFT);
        if (ctrl) f.input.OnKeyDown(vk::CONTROL);
        f.input.OnKeyDown(vk);
        f.Run();
        f.input.OnKeyUp(vk);
        if (shift) f.input.OnKeyUp(vk::SHIFT);
        if (ctrl) f.input.OnKeyUp(vk::CONTROL);
    }
    void Ctrl(int code) {
        f.input.OnKeyDown(vk::CONTROL);
        f.input.OnChar(code);
        f.Run();
        f.input.OnKeyUp(vk::CONTROL);
    }
};

TEST_F(UikEditBox, FocusTypingAndFullBox) {
    Type("abc");
    EXPECT_EQ(box->GetCaption(), ""); // no focus yet
    f.Click(15, 15);
    EXPECT_TRUE(box->HasFocus());
    Type("hello");
    EXPECT_EQ(box->GetCaption(), "hello");
    EXPECT_EQ(root.Count(uikmsg::EditChanged, 7), 5);
    Type("world!");
    EXPECT_EQ(box->GetCaption(), "helloworld"); // the eleventh character does not fit
    EXPECT_EQ(root.Count(uikmsg::EditChanged, 7), 10);
    Key(vk::BACK);
    Key(vk::HOME);
    Key(vk::DEL);
    EXPECT_EQ(box->GetCaption(), "elloworl");
    f.Click(200, 200);
    EXPECT_FALSE(box->HasFocus());
}

TEST_F(UikEditBox, MouseAndShiftSelectionWithClipboardRoundTrip) {
    box->SetCaption("abcdefgh");
    // Press before "c" (x = 10 + 2 * 7 + 3), drag to before "f", release.
    f.Press(27, 15);
    EXPECT_EQ(box->GetCaret(), 2);
    f.Move(48, 15);
    f.Release(48, 15);
    EXPECT_EQ(box->GetAnchor(), 2);
    EXPECT_EQ(box->GetCaret(), 5);
    EXPECT_EQ(box->SelectedText(), "cde");
    Ctrl(3); // copy
    EXPECT_EQ(platform.GetClipboardText(), "cde");
    Ctrl(24); // cut
    EXPECT_EQ(box->GetCaption(), "abfgh");
    Key(vk::END);
    Ctrl(22); // paste
    EXPECT_EQ(box->GetCaption(), "abfghcde");
    // Shift+Home selects to the start; Left collapses to its start; typing replaces a selection.
    Key(vk::HOME, true);
    EXPECT_EQ(box->SelectedText(), "abfghcde");
    Key(vk::LEFT);
    EXPECT_EQ(box->GetCaret(), 0);
    EXPECT_FALSE(box->HasSelection());
    Key(vk::RIGHT, true);
    Key(vk::RIGHT, true);
    Type("Z");
    EXPECT_EQ(box->GetCaption(), "Zfghcde");
    // Shift+Delete cuts.
    Key(vk::HOME);
    Key(vk::RIGHT, true);
    Key(vk::DEL, true);
    EXPECT_EQ(box->GetCaption(), "fghcde");
    EXPECT_EQ(platform.GetClipboardText(), "Z");
}

TEST_F(UikEditBox, EnterSendsCopyAndTakesItBack) {
    struct Clearing : RecordingRoot {
        int OnMessage(int s, int id, intptr_t p1, intptr_t p2) override {
            RecordingRoot::OnMessage(s, id, p1, p2);
            if (id == uikmsg::EditEnter) {
                string* text = reinterpret_cast<string*>(p1);
                seen = *text;
                *text = "";
            }
            return 1;
        }
        string seen;
    };
    Clearing listener;
    box->SetListener(&listener);
    box->SetFocus(1);
    Type("run");
    Key(vk::RETURN);
    EXPECT_EQ(listener.seen, "run");
    EXPECT_EQ(box->GetCaption(), "");
    EXPECT_EQ(box->GetCaret(), 0);
    // Read-only: Enter reports but the box keeps its text; typing and paste do nothing; copy works.
    box->SetCaption("fixed");
    box->SetReadOnly(1);
    Type("x");
    platform.SetClipboardText("pasted");
    Ctrl(22);
    EXPECT_EQ(box->GetCaption(), "fixed");
    Key(vk::RETURN);
    EXPECT_EQ(box->GetCaption(), "fixed");
    Ctrl(1);
    Ctrl(3);
    EXPECT_EQ(platform.GetClipboardText(), "fixed");
    box->SetListener(nullptr);
}

} // namespace
} // namespace tb
