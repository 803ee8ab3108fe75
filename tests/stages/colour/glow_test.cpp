#include <string>

#include "engine/engine_constants.h"
#include "tests/support/same_block.h"
#include "tests/support/stage_fixture.h"

namespace {

constexpr int32_t kOnlyBright = 0x8000FF;

class GlowTest : public StageTest {
protected:
    // AccumulateGlow then a grey ColourizeGlow (hue -1, full 0): level k
    // of the mask gives grey k with alpha k, then the 3 x 3 mean.
    DibPtr Glow(PackedDib* image, std::initializer_list<int32_t> accumulate, int32_t seedBase = 0) {
        StageRunSettings settings = SeededRun(seedBase);
        settings.alphaWanted = true;
        Reset(settings);
        Queue("AccumulateGlow", accumulate);
        Queue("ColourizeGlow", {0, -1, 0, 0});
        return Run(image);
    }
};

// Black, with white pixels at the listed positions.
DibPtr Sparks(int32_t width, int32_t height, std::initializer_list<std::pair<int32_t, int32_t>> white) {
    std::vector<std::pair<int32_t, int32_t>> points(white);
    return MakeImageFrom(width, height, 32, [points](int32_t x, int32_t y) {
        for (const auto& p : points) {
            if (p.first == x && p.second == y) return DibPixel{255, 255, 255, 255, 0, 1};
        }
        return DibPixel{0, 0, 0, 255, 0, 1};
    });
}

}  // namespace

TEST_F(GlowTest, DiamondAndPlusFlaresThroughTheGreyRamp) {
    DibPtr image = Sparks(15, 15, {{7, 7}});
    // Diamond of n = 4 (strength 0: the full size): 255 at the centre, 191
    // at the four sides, 127 at the corners.
    DibPtr diamond = Glow(image.get(), {6, kOnlyBright, 0, 4, 0, 15});
    ASSERT_NE(diamond, nullptr);
    const DibPixel c = PixelAt(diamond.get(), 7, 7);
    EXPECT_EQ(c.red, (255 + 4 * 191 + 4 * 127) / 9);
    EXPECT_EQ(c.alpha, c.red);
    // Plus of n = 8 (size doubled) without side pixels: the ray row at
    // x + 4..6 holds 128, 96, 64 and the rows above and below nothing.
    DibPtr plus = Glow(image.get(), {1, kOnlyBright, 0, 4, 0, 15});
    ASSERT_NE(plus, nullptr);
    EXPECT_EQ(PixelAt(plus.get(), 12, 7).red, (128 + 96 + 64) / 9);
    EXPECT_EQ(PixelAt(plus.get(), 12, 9).red, 0);
    // With side pixels the row below the ray lights up too.
    DibPtr thick = Glow(image.get(), {1, kOnlyBright, 1, 4, 0, 15});
    ASSERT_NE(thick, nullptr);
    EXPECT_GT(PixelAt(thick.get(), 12, 9).red, 0);
}

TEST_F(GlowTest, NothingQualifiesOrFlaresVanish) {
    DibPtr black = Sparks(12, 9, {});
    DibPtr none = Glow(black.get(), {5, kOnlyBright, 0, 6, 50, 4});
    ASSERT_NE(none, nullptr);
    // Size 1 on a disc rounds n down to 0; type 12 draws nothing.
    DibPtr bright = Sparks(12, 9, {{2, 2}, {7, 3}, {10, 8}, {0, 0}});
    DibPtr vanished = Glow(bright.get(), {5, kOnlyBright, 0, 1, 0, 4});
    DibPtr empty = Glow(bright.get(), {12, kOnlyBright, 0, 6, 0, 4});
    ASSERT_NE(vanished, nullptr);
    ASSERT_NE(empty, nullptr);
    for (PackedDib* out : {none.get(), vanished.get(), empty.get()}) {
        for (int32_t y = 0; y < 9; ++y) {
            for (int32_t x = 0; x < 12; ++x) {
                const DibPixel p = PixelAt(out, x, y);
                ASSERT_EQ(p.alpha, 0) << x << "," << y;
                ASSERT_TRUE(SameColour(p, DibPixel{}));
            }
        }
    }
}

