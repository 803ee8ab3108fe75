#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "engine/date_source.h"
#include "engine/engine_aliases.h"
#include "filters/catalogue/stroke_tables.h"
#include "filters/catalogue/transparency_filter_catalogue.h"
#include "filters/headless_filter.h"
#include "imagelib/pixel_runs.h"
#include "imagelib/work_buffer.h"
#include "tests/filters/catalogue_probe.h"
#include "tests/support/same_block.h"

// The transparency category: the per-pixel rules its alpha operations state,
// the branches its recipes take, and the region filters on the shape they
// are made for, an opaque ellipse on a transparent field.

namespace {

constexpr int32_t kCode = 4;

using PixelRule = std::function<DibPixel(int32_t x, int32_t y)>;

DibPixel Pixel(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha) { return {blue, green, red, alpha, 0, 1}; }

DibPtr MakeImage(int32_t width, int32_t height, int32_t depth, const PixelRule& rule) {
    DibPtr block(DibCreate(width, height, depth, 0));
    if (!block) return block;
    DibInfo info;
    DibGetInfo(block.get(), &info);
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            const DibPixel p = rule(x, y);
            DibWritePixels(&info, x, y, DibRunWord(1, 1), kRunRect, &p);
        }
    }
    return block;
}

DibPixel PixelAt(PackedDib* block, int32_t x, int32_t y) {
    DibInfo info;
    DibGetInfo(block, &info);
    DibPixel p{};
    DibReadPixels(&info, x, y, DibRunWord(1, 1), kRunRect, &p);
    return p;
}

int32_t BitCount(PackedDib* block) {
    DibInfo info;
    DibGetInfo(block, &info);
    return info.bitCount;
}

// An opaque ellipse with a soft edge on a transparent field, the shape the
// region filters paint into.
DibPtr MakeEllipseCutOut(int32_t width, int32_t height) {
    return MakeImage(width, height, 32, [=](int32_t x, int32_t y) {
        const double dx = (x - (width - 1) / 2.0) / (width * 0.4);
        const double dy = (y - (height - 1) / 2.0) / (height * 0.4);
        const double d = dx * dx + dy * dy;
        const int32_t alpha = d <= 0.7 ? 255 : d >= 1.0 ? 0 : TruncToInt32((1.0 - d) / 0.3 * 255.0);
        return Pixel(static_cast<uint8_t>(x * 9), static_cast<uint8_t>(y * 13), static_cast<uint8_t>(200 - x * 3),
                     static_cast<uint8_t>(alpha));
    });
}

HeadlessFilterResult Probe(int32_t index, std::vector<FilterOverride> overrides = {}, bool fullSize = true) {
    ProbeCase c;
    c.code = kCode;
    c.index = index;
    c.overrides = std::move(overrides);
    c.fullSize = fullSize;
    return ProbeFilter(c);
}

class TransparencyCatalogue : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(WorkBufferAlloc(), nullptr);
        SetFixedDate(CalendarDate{2011, 7, 15});
        theFilterDialog.ResetAll();
    }
    void TearDown() override {
        ClearFixedDate();
        theFilterDialog.ResetAll();
        WorkBufferFree();
    }

    static HeadlessFilterResult Run(int32_t index, PackedDib* image, std::vector<FilterOverride> overrides = {},
                                    ImageRect rect = {}) {
        HeadlessFilterRequest request;
        request.code = kCode;
        request.index = index;
        request.image = image;
        request.rect = rect;
        request.overrides = std::move(overrides);
        HeadlessFilterResult result = RunFilterHeadless(request);
        EXPECT_EQ(result.status, HeadlessFilterStatus::kDone) << HeadlessFilterStatusText(result.status);
        return result;
    }
};

TEST_F(TransparencyCatalogue, ListHasItsNamesAndOnlyTheConversionsSkipSpeedMode) {
    HeadlessFilterRequest describe;
    describe.code = kCode;
    const HeadlessFilterResult list = RunFilterHeadless(describe);
    ASSERT_EQ(list.filterNames.size(), 133u);
    for (size_t i = 0; i < list.filterNames.size(); ++i) {
        const bool marked = list.filterNames[i].find("※") != std::string::npos;
        EXPECT_EQ(marked, i >= 17 && i <= 19) << i << list.filterNames[i];
    }
    EXPECT_NE(list.filterNames[0].find("α背景"), std::string::npos);
    EXPECT_NE(list.filterNames[132].find("領域(HDR･ﾘｱﾘｽﾞﾑ)"), std::string::npos);
    describe.index = 133;
    EXPECT_EQ(RunFilterHeadless(describe).status, HeadlessFilterStatus::kNoSuchFilter);
}

