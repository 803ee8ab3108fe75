#include <algorithm>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "engine/filter_engine.h"
#include "imagelib/packed_dib.h"

// QuantizeDither: chosen channels of every pixel, in RGB, YCbCr or
// hue/chroma/value, go through a 1024-entry transfer table in a 10-bit
// working scale (an 8-bit value c enters as 4c), or are posterised with an
// ordered pattern or with error diffusion. The tables and the error rows
// live in the stage scratch; they are set up on the stage's first line.

namespace {

constexpr int32_t kEntries = 1024;
constexpr int32_t kTop = kEntries - 1;
constexpr int32_t kErrorMargin = 8;
constexpr int32_t kPatternSide = 4;

constexpr int32_t kModeArithmetic = 0;
constexpr int32_t kModeInversion = 1;
constexpr int32_t kModePosterise = 2;
constexpr int32_t kModeWave = 3;
constexpr int32_t kModeLevels = 4;

constexpr int32_t kFirstPattern = 1;
constexpr int32_t kLastPattern = 6;
constexpr int32_t kFloydSteinberg = 7;
constexpr int32_t kJarvisJudiceNinke = 8;
constexpr int32_t kTwoRowSpread = 9;

// The six ordered patterns, rows top to bottom.
constexpr uint8_t kPatterns[kLastPattern][kPatternSide][kPatternSide] = {
    {{10, 4, 6, 8}, {12, 0, 2, 14}, {7, 9, 11, 5}, {3, 15, 13, 1}},
    {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}},
    {{13, 7, 6, 12}, {8, 1, 0, 5}, {9, 2, 3, 4}, {14, 10, 11, 15}},
    {{11, 9, 8, 10}, {3, 1, 0, 2}, {7, 5, 4, 6}, {15, 13, 12, 14}},
    {{11, 3, 7, 15}, {9, 1, 5, 13}, {8, 0, 4, 12}, {10, 2, 6, 14}},
    {{14, 10, 6, 2}, {8, 4, 0, 12}, {5, 1, 13, 9}, {3, 15, 11, 7}},
};

// Tables in the working scale.
struct QuantizeTables {
    int32_t transfer[kEntries];
    int32_t fraction[kEntries];   // ordered patterns: the threshold for the upper level
    int32_t levels[kEntries][2];  // ordered patterns: the level below and above
};

int32_t Limit(int32_t v, int32_t lo, int32_t hi) { return std::clamp(v, lo, hi); }

// Working value back to 8 bits.
int32_t ToByte(int32_t v) {
    if (v < 0) return 0;
    if (v > kTop) return 255;
    return v >> 2;
}

int32_t ReverseByte(int32_t t) {
    int32_t r = 0;
    for (int32_t k = 0; k < 8; ++k) r |= ((t >> k) & 1) << (7 - k);
    return r;
}

int32_t ArithmeticEntry(int32_t i, const int32_t* p) {
    int32_t w = Limit(p[1] + (i >> 2), 0, 255);
    w = Limit(w * p[2], 0, 255);
    w = p[3] != 0 ? w / p[3] : 255;
    if (p[4] != 0) w %= p[4];
    const int32_t shift = p[5];
    w = shift < 0 ? static_cast<int32_t>(static_cast<uint32_t>(w) << ((0u - static_cast<uint32_t>(shift)) & 31u))
                  : w >> (shift & 31);
    w = Limit(w, 0, 255);
    const int32_t turn = p[6] & 7;
    const int32_t r = ((w >> turn) | (w << (8 - turn))) & 0xFF;
    int32_t t = ((r | p[7]) & p[8]) ^ p[9];
    if (t < p[10]) t = p[10];
    if (t > p[11]) t = p[11];
    if (p[12] != 0) t = ReverseByte(t & 0xFF);
    return t * 4;
}

int32_t InversionEntry(int32_t i, int32_t threshold) {
    if (threshold < 0) return i < 4 * threshold + kEntries ? i : kTop - i;
    return i < 4 * threshold ? kTop - i : i;
}

