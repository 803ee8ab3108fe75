/*
 * Runs one polar pass over a line of pixels, writing into out: a decaying maximum trail, a blur
 * whose window is clipped to the line and mixed by a ramp, an average over a window that wraps
 * around the line as a ring, or an average of the window behind each pixel. The averaging passes
 * read prefix sums of the non-transparent pixels, so any window costs one subtraction. The caller
 * supplies sums with room for length + 1 entries, and a ramp of length entries for the blur;
 * MakePolarRamp and PolarTrailDecay build the ramp and decay values that settings carry.
 */
#include "stages/geometry/polar_line_passes.h"

#include <algorithm>
#include <cmath>

#include "imagelib/numeric.h"

namespace {

// Fixed-point scale so the trail can fall by fractions of a level per pixel.
constexpr int32_t kTrailUnit = 10000;

// Prefix sums of the pixels whose alpha is not 0: sums[k] covers in[0..k).
void FillSums(const DibPixel* in, int32_t length, PolarPassSums* sums) {
    PolarPassSums run{};
    sums[0] = run;
    for (int32_t i = 0; i < length; ++i) {
        const DibPixel& p = in[i];
        // Transparent pixels add nothing and are not counted, so means cover opaque pixels only.
        if (p.alpha != 0) {
            run.blue += p.blue;
            run.green += p.green;
            run.red += p.red;
            run.alpha += p.alpha;
            ++run.count;
        }
        sums[i + 1] = run;
    }
}

// The sums over positions [from, to) of the line.
PolarPassSums Between(const PolarPassSums* sums, int32_t from, int32_t to) {
    // Needs 0 ≤ from ≤ to ≤ length.
    const PolarPassSums& a = sums[from];
    const PolarPassSums& b = sums[to];
    return {b.blue - a.blue, b.green - a.green, b.red - a.red, b.alpha - a.alpha, b.count - a.count};
}

void Add(PolarPassSums& total, const PolarPassSums& part, int64_t times = 1) {
    total.blue += part.blue * times;
    total.green += part.green * times;
    total.red += part.red * times;
    total.alpha += part.alpha * times;
    total.count += part.count * times;
}

// The window of 2b + 1 positions around a ring of length pixels: whole
// turns of the ring count once per turn, the rest is a run of positions
// starting b before the pixel.
class RingWindow {
public:
    // Each whole turn adds the full line sum once. For example, length 10 and radius 12 give width
    // 25: two turns plus a rest of 5 starting at position 8, so pixel 0 covers 8, 9, 0, 1, 2.
    RingWindow(const PolarPassSums* sums, int32_t length, int32_t radius) : sums_(sums), length_(length) {
        const int64_t width = 2 * static_cast<int64_t>(radius) + 1;
        Add(turns_, sums[length], width / length);
        rest_ = static_cast<int32_t>(width % length);
        // C++ % keeps the sign of a negative operand, so adding length and reducing again brings
        // the start into [0, length).
        start_ = static_cast<int32_t>(((-static_cast<int64_t>(radius)) % length + length) % length);
    }
    // The sums of the next pixel's window (the first call gives pixel 0's).
    PolarPassSums Next() {
        PolarPassSums total = turns_;
        const int32_t end = start_ + rest_;
        // A run past the line's end is split into the tail and the head.
        if (end <= length_) {
            Add(total, Between(sums_, start_, end));
        } else {
            Add(total, Between(sums_, start_, length_));
            Add(total, Between(sums_, 0, end - length_));
        }
        // Each call advances the start, so calls must come in pixel order from 0.
        if (++start_ == length_) start_ = 0;
        return total;
    }

private:
    const PolarPassSums* sums_;
    int32_t length_;
    PolarPassSums turns_{};
    int32_t rest_;
    int32_t start_;
};

// The mean of the window as a pixel (inside set); 32-bit division where
// the sums allow, which is the common case.
DibPixel Mean(const PolarPassSums& s) {
    // The caller ensures count is non-zero.
    if (s.blue <= UINT32_MAX && s.green <= UINT32_MAX && s.red <= UINT32_MAX && s.alpha <= UINT32_MAX) {
        const uint32_t n = static_cast<uint32_t>(s.count);
        return DibPixel{static_cast<uint8_t>(static_cast<uint32_t>(s.blue) / n),
                        static_cast<uint8_t>(static_cast<uint32_t>(s.green) / n),
                        static_cast<uint8_t>(static_cast<uint32_t>(s.red) / n),
                        static_cast<uint8_t>(static_cast<uint32_t>(s.alpha) / n), 0, 1};
    }
    return DibPixel{static_cast<uint8_t>(s.blue / s.count), static_cast<uint8_t>(s.green / s.count),
                    static_cast<uint8_t>(s.red / s.count), static_cast<uint8_t>(s.alpha / s.count), 0, 1};
}

uint8_t Mix(uint8_t channel, uint8_t mean, int32_t weight) {
    // Weight 0 keeps the channel and 256 gives the mean. For example, 100 toward 200 at weight 64
    // gives 125.
    return static_cast<uint8_t>((channel * (256 - weight) + weight * mean) >> 8);
}

// Each channel's trail falls by decay per pixel and is raised again by any brighter channel; alpha
// is copied. For example, decay 5000 drops 200 to 199 over a dark pixel.
void DecayingMaximum(const DibPixel* in, int32_t length, int32_t decay, DibPixel* out) {
    int32_t blue = 0;
    int32_t green = 0;
    int32_t red = 0;
    auto follow = [&](int32_t& running, uint8_t channel) {
        running = std::max(running - decay, 0);
        running = std::max(running, channel * kTrailUnit);
        return static_cast<uint8_t>(running / kTrailUnit);
    };
    for (int32_t i = 0; i < length; ++i) {
        DibPixel p = in[i];
        p.blue = follow(blue, p.blue);
        p.green = follow(green, p.green);
        p.red = follow(red, p.red);
        out[i] = p;
    }
}

}  // namespace

