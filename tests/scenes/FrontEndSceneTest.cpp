// The front-end scenes through the real application on the headless backend.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iterator>

#include "platform/FileSystem.h"
#include "platform/Keys.h"
#include "scenes/FrontEndSupport.h"
#include "scenes/HighScoreScene.h"
#include "scenes/LoadingScene.h"
#include "scenes/MainMenuScene.h"
#include "scenes/SelectProfileScene.h"
#include "scenes/TitleScene.h"
#include "uik/CheckBox.h"
#include "uik/Dialog.h"
#include "uik/EditBox.h"
#include "uik/PictureList.h"

namespace tb {
namespace {

namespace sfs = std::filesystem;
using test::TempGameDir;

std::vector<unsigned char> I32s(std::initializer_list<int32_t> values) {
    std::vector<unsigned char> out;
    for (int32_t v : values)
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(static_cast<uint32_t>(v) >> (8 * i)));
    return out;
}

class FrontEndTest : public test::FrontEndGame {
protected:
    // From start-up through loading and a skipped title to the scene the title chooses.
    void SkipToAfterTitle() {
        Start();
        ASSERT_TRUE(RunUntil("SCENE_TITLE", 1500));
        host->Run(2);
        platform.PushMouse(PlatformEvent::LButtonDown, 320, 240);
        host->Run(1);
        platform.PushMouse(PlatformEvent::LButtonUp, 320, 240);
        host->Run(1);
    }
    template <typename T>
    T* ActiveScene(const char* name) {
        EXPECT_TRUE(RunUntil(name));
        auto* scene = dynamic_cast<T*>(Current());
        EXPECT_NE(scene, nullptr);
        if (!scene) return nullptr;
        EXPECT_TRUE(RunWhileNot([&] { return scene->phase == FrontEndScene::Active; }, 200));
        host->Run(1);
        return scene;
    }
    MainMenuScene* Menu() { return ActiveScene<MainMenuScene>("SCENE_MAIN_MENU"); }
    static SpriteButton* ButtonOf(Dialog* dialog, int id) {
        for (size_t i = 0; i < dialog->ChildCount(); ++i)
            if (dialog->ChildAt(i)->GetId() == id) return dynamic_cast<SpriteButton*>(dialog->ChildAt(i));
        return nullptr;
    }
    void ClickId(Dialog* dialog, int id) {
        SpriteButton* b = ButtonOf(dialog, id);
        ASSERT_NE(b, nullptr) << std::hex << id;
        ASSERT_TRUE(b->IsVisible()) << std::hex << id;
        ClickButton(b);
    }
};

TEST_F(FrontEndTest, LoadingBarFillsThenHandsOverToTitleWithTheSoundFlag) {
    TempGameDir::WriteFile("Data/Sound.dat", I32s({0, 1, 1}));
    Start();
    auto* load = dynamic_cast<LoadingScene*>(Current());
    ASSERT_NE(load, nullptr);
    // The bar slot of the loading art: (170, 404) to (469, 421), 300 wide.
    host->Run(1);
    EXPECT_EQ(load->barRect.left, 170);
    EXPECT_EQ(load->barRect.top, 404);
    EXPECT_EQ(load->barRect.Width(), 300);
    EXPECT_EQ(load->barRect.Height(), 18);

    const int presentsBefore = platform.presentCount;
    ASSERT_TRUE(RunWhileNot([&] { return load->loaded == 1; }, 100));
    // The load drew its own frames, one per picture, each 1/373 of the bar.
    EXPECT_GT(load->progressCalls, 10);
    EXPECT_GE(platform.presentCount - presentsBefore, load->progressCalls);
    const float items = load->progress * 373.0f;
    EXPECT_NEAR(items, std::round(items), 1e-2f);
    EXPECT_LT(load->progress, 1.0f);
    EXPECT_GT(Share()->mainCollection.Count(), 0u);

    // The bar creeps on at 0.2 per second and never goes back.
    float last = load->progress;
    int frames = 0;
    while (load->progress < 1.0f && frames++ < 400) {
        host->Run(1);
        EXPECT_GE(load->progress, last);
        last = load->progress;
    }
    EXPECT_EQ(load->progress, 1.0f);
    // The full bar is drawn in the slot: its left and right ends are not black.
    auto pixel = [&](int x, int y) { return platform.frame[size_t(y * platform.frameWidth + x)]; };
    EXPECT_NE(pixel(172, 412), 0);
    EXPECT_NE(pixel(467, 412), 0);
    // It holds for two seconds, then the title comes, with the sound flag from the settings file.
    EXPECT_EQ(CurrentName(), "SCENE_LOAD");
    ASSERT_TRUE(RunUntil("SCENE_TITLE", 200));
    EXPECT_EQ(Share()->soundOn, 0);
}

TEST_F(FrontEndTest, TitleRunsItsAnimationsAndLeadsToProfileSelectionWithoutProfiles) {
    Start();
    // A 1500 MHz processor: fast enough for FLOAT, too slow for BUMP.
    auto* titleScene = dynamic_cast<TitleScene*>(Share()->FindScene("SCENE_TITLE"));
    ASSERT_NE(titleScene, nullptr);
    titleScene->processorMHz = [] { return 1500; };
    ASSERT_TRUE(RunUntil("SCENE_TITLE", 1500));
    auto* title = dynamic_cast<TitleScene*>(Current());
    ASSERT_NE(title, nullptr);
    // Two animations of 1.5 s and 2.5 s at half speed: the second shows after 3 s.
    for (int i = 0; i < 160; ++i) host->Run(1);
    EXPECT_EQ(title->current, 1);
    for (int i = 0; i < 100; ++i) host->Run(1);
    EXPECT_EQ(CurrentName(), "SCENE_TITLE");
    SavePicture("title.png");
    // Without a settings file the sound is on and the effects follow the processor.
    EXPECT_EQ(Share()->soundOn, 1);
    EXPECT_EQ(Share()->floatOn, 1);
    EXPECT_EQ(Share()->bumpOn, 0);
    // After 8 s in all, with no profile, it goes to profile selection by itself.
    ASSERT_TRUE(RunUntil("SCENE_SELECT_PROFILE", 400));
}

TEST_F(FrontEndTest, TitleIsSkippedByReturnOrClickTowardsTheMenuWithAProfile) {
    sfs::create_directories("profile/Alice");
    TempGameDir::WriteFile("Data/Sound.dat", I32s({1}));
    Start();
    // With a settings file the processor's speed plays no part, even a slow one.
    auto* titleScene = dynamic_cast<TitleScene*>(Share()->FindScene("SCENE_TITLE"));
    ASSERT_NE(titleScene, nullptr);
    int asked = 0;
    titleScene->processorMHz = [&] { return ++asked, 1000; };
    ASSERT_TRUE(RunUntil("SCENE_TITLE", 1500));
    host->Run(3);
    platform.PushKey(vk::RETURN, true);
    platform.PushKey(vk::RETURN, false);
    host->Run(2);
    EXPECT_TRUE(RunUntil("SCENE_MAIN_MENU", 5));
    // A 4-byte settings file keeps FLOAT and BUMP on.
    EXPECT_EQ(Share()->floatOn, 1);
    EXPECT_EQ(Share()->bumpOn, 1);
    EXPECT_EQ(asked, 0);
}

TEST_F(FrontEndTest, MenuButtonsReachTheirScenes) {
    sfs::create_directories("profile/Alice");
    SkipToAfterTitle();
    struct Row {
        int id;
        const char* scene;
    };
    const Row rows[] = {
        {MainMenuScene::kStory, "SCENE_PLAY_ZAVERO"},     {MainMenuScene::kTime, "SCENE_PLAY_ZAVERO"},
        {MainMenuScene::kSurvival, "SCENE_SELECT_STAGE"}, {MainMenuScene::kHelp, "SCENE_HELP"},
        {MainMenuScene::kHighScore, "SCENE_HIGH_SCORE"},  {MainMenuScene::kChange, "SCENE_SELECT_PROFILE"},
        {MainMenuScene::kCredit, "SCENE_CREDIT"},
    };
    // The opening story has had its trip to the help already, so the play scene stays put
    // (in Time Attack it would otherwise hand over to the help at once).
    Share()->storyHelpFlag = 1;
    for (const Row& row : rows) {
        MainMenuScene* menu = Menu();
        ASSERT_NE(menu, nullptr);
        ClickId(menu->menuDialog, row.id);
        EXPECT_EQ(menu->phase, FrontEndScene::FadingOut) << row.scene;
        ASSERT_TRUE(RunUntil(row.scene, 100)) << row.scene;
        if (row.id <= MainMenuScene::kSurvival) {
            EXPECT_EQ(Share()->gameMode, row.id - MainMenuScene::kStory);
        }
        if (row.id == MainMenuScene::kHighScore) {
            EXPECT_EQ(Share()->gameEnded, 0);
        }
        Current()->nextScene = "SCENE_MAIN_MENU";
    }
    // Exit asks first; No returns to the menu, Yes ends the program at once with code 0.
    MainMenuScene* menu = Menu();
    ASSERT_NE(menu, nullptr);
    ClickId(menu->menuDialog, MainMenuScene::kExit);
    EXPECT_TRUE(menu->confirmDialog->IsVisible());
    EXPECT_FALSE(menu->menuDialog->IsVisible());
    ClickId(menu->confirmDialog, MainMenuScene::kNo);
    EXPECT_TRUE(menu->menuDialog->IsVisible());
    ClickId(menu->menuDialog, MainMenuScene::kExit);
    SpriteButton* yes = ButtonOf(menu->confirmDialog, MainMenuScene::kYes);
    const Point p = CentreOf(yes, yes->GetNormalPicture());
    platform.PushMouse(PlatformEvent::MouseMove, p.x, p.y);
    host->Run(1);
    platform.PushMouse(PlatformEvent::LButtonDown, p.x, p.y);
    host->Run(1);
    platform.PushMouse(PlatformEvent::LButtonUp, p.x, p.y);
    EXPECT_EQ(host->Run(3), 0);
    EXPECT_EQ(host->Finish(), 0);
    EXPECT_EQ(host->ExitCode(), 0);
    host.reset();
}

TEST_F(FrontEndTest, SavedGameOffersToContinue) {
    sfs::create_directories("profile/Alice");
    TempGameDir::WriteFile("profile/Alice/Save0.dat", I32s({0, 1, 2, 3}));
    TempGameDir::WriteFile("profile/nplay.dat", std::string("\x05\0\0\0Alice", 9));
    SkipToAfterTitle();
    MainMenuScene* menu = Menu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Share()->profileName, "Alice");
    ClickId(menu->menuDialog, MainMenuScene::kStory);
    EXPECT_EQ(menu->phase, FrontEndScene::Active);
    EXPECT_TRUE(menu->continueDialog->IsVisible());
    ClickId(menu->continueDialog, MainMenuScene::kContinueCancel);
    EXPECT_TRUE(menu->menuDialog->IsVisible());
    EXPECT_FALSE(menu->continueDialog->IsVisible());
    ClickId(menu->menuDialog, MainMenuScene::kStory);
    ClickId(menu->continueDialog, MainMenuScene::kContinue);
    EXPECT_EQ(Share()->continueGame, 1);
    ASSERT_TRUE(RunUntil("SCENE_PLAY_ZAVERO", 100));
    // The play scene takes the flag when it starts (this file is refused as damaged).
    EXPECT_EQ(Share()->continueGame, 0);
    EXPECT_EQ(Share()->gameMode, 0);
}