// αぼかし: where the source is transparent the alpha stays 0; elsewhere the
// blurred alpha a becomes max(0, a - 127) x 255 / 128. A uniform alpha blurs
// to itself, so each row of the table is the rule alone.
TEST_F(TransparencyCatalogue, AlphaBlurEatsIntoTheShape) {
    const struct {
        uint8_t alpha;
        uint8_t expected;
    } cases[] = {{0, 0}, {100, 0}, {127, 0}, {128, 1}, {200, 145}, {255, 255}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.alpha);
        DibPtr image = MakeImage(9, 7, 32, [&](int32_t, int32_t) { return Pixel(40, 80, 120, c.alpha); });
        const HeadlessFilterResult r = Run(7, image.get());
        ASSERT_NE(r.image, nullptr);
        EXPECT_EQ(PixelAt(r.image.get(), 4, 3).alpha, c.expected);
        EXPECT_EQ(PixelAt(r.image.get(), 0, 0).alpha, c.expected);
    }
    // One transparent pixel in an opaque field: its blurred alpha is high,
    // and it stays transparent all the same.
    DibPtr hole =
        MakeImage(21, 15, 32, [](int32_t x, int32_t y) { return Pixel(10, 20, 30, x == 10 && y == 7 ? 0 : 255); });
    const HeadlessFilterResult r = Run(7, hole.get());
    ASSERT_NE(r.image, nullptr);
    EXPECT_EQ(PixelAt(r.image.get(), 10, 7).alpha, 0);
    EXPECT_GT(PixelAt(r.image.get(), 11, 7).alpha, 0);
    EXPECT_EQ(PixelAt(r.image.get(), 0, 0).alpha, 255);
}

// 明度を透明度に変換※, 輝度を透明度に変換※ and 透明度を輝度に変換※ on single
// pixels, plain and inverted; the divisions by 255 and by 1000 truncate.
TEST_F(TransparencyCatalogue, BrightnessAndAlphaConversionsFollowTheirPixelRules) {
    const struct {
        int32_t index;
        bool inverted;
        DibPixel in;
        DibPixel out;
    } cases[] = {
        {17, false, Pixel(0, 0, 0, 255), Pixel(0, 0, 0, 0)},
        {17, false, Pixel(255, 255, 255, 255), Pixel(255, 255, 255, 255)},
        {17, false, Pixel(255, 255, 255, 0), Pixel(255, 255, 255, 0)},
        {17, false, Pixel(128, 128, 128, 200), Pixel(128, 128, 128, 100)},
        {17, false, Pixel(255, 0, 0, 255), Pixel(255, 0, 0, 255)},
        {17, true, Pixel(0, 0, 0, 255), Pixel(0, 0, 0, 255)},
        {17, true, Pixel(255, 255, 255, 255), Pixel(255, 255, 255, 0)},
        {17, true, Pixel(0, 0, 0, 0), Pixel(0, 0, 0, 0)},
        {17, true, Pixel(128, 128, 128, 200), Pixel(128, 128, 128, 99)},
        {18, false, Pixel(0, 0, 0, 255), Pixel(0, 0, 0, 0)},
        {18, false, Pixel(255, 255, 255, 255), Pixel(255, 255, 255, 255)},
        {18, false, Pixel(255, 255, 255, 0), Pixel(255, 255, 255, 0)},
        {18, false, Pixel(255, 0, 0, 255), Pixel(255, 0, 0, 76)},
        {18, true, Pixel(0, 0, 0, 255), Pixel(0, 0, 0, 255)},
        {18, true, Pixel(255, 255, 255, 255), Pixel(255, 255, 255, 0)},
        {18, true, Pixel(0, 0, 0, 0), Pixel(0, 0, 0, 0)},
        {18, true, Pixel(255, 0, 0, 255), Pixel(255, 0, 0, 179)},
        {19, false, Pixel(0, 0, 0, 255), Pixel(255, 255, 255, 255)},
        {19, false, Pixel(255, 255, 255, 0), Pixel(0, 0, 0, 255)},
        {19, false, Pixel(90, 10, 200, 77), Pixel(77, 77, 77, 255)},
        {19, true, Pixel(0, 0, 0, 255), Pixel(0, 0, 0, 255)},
        {19, true, Pixel(255, 255, 255, 0), Pixel(255, 255, 255, 255)},
        {19, true, Pixel(90, 10, 200, 77), Pixel(178, 178, 178, 255)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.index << (c.inverted ? " inverted" : "") << " rgba " << +c.in.red << ","
                                        << +c.in.green << "," << +c.in.blue << "," << +c.in.alpha);
        DibPtr image = MakeImage(3, 2, 32, [&](int32_t, int32_t) { return c.in; });
        const HeadlessFilterResult r = Run(c.index, image.get(), {SetCheck(1, c.inverted)});
        ASSERT_NE(r.image, nullptr);
        const DibPixel p = PixelAt(r.image.get(), 1, 1);
        EXPECT_EQ(p.red, c.out.red);
        EXPECT_EQ(p.green, c.out.green);
        EXPECT_EQ(p.blue, c.out.blue);
        EXPECT_EQ(p.alpha, c.out.alpha);
    }
}

