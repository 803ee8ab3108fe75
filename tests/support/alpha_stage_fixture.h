#pragma once
// Stages that make their own alpha, run on the fixed pattern with the
// run's alpha-wanted flag: a 32-bit result then carries the stage's alpha.
// A 24-bit run goes without the flag, so its result has no alpha.

#include <cstdint>
#include <initializer_list>

#include "tests/support/stage_fixture.h"

class AlphaStageTest : public StageTest {
protected:
    DibPtr RunWithAlpha(int32_t width, int32_t height, const char* stage, std::initializer_list<int32_t> args,
                        StageRunSettings settings = {}, int32_t depth = 32) {
        image = MakeStageImage(width, height, depth);
        settings.alphaWanted = depth == 32;
        return RunStage(image.get(), stage, args, settings);
    }
    DibPtr image;
};

// The engine's background pixel as a result reads it: transparent black.
inline bool IsBackground(const DibPixel& p) { return p.blue == 0 && p.green == 0 && p.red == 0 && p.alpha == 0; }
