#include <algorithm>
#include <cstdint>

#include "engine/compose_call.h"
#include "engine/compose_codes.h"
#include "engine/filter_engine.h"
#include "imagelib/numeric.h"

// Compose operations that convert operand A between colour spaces or change
// its saturation. Channel arrays here hold red, green, blue in that order.

namespace {

constexpr int32_t kRed = 0;
constexpr int32_t kGreen = 1;
constexpr int32_t kBlue = 2;

struct Channels {
    int32_t c[3];
};

Channels ToChannels(const DibPixel& p) { return {{p.red, p.green, p.blue}}; }

constexpr double kTenThousandth = 0.0001;
constexpr double kChromaMiddle = 127.5;

// Hue sectors of ops 52 and 53: the largest channel, the channel that
// rises or falls across the sector, whether it falls (weight 256 - f) and
// the smallest channel; sectors 0, 2 and 4 start at 0, 120 and 240 degrees.
struct HueSector {
    int32_t base;
    int32_t largest;
    int32_t moving;
    bool falling;
    int32_t smallest;
};
constexpr HueSector kHueSectors[6] = {
    {0, kRed, kGreen, true, kBlue},     {0, kGreen, kRed, false, kBlue},  {120, kGreen, kBlue, true, kRed},
    {0, kBlue, kGreen, false, kRed},    {240, kBlue, kRed, true, kGreen}, {0, kRed, kBlue, false, kGreen},
};
constexpr int32_t kDegrees = 360;
constexpr int32_t kSectorDegrees = 60;

// Largest, middle and smallest channel of ops 149 and 150.
struct Order {
    int32_t largest;
    int32_t middle;
    int32_t smallest;
};

Order SortChannels(const Channels& v) {
    const int32_t r = v.c[kRed];
    const int32_t g = v.c[kGreen];
    const int32_t b = v.c[kBlue];
    if (r < g && g < b) return {kBlue, kGreen, kRed};
    if (r < g) return b <= r ? Order{kGreen, kRed, kBlue} : Order{kGreen, kBlue, kRed};
    if (r < b) return {kBlue, kRed, kGreen};
    return g < b ? Order{kRed, kBlue, kGreen} : Order{kRed, kGreen, kBlue};
}

void WriteMixed(const ComposeCall& call, int32_t i, const Channels& target, const DibPixel& a) {
    ComposeSetColour(call.d[i], ComposeMix(call, target.c[kRed], a.red), ComposeMix(call, target.c[kGreen], a.green),
                     ComposeMix(call, target.c[kBlue], a.blue));
}

}  // namespace

void ComposeToYCbCr(ComposeCall& call) {
    for (int32_t i = 0; i < call.length; ++i) {
        const DibPixel a = call.a[i];
        const int32_t r = a.red;
        const int32_t g = a.green;
        const int32_t b = a.blue;
        const int32_t y = TruncToInt32((2990 * r + 5870 * g + 1140 * b) * kTenThousandth);
        const int32_t cb = TruncToInt32((5000 * b - 3316 * g - 1684 * r) * kTenThousandth + kChromaMiddle);
        const int32_t cr = TruncToInt32((5000 * r - 4187 * g - 813 * b) * kTenThousandth + kChromaMiddle);
        ComposeSetColour(call.d[i], ComposeClamp(y), ComposeClamp(cb), ComposeClamp(cr));
    }
}

// Op 51: Y in red, Cb in green and Cr in blue back to RGB.
void ComposeFromYCbCr(ComposeCall& call) {
    for (int32_t i = 0; i < call.length; ++i) {
        const DibPixel a = call.a[i];
        const double y = a.red;
        const double cb = a.green - kChromaMiddle;
        const double cr = a.blue - kChromaMiddle;
        const int32_t r = TruncToInt32((10000.0 * y + 14020.0 * cr) * kTenThousandth);
        const int32_t g = TruncToInt32((10000.0 * y - 3441.0 * cb - 7139.0 * cr) * kTenThousandth);
        const int32_t b = TruncToInt32((10000.0 * y + 17718.0 * cb - 12.0 * cr) * kTenThousandth);
        ComposeSetColour(call.d[i], ComposeClamp(r), ComposeClamp(g), ComposeClamp(b));
    }
}