TEST_F(GlowTest, EveryTypeStaysInsideTheImageAndTileSidesBelowOneAreOne) {
    DibPtr image = Sparks(9, 7, {{0, 0}, {8, 6}, {4, 3}, {8, 0}});
    for (int32_t type = 0; type <= 12; ++type) {
        SCOPED_TRACE(type);
        DibPtr out = Glow(image.get(), {type, kOnlyBright, 3, 40, 100, 3}, 11);
        ASSERT_NE(out, nullptr);
        if (type < 12) {
            EXPECT_GT(PixelAt(out.get(), 4, 3).alpha, 0);
        }
    }
    DibPtr zero = Glow(image.get(), {6, kOnlyBright, 0, 3, 0, 0});
    DibPtr one = Glow(image.get(), {6, kOnlyBright, 0, 3, 0, 1});
    ASSERT_NE(zero, nullptr);
    ASSERT_NE(one, nullptr);
    for (int32_t y = 0; y < 7; ++y) {
        for (int32_t x = 0; x < 9; ++x) {
            EXPECT_TRUE(SameColour(PixelAt(zero.get(), x, y), PixelAt(one.get(), x, y)));
        }
    }
    EXPECT_GT(PixelAt(one.get(), 4, 3).red, 0);
}

TEST_F(GlowTest, ColouredRampKeepsTheHueAndScalesByLevel) {
    DibPtr image = Sparks(9, 9, {{4, 4}});
    StageRunSettings settings;
    settings.alphaWanted = true;
    Reset(settings);
    Queue("AccumulateGlow", {6, kOnlyBright, 0, 4, 0, 9});
    Queue("ColourizeGlow", {0, 240, 100, 0});
    DibPtr out = Run(image.get());
    ASSERT_NE(out, nullptr);
    const DibPixel c = PixelAt(out.get(), 4, 4);
    EXPECT_GT(c.blue, c.red);
    EXPECT_GT(c.blue, c.green);
    EXPECT_GT(c.alpha, 0);
}

// The stage runs every tile of its pass at its first tile, bands of tiles
// side by side on the stage's threads; the reference is the tile-by-tile
// run as the runner calls the tiles, which the stage keeps to when it has a
// post-operation (here a compose slot that never runs). Many bright pixels,
// small and large flares, tiles of several sizes, a selection, columns
// first (where tile mode calls a band on a line beyond its last pixel).
TEST_F(GlowTest, AllTilesAtOnceGiveTheTileByTileBytesOnAnyThreadCount) {
    DibPtr image = MakeImageFrom(203, 131, 24, [](int32_t x, int32_t y) {
        const uint32_t h = (static_cast<uint32_t>(x) * 2654435761u) ^ (static_cast<uint32_t>(y) * 40503u + 977u);
        const uint8_t g = (h >> 13) % 7 < 2 ? 255 : static_cast<uint8_t>(h & 63);
        return DibPixel{g, g, g, 255, 0, 1};
    });
    struct Case {
        std::initializer_list<int32_t> accumulate;
        bool columnsFirst;
        bool selection;
    } const cases[] = {
        {{6, kOnlyBright, 0, 3, 100, 1}, false, false},   // diamonds of 2 or 4
        {{0, kOnlyBright, 1, 2, 100, 1}, true, false},    // thick diagonal rays
        {{10, kOnlyBright, 0, 3, 0, 4}, false, true},     // bubbles, tiles of 4
        {{9, kOnlyBright, 1, 5, 100, 6}, true, true},     // discs, bands of 6 across 203
        {{2, kOnlyBright, 2, 9, 60, 3}, false, false},    // stars reaching far
        {{12, kOnlyBright, 0, 6, 0, 2}, false, false},    // no flare drawn
    };
    const int32_t rect[4] = {7, 5, 190, 122};
    for (const Case& c : cases) {
        const auto run = [&](int32_t threads, bool tileByTile) {
            StageRunSettings settings = SeededRun(77);
            settings.alphaWanted = true;
            settings.columnsFirst = c.columnsFirst;
            Reset(settings);
            engine->threadCount = threads;
            Queue("AccumulateGlow", c.accumulate);
            if (tileByTile) engine->AddPostOp(kPostOpCompose);
            Queue("ColourizeGlow", {0, -1, 0, 0});
            return Run(image.get(), c.selection ? rect : nullptr);
        };
        const std::string label = "type " + std::to_string(*c.accumulate.begin()) + " tile " +
                                  std::to_string(*(c.accumulate.begin() + 5));
        DibPtr reference = run(1, true);
        ASSERT_NE(reference, nullptr) << label;
        for (const int32_t threads : {1, 2, 3, 8}) {
            DibPtr all = run(threads, false);
            ASSERT_NE(all, nullptr) << label;
            EXPECT_TRUE(SameBlock(reference.get(), all.get())) << label << " on " << threads << " threads";
        }
    }
}
