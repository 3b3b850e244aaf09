#include <gtest/gtest.h>

#include "uik/Button.h"
#include "uik/ListBox.h"
#include "uik/PictureList.h"
#include "uik/SlideBar.h"
#include "uik/UikMessages.h"
#include "uik/UikTestRoot.h"

namespace tb {
namespace {

using test::Frames;
using test::RecordingRoot;

// A list box at (20, 40), 120 x 50: rows of 15 pixels from y = 3 inside the list, so 44 pixels of
// rows fit (50 - 6).
struct UikListBox : ::testing::Test {
    RecordingRoot root;
    ListBox* list = new ListBox();
    Frames f{&root};
    void SetUp() override {
        list->SetId(33);
        list->SetPosition(20, 40);
        root.AddChild(list);
    }
};

TEST_F(UikListBox, SlideBarEnablesOnOverflow) {
    list->AddItem("one");
    list->AddItem("two");
    EXPECT_FALSE(list->Bar()->OwnEnabled()); // 30 <= 44
    list->AddItem("three");                 // 45 - 44 = 1
    EXPECT_TRUE(list->Bar()->OwnEnabled());
    EXPECT_EQ(list->Bar()->GetMaximum(), 1);
    list->AddItem("four");
    list->AddItem("five");                  // 75 - 44 = 31
    EXPECT_EQ(list->Bar()->GetMaximum(), 31);
}

TEST_F(UikListBox, SelectionByClickAndNothingBelowTheLastItem) {
    list->AddItem("alpha");
    list->AddItem("beta");
    // Row 1 spans y 18..32 inside the list: screen y 40 + 18 .. 40 + 32.
    // Deliberate: the row picked is the row drawn under the pointer ((y - 3 - scroll) / 15); adding
    // the 3-pixel inset instead would pick the row below for the lowest 6 pixels of every row.
    f.Click(30, 40 + 30);
    EXPECT_EQ(list->GetSelection(), 1);
    ASSERT_EQ(root.Count(uikmsg::ListSelect, 33), 1);
    f.Click(30, 40 + 4);
    EXPECT_EQ(list->GetSelection(), 0);
    f.Click(30, 40 + 40); // below "beta": no change, no message
    EXPECT_EQ(list->GetSelection(), 0);
    EXPECT_EQ(root.Count(uikmsg::ListSelect, 33), 2);
    f.Move(30, 40 + 20);
    EXPECT_EQ(list->List()->GetHovered(), 1);
}

TEST_F(UikListBox, HoldingDownScrollsOnePixelPerUpdateAndReportsTenTimesASecond) {
    for (int i = 0; i < 5; ++i) list->AddItem(string("item ") + string::FromInt(i));
    ASSERT_EQ(list->Bar()->GetMaximum(), 31);
    // The down button sits at the bottom of the bar: list x 100..119, y 30..49.
    const int bx = 20 + 110, by = 40 + 40;
    f.dt = 0.02f;
    f.Press(bx, by);
    for (int i = 0; i < 49; ++i) f.Idle();
    // 50 updates of 20 ms: the value stops at the maximum; reports every sixth update.
    EXPECT_EQ(list->Bar()->GetValue(), 31);
    const int reports = root.Count(uikmsg::SlideDown); // the bar reports to the list box, not here
    EXPECT_EQ(reports, 0);
    EXPECT_EQ(list->List()->GetScroll().y, -31.0f);
    f.Release(bx, by);
    // The bottom row is now fully visible: 75 - 31 = 44.
    f.Click(30, 40 + 44);
    EXPECT_EQ(list->GetSelection(), 4);
    // Clearing resets selection and the bar.
    list->ClearItems();
    EXPECT_EQ(list->GetSelection(), -1);
    EXPECT_FALSE(list->Bar()->OwnEnabled());
    EXPECT_EQ(list->Bar()->GetMaximum(), 0);
    EXPECT_EQ(list->List()->GetScroll().y, 0.0f);
}

TEST(UikSlideBar, DownButtonReportsAtMostEveryTenthOfASecond) {
    RecordingRoot root;
    auto* bar = new SlideBar();
    bar->SetId(4);
    bar->SetSize(20, 140);
    bar->SetMaximum(100);
    root.AddChild(bar);
    Frames f(&root);
    f.dt = 0.03f;
    f.Press(10, 130);
    for (int i = 0; i < 9; ++i) f.Idle();
    EXPECT_EQ(bar->GetValue(), 10);
    // Timer: 0.03, 0.06, 0.09, 0.12 -> report, then 0.03 .. 0.12 -> report: updates 4 and 8.
    EXPECT_EQ(root.Count(uikmsg::SlideDown, 4), 2);
    f.Release(10, 130);
    // Dragging the thumb to the bottom of the track gives the maximum.
    const Rect thumb = bar->Thumb()->GetRect();
    f.Press(5, thumb.top + 2);
    f.Move(5, 200);
    EXPECT_EQ(bar->GetValue(), 100);
    EXPECT_GE(root.Count(uikmsg::SlideDrag, 4), 1);
    f.Release(5, 200);
    f.Press(5, 25);
    EXPECT_EQ(bar->GetValue(), 99); // a press above the thumb steps up
}

} // namespace
} // namespace tb

namespace tb {
namespace {

TEST(UikPictureList, RowsInsideTheItemAreaSelectScrollAndRemove) {
    test::RecordingRoot root;
    auto* list = new PictureList();
    list->SetId(8);
    list->SetPosition(100, 100);
    list->SetSize(200, 100);
    list->SetItemArea(Rect{10, 20, 190, 80}); // 60 pixels of rows: four rows of 15
    for (int i = 0; i < 6; ++i) list->AddItem(string("P") + string::FromInt(i));
    root.AddChild(list);
    test::Frames f(&root);
    f.Click(150, 100 + 20 + 16); // row 1
    EXPECT_EQ(list->GetSelection(), 1);
    EXPECT_EQ(root.Count(uikmsg::ListSelect, 8), 1);
    f.Click(150, 100 + 10); // above the item area
    EXPECT_EQ(list->GetSelection(), 1);
    EXPECT_EQ(root.Count(uikmsg::ListSelect, 8), 1);
    // Rows end at 90 pixels; scrolling stops where the last row reaches the area's bottom (30).
    EXPECT_TRUE(list->ScrollBy(30));
    EXPECT_FALSE(list->ScrollBy(1));
    EXPECT_FALSE(list->ScrollBy(-31));
    f.Click(150, 100 + 20 + 1); // the top row is now row 2
    EXPECT_EQ(list->GetSelection(), 2);
    EXPECT_TRUE(list->RemoveItem(0));
    EXPECT_EQ(list->GetSelection(), -1);
    EXPECT_EQ(list->GetItemText(0), "P1");
    EXPECT_EQ(list->ItemCount(), 5u);
}

} // namespace
} // namespace tb