// Op 52: hue (in 1/256 turns) into red, chroma into green, value into blue.
void ComposeToHueChroma(ComposeCall& call) {
    for (int32_t i = 0; i < call.length; ++i) {
        const DibPixel a = call.a[i];
        const Channels v = ToChannels(a);
        int32_t row = 4;
        if (a.red >= a.green && a.red >= a.blue) {
            row = 0;
        } else if (a.red < a.green && a.green >= a.blue) {
            row = 2;
        }
        const HueSector& sector = kHueSectors[row];
        const int32_t p = v.c[sector.moving];
        const int32_t q = v.c[sector.smallest];
        const int32_t m = v.c[sector.largest];
        const int32_t low = std::min(p, q);
        const int32_t chroma = m - low;
        const int32_t hue =
            chroma == 0 ? 0 : (((p - low) * 60) / chroma + ((low - q) * 60) / chroma + 36000 + sector.base) % kDegrees;
        ComposeSetColour(call.d[i], (hue * 256) / kDegrees, chroma, m);
    }
}

// Op 53: back from hue, chroma and value; each channel limited to 0..value.
void ComposeFromHueChroma(ComposeCall& call) {
    for (int32_t i = 0; i < call.length; ++i) {
        const DibPixel a = call.a[i];
        const int32_t hue = (a.red * kDegrees) >> 8;
        const int32_t chroma = a.green;
        const int32_t top = a.blue;
        const HueSector& sector = kHueSectors[hue / kSectorDegrees];
        const int32_t f = ((hue % kSectorDegrees) * 256) / kSectorDegrees;
        const int32_t weight = sector.falling ? 256 - f : f;
        Channels out{};
        out.c[sector.largest] = top;
        out.c[sector.moving] = top - ((weight * chroma) >> 8);
        out.c[sector.smallest] = top - chroma;
        for (int32_t& c : out.c) c = std::clamp(c, 0, top);
        ComposeSetColour(call.d[i], out.c[kRed], out.c[kGreen], out.c[kBlue]);
    }
}

// Op 93: arg 0 keeps only the largest channels, arg nonzero only the
// smallest; the rest become 0, mixed in by the amount.
void ComposeDropChannels(ComposeCall& call) {
    for (int32_t i = 0; i < call.length; ++i) {
        const DibPixel a = call.a[i];
        Channels v = ToChannels(a);
        const int32_t high = ComposeMax(a);
        const int32_t low = ComposeMin(a);
        for (int32_t& c : v.c) {
            if (call.arg == 0 ? c < high : c > low) c = 0;
        }
        WriteMixed(call, i, v, a);
    }
}

// Op 146: colours whose chroma exceeds the limit are pulled toward grey.
void ComposeSaturationLimit(ComposeCall& call) {
    const int32_t p = std::clamp(call.value, 0, 100);
    const int32_t limit = ((100 - p) * 255) / 100;
    for (int32_t i = 0; i < call.length; ++i) {
        const DibPixel a = call.a[i];
        const int32_t chroma = ComposeMax(a) - ComposeMin(a);
        if (chroma <= limit) {
            ComposeSetColour(call.d[i], a.red, a.green, a.blue);
            continue;
        }
        const int32_t k = (limit * 256) / chroma;
        const int32_t luma = ComposeLuma(a);
        ComposeSetColour(call.d[i], (a.red * k + (256 - k) * luma) >> 8, (a.green * k + (256 - k) * luma) >> 8,
                         (a.blue * k + (256 - k) * luma) >> 8);
    }
}

// Op 147: below 1 toward grey (luminance, or the largest channel with arg);
// from 1 away from it, and with arg 0 the luminance is restored twice.
void ComposeSaturation(ComposeCall& call) {
    for (int32_t i = 0; i < call.length; ++i) {
        const DibPixel a = call.a[i];
        if (call.value < 1) {
            const int32_t g = call.arg == 0 ? ComposeLuma(a) : ComposeMax(a);
            ComposeSetColour(call.d[i], ComposeMix(call, g, a.red), ComposeMix(call, g, a.green),
                             ComposeMix(call, g, a.blue));
            continue;
        }
        const Channels v = ToChannels(a);
        Channels s{};
        for (int32_t c = 0; c < 3; ++c) {
            const int32_t others = v.c[(c + 1) % 3] + v.c[(c + 2) % 3];
            s.c[c] = v.c[c] + (((2 * v.c[c] - others) * call.amount) >> 8);
        }
        if (call.arg == 0) {
            const int32_t target = ComposeLuma(a);
            for (int32_t& c : s.c) c = ComposeClamp(c);
            for (int32_t round = 0; round < 2; ++round) {
                const int32_t delta = target - Luminance(s.c[kRed], s.c[kGreen], s.c[kBlue]);
                for (int32_t& c : s.c) c += delta;
                if (round == 0) {
                    for (int32_t& c : s.c) c = ComposeClamp(c);
                }
            }
        }
        ComposeSetColour(call.d[i], ComposeClamp(s.c[kRed]), ComposeClamp(s.c[kGreen]), ComposeClamp(s.c[kBlue]));
    }
}

