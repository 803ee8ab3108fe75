/*
 * Tests the built-in palettes returned by FixedPalette, checking counts and chosen entries rather
 * than whole tables. Rgb turns an entry into a comparable tuple, and ExpectAnchors checks listed
 * index and colour pairs. The web palette has 216 entries; the Mac and Windows palettes have 256,
 * with the Windows middle entries checked as distinct grid colours. Other choices give null.
 */
#include "imagelib/fixed_palettes.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

namespace {

// Packs an entry as a red, green, blue tuple so entries compare and go into sets as one value;
// other fields of the entry are ignored.
std::tuple<int, int, int> Rgb(const PaletteEntry& e) { return {e.red, e.green, e.blue}; }

struct Anchor {
    int32_t index;
    int red, green, blue;
};

void ExpectAnchors(const LogicalPalette& palette, std::initializer_list<Anchor> anchors) {
    for (const Anchor& a : anchors) {
        // Streams the index so a failure names the entry.
        EXPECT_EQ(Rgb(palette.entries[a.index]), std::make_tuple(a.red, a.green, a.blue)) << "entry " << a.index;
    }
}

TEST(FixedPalettes, WebRunsFromWhiteToBlackInSteps) {
    const LogicalPalette* web = FixedPalette(kPaletteWeb);
    ASSERT_NE(web, nullptr);
    EXPECT_EQ(web->version, kLogicalPaletteVersion);
    EXPECT_EQ(web->count, 216);
    // Index 0 is white and 215 black; entry 1 lowers blue first, and 35 is pure red.
    ExpectAnchors(*web, {{0, 255, 255, 255}, {1, 255, 255, 204}, {35, 255, 0, 0}, {214, 0, 0, 51}, {215, 0, 0, 0}});
}

TEST(FixedPalettes, MacAddsRampsAfterWebEntries) {
    const LogicalPalette* mac = FixedPalette(kPaletteMac);
    const LogicalPalette* web = FixedPalette(kPaletteWeb);
    ASSERT_NE(mac, nullptr);
    EXPECT_EQ(mac->count, 256);
    // Only the first 215 entries are shared: the web palette's 215 is black, while the Mac
    // palette's starts a red ramp there.
    for (int32_t i = 0; i < 215; ++i) EXPECT_EQ(Rgb(mac->entries[i]), Rgb(web->entries[i])) << i;
    // Ramps from 238 down to 17: red from 215, green from 225, blue from 235 and grey from 245 to
    // 254, then black at 255.
    ExpectAnchors(*mac, {{215, 238, 0, 0}, {224, 17, 0, 0}, {225, 0, 238, 0}, {235, 0, 0, 238},
                         {245, 238, 238, 238}, {254, 17, 17, 17}, {255, 0, 0, 0}});
}

TEST(FixedPalettes, WindowsKeepsStaticColoursAndQuotedEntries) {
    const LogicalPalette* windows = FixedPalette(kPaletteWindows);
    ASSERT_NE(windows, nullptr);
    EXPECT_EQ(windows->count, 256);
    ExpectAnchors(*windows,
                  {{0, 0, 0, 0},       {1, 128, 0, 0},       {7, 128, 128, 128},   {8, 192, 220, 192},
                   {9, 166, 202, 240}, {10, 42, 63, 170},    {11, 42, 63, 255},    {12, 42, 95, 0},
                   {13, 42, 95, 85},   {212, 204, 204, 255}, {213, 255, 204, 255}, {214, 51, 255, 255},
                   {215, 102, 255, 255}, {216, 153, 255, 255}, {217, 204, 255, 255}, {246, 255, 251, 240},
                   {247, 160, 160, 164}, {248, 128, 128, 128}, {249, 255, 0, 0},   {254, 0, 255, 255},
                   {255, 255, 255, 255}});
}

TEST(FixedPalettes, WindowsMiddleEntriesAreDistinctGridColours) {
    const LogicalPalette* windows = FixedPalette(kPaletteWindows);
    const std::set<int> reds = {0, 42, 85, 127, 170, 212, 255};
    const std::set<int> greens = {0, 31, 63, 95, 127, 159, 191, 223, 255};
    const std::set<int> blues = {0, 85, 170, 255};
    std::set<std::tuple<int, int, int>> statics;
    // Gathers the ten entries at each end, which the middle entries must not repeat.
    for (int32_t i = 0; i < 10; ++i) {
        statics.insert(Rgb(windows->entries[i]));
        statics.insert(Rgb(windows->entries[246 + i]));
    }
    std::set<std::tuple<int, int, int>> seen;
    for (int32_t i = 10; i < 246; ++i) {
        // Entries 212 to 217 are skipped because they hold other colours, such as 214 at 51, 255,
        // 255, whose red is not a grid level.
        if (i >= 212 && i < 218) continue;
        const PaletteEntry& e = windows->entries[i];
        // Each channel must be one of its grid levels.
        EXPECT_TRUE(reds.count(e.red) && greens.count(e.green) && blues.count(e.blue)) << i;
        EXPECT_EQ(statics.count(Rgb(e)), 0u) << i;
        EXPECT_TRUE(seen.insert(Rgb(e)).second) << i;
    }
    // 236 middle entries minus the 6 skipped leaves 230, all different.
    EXPECT_EQ(seen.size(), 230u);
}

TEST(FixedPalettes, OtherChoicesHaveNoTable) {
    EXPECT_EQ(FixedPalette(kPaletteOptimised), nullptr);
    // An unlisted choice such as 4 also has no table.
    EXPECT_EQ(FixedPalette(4), nullptr);
}

}  // namespace
