// The screen mask: a repeating cell of colour masks and levels laid over
// the image, as seen through a display screen, a shadow mask or an
// embossed plate, mixed with the input.

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "engine/filter_engine.h"
#include "engine/stage_tables.h"

namespace {

// Every cell built below is at most 8 entries wide and high, so the 16 x 16 array leaves room to
// spare; the used part is held in width and height.
constexpr int32_t kCellSide = 16;
// Flag bits above the low byte, which selects the cell type: the mirrors reflect a pixel's
// position across the selection before the cell is looked up, and the transpose swaps the mirrored
// column and row.
constexpr uint32_t kMirrorX = 0x20000000u;
constexpr uint32_t kMirrorY = 0x40000000u;
constexpr uint32_t kTranspose = 0x80000000u;

// Each entry has a colour mask that is ANDed with the input channel, and a level that picks the
// channel's gain from the state's gain table.
struct ScreenEntry {
    uint8_t blue;
    uint8_t green;
    uint8_t red;
    uint8_t level;
};

// Lives in the stage scratch; it is built on a pass's first line and read by every later line, so
// the cell follows from the flags alone.
struct ScreenMaskState {
    // The used extent of the cell, and the modulus by which the cell repeats across the image.
    int32_t width;
    int32_t height;
    // Multipliers out of 128: level 128 leaves a masked channel as it is, and levels above it
    // climb twice as fast, so 192 gives 256 (a doubling) and 255 gives 382.
    int32_t gain[256];
    ScreenEntry cell[kCellSide][kCellSide];  // [column][row]
};
static_assert(FitsStageScratch<ScreenMaskState>(1));

// Entries at level 128 only mask; kRed passes the red channel alone, since fields run blue, green,
// red.
constexpr ScreenEntry kBlack{0, 0, 0, 128};
constexpr ScreenEntry kRed{0, 0, 255, 128};
constexpr ScreenEntry kGreen{0, 255, 0, 128};
constexpr ScreenEntry kBlue{255, 0, 0, 128};
constexpr ScreenEntry kWhite{255, 255, 255, 128};

// Level bitmaps, rows top to bottom: codes 0..4 for the levels 0, 64, 128,
// 192 and 255, larger bytes the level itself.
struct LevelBitmap {
    int32_t width;
    int32_t height;
    uint8_t rows[64];
};
// Indexed by cell type minus kFirstBitmapType, with each bitmap's rows read width bytes at a time.
const LevelBitmap kLevelBitmaps[] = {
    {3, 3, {255, 128, 128, 128, 128, 128, 128, 128, 128}},
    {8, 8, {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 1, 1, 2, 2, 2, 2, 2, 1, 0, 0, 3, 2, 2,
            2, 2, 1, 0, 0, 3, 2, 2, 2, 2, 2, 3, 3, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2}},
    {8, 8, {0, 0, 2, 2, 2, 2, 1, 1, 0, 2, 2, 2, 2, 2, 2, 1, 2, 2, 2, 3, 1, 2, 2, 2, 2, 2, 3, 3, 1, 1, 2, 2,
            2, 2, 1, 1, 0, 0, 2, 2, 2, 2, 2, 1, 0, 2, 2, 2, 1, 2, 2, 2, 2, 2, 2, 3, 1, 1, 2, 2, 2, 2, 3, 3}},
    {8, 8, {2, 2, 2, 0, 1, 3, 2, 2, 2, 2, 0, 1, 2, 1, 3, 2, 2, 0, 1, 3, 2, 0, 1, 3, 2, 1, 3, 2, 2, 2, 0, 1,
            1, 3, 2, 2, 2, 2, 2, 0, 2, 1, 3, 2, 2, 2, 0, 1, 2, 0, 1, 3, 2, 0, 1, 3, 2, 2, 0, 1, 2, 1, 3, 2}},
    {8, 8, {3, 3, 3, 3, 1, 3, 3, 3, 3, 3, 3, 1, 2, 1, 3, 3, 3, 3, 1, 2, 2, 2, 1, 3, 3, 1, 2, 2, 2, 2, 2, 1,
            1, 2, 2, 2, 2, 2, 2, 2, 3, 1, 2, 2, 2, 2, 2, 1, 3, 3, 1, 2, 2, 2, 1, 3, 3, 3, 3, 1, 2, 1, 3, 3}},
    {4, 4, {64, 64, 192, 64, 64, 64, 192, 64, 192, 192, 192, 192, 64, 64, 192, 64}},
    {8, 8, {1, 1, 2, 3, 2, 1, 1, 1, 2, 2, 2, 3, 2, 1, 2, 2, 3, 3, 3, 3, 2, 1, 2, 3, 2, 2, 2, 2, 2, 1, 2, 3,
            1, 1, 1, 1, 1, 1, 2, 3, 1, 1, 2, 2, 2, 2, 2, 3, 1, 1, 2, 3, 3, 3, 3, 3, 1, 1, 2, 3, 2, 2, 2, 2}},
    {8, 8, {3, 1, 0, 0, 1, 2, 3, 2, 3, 2, 1, 1, 2, 3, 2, 1, 2, 3, 2, 1, 3, 2, 1, 0, 1, 2, 3, 2, 3, 1, 1, 0,
            0, 1, 1, 3, 2, 3, 2, 1, 0, 1, 2, 3, 1, 2, 3, 2, 1, 2, 3, 2, 1, 1, 2, 3, 2, 3, 2, 1, 0, 0, 1, 3}},
    {8, 8, {0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 3, 3, 3, 3, 3, 2, 0, 3, 2, 2, 2, 2, 2, 1, 0, 2, 1, 1, 1, 1, 1, 1,
            0, 0, 0, 0, 0, 0, 0, 0, 3, 3, 3, 2, 0, 3, 3, 3, 2, 2, 2, 1, 0, 3, 2, 2, 1, 1, 1, 1, 0, 2, 1, 1}},
    {8, 8, {0, 3, 1, 0, 0, 3, 1, 0, 3, 2, 2, 1, 0, 0, 0, 0, 2, 2, 2, 2, 1, 0, 0, 3, 2, 2, 2, 1, 0, 0, 3, 2,
            2, 2, 1, 0, 0, 3, 2, 2, 2, 1, 0, 0, 3, 2, 2, 2, 1, 0, 0, 3, 2, 2, 2, 2, 0, 0, 0, 0, 3, 2, 2, 1}},
};
// Types 5 to 14 take the ten level bitmaps in order.
constexpr int32_t kFirstBitmapType = 5;
constexpr int32_t kLastType = 14;

// Fills width x height entries with white and, with a bitmap, takes each
// entry's level from it row by row.
void ExpandScreenCell(ScreenMaskState& s, int32_t width, int32_t height, const uint8_t* bitmap) {
    // A byte of 5 or more is taken as a level, so the 3 x 3 bitmap's 255 and 128 stand as they
    // are, while 0 to 4 are codes.
    static constexpr uint8_t kCodeLevels[5] = {0, 64, 128, 192, 255};
    s.width = width;
    s.height = height;
    for (int32_t row = 0; row < height; ++row) {
        for (int32_t column = 0; column < width; ++column) {
            ScreenEntry& e = s.cell[column][row];
            // White masks let every channel bit through, so only the level tells entries apart.
            e = kWhite;
            if (bitmap == nullptr) continue;
            const uint8_t code = bitmap[row * width + column];
            e.level = code < 5 ? kCodeLevels[code] : code;
        }
    }
}

// A cell of coloured entries at level 128, rows of letters R, G, B, K.
void ColourCell(ScreenMaskState& s, int32_t width, int32_t height, const char* rows) {
    // Sets the extent before every entry is overwritten; any letter other than R, G or B gives
    // black, which masks a channel to 0.
    ExpandScreenCell(s, width, height, nullptr);
    for (int32_t row = 0; row < height; ++row) {
        for (int32_t column = 0; column < width; ++column) {
            const char c = rows[row * width + column];
            s.cell[column][row] = c == 'R' ? kRed : c == 'G' ? kGreen : c == 'B' ? kBlue : kBlack;
        }
    }
}

void BuildScreenCell(ScreenMaskState& s, int32_t type) {
    // Rebuilt with the cell on each pass's first line, the same for every type.
    for (int32_t k = 0; k < 256; ++k) s.gain[k] = k <= 128 ? k : 2 * k - 128;
    switch (type) {
        case 0: {
            // Bytes 0 and 64 here are read as the code 0 and the level 64.
            static constexpr uint8_t kBead[9] = {192, 160, 64, 160, 128, 96, 64, 96, 0};
            ExpandScreenCell(s, 3, 3, kBead);
            return;
        }
        case 1: {
            static constexpr int32_t kLeftLevels[8] = {128, 136, 144, 152, 144, 136, 128, 64};
            static constexpr int32_t kRightLevels[8] = {144, 136, 128, 64, 128, 136, 144, 152};
            static constexpr ScreenEntry kColumns[4] = {kRed, kGreen, kBlue, kBlack};
            ExpandScreenCell(s, 8, 8, nullptr);
            // Columns 0 to 3 take the left levels and 4 to 7 the right ones; column % 4 cycles
            // red, green, blue, black, and one row per half (7 on the left, 3 on the right) is
            // black.
            for (int32_t column = 0; column < 8; ++column) {
                const bool left = column < 4;
                for (int32_t row = 0; row < 8; ++row) {
                    ScreenEntry e = row == (left ? 7 : 3) ? kBlack : kColumns[column % 4];
                    e.level = static_cast<uint8_t>(left ? kLeftLevels[row] : kRightLevels[row]);
                    s.cell[column][row] = e;
                }
            }
            return;
        }
        case 2: ColourCell(s, 6, 4, "RRGGBBRRGGBBGBBRRGGBBRRG"); return;
        case 3: ColourCell(s, 6, 6, "RRGGBBRGGBBRGGBBRRGBBRRGBBRRGGBRRGGB"); return;
        case 4: ColourCell(s, 1, 3, "RGB"); return;
        default: break;
    }
    // Types 5 to 14 take a level bitmap over white entries.
    if (type >= kFirstBitmapType && type <= kLastType) {
        const LevelBitmap& b = kLevelBitmaps[type - kFirstBitmapType];
        ExpandScreenCell(s, b.width, b.height, b.rows);
        return;
    }
    // Types the list does not hold: the cell that changes nothing.
    ExpandScreenCell(s, 1, 1, nullptr);
}

}  // namespace

