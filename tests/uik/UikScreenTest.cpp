#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/ShareData.h"
#include "main/GameHost.h"
#include "platform/PngWriter.h"
#include "platform/headless/HeadlessPlatform.h"
#include "script/ConsoleScene.h"
#include "script/ScratchFolder.h"
#include "uik/Button.h"
#include "uik/CheckBox.h"
#include "uik/Dialog.h"
#include "uik/EditBox.h"
#include "uik/ListBox.h"
#include "uik/SlideBar.h"
#include "uik/UikFixtureData.h"
#include "uik/UikResources.h"

namespace tb {
namespace {

// A console scene showing every widget: a dialog with buttons in their three states, an edit box
// with a selection, a check box and a list box with its slide bar; one output panel open and the
// console's input line shown.
class WidgetGallery : public ConsoleScene {
public:
    int OnEnter() override {
        auto* dialog = new Dialog();
        dialog->SetPosition(30, 30);
        dialog->SetSize(300, 260);
        AddChild(dialog);
        const char* captions[3] = {"Normal", "Hilight", "Pressed"};
        for (int i = 0; i < 3; ++i) {
            buttons[i] = new Button();
            buttons[i]->SetId(100 + i);
            buttons[i]->SetPosition(15.0f + 92.0f * i, 15);
            buttons[i]->SetSize(84, 30);
            buttons[i]->SetCaption(captions[i]);
            dialog->AddChild(buttons[i]);
        }
        edit = new EditBox();
        edit->SetPosition(15, 60);
        edit->SetSize(270, 28);
        edit->SetAlignment(13);
        edit->SetCaption("Edit box: part selected");
        edit->SetSelection(10, 23);
        dialog->AddChild(edit);
        auto* check = new CheckBox();
        check->SetPosition(15, 100);
        check->SetSize(20, 20);
        check->SetTicked(1);
        dialog->AddChild(check);
        list = new ListBox();
        list->SetPosition(15, 130);
        list->SetSize(270, 115);
        for (int i = 1; i <= 12; ++i) list->AddItem(string("List item number ") + string::FromInt(i));
        list->SetSelection(3);
        dialog->AddChild(list);
        return 1;
    }
    int DrawScene() override {
        owner->display.Clear(Color(0x18304A));
        return 1;
    }
    Button* buttons[3] = {};
    EditBox* edit = nullptr;
    ListBox* list = nullptr;
};

uint16_t Pixel(const HeadlessPlatform& p, int x, int y) { return p.frame[size_t(y * p.frameWidth + x)]; }

TEST(UikScreen, ConsoleSceneWithEveryWidget) {
    const std::filesystem::path gameDir = TOBBLE_GAME_DIR;
    const bool generated = std::filesystem::exists(gameDir / "UIK" / "Data" / "UIK_Alpha.gan");
    test::ScratchFolder scratch;
    if (generated) {
        // A copy, so that the game run (which writes its profile file) leaves the data untouched.
        std::filesystem::copy(gameDir / "UIK", "UIK", std::filesystem::copy_options::recursive);
    } else {
        test::WriteUikCollection();
        test::WriteUikFonts();
    }
    ASSERT_TRUE(UikResources::Get().Load());
    ASSERT_NE(UikResources::Get().Find("BUTTON_001_N"), nullptr);

    HeadlessPlatform platform;
    Platform* previous = Platform::Current();
    Platform::SetCurrent(&platform);
    {
        GameHost host(platform);
        ASSERT_TRUE(host.Start());
        auto* scene = new WidgetGallery();
        scene->name = "SCENE_WIDGETS";
        ShareData* share = host.App()->GetShareData();
        ASSERT_TRUE(share->AddScene(scene));
        share->SetCurrentSceneByName("SCENE_WIDGETS");
        host.Run(2);
        EXPECT_TRUE(scene->ExecuteLine("OUTPUT SHOW ALL"));
        EXPECT_TRUE(scene->ExecuteLine("OUTPUT SIZE 3 280 170"));
        EXPECT_TRUE(scene->ExecuteLine("OUTPUT POS 3 350 40"));
        EXPECT_TRUE(scene->ExecuteLine("OUTPUT MAX 3"));
        scene->SetPanelText(3, " Output panel 3\r\n Speed = 1.0\r\n OUTPUT MAX 3", 0);
        scene->InputLine()->SetVisible(1);
        scene->InputLine()->SetCaption("OUTPUT SIZE 3 280 170");
        // Dialog at (30, 30): the hilight button's centre, then a held press on the third one.
        platform.PushMouse(PlatformEvent::MouseMove, 30 + 107 + 42, 30 + 15 + 15);
        host.Run(2);
        platform.PushMouse(PlatformEvent::LButtonDown, 30 + 199 + 42, 30 + 15 + 15);
        host.Run(2);
        // Scroll the list a little with its slide bar's down button (bottom right of the list).
        scene->list->Bar()->SetValue(20);
        scene->list->OnMessage(0x20001, 0x60002, 0, 0);
        host.Run(1);
        EXPECT_TRUE(scene->buttons[1]->IsMouseOver());
        EXPECT_TRUE(scene->buttons[2]->IsPressedInside());
        EXPECT_FALSE(scene->IsPanelMinimized(3));
        ASSERT_EQ(platform.frameWidth, 640);
        ASSERT_EQ(platform.frameHeight, 480);

        // The three button states draw their own centre colours (fixture values when no data).
        const uint16_t normal = Pixel(platform, 30 + 15 + 5, 30 + 15 + 26);
        const uint16_t hilight = Pixel(platform, 30 + 107 + 5, 30 + 15 + 26);
        const uint16_t pressed = Pixel(platform, 30 + 199 + 5, 30 + 15 + 26);
        EXPECT_NE(normal, hilight);
        EXPECT_NE(normal, pressed);
        EXPECT_NE(hilight, pressed);
        if (!generated) {
            EXPECT_EQ(normal, Color(0x405484).ToPixel());
            EXPECT_EQ(hilight, Color(0x5C7CC4).ToPixel());
            EXPECT_EQ(pressed, Color(0x2C3A60).ToPixel());
            // The dialog's centre and the background outside every window.
            EXPECT_EQ(Pixel(platform, 30 + 150, 30 + 125), Color(0x2C323E).ToPixel());
            EXPECT_EQ(Pixel(platform, 345, 300), Color(0x18304A).ToPixel());
        }
        const std::filesystem::path outDir = TOBBLE_TEST_OUTPUT_DIR;
        std::filesystem::create_directories(outDir);
        std::vector<uint8_t> png;
        ASSERT_TRUE(EncodePng(platform.frame.data(), 640, 480, 640, png));
        std::ofstream(outDir / "uik_console.png", std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
        host.Finish();
    }
    Platform::SetCurrent(previous);
    UikResources::Get().Release();
}

} // namespace
} // namespace tb