// 消去(端): a margin of S1 x min(width, height) / 100 pixels of the selection
// becomes transparent; inside it the pixels stay as they were.
TEST_F(TransparencyCatalogue, EdgeEraserClearsItsMarginOfTheSelection) {
    DibPtr image = MakeImage(10, 8, 24, [](int32_t x, int32_t y) { return Pixel(x * 20, y * 30, 99, 255); });
    const struct {
        int32_t size;
        ImageRect selection;
        int32_t margin;  // -1: all of the selection
    } cases[] = {
        {0, {1, 1, 8, 6}, 0},     // 7 x 5: only the depth changes
        {20, {1, 1, 8, 6}, 1},    // 20 x 5 / 100
        {40, {1, 1, 8, 6}, 2},
        {50, {1, 1, 9, 7}, -1},   // 8 x 6
        {50, {1, 1, 8, 6}, 2},    // 7 x 5: 50 x 5 / 100 leaves the middle of the middle row
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        const ImageRect& selection = c.selection;
        const HeadlessFilterResult r = Run(20, image.get(), {SetSlider(1, c.size)}, selection);
        ASSERT_NE(r.image, nullptr);
        EXPECT_EQ(BitCount(r.image.get()), 32);
        for (int32_t y = selection.top; y < selection.bottom; ++y) {
            for (int32_t x = selection.left; x < selection.right; ++x) {
                const int32_t fromEdge =
                    std::min(std::min(x - selection.left, selection.right - 1 - x),
                             std::min(y - selection.top, selection.bottom - 1 - y));
                const bool cleared = c.margin < 0 || fromEdge < c.margin;
                const DibPixel p = PixelAt(r.image.get(), x, y);
                EXPECT_EQ(p.alpha, cleared ? 0 : 255) << x << "," << y;
                if (!cleared) {
                    EXPECT_EQ(p.red, x * 20);
                    EXPECT_EQ(p.green, y * 30);
                }
            }
        }
    }
}

TEST_F(TransparencyCatalogue, AlphaOutlineKeepsATwentyFourBitImage) {
    DibPtr image = MakeImage(9, 7, 24, [](int32_t x, int32_t y) { return Pixel(x * 20, y * 30, 99, 255); });
    const HeadlessFilterResult r = Run(1, image.get());
    ASSERT_NE(r.image, nullptr);
    EXPECT_EQ(BitCount(r.image.get()), 24);
    EXPECT_EQ(r.alphaWanted, 0);
}

// α背景 seeds with the "乱数値" value itself.
TEST_F(TransparencyCatalogue, AlphaBackgroundSeedsWithThePlainSliderValue) {
    for (const int32_t value : {0, 7, 100}) {
        SCOPED_TRACE(value);
        Probe(0, {SetSlider(4, value)});
        EXPECT_EQ(SeedBase(theFilterDialog.engine), value);
    }
}

// αｸﾞﾗﾃﾞｰｼｮﾝ: the wave count applies to the sine, triangle and radial sine shapes.
TEST_F(TransparencyCatalogue, AlphaGradientEnablesItsWaveCountForWaveShapesOnly) {
    for (int32_t shape = 0; shape < 10; ++shape) {
        SCOPED_TRACE(shape);
        const HeadlessFilterResult r = Probe(15, {SetCombo(1, shape)});
        EXPECT_EQ(r.rowEnabled[2], shape == 1 || shape == 2 || shape == 7);
        EXPECT_TRUE(r.rowEnabled[1]);
        if (shape != 0) {
            EXPECT_TRUE(ListingHas(r.queueListing, "GradientShape=" + std::to_string(shape)));
        }
    }
}