int32_t WaveEntry(int32_t i, int32_t frequency, int32_t phase, int32_t strength) {
    if (frequency < 2 || frequency > 256) return i;
    const int32_t x = (frequency * (i >> 2) + phase + 5100) % 510;
    const int32_t tri = 255 - std::abs(255 - x);
    return ((100 - strength) * i + 4 * strength * tri) / 100;
}

// A packed range of two unsigned 16-bit bounds, each times 4, in order.
void RangeOf(int32_t packed, int32_t& lo, int32_t& hi) {
    lo = static_cast<int32_t>(static_cast<uint32_t>(packed) & 0xFFFFu) * 4;
    hi = static_cast<int32_t>(static_cast<uint32_t>(packed) >> 16) * 4;
    if (lo > hi) std::swap(lo, hi);
}

int32_t LevelsEntry(int32_t i, int32_t in, int32_t out) {
    int32_t lo, hi, olo, ohi;
    RangeOf(in, lo, hi);
    RangeOf(out, olo, ohi);
    const int32_t l = hi - lo < 1 ? 511 : (std::clamp(i, lo, hi) - lo) * kTop / (hi - lo);
    return l * (ohi - olo) / kTop + olo;
}

// Level k of q steps, and the level just below a working value i and the
// one above it. Products are formed in 64 bits so that large level counts
// cannot wrap them; for the counts the filters pass nothing changes.
int64_t BaseLevel(int32_t i, int64_t q) { return (static_cast<int64_t>(i) * q) >> 10; }
int32_t LevelValue(int64_t k, int64_t q) { return static_cast<int32_t>(k * kTop / q); }
int32_t UpperValue(int64_t k, int64_t q) { return static_cast<int32_t>((k * kTop + kTop) / q); }

void BuildTables(QuantizeTables& t, int32_t mode, const int32_t* p) {
    const int32_t method = p[1];
    // Fewer than 2 levels would divide by Q = 0; 2 is the nearest count
    // the patterns and the diffusion are defined for.
    const int32_t levels = std::max(p[2], 2);
    const int64_t q = static_cast<int64_t>(levels) - 1;
    for (int32_t i = 0; i < kEntries; ++i) {
        int32_t o = i;
        switch (mode) {
            case kModeArithmetic: o = ArithmeticEntry(i, p); break;
            case kModeInversion: o = InversionEntry(i, p[1]); break;
            case kModeWave: o = WaveEntry(i, p[1], p[2], p[3]); break;
            case kModeLevels: o = LevelsEntry(i, p[1], p[2]); break;
            case kModePosterise:
                if (method > kLastPattern) {
                    const int64_t base = BaseLevel(i, q);
                    const int64_t lo = LevelValue(base, q);
                    const int64_t hi = UpperValue(base, q);
                    o = static_cast<int32_t>((hi - i) * (hi - i) < (lo - i) * (lo - i) ? hi : lo);
                } else if (method >= kFirstPattern) {
                    const int64_t base = BaseLevel(i, q);
                    const int32_t lo = LevelValue(base, q);
                    const int32_t hi = UpperValue(base, q);
                    t.fraction[i] = ((i - lo) * 17) / std::max(hi - lo + 1, 1);
                    t.levels[i][0] = lo;
                    t.levels[i][1] = LevelValue(base + 1, q);
                } else if (p[2] > 2) {
                    o = LevelValue((static_cast<int64_t>(p[2]) * i) >> 10, q);
                } else {
                    o = i >= 4 * p[3] ? kTop : 0;
                }
                break;
            default: o = p[1]; break;
        }
        t.transfer[i] = o;
    }
}

// The three colour spaces. To fills the working values of the three
// channels from a pixel; From writes red, green and blue back.
struct RgbSpace {
    static void To(const DibPixel& p, int32_t* v) {
        v[0] = p.red * 4;
        v[1] = p.green * 4;
        v[2] = p.blue * 4;
    }
    static void From(const int32_t* v, DibPixel& d) {
        d.red = static_cast<uint8_t>(ToByte(v[0]));
        d.green = static_cast<uint8_t>(ToByte(v[1]));
        d.blue = static_cast<uint8_t>(ToByte(v[2]));
    }
};

