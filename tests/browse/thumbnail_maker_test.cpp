/*
 * Tests the parts that build thumbnails in idle time. ThumbnailScan picks which grid items are on
 * screen, ThumbnailSlots picks the image slot a new thumbnail takes, and ThumbnailMaker ties both
 * to the list model. A build goes BeginFill once per fill, then repeated Step calls that each hand
 * back an item and its picture, with Store putting the picture into a slot. ResetScan starts
 * another pass over what is visible. The fixture replaces the image loader with test functions
 * that return an 8 x 8 image or nothing, so no file has to be decoded.
 */
#include "browse/thumbnail_maker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "browse/thumbnail_settings.h"
#include "imagelib/work_buffer.h"
#include "tests/support/temp_folder.h"

namespace {

// A grid of 3 columns of 76 x 90 cells with the icon at (6, 6), 64 x 64,
// in a client of 240 x 200.
GridLayout Layout(int32_t count, int32_t scrollY = 0) {
    GridLayout layout;
    layout.count = count;
    layout.columns = 3;
    layout.cellWidth = 76;
    layout.cellHeight = 90;
    layout.iconLeft = 6;
    layout.iconTop = 6;
    layout.iconWidth = 64;
    layout.iconHeight = 64;
    layout.scrollY = scrollY;
    layout.clientWidth = 240;
    layout.clientHeight = 200;
    return layout;
}

// Collects items until NextVisibleItem returns a negative number. The cap of a little over 100
// keeps a scan that never ends from hanging the test.
std::vector<int32_t> Walk(ThumbnailScan& scan, const GridLayout& layout) {
    std::vector<int32_t> items;
    for (int32_t item = scan.NextVisibleItem(layout); item >= 0; item = scan.NextVisibleItem(layout)) {
        items.push_back(item);
        if (items.size() > 100) break;
    }
    return items;
}

TEST(ThumbnailScan, WalksTheVisibleRowsFromTheTopLeftItem) {
    ThumbnailScan scan;
    // Reset starts the next walk from the item under (38, 45), which is half a cell across and
    // half a cell down.
    scan.Reset();
    // Rows at 0, 90, 180: the third row's icon top (186) is still inside.
    EXPECT_EQ(Walk(scan, Layout(20)), (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    // After the end the scan starts again from the top.
    EXPECT_EQ(scan.NextVisibleItem(Layout(20)), 0);

    // Scrolled by 100: (38, 45) lies in row 1 (content y 145).
    scan.Reset();
    EXPECT_EQ(Walk(scan, Layout(20, 100)), (std::vector<int32_t>{3, 4, 5, 6, 7, 8, 9, 10, 11}));
    // Scrolled by 150: (38, 45) is content y 195, row 2; the walk ends when
    // a row's icon lies below the client.
    scan.Reset();
    EXPECT_EQ(Walk(scan, Layout(20, 150)), (std::vector<int32_t>{6, 7, 8, 9, 10, 11}));
    // Short last row: the walk ends at the list's end.
    scan.Reset();
    EXPECT_EQ(Walk(scan, Layout(5)), (std::vector<int32_t>{0, 1, 2, 3, 4}));
}

TEST(ThumbnailScan, FallsBackToTheTopEdgeThenToItemZero) {
    ThumbnailScan scan;
    // Half a cell down lies past the last item, the top edge does not: a
    // two-item list scrolled by 50.
    GridLayout layout = Layout(2, 50);
    layout.cellWidth = 76;
    scan.Reset();
    // At scroll 50, half a cell down is content y 95. That is row 1, which has no item in a
    // two-item list, while the top edge at content y 50 is in row 0, item 0.
    EXPECT_EQ(scan.NextVisibleItem(layout), 0);
    // Nothing under either point: item 0 all the same.
    layout.scrollY = 500;
    scan.Reset();
    EXPECT_EQ(scan.NextVisibleItem(layout), 0);
    EXPECT_EQ(scan.NextVisibleItem(layout), -1) << "item 1 cannot be seen";

    // GridHitTest takes client coordinates. x 230 is past the three 76-wide columns, which end at
    // 228. GridItemY gives the top of an item's row: item 7 is in row 2, and 2 x 90 = 180.
    EXPECT_EQ(GridHitTest(Layout(20), 38, 45), 0);
    EXPECT_EQ(GridHitTest(Layout(20), 230, 45), -1) << "right of the last column";
    EXPECT_EQ(GridItemY(Layout(20), 7), 180);
}

TEST(ThumbnailSlots, AFullStoreGivesTheFarthestSlotLowestFirst) {
    ThumbnailSlots slots;
    for (int32_t item = 0; item < kThumbnailSlotCount - kThumbnailFirstSlot; ++item) {
        const int32_t slot = slots.Choose(item * 10);
        EXPECT_EQ(slot, item + kThumbnailFirstSlot);
        // Take returns the item that held the slot, or -1 when the slot was free. Items 0 to 4 are
        // recorded at position 0 and the rest at 5000.
        EXPECT_EQ(slots.Take(slot, item, item < 5 ? 0 : 5000), -1);
    }
    // Used counts the low slots below kThumbnailFirstSlot as well, so a full store reports
    // kThumbnailSlotCount.
    EXPECT_EQ(slots.Used(), kThumbnailSlotCount);
    // Items 0 to 4 (slots 2 to 6) all lie at 0, farthest from 9000.
    EXPECT_EQ(slots.Choose(9000), 2);
    // Taking slot 2 returns 0, the item that held it before.
    EXPECT_EQ(slots.Take(2, 2000, 9000), 0);
    EXPECT_EQ(slots.Choose(9000), 3);
    // Seen from 0, the new thumbnail at 9000 is farthest.
    EXPECT_EQ(slots.Choose(0), 2);
    // From 4000, the slot at 9000 is 5000 away, the slots at 0 are 4000 away and those at 5000 are
    // 1000 away, so slot 2 is chosen.
    EXPECT_EQ(slots.Choose(4000), 2);
    EXPECT_EQ(slots.Choose(6000), 3) << "items at 0 lie farther than the one at 9000";
}

// SmallImage always returns an 8 x 8, 24-bit image, and NoImage always returns null, as a failed
// load does.
PackedDib* SmallImage(const char*, int32_t, const ThumbnailItem*) { return DibCreate(8, 8, 24, 0); }
PackedDib* NoImage(const char*, int32_t, const ThumbnailItem*) { return nullptr; }

class Maker : public testing::Test {
protected:
    // The work buffer is allocated before any build, and the settings start at their defaults.
    // TearDown clears the loader so that a later test does not inherit it.
    void SetUp() override {
        WorkBufferAlloc();
        ResetThumbnailSettings();
        SetThumbnailImageLoader(SmallImage);
    }
    void TearDown() override { SetThumbnailImageLoader(nullptr); }
    // Puts count named items straight into the model, without listing a folder, and then starts a
    // fresh fill for them.
    void Fill(int32_t count) {
        model.Items().clear();
        for (int32_t i = 0; i < count; ++i) {
            ThumbnailItem item;
            item.name = "p" + std::to_string(i) + ".bmp";
            model.Items().push_back(item);
        }
        maker.BeginFill(model);
    }
    // Idle steps until the scan ends; returns how many were built.
    int32_t RunIdle(const GridLayout& layout) {
        int32_t built = 0;
        int32_t item = -1;
        DibPtr picture;
        // The guard caps the loop at 1000 steps. Step returns false once the scan has ended. A
        // true result with a negative item gives nothing to store or count.
        for (int32_t guard = 0; guard < 1000 && maker.Step(layout, model, false, 64, 64, &item, &picture);
             ++guard) {
            if (item < 0) continue;
            // Store is told whether a picture came back, and the last callback here answers true
            // for every item.
            maker.Store(model, layout, item, picture != nullptr, [](int32_t) { return true; });
            ++built;
        }
        return built;
    }
    // Counts the items whose imageSlot is at or above kThumbnailFirstSlot.
    int32_t Kept() const {
        int32_t kept = 0;
        for (const ThumbnailItem& item : model.Items()) kept += item.imageSlot >= kThumbnailFirstSlot ? 1 : 0;
        return kept;
    }

    ThumbnailListModel model;
    ThumbnailMaker maker{""};
};

TEST_F(Maker, IdlePassesBuildTheVisibleItemsOncePerFill) {
    Fill(20);
    GridLayout layout = Layout(20);
    // With 20 items in a 240 x 200 client, items 0 to 8 are visible, so nine are built. Item 8
    // lands in slot 10 (slot 2 plus 8), and item 9 stays unbuilt.
    EXPECT_EQ(RunIdle(layout), 9);
    EXPECT_FALSE(maker.ScanActive());
    EXPECT_EQ(model.Items()[8].imageSlot, 10);
    EXPECT_EQ(model.Items()[9].imageSlot, kThumbnailSlotNone);
    maker.ResetScan();
    EXPECT_EQ(RunIdle(layout), 0) << "built items are only looked at";
    EXPECT_EQ(RunIdle(layout), 0) << "no scan without a reset";
    maker.ResetScan();
    int32_t item = 0;
    DibPtr picture;
    EXPECT_FALSE(maker.Step(layout, model, true, 64, 64, &item, &picture)) << "report view builds nothing";
}

TEST_F(Maker, AFailedBuildKeepsThePlaceholderUntilTheNextFill) {
    SetThumbnailImageLoader(NoImage);
    Fill(4);
    // A null picture leaves each item on the placeholder, and later passes in the same fill skip
    // it. A new BeginFill clears that, and with a working loader item 3 then gets slot 5.
    EXPECT_EQ(RunIdle(Layout(4)), 4);
    for (const ThumbnailItem& item : model.Items()) EXPECT_EQ(item.imageSlot, kThumbnailSlotPlaceholder);
    maker.ResetScan();
    EXPECT_EQ(RunIdle(Layout(4)), 0) << "not tried again";
    SetThumbnailImageLoader(SmallImage);
    maker.BeginFill(model);
    EXPECT_EQ(RunIdle(Layout(4)), 4);
    EXPECT_EQ(model.Items()[3].imageSlot, 5);
}

TEST_F(Maker, ScrollingThroughTwoThousandItemsKeepsAtMost1022) {
    Fill(2000);
    // 2000 items in rows of 3 make 667 rows, counting the short last row. The loop scrolls one row
    // at a time, builds what is visible and records slot positions, so later choices know where
    // each kept thumbnail sits.
    const int32_t rows = (2000 + 2) / 3;
    for (int32_t scroll = 0; scroll < rows * 90; scroll += 90) {
        const GridLayout layout = Layout(2000, scroll);
        maker.ResetScan();
        RunIdle(layout);
        maker.RecordSlotPositions(layout, 2000);
        EXPECT_LE(Kept(), kThumbnailSlotCount - kThumbnailFirstSlot);
    }
    EXPECT_EQ(Kept(), 1022);
    // Item 0, farthest from the last view, has lost its slot while the last item keeps one.
    EXPECT_EQ(model.Items()[0].imageSlot, kThumbnailSlotNone) << "the top was evicted";
    EXPECT_GE(model.Items()[1999].imageSlot, kThumbnailFirstSlot);
    // Back at the top the first rows are built again.
    maker.ResetScan();
    // Back at the top, the nine visible items are built again, and each one takes a slot from
    // another item, so the count stays at 1022.
    EXPECT_EQ(RunIdle(Layout(2000, 0)), 9);
    EXPECT_EQ(Kept(), 1022);
}

}  // namespace

namespace {

// Counts every load call, so the test can tell a remembered failure from a new try.
int32_t gLoads = 0;
PackedDib* CountedNoImage(const char*, int32_t, const ThumbnailItem*) {
    ++gLoads;
    return nullptr;
}

TEST_F(Maker, AFileThatFailedIsNotReadAgainUntilItChanges) {
    TempFolder temp;
    // The file gets a fixed size and modification time. The test shows that a remembered failure
    // is tried again once either of them changes.
    const std::string broken = temp.WriteFile("broken.png", 40, 1600000000);
    model.Extensions().AddPatterns("*.png");
    model.FillList(temp.Path().c_str());
    ASSERT_EQ(model.Count(), 1);
    SetThumbnailImageLoader(CountedNoImage);
    gLoads = 0;
    for (int32_t fill = 0; fill < 3; ++fill) {
        maker.BeginFill(model);
        EXPECT_EQ(RunIdle(Layout(1)), 1);
        EXPECT_EQ(model.Items()[0].imageSlot, kThumbnailSlotPlaceholder);
    }
    EXPECT_EQ(gLoads, 1) << "later fills remember the failure";
    TempFolder::SetModified(broken, 1600000100);
    maker.BeginFill(model);
    RunIdle(Layout(1));
    EXPECT_EQ(gLoads, 2) << "a new time is a new file";
    // Rewriting with 50 bytes keeps the time from the step before, so only the size differs.
    temp.WriteFile("broken.png", 50, 1600000100);
    maker.BeginFill(model);
    RunIdle(Layout(1));
    EXPECT_EQ(gLoads, 3) << "so is a new size";
}

}  // namespace