// The sweep's third fixture for this category: every built filter on the
// ellipse cut-out, applied to the whole image and previewed in a rectangle,
// twice with the same bytes.
TEST_F(TransparencyCatalogue, EveryBuiltFilterRunsOnTheEllipseCutOut) {
    DibPtr ellipse = MakeEllipseCutOut(40, 28);
    int32_t swept = 0;
    for (int32_t index = 0; index < 133; ++index) {
        SCOPED_TRACE(index);
        HeadlessFilterRequest request;
        request.code = kCode;
        request.index = index;
        if (RunFilterHeadless(request).status == HeadlessFilterStatus::kFilterNotBuilt) continue;
        request.image = ellipse.get();
        for (const int32_t apply : {1, 0}) {
            request.applyRun = apply;
            request.rect = apply != 0 ? ImageRect{} : ImageRect{4, 3, 36, 25};
            const HeadlessFilterResult first = RunFilterHeadless(request);
            const HeadlessFilterResult second = RunFilterHeadless(request);
            ASSERT_EQ(first.status, HeadlessFilterStatus::kDone) << HeadlessFilterStatusText(first.status);
            ASSERT_NE(first.image, nullptr);
            ASSERT_NE(second.image, nullptr);
            EXPECT_TRUE(SameBlock(first.image.get(), second.image.get())) << "two runs differ";
            EXPECT_EQ(BitCount(first.image.get()), 32);
        }
        ++swept;
    }
    EXPECT_GT(swept, 0);
}

std::string Call(const char* stage, std::initializer_list<int64_t> args) {
    std::string text = std::string(stage) + "(";
    bool first = true;
    for (const int64_t a : args) {
        text += (first ? "" : ", ") + std::to_string(static_cast<int32_t>(a));
        first = false;
    }
    return text + ")";
}

// The start of a call with its first arguments, for listings of longer calls.
std::string CallStart(const char* stage, std::initializer_list<int64_t> args) {
    std::string text = Call(stage, args);
    text.back() = ',';
    return text;
}

// The region step of 領域(ｸﾞﾗﾝｼﾞﾍﾟｲﾝﾄ) blurs the alpha with a quarter of its
// radius in previews.
TEST_F(TransparencyCatalogue, GrungePaintBlursItsRegionLessInPreviews) {
    const HeadlessFilterResult preview = Probe(117, {}, false);
    const HeadlessFilterResult applied = Probe(117, {}, true);
    EXPECT_TRUE(ListingHas(preview.queueListing, "TentBlur(8, 1, 0)")) << ListingText(preview.queueListing);
    EXPECT_FALSE(ListingHas(preview.queueListing, "TentBlur(32, 1, 0)"));
    EXPECT_TRUE(ListingHas(applied.queueListing, "TentBlur(32, 1, 0)")) << ListingText(applied.queueListing);
}

// 領域(光の筋): half the width (MaximumFilter(w - 2) only for w > 1) and
// glow radii of 1, 2, 4 in previews against 4, 8, 16 on Apply.
TEST_F(TransparencyCatalogue, LightStreaksScaleTheirWidthAndGlowInPreviews) {
    const struct {
        bool apply;
        int32_t width;
        const char* maximum;  // nullptr: none
        int32_t radius;
    } cases[] = {
        {true, 5, "MaximumFilter(3, 100)", 4},
        {false, 5, "MaximumFilter(0, 100)", 1},
        {true, 2, "MaximumFilter(0, 100)", 4},
        {false, 3, nullptr, 1},
        {true, 1, nullptr, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.apply ? "apply " : "preview ") << c.width);
        const HeadlessFilterResult r = Probe(88, {SetSlider(2, c.width)}, c.apply);
        const std::vector<std::string>& listing = r.queueListing;
        if (c.maximum != nullptr) {
            EXPECT_TRUE(ListingHas(listing, c.maximum)) << ListingText(listing);
        } else {
            EXPECT_FALSE(ListingHas(listing, "MaximumFilter")) << ListingText(listing);
        }
        for (const int32_t radius : {c.radius, 2 * c.radius, 4 * c.radius}) {
            EXPECT_TRUE(ListingHas(listing, Call("WideBoxFilter", {radius, -100, 0, 0, 0}))) << radius;
        }
        EXPECT_FALSE(ListingHas(listing, Call("WideBoxFilter", {8 * c.radius, -100, 0, 0, 0})));
    }
}

