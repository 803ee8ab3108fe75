#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/filter_engine.h"
#include "imagelib/numeric.h"
#include "imagelib/work_buffer.h"
#include "stages/neighbourhood/column_means.h"
#include "stages/neighbourhood/wide_box_kinds.h"
#include "stages/neighbourhood/window_kernels.h"

namespace {

// Stage scratch: column sums (blue, green, red, lines counted) per position,
// the reference line, then the ring of lines as read and pre-processed.
constexpr size_t kColumnBytes = sizeof(ColumnSums) * kWorkLineRecords;
constexpr size_t kReferenceOffset = kColumnBytes;
constexpr size_t kRingOffset = kReferenceOffset + static_cast<size_t>(kWorkLineBytes);
static_assert(kRingOffset + static_cast<size_t>(kWideBoxRingLines) * kWorkLineBytes <= kWindowRingOffset);
// A window of the widest radius counts few enough pixels to divide exactly.
static_assert((2 * kWideBoxRadiusMax + 1) * (2 * kWideBoxRadiusMax + 1) < kColumnMeanCountLimit);

// Everything a line's pre-processing needs besides the pixels.
struct PreProcess {
    CFilterEngine* engine;
    int32_t kind;
    int32_t level;
    int32_t level2;
    int32_t fadeSource;  // high half of the source word
    const DibPixel* reference;
    // Position of the line in the selection, for amounts that vary with it.
    bool alongRows;
    int32_t across;       // line offset from the selection's first line
    double invLastColumn;
    double invLastRow;
};

int32_t PositionAmount(const PreProcess& s, int32_t j) {
    const int32_t x = s.alongRows ? j : s.across;
    const int32_t y = s.alongRows ? s.across : j;
    const double u = std::clamp(x * s.invLastColumn, 0.0, 1.0);
    const double v = std::clamp(y * s.invLastRow, 0.0, 1.0);
    const double du = 2.0 * u - 1.0;
    const double dv = 2.0 * v - 1.0;
    const double near = std::min(1.0, du * du * du * du + dv * dv * dv * dv);
    const int32_t span = static_cast<int32_t>(static_cast<uint32_t>(s.level) + static_cast<uint32_t>(s.level2));
    return s.level - TruncToInt32(span * near);
}

// Amount k of the reference kinds for pixel j: by position when level2 is
// negative, else by the colour-key flag in the lowest bit of red.
int32_t ReferenceAmount(const PreProcess& s, int32_t j, const DibPixel& p) {
    if (s.level2 < 0) return PositionAmount(s, j);
    if (p.red & 1) return s.level2 != 0 ? s.level2 : s.level;
    return s.level;
}

template <typename Channel>
void ForEachChannel(DibPixel& p, const DibPixel& ref, Channel channel) {
    p.blue = static_cast<uint8_t>(channel(p.blue, ref.blue));
    p.green = static_cast<uint8_t>(channel(p.green, ref.green));
    p.red = static_cast<uint8_t>(channel(p.red, ref.red));
}

// Pre-processes a line just read, from its last pixel to its first.
void PreProcessLine(const PreProcess& s, DibPixel* line, int32_t n) {
    CFilterEngine& e = *s.engine;
    const int32_t kind = s.kind;
    if (kind >= kWideBoxMix && kind < kWideBoxNoise) {
        const int32_t group = (kind - kWideBoxMix) / 3;
        for (int32_t j = n - 1; j >= 0; --j) {
            DibPixel& p = line[j];
            const DibPixel& ref = s.reference[j];
            const int32_t k = ReferenceAmount(s, j, p);
            switch (group) {
                case 0:
                    ForEachChannel(p, ref, [k](int32_t v, int32_t r) { return (r * (100 - k) + v * k) / 100; });
                    break;
                case 1:
                    ForEachChannel(p, ref, [k](int32_t v, int32_t r) {
                        const int32_t d = r - v;
                        if (d > k) return v + d - k;
                        if (d < -k) return v + d + k;
                        return v;
                    });
                    break;
                case 2: {
                    const int32_t offset =
                        k * (Luminance(p.red, p.green, p.blue) - Luminance(ref.red, ref.green, ref.blue)) / 100;
                    ForEachChannel(p, ref, [offset](int32_t, int32_t r) { return ClampByte(r + offset); });
                    break;
                }
                default: {
                    const uint8_t* power = e.curveTable[kCurvePower300];
                    auto pull = [power](int32_t v, int32_t r) {
                        const int32_t w = power[std::abs(r - v)];
                        return (r * w + v * (255 - w)) / 255;
                    };
                    ForEachChannel(p, ref, [&](int32_t v, int32_t r) {
                        const int32_t q = pull(v, r);
                        if (k < 1) return pull(q, r);
                        return (k * v + q * (100 - k)) / 100;
                    });
                    break;
                }
            }
        }
    } else if (kind == kWideBoxNoise) {
        for (int32_t j = n - 1; j >= 0; --j) {
            const int32_t v = e.StepRandomSeed() % kWideBoxNoiseModulus;
            line[j].red = (v & 0x10) ? 255 : 0;
            line[j].green = (v & 0x100) ? 255 : 0;
            line[j].blue = (v & 0x1000) ? 255 : 0;
        }
    } else if (kind == kWideBoxFade) {
        const int32_t percent = std::min(std::abs(s.fadeSource), 100);
        const int32_t f = percent * 256 / 100;
        const int32_t base = s.fadeSource >= 0 ? 255 * f : 0;
        for (int32_t j = n - 1; j >= 0; --j) {
            DibPixel& p = line[j];
            ForEachChannel(p, p, [&](int32_t v, int32_t) { return (base + v * (256 - f)) >> 8; });
        }
    } else if (kind == kWideBoxColourKey) {
        const DibPixel key = e.centreSet ? e.centrePixel : DibPixel{};
        const int32_t tolerance = s.level & 0xFF;
        const uint32_t colour = static_cast<uint32_t>(s.level2);
        for (int32_t j = n - 1; j >= 0; --j) {
            DibPixel& p = line[j];
            const int32_t m = std::max({std::abs(key.blue - p.blue), std::abs(key.green - p.green),
                                        std::abs(key.red - p.red)});
            if (tolerance < m) {
                SetColour(p, 0, 0, 0);
            } else if (s.level2 == kWideBoxOwnColour) {
                const int32_t top = std::max({p.blue, p.green, p.red});
                if (top == 0) {
                    SetColour(p, 255, 255, 255);
                } else {
                    SetColour(p, p.blue * 255 / top, p.green * 255 / top, p.red * 255 / top);
                }
            } else {
                SetColour(p, colour >> 16, colour >> 8, colour);
            }
        }
    }
}

const DibInfo* ReferenceImage(CFilterEngine& e, int32_t kind) {
    if (kind < kWideBoxMix || kind >= kWideBoxNoise) return nullptr;
    switch ((kind - kWideBoxMix) % 3) {
        case 0:
            return &e.sourceImage;
        case 1:
            return &e.auxImage1;
        default:
            return &e.auxImage2;
    }
}

// The radius across the lines of a radius word.
int32_t AcrossRadius(int32_t radius) {
    const int32_t along = std::min(radius & 0xFFFF, kWideBoxRadiusMax);
    return radius < kWideBoxSplitRadii ? along : std::min((radius >> 16) & 0xFFFF, kWideBoxRadiusMax);
}

}  // namespace