void CFilterEngine::ScreenMaskPattern(int32_t flags, int32_t entrySize, int32_t mix) {
    if (!running) {
        // The entry size is clamped to 1..8 when the stage is queued, and clamped again when it
        // runs.
        AddStage3(&CFilterEngine::ScreenMaskPattern, 1, 1, 1, flags, std::clamp(entrySize, 1, 8), mix);
        // Line-local: paints its line from its position; the screen cell depends on the arguments alone.
        MarkLineLocal(1);
        return;
    }
    // Lines of zero or one pixel are copied through unchanged; a negative length copies nothing.
    if (lineLength < 2) {
        std::memcpy(outputLine, inputLine, sizeof(DibPixel) * static_cast<size_t>(std::max(lineLength, 0)));
        return;
    }
    ScreenMaskState& s = *StageScratchAs<ScreenMaskState>(*this);
    // The cell is built only on the first line; every later line of the pass reads the scratch as
    // it was left.
    if (firstLine) BuildScreenCell(s, flags & 0xFF);
    const uint32_t bits = static_cast<uint32_t>(flags);
    const int32_t a = std::clamp(entrySize, 1, 8);
    // Mix is a percentage turned into a weight out of 256: 100 gives 256 (the screen alone) and 50
    // gives 128.
    const int32_t w = mix * 256 / 100;
    int32_t x = lineX;
    int32_t y = lineY;
    for (int32_t i = 0; i < lineLength; ++i, x += stepX, y += stepY) {
        int32_t px = (bits & kMirrorX) ? selection.width - 1 - x : x;
        int32_t py = (bits & kMirrorY) ? selection.height - 1 - y : y;
        if (bits & kTranspose) std::swap(px, py);
        // Each entry covers a x a pixels; with a = 2 and a 3-wide cell, px = 7 falls in column (7
        // / 2) % 3 = 0.
        const ScreenEntry& e = s.cell[(px / a) % s.width][(py / a) % s.height];
        const int32_t gain = s.gain[e.level];
        const DibPixel& in = inputLine[i];
        DibPixel& out = outputLine[i];
        const auto mask = [&](uint8_t m, uint8_t channel) {
            // The masked channel is scaled by gain / 128, clamped, then mixed with the unmasked
            // input; level 255 on a channel of 200 gives 200 * 382 >> 7 = 596, clamped to 255, and
            // w = 128 gives (128 * 255 + 128 * 200) >> 8 = 227.
            const int32_t v = std::clamp(((m & channel) * gain) >> 7, 0, 255);
            return static_cast<uint8_t>((w * v + (256 - w) * channel) >> 8);
        };
        // Only the colour channels are written here; the output's alpha is left as it was.
        out.blue = mask(e.blue, in.blue);
        out.green = mask(e.green, in.green);
        out.red = mask(e.red, in.red);
    }
}