// The scattered-shape filters grey out their colour rows where the colour
// does not apply, and draw with other flags then.
TEST_F(TransparencyCatalogue, ScatteredShapesSwitchRowsAndFlags) {
    const struct {
        int32_t index;
        std::vector<FilterOverride> overrides;
        std::vector<int32_t> rowsOff;
        std::string shapes;
    } cases[] = {
        {96,
         {SetCheck(2, true), SetCombo(2, 3)},
         {1, 2, 3},
         CallStart("ScatterShapes", {0x84120000u | 3, 0x8000FF, 30, 37})},
        {96, {SetCombo(2, 3)}, {}, CallStart("ScatterShapes", {0x80020000u | 3, 0x8000FF, 30, 37})},
        {97,
         {SetCheck(1, true), SetSlider(1, 50)},
         {1, 2, 3},
         CallStart("ScatterShapes", {0x8613000B, 0x8000FF, 50, 62})},
        {97, {SetSlider(1, 50)}, {}, CallStart("ScatterShapes", {0x8203000B, 0x8000FF, 50, 62})},
        {99, {}, {3, 4}, CallStart("ScatterShapes", {0x84520000, 0x8000FF, 10, 30, 0x1A40032, 10000})},
        {99, {SetSlider(3, 0)}, {}, CallStart("ScatterShapes", {0x80420000, 0x8000FF, 10, 30, 0x1A40032, 10000})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shapes);
        const HeadlessFilterResult r = Probe(c.index, c.overrides);
        EXPECT_TRUE(ListingHas(r.queueListing, c.shapes)) << ListingText(r.queueListing);
        for (int32_t row = 0; row < 6; ++row) {
            const bool off = std::find(c.rowsOff.begin(), c.rowsOff.end(), row) != c.rowsOff.end();
            EXPECT_EQ(r.rowEnabled[row], !off) << row;
        }
    }
}

// The region filters paint where the image is not fully opaque and then make
// the selection opaque: the key stage of the region step selects alpha below
// 255, the region mosaic averages only pixels that are not fully opaque, and
// the region blur takes its strength from the blurred transparency. On a
// fully transparent fixture (its colours kept under alpha 0) the effect
// covers the whole selection; a fully opaque one keeps every pixel, except
// that the painting styles' region step turns the opaque pixels white and
// opens none of them to the strokes. Outside the selection nothing changes.
TEST_F(TransparencyCatalogue, RegionFiltersPaintWhereTheImageIsNotOpaque) {
    constexpr ImageRect kSelection{4, 3, 36, 27};
    const auto checker = [](uint8_t alpha) {
        return MakeImage(40, 30, 32, [=](int32_t x, int32_t y) {
            const uint8_t v = ((x + y) & 1) != 0 ? 255 : 0;
            return Pixel(v, v, v, alpha);
        });
    };
    enum class Expect { kEffectEverywhere, kUnchanged, kWhite };
    const struct {
        int32_t index;
        uint8_t alpha;
        Expect expect;
    } cases[] = {
        {77, 0, Expect::kEffectEverywhere},  {77, 255, Expect::kUnchanged},  // 領域(ぼかし)
        {78, 0, Expect::kEffectEverywhere},  {78, 255, Expect::kUnchanged},  // 領域(ﾓｻﾞｲｸ)
        {79, 0, Expect::kEffectEverywhere},  {79, 255, Expect::kUnchanged},  // 領域(Adaptiveﾓｻﾞｲｸ)
        {107, 255, Expect::kWhite},                                          // 領域(ﾁｮｰｸ&ﾁｬｺｰﾙ)
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.index << " alpha " << +c.alpha);
        DibPtr image = checker(c.alpha);
        const HeadlessFilterResult r = Run(c.index, image.get(), {}, kSelection);
        ASSERT_NE(r.image, nullptr);
        int32_t unchanged = 0;
        int32_t white = 0;
        int32_t opaque = 0;
        for (int32_t y = 0; y < 30; ++y) {
            for (int32_t x = 0; x < 40; ++x) {
                const DibPixel in = PixelAt(image.get(), x, y);
                const DibPixel out = PixelAt(r.image.get(), x, y);
                const bool same = out.red == in.red && out.green == in.green && out.blue == in.blue;
                const bool selected =
                    x >= kSelection.left && x < kSelection.right && y >= kSelection.top && y < kSelection.bottom;
                if (!selected) {
                    ASSERT_TRUE(same && out.alpha == in.alpha) << x << "," << y;
                    continue;
                }
                unchanged += same ? 1 : 0;
                white += out.red == 255 && out.green == 255 && out.blue == 255 ? 1 : 0;
                opaque += out.alpha == 255 ? 1 : 0;
            }
        }
        const int32_t area = kSelection.Width() * kSelection.Height();
        EXPECT_EQ(opaque, area);
        switch (c.expect) {
            case Expect::kEffectEverywhere: EXPECT_EQ(unchanged, 0); break;
            case Expect::kUnchanged: EXPECT_EQ(unchanged, area); break;
            case Expect::kWhite: EXPECT_EQ(white, area); break;
        }
    }
}

