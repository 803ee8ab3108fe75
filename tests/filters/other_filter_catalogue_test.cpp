#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/engine_aliases.h"
#include "filters/catalogue/catalogues.h"
#include "filters/filter_categories.h"
#include "filters/filter_dialog.h"
#include "filters/recipe_engine.h"
#include "imagelib/packed_dib.h"
#include "imagelib/work_buffer.h"
#include "tests/filters/catalogue_probe.h"

namespace {

constexpr int32_t kOther = 8;

HeadlessFilterResult Probe(int32_t index, std::vector<FilterOverride> overrides = {}) {
    HeadlessFilterResult r = ProbeFilter({kOther, index, std::move(overrides), std::nullopt, true});
    EXPECT_EQ(r.status, HeadlessFilterStatus::kDone) << index;
    return r;
}

int32_t Count(const std::vector<std::string>& listing, const std::string& text) {
    int32_t n = 0;
    for (const std::string& line : listing) n += line.find(text) != std::string::npos ? 1 : 0;
    return n;
}

// The listing lines in which text occurs, in order.
std::vector<size_t> Positions(const std::vector<std::string>& listing, const std::string& text) {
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

DibPtr Fixture(int32_t bits) {
    DibPtr dib(DibCreate(kWidth, kHeight, bits, kDibCreateFillZero));
    if (!dib) return dib;
    DibInfo info;
    DibGetInfo(dib.get(), &info);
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
    const int32_t bytes = bits / 8;
    for (int32_t y = 0; y < kHeight; ++y) {
        uint8_t* row = info.bits + static_cast<size_t>(y) * static_cast<size_t>(info.stride);
        for (int32_t x = 0; x < kWidth; ++x) {
            for (int32_t c = 0; c < bytes; ++c) {
                row[x * bytes + c] = static_cast<uint8_t>((x * 11 + y * 37 + c * 71 + x * y * 3) & 0xFF);
            }
        }
    }
    return dib;
}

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

struct Pixels {
    int32_t width = 0, height = 0, bitCount = 0;
    std::vector<std::vector<uint8_t>> rows;  // the pixel bytes of each row, no padding
    std::vector<uint8_t> palette;
};

Pixels Read(PackedDib* dib) {
    Pixels p;
    DibInfo info;
    if (dib == nullptr || DibGetInfo(dib, &info) == 0) return p;
    p.width = info.width;
    p.height = info.height;
    p.bitCount = info.bitCount;
    const size_t rowBytes = static_cast<size_t>(info.width) * static_cast<size_t>(info.bitCount / 8);
    for (int32_t y = 0; y < info.height; ++y) {
        const uint8_t* row = info.bits + static_cast<size_t>(y) * static_cast<size_t>(info.stride);
        p.rows.emplace_back(row, row + rowBytes);
    }
    if (info.paletted != 0) {
        p.palette.resize(static_cast<size_t>(info.paletteEntries) * 4);
        DibGetPalette(dib, 0, info.paletteEntries, p.palette.data());
    }
    return p;
}

bool SamePixels(const Pixels& a, const Pixels& b) {
    return a.width == b.width && a.height == b.height && a.bitCount == b.bitCount && a.rows == b.rows &&
           a.palette == b.palette;
}

// Every pixel value of the picture (its bytes as one number).
std::set<uint32_t> Values(const Pixels& p) {
    std::set<uint32_t> values;
    const int32_t bytes = p.bitCount / 8;
    for (const std::vector<uint8_t>& row : p.rows) {
        for (size_t x = 0; x + static_cast<size_t>(bytes) <= row.size(); x += static_cast<size_t>(bytes)) {
            uint32_t v = 0;
            for (int32_t c = 0; c < bytes; ++c) v = (v << 8) | row[x + static_cast<size_t>(c)];
            values.insert(v);
        }
    }
    return values;
}

class OtherScramblers : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(WorkBufferAlloc(), nullptr); }
};

}  // namespace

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