// The menu names the current player in the plate over its buttons, in the game's own font, and the
// name follows the profile.
TEST_F(FrontEndTest, MenuNamesTheCurrentPlayer) {
    sfs::create_directories("profile/Caf\xC3\xA9");
    TempGameDir::WriteFile("profile/nplay.dat", std::string("\x04\0\0\0Caf\xE9", 8));
    SkipToAfterTitle();
    MainMenuScene* menu = Menu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Share()->profileName, "Caf\xE9");
    host->Run(1);
    SavePicture("menu_player.png");
    // The plate spans (55, 93) to (244, 113); its text is the bright font over the dark plate.
    auto brightIn = [&](int x0, int x1) {
        int count = 0;
        for (int y = 93; y <= 113; ++y)
            for (int x = x0; x <= x1; ++x) {
                const uint16_t p = platform.frame[size_t(y) * 640 + size_t(x)];
                if ((p >> 11) > 20 && ((p >> 5) & 63) > 40) ++count;
            }
        return count;
    };
    const int withName = brightIn(55, 244);
    EXPECT_GT(withName, 60);
    // The last letter, the é, is drawn too: the text's right end has glyph pixels.
    Share()->profileName = "Caf";
    host->Run(1);
    const int withoutAccent = brightIn(55, 244);
    EXPECT_GT(withName, withoutAccent + 8);
    Share()->profileName = "";
    host->Run(1);
    EXPECT_EQ(brightIn(55, 244), 0);
}