struct YCbCrSpace {
    static void To(const DibPixel& p, int32_t* v) {
        const int32_t r = p.red;
        const int32_t g = p.green;
        const int32_t b = p.blue;
        v[0] = (299 * r + 587 * g + 114 * b) / 250;
        v[1] = (5000 * b - 3316 * g - 1684 * r + 1275000) / 2500;
        v[2] = (5000 * r - 4187 * g - 813 * b + 1275000) / 2500;
    }
    static void From(const int32_t* v, DibPixel& d) {
        const int32_t y = 10000 * v[0];
        const int32_t cb = v[1] - 512;
        const int32_t cr = v[2] - 512;
        d.red = static_cast<uint8_t>(Limit((y + 14020 * cr) / 40000, 0, 255));
        d.green = static_cast<uint8_t>(Limit((y - 3441 * cb - 7139 * cr) / 40000, 0, 255));
        d.blue = static_cast<uint8_t>(Limit((y + 17718 * cb - 12 * cr) / 40000, 0, 255));
    }
};

// n / d truncated toward zero for |n| <= 15300 and d in 1..255, by a
// multiplication: with m = floor(2^32 / d) + 1, floor(|n| m / 2^32) is
// floor(|n| / d) exactly, since |n| (m d - 2^32) <= 15300 x 255 < 2^32.
class SmallDivider {
public:
    SmallDivider() {
        for (uint32_t d = 1; d < 256; ++d) magic_[d] = (uint64_t{1} << 32) / d + 1;
    }
    int32_t Divide(int32_t n, int32_t d) const {
        const uint64_t m = magic_[d];
        const int32_t q = static_cast<int32_t>((static_cast<uint64_t>(n < 0 ? -n : n) * m) >> 32);
        return n < 0 ? -q : q;
    }

private:
    uint64_t magic_[256] = {};
};

const SmallDivider& HueDivider() {
    static const SmallDivider divider;
    return divider;
}

struct HueChromaValueSpace {
    static void To(const DibPixel& p, int32_t* v) {
        const int32_t r = p.red;
        const int32_t g = p.green;
        const int32_t b = p.blue;
        const int32_t mx = std::max({r, g, b});
        const int32_t mn = std::min({r, g, b});
        int32_t h = 0;
        if (mx != mn) {
            int32_t base, first, second;
            if (r >= g && r >= b) {
                base = 0, first = g, second = b;
            } else if (g >= b) {
                base = 120, first = b, second = r;
            } else {
                base = 240, first = r, second = g;
            }
            const int32_t span = mx - mn;
            const SmallDivider& divide = HueDivider();
            h = (base + divide.Divide((mn - second) * 60, span) + divide.Divide((first - mn) * 60, span) + 36000) % 360;
        }
        v[0] = h * kEntries / 360;
        v[1] = (mx - mn) * 4;
        v[2] = mx * 4;
    }
    static void From(const int32_t* v, DibPixel& d) {
        // Largest, middle and smallest channel of each sector: 0 red,
        // 1 green, 2 blue.
        static constexpr int32_t kSectors[6][3] = {{0, 1, 2}, {1, 0, 2}, {1, 2, 0}, {2, 1, 0}, {2, 0, 1}, {0, 2, 1}};
        const int32_t degrees = (Limit(v[0], 0, kTop) * 360) >> 10;
        const int32_t sector = degrees / 60;
        const int32_t f = ((degrees % 60) * 256) / 60;
        const int32_t value = Limit(v[2], 0, kTop) >> 2;
        const int32_t chroma = Limit(v[1], 0, kTop) >> 2;
        const int32_t w = (sector & 1) == 0 ? 256 - f : f;
        int32_t c[3];
        c[kSectors[sector][0]] = value;
        c[kSectors[sector][1]] = value - ((chroma * w) >> 8);
        c[kSectors[sector][2]] = value - chroma;
        d.red = static_cast<uint8_t>(Limit(c[0], 0, value));
        d.green = static_cast<uint8_t>(Limit(c[1], 0, value));
        d.blue = static_cast<uint8_t>(Limit(c[2], 0, value));
    }
};

