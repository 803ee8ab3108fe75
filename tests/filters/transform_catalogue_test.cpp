/*
 * Drives the transform catalogue through ProbeFilter and checks the stage lines each index queues,
 * the attached option and compose lines, which slider rows are enabled, and a few engine fields
 * the run leaves behind. The fixture resets the shared filter dialog before and after each test.
 * That way columnLines, alphaFromSource and SeedBase, read from its engine after a probe, belong
 * to that probe alone. CountStarting, Stages and Attached cut a listing down to stage lines, stage
 * calls without their marks, or the indented lines under one stage.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine_aliases.h"
#include "filters/filter_dialog.h"
#include "tests/filters/catalogue_probe.h"

// The branches of the transform catalogue ("変形", code 3) that its recipes
// name: the centre shading of the distortions, the loops, the directions of
// 風 and ｽﾗｲﾄﾞ, the preview radius of Cellｶﾞﾗｽ, the shared body of しわ and
// ﾌｨｰﾄﾊﾞｯｸ(ﾗﾝﾀﾞﾑ)●, the rounding of hundredths and the row switches.

namespace {

constexpr int32_t kTransform = 3;

class TransformCatalogue : public ::testing::Test {
protected:
    // Clears the dialog and its engine so no override, point or engine field from an earlier test
    // leaks into this one.
    void SetUp() override {
        theFilterDialog.ResetAll();
    }
    void TearDown() override { theFilterDialog.ResetAll(); }

    // Parameter order is overrides, point, fullSize. A failed status is reported by its text, and
    // the result is still returned.
    static HeadlessFilterResult Probe(int32_t index, std::vector<FilterOverride> overrides = {},
                                      std::optional<std::pair<int32_t, int32_t>> point = std::nullopt,
                                      bool fullSize = true) {
        HeadlessFilterResult r = ProbeFilter({kTransform, index, std::move(overrides), point, fullSize});
        EXPECT_EQ(r.status, HeadlessFilterStatus::kDone) << HeadlessFilterStatusText(r.status);
        return r;
    }
};

// Lines of the listing that start with text (stage lines are not indented).
int32_t CountStarting(const std::vector<std::string>& listing, std::string_view text) {
    // Stage lines start at column 0, so only they can match a stage name; attached lines begin
    // with two spaces.
    return static_cast<int32_t>(std::count_if(listing.begin(), listing.end(), [&](const std::string& line) {
        return line.compare(0, text.size(), text) == 0;
    }));
}

// The stage lines in order, without their window and write-back marks.
std::vector<std::string> Stages(const std::vector<std::string>& listing, std::string_view name) {
    std::vector<std::string> stages;
    for (const std::string& line : listing) {
        // Keeps the text up to the first ')', dropping marks such as " writeback". If a line had
        // no ')', find's npos + 1 wraps to 0 and the entry would be empty.
        if (line.compare(0, name.size(), name) == 0) stages.push_back(line.substr(0, line.find(')') + 1));
    }
    return stages;
}

// The indented lines under the n-th stage line that starts with name.
std::vector<std::string> Attached(const std::vector<std::string>& listing, std::string_view name, int32_t n) {
    std::vector<std::string> lines;
    int32_t seen = -1;
    bool inside = false;
    for (const std::string& line : listing) {
        // Any line not starting with two spaces counts as a stage line, whatever its name.
        const bool stage = line.compare(0, 2, "  ") != 0;
        if (stage) {
            // The next stage line after the chosen one ends the block, so only that stage's own
            // attached lines are returned.
            if (inside) break;
            // seen starts at -1 and rises only on matching stages, so n = 0 picks the first stage
            // whose line starts with name.
            if (line.compare(0, name.size(), name) == 0 && ++seen == n) inside = true;
        } else if (inside) {
            lines.push_back(line);
        }
    }
    return lines;
}

TEST_F(TransformCatalogue, DistortionShadesAroundThePointOnly) {
    // 歪曲● without a point: no shading pass and no mask flag.
    const HeadlessFilterResult plain = Probe(42);
    // Neither the shading pass's LoadLine nor its gradient options may appear without a point.
    EXPECT_FALSE(ListingHas(plain.queueListing, "LoadLine()")) << ListingText(plain.queueListing);
    EXPECT_FALSE(ListingHas(plain.queueListing, "GradientShape"));
    EXPECT_EQ(Stages(plain.queueListing, "DistortStage"), std::vector<std::string>{"DistortStage(0, 50)"});

    // 歪曲(RGB)● with a point: the shading steps, then 0x800000 on all three channel passes.
    const HeadlessFilterResult shaded = Probe(43, {}, std::make_pair(5000, 5000));
    const std::vector<std::string> shading = Attached(shaded.queueListing, "LoadLine()", 0);
    ASSERT_EQ(shading.size(), 4u) << ListingText(shaded.queueListing);
    EXPECT_NE(shading[0].find("GradientShape=4"), std::string::npos);
    EXPECT_NE(shading[0].find("GradientAtCentre=1"), std::string::npos);
    EXPECT_EQ(shading[1], "  Compose(0x23, -100, 0)");  // 4 x 0 - 100
    EXPECT_EQ(shading[2], "  Compose(0xb3, 100, 0)");
    EXPECT_EQ(shading[3], "  Compose(0x1, 0, 0)");
    // The listing prints these flags in decimal, hence to_string of each. The three passes differ
    // only in the bits above the shared 0x800000.
    EXPECT_EQ(Stages(shaded.queueListing, "DistortStage"),
              (std::vector<std::string>{"DistortStage(" + std::to_string(0x2800000) + ", 50)",
                                        "DistortStage(" + std::to_string(0x4800000) + ", 50)",
                                        "DistortStage(" + std::to_string(0x8800000) + ", 50)"}));
}

TEST_F(TransformCatalogue, LoopsQueueOnePassPerCount) {
    // ﾏｰﾌﾞﾙ(ねじれ): one polar warp and one twist per pass.
    for (const int32_t passes : {1, 4}) {
        SCOPED_TRACE(passes);
        const HeadlessFilterResult r = Probe(52, {SetSlider(1, passes)});
        // Both counts must equal the slider value, checked at 1 and 4.
        EXPECT_EQ(CountStarting(r.queueListing, "PolarWarp(4, 1, 0, 0, 0, 0, 0)"), passes);
        EXPECT_EQ(CountStarting(r.queueListing, "TwistStage(100, 50, 100, 4, 0, 0, 1)"), passes);
    }

    // しわ(ﾃｸｽﾁｬ): the walk shrinks by one per pass; pass 0 is not composed.
    const HeadlessFilterResult wrinkles = Probe(62);
    EXPECT_EQ(Stages(wrinkles.queueListing, "RandomWalkNoise"),
              (std::vector<std::string>{"RandomWalkNoise(24, 0, 255)", "RandomWalkNoise(23, 0, 255)",
                                        "RandomWalkNoise(22, 0, 255)", "RandomWalkNoise(21, 0, 255)"}));
    // Pass 0's TentBlur carries only one compose; the next pass adds the compose that lays it over
    // the previous one.
    EXPECT_EQ(Attached(wrinkles.queueListing, "TentBlur(4, 0, 0)", 0), std::vector<std::string>{"  Compose(0xb4, 100, 0)"});
    EXPECT_EQ(Attached(wrinkles.queueListing, "TentBlur(4, 0, 0)", 1),
              (std::vector<std::string>{"  Compose(0x1000001d, 100, 0)", "  Compose(0xb4, 100, 0)"}));

    // 並列複製: copies of S1 - j rows, each composed over the last but the first.
    const HeadlessFilterResult copies = Probe(121, {SetSlider(1, 3)});
    // With S1 = 3 the copies run 3, 2, 1, that is S1 - j for j = 0..2.
    EXPECT_EQ(Stages(copies.queueListing, "CopyRowStage"),
              (std::vector<std::string>{"CopyRowStage(3, 0)", "CopyRowStage(2, 0)", "CopyRowStage(1, 0)"}));
    EXPECT_EQ(Attached(copies.queueListing, "CopyRowStage", 0), std::vector<std::string>{"  Compose(0xb4, 100, 0)"});
    for (const int32_t j : {1, 2}) {
        EXPECT_EQ(Attached(copies.queueListing, "CopyRowStage", j),
                  (std::vector<std::string>{"  Compose(0x90000001, 100, 1)", "  Compose(0xb4, 100, 0)"}));
    }

    // 引きちぎる: one strip per j = 0 .. S1 - 1.
    const HeadlessFilterResult strips = Probe(132, {SetSlider(1, 3), SetSlider(2, 20)});
    EXPECT_EQ(Stages(strips.queueListing, "TearOffStripStage"),
              (std::vector<std::string>{"TearOffStripStage(3, 0, 20)", "TearOffStripStage(3, 1, 20)",
                                        "TearOffStripStage(3, 2, 20)"}));

    // ﾌｨｰﾄﾊﾞｯｸ(輪郭線)●: scales 100 - i x S2 / S1, the product divided once.
    const HeadlessFilterResult outlines = Probe(108);
    // The steps 7, 8, 7, 8 are uneven because each scale truncates i x S2 / S1 as a whole, not a
    // per-pass step multiplied by i.
    EXPECT_EQ(Stages(outlines.queueListing, "ScaleAboutCentre"),
              (std::vector<std::string>{"ScaleAboutCentre(93)", "ScaleAboutCentre(85)", "ScaleAboutCentre(78)",
                                        "ScaleAboutCentre(70)"}));
}

TEST_F(TransformCatalogue, RotateCompositeModesAndEqualize) {
    struct Case {
        bool reversed;
        bool equalize;
        int32_t laterMode;
    };
    // The first rotation always uses mode 1; the reversed check changes the later passes from 11
    // to 12, and equalize toggles its stage.
    for (const Case& c : {Case{false, true, 11}, Case{true, false, 12}}) {
        SCOPED_TRACE(c.reversed);
        const HeadlessFilterResult r = Probe(123, {SetSlider(1, 4), SetCheck(1, c.reversed), SetCheck(2, c.equalize)});
        const std::string m = std::to_string(c.laterMode);
        // With S1 = 4 the angles step by 90 from 0 to 270.
        EXPECT_EQ(Stages(r.queueListing, "RotateCompositeStage"),
                  (std::vector<std::string>{"RotateCompositeStage(100, 0, 1)", "RotateCompositeStage(100, 90, " + m + ")",
                                            "RotateCompositeStage(100, 180, " + m + ")",
                                            "RotateCompositeStage(100, 270, " + m + ")"}));
        EXPECT_EQ(ListingHas(r.queueListing, "HistogramEqualize(0, 100)"), c.equalize);
    }
}

TEST_F(TransformCatalogue, SlideAndWindFollowTheirDirections) {
    CFilterEngine& e = theFilterDialog.engine;
    // ｽﾗｲﾄﾞ: 両方向 slides columns first, then rows; 水平方向 rows; 垂直方向 columns.
    struct Slide {
        int32_t axis;
        int32_t stages;
        int32_t columns;
    };
    // columnLines is read from the engine after each probe: axis 1 gives 0, axes 0 and 2 give 1,
    // and axis 0 queues two slide stages.
    for (const Slide& c : {Slide{0, 2, 1}, Slide{1, 1, 0}, Slide{2, 1, 1}}) {
        SCOPED_TRACE(c.axis);
        const HeadlessFilterResult r = Probe(117, {SetCombo(1, c.axis)});
        EXPECT_EQ(CountStarting(r.queueListing, "BandSlideStage(8, 10, 0)"), c.stages);
        EXPECT_EQ(columnLines(e), c.columns);
    }
    // 風: up and down run along columns; up and left push backwards.
    struct Wind {
        int32_t direction;
        const char* stage;
        int32_t columns;
    };
    // Directions 0 and 2 negate the strength 30; directions 0 and 1 set columnLines.
    for (const Wind& c : {Wind{0, "WindSmearStage(-30)", 1}, Wind{1, "WindSmearStage(30)", 1},
                          Wind{2, "WindSmearStage(-30)", 0}, Wind{3, "WindSmearStage(30)", 0}}) {
        SCOPED_TRACE(c.direction);
        const HeadlessFilterResult r = Probe(23, {SetSlider(1, 30), SetCombo(1, c.direction)});
        EXPECT_EQ(Stages(r.queueListing, "WindSmearStage"), std::vector<std::string>{c.stage});
        EXPECT_EQ(columnLines(e), c.columns);
    }
}

TEST_F(TransformCatalogue, CellGlassBlursAQuarterInPreviews) {
    const HeadlessFilterResult preview = Probe(91, {}, std::nullopt, false);
    // Worked radii: 32 at full size, and a quarter of that, 8, on the preview.
    const HeadlessFilterResult applied = Probe(91, {}, std::nullopt, true);
    EXPECT_TRUE(ListingHas(preview.queueListing, "TentBlur(8, 0, 0)")) << ListingText(preview.queueListing);
    EXPECT_FALSE(ListingHas(preview.queueListing, "TentBlur(32, 0, 0)"));
    EXPECT_TRUE(ListingHas(applied.queueListing, "TentBlur(32, 0, 0)")) << ListingText(applied.queueListing);
}

TEST_F(TransformCatalogue, WrinklesAndRandomFeedbackShareOneBody) {
    CFilterEngine& e = theFilterDialog.engine;
    // しわ: an alpha result and minus a quarter of "適用量", truncated toward zero.
    const HeadlessFilterResult wrinkles = Probe(60, {SetSlider(2, 90)});
    EXPECT_EQ(wrinkles.alphaWanted, 1);
    // alphaWanted comes from the result while alphaFromSource is read from the engine; the two
    // filters set them the opposite way round.
    EXPECT_EQ(e.alphaFromSource, 0);
    EXPECT_EQ(Stages(wrinkles.queueListing, "RandomPolarScaleStage"),
              std::vector<std::string>{"RandomPolarScaleStage(5, -22, 0)"});
    // ﾌｨｰﾄﾊﾞｯｸ(ﾗﾝﾀﾞﾑ)●: the source's depth and "適用量" as it stands.
    const HeadlessFilterResult feedback = Probe(107, {SetSlider(2, 90)});
    EXPECT_EQ(feedback.alphaWanted, 0);
    EXPECT_EQ(e.alphaFromSource, 1);
    // 113 x 50 = 5650, the default random value times 113.
    EXPECT_EQ(SeedBase(e), 113 * 50);
    EXPECT_EQ(Stages(feedback.queueListing, "RandomPolarScaleStage"),
              std::vector<std::string>{"RandomPolarScaleStage(5, 90, 0)"});
}

TEST_F(TransformCatalogue, HundredthsRoundToTheShownValue) {
    // 遠近法●: 0.29 is stored as 28.999...; the stage must get 29.
    const HeadlessFilterResult r = Probe(5, {SetSlider(1, 0.29)});
    // Only the second argument carries the slider; the other arguments are fixed.
    EXPECT_EQ(Stages(r.queueListing, "PerspectiveStage"),
              std::vector<std::string>{"PerspectiveStage(100, 29, 100, 100, 0, 0, 0, 0, 0)"});
}

TEST_F(TransformCatalogue, RowsFollowThePointAndTheShape) {
    struct Case {
        int32_t index;
        std::vector<FilterOverride> overrides;
        bool point;
        std::vector<int32_t> rowsOff;
    };
    // Each case lists the description positions that must be disabled.
    const std::vector<Case> cases = {
        {0, {}, false, {}},          {0, {}, true, {0, 1}},
        {58, {}, false, {}},         {58, {}, true, {3}},
        {59, {}, false, {}},         {59, {}, true, {2}},
        {31, {}, false, {3}},        {31, {SetCombo(1, 3)}, false, {}},
        {37, {}, false, {3}},        {37, {SetCombo(1, 3)}, false, {}},
        {41, {}, false, {4}},        {41, {SetCombo(1, 3)}, false, {}},
        {99, {}, false, {1}},        {99, {SetCombo(1, 3)}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.index << (c.point ? " with a point" : ""));
        const HeadlessFilterResult r =
            Probe(c.index, c.overrides, c.point ? std::make_optional(std::make_pair(2500, 7500)) : std::nullopt);
        for (size_t row = 0; row < r.descriptions.size() && row < 8; ++row) {
            if (r.descriptions[row].kind != kControlSlider) break;
            const bool off = std::find(c.rowsOff.begin(), c.rowsOff.end(), static_cast<int32_t>(row)) != c.rowsOff.end();
            EXPECT_EQ(r.rowEnabled[row], !off) << "row " << row;
        }
    }
}

TEST_F(TransformCatalogue, BurnMarkFlameShowsAlphaAsGrey) {
    const HeadlessFilterResult plain = Probe(133);
    // Without the check box the filter queues one BurnSpot stage and no glow.
    EXPECT_EQ(CountStarting(plain.queueListing, "BurnSpot"), 1);
    EXPECT_FALSE(ListingHas(plain.queueListing, "AccumulateGlow"));
    const HeadlessFilterResult flame = Probe(133, {SetCheck(1, true)});
    EXPECT_TRUE(ListingHas(flame.queueListing, "WindowAlphaToGrey=1")) << ListingText(flame.queueListing);
    // The colour is written as to_string of a hex constant because the listing prints it in
    // decimal.
    EXPECT_TRUE(ListingHas(flame.queueListing, "AccumulateGlow(5, " + std::to_string(0x7E0080)));
}

}  // namespace