// Seeds: most filters take 113 x "乱数値"; the grunge, rust, corrosion and
// fog textures take the plain value; 領域(ﾎﾞｯｸｽﾗｲﾝ) passes 113 x its slider to
// the strokes instead.
TEST_F(TransparencyCatalogue, RegionFiltersSeedAsTheirRecipesSay) {
    const struct {
        int32_t index;
        int32_t slider;
        int32_t seed;
    } cases[] = {
        {78, 6, 113 * 7}, {85, 8, 113 * 7}, {102, 5, 7}, {103, 3, 7}, {104, 5, 7}, {105, 5, 7}, {106, 8, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        Probe(c.index, {SetSlider(c.slider, 7)});
        EXPECT_EQ(SeedBase(theFilterDialog.engine), c.seed);
    }
    const HeadlessFilterResult boxes = Probe(93, {SetSlider(4, 7)});
    EXPECT_EQ(SeedBase(theFilterDialog.engine), 0);
    EXPECT_TRUE(ListingHas(boxes.queueListing, ", 1, 791, 0)")) << ListingText(boxes.queueListing);
}

// The object finishers: without "元画像に重ねて描写" everything outside the
// object stays transparent; with it the source shows there unchanged.
// 氷球● and 水球● finish against the source line, 魚眼ﾚﾝｽﾞ● against the input
// line.
TEST_F(TransparencyCatalogue, ObjectFinishersLeaveTheCornersTransparentOrTheSource) {
    DibPtr image = MakeImage(40, 30, 32, [](int32_t x, int32_t y) { return Pixel(x * 6, y * 8, 77, 200); });
    const DibPixel corner = PixelAt(image.get(), 0, 0);
    for (const int32_t index : {44, 45, 48}) {
        for (const bool over : {false, true}) {
            SCOPED_TRACE(testing::Message() << index << (over ? " over the source" : ""));
            const int32_t check = 1;
            const HeadlessFilterResult r = Run(index, image.get(), {SetCheck(check, over)});
            ASSERT_NE(r.image, nullptr);
            EXPECT_EQ(BitCount(r.image.get()), 32);
            const DibPixel p = PixelAt(r.image.get(), 0, 0);
            if (over) {
                EXPECT_EQ(p.red, corner.red);
                EXPECT_EQ(p.green, corner.green);
                EXPECT_EQ(p.blue, corner.blue);
                EXPECT_EQ(p.alpha, corner.alpha);
            } else {
                EXPECT_EQ(p.alpha, 0);
            }
        }
    }
}

// Filters 21..75 make an alpha result from a 24-bit image; Stitch keeps the
// source's depth.
TEST_F(TransparencyCatalogue, ObjectsMakeThirtyTwoBitsExceptStitch) {
    DibPtr image = MakeImage(12, 9, 24, [](int32_t x, int32_t y) { return Pixel(x * 20, y * 25, 60, 255); });
    for (int32_t index = 21; index <= 76; ++index) {
        SCOPED_TRACE(index);
        HeadlessFilterRequest request;
        request.code = kCode;
        request.index = index;
        request.image = image.get();
        const HeadlessFilterResult r = RunFilterHeadless(request);
        if (r.status == HeadlessFilterStatus::kFilterNotBuilt) continue;
        ASSERT_NE(r.image, nullptr);
        EXPECT_EQ(BitCount(r.image.get()), index == 76 ? 24 : 32);
    }
}

// Hue -1 keeps an object's own colours: no tint step, and the saturation and
// lightness rows greyed out.
TEST_F(TransparencyCatalogue, HueMinusOneQueuesNoTintAndGreysOutItsRows) {
    const struct {
        int32_t index;
        int32_t hueSlider;
        std::vector<int32_t> rows;
        std::string tint;
    } cases[] = {
        {37, 1, {1, 2}, "Compose(0x31, 100, "},
        {49, 4, {4, 5}, "Compose(0x31, 100, "},
        {64, 4, {4, 5}, "TintMode=12"},
        {43, 3, {3, 4}, "SaturationLate=100"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        const HeadlessFilterResult grey = Probe(c.index, {SetSlider(c.hueSlider, -1)});
        const int32_t greyBackground = backgroundColour(theFilterDialog.engine);
        const HeadlessFilterResult hue = Probe(c.index, {SetSlider(c.hueSlider, 0)});
        const int32_t hueBackground = backgroundColour(theFilterDialog.engine);
        for (const int32_t row : c.rows) {
            EXPECT_FALSE(grey.rowEnabled[row]) << row;
            EXPECT_TRUE(hue.rowEnabled[row]) << row;
        }
        if (c.index == 43) {
            // The background takes the colour word the engine's way: red is the low byte.
            EXPECT_EQ(greyBackground, 0);
            EXPECT_EQ(static_cast<uint32_t>(hueBackground), 0xFF0000FFu);
            EXPECT_TRUE(ListingHas(grey.queueListing, c.tint)) << ListingText(grey.queueListing);
            EXPECT_FALSE(ListingHas(hue.queueListing, c.tint)) << ListingText(hue.queueListing);
        } else {
            EXPECT_FALSE(ListingHas(grey.queueListing, c.tint)) << ListingText(grey.queueListing);
            EXPECT_TRUE(ListingHas(hue.queueListing, c.tint)) << ListingText(hue.queueListing);
        }
    }
    // ﾁｪｲﾝﾎﾞｰﾙ● at hue -1 draws with flags of its own.
    const HeadlessFilterResult chainGrey = Probe(64, {SetSlider(4, -1)});
    const HeadlessFilterResult chainHue = Probe(64, {SetSlider(4, 0)});
    EXPECT_TRUE(ListingHas(chainGrey.queueListing, CallStart("ScatterShapes", {0x4520000, 0xFF0080})));
    EXPECT_TRUE(ListingHas(chainHue.queueListing, CallStart("ScatterShapes", {0x420000, 0xFF0080})));
}

// 消去(剥がれ) and ｶ-ﾃﾝ● seed with the plain "乱数値"; the others with 113 x it.
TEST_F(TransparencyCatalogue, ObjectsSeedAsTheirRecipesSay) {
    const struct {
        int32_t index;
        int32_t slider;
        int32_t seed;
    } cases[] = {{24, 2, 7}, {51, 9, 7}, {22, 4, 791}, {56, 8, 791}, {74, 11, 791}, {75, 3, 791}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        Probe(c.index, {SetSlider(c.slider, 7)});
        EXPECT_EQ(SeedBase(theFilterDialog.engine), c.seed);
    }
}

// 碁盤: an opaque board at full opacity replaces the image without a finisher.
TEST_F(TransparencyCatalogue, GoBoardComposesOnlyWhenItMustShowTheSource) {
    const struct {
        int32_t opacity;
        bool over;
        bool finisher;
    } cases[] = {{100, false, false}, {99, false, true}, {100, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.opacity << (c.over ? " over" : ""));
        const HeadlessFilterResult r = Probe(74, {SetSlider(10, c.opacity), SetCheck(1, c.over)});
        EXPECT_EQ(ListingHas(r.queueListing, "Compose(0xc0000001"), c.finisher) << ListingText(r.queueListing);
    }
    EXPECT_TRUE(Probe(74, {}).rowEnabled[11]);
    EXPECT_FALSE(Probe(74, {SetSlider(11, 0)}).rowEnabled[11]);
}

// ﾊﾟｲﾌﾟ●: a clicked point sets the direction, so the angle row goes off.
TEST_F(TransparencyCatalogue, PipeDisablesItsAngleOnceAPointIsSet) {
    ProbeCase c;
    c.code = kCode;
    c.index = 54;
    EXPECT_TRUE(ProbeFilter(c).rowEnabled[2]);
    c.centrePoint = std::make_pair(2500, 5000);
    EXPECT_FALSE(ProbeFilter(c).rowEnabled[2]);
}

// 消去(ﾌﾞﾗｼ) and 領域(ﾌﾞﾗｼｽﾄﾛｰｸ) offer the shared stroke tables; 領域(模様貼付)
// the sticker tips. Their entries, one by one, as this category lists them.
TEST(TransparencyStrokeTables, TipDirectionAndPatternCodesAreTheCategorysOwn) {
    constexpr int32_t kTips[] = {0x53, 0x55, 0x4E, 0x0C, 0x4A, 0x5D, 0x2E, 0x34, 0x33, 0x0E,
                                 0x56, 0x14, 0x17, 0x12, 0x11, 0x01, 0x02, 0x03, 0x04, 0x05};
    constexpr int32_t kDirections[] = {0,         0x4C00000, 0x4E00000, 0x200000,  0x2200000, 0x600000,
                                       0x2600000, 0x400000,  0x2400000, 0x4000000, 0x800000,  0x2000000,
                                       0x4400000, 0x6400000, 0x4600000, 0x6600000, 0xC00000,  0xE00000};
    constexpr int32_t kPatterns[] = {0x68, 0x69, 0x6C, 0x6B, 0x81, 0x82, 0x7E, 0x67, 0x1D, 0x1C};
    EXPECT_STREQ(BrushTipList,
                 "≡(3Lines);≡(5Lines);щ;｜(Solid);｜(Pencil);￤(Crayon);┃(Finger);～; ）;＋;＃;"
                 "※(拡散);※(丸筆);◎;д;●;■;◆;▲;△");
    EXPECT_STREQ(BrushDirectionList,
                 "垂直方向;水平方向;逆斜め方向;斜め方向;斜めﾗﾝﾀﾞﾑ方向;斜め2方向(45度輝度);斜め2方向(45度ﾗﾝﾀﾞﾑ);"
                 "斜め2方向(30度輝度);斜め2方向(30度ﾗﾝﾀﾞﾑ);16方向(分散);16方向(輝度);ﾗﾝﾀﾞﾑ方向;2方向(HV分散);"
                 "2方向(HVﾗﾝﾀﾞﾑ);4方向(HV斜め分散);4方向(HV斜めﾗﾝﾀﾞﾑ);3方向(垂直);3方向(水平)");
    ASSERT_EQ(TipCodes.size(), std::size(kTips));
    ASSERT_EQ(BrushDirectionCodes.size(), std::size(kDirections));
    ASSERT_EQ(StickerTipCodes.size(), std::size(kPatterns));
    for (size_t i = 0; i < std::size(kTips); ++i) EXPECT_EQ(TipCodes[i], kTips[i]) << i;
    for (size_t i = 0; i < std::size(kDirections); ++i) EXPECT_EQ(BrushDirectionCodes[i], kDirections[i]) << i;
    for (size_t i = 0; i < std::size(kPatterns); ++i) EXPECT_EQ(StickerTipCodes[i], kPatterns[i]) << i;
}

// 消去(ﾌﾞﾗｼ): the preview draws the texture at a quarter of its scale.
TEST_F(TransparencyCatalogue, BrushEraserScalesItsTextureInPreviews) {
    const struct {
        bool apply;
        int32_t patches;
        int32_t blur;
        int32_t stroke;
    } cases[] = {{true, 32, 64, 64}, {false, 8, 16, 32}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.apply ? "apply" : "preview");
        const HeadlessFilterResult r = Probe(21, {}, c.apply);
        EXPECT_TRUE(ListingHas(r.queueListing, Call("RotateRandomPatches", {c.patches, 0})))
            << ListingText(r.queueListing);
        EXPECT_TRUE(ListingHas(r.queueListing, Call("TentBlur", {c.blur, 0, 0})));
        // Tip 0 (0x53) and direction 13 (0x6400000) of the default entries.
        EXPECT_TRUE(ListingHas(r.queueListing, CallStart("PaintBrushStrokes", {0x46400153, c.stroke, 0, 1000})));
    }
    // The three metaball layers take 113 x (S3 + 100 i).
    const HeadlessFilterResult layers = Probe(21, {SetSlider(3, 100)});
    for (const int32_t i : {0, 1, 2}) {
        const int32_t seed = 113 * (100 + 100 * i);
        EXPECT_TRUE(ListingHas(layers.queueListing, Call("MetaballField", {28 + 2 * i, 100, 100, 0, 25, 1, seed})));
    }
}

}  // namespace