// What the stage's arguments decide for one line.
struct LineJob {
    const DibPixel* in;
    DibPixel* out;
    int32_t length;
    bool change[3];
};

// In RGB a channel's working value is 4c, so each table collapses to 256
// entries indexed by the byte itself, with the way back to 8 bits folded
// in. Channels that are not changed get the identity (and a threshold no
// pattern entry is below), so the per-pixel work has no branch on them.
struct RgbTables {
    uint8_t transfer[3][256];
    uint8_t fraction[3][256];
    uint8_t levels[3][256][2];
};

// Stage-scratch layout: the working-scale tables, the RGB tables, then
// three error rows for each of the three channels and one row of kept
// errors per channel, line length + 16 cells each.
struct QuantizeScratch {
    QuantizeTables t;
    RgbTables rgb;
};

int32_t* ErrorRows(uint8_t* scratch) { return reinterpret_cast<int32_t*>(scratch + sizeof(QuantizeScratch)); }

void BuildRgbTables(RgbTables& r, const QuantizeTables& t, const bool* change) {
    for (int32_t c = 0; c < 3; ++c) {
        for (int32_t v = 0; v < 256; ++v) {
            const int32_t x = v * 4;
            const auto byte = [](int32_t w) { return static_cast<uint8_t>(ToByte(w)); };
            r.transfer[c][v] = change[c] ? byte(t.transfer[x]) : static_cast<uint8_t>(v);
            r.fraction[c][v] = change[c] ? static_cast<uint8_t>(t.fraction[x]) : 0;
            r.levels[c][v][0] = change[c] ? byte(t.levels[x][0]) : static_cast<uint8_t>(v);
            r.levels[c][v][1] = change[c] ? byte(t.levels[x][1]) : static_cast<uint8_t>(v);
        }
    }
}

// Every selected channel through the transfer table.
template <typename Space>
void TransferLine(const LineJob& job, const QuantizeScratch& s) {
    if constexpr (std::is_same_v<Space, RgbSpace>) {
        const RgbTables& r = s.rgb;
        for (int32_t i = 0; i < job.length; ++i) {
            DibPixel d = job.in[i];
            d.red = r.transfer[0][d.red];
            d.green = r.transfer[1][d.green];
            d.blue = r.transfer[2][d.blue];
            job.out[i] = d;
        }
    } else {
        const int32_t* transfer = s.t.transfer;
        for (int32_t i = 0; i < job.length; ++i) {
            const DibPixel p = job.in[i];
            int32_t v[3];
            Space::To(p, v);
            for (int32_t c = 0; c < 3; ++c) {
                if (job.change[c]) v[c] = transfer[v[c]];
            }
            DibPixel d = p;
            Space::From(v, d);
            job.out[i] = d;
        }
    }
}

// Ordered pattern: entries holds the four pattern entries met along the
// line; the entry index steps every cell pixels from its start.
template <typename Space>
void OrderedLine(const LineJob& job, const QuantizeScratch& s, const int32_t* entries, int32_t cell, int32_t along) {
    int32_t index = (along / cell) & 3;
    int32_t within = along % cell;
    const QuantizeTables& t = s.t;
    const RgbTables& r = s.rgb;
    for (int32_t i = 0; i < job.length; ++i) {
        DibPixel d = job.in[i];
        const int32_t entry = entries[index];
        if constexpr (std::is_same_v<Space, RgbSpace>) {
            // The comparison indexes the pair: dithered pixels have no
            // pattern a branch could learn.
            d.red = r.levels[0][d.red][entry < r.fraction[0][d.red]];
            d.green = r.levels[1][d.green][entry < r.fraction[1][d.green]];
            d.blue = r.levels[2][d.blue][entry < r.fraction[2][d.blue]];
        } else {
            int32_t v[3];
            Space::To(d, v);
            for (int32_t c = 0; c < 3; ++c) {
                if (job.change[c]) {
                    const int32_t x = v[c];
                    v[c] = t.levels[x][entry < t.fraction[x]];
                }
            }
            Space::From(v, d);
        }
        job.out[i] = d;
        if (++within == cell) {
            within = 0;
            index = (index + 1) & 3;
        }
    }
}

