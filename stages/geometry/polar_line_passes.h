#pragma once
// The one-dimensional passes the polar mapping runs along each mapped line,
// so that a blur along the angle or the radius becomes a rotational or zoom
// blur once the result is mapped back.

#include <cstdint>

#include "imagelib/pixel_runs.h"

// Line pass numbers (the low byte of the pass word).
constexpr int32_t kPolarPassNone = 0;
constexpr int32_t kPolarPassRampedBlur = 1;    // box blur growing from the line's start
constexpr int32_t kPolarPassRingAverage = 2;   // box average around the line as a ring
constexpr int32_t kPolarPassTrailing = 3;      // box average of the pixels behind, from a start
constexpr int32_t kPolarPassDecayingMax = 4;   // bright pixels leave fading trails

// What a pass needs besides the line.
struct PolarPassSettings {
    int32_t pass;
    int32_t radius;            // b, the half window (passes 1 to 3) or the trail length (pass 4)
    int32_t start;             // the first blurred position (pass 3) or the ramp length (pass 1)
    int32_t decay;             // pass 4: what a running value loses per pixel, in 1/10000
    const int32_t* ramp;       // pass 1: the mixing weights in 1/256, one per position
    DibPixel background;
};

// Running sums of blue, green, red, alpha and the count of the pixels whose
// alpha is not 0, one record more than the line has pixels.
struct PolarPassSums {
    int64_t blue;
    int64_t green;
    int64_t red;
    int64_t alpha;
    int64_t count;
};

// Runs the pass over the line from in (length pixels) into out; sums holds
// length + 1 records of room.
void RunPolarLinePass(const PolarPassSettings& settings, const DibPixel* in, int32_t length, PolarPassSums* sums,
                      DibPixel* out);

// The ramp of pass 1 for a line of length pixels and a ramp of start
// percent of half the line.
void MakePolarRamp(int32_t start, int32_t length, int32_t* ramp);

// The trail decay of pass 4 for trails of radius percent of the selection's
// diagonal.
int32_t PolarTrailDecay(int32_t radius, int32_t width, int32_t height);