void CFilterEngine::WideBoxFilter(int32_t radius, int32_t amount, int32_t source, int32_t level, int32_t level2) {
    if (!running) {
        const int32_t window = (radius == 0 || (source & kWideBoxKindMask) == kWideBoxWindowKind) ? 1 : 0;
        AddStage5(&CFilterEngine::WideBoxFilter, 1, window, 1, radius, std::max(amount, kWideBoxAmountMin), source,
                  level, level2);
        // Line-local with a reach of its across radius: every line it reads
        // goes through ReadPassLine before the pass writes it, and a band
        // starts its column sums afresh. Not the noise kind: its lines draw
        // from the random state of the line that reads them.
        const int32_t kind = source & kWideBoxKindMask;
        if (kind != kWideBoxNoise) MarkLineLocal(1, AcrossRadius(radius));
        // A reference auxiliary image is read across the lines too: its pass
        // runs in bands only while no step of it writes that image.
        if (kind >= kWideBoxMix && kind < kWideBoxNoise && (kind - kWideBoxMix) % 3 != 0) {
            MarkReadsAuxAcross((kind - kWideBoxMix) % 3);
        }
        return;
    }
    const int32_t n = lineLength;
    if (n <= 0 || n > kDibMaxSide || outputLine == nullptr || stageScratch == nullptr) return;

    const int32_t alongRadius = std::min(radius & 0xFFFF, kWideBoxRadiusMax);
    const int32_t h = AcrossRadius(radius);
    const int32_t a = alongRadius;
    const int32_t li = lineIndex;
    const int32_t lines = lineCount;

    ColumnSums* columns = reinterpret_cast<ColumnSums*>(stageScratch);
    DibPixel* reference = reinterpret_cast<DibPixel*>(stageScratch + kReferenceOffset);
    DibPixel* ring = reinterpret_cast<DibPixel*>(stageScratch + kRingOffset);
    // At most 2h + 2 lines are live at once: the window's 2h + 1 and the line
    // leaving the sums while the next one comes in. Cycling through only as
    // many slots keeps the ring's memory to what the radius needs (each
    // engine of a threaded pass has a ring of its own).
    const int32_t ringLines = std::min(2 * h + 2, kWideBoxRingLines);
    auto ringLine = [ring, ringLines](int32_t line) {
        return ring + static_cast<size_t>(line % ringLines) * kWorkLineRecords;
    };

    const int32_t kind = source & kWideBoxKindMask;
    PreProcess pre{this,
                   kind,
                   level,
                   level2,
                   static_cast<int16_t>(static_cast<uint32_t>(source) >> 16),
                   reference,
                   alongRows != 0,
                   0,
                   selection.width > 1 ? 1.0 / (selection.width - 1) : 1.0,
                   selection.height > 1 ? 1.0 / (selection.height - 1) : 1.0};
    const DibInfo* referenceImage = ReferenceImage(*this, kind);

    // Reads and pre-processes line `line` into the ring and adds it to the
    // column sums; `slide` also takes out the line leaving them.
    auto readLine = [&](int32_t line, bool slide) {
        const int32_t d = line - li;
        const int32_t x = lineImageX + (alongRows ? 0 : d);
        const int32_t y = lineImageY + (alongRows ? d : 0);
        const int32_t word = DibRunWord(lineWidth, lineHeight);
        DibPixel* target = ringLine(line);
        if (ReadPassLine(line, target) == 0) {
            std::memset(target, 0, static_cast<size_t>(n) * sizeof(DibPixel));
        }
        if (referenceImage != nullptr &&
            DibReadPixels(referenceImage, x, y, word, kRunRect, reference) == 0) {
            std::memset(reference, 0, static_cast<size_t>(n) * sizeof(DibPixel));
        }
        pre.across = line;
        PreProcessLine(pre, target, n);

        // The column sums follow lines line - 2h - 1 (out) and line (in),
        // counting only lines of the selection; one pass does both.
        const int32_t leaving = line - 2 * h - 1;
        const DibPixel* enter = line < lines ? ringLine(line) : nullptr;
        const DibPixel* leave = slide && leaving >= 0 && leaving < lines ? ringLine(leaving) : nullptr;
        FollowLines(columns, enter, leave, n, false);
    };

    if (firstLine) {
        // The sums of the pass's first line, or of a band's: the lines of the
        // selection around it, as the sliding sums would hold them.
        std::memset(columns, 0, static_cast<size_t>(n) * sizeof(ColumnSums));
        for (int32_t line = std::max(li - h, 0); line <= li + h; ++line) readLine(line, false);
    } else {
        readLine(li + h, true);
    }

    DibPixel* in = ringLine(li);
    inputLine = in;
    DibPixel* out = outputLine;
    const int32_t g = PercentFactor(amount);
    // Pixels without any counted neighbour keep the pre-processed pixel.
    if (amount <= 0) {
        column_means::SoftenLine(columns, n, a, in, out, g);
        return;
    }
    column_means::SharpenLine(columns, n, a, in, out, g);
}
