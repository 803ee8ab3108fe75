/*
 * Checks ListPendingWords on a fresh engine. The list is empty at first, then has one line for
 * each group of pending words. It is empty again once AttachWindowTransform and ApplyColourAdjust
 * have taken those words.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/engine_aliases.h"
#include "engine/queue_listing.h"

TEST(QueueListing, PendingWordsAreListedUntilAStageTakesThem) {
    auto engine = std::make_unique<CFilterEngine>();
    EXPECT_TRUE(ListPendingWords(*engine).empty());

    engine->pendingAdjust[AdjustWord::TintMode] = 12;
    engine->pendingAdjust[AdjustWord::RgbThreshold] = 128;
    engine->pendingWindowTransform[WindowWord::WindowChannelMode] = 5;
    // RgbThreshold is listed before TintMode although it was set after it, so the listing order is
    // not the order of setting.
    const std::vector<std::string> expected = {"PendingAdjust(RgbThreshold=128, TintMode=12)",
                                               "PendingWindow(WindowChannelMode=5)"};
    EXPECT_EQ(ListPendingWords(*engine), expected);

    engine->AttachWindowTransform();
    engine->ApplyColourAdjust(0);
    EXPECT_TRUE(ListPendingWords(*engine).empty());
}