TEST_F(FrontEndTest, OptionsToggleAndWriteTheSettingsFile) {
    sfs::create_directories("profile/Alice");
    SkipToAfterTitle();
    MainMenuScene* menu = Menu();
    ASSERT_NE(menu, nullptr);
    // The pointer over a mode button shows its description.
    SpriteButton* story = ButtonOf(menu->menuDialog, MainMenuScene::kStory);
    const Point sp = CentreOf(story, story->GetNormalPicture());
    platform.PushMouse(PlatformEvent::MouseMove, sp.x, sp.y);
    host->Run(2);
    EXPECT_EQ(menu->description, MainMenuScene::kStoryText);
    SavePicture("menu.png");

    ClickId(menu->menuDialog, MainMenuScene::kOption);
    ASSERT_TRUE(menu->optionDialog->IsVisible());
    EXPECT_EQ(menu->toggles[0]->IsTicked(), 1);
    EXPECT_EQ(menu->toggles[1]->IsTicked(), 0);
    auto clickToggle = [&](int i) { Click(CentreOf(menu->toggles[i], menu->toggles[i]->GetUntickedPicture())); };
    clickToggle(1); // sound off
    EXPECT_EQ(Share()->soundOn, 0);
    EXPECT_EQ(menu->toggles[0]->IsTicked(), 0);
    EXPECT_EQ(menu->toggles[1]->IsTicked(), 1);
    clickToggle(2); // float off
    EXPECT_EQ(Share()->floatOn, 0);
    EXPECT_EQ(Share()->bumpOn, 1);
    // A toggle under the pointer is explained in one line; off the toggles, the line is empty.
    EXPECT_STREQ(menu->optionHint.c_str(), MainMenuScene::kToggleHints[2]);
    SavePicture("options.png");
    const Point bump = CentreOf(menu->toggles[3], menu->toggles[3]->GetUntickedPicture());
    platform.PushMouse(PlatformEvent::MouseMove, bump.x, bump.y);
    host->Run(2);
    EXPECT_STREQ(menu->optionHint.c_str(), MainMenuScene::kToggleHints[3]);
    platform.PushMouse(PlatformEvent::MouseMove, 5, 5);
    host->Run(2);
    EXPECT_STREQ(menu->optionHint.c_str(), "");
    ClickId(menu->optionDialog, MainMenuScene::kBack);
    EXPECT_TRUE(menu->menuDialog->IsVisible());
    EXPECT_EQ(TempGameDir::ReadFile("Data/Sound.dat"), I32s({0, 0, 1}));

    // Back again: sound on, bump off.
    ClickId(menu->menuDialog, MainMenuScene::kOption);
    clickToggle(0);
    clickToggle(3);
    EXPECT_EQ(Share()->soundOn, 1);
    EXPECT_EQ(menu->toggles[1]->IsTicked(), 0);
    ClickId(menu->optionDialog, MainMenuScene::kBack);
    EXPECT_EQ(TempGameDir::ReadFile("Data/Sound.dat"), I32s({1, 0, 0}));
}