// Op 149: the strongest saturation at equal lightness (arg 0 damps greys).
void ComposeMaxSaturation(ComposeCall& call) {
    const uint8_t* c1 = call.engine.curveTable[kCurveInverseSquare];
    for (int32_t i = 0; i < call.length; ++i) {
        const DibPixel a = call.a[i];
        if (call.value < 1) {
            const int32_t mean = (a.red + a.green + a.blue) / 3;
            WriteMixed(call, i, Channels{{mean, mean, mean}}, a);
            continue;
        }
        const Channels v = ToChannels(a);
        const Order o = SortChannels(v);
        const int32_t largest = v.c[o.largest];
        const int32_t middle = v.c[o.middle];
        const int32_t smallest = v.c[o.smallest];
        const int32_t spread = largest - smallest;
        const int32_t r = spread == 0 ? 0 : ((middle - smallest) * 256) / spread;
        const int32_t w = call.arg == 0 ? c1[c1[c1[spread]]] : 255;
        const int32_t sum = smallest + largest;
        int32_t newSmallest;
        int32_t newLargest;
        if (sum < 256) {
            newSmallest = ((256 - w) * smallest) >> 8;
            newLargest = (sum * w + largest * (256 - w)) >> 8;
        } else {
            newSmallest = ((sum - 255) * w + (256 - w) * smallest) >> 8;
            newLargest = (largest * (256 - w) + w * 255) >> 8;
        }
        Channels out{};
        out.c[o.largest] = ComposeClamp(newLargest);
        out.c[o.middle] = ComposeClamp(newSmallest + (((newLargest - newSmallest) * r) >> 8));
        out.c[o.smallest] = ComposeClamp(newSmallest);
        WriteMixed(call, i, out, a);
    }
}

// Op 150: the largest channel to 255, the smallest to 0, the middle
// stretched between them.
void ComposeFullSaturation(ComposeCall& call) {
    for (int32_t i = 0; i < call.length; ++i) {
        const DibPixel a = call.a[i];
        Channels v = ToChannels(a);
        const Order o = SortChannels(v);
        const int32_t largest = v.c[o.largest];
        const int32_t smallest = v.c[o.smallest];
        if (largest > smallest) {
            v.c[o.middle] = ((v.c[o.middle] - smallest) * 255) / (largest - smallest);
            v.c[o.smallest] = 0;
            v.c[o.largest] = 255;
        }
        WriteMixed(call, i, v, a);
    }
}

// Op 151: green mixed into blue by the amount, then every channel toward
// the luminance of that colour by arg percent.
void ComposeGreenBlueMix(ComposeCall& call) {
    const int64_t magnitude = call.arg < 0 ? -static_cast<int64_t>(call.arg) : call.arg;
    const int32_t k = static_cast<int32_t>(std::min<int64_t>(magnitude, 100) * 256 / 100);
    for (int32_t i = 0; i < call.length; ++i) {
        const DibPixel a = call.a[i];
        const int32_t blue = (a.green * call.amount + a.blue * call.inverse) >> 8;
        const int32_t luma = Luminance(a.red, a.green, blue);
        ComposeSetColour(call.d[i], ((256 - k) * a.red + k * luma) >> 8, ((256 - k) * a.green + k * luma) >> 8,
                         ((256 - k) * blue + k * luma) >> 8);
    }
}

// Op 134: the largest channel (of the colour or, from value 1, of its
// inverse) is scaled to the channel mean |value| times.
void ComposeEqualiseChannels(ComposeCall& call) {
    const int32_t flip = call.value >= 1 ? 255 : 0;
    const int64_t rounds = call.value < 0 ? -static_cast<int64_t>(call.value) : call.value;
    for (int32_t i = 0; i < call.length; ++i) {
        const DibPixel a = call.a[i];
        Channels v{{a.red ^ flip, a.green ^ flip, a.blue ^ flip}};
        int32_t p = kRed;
        if (v.c[kGreen] > v.c[p]) p = kGreen;
        if (v.c[kBlue] > v.c[p]) p = kBlue;
        for (int64_t round = 0; round < rounds; ++round) {
            const Channels before = v;
            const int32_t mean = (v.c[kBlue] + v.c[kGreen] + v.c[kRed]) / 3;
            if (v.c[p] > 0) {
                const int32_t k = (mean * 256) / v.c[p];
                for (int32_t& c : v.c) c = (c * k) >> 8;
            } else {
                for (int32_t& c : v.c) c = mean;
            }
            // Once a round changes nothing, the remaining rounds cannot
            // either; a large value must not spin.
            if (std::equal(std::begin(v.c), std::end(v.c), std::begin(before.c))) break;
        }
        ComposeSetColour(call.d[i], v.c[kRed] ^ flip, v.c[kGreen] ^ flip, v.c[kBlue] ^ flip);
    }
}