void MakePolarRamp(int32_t start, int32_t length, int32_t* ramp) {
    // e is start percent of half the line, at least 1. The ramp rises quadratically to 256 over e
    // positions. For example, start 50 and length 200 give 0 at j 0, 64 at j 24, and 256 from j 49
    // onward.
    const int32_t e = std::max(start * (length / 2) / 100, 1);
    for (int32_t j = 0; j < length; ++j) {
        const int32_t step = std::min((j * 256 + 256) / e, 256);
        ramp[j] = (step * step) >> 8;
    }
}

int32_t PolarTrailDecay(int32_t radius, int32_t width, int32_t height) {
    // The trail fades a full 255 levels over radius percent of the diagonal. For example, 300×400
    // with radius 10 gives 50 pixels and a decay of 51000, or 5.1 levels per pixel.
    const int32_t diagonal = TruncToInt32(std::sqrt(static_cast<double>(width) * width + static_cast<double>(height) * height));
    const int32_t g = std::max(radius * diagonal / 100, 1);
    return 255 * kTrailUnit / g;
}

void RunPolarLinePass(const PolarPassSettings& settings, const DibPixel* in, int32_t length, PolarPassSums* sums,
                      DibPixel* out) {
    if (length <= 0) return;
    if (settings.pass == kPolarPassDecayingMax) {
        DecayingMaximum(in, length, settings.decay, out);
        return;
    }
    // Pass values outside the known range write nothing.
    if (settings.pass < kPolarPassRampedBlur || settings.pass > kPolarPassTrailing) return;
    FillSums(in, length, sums);
    // A negative radius leaves an empty window.
    const int32_t b = settings.radius;
    // For the trailing pass, positions before first are left as they are, and its windows never
    // reach back before first.
    const int32_t first = settings.pass == kPolarPassTrailing ? std::clamp(settings.start, 0, length) : 0;
    RingWindow ring(sums, length, std::max(b, 0));
    for (int32_t i = first; i < length; ++i) {
        const DibPixel& p = in[i];
        PolarPassSums window{};
        if (b >= 0) {
            if (settings.pass == kPolarPassRingAverage) {
                window = ring.Next();
            } else if (settings.pass == kPolarPassRampedBlur) {
                // 64-bit sums keep i ± b from overflowing when the radius is large.
                const int32_t from = static_cast<int32_t>(std::max<int64_t>(int64_t{i} - b, 0));
                const int32_t to = static_cast<int32_t>(std::min<int64_t>(int64_t{i} + b + 1, length));
                window = Between(sums, from, to);
            } else {
                const int32_t from = static_cast<int32_t>(std::max<int64_t>(int64_t{i} - b, first));
                window = Between(sums, from, i + 1);
            }
        }
        // Transparent pixels and empty windows become the background.
        if (p.alpha == 0 || window.count == 0) {
            out[i] = settings.background;
            continue;
        }
        const DibPixel mean = Mean(window);
        if (settings.pass == kPolarPassRampedBlur) {
            const int32_t w = settings.ramp[i];
            DibPixel q = p;
            q.blue = Mix(p.blue, mean.blue, w);
            q.green = Mix(p.green, mean.green, w);
            q.red = Mix(p.red, mean.red, w);
            q.alpha = Mix(p.alpha, mean.alpha, w);
            out[i] = q;
        } else {
            out[i] = mean;
        }
    }
}
