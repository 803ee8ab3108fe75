// Random palette fill: colours drawn from a hue, saturation and lightness
// range laid out in slots along one of nine position measures, with a tag
// byte per slot for the mask plane and optional interpolation.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "engine/stage_tables.h"
#include "imagelib/colour_word.h"
#include "imagelib/numeric.h"
#include "imagelib/packed_dib.h"

namespace {

constexpr int32_t kHueSteps = 18;
constexpr int32_t kSaturationSteps = 8;
constexpr int32_t kLightnessSteps = 8;
constexpr int32_t kPaletteEntries = kHueSteps * kSaturationSteps * kLightnessSteps;
constexpr int32_t kPaletteDraw = 1000000;
constexpr uint8_t kTagged = 255;

enum Layout : int32_t {
    kBlocks = 0,
    kRows = 1,
    kColumns = 2,
    kFalling = 3,
    kRising = 4,
    kRings = 5,
    kSquares = 6,
    kDiamonds = 7,
    kCrosses = 8,
};

struct PaletteHeader {
    int32_t layout;
    int32_t size;
    int32_t slots;
    int32_t interpolate;
    DibPixel palette[kPaletteEntries];
};

struct PaletteTables {
    PaletteHeader* header;
    int32_t* order;
    DibPixel* current;
    DibPixel* previous;
};

// The stage's tables for `slots` slots; nullptr header when they cannot be made.
PaletteTables TablesFor(CFilterEngine& engine, int32_t slots) {
    const size_t header = (sizeof(PaletteHeader) + 7) & ~size_t{7};
    const size_t bytes = header + static_cast<size_t>(slots) * (sizeof(int32_t) + 2 * sizeof(DibPixel));
    // Every engine has its own stage scratch, which holds the tables of the
    // most slots a selection has.
    static_assert(FitsStageScratch<uint8_t>(((sizeof(PaletteHeader) + 7) & ~size_t{7}) +
                                            2 * size_t{kDibMaxSide} * (sizeof(int32_t) + 2 * sizeof(DibPixel))));
    auto* base = StageTable<uint8_t>(engine, bytes);
    if (base == nullptr) return {nullptr, nullptr, nullptr, nullptr};
    auto* order = reinterpret_cast<int32_t*>(base + header);
    auto* current = reinterpret_cast<DibPixel*>(order + slots);
    return {reinterpret_cast<PaletteHeader*>(base), order, current, current + slots};
}

// Range v of the position measure.
int32_t PositionRange(const CFilterEngine& engine, int32_t layout) {
    const int32_t lines = engine.lineCount;
    const int32_t length = engine.lineLength;
    switch (layout) {
        case kBlocks: return length;
        case kRows: return lines;
        case kFalling:
        case kRising: return lines + length - 1;
        case kRings: return TruncToInt32(engine.farCornerDistance);
        case kSquares: return TruncToInt32(std::max(engine.farEdgeX, engine.farEdgeY));
        case kDiamonds: return TruncToInt32(engine.farEdgeX + engine.farEdgeY);
        case kCrosses: return TruncToInt32(std::min(engine.farEdgeX, engine.farEdgeY));
        default: return length;
    }
}

void DrawRow(CFilterEngine& engine, const PaletteTables& t, DibPixel* row, int32_t tagPercent) {
    const int32_t slots = t.header->slots;
    for (int32_t k = 0; k < slots; ++k) {
        const int64_t draw = engine.StepRandomSeed() % kPaletteDraw;
        row[k] = t.header->palette[draw * kPaletteEntries / kPaletteDraw];
    }
    if (tagPercent <= 99) {
        engine.RandomPermutation(t.order, slots);
        const int32_t tagged = static_cast<int32_t>(int64_t{tagPercent} * slots / 100);
        for (int32_t k = 0; k < tagged; ++k) row[t.order[k]].key = kTagged;
    }
}

// Brings the rows of the blocks layout to where one thread has them before
// line `line` (past the pass's first): each line at a multiple of the slot
// size moves the current row to the previous one and draws a new current
// row from that line's random state, so only the last two such lines
// before `line` count.
void ReplayBlockRows(CFilterEngine& engine, const PaletteTables& t, int32_t line, int32_t tagPercent) {
    const int32_t size = t.header->size;
    const int32_t last = (line - 1) / size * size;
    const int32_t own = engine.randomState;
    for (int32_t start = std::max(last - size, size); start <= last; start += size) {
        std::copy(t.current, t.current + t.header->slots, t.previous);
        engine.randomState = engine.LineSeed(start);
        DrawRow(engine, t, t.current, tagPercent);
    }
    engine.randomState = own;
}

int32_t Interpolated(int32_t rowWeight, int32_t weight, uint8_t currentNext, uint8_t currentHere, uint8_t previousNext,
                     uint8_t previousHere) {
    const int32_t upper = weight * currentNext + (256 - weight) * currentHere;
    const int32_t lower = weight * previousNext + (256 - weight) * previousHere;
    return (rowWeight * upper + (256 - rowWeight) * lower) >> 16;
}

}  // namespace

