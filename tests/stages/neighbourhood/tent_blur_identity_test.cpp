// Pins every output byte of the tent blur, each kind and a range of radii,
// on noise images of 24 and 32 bits: the division of the weighted sums may
// be done any way that gives the truncating quotient, never other bytes.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "engine/filter_engine.h"
#include "imagelib/numeric.h"
#include "imagelib/pixel_runs.h"
#include "stages/neighbourhood/tent_blur_modes.h"
#include "tests/stages/neighbourhood/window_stage_support.h"

namespace {

uint64_t Fnv1a(const uint8_t* bytes, size_t size) {
    uint64_t hash = 0xcbf29ce484222325ull;
    for (size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 0x100000001b3ull;
    return hash;
}

// Noise of every level, with flat stretches so that sums reach both ends of
// their range.
DibPtr MakeNoise(int32_t width, int32_t height, int32_t bits) {
    DibPtr image(DibCreate(width, height, bits, 0));
    DibInfo info;
    if (!image || !DibGetInfo(image.get(), &info)) return nullptr;
    CrtRandom random(7);
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            const bool flat = (x / 8 + y / 8) % 3 == 0;
            const uint8_t level = flat ? ((x / 8) % 2 ? 255 : 0) : static_cast<uint8_t>(random.Next());
            const DibPixel p{level, static_cast<uint8_t>(random.Next()), static_cast<uint8_t>(255 - level),
                             static_cast<uint8_t>(random.Next()), 0, 1};
            DibWritePixels(&info, x, y, DibRunWord(1, 1), kRunRect, &p);
        }
    }
    return image;
}

struct Case {
    int32_t bits;
    int32_t radius;
    int32_t mode;
    uint64_t hash;
};

const Case kCases[] = {
#include "tests/stages/neighbourhood/tent_blur_checksums.inc"
};

class TentBlurIdentity : public window_test::WindowStageTest {};

TEST_F(TentBlurIdentity, EveryKindAndRadiusKeepsItsBytes) {
    const int32_t radii[] = {1, 2, 3, 9, 40, 255};
    const int32_t modes[] = {kTentColour, kTentAlpha, kTentAlphaWeighted, kTentValue16};
    auto engine = std::make_unique<CFilterEngine>();
    for (const int32_t bits : {24, 32}) {
        DibPtr image = MakeNoise(83, 61, bits);
        ASSERT_NE(image, nullptr);
        auto check = [&](int32_t radius, int32_t mode) {
            engine->ResetEngine();
            engine->TentBlur(radius, mode, 0);
            DibPtr result(engine->RunStages(image.get(), nullptr));
            ASSERT_NE(result, nullptr);
            DibInfo info;
            ASSERT_TRUE(DibGetInfo(result.get(), &info));
            const uint64_t hash = Fnv1a(result.get(), static_cast<size_t>(info.blockSize));
            char line[120];
            std::snprintf(line, sizeof line, "{%d, %d, 0x%x, 0x%016llxull},", bits, radius, mode,
                          static_cast<unsigned long long>(hash));
            const Case* found = nullptr;
            for (const Case& c : kCases) {
                if (c.bits == bits && c.radius == radius && c.mode == mode) found = &c;
            }
            ASSERT_NE(found, nullptr) << "no checksum for " << line;
            EXPECT_EQ(found->hash, hash) << line;
        };
        for (const int32_t radius : radii) {
            for (const int32_t mode : modes) check(radius, mode);
        }
        // Per-channel radii, and a one-pass blur along the rows.
        check(0x01091E, kTentPerChannel);
        check(0x280002, kTentPerChannel);
        check(9, static_cast<int32_t>(kTentOnePass));
    }
}

// The runner takes the column passes of the tent blur a block of columns at
// a time; the bytes must be those of one column at a time, for selections
// of any width and position, image edges and both depths.
TEST_F(TentBlurIdentity, ColumnBlocksGiveTheBytesOfSingleColumns) {
    const int32_t rects[][4] = {{0, 0, 83, 61}, {3, 2, 80, 59}, {40, 5, 41, 60}, {0, 10, 17, 30}, {66, 0, 83, 61}};
    auto engine = std::make_unique<CFilterEngine>();
    for (const int32_t bits : {24, 32}) {
        DibPtr image = MakeNoise(83, 61, bits);
        ASSERT_NE(image, nullptr);
        for (const auto& rect : rects) {
            for (const int32_t radius : {3, 12}) {
                auto run = [&](bool blocks) {
                    engine->ResetEngine();
                    engine->TentBlur(radius, kTentColour, 0);
                    if (!blocks) {
                        for (FilterStage& stage : engine->stages) stage.lineLocal = 0;
                    }
                    return DibPtr(engine->RunStages(image.get(), rect));
                };
                DibPtr together = run(true);
                DibPtr alone = run(false);
                ASSERT_NE(together, nullptr);
                ASSERT_NE(alone, nullptr);
                DibInfo info;
                ASSERT_TRUE(DibGetInfo(alone.get(), &info));
                EXPECT_EQ(0, std::memcmp(together.get(), alone.get(), static_cast<size_t>(info.blockSize)))
                    << bits << " bits, radius " << radius << ", rect " << rect[0] << "," << rect[1] << ","
                    << rect[2] << "," << rect[3];
            }
        }
    }
}

}  // namespace
