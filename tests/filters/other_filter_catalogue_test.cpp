/*
 * Tests category 8 of the filter catalogue without a window: its list text and names, which
 * controls each filter's dialog shows or greys, and the stage listing each filter queues under
 * given slider, check and combo overrides. Probe and the ProbeCase builders run a filter with no
 * image and read back its listing, row states and engine values. Fixture, Apply and Read run
 * filters 0 to 11 on real pixel buffers at 8, 24 and 32 bits and compare the bytes. The
 * OtherScramblers fixture allocates the work buffer before each of those pixel tests. The last
 * test calls the recipe functions directly and checks the chains they queue through
 * recipe_listing::Check.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine_aliases.h"
#include "engine/random_seed.h"
#include "filters/catalogue/catalogues.h"
#include "filters/catalogue/other_recipes.h"
#include "filters/filter_categories.h"
#include "filters/filter_dialog.h"
#include "filters/recipe_engine.h"
#include "imagelib/packed_dib.h"
#include "imagelib/work_buffer.h"
#include "stages/generators/generator_conventions.h"
#include "tests/filters/catalogue_probe.h"
#include "tests/filters/recipe_listing.h"

namespace {

// Category code sent as request.code by every probe and run here; each filter index below is a
// position in this category's 150-entry list.
constexpr int32_t kOther = 8;

// Runs the filter through ProbeFilter with the same fixed trailing fields that At uses, and
// records a failure tagged with the index unless it ends in kDone. The result is returned either
// way, so callers still inspect it after a failure.
HeadlessFilterResult Probe(int32_t index, std::vector<FilterOverride> overrides = {}) {
    HeadlessFilterResult r = ProbeFilter({kOther, index, std::move(overrides), std::nullopt, true});
    EXPECT_EQ(r.status, HeadlessFilterStatus::kDone) << index;
    return r;
}

// A line that holds the text several times still counts once, so Count(listing, t) always equals
// Positions(listing, t).size().
int32_t Count(const std::vector<std::string>& listing, const std::string& text) {
    int32_t n = 0;
    for (const std::string& line : listing) n += line.find(text) != std::string::npos ? 1 : 0;
    return n;
}

// The listing lines in which text occurs, in order.
std::vector<size_t> Positions(const std::vector<std::string>& listing, const std::string& text) {
    // Indices into listing, ascending; callers read the line after each one to see that block's
    // settings.
    std::vector<size_t> at;
    for (size_t i = 0; i < listing.size(); ++i) {
        if (listing[i].find(text) != std::string::npos) at.push_back(i);
    }
    return at;
}

// Odd-sized fixtures of every depth the scramblers keep: each pixel a
// different value, so a moved pixel is visible.
constexpr int32_t kWidth = 37;
constexpr int32_t kHeight = 23;

// The image is zero-filled by DibCreate, then written row by row through info.stride, so row
// padding stays zero. A null DibCreate result is returned unfilled, and every caller ASSERT_TRUEs
// it.
DibPtr Fixture(int32_t bits) {
    DibPtr dib(DibCreate(kWidth, kHeight, bits, kDibCreateFillZero));
    if (!dib) return dib;
    DibInfo info;
    DibGetInfo(dib.get(), &info);
    // For 8 bits the bytes written below are palette indices. Entry i has second byte 255 - i, so
    // no two of the 256 entries are equal.
    if (bits == 8) {
        uint8_t palette[256 * 4];
        for (int32_t i = 0; i < 256; ++i) {
            palette[4 * i] = static_cast<uint8_t>(i * 7);
            palette[4 * i + 1] = static_cast<uint8_t>(255 - i);
            palette[4 * i + 2] = static_cast<uint8_t>(i * 13 + 5);
            palette[4 * i + 3] = 0;
        }
        DibSetPalette(dib.get(), 0, 256, palette);
    }
    // For 32 bits all four bytes of each pixel get the pattern, the fourth included.
    const int32_t bytes = bits / 8;
    for (int32_t y = 0; y < kHeight; ++y) {
        uint8_t* row = info.bits + static_cast<size_t>(y) * static_cast<size_t>(info.stride);
        for (int32_t x = 0; x < kWidth; ++x) {
            for (int32_t c = 0; c < bytes; ++c) {
                // The x * y term keeps rows from being shifted copies of each other. Example at x
                // = 36, y = 22, c = 0: 396 + 814 + 0 + 2376 = 3586, and 3586 & 0xFF = 2. The mask
                // wraps sums into a byte, so distant pixels can still share a value.
                row[x * bytes + c] = static_cast<uint8_t>((x * 11 + y * 37 + c * 71 + x * y * 3) & 0xFF);
            }
        }
    }
    return dib;
}

// Unlike Probe, sets only code, index, image and overrides on the request and runs it on a real
// image; the filtered picture comes back in r.image. Callers pass the same source pointer to many
// runs and compare against a snapshot taken before the first.
HeadlessFilterResult Apply(PackedDib* image, int32_t index, std::vector<FilterOverride> overrides) {
    HeadlessFilterRequest request;
    request.code = kOther;
    request.index = index;
    request.image = image;
    request.overrides = std::move(overrides);
    HeadlessFilterResult r = RunFilterHeadless(request);
    EXPECT_EQ(r.status, HeadlessFilterStatus::kDone) << index;
    return r;
}

// A value snapshot of an image. Rows hold only width times bytes-per-pixel bytes, so two images
// with different strides but the same pixels compare equal.
struct Pixels {
    int32_t width = 0, height = 0, bitCount = 0;
    std::vector<std::vector<uint8_t>> rows;  // the pixel bytes of each row, no padding
    std::vector<uint8_t> palette;
};

// A null dib, or a DibGetInfo that returns 0, yields a zero-sized Pixels with no rows or palette.
// Nothing uses the image after the copy.
Pixels Read(PackedDib* dib) {
    Pixels p;
    DibInfo info;
    if (dib == nullptr || DibGetInfo(dib, &info) == 0) return p;
    p.width = info.width;
    p.height = info.height;
    p.bitCount = info.bitCount;
    // bitCount / 8 is 0 below 8 bits; the fixtures here use only 8, 24 and 32.
    const size_t rowBytes = static_cast<size_t>(info.width) * static_cast<size_t>(info.bitCount / 8);
    for (int32_t y = 0; y < info.height; ++y) {
        const uint8_t* row = info.bits + static_cast<size_t>(y) * static_cast<size_t>(info.stride);
        p.rows.emplace_back(row, row + rowBytes);
    }
    // Only paletted images get a palette, 4 bytes per entry, so a 24-bit result has an empty
    // palette vector.
    if (info.paletted != 0) {
        p.palette.resize(static_cast<size_t>(info.paletteEntries) * 4);
        DibGetPalette(dib, 0, info.paletteEntries, p.palette.data());
    }
    return p;
}

// The palette is part of equality, so an 8-bit image with the same indices but a different palette
// is not the same.
bool SamePixels(const Pixels& a, const Pixels& b) {
    return a.width == b.width && a.height == b.height && a.bitCount == b.bitCount && a.rows == b.rows &&
           a.palette == b.palette;
}

// Every pixel value of the picture (its bytes as one number).
std::set<uint32_t> Values(const Pixels& p) {
    // Each pixel's bytes are packed with the first byte highest: the 24-bit bytes 0x01, 0x02, 0x03
    // give 0x010203. For 8-bit images the value is the palette index, so sets compare indices, not
    // colours. Four bytes still fit a uint32_t.
    std::set<uint32_t> values;
    const int32_t bytes = p.bitCount / 8;
    for (const std::vector<uint8_t>& row : p.rows) {
        // The bound stops at the last whole pixel, so a row that ended mid-pixel would drop the
        // partial one.
        for (size_t x = 0; x + static_cast<size_t>(bytes) <= row.size(); x += static_cast<size_t>(bytes)) {
            uint32_t v = 0;
            for (int32_t c = 0; c < bytes; ++c) v = (v << 8) | row[x + static_cast<size_t>(c)];
            values.insert(v);
        }
    }
    return values;
}

// SetUp fails the test before it runs any filter if WorkBufferAlloc returns null; every TEST_F
// that runs filters on real images uses this fixture.
class OtherScramblers : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(WorkBufferAlloc(), nullptr); }
};

}  // namespace

// Checks the title and the count of 150. The list is ';'-separated, so the next two checks rule
// out an empty entry at the end or in the middle. It then checks names at five indices and repeats
// the probe.
TEST(OtherFilterCatalogue, ListsItsHundredAndFiftyFiltersOnce) {
    EXPECT_EQ(kOtherFilterCatalogue.title, kOtherFilterTitle);
    EXPECT_EQ(kOtherFilterCatalogue.count, 150);
    const std::string list = kOtherFilterCatalogue.list;
    EXPECT_NE(list.back(), ';');
    EXPECT_EQ(list.find(";;"), std::string::npos);
    const HeadlessFilterResult first = Probe(0);
    ASSERT_EQ(first.filterNames.size(), 150u);
    EXPECT_NE(first.filterNames[0].find("ﾏｽｸ(格子反転)"), std::string::npos);
    EXPECT_NE(first.filterNames[12].find("ﾃｸｽﾁｬ"), std::string::npos);
    EXPECT_NE(first.filterNames[82].find("ｽﾀｲﾙ(ﾏｰｷｭﾘｰ)"), std::string::npos);
    EXPECT_NE(first.filterNames[117].find("Gem(Cellularﾉｲｽﾞ)"), std::string::npos);
    EXPECT_NE(first.filterNames[149].find("FDoG(ｽﾃﾝﾄﾞｸﾞﾗｽ)"), std::string::npos);
    // Opening again neither appends nor hands the dialog another text.
    for (int32_t open = 0; open < 2; ++open) {
        const HeadlessFilterResult again = Probe(82);
        ASSERT_EQ(again.filterNames.size(), 150u);
        EXPECT_EQ(again.descriptions[0].text, first.descriptions[0].text);
    }
}

// -1 sits one below the list and 150 one past its last entry; neither has a catalogue row.
TEST(OtherFilterCatalogue, AnIndexOutsideTheListDescribesAndQueuesNothing) {
    // The dialog answers a list with no selection as filter 0, so the frame
    // itself is asked about -1.
    EXPECT_EQ(FindCatalogueRow(kOtherFilterCatalogue, -1), nullptr);
    EXPECT_EQ(FindCatalogueRow(kOtherFilterCatalogue, 150), nullptr);
    // The -1 probe's status is not checked, only that nothing is queued.
    EXPECT_TRUE(ProbeFilter({kOther, -1, {}, std::nullopt, true}).queueListing.empty());
    for (int32_t index : {150, 1000}) {
        // Out-of-range indices end in kNoSuchFilter. The dialog then describes only its filter
        // list, still filled with all 150 names, and queues nothing.
        const HeadlessFilterResult r = ProbeFilter({kOther, index, {}, std::nullopt, true});
        EXPECT_EQ(r.status, HeadlessFilterStatus::kNoSuchFilter) << index;
        ASSERT_EQ(r.descriptions.size(), 1u) << index;
        EXPECT_EQ(r.descriptions[0].kind, kControlFilterList);
        EXPECT_EQ(r.filterNames.size(), 150u);
        EXPECT_TRUE(r.queueListing.empty()) << index;
    }
}

// The cellular textures add their one check box where their rows put it:
// before the three combo boxes, but for the plasma after them.
TEST(OtherFilterCatalogue, CellularCheckBoxComesWhereItsRowPutsIt) {
    // One character per described control: 'L' for the filter list, otherwise '0' plus the kind.
    // By the comment above, the 0 marks the check box and the 1s the three combo boxes, after
    // seven controls of kind 3.
    const std::string checkFirst = "L33333330111";
    const std::string checkLast = "L33333331110";
    for (const auto& [index, kinds] : {std::pair{63, checkFirst}, {74, checkFirst}, {80, checkLast}}) {
        SCOPED_TRACE(index);
        std::string shown;
        for (const FilterControlDesc& d : Probe(index).descriptions) {
            // Only kinds 0 to 9 map to one digit.
            shown += d.kind == kControlFilterList ? 'L' : static_cast<char>('0' + d.kind);
        }
        EXPECT_EQ(shown, kinds);
    }
}

TEST(OtherFilterCatalogue, MaskInvertOptionInvertsOrKeepsTheDepth) {
    // 3 ends in the option alone; 0 and 1 hand the check box to their stage.
    const HeadlessFilterResult off = Probe(3);
    EXPECT_FALSE(ListingHas(off.queueListing, "RgbXor")) << ListingText(off.queueListing);
    EXPECT_EQ(off.keepDepth, 1);
    const HeadlessFilterResult on = Probe(3, {SetCheck(1, true)});
    EXPECT_TRUE(ListingHas(on.queueListing, "RgbXor=255")) << ListingText(on.queueListing);
    EXPECT_EQ(on.keepDepth, 0);

    // For filters 0 and 1 the check value is passed as the stage's last argument instead, and
    // keepDepth = 1 - c1: c1 = 1 gives 0, c1 = 0 gives 1. Neither adds an RgbXor.
    for (int32_t c1 : {0, 1}) {
        const HeadlessFilterResult grid = Probe(0, {SetCheck(1, c1 != 0)});
        EXPECT_TRUE(ListingHas(grid.queueListing, "GridBlockFlip(0, 8, 0, " + std::to_string(c1) + ")"))
            << ListingText(grid.queueListing);
        EXPECT_EQ(grid.keepDepth, 1 - c1);
        EXPECT_FALSE(ListingHas(grid.queueListing, "RgbXor"));
        const HeadlessFilterResult win = Probe(1, {SetCheck(1, c1 != 0)});
        EXPECT_TRUE(ListingHas(win.queueListing, "ShuffleSixteenGroups(" + std::to_string(c1) + ")"))
            << ListingText(win.queueListing);
        EXPECT_EQ(win.keepDepth, 1 - c1);
    }
}

TEST(OtherFilterCatalogue, GridFlipGreysTheRandomRowOutsideTheFirstMode) {
    // rowEnabled counts from 0 while the row numbers in comments count from 1, so rowEnabled[1] is
    // row 2. It is on only for combo mode 0 of the six, and row 1 stays on in every mode.
    for (int32_t mode = 0; mode < 6; ++mode) {
        const HeadlessFilterResult r = Probe(0, {SetCombo(1, mode)});
        EXPECT_EQ(r.rowEnabled[1], mode == 0) << mode;
        EXPECT_TRUE(r.rowEnabled[0]) << mode;
    }
}

TEST(OtherFilterCatalogue, WaveInverseNegatesBothShiftsAndStartsWithColumns) {
    // Sliders 2 and 3 at 6 and 9 become the last two stage arguments. Check 2 negates both to -6
    // and -9 and sets ColumnsFirst to 1. ColumnsFirst is read from the engine right after each
    // probe, so it shows the most recent one.
    const HeadlessFilterResult forward = Probe(7, {SetSlider(2, 6), SetSlider(3, 9)});
    EXPECT_TRUE(ListingHas(forward.queueListing, "WaveShiftLines(4, 6, 9)")) << ListingText(forward.queueListing);
    EXPECT_EQ(ColumnsFirst(RecipeEngine()), 0);
    const HeadlessFilterResult inverse = Probe(7, {SetSlider(2, 6), SetSlider(3, 9), SetCheck(2, true)});
    EXPECT_TRUE(ListingHas(inverse.queueListing, "WaveShiftLines(4, -6, -9)")) << ListingText(inverse.queueListing);
    EXPECT_EQ(ColumnsFirst(RecipeEngine()), 1);
}

TEST(OtherFilterCatalogue, MaterialStylesQueueTheirBranches) {
    struct Case {
        const char* name;
        int32_t index;
        std::vector<FilterOverride> overrides;
        const char* present;
        const char* absent;
    };
    // The relief ORs its flag word into its last compose; the clay's edge strength is the third.
    const std::vector<Case> cases = {
        {"wax", 88, {}, "Compose(0x8100008,", "Compose(0x81000a7,"},
        {"wax luma only", 88, {SetCheck(1, true)}, "Compose(0x81000a7,", "Compose(0x8100008,"},
        {"stone emboss", 90, {}, "Compose(0x8100008,", "Compose(0x81000a7,"},
        {"stone emboss luma only", 90, {SetCheck(1, true)}, "Compose(0x81000a7,", "Compose(0x8100008,"},
        {"clay", 99, {}, "EdgeVectorAmount=300,", "EdgeVectorAmount=-300"},
        {"clay inverted", 99, {SetCheck(1, true)}, "EdgeVectorAmount=-300,", "EdgeVectorAmount=300"},
    };
    for (const Case& c : cases) {
        const HeadlessFilterResult r = Probe(c.index, c.overrides);
        EXPECT_TRUE(ListingHas(r.queueListing, c.present)) << c.name << "\n" << ListingText(r.queueListing);
        EXPECT_FALSE(ListingHas(r.queueListing, c.absent)) << c.name << "\n" << ListingText(r.queueListing);
    }
}

TEST(OtherFilterCatalogue, FlatfaceBumpsRunTheirBlockThreeTimes) {
    // Filter 100 must queue three BoxSoftenSharpen blocks and three ShapedExtremumFilter calls.
    // The line after each soften holds that block's speckle settings.
    const HeadlessFilterResult r = Probe(100);
    const std::vector<size_t> soften = Positions(r.queueListing, "BoxSoftenSharpen(4, -99,");
    ASSERT_EQ(soften.size(), 3u) << ListingText(r.queueListing);
    ASSERT_EQ(Count(r.queueListing, "ShapedExtremumFilter(1048576, 4, 100)"), 3);
    // Strength 25, then none (0 is the word's rest value), then 5.
    EXPECT_NE(r.queueListing[soften[0] + 1].find("WindowSpeckleStrength=25"), std::string::npos);
    // In the middle block the strength key is missing from the line, but its Chance=100 setting
    // still appears.
    EXPECT_EQ(r.queueListing[soften[1] + 1].find("WindowSpeckleStrength"), std::string::npos);
    EXPECT_NE(r.queueListing[soften[1] + 1].find("WindowSpeckleChance=100"), std::string::npos);
    EXPECT_NE(r.queueListing[soften[2] + 1].find("WindowSpeckleStrength=5"), std::string::npos);
}

TEST(OtherFilterCatalogue, AuxiliaryImagesAreAskedForBeforeTheFirstStage) {
    // For filters 98, 107 and 108 the very first listing line must ask for both auxiliary images,
    // before any stage line.
    for (int32_t index : {98, 107, 108}) {
        const HeadlessFilterResult r = Probe(index);
        ASSERT_FALSE(r.queueListing.empty());
        EXPECT_NE(r.queueListing[0].find("wantAuxImage1=1"), std::string::npos) << index;
        EXPECT_NE(r.queueListing[0].find("wantAuxImage2=1"), std::string::npos) << index;
    }
}

TEST_F(OtherScramblers, KeepTheDepthUnlessInverted) {
    // For each depth and each of filters 0 to 11, a plain run keeps bitCount and palette. With
    // check 1 on, a 32-bit source stays 32 bits and the others come back 24, so an 8-bit source
    // loses its palette.
    for (int32_t bits : {24, 32, 8}) {
        DibPtr source = Fixture(bits);
        ASSERT_TRUE(source);
        const Pixels before = Read(source.get());
        for (int32_t index = 0; index < 12; ++index) {
            const HeadlessFilterResult plain = Apply(source.get(), index, {});
            ASSERT_TRUE(plain.image) << index;
            const Pixels after = Read(plain.image.get());
            EXPECT_EQ(after.bitCount, bits) << index;
            EXPECT_EQ(after.palette, before.palette) << index;

            const HeadlessFilterResult inverted = Apply(source.get(), index, {SetCheck(1, true)});
            ASSERT_TRUE(inverted.image) << index;
            EXPECT_EQ(Read(inverted.image.get()).bitCount, bits == 32 ? 32 : 24) << bits << " " << index;
        }
    }
}

TEST_F(OtherScramblers, MoveOnlyColoursTheSourceHas) {
    // Defaults, then one other setting of each row.
    const std::vector<std::vector<FilterOverride>> other = {
        {SetSlider(1, 16), SetSlider(2, 40)}, {SetCheck(2, true)}, {SetSlider(1, 12), SetCheck(2, false)},
        {SetSlider(1, 70)}, {SetSlider(1, 5)}, {SetSlider(1, 9), SetCheck(2, false)},
        {SetSlider(1, 5), SetCheck(2, true)}, {SetSlider(1, 3), SetSlider(2, 17), SetSlider(3, 4)},
        {SetSlider(1, 3), SetCheck(2, true)}, {SetSlider(1, 9)}, {SetSlider(1, 12), SetCombo(1, 3)},
        {SetSlider(1, 2), SetCheck(2, true)},
    };
    for (int32_t bits : {24, 32, 8}) {
        DibPtr source = Fixture(bits);
        ASSERT_TRUE(source);
        // The source's value set; for 8 bits these are indices.
        const std::set<uint32_t> colours = Values(Read(source.get()));
        for (int32_t index = 0; index < 12; ++index) {
            // Each filter runs twice, once with defaults and once with other[index]. Every output
            // value must occur in the source, which holds when a filter only moves pixels. The
            // ASSERT stops at the first foreign value.
            for (const std::vector<FilterOverride>& overrides : {std::vector<FilterOverride>{}, other[index]}) {
                const HeadlessFilterResult r = Apply(source.get(), index, overrides);
                ASSERT_TRUE(r.image) << index;
                for (uint32_t v : Values(Read(r.image.get()))) {
                    ASSERT_TRUE(colours.count(v) != 0) << "filter " << index << " depth " << bits << " value " << v;
                }
            }
        }
    }
}

TEST_F(OtherScramblers, RoundTripsGiveTheImageBack) {
    struct Trip {
        const char* name;
        int32_t index;
        std::vector<FilterOverride> there;
        std::vector<FilterOverride> back;
    };
    // Each trip applies "there" to the source and "back" to that result, and the outcome must
    // equal the source byte for byte. Repeated settings test filters that undo themselves. The
    // check 2 off/on pairs and the wave with check 2 on the way back (which negates its shifts)
    // test one-way pairs.
    std::vector<Trip> trips;
    for (int32_t mode = 0; mode < 6; ++mode) {
        trips.push_back({"grid flip twice", 0, {SetCombo(1, mode)}, {SetCombo(1, mode)}});
    }
    trips.push_back({"grid flip at random twice", 0, {SetSlider(2, 30)}, {SetSlider(2, 30)}});
    trips.push_back({"win twice", 1, {}, {}});
    trips.push_back({"win vertical twice", 1, {SetCheck(2, true)}, {SetCheck(2, true)}});
    trips.push_back({"stripes twice", 2, {}, {}});
    trips.push_back({"stripes horizontal twice", 2, {SetCheck(2, false)}, {SetCheck(2, false)}});
    for (int32_t index : {6, 8, 9, 10, 11}) {
        trips.push_back({"there and back", index, {SetCheck(2, false)}, {SetCheck(2, true)}});
    }
    trips.push_back({"wave there and back", 7, {SetSlider(2, 7), SetSlider(3, 13)},
                     {SetSlider(2, 7), SetSlider(3, 13), SetCheck(2, true)}});
    for (int32_t bits : {24, 32, 8}) {
        DibPtr source = Fixture(bits);
        ASSERT_TRUE(source);
        const Pixels before = Read(source.get());
        for (bool inverted : {false, true}) {
            // With inversion an 8-bit source comes back as 24 bits, so it could never compare
            // equal to the paletted original.
            if (inverted && bits == 8) continue;  // inverting leaves the palette behind
            // The trip is copied by value, so the check 1 override pushed below does not pile up
            // across depths and inversion passes.
            for (Trip trip : trips) {
                // Both legs get the same check 1 value, so an inversion on the way there is undone
                // on the way back.
                trip.there.push_back(SetCheck(1, inverted));
                trip.back.push_back(SetCheck(1, inverted));
                const HeadlessFilterResult there = Apply(source.get(), trip.index, trip.there);
                ASSERT_TRUE(there.image) << trip.name;
                const HeadlessFilterResult back = Apply(there.image.get(), trip.index, trip.back);
                ASSERT_TRUE(back.image) << trip.name;
                EXPECT_TRUE(SamePixels(Read(back.image.get()), before))
                    << trip.name << " (" << trip.index << ") depth " << bits << (inverted ? " inverted" : "");
            }
        }
    }
}

TEST_F(OtherScramblers, WinLeavesThePixelsAfterTheLastGroupAlone) {
    for (int32_t bits : {24, 32}) {
        DibPtr source = Fixture(bits);
        ASSERT_TRUE(source);
        const Pixels before = Read(source.get());
        // Filter 1 with check 1 on, on a 37-pixel-wide image.
        const HeadlessFilterResult r = Apply(source.get(), 1, {SetCheck(1, true)});
        ASSERT_TRUE(r.image);
        const Pixels after = Read(r.image.get());
        ASSERT_EQ(after.height, before.height);
        const size_t bytes = static_cast<size_t>(bits / 8);
        for (size_t y = 0; y < after.rows.size(); ++y) {
            // Pixels 32 to 36 must be unchanged; for 24 bits that is bytes 96 to 110. For 32 bits
            // the fourth byte of each pixel (i % 4 == 3) is not compared.
            for (size_t i = 32 * bytes; i < 37 * bytes; ++i) {
                if (bits == 32 && i % 4 == 3) continue;
                ASSERT_EQ(after.rows[y][i], before.rows[y][i]) << "row " << y << " byte " << i;
            }
            // Inside the groups every colour byte is inverted from some source pixel.
            EXPECT_NE(after.rows[y], before.rows[y]);
        }
    }
}

namespace {

// Builds the same case that Probe runs; Preview clears fullSize, and WithPoint adds a centre point
// at (5000, 5000).
ProbeCase At(int32_t index, std::vector<FilterOverride> overrides = {}) {
    return {kOther, index, std::move(overrides), std::nullopt, true};
}
ProbeCase Preview(ProbeCase c) {
    c.fullSize = false;
    return c;
}
ProbeCase WithPoint(ProbeCase c) {
    c.centrePoint = std::pair{5000, 5000};
    return c;
}

struct ListingCase {
    const char* name;
    ProbeCase probe;
    std::vector<std::string> present;
    std::vector<std::string> absent;
};

// ASSERT_EQ in this helper returns from CheckListings alone, so a run that does not end in kDone
// skips the later cases of that call. The calling test goes on afterwards.
void CheckListings(const std::vector<ListingCase>& cases) {
    for (const ListingCase& c : cases) {
        const HeadlessFilterResult r = ProbeFilter(c.probe);
        ASSERT_EQ(r.status, HeadlessFilterStatus::kDone) << c.name;
        for (const std::string& text : c.present) {
            EXPECT_TRUE(ListingHas(r.queueListing, text)) << c.name << ": " << text << "\n"
                                                          << ListingText(r.queueListing);
        }
        for (const std::string& text : c.absent) {
            EXPECT_FALSE(ListingHas(r.queueListing, text)) << c.name << ": " << text << "\n"
                                                           << ListingText(r.queueListing);
        }
    }
}

}  // namespace

TEST(OtherFilterCatalogue, SeedBaseIsTheRandomValueItselfOnlyWhereTheRowSaysSo) {
    // Each case sets its seed slider to 7 and checks the slider reads back 7. SeedBase must then
    // be 7 where bare is true, else 7 * 113 = 791. Filters 50 to 61 and 144 to 147 all seed from
    // row 6 bare.
    struct SeedCase {
        int32_t index;
        int32_t seedRow;  // "乱数値", counted from 1
        bool bare;
    };
    std::vector<SeedCase> cases = {{12, 3, true}, {17, 7, true}, {122, 5, true}, {14, 5, false}, {25, 3, false},
                                   {62, 7, false}, {117, 3, false}, {133, 2, false}, {81, 7, false}};
    for (int32_t index = 50; index <= 61; ++index) cases.push_back({index, 6, true});
    for (int32_t index = 144; index <= 147; ++index) cases.push_back({index, 6, true});
    for (const SeedCase& c : cases) {
        const HeadlessFilterResult r = Probe(c.index, {SetSlider(c.seedRow, 7)});
        EXPECT_EQ(r.params.SliderInt(c.seedRow), 7) << c.index;
        EXPECT_EQ(SeedBase(RecipeEngine()), c.bare ? 7 : 7 * 113) << c.index;
    }
}

TEST(OtherFilterCatalogue, RowsThatSeedTheirStagesPassTheirOwnExpressions) {
    // The three slime calls differ only in their last argument, which rises by 11111111 per layer:
    // 22222561 - 11111450 = 33333672 - 22222561. At seed 0 the two polygon masks carry 11300 and
    // twice that, 22600.
    CheckListings({
        {"slime layers", At(36, {SetSlider(5, 3)}),
         {"SlimeSurface(1, 50, 100, 23553074, -1, 11111450)", "SlimeSurface(1, 50, 100, 23553074, -1, 22222561)",
          "SlimeSurface(1, 50, 100, 23553074, -1, 33333672)"},
         {}},
        {"polygon glass at seed 0", At(129, {SetSlider(4, 0)}),
         {"JitteredPolygonMask(5, 1, 11300, 1)", "JitteredPolygonMask(20, 1, 22600, 1)"},
         {}},
    });
}

TEST(OtherFilterCatalogue, RowsGreyAndFollowThePoint) {
    // 18: "垂直線位置" (row 2) gives way to a clicked point.
    EXPECT_TRUE(Probe(18).rowEnabled[1]);
    EXPECT_FALSE(ProbeFilter(WithPoint(At(18))).rowEnabled[1]);
    // 43 and 44: "背景色で描写" greys hue, saturation and brightness (rows 3 to 5).
    for (int32_t index : {43, 44}) {
        const HeadlessFilterResult plain = Probe(index);
        const HeadlessFilterResult background = Probe(index, {SetCheck(1, true)});
        for (int32_t row : {2, 3, 4}) {
            EXPECT_TRUE(plain.rowEnabled[row]) << index << " " << row;
            EXPECT_FALSE(background.rowEnabled[row]) << index << " " << row;
        }
        EXPECT_TRUE(background.rowEnabled[1]) << index;
    }
    // The ScatterShapes words differ by fixed bits. The background check adds 0x4100000 (131072 =
    // 0x20000 becomes 68288512 = 0x4120000), and the point adds 0x8000 more (68321280). Polygon
    // lines start from 33751051 = 0x203000b, and the last case ORs in both extras.
    CheckListings({
        {"bokeh", At(43), {"ScatterShapes(131072,"}, {}},
        {"bokeh on the background", At(43, {SetCheck(1, true)}), {"ScatterShapes(68288512,"}, {}},
        {"bokeh at a point", WithPoint(At(43, {SetCheck(1, true)})), {"ScatterShapes(68321280,"}, {}},
        {"polygon lines", At(44), {"ScatterShapes(33751051,"}, {}},
        {"polygon lines on the background at a point", WithPoint(At(44, {SetCheck(1, true)})),
         {"ScatterShapes(" + std::to_string(0x4100000 | 0x8000 | 0x203000b) + ","}, {}},
    });
    // 49: tracing the image greys phase and the two ranges (rows 4 to 6).
    const HeadlessFilterResult trace = Probe(49, {SetCheck(1, true)});
    for (int32_t row : {3, 4, 5}) {
        EXPECT_TRUE(Probe(49).rowEnabled[row]) << row;
        EXPECT_FALSE(trace.rowEnabled[row]) << row;
    }
    EXPECT_TRUE(trace.rowEnabled[2]);
    // 81: "密度" only while "乱数値" is not 0.
    EXPECT_TRUE(Probe(81).rowEnabled[0]);
    // Setting slider 7 of filter 81 to 0 greys row 1.
    EXPECT_FALSE(Probe(81, {SetSlider(7, 0)}).rowEnabled[0]);
}

TEST(OtherFilterCatalogue, TexturesQueueTheirBranches) {
    std::vector<ListingCase> cases;
    // Combo 2 value t queues TexturePattern(t + 12, ...): t = 3 gives 15.
    for (int32_t type = 0; type < 7; ++type) {
        cases.push_back({"canvas type", At(12, {SetCombo(2, type)}),
                         {"TexturePattern(" + std::to_string(type + 12) + ", 0, 0, 0)"}, {}});
    }
    const std::vector<ListingCase> more = {
        // The colour bars blend with flags 0; the other textures with 0x40000000.
        {"colour bars at half", At(15, {SetSlider(1, 50), SetCombo(1, 1)}), {"Compose(0x2, 50, 0)"},
         {"Compose(0x40000002"}},
        {"check at half", At(16, {SetSlider(5, 50), SetCombo(1, 1)}), {"Compose(0x40000002, 50, 0)"}, {}},
        {"clouds level", At(28), {"TintMode=11"}, {"GradientRampKind", "TintMode=12"}},
        {"clouds raised", At(28, {SetSlider(1, 20)}),
         {"TintMode=12", "GradientRampKind=1", "GradientColour2=23553039", "Compose(0x23, 200, 0)",
          "PerspectiveStage(100, 140, 100, 100, 0, 20, -25, 25, 1)"},
         {}},
        {"denim seed 0", At(24, {SetSlider(6, 0)}), {"PerspectiveStage(100, 100, 100, 100,"}, {}},
        {"denim seed 1", At(24, {SetSlider(6, 1)}), {"PerspectiveStage(100, 100, 110, 100,"}, {}},
        {"denim seed 2", At(24, {SetSlider(6, 2)}), {"PerspectiveStage(100, 110, 100, 100,"}, {}},
        {"denim seed 3", At(24, {SetSlider(6, 3)}), {"PerspectiveStage(110, 100, 100, 100,"}, {}},
        {"denim seed 4", At(24, {SetSlider(6, 4)}), {"PerspectiveStage(100, 100, 100, 110,"}, {}},
        {"pale stone without hue", At(66, {SetSlider(3, -1)}),
         {"TintColour=" + std::to_string(HueCode(-1, 50, 50)), "TintWord2=" + std::to_string(HueCode(-1, 50, 50))},
         {}},
        {"pale stone at 270", At(66, {SetSlider(3, 270)}),
         {"TintColour=" + std::to_string(HueCode(90, 50, 50)), "TintWord2=" + std::to_string(HueCode(270, 50, 50))},
         {}},
        {"plasma rainbow", At(80), {"ZoomBlur(20, 0, 1, 0)"}, {"Compose(0x2, 100, 0)"}},
        {"plasma plain", At(80, {SetCheck(1, false)}), {"Compose(0x2, 100, 0)", "ZoomBlur(20, -1, 1, 0)"}, {}},
        {"sphere", At(81), {"RingLensStage(100, 100, 100, 50, 0, 1)"}, {"Compose(0x40000001, 0, 0)", "alphaResult"}},
        {"sphere seed 0", At(81, {SetSlider(7, 0)}),
         {"Compose(0x40000001, 0, 0)", "RingLensStage(100, 100, 0, 50, 0, 1)"}, {}},
        {"sphere see-through", At(81, {SetCheck(1, true)}), {"alphaResult=1", "SphereShadeStage(1879048193,"}, {}},
        // Texture 73: (254 x S5 - 12700) / 50 above 50, else 254 x S5 / 50 + 1.
        {"crumpled paper at 50", At(73, {SetSlider(5, 50)}), {"Compose(0x2e, 0, 255)"}, {}},
        {"crumpled paper at 51", At(73, {SetSlider(5, 51)}), {"Compose(0x2e, 5, 255)"}, {}},
        {"crumpled paper at 10", At(73, {SetSlider(5, 10)}), {"Compose(0x2e, 0, 51)"}, {}},
    };
    cases.insert(cases.end(), more.begin(), more.end());
    CheckListings(cases);
}

TEST(OtherFilterCatalogue, GemsNoisesAndCompositesQueueTheirBranches) {
    // 1310740 is 0x140014, the spacing 20 in both 16-bit halves. The glass passes 1500 unchanged.
    // Slider values with decimals reach the stages times 100: 2.29 gives 229, 1.15 gives 115, 0.29
    // gives 29.
    std::vector<ListingCase> cases = {
        {"voronoi gem packs the spacing", At(118, {SetSlider(1, 20)}), {"BuildVoronoiMap(2, 1310740)"}, {}},
        {"voronoi glass passes the count", At(128, {SetSlider(1, 1500)}), {"BuildVoronoiMap(0, 1500)"}, {}},
        {"bricks", At(132),
         {"PaintTileCell(30, 64, 40, 100, 1, 0, 0)", "Compose(0x8000f, 100, 0)", "MinimumFilter(1, 100)",
          "Compose(0x1000000b, 100, 0)"},
         {"Compose(0x80011", "Compose(0x1000000c, 100"}},
        {"bricks inverted", At(132, {SetCheck(1, true), SetSlider(1, 36)}),
         {"PaintTileCell(30, 36, 22, 100, 1, 0, 0)", "Compose(0x9c, 100, 0)", "Compose(0x80011, 100, 0)",
          "MaximumFilter(1, 100)", "Compose(0x1000000c, 100, 0)"},
         {"Compose(0x8000f", "MinimumFilter(1, 100)"}},
        {"glass", At(148), {"MaskPlaneMix=100"}, {}},
        {"stained glass", At(149), {"MaskPlaneMix=4194354"}, {}},
        {"cellular gem at 0.29", At(117, {SetSlider(1, 2.29)}), {"CellularField(0, 2, 1, 229)"}, {}},
        {"foil at 1.15", At(139, {SetSlider(1, 1.15)}), {"CellularField(0, 2, 2, 115)"}, {}},
        {"iridescent gradient distance 0.29", At(35, {SetSlider(1, 0.29)}), {"AxisRemap(29, 29, 1)"}, {}},
    };
    // 120: the shape combo adds tips 1 to 4, the direction combo its own bits.
    const uint32_t kDirections[] = {0,         0x4c00000, 0x4e00000, 0x200000,  0x2200000, 0x600000,
                                    0x2600000, 0x400000,  0x2400000, 0x4000000, 0x800000,  0x2000000,
                                    0x4400000, 0x6400000, 0x4600000, 0x6600000, 0xc00000,  0xe00000};
    for (int32_t direction = 0; direction < 18; ++direction) {
        for (int32_t shape = 0; shape < 4; ++shape) {
            // Example: direction 1, shape 0 gives 0x4c00000 | 1 | 0x40000000 = 0x44c00001, written
            // as 1153433601. The signed cast matches the listing's decimal; none of these words
            // sets bit 31.
            const uint32_t word = kDirections[direction] | static_cast<uint32_t>(shape + 1) | 0x40000000u;
            cases.push_back({"brush gem", At(120, {SetCombo(1, shape), SetCombo(2, direction)}),
                             {"PaintBrushStrokes(" + std::to_string(static_cast<int32_t>(word)) + ", 64,"}, {}});
        }
    }
    CheckListings(cases);
}

TEST(OtherFilterCatalogue, PreviewsQueueTheSmallerSizes) {
    // Previews queue smaller sizes than full runs: brush size 64 becomes 32, the trailing 4
    // becomes 2, and the smooth's 32 becomes 16. The maximum filter's 2 becomes 0 and the box
    // widths 4, 8, 16 become 1, 2, 4. The sphere's warps become 2 and 1.
    CheckListings({
        {"gouache", At(54), {"PaintBrushStrokes(1140867154, 64, -4915184, 1639400, 4, 0, 0)", "LumaBucketSmooth(32,"},
         {}},
        {"gouache preview", Preview(At(54)),
         {"PaintBrushStrokes(1140867154, 32, -4915184, 1639400, 2, 0, 0)", "LumaBucketSmooth(16,"}, {}},
        {"watercolour", At(58), {"PaintBrushStrokes(1140867092, 64, 0,"}, {}},
        {"watercolour preview", Preview(At(58)), {"PaintBrushStrokes(1140867092, 32, 0,"}, {}},
        {"cracks", At(74), {"MaximumFilter(2, 100)"}, {"MaximumFilter(0, 100)"}},
        {"cracks preview", Preview(At(74)), {"MaximumFilter(0, 100)"}, {"MaximumFilter(2, 100)"}},
        {"lightning", At(79), {"MaximumFilter(2, 100)", "WideBoxFilter(4,", "WideBoxFilter(8,", "WideBoxFilter(16,"},
         {}},
        {"lightning preview", Preview(At(79)),
         {"MaximumFilter(0, 100)", "WideBoxFilter(1,", "WideBoxFilter(2,", "WideBoxFilter(4,"}, {"WideBoxFilter(16,"}},
        {"sphere", At(81, {SetSlider(3, 3), SetSlider(4, 7)}),
         {"PolarWarp(1, 2, 2, 7, 0, 0, 0)", "PolarWarp(1, 1, 1, 3, 0, 0, 0)"}, {}},
        {"sphere preview", Preview(At(81, {SetSlider(3, 3), SetSlider(4, 9)})),
         {"PolarWarp(1, 2, 2, 2, 0, 0, 0)", "PolarWarp(1, 1, 1, 1, 0, 0, 0)"}, {}},
    });
}

TEST(OtherFilterCatalogue, IridescentGradientDrawsItsAnglesFromItsOwnCopy) {
    // Keeps "GradientAngle=N" from each listing line, up to the next comma.
    const auto Angles = [](const HeadlessFilterResult& r) {
        std::vector<std::string> angles;
        for (const std::string& line : r.queueListing) {
            const size_t at = line.find("GradientAngle=");
            if (at != std::string::npos) angles.push_back(line.substr(at, line.find(',', at) - at));
        }
        return angles;
    };
    const HeadlessFilterResult first = Probe(35, {SetSlider(6, 1234), SetSlider(2, 30)});
    std::vector<std::string> expected;
    // Seeded like a non-bare row: 113 x 1234 = 139442, stepped once per pass. With slider 2 at 30
    // and r % 18 from 0 to 17, angles run from 3570 down to 3230.
    int32_t r = 113 * 1234;
    for (int32_t pass = 0; pass < 3; ++pass) {
        r = NextRandomSeed(r);
        expected.push_back("GradientAngle=" + std::to_string(3600 - 20 * (r % 18) - 30));
    }
    EXPECT_EQ(Angles(first), expected);
    // A second probe must give the same three angles, so the row's generator starts from its own
    // copy on every run.
    EXPECT_EQ(Angles(Probe(35, {SetSlider(6, 1234), SetSlider(2, 30)})), expected);

    // Queueing the row again leaves the engine's generator where it was.
    CFilterEngine& e = RecipeEngine();
    // Setting a known state and calling the category directly with callbackMode 1 must leave
    // randomState as it was.
    e.randomState = 0x1234567;
    theFilterDialog.callbackMode = 1;
    OtherFilterCategory();
    EXPECT_EQ(e.randomState, 0x1234567);
}

TEST(OtherRecipes, QueueTheirChains) {
    using recipe_listing::Adjust;
    using recipe_listing::C;
    using recipe_listing::Stage;
    // The plain paper differs only in its first flag word. strokesKey is the settings line queued
    // before the strokes.
    const std::string paper = Stage("ColourCloudNoise", 0xc0000003, 0, 100, 0x1676432, 0, 0, 0);
    const std::string plainPaper = Stage("ColourCloudNoise", 0x80000002, 0, 100, 0x1676432, 0, 0, 0);
    const std::string strokesKey = Adjust({{"EdgeStageFlags", 0x4000},
                                           {"EdgeStageRadius", 1},
                                           {"EdgeStageAmount", 100},
                                           {"ColourKeyRadius", 1},
                                           {"ColourKeyThreshold", 100}});
    // Each entry runs one recipe function and lists the lines it must queue; C is a compose line,
    // Stage a stage line and Adjust a settings line. For the paper, fourth argument 5 gives stroke
    // seeds 1111 x 6 and 1111 x 7, while 0 gives 1111 and 2222. Hue 120 adds a tinted compose that
    // hue -1 leaves out, and FourCornerGradient ends in 6 or 1.
    recipe_listing::Check({
        {"hard light", [] { RecipeHardLightBlend(30); }, {"LoadLine()", C(0x60000013, 70, 0)}},
        {"linear light detail",
         [] { RecipeLinearLightDetail(100); },
         {Stage("WideBoxFilter", 32, -100, 0, 0, 0), C(0x88, 50, 0), C(0x93, -50, 0), C(0x10000016, 100, 0),
          C(0x1, 100, 0)}},
        {"paper without hue or strokes",
         [] { RecipePaperTexture(0, 2, -1, 5, 0); },
         {plainPaper, Stage("FourCornerGradient", 0, 0, 0, 0, 100, 50, 6), C(0x7, 66, 0)}},
        {"paper tinted, with strokes, preview",
         [] { RecipePaperTexture(1, 3, 120, 5, 1); },
         {paper, Stage("FourCornerGradient", 0, 0, 0, 0, 100, 50, 6), C(0x7, 66, 0),
          C(0x20004003, 66, HueCode(120, 100, 50)), strokesKey,
          Stage("PaintBrushStrokes", 0x400021b, 32, 0, 0x1407d0, 0x640001, 1111 * 6, 1),
          Stage("PaintBrushStrokes", 0x400021b, 32, 0, 0x1407d0, 0x640001, 1111 * 7, 1),
          Stage("WideBoxFilter", 64, -100, 0, 0, 0), C(0x88, 200, 0), C(0x12, 100, 0), "aux 1"}},
        {"paper with strokes, applied",
         [] { RecipePaperTexture(1, 3, -1, 0, 1); },
         {paper, Stage("FourCornerGradient", 0, 0, 0, 0, 100, 50, 1), C(0x7, 66, 0), strokesKey,
          Stage("PaintBrushStrokes", 0x400021b, 64, 0, 0x1407d0, 0x640001, 1111, 1),
          Stage("PaintBrushStrokes", 0x400021b, 64, 0, 0x1407d0, 0x640001, 2222, 1),
          Stage("WideBoxFilter", 64, -100, 0, 0, 0), C(0x88, 200, 0), C(0x12, 100, 0), "aux 1"},
         1},
        {"three-channel value noise",
         [] { RecipeThreeChannelValueNoise(5, 10, 1); },
         {Stage("ValueNoise", 5, 10, 1), Adjust({{"GreenOffset", static_cast<uint32_t>(-255)},
                                                 {"BlueOffset", static_cast<uint32_t>(-255)}}),
          C(0xb4, 100, 0), Stage("ValueNoise", 5, 4331, 1),
          Adjust({{"RedOffset", static_cast<uint32_t>(-255)}, {"BlueOffset", static_cast<uint32_t>(-255)}}),
          C(0x1004000d, 100, 0), Stage("ValueNoise", 5, 6799, 1),
          Adjust({{"RedOffset", static_cast<uint32_t>(-255)}, {"GreenOffset", static_cast<uint32_t>(-255)}}),
          C(0x1000000d, 100, 0), "aux 1"}},
    });
}
