/*
 * Checks that sprite widgets hit-test against their picture's opaque pixels, and that a disabled
 * label consumes presses silently. A 20 x 20 disc picture with a magenta key is generated, packed
 * into a one-sprite collection file, loaded back through a PictureCache, and shared by a
 * SpriteButton and a SpriteToggle.
 */
#include <gtest/gtest.h>

#include "gfx/PictureCache.h"
#include "gfx/Sprite.h"
#include "gfx/SpriteCollection.h"
#include "gfx/SpriteFile.h"
#include "script/ScratchFolder.h"
#include "uik/Button.h"
#include "uik/CheckBox.h"
#include "uik/UikFixtureData.h"
#include "uik/UikMessages.h"
#include "uik/UikTestRoot.h"

namespace tb {
namespace {

// A 20 x 20 disc on a magenta key, placed at (0, 0).
std::unique_ptr<SpriteCollection> DiscCollection(PictureCache& cache) {
    // dx and dy are doubled offsets from the centre (9.5, 9.5), so the test is a circle of radius
    // 10. For pixel (1, 1), dx = dy = -17 and 289 + 289 = 578 > 400, which falls outside the disc.
    test::WriteGameFile("Disc.tga", test::EncodeTga(20, 20, [](int x, int y) {
        const int dx = 2 * x - 19, dy = 2 * y - 19;
        return dx * dx + dy * dy <= 400 ? test::Rgb{200, 60, 60} : test::Rgb{255, 0, 255};
    }));
    LayerDef layer("L0");
    layer.AddPicture(0.0f, PictureDef("Disc.tga", 0xFF00FF, 1));
    layer.AddPosition(0.0f, Vec2(0.0f, 0.0f));
    CollectionDef def;
    def.AddSprite(SpriteDef("DISC").AddAction(ActionDef("NORMAL").AddLayer(layer)));
    EXPECT_TRUE(WriteCollectionFile("Disc.gan", def));
    auto collection = std::make_unique<SpriteCollection>(&cache);
    EXPECT_TRUE(collection->LoadFromFile("Disc.gan"));
    return collection;
}

TEST(UikSpriteWidgets, DiscButtonAndToggleIgnoreTheirTransparentCorners) {
    test::ScratchFolder folder;
    PictureCache cache;
    auto collection = DiscCollection(cache);
    const Sprite* disc = collection->Find("DISC");
    ASSERT_NE(disc, nullptr);

    test::RecordingRoot root;
    auto* button = new SpriteButton();
    button->SetId(1);
    button->SetNormalPicture(disc);
    EXPECT_TRUE(button->SizeToPicture());
    EXPECT_EQ(button->GetSize(), Vec2(20, 20));
    button->SetPosition(100, 100);
    root.AddChild(button);
    auto* toggle = new SpriteToggle();
    toggle->SetId(2);
    toggle->SetUntickedPicture(disc);
    toggle->SizeToPicture();
    toggle->SetPosition(200, 100);
    root.AddChild(toggle);

    test::Frames f(&root);
    // Screen (101, 101) is pixel (1, 1) of the button's picture, a magenta corner, so no click is
    // sent.
    f.Click(101, 101); // corner: transparent
    f.Click(201, 101);
    EXPECT_EQ(root.Count(uikmsg::ButtonClick), 0);
    EXPECT_FALSE(toggle->IsTicked());
    // Pixel (10, 10) gives dx = dy = 1, inside the disc, so the button reports a click and the
    // toggle ticks.
    f.Click(110, 110);
    f.Click(210, 110);
    EXPECT_EQ(root.Count(uikmsg::ButtonClick, 1), 1);
    EXPECT_TRUE(toggle->IsTicked());
    EXPECT_EQ(root.Count(uikmsg::CheckToggled, 2), 1);
    // The sprite button's caption situation is the reverse of the plain button's.
    EXPECT_STREQ(button->CaptionSituation(), "NORMAL"); // the mouse is over it after the click
    f.Move(300, 300);
    EXPECT_STREQ(button->CaptionSituation(), "HILIGHT");
    root.Clear();
}

// While enabled, the label passes the press on as an LButtonDown message and leaves it unaccepted.
// Once disabled, it accepts the press and sends nothing.
TEST(UikLabel, DisabledLabelSwallowsPressesSilently) {
    test::RecordingRoot root;
    auto* label = new Label();
    label->SetId(4);
    label->SetSize(50, 20);
    root.AddChild(label);
    test::Frames f(&root);
    f.Click(10, 10);
    EXPECT_EQ(root.Count(uikmsg::LButtonDown, 4), 1);
    EXPECT_FALSE(f.lastAccepted);
    label->SetEnabled(0);
    f.Press(10, 10);
    EXPECT_TRUE(f.lastAccepted);
    EXPECT_EQ(root.Count(uikmsg::LButtonDown, 4), 1);
}

} // namespace
} // namespace tb