// 氷球● shows two combos that its recipe never reads.
TEST_F(TransparencyCatalogue, IceBallQueuesTheSameForEveryComboValue) {
    const std::vector<std::string> plain = Probe(44).queueListing;
    ASSERT_FALSE(plain.empty());
    for (const auto& [metric, combine] : {std::pair{5, 0}, std::pair{1, 6}, std::pair{3, 4}}) {
        SCOPED_TRACE(testing::Message() << metric << " " << combine);
        EXPECT_EQ(Probe(44, {SetCombo(1, metric), SetCombo(2, combine)}).queueListing, plain);
    }
}

// 碁盤 draws its stones from the date: the runner's fixed date reaches the
// engine's clock, so a board with "乱数値" set comes out the same every run.
TEST_F(TransparencyCatalogue, GoBoardFollowsTheRunnersFixedDate) {
    DibPtr image = MakeImage(48, 40, 24, [](int32_t x, int32_t y) { return Pixel(x * 5, y * 6, 90, 255); });
    const HeadlessFilterResult first = Run(74, image.get(), {SetSlider(11, 3)});
    Run(0, image.get());
    const HeadlessFilterResult second = Run(74, image.get(), {SetSlider(11, 3)});
    ASSERT_NE(first.image, nullptr);
    ASSERT_NE(second.image, nullptr);
    EXPECT_TRUE(SameBlock(first.image.get(), second.image.get()));

    const auto clockDate = [] {
        const std::time_t when = theFilterDialog.engine.wallClock();
        std::tm parts{};
        gmtime_r(&when, &parts);
        return CalendarDate{parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday};
    };
    EXPECT_EQ(clockDate(), (CalendarDate{2011, 7, 15}));
    SetFixedDate(CalendarDate{2024, 2, 29});
    Run(74, image.get());
    EXPECT_EQ(clockDate(), (CalendarDate{2024, 2, 29}));
    ClearFixedDate();
    Run(74, image.get());
    EXPECT_EQ(theFilterDialog.engine.wallClock, &SystemClock);
}
