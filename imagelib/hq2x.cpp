#include "imagelib/hq2x.h"

#include <array>

#include "imagelib/operation_result.h"
#include "imagelib/operation_runs.h"
#include "imagelib/pixel_runs.h"
#include "imagelib/progress.h"

namespace {

enum Mix : uint8_t { kKeep, kMix31, kMix211, kMix521, kMix611, kMix233, kMix1411 };

// One output colour: the centre (kKeep) or a mix of the centre with one or
// two neighbours, given by their numbers 1..9 in weight order.
struct Rule {
    uint8_t mix;
    uint8_t first;
    uint8_t second;
};

// One output pixel of one pattern. When testFirst is nonzero the two
// neighbours testFirst and testSecond are compared at run time and the rule
// follows the answer; otherwise both rules are the same.
struct Case {
    uint8_t testFirst;
    uint8_t testSecond;
    Rule ifDifferent;
    Rule ifSame;
};

// The published hq2x case table: for each pattern (bits 0..7 for
// neighbours 1, 2, 3, 4, 6, 7, 8, 9 that differ from the centre) the
// top-left, top-right, bottom-left and bottom-right output pixels.
constexpr std::array<std::array<Case, 4>, 256> kCaseTable = {{
#include "imagelib/hq2x_cases.inc"
}};

// Per-channel weighted sum of up to three colours, divided by the total weight.
uint32_t Blend(uint32_t a, int32_t wa, uint32_t b, int32_t wb, uint32_t c, int32_t wc, int32_t divisor) {
    uint32_t result = 0;
    for (int32_t shift = 0; shift <= 16; shift += 8) {
        const int32_t sum = wa * static_cast<int32_t>((a >> shift) & 0xFF) +
                            wb * static_cast<int32_t>((b >> shift) & 0xFF) +
                            wc * static_cast<int32_t>((c >> shift) & 0xFF);
        result |= static_cast<uint32_t>(sum / divisor) << shift;
    }
    return result;
}

uint32_t Apply(const Rule& rule, const uint32_t* w) {
    const uint32_t e = w[5];
    const uint32_t p = w[rule.first];
    const uint32_t q = w[rule.second];
    switch (rule.mix) {
    case kMix31: return Hq2xMix31(e, p);
    case kMix211: return Hq2xMix211(e, p, q);
    case kMix521: return Hq2xMix521(e, p, q);
    case kMix611: return Hq2xMix611(e, p, q);
    case kMix233: return Hq2xMix233(e, p, q);
    case kMix1411: return Hq2xMix1411(e, p, q);
    default: return e;
    }
}

uint32_t PixelColour(const DibPixel& p) {
    return (uint32_t{p.red} << 16) | (uint32_t{p.green} << 8) | p.blue;
}

// Reads row y (clamped to the image) as colours into row[1..width], with the
// edge colours repeated into row[0] and row[width + 1].
void ReadColourRow(const DibInfo& info, int32_t y, DibPixel* run, uint32_t* row) {
    const int32_t clamped = y < 0 ? 0 : (y >= info.height ? info.height - 1 : y);
    DibReadPixels(&info, 0, clamped, DibRunWord(info.width, 1), kRunRect, run);
    for (int32_t x = 0; x < info.width; ++x) row[x + 1] = PixelColour(run[x]);
    row[0] = row[1];
    row[info.width + 1] = row[info.width];
}

}  // namespace

void Hq2xBuildYuvTable(int32_t* table) {
    for (int32_t index = 0; index < kHq2xYuvEntries; ++index) {
        const int32_t i = index >> 11;
        const int32_t j = (index >> 5) & 63;
        const int32_t k = index & 31;
        const int32_t y = 2 * i + j + 2 * k;
        const int32_t u = 128 + 2 * i - 2 * k;
        const int32_t v = 128 - i + j - k;
        table[index] = (y << 16) | (u << 8) | v;
    }
}

bool Hq2xDiffers(const int32_t* table, int32_t a565, int32_t b565) {
    if (a565 == b565) return false;
    const int32_t a = table[a565 & 0xFFFF];
    const int32_t b = table[b565 & 0xFFFF];
    const int32_t dy = (a & 0xFF0000) - (b & 0xFF0000);
    const int32_t du = (a & 0xFF00) - (b & 0xFF00);
    const int32_t dv = (a & 0xFF) - (b & 0xFF);
    return (dy < 0 ? -dy : dy) > kHq2xYThreshold || (du < 0 ? -du : du) > kHq2xUThreshold ||
           (dv < 0 ? -dv : dv) > kHq2xVThreshold;
}