TEST(OtherFilterCatalogue, AnIndexOutsideTheListDescribesAndQueuesNothing) {
    // The dialog answers a list with no selection as filter 0, so the frame
    // itself is asked about -1.
    EXPECT_EQ(FindCatalogueRow(kOtherFilterCatalogue, -1), nullptr);
    EXPECT_EQ(FindCatalogueRow(kOtherFilterCatalogue, 150), nullptr);
    EXPECT_TRUE(ProbeFilter({kOther, -1, {}, std::nullopt, true}).queueListing.empty());
    for (int32_t index : {150, 1000}) {
        const HeadlessFilterResult r = ProbeFilter({kOther, index, {}, std::nullopt, true});
        EXPECT_EQ(r.status, HeadlessFilterStatus::kNoSuchFilter) << index;
        ASSERT_EQ(r.descriptions.size(), 1u) << index;
        EXPECT_EQ(r.descriptions[0].kind, kControlFilterList);
        EXPECT_EQ(r.filterNames.size(), 150u);
        EXPECT_TRUE(r.queueListing.empty()) << index;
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
    for (int32_t mode = 0; mode < 6; ++mode) {
        const HeadlessFilterResult r = Probe(0, {SetCombo(1, mode)});
        EXPECT_EQ(r.rowEnabled[1], mode == 0) << mode;
        EXPECT_TRUE(r.rowEnabled[0]) << mode;
    }
}

TEST(OtherFilterCatalogue, WaveInverseNegatesBothShiftsAndStartsWithColumns) {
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
    const HeadlessFilterResult r = Probe(100);
    const std::vector<size_t> soften = Positions(r.queueListing, "BoxSoftenSharpen(4, -99,");
    ASSERT_EQ(soften.size(), 3u) << ListingText(r.queueListing);
    ASSERT_EQ(Count(r.queueListing, "ShapedExtremumFilter(1048576, 4, 100)"), 3);
    // Strength 25, then none (0 is the word's rest value), then 5.
    EXPECT_NE(r.queueListing[soften[0] + 1].find("WindowSpeckleStrength=25"), std::string::npos);
    EXPECT_EQ(r.queueListing[soften[1] + 1].find("WindowSpeckleStrength"), std::string::npos);
    EXPECT_NE(r.queueListing[soften[1] + 1].find("WindowSpeckleChance=100"), std::string::npos);
    EXPECT_NE(r.queueListing[soften[2] + 1].find("WindowSpeckleStrength=5"), std::string::npos);
}

TEST(OtherFilterCatalogue, AuxiliaryImagesAreAskedForBeforeTheFirstStage) {
    for (int32_t index : {98, 107, 108}) {
        const HeadlessFilterResult r = Probe(index);
        ASSERT_FALSE(r.queueListing.empty());
        EXPECT_NE(r.queueListing[0].find("wantAuxImage1=1"), std::string::npos) << index;
        EXPECT_NE(r.queueListing[0].find("wantAuxImage2=1"), std::string::npos) << index;
    }
}

TEST_F(OtherScramblers, KeepTheDepthUnlessInverted) {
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
        const std::set<uint32_t> colours = Values(Read(source.get()));
        for (int32_t index = 0; index < 12; ++index) {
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
            if (inverted && bits == 8) continue;  // inverting leaves the palette behind
            for (Trip trip : trips) {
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
        const HeadlessFilterResult r = Apply(source.get(), 1, {SetCheck(1, true)});
        ASSERT_TRUE(r.image);
        const Pixels after = Read(r.image.get());
        ASSERT_EQ(after.height, before.height);
        const size_t bytes = static_cast<size_t>(bits / 8);
        for (size_t y = 0; y < after.rows.size(); ++y) {
            for (size_t i = 32 * bytes; i < 37 * bytes; ++i) {
                if (bits == 32 && i % 4 == 3) continue;
                ASSERT_EQ(after.rows[y][i], before.rows[y][i]) << "row " << y << " byte " << i;
            }
            // Inside the groups every colour byte is inverted from some source pixel.
            EXPECT_NE(after.rows[y], before.rows[y]);
        }
    }
}
