#pragma once
// Runs compose triples on lines the test owns, with the engine set up as
// the runner leaves it for one line of a row-wise stage.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/compose_codes.h"
#include "engine/filter_engine.h"

class ComposeHarness : public ::testing::Test {
protected:
    void SetUp() override { SetLength(1); }
    void TearDown() override { std::free(engine->runBlock); }

    // Lines of exactly n records, so a read past either end is caught.
    void SetLength(int32_t n) {
        output.assign(n, DibPixel{});
        input.assign(n, DibPixel{});
        operand.assign(n, DibPixel{});
        scratch.assign(n, DibPixel{});
        saved.assign(n, DibPixel{});
        mask.assign(n, 0);
        CFilterEngine& e = *engine;
        e.running = 1;
        e.firstLine = 1;
        e.stageIndex = 0;
        e.lineLength = n;
        e.lineX = 0;
        e.lineY = 0;
        e.stepX = 1;
        e.stepY = 0;
        e.selection.width = n;
        e.selection.height = 1;
        e.outputLine = output.data();
        e.inputLine = input.data();
        e.operandLine = operand.data();
        e.scratchLine = scratch.data();
        e.savedLine = saved.data();
        e.maskLine = mask.data();
        e.maskStep = 1;
    }

    // Fills a line in place: the engine keeps pointers to the buffers.
    static void Put(std::vector<DibPixel>& line, const std::vector<DibPixel>& values) {
        ASSERT_EQ(line.size(), values.size());
        std::copy(values.begin(), values.end(), line.begin());
    }

    // One triple on a one-pixel line whose output holds a and input b.
    DibPixel Apply(int32_t flags, int32_t value, int32_t arg, DibPixel a, DibPixel b = DibPixel{}) {
        output[0] = a;
        input[0] = b;
        engine->ComposeLine(flags, value, arg);
        return output[0];
    }

    std::unique_ptr<CFilterEngine> engine = std::make_unique<CFilterEngine>();
    std::vector<DibPixel> output, input, operand, scratch, saved;
    std::vector<uint8_t> mask;
};

constexpr DibPixel Rgb(int32_t red, int32_t green, int32_t blue, int32_t alpha = 255) {
    return DibPixel{static_cast<uint8_t>(blue), static_cast<uint8_t>(green), static_cast<uint8_t>(red),
                    static_cast<uint8_t>(alpha), 0, 1};
}

#define EXPECT_RGB(pixel, r, g, b)        \
    do {                                  \
        const DibPixel p_ = (pixel);      \
        EXPECT_EQ(p_.red, (r));           \
        EXPECT_EQ(p_.green, (g));         \
        EXPECT_EQ(p_.blue, (b));          \
    } while (0)

// One triple on one pixel and the colour it must give.
struct ComposeCase {
    const char* name;
    int32_t op, value, arg;
    DibPixel a, b;
    int32_t red, green, blue;
};

// Runs each case through Apply.
inline void CheckComposeCases(ComposeHarness& h, DibPixel (ComposeHarness::*apply)(int32_t, int32_t, int32_t, DibPixel, DibPixel),
                              std::initializer_list<ComposeCase> cases) {
    for (const ComposeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const DibPixel d = (h.*apply)(c.op, c.value, c.arg, c.a, c.b);
        EXPECT_RGB(d, c.red, c.green, c.blue);
    }
}