uint32_t Hq2xMix31(uint32_t a, uint32_t b) { return Blend(a, 3, b, 1, 0, 0, 4); }
uint32_t Hq2xMix211(uint32_t a, uint32_t b, uint32_t c) { return Blend(a, 2, b, 1, c, 1, 4); }
uint32_t Hq2xMix521(uint32_t a, uint32_t b, uint32_t c) { return Blend(a, 5, b, 2, c, 1, 8); }
uint32_t Hq2xMix611(uint32_t a, uint32_t b, uint32_t c) { return Blend(a, 6, b, 1, c, 1, 8); }
uint32_t Hq2xMix233(uint32_t a, uint32_t b, uint32_t c) { return Blend(a, 2, b, 3, c, 3, 8); }
uint32_t Hq2xMix1411(uint32_t a, uint32_t b, uint32_t c) { return Blend(a, 14, b, 1, c, 1, 16); }

void Hq2xKernel(const int32_t* table, const uint32_t* w, uint32_t* block) {
    int32_t yuv565[10];
    for (int32_t k = 1; k <= 9; ++k) yuv565[k] = Hq2xRgb565(w[k]);
    int32_t pattern = 0;
    int32_t bit = 0;
    for (const int32_t k : {1, 2, 3, 4, 6, 7, 8, 9}) {
        if (Hq2xDiffers(table, yuv565[5], yuv565[k])) pattern |= 1 << bit;
        ++bit;
    }
    for (int32_t corner = 0; corner < 4; ++corner) {
        const Case& c = kCaseTable[pattern][corner];
        const bool same = c.testFirst != 0 && !Hq2xDiffers(table, yuv565[c.testFirst], yuv565[c.testSecond]);
        block[corner] = Apply(same ? c.ifSame : c.ifDifferent, w);
    }
}

PackedDib* Hq2xScale(PackedDib* image) {
    DibInfo source;
    if (!DibGetInfo(image, &source) || WorkBuffer() == nullptr) return nullptr;
    if (int64_t{source.width} * 2 > kDibMaxSide || int64_t{source.height} * 2 > kDibMaxSide) return nullptr;
    DibInfo target;
    PackedDib* result = CreateResultBlock(source.width * 2, source.height * 2, 24, 0, &target);
    if (result == nullptr) return nullptr;
    auto* table = reinterpret_cast<int32_t*>(WorkBufferArea(0));
    ProgressBegin(source.height);
    Hq2xBuildYuvTable(table);

    // Three colour rows rotate down the image; they live in run slots 3..5
    // (4 bytes per pixel fit in a slot of 6-byte records).
    DibPixel* run = OperationRun(0);
    DibPixel* top = OperationRun(1);
    DibPixel* bottom = OperationRun(2);
    uint32_t* rows[3] = {reinterpret_cast<uint32_t*>(OperationRun(3)), reinterpret_cast<uint32_t*>(OperationRun(4)),
                         reinterpret_cast<uint32_t*>(OperationRun(5))};
    ReadColourRow(source, -1, run, rows[0]);
    ReadColourRow(source, 0, run, rows[1]);
    const int32_t outWord = DibRunWord(target.width, 1);
    for (int32_t y = 0; y < source.height; ++y) {
        ReadColourRow(source, y + 1, run, rows[2]);
        for (int32_t x = 0; x < source.width; ++x) {
            const uint32_t w[10] = {0,
                                    rows[0][x], rows[0][x + 1], rows[0][x + 2],
                                    rows[1][x], rows[1][x + 1], rows[1][x + 2],
                                    rows[2][x], rows[2][x + 1], rows[2][x + 2]};
            uint32_t block[4];
            Hq2xKernel(table, w, block);
            for (int32_t k = 0; k < 4; ++k) {
                DibPixel& out = (k < 2 ? top : bottom)[2 * x + (k & 1)];
                out = DibPixel{static_cast<uint8_t>(block[k]), static_cast<uint8_t>(block[k] >> 8),
                               static_cast<uint8_t>(block[k] >> 16), 255, 0, 1};
            }
        }
        DibWritePixels(&target, 0, 2 * y, outWord, kRunRect, top);
        DibWritePixels(&target, 0, 2 * y + 1, outWord, kRunRect, bottom);
        if (ProgressTick()) {
            ProgressEnd();
            DibFreeBlock(result);
            return nullptr;
        }
        uint32_t* oldest = rows[0];
        rows[0] = rows[1];
        rows[1] = rows[2];
        rows[2] = oldest;
    }
    ProgressEnd();
    return result;
}