// A diffusion kernel: the weights of the next two cells of the same row,
// and of the cells at offsets -3..+2 of the next row and of the row after.
struct Kernel {
    int32_t same[2];
    int32_t next[6];
    int32_t after[6];
    int32_t divisor;
};
constexpr int32_t kKernelLeft = 3;  // offset of entry 0 of next and after

constexpr Kernel kFloydSteinberg7 = {{7, 0}, {0, 0, 3, 5, 1, 0}, {0, 0, 0, 0, 0, 0}, 16};
constexpr Kernel kJarvisJudiceNinke8 = {{7, 5}, {0, 3, 5, 7, 5, 3}, {0, 1, 3, 5, 3, 1}, 48};
constexpr Kernel kRowAndFour9 = {{8, 0}, {1, 1, 2, 4, 0, 0}, {0, 0, 0, 0, 0, 0}, 16};

// Cell j of a row takes the kept error of pixel j - offset, weighted. The
// rows never overlap, so the loop can work on several cells at once.
template <const int32_t (&kWeights)[6]>
void AddWeightedErrors(int32_t* __restrict row, const int32_t* __restrict errors, int32_t length) {
    bool any = false;
    for (const int32_t w : kWeights) any = any || w != 0;
    if (!any) return;
    for (int32_t j = 0; j < length; ++j) {
        int32_t sum = 0;
        for (int32_t k = 0; k < 6; ++k) sum += kWeights[k] * errors[j + kKernelLeft - k];
        row[j] += sum;
    }
}

// Error diffusion in two passes. The first quantises the line in order;
// the error of a pixel reaches the same row only ahead of it, so that part
// is carried along, and the errors are kept. The second adds the kept
// errors, weighted, to the next two rows. Sums are the same as adding each
// pixel's share as it comes (32-bit addition wraps the same in any order),
// and only the cells of the line's own positions are ever read, so the
// margins are left out.
template <typename Space, const Kernel& kK>
void DiffuseLine(const LineJob& job, const int32_t* transfer, int32_t* const rows[3][3], int32_t* const kept[3]) {
    int32_t carry[3][2] = {};
    for (int32_t i = 0; i < job.length; ++i) {
        const DibPixel p = job.in[i];
        int32_t v[3];
        Space::To(p, v);
        for (int32_t c = 0; c < 3; ++c) {
            if (!job.change[c]) continue;
            int32_t* here = rows[c][0] + i;
            const int32_t x = Limit((*here + carry[c][0]) / kK.divisor + v[c], 0, kTop);
            const int32_t q = transfer[x];
            *here = 0;
            const int32_t e = x - q;
            carry[c][0] = carry[c][1] + e * kK.same[0];
            carry[c][1] = e * kK.same[1];
            kept[c][i] = e;
            v[c] = q;
        }
        DibPixel d = p;
        Space::From(v, d);
        job.out[i] = d;
    }
    for (int32_t c = 0; c < 3; ++c) {
        if (!job.change[c]) continue;
        const int32_t* e = kept[c];
        for (int32_t j = job.length; j < job.length + kKernelLeft; ++j) kept[c][j] = 0;
        for (int32_t j = -kKernelLeft; j < 0; ++j) kept[c][j] = 0;
        AddWeightedErrors<kK.next>(rows[c][1], e, job.length);
        AddWeightedErrors<kK.after>(rows[c][2], e, job.length);
    }
}