void CFilterEngine::RandomPaletteFill(int32_t layout, int32_t a, int32_t b, int32_t hue1, int32_t hue2, int32_t sat1,
                                      int32_t sat2, int32_t light1, int32_t light2, int32_t grey) {
    if (!running) {
        AddStage10(&CFilterEngine::RandomPaletteFill, 1, 1, 1, layout, a, b, hue1, hue2, sat1, sat2, light1, light2, grey);
        // Line-local: paints its line and its points of the mask plane from
        // its position, with the rows drawn as on the pass's first line and,
        // in blocks, as on the lines before that start a row of blocks.
        MarkLineLocal(1);
        return;
    }
    if (outputLine == nullptr || lineLength <= 0) return;
    const int32_t kind = layout >= kBlocks && layout <= kCrosses ? layout : kColumns;
    // A slot size below 1 counts as 1.
    const int32_t size = std::max(a, 1);
    const int32_t slots = std::max((std::max(PositionRange(*this, kind), 0) + size - 1) / size, 1);
    const PaletteTables t = TablesFor(*this, slots);
    if (t.header == nullptr) {
        std::copy(inputLine, inputLine + lineLength, outputLine);
        return;
    }
    const int32_t linePosition = lineX + lineY;
    if (firstLine) SetUpAsOnFirstLine([&] {
        PaletteHeader& h = *t.header;
        h.layout = kind;
        h.size = size;
        h.slots = slots;
        h.interpolate = kind >= kRings || a > 1 ? 1 : 0;
        const int32_t hueSpan = hue2 - hue1 + (hue2 < hue1 ? 360 : 0);
        const int32_t s0 = std::min(sat1, sat2);
        const int32_t ds = std::abs(sat2 - sat1);
        const int32_t l0 = std::min(light1, light2);
        const int32_t dl = std::abs(light2 - light1);
        const uint8_t key = b > 99 ? kTagged : 0;
        for (int32_t k = 0; k < kHueSteps; ++k) {
            const int32_t hue = grey != 0 ? -1 : (k * hueSpan / 17 + hue1 + 3600000) % 360;
            for (int32_t j = 0; j < kSaturationSteps; ++j) {
                for (int32_t i = 0; i < kLightnessSteps; ++i) {
                    const int32_t word = (hue + 360) * 65536 + (s0 + j * ds / 7) * 256 + l0 + i * dl / 7;
                    const uint32_t rgb = DecodeColourSpec(word);
                    h.palette[k * 64 + j * 8 + i] = DibPixel{static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8),
                                                             static_cast<uint8_t>(rgb), 255, key, 1};
                }
            }
        }
        DrawRow(*this, t, t.current, b);
        DrawRow(*this, t, t.previous, b);
        if (kind != kBlocks) std::copy(t.current, t.current + slots, t.previous);
    });
    if (kind == kBlocks && linePosition > 0) {
        if (firstLine) ReplayBlockRows(*this, t, linePosition, b);
        if (linePosition % size == 0) {
            std::copy(t.current, t.current + slots, t.previous);
            DrawRow(*this, t, t.current, b);
        }
    }

    const bool interpolate = t.header->interpolate != 0;
    const int32_t rowWeight = TruncToInt32((static_cast<double>(linePosition) / size - linePosition / size) * 256);
    int32_t x = lineX;
    int32_t y = lineY;
    for (int32_t j = 0; j < lineLength; ++j, x += stepX, y += stepY) {
        double position = 0.0;
        const double dx = x - centreX;
        const double dy = y - centreY;
        switch (kind) {
            case kRows: position = linePosition; break;
            case kFalling: position = j + linePosition; break;
            case kRising: position = lineLength - 1 - j + linePosition; break;
            case kRings: position = std::sqrt(dx * dx + dy * dy); break;
            case kSquares: position = std::max(std::fabs(dx), std::fabs(dy)); break;
            case kDiamonds: position = std::fabs(dx) + std::fabs(dy); break;
            case kCrosses: position = std::min(std::fabs(dx), std::fabs(dy)); break;
            default: position = j; break;
        }
        uint8_t* mask = maskLine != nullptr ? maskLine + static_cast<int64_t>(j) * maskStep : nullptr;
        DibPixel& out = outputLine[j];
        if (!interpolate) {
            const DibPixel& slot = t.current[(TruncToInt32(position) / size) % slots];
            out = slot;
            if (mask != nullptr) *mask = slot.key;
            continue;
        }
        const double along = position / size;
        const int32_t whole = TruncToInt32(along);
        const int32_t n = whole % slots;
        const int32_t next = (n + 1) % slots;
        const int32_t weight = TruncToInt32((along - whole) * 256);
        const DibPixel* c = t.current;
        const DibPixel* p = t.previous;
        out.blue = static_cast<uint8_t>(Interpolated(rowWeight, weight, c[next].blue, c[n].blue, p[next].blue, p[n].blue));
        out.green = static_cast<uint8_t>(Interpolated(rowWeight, weight, c[next].green, c[n].green, p[next].green, p[n].green));
        out.red = static_cast<uint8_t>(Interpolated(rowWeight, weight, c[next].red, c[n].red, p[next].red, p[n].red));
        const int32_t key = Interpolated(rowWeight, weight, c[next].key, c[n].key, p[next].key, p[n].key);
        if (mask != nullptr) *mask = static_cast<uint8_t>(key);
    }
}