TEST_F(FrontEndTest, ProfilesAreCreatedRenamedDeletedAndAccepted) {
    SkipToAfterTitle();
    auto* scene = ActiveScene<SelectProfileScene>("SCENE_SELECT_PROFILE");
    ASSERT_NE(scene, nullptr);
    // No profile yet: the name entry is shown straight away, focused.
    EXPECT_TRUE(scene->addDialog->IsVisible());
    EXPECT_FALSE(scene->listDialog->IsVisible());
    Type("Bob");
    EXPECT_EQ(scene->addEdit->GetCaption(), "Bob");
    ClickId(scene->addDialog, SelectProfileScene::kAddOk);
    EXPECT_TRUE(scene->listDialog->IsVisible());
    ASSERT_EQ(scene->list->ItemCount(), 1u);
    EXPECT_TRUE(sfs::is_directory("profile/Bob"));
    EXPECT_EQ(Share()->profileName, "Bob");

    // A name the folder rules refuse is not added; after its explanation the entry comes back.
    ClickId(scene->listDialog, SelectProfileScene::kAdd);
    Type("..");
    ClickId(scene->addDialog, SelectProfileScene::kAddOk);
    EXPECT_TRUE(scene->nameDialog->IsVisible());
    ClickId(scene->nameDialog, SelectProfileScene::kNameOk);
    EXPECT_TRUE(scene->addDialog->IsVisible());
    EXPECT_EQ(scene->addEdit->GetCaption(), "..");
    EXPECT_EQ(scene->list->ItemCount(), 1u);
    ClickId(scene->addDialog, SelectProfileScene::kAddCancel);
    EXPECT_TRUE(scene->listDialog->IsVisible());

    // A name differing only in letter case would share the folder: refused as a duplicate.
    ClickId(scene->listDialog, SelectProfileScene::kAdd);
    Type("bob");
    ClickId(scene->addDialog, SelectProfileScene::kAddOk);
    EXPECT_TRUE(scene->duplicateDialog->IsVisible());
    ClickId(scene->duplicateDialog, SelectProfileScene::kDuplicateOk);
    EXPECT_EQ(scene->list->ItemCount(), 1u);
    // A second name; Enter works like OK.
    ClickId(scene->listDialog, SelectProfileScene::kAdd);
    Type("Carol");
    platform.PushKey(vk::RETURN, true);
    platform.PushKey(vk::RETURN, false);
    host->Run(2);
    ASSERT_EQ(scene->list->ItemCount(), 2u);
    EXPECT_TRUE(scene->listDialog->IsVisible());
    // An exact duplicate shows its message.
    ClickId(scene->listDialog, SelectProfileScene::kAdd);
    Type("Bob");
    ClickId(scene->addDialog, SelectProfileScene::kAddOk);
    EXPECT_TRUE(scene->duplicateDialog->IsVisible());
    EXPECT_EQ(scene->list->ItemCount(), 2u);
    ClickId(scene->duplicateDialog, SelectProfileScene::kDuplicateOk);
    EXPECT_TRUE(scene->listDialog->IsVisible());
    SavePicture("profiles.png");

    // Rename the current profile (row 0, "Bob"): folder and current name follow.
    const Rect area = scene->list->GetItemArea();
    const Vec2 row0 = scene->list->LocalToScreen(Vec2(float(area.left + 20), float(area.top + 7)));
    Click(Point{int(row0.x), int(row0.y)});
    EXPECT_EQ(scene->list->GetSelection(), 0);
    ClickId(scene->listDialog, SelectProfileScene::kRename);
    ASSERT_TRUE(scene->renameDialog->IsVisible());
    EXPECT_EQ(scene->renameEdit->GetCaption(), "Bob"); // all selected: typing replaces it
    Type("Rob");
    ClickId(scene->renameDialog, SelectProfileScene::kRenameOk);
    EXPECT_EQ(scene->list->GetItemText(0), "Rob");
    EXPECT_TRUE(sfs::is_directory("profile/Rob"));
    EXPECT_FALSE(sfs::exists("profile/Bob"));
    EXPECT_EQ(Share()->profileName, "Rob");

    // Delete the selected row after confirming; the first remaining one becomes current.
    ClickId(scene->listDialog, SelectProfileScene::kDelete);
    ASSERT_TRUE(scene->confirmDeleteDialog->IsVisible());
    ClickId(scene->confirmDeleteDialog, SelectProfileScene::kDeleteYes);
    ASSERT_EQ(scene->list->ItemCount(), 1u);
    EXPECT_FALSE(sfs::exists("profile/Rob"));
    EXPECT_EQ(Share()->profileName, "Carol");
    // The last profile cannot go.
    ClickId(scene->listDialog, SelectProfileScene::kDelete);
    ClickId(scene->confirmDeleteDialog, SelectProfileScene::kDeleteYes);
    EXPECT_TRUE(scene->cantDeleteDialog->IsVisible());
    EXPECT_TRUE(sfs::is_directory("profile/Carol"));
    ClickId(scene->cantDeleteDialog, SelectProfileScene::kCantDeleteOk);

    // Accept writes the current name and fades out to the menu.
    ClickId(scene->listDialog, SelectProfileScene::kAccept);
    ASSERT_TRUE(RunUntil("SCENE_MAIN_MENU", 100));
    EXPECT_EQ(TempGameDir::ReadFile("profile/nplay.dat"), (std::vector<unsigned char>{5, 0, 0, 0, 'C', 'a', 'r', 'o', 'l'}));
}

TEST_F(FrontEndTest, FirstProfileMakesTheMissingProfileFolder) {
    sfs::remove_all("profile");
    SkipToAfterTitle();
    auto* scene = ActiveScene<SelectProfileScene>("SCENE_SELECT_PROFILE");
    ASSERT_NE(scene, nullptr);
    // Cancelling the first name brings the entry straight back: a profile is required.
    ClickId(scene->addDialog, SelectProfileScene::kAddCancel);
    EXPECT_TRUE(scene->addDialog->IsVisible());
    Type("Zoe");
    ClickId(scene->addDialog, SelectProfileScene::kAddOk);
    EXPECT_TRUE(sfs::is_directory("profile/Zoe"));
    ClickId(scene->listDialog, SelectProfileScene::kAccept);
    ASSERT_TRUE(RunUntil("SCENE_MAIN_MENU", 100));
    EXPECT_EQ(TempGameDir::ReadFile("profile/nplay.dat"), (std::vector<unsigned char>{3, 0, 0, 0, 'Z', 'o', 'e'}));
}