// Transfer table, ordered pattern or error diffusion; methods 10 and above
// diffuse nothing, so their nearest-level table serves as a transfer.
template <typename Space>
void RunLine(CFilterEngine& e, const LineJob& job, QuantizeScratch& s, int32_t mode, const int32_t* p) {
    const int32_t method = p[1];
    if (mode != kModePosterise || method < kFirstPattern || method > kTwoRowSpread) {
        TransferLine<Space>(job, s);
        return;
    }
    if (method <= kLastPattern) {
        const int32_t cell = p[4] > 0 ? p[4] : 1;
        const uint8_t(&pattern)[kPatternSide][kPatternSide] = kPatterns[method - kFirstPattern];
        int32_t entries[kPatternSide];
        int32_t along;
        if (e.alongRows) {
            const int32_t row = (e.lineY / cell) & 3;
            for (int32_t k = 0; k < kPatternSide; ++k) entries[k] = pattern[row][k];
            along = e.lineX;
        } else {
            const int32_t column = (e.lineX / cell) & 3;
            for (int32_t k = 0; k < kPatternSide; ++k) entries[k] = pattern[k][column];
            along = e.lineY;
        }
        OrderedLine<Space>(job, s, entries, cell, along);
        return;
    }
    const int32_t stride = job.length + 2 * kErrorMargin;
    const int32_t line = e.lineX + e.lineY;
    int32_t* rows[3][3];
    for (int32_t c = 0; c < 3; ++c) {
        for (int32_t k = 0; k < 3; ++k) {
            const int32_t row = (line + k) % 3;
            rows[c][k] = ErrorRows(e.stageScratch) + static_cast<ptrdiff_t>(c * 3 + row) * stride + kErrorMargin;
        }
    }
    int32_t* kept[3];
    for (int32_t c = 0; c < 3; ++c) {
        kept[c] = ErrorRows(e.stageScratch) + static_cast<ptrdiff_t>(9 + c) * stride + kErrorMargin;
    }
    if (method == kFloydSteinberg) {
        DiffuseLine<Space, kFloydSteinberg7>(job, s.t.transfer, rows, kept);
    } else if (method == kJarvisJudiceNinke) {
        DiffuseLine<Space, kJarvisJudiceNinke8>(job, s.t.transfer, rows, kept);
    } else {
        DiffuseLine<Space, kRowAndFour9>(job, s.t.transfer, rows, kept);
    }
}

}  // namespace

void CFilterEngine::QuantizeDither(int32_t selector, int32_t mode, int32_t p1, int32_t p2, int32_t p3, int32_t p4,
                                   int32_t p5, int32_t p6, int32_t p7, int32_t p8, int32_t p9, int32_t p10, int32_t p11,
                                   int32_t p12, int32_t p13, int32_t p14) {
    if (!running) {
        AddStage16(&CFilterEngine::QuantizeDither, 1, 1, 1, selector, mode, p1, p2, p3, p4, p5, p6, p7, p8, p9, p10,
                   p11, p12, p13, p14);
        return;
    }
    if (lineLength <= 0 || inputLine == nullptr || outputLine == nullptr || stageScratch == nullptr) return;
    // p[k] is Pk; p[0] is not used.
    const int32_t p[13] = {0, p1, p2, p3, p4, p5, p6, p7, p8, p9, p10, p11, p12};
    LineJob job{inputLine, outputLine, lineLength, {false, false, false}};
    int32_t space = 0;  // 0 RGB, 1 YCbCr, 2 hue/chroma/value
    if (selector >= 1 && selector <= 3) {
        job.change[selector - 1] = true;
    } else if (selector >= 4 && selector <= 7) {
        space = 1;
        job.change[0] = selector == 4;
        job.change[1] = selector == 5 || selector == 6;
        job.change[2] = selector == 5 || selector == 7;
    } else if (selector >= 8 && selector <= 10) {
        space = 2;
        job.change[selector - 8] = true;
    } else {
        job.change[0] = job.change[1] = job.change[2] = true;
    }
    QuantizeScratch& s = *reinterpret_cast<QuantizeScratch*>(stageScratch);
    if (firstLine) {
        BuildTables(s.t, mode, p);
        if (space == 0) BuildRgbTables(s.rgb, s.t, job.change);
        const size_t cells = static_cast<size_t>(9) * static_cast<size_t>(lineLength + 2 * kErrorMargin);
        std::memset(ErrorRows(stageScratch), 0, cells * sizeof(int32_t));
    }
    if (space == 1) {
        RunLine<YCbCrSpace>(*this, job, s, mode, p);
    } else if (space == 2) {
        RunLine<HueChromaValueSpace>(*this, job, s, mode, p);
    } else {
        RunLine<RgbSpace>(*this, job, s, mode, p);
    }
    (void)p13;
    (void)p14;
}