TEST_F(FrontEndTest, ProfileListOpensOnTheCurrentProfileScrolledToTheEnd) {
    for (int i = 0; i < 10; ++i) sfs::create_directories("profile/P" + std::to_string(i));
    TempGameDir::WriteFile("profile/nplay.dat", std::string("\x02\0\0\0P8", 6));
    SkipToAfterTitle();
    MainMenuScene* menu = Menu();
    ASSERT_NE(menu, nullptr);
    ClickId(menu->menuDialog, MainMenuScene::kChange);
    auto* scene = ActiveScene<SelectProfileScene>("SCENE_SELECT_PROFILE");
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->list->ItemCount(), 10u);
    EXPECT_EQ(scene->list->GetItemText(scene->list->GetSelection()), "P8");
    // Ten rows of 15 px in a 90-px area: scrolled up by four rows.
    EXPECT_EQ(scene->list->GetScroll().y, -60.0f);
    // Cancel leaves everything as it was.
    ClickId(scene->listDialog, SelectProfileScene::kCancel);
    ASSERT_TRUE(RunUntil("SCENE_MAIN_MENU", 100));
    EXPECT_EQ(Share()->profileName, "P8");
}

// The profile scene reached from the menu, with its rows as the player sees them.
class ProfileSceneTest : public FrontEndTest {
protected:
    SelectProfileScene* OpenFromMenu() {
        MainMenuScene* menu = Menu();
        if (!menu) return nullptr;
        ClickId(menu->menuDialog, MainMenuScene::kChange);
        return ActiveScene<SelectProfileScene>("SCENE_SELECT_PROFILE");
    }
    // Ends this run and starts the game again; the name it remembers as current goes to
    // current, and the profile scene is opened from the menu.
    SelectProfileScene* RestartAndOpen(std::string& current) {
        host->Finish();
        host.reset();
        SkipToAfterTitle();
        if (!RunUntil("SCENE_MAIN_MENU")) return nullptr;
        current = Share()->profileName.c_str();
        return OpenFromMenu();
    }
    std::vector<std::string> Rows(const SelectProfileScene* scene) const {
        std::vector<std::string> rows;
        for (size_t i = 0; i < scene->list->ItemCount(); ++i) rows.emplace_back(scene->list->GetItemText(int(i)).c_str());
        return rows;
    }
    void ClickRow(SelectProfileScene* scene, int row) {
        const Rect area = scene->list->GetItemArea();
        const int y = area.top + row * scene->list->GetItemHeight() + scene->list->GetItemHeight() / 2;
        const Vec2 p = scene->list->LocalToScreen(Vec2(float(area.left + 20), float(y)));
        Click(Point{int(p.x), int(p.y)});
        ASSERT_EQ(scene->list->GetSelection(), row);
    }
    void Key(int code) {
        platform.PushKey(code, true);
        host->Run(1);
        platform.PushKey(code, false);
        host->Run(2);
    }
    static std::vector<std::string> Folders() {
        std::vector<std::string> names;
        for (const auto& e : sfs::directory_iterator("profile"))
            if (e.is_directory()) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

// Deleting someone else keeps the current player (their saves and scores stay theirs); deleting
// the current player makes the first remaining one current.
TEST_F(ProfileSceneTest, DeletingAnotherProfileKeepsTheCurrentPlayer) {
    for (const char* name : {"Red", "Green", "Blue"}) sfs::create_directories(std::string("profile/") + name);
    TempGameDir::WriteFile("profile/nplay.dat", std::string("\x03\0\0\0Red", 7));
    SkipToAfterTitle();
    SelectProfileScene* scene = OpenFromMenu();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(Rows(scene), (std::vector<std::string>{"Blue", "Green", "Red"}));
    EXPECT_EQ(scene->list->GetSelection(), 2);
    ClickRow(scene, 0);
    ClickId(scene->listDialog, SelectProfileScene::kDelete);
    ClickId(scene->confirmDeleteDialog, SelectProfileScene::kDeleteYes);
    EXPECT_EQ(Rows(scene), (std::vector<std::string>{"Green", "Red"}));
    EXPECT_EQ(Share()->profileName, "Red");
    EXPECT_EQ(scene->list->GetItemText(scene->list->GetSelection()), "Red");
    ClickId(scene->listDialog, SelectProfileScene::kCancel);
    ASSERT_TRUE(RunUntil("SCENE_MAIN_MENU", 100));
    EXPECT_EQ(Share()->profileName, "Red");

    scene = OpenFromMenu();
    ASSERT_NE(scene, nullptr);
    ClickRow(scene, 1);
    ClickId(scene->listDialog, SelectProfileScene::kDelete);
    ClickId(scene->confirmDeleteDialog, SelectProfileScene::kDeleteYes);
    EXPECT_EQ(Rows(scene), (std::vector<std::string>{"Green"}));
    EXPECT_EQ(Share()->profileName, "Green");
    EXPECT_EQ(TempGameDir::ReadFile("profile/nplay.dat"), (std::vector<unsigned char>{5, 0, 0, 0, 'G', 'r', 'e', 'e', 'n'}));
}

// A change of letter case reaches the folder, so the new spelling is what the next run lists.
TEST_F(ProfileSceneTest, RenamingInLetterCaseOnlySurvivesARestart) {
    sfs::create_directories("profile/Green");
    sfs::create_directories("profile/Red");
    TempGameDir::WriteFile("profile/Green/Save0.dat", I32s({0, 7}));
    TempGameDir::WriteFile("profile/nplay.dat", std::string("\x05\0\0\0Green", 9));
    SkipToAfterTitle();
    SelectProfileScene* scene = OpenFromMenu();
    ASSERT_NE(scene, nullptr);
    ClickId(scene->listDialog, SelectProfileScene::kRename);
    Type("GREEN");
    ClickId(scene->renameDialog, SelectProfileScene::kRenameOk);
    EXPECT_EQ(Rows(scene), (std::vector<std::string>{"GREEN", "Red"}));
    EXPECT_EQ(Folders(), (std::vector<std::string>{"GREEN", "Red"}));
    EXPECT_EQ(TempGameDir::ReadFile("profile/GREEN/Save0.dat"), I32s({0, 7}));
    ClickId(scene->listDialog, SelectProfileScene::kAccept);
    ASSERT_TRUE(RunUntil("SCENE_MAIN_MENU", 100));
    std::string current;
    scene = RestartAndOpen(current);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(current, "GREEN");
    EXPECT_EQ(Rows(scene), (std::vector<std::string>{"GREEN", "Red"}));
}

// A name with a letter outside ASCII is kept in the game's code page and stored on disk in UTF-8;
// it comes back whole after a restart.
TEST_F(ProfileSceneTest, AccentedNameShowsAndSurvivesARestart) {
    sfs::create_directories("profile/Bob");
    SkipToAfterTitle();
    SelectProfileScene* scene = OpenFromMenu();
    ASSERT_NE(scene, nullptr);
    ClickId(scene->listDialog, SelectProfileScene::kAdd);
    Type("Caf\xE9");
    EXPECT_EQ(scene->addEdit->GetCaption(), "Caf\xE9");
    ClickId(scene->addDialog, SelectProfileScene::kAddOk);
    EXPECT_EQ(Folders(), (std::vector<std::string>{"Bob", "Caf\xC3\xA9"}));
    ClickId(scene->listDialog, SelectProfileScene::kAccept);
    ASSERT_TRUE(RunUntil("SCENE_MAIN_MENU", 100));
    EXPECT_EQ(TempGameDir::ReadFile("profile/nplay.dat"), (std::vector<unsigned char>{4, 0, 0, 0, 'C', 'a', 'f', 0xE9}));
    std::string current;
    scene = RestartAndOpen(current);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(current, "Caf\xE9");
    EXPECT_EQ(Rows(scene), (std::vector<std::string>{"Bob", "Caf\xE9"}));
    EXPECT_EQ(scene->list->GetItemText(scene->list->GetSelection()), "Caf\xE9");
}

// Names are trimmed of the spaces around them; a name that cannot be a profile is explained in a
// dialog, whose OK leads back to the entry with the name still there.
TEST_F(ProfileSceneTest, RefusedNamesAreExplainedAndSpacesTrimmed) {
    sfs::create_directories("profile/Keep");
    SkipToAfterTitle();
    SelectProfileScene* scene = OpenFromMenu();
    ASSERT_NE(scene, nullptr);
    struct Case {
        const char* typed;
        const char* reason;
    };
    const Case refused[] = {
        {"   ", "Please type a name."},
        {".secret", "A name can't start with a dot."},
        {"a/b", "A name can't contain \\ / or :"},
        {"C:", "A name can't contain \\ / or :"},
    };
    for (const Case& c : refused) {
        ClickId(scene->listDialog, SelectProfileScene::kAdd);
        Type(c.typed);
        ClickId(scene->addDialog, SelectProfileScene::kAddOk);
        ASSERT_TRUE(scene->nameDialog->IsVisible()) << c.typed;
        EXPECT_EQ(scene->nameReason->GetCaption(), c.reason) << c.typed;
        if (c.typed[0] == '.') SavePicture("profile_refused.png");
        ClickId(scene->nameDialog, SelectProfileScene::kNameOk);
        EXPECT_TRUE(scene->addDialog->IsVisible()) << c.typed;
        EXPECT_EQ(scene->addEdit->GetCaption(), c.typed);
        ClickId(scene->addDialog, SelectProfileScene::kAddCancel);
    }
    EXPECT_EQ(Folders(), (std::vector<std::string>{"Keep"}));
    ClickId(scene->listDialog, SelectProfileScene::kAdd);
    Type("  Ann Lee  ");
    ClickId(scene->addDialog, SelectProfileScene::kAddOk);
    EXPECT_EQ(Rows(scene), (std::vector<std::string>{"Keep", "Ann Lee"}));
    EXPECT_EQ(Folders(), (std::vector<std::string>{"Ann Lee", "Keep"}));
    // Renaming trims too.
    ClickId(scene->listDialog, SelectProfileScene::kRename);
    Type(" Ann ");
    ClickId(scene->renameDialog, SelectProfileScene::kRenameOk);
    EXPECT_EQ(Folders(), (std::vector<std::string>{"Ann", "Keep"}));
}

// Enter answers a dialog with its first choice and Escape backs out, on every front-end dialog.
TEST_F(ProfileSceneTest, EnterAndEscapeAnswerTheDialogs) {
    sfs::create_directories("profile/Bob");
    sfs::create_directories("profile/Eve");
    TempGameDir::WriteFile("profile/nplay.dat", std::string("\x03\0\0\0Eve", 7));
    SkipToAfterTitle();
    SelectProfileScene* scene = OpenFromMenu();
    ASSERT_NE(scene, nullptr);
    ClickRow(scene, 0);
    ClickId(scene->listDialog, SelectProfileScene::kDelete);
    Key(vk::ESCAPE);
    EXPECT_TRUE(scene->listDialog->IsVisible());
    EXPECT_EQ(scene->list->ItemCount(), 2u);
    ClickId(scene->listDialog, SelectProfileScene::kAdd);
    Type("Zed");
    Key(vk::ESCAPE);
    EXPECT_TRUE(scene->listDialog->IsVisible());
    EXPECT_EQ(scene->list->ItemCount(), 2u);
    // Enter on the list plays as the selected player.
    Key(vk::RETURN);
    ASSERT_TRUE(RunUntil("SCENE_MAIN_MENU", 100));
    EXPECT_EQ(Share()->profileName, "Bob");

    // Escape on the menu asks to quit, Escape again says no, Enter says yes.
    MainMenuScene* menu = Menu();
    ASSERT_NE(menu, nullptr);
    Key(vk::ESCAPE);
    EXPECT_TRUE(menu->confirmDialog->IsVisible());
    Key(vk::ESCAPE);
    EXPECT_TRUE(menu->menuDialog->IsVisible());
    Key(vk::ESCAPE);
    ASSERT_TRUE(menu->confirmDialog->IsVisible());
    platform.PushKey(vk::RETURN, true);
    host->Run(1);
    platform.PushKey(vk::RETURN, false);
    EXPECT_EQ(host->Run(3), 0);
    EXPECT_EQ(host->Finish(), 0);
    host.reset();
}

// The five list buttons wait for a selection; up and down scroll by half a row.
TEST_F(ProfileSceneTest, ListButtonsFollowTheSelectionAndScrollByHalfARow) {
    for (int i = 0; i < 8; ++i) sfs::create_directories("profile/P" + std::to_string(i));
    SkipToAfterTitle();
    SelectProfileScene* scene = OpenFromMenu();
    ASSERT_NE(scene, nullptr);
    const int ids[7] = {SelectProfileScene::kAdd,    SelectProfileScene::kRename, SelectProfileScene::kDelete,
                        SelectProfileScene::kAccept, SelectProfileScene::kCancel, SelectProfileScene::kUp,
                        SelectProfileScene::kDown};
    for (int id : ids) EXPECT_EQ(ButtonOf(scene->listDialog, id)->IsEnabled(), 1) << std::hex << id;
    scene->list->SetSelection(-1);
    host->Run(1);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(ButtonOf(scene->listDialog, ids[i])->IsEnabled(), i >= 5 ? 1 : 0) << i;
    // Rows of 15 px: half a row is 7.5 px, and two steps make a whole row.
    ClickId(scene->listDialog, SelectProfileScene::kDown);
    EXPECT_EQ(scene->list->GetScroll().y, -7.5f);
    ClickId(scene->listDialog, SelectProfileScene::kDown);
    EXPECT_EQ(scene->list->GetScroll().y, -15.0f);
    ClickId(scene->listDialog, SelectProfileScene::kUp);
    EXPECT_EQ(scene->list->GetScroll().y, -7.5f);
}

TEST_F(FrontEndTest, FinishedGameScoreEntersTheTableAndSurvivesARestart) {
    sfs::create_directories("profile/Alice");
    TempGameDir::WriteFile("profile/nplay.dat", std::string("\x05\0\0\0Alice", 9));
    SkipToAfterTitle();
    ASSERT_TRUE(RunUntil("SCENE_MAIN_MENU"));
    // What the play scene hands over at the end of a Story game.
    Share()->gameEnded = 1;
    Share()->gameMode = 0;
    Share()->carriedScore = 650;
    Current()->nextScene = "SCENE_HIGH_SCORE";
    auto* high = ActiveScene<HighScoreScene>("SCENE_HIGH_SCORE");
    ASSERT_NE(high, nullptr);
    EXPECT_EQ(high->enteredAt, 3);
    EXPECT_EQ(high->shown, 0);
    // The new row is marked: the names column starts at y 145, rows 26 px apart, the bar 4 px
    // above its row's top and 140 px from the left.
    Vec2 mark;
    ASSERT_TRUE(high->NewEntryMark(mark));
    EXPECT_EQ(mark.x, 140.0f);
    EXPECT_EQ(mark.y, 145.0f + 3 * 26 - 4);
    SavePicture("highscore.png");
    // Three tables; Story: 900 800 700 650(Alice) 600 500 400 300, the others untouched.
    std::vector<unsigned char> expected;
    const int32_t story[8] = {900, 800, 700, 650, 600, 500, 400, 300};
    for (int mode = 0; mode < 3; ++mode) {
        const auto count = I32s({8});
        expected.insert(expected.end(), count.begin(), count.end());
        for (int i = 0; i < 8; ++i) {
            const bool alice = mode == 0 && i == 3;
            const auto len = I32s({alice ? 5 : 3});
            expected.insert(expected.end(), len.begin(), len.end());
            const std::string name = alice ? "Alice" : "AAA";
            expected.insert(expected.end(), name.begin(), name.end());
            const auto score = I32s({mode == 0 ? story[i] : 1000 * mode + 900 - 100 * i});
            expected.insert(expected.end(), score.begin(), score.end());
        }
    }
    EXPECT_EQ(TempGameDir::ReadFile("Data/hscore.dat"), expected);

    // Up from Story shows Survival; Back returns to the menu.
    ClickId(high->buttonDialog, HighScoreScene::kUp);
    EXPECT_EQ(high->shown, 2);
    EXPECT_FALSE(high->NewEntryMark(mark)); // only on the table the score went into
    ClickId(high->buttonDialog, HighScoreScene::kDown);
    ClickId(high->buttonDialog, HighScoreScene::kDown);
    EXPECT_EQ(high->shown, 1);
    ClickId(high->buttonDialog, HighScoreScene::kBack);
    ASSERT_TRUE(RunUntil("SCENE_MAIN_MENU", 100));
    host->Finish();
    host.reset();

    // A new run reads the same table; entering from the menu records nothing.
    SkipToAfterTitle();
    MainMenuScene* menu = Menu();
    ASSERT_NE(menu, nullptr);
    Share()->carriedScore = 5000;
    ClickId(menu->menuDialog, MainMenuScene::kHighScore);
    high = ActiveScene<HighScoreScene>("SCENE_HIGH_SCORE");
    ASSERT_NE(high, nullptr);
    EXPECT_EQ(high->enteredAt, -1);
    ASSERT_EQ(high->tables.Table(0).size(), 8u);
    EXPECT_EQ(high->tables.Table(0)[3].name, "Alice");
    EXPECT_EQ(high->tables.Table(0)[3].score, 650);
    EXPECT_EQ(TempGameDir::ReadFile("Data/hscore.dat"), expected);
}

TEST_F(FrontEndTest, DamagedScoreFileShowsTheDefaultTables) {
    sfs::create_directories("profile/Alice");
    // Cut short inside the second table.
    std::vector<unsigned char> bytes = I32s({1, 3});
    bytes.insert(bytes.end(), {'B', 'O', 'B'});
    const auto rest = I32s({77, 2, 0});
    bytes.insert(bytes.end(), rest.begin(), rest.end());
    TempGameDir::WriteFile("Data/hscore.dat", bytes);
    SkipToAfterTitle();
    MainMenuScene* menu = Menu();
    ASSERT_NE(menu, nullptr);
    ClickId(menu->menuDialog, MainMenuScene::kHighScore);
    auto* high = ActiveScene<HighScoreScene>("SCENE_HIGH_SCORE");
    ASSERT_NE(high, nullptr);
    for (int mode = 0; mode < 3; ++mode) {
        ASSERT_EQ(high->tables.Table(mode).size(), 8u);
        EXPECT_EQ(high->tables.Table(mode)[0].score, 1000 * mode + 900);
        EXPECT_EQ(high->tables.Table(mode)[0].name, "AAA");
    }
    // Nothing was entered, so the damaged file is left alone.
    EXPECT_EQ(TempGameDir::ReadFile("Data/hscore.dat"), bytes);
}


// Every file the game writes for the player goes through the atomic writer; with the disk full or
// the folder read-only each write fails, is logged, leaves the old file, and the game plays on.
TEST_F(FrontEndTest, FailedWritesAreLoggedLeaveTheOldFilesAndTheGameGoesOn) {
    sfs::create_directories("profile/Alice");
    TempGameDir::WriteFile("profile/nplay.dat", std::string("\x05\0\0\0Alice", 9));
    SkipToAfterTitle();
    MainMenuScene* menu = Menu();
    ASSERT_NE(menu, nullptr);
    Share()->storyHelpFlag = Share()->helpFinished = 1;
    // A first round writes every file: a game left mid-stage, the settings and a score.
    auto playAndLeave = [&](int continueGame) {
        Share()->gameMode = 0;
        Share()->continueGame = continueGame;
        Current()->nextScene = "SCENE_PLAY_ZAVERO";
        ASSERT_TRUE(RunUntil("SCENE_PLAY_ZAVERO"));
        host->Run(150);
        Current()->nextScene = "SCENE_MAIN_MENU";
        ASSERT_TRUE(RunUntil("SCENE_MAIN_MENU"));
        menu = Menu();
        ASSERT_NE(menu, nullptr);
    };
    auto toggleSoundAndBack = [&] {
        ClickId(menu->menuDialog, MainMenuScene::kOption);
        const int i = menu->toggles[0]->IsTicked() ? 1 : 0;
        Click(CentreOf(menu->toggles[i], menu->toggles[i]->GetUntickedPicture()));
        ClickId(menu->optionDialog, MainMenuScene::kBack);
    };
    auto enterScore = [&](int score) {
        Share()->gameEnded = 1;
        Share()->gameMode = 0;
        Share()->carriedScore = score;
        Current()->nextScene = "SCENE_HIGH_SCORE";
        ASSERT_NE(ActiveScene<HighScoreScene>("SCENE_HIGH_SCORE"), nullptr);
        Current()->nextScene = "SCENE_MAIN_MENU";
        menu = Menu();
        ASSERT_NE(menu, nullptr);
    };
    auto logText = [] {
        std::string text;
        for (const auto& e : sfs::directory_iterator("Log")) {
            const auto bytes = TempGameDir::ReadFile(e.path().string());
            text.append(bytes.begin(), bytes.end());
        }
        return text;
    };
    const char* files[] = {"profile/Alice/Save0.dat", "Data/Sound.dat", "Data/hscore.dat", "profile/nplay.dat"};
    playAndLeave(0);
    toggleSoundAndBack();
    enterScore(650);
    std::vector<std::vector<unsigned char>> before;
    for (const char* f : files) {
        ASSERT_TRUE(sfs::exists(f)) << f;
        before.push_back(TempGameDir::ReadFile(f));
    }
    EXPECT_EQ(logText().find("Error"), std::string::npos);

    const fs::WriteFault faults[] = {fs::WriteFault::DiskFull, fs::WriteFault::ReadOnly};
    for (fs::WriteFault fault : faults) {
        fs::SetWriteFault(fault);
        playAndLeave(1);
        toggleSoundAndBack();
        enterScore(5000 + int(fault));
        for (size_t i = 0; i + 1 < std::size(files); ++i) EXPECT_EQ(TempGameDir::ReadFile(files[i]), before[i]) << files[i];
        fs::SetWriteFault(fs::WriteFault::None);
    }
    const std::string log = logText();
    for (const char* message : {"Can't write file in PlayScene::SaveGame", "Write failed at WriteSoundSettings",
                                "Can't write score file in HighScoreTable::Write"}) {
        size_t count = 0;
        for (size_t at = log.find(message); at != std::string::npos; at = log.find(message, at + 1)) ++count;
        EXPECT_EQ(count, std::size(faults)) << message;
    }
    EXPECT_EQ(TempGameDir::ReadFile("profile/nplay.dat"), before[3]);
    // The profile name written at exit fails the same way; nothing of it is left behind.
    Share()->profileName = "Bob";
    fs::SetWriteFault(fs::WriteFault::DiskFull);
    host->Finish();
    fs::SetWriteFault(fs::WriteFault::None);
    EXPECT_NE(logText().find("Can't write file in WriteCurrentProfile"), std::string::npos);
    EXPECT_EQ(TempGameDir::ReadFile("profile/nplay.dat"), before[3]);
    for (const char* folder : {"profile", "profile/Alice", "Data"})
        for (const auto& e : sfs::directory_iterator(folder))
            EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();

    // With room again the game writes as before.
    host.reset();
    SkipToAfterTitle();
    menu = Menu();
    ASSERT_NE(menu, nullptr);
    toggleSoundAndBack();
    EXPECT_NE(TempGameDir::ReadFile("Data/Sound.dat"), before[1]);
}

} // namespace
} // namespace tb
