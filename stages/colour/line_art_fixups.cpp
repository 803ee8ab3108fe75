/*
 * Runs line-art, channel-sort and edge-cutting stages of the filter engine, each registering
 * itself when the engine is not running. The line-art stages change the working image in place:
 * DrawLineEndPads stamps white squares on free line ends, and ExtendLineEnds removes isolated
 * dots, marks one-pixel extensions with blue 127 and, after the last line, copies green into blue
 * and red. The sorts count channels into the engine's histogram and hand them back in ascending
 * order through RankCursor, along one line or along a spiral whose state SpiralState carries
 * across lines. AlphaEdgeCutter reads a copy in auxImage1 and writes diamonds into the working
 * image.
 */
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/filter_engine.h"
#include "engine/stage_tables.h"
#include "imagelib/work_buffer.h"
#include "stages/colour/write_options_scope.h"

// Line-art fix-ups (pads on free line ends, dots removed and ends
// lengthened, a distance spread along the line), channel sorts along a line
// or a spiral, and an edge cutter that bites into the opaque region.

namespace {

constexpr int32_t kBlackLine = 0;
constexpr int32_t kWhiteLine = 255;
constexpr uint8_t kExtensionBlue = 127;
constexpr int32_t kMostBiteRadius = 1024;
constexpr int32_t kChanceScale = 10000;

// Takes the ranked values of one channel in ascending order from its counts.
struct RankCursor {
    // value is the current bin and taken how many of its counts are already handed out.
    int32_t value;
    uint32_t taken;
};

// Skips bins whose counts are used up, then hands out one more of the current bin: counts of 2 at
// 0 and 1 at 3 give 0, 0, 3. Past the total it keeps returning the last bin.
uint8_t NextSmallest(const uint32_t* counts, RankCursor& cursor) {
    while (cursor.taken >= counts[cursor.value] && cursor.value < kHistogramBins - 1) {
        ++cursor.value;
        cursor.taken = 0;
    }
    ++cursor.taken;
    return static_cast<uint8_t>(cursor.value);
}

void ClearChannelCounts(CFilterEngine& e) {
    std::memset(e.histogram, 0, sizeof(e.histogram));
    std::memset(e.histogramSum, 0, sizeof(e.histogramSum));
    e.histogramTotal = 0;
}

void CountChannels(CFilterEngine& e, const DibPixel* pixels, int32_t n) {
    for (int32_t i = 0; i < n; ++i) {
        const DibPixel& p = pixels[i];
        ++e.histogram[kHistogramRed][p.red];
        ++e.histogram[kHistogramGreen][p.green];
        ++e.histogram[kHistogramBlue][p.blue];
        e.histogramSum[kHistogramRed] += p.red;
        e.histogramSum[kHistogramGreen] += p.green;
        e.histogramSum[kHistogramBlue] += p.blue;
    }
    // A negative n adds nothing to the total.
    e.histogramTotal += static_cast<uint32_t>(std::max(n, 0));
}

// The next smallest red, green and blue, each channel on its own.
void TakeSmallest(CFilterEngine& e, RankCursor* cursors, DibPixel& p) {
    p.red = NextSmallest(e.histogram[kHistogramRed], cursors[0]);
    p.green = NextSmallest(e.histogram[kHistogramGreen], cursors[1]);
    p.blue = NextSmallest(e.histogram[kHistogramBlue], cursors[2]);
}

int32_t PixelLuma(const DibPixel& p) { return Luminance(p.red, p.green, p.blue); }

// The spiral's state between lines; the cursor and the position carry over.
struct SpiralState {
    int32_t done;
    int32_t direction;
    RankCursor cursors[3];
    int32_t x;
    int32_t y;
    // points holds x, y pairs relative to the selection's top-left for one line's worth of cells;
    // pixels and values hold those cells' records and sorted colours.
    int32_t points[2 * kWorkLineRecords];
    DibPixel pixels[kWorkLineRecords];
    DibPixel values[kWorkLineRecords];
};
static_assert(FitsStageScratch<SpiralState>(1));

constexpr int32_t kSpiralStepX[4] = {1, 0, -1, 0};  // right, down, left, up
constexpr int32_t kSpiralStepY[4] = {0, 1, 0, -1};
// Five tries go round all four directions from the current one before the walk stops.
constexpr int32_t kSpiralTries = 5;

// The edge cutter's tables: the diamond's (dx, dy) pairs, one pixel per
// point of it, and a line of the auxiliary copy.
struct BiteTables {
    int32_t count;
    int32_t* offsets;
    DibPixel* diamond;
    DibPixel* line;
};

// Cells with |dx| + |dy| <= r: radius 1 gives 5 and radius 2 gives 13.
int32_t DiamondCount(int32_t r) { return 2 * r * r + 2 * r + 1; }

BiteTables BiteTablesFor(CFilterEngine& e, int32_t r) {
    BiteTables t{DiamondCount(r), nullptr, nullptr, nullptr};
    const size_t offsetBytes = 2 * sizeof(int32_t) * static_cast<size_t>(t.count);
    // One table holds the offsets, then count diamond pixels, then a work line; if it cannot be
    // had, the pointers stay null and the caller returns.
    const size_t bytes = offsetBytes + sizeof(DibPixel) * (static_cast<size_t>(t.count) + kWorkLineRecords);
    uint8_t* table = StageTable<uint8_t>(e, bytes);
    if (table == nullptr) return t;
    t.offsets = reinterpret_cast<int32_t*>(table);
    t.diamond = reinterpret_cast<DibPixel*>(table + offsetBytes);
    t.line = t.diamond + t.count;
    return t;
}

}  // namespace

void CFilterEngine::DrawLineEndPads(int32_t half, int32_t threshold) {
    if (!running) {
        AddStage2(&CFilterEngine::DrawLineEndPads, 1, 1, 0, std::clamp(half, 0, kDibMaxSide), threshold);
        return;
    }
    uint8_t* on = StageScratchAs<uint8_t>(*this);
    if (firstLine) {
        // on[v] marks luma levels at or above threshold as line pixels.
        for (int32_t v = 0; v < kHistogramBins; ++v) on[v] = v >= threshold ? 1 : 0;
    }
    const DibPixel* above = window[kWindowCentre - 1];
    const DibPixel* line = window[kWindowCentre];
    const DibPixel* below = window[kWindowCentre + 1];
    const int32_t side = 2 * half + 1;
    WriteOptionsScope keep(workingImage);
    // Step 0 lets the single whitePixel record fill the whole square, with the write options held
    // by keep.
    workingImage.recordStep = 0;
    for (int32_t j = 0; j < lineLength; ++j) {
        if (!on[PixelLuma(line[j])]) continue;
        int32_t neighbours = on[PixelLuma(line[j - 1])] + on[PixelLuma(line[j + 1])];
        for (int32_t d = -1; d <= 1; ++d) neighbours += on[PixelLuma(above[j + d])] + on[PixelLuma(below[j + d])];
        // A line pixel with exactly one of its eight neighbours on is a free end, and gets a white
        // square of side 2 * half + 1 centred on it.
        if (neighbours != 1) continue;
        DibWritePixels(&workingImage, lineImageX + j * stepX - half, lineImageY + j * stepY - half,
                       DibRunWord(side, side), kRunRect, &whitePixel);
    }
}

void CFilterEngine::ExtendLineEnds() {
    if (!running) {
        AddStage0(&CFilterEngine::ExtendLineEnds, 1, 0, 0);
        return;
    }
    // Neighbours of the 3 x 3 block in the order they are tried.
    constexpr int32_t kNeighbours[8] = {0, 1, 2, 3, 5, 6, 7, 8};
    for (int32_t j = 0; j < lineLength; ++j) {
        const int32_t x = lineImageX + j * stepX;
        const int32_t y = lineImageY + j * stepY;
        DibPixel block[9];
        DibReadPixels(&workingImage, x - 1, y - 1, DibRunWord(3, 3), kRunRect, block);
        const DibPixel& centre = block[4];
        // Only pixels black in blue and green are line pixels, so an extension written earlier in
        // this pass, with blue 127, is not extended again.
        if (centre.blue != kBlackLine || centre.green != kBlackLine) continue;
        int32_t greens = 0;
        for (int32_t k : kNeighbours) greens += block[k].green;
        // All eight neighbours white: an isolated dot, painted white.
        if (greens == 8 * kWhiteLine) {
            DibWritePixels(&workingImage, x, y, DibRunWord(1, 1), kRunRect, &whitePixel);
        } else if (greens == 7 * kWhiteLine) {
            // Seven whites' worth, as with one black neighbour: the pixel opposite that neighbour
            // gets the centre's copy with blue 127; a neighbour at k = 5, on the right, puts the
            // write at x - 1, y.
            for (int32_t k : kNeighbours) {
                if (block[k].green != kBlackLine) continue;
                DibPixel extension = centre;
                extension.blue = kExtensionBlue;
                DibWritePixels(&workingImage, x - (k % 3 - 1), y - (k / 3 - 1), DibRunWord(1, 1), kRunRect,
                               &extension);
                break;
            }
        }
    }
    // Once every line is done, each selection row copies green into blue and red, so the blue 127
    // marks take the line's green.
    if (!lastLine) return;
    DibPixel* row = StageScratchAs<DibPixel>(*this);
    const int32_t word = DibRunWord(selection.width, 1);
    for (int32_t y = selection.top; y < selection.bottom; ++y) {
        DibReadPixels(&workingImage, selection.left, y, word, kRunRect, row);
        for (int32_t i = 0; i < selection.width; ++i) row[i].blue = row[i].red = row[i].green;
        DibWritePixels(&workingImage, selection.left, y, word, kRunRect, row);
    }
}

void CFilterEngine::ChannelDistanceTransform(int32_t step) {
    if (!running) {
        // Steps past a byte's range act as the range's ends.
        AddStage1(&CFilterEngine::ChannelDistanceTransform, 1, 1, 1, std::clamp(step, -255, 255));
        // Line-local: spreads along its own input line, both ways.
        MarkLineLocal(1);
        return;
    }
    const int32_t n = lineLength;
    if (n <= 0) return;
    std::memcpy(outputLine, inputLine, static_cast<size_t>(n) * sizeof(DibPixel));
    // A negative step would carry values below 0.
    const auto spread = [step](uint8_t& value, uint8_t from) {
        value = static_cast<uint8_t>(std::min<int32_t>(value, std::max(from + step, 0)));
    };
    // The forward pass caps each channel at its left neighbour plus step and the backward pass at
    // its right neighbour plus step: with step 10, 0 255 255 255 becomes 0 10 20 30.
    for (int32_t i = 1; i < n; ++i) {
        spread(outputLine[i].blue, outputLine[i - 1].blue);
        spread(outputLine[i].green, outputLine[i - 1].green);
        spread(outputLine[i].red, outputLine[i - 1].red);
    }
    for (int32_t i = n - 2; i >= 0; --i) {
        spread(outputLine[i].blue, outputLine[i + 1].blue);
        spread(outputLine[i].green, outputLine[i + 1].green);
        spread(outputLine[i].red, outputLine[i + 1].red);
    }
}

void CFilterEngine::SortLineChannels(int32_t flags) {
    if (!running) {
        AddStage1(&CFilterEngine::SortLineChannels, 1, 1, 1, flags);
        return;
    }
    const int32_t n = lineLength;
    if (n <= 0) return;
    static_assert(FitsStageScratch<int32_t>(kWorkLineRecords));
    int32_t* position = StageScratchAs<int32_t>(*this);
    if (firstLine) {
        // Bit 1 fills the line from both ends inward; bit 0 reverses the order.
        for (int32_t k = 0; k < n; ++k) position[k] = (flags & 2) == 0 ? k : (k % 2 == 0 ? k / 2 : n - 1 - k / 2);
        if ((flags & 1) != 0) std::reverse(position, position + n);
    }
    // The copy keeps each record's other bytes; blue, green and red are then each sorted on their
    // own, so one pixel's channels may come from different inputs.
    std::memcpy(outputLine, inputLine, static_cast<size_t>(n) * sizeof(DibPixel));
    ClearChannelCounts(*this);
    CountChannels(*this, inputLine, n);
    RankCursor cursors[3] = {};
    // The smallest values go to position[0], the next to position[1], and so on.
    for (int32_t k = 0; k < n; ++k) TakeSmallest(*this, cursors, outputLine[position[k]]);
}

void CFilterEngine::SortChannelsSpiral() {
    if (!running) {
        AddStage0(&CFilterEngine::SortChannelsSpiral, 1, 0, 0);
        return;
    }
    const int32_t w = selection.width;
    const int32_t h = selection.height;
    const int64_t cells = int64_t{w} * h;
    SpiralState& s = *StageScratchAs<SpiralState>(*this);
    uint8_t* visited = nullptr;
    // The first line counts the whole selection and starts the walk at the top-left cell heading
    // right; the visited map lives in a run block that later lines look up again.
    if (firstLine) {
        visited = static_cast<uint8_t*>(AllocateRunBlock(kRunBlockOwnerSpiralMap, cells));
        if (visited == nullptr) return;
        ClearChannelCounts(*this);
        for (int32_t y = selection.top; y < selection.bottom; ++y) {
            DibReadPixels(&workingImage, selection.left, y, DibRunWord(w, 1), kRunRect, s.pixels);
            CountChannels(*this, s.pixels, w);
        }
        visited[0] = 1;
        s.done = 0;
        s.direction = 0;
        std::memset(s.cursors, 0, sizeof(s.cursors));
        s.x = 0;
        s.y = 0;
    } else {
        visited = static_cast<uint8_t*>(RunBlockOf(kRunBlockOwnerSpiralMap, cells));
        if (visited == nullptr) return;
    }
    // Once the walk is boxed in, later lines write nothing.
    if (s.done) return;
    int32_t count = 0;
    // Each line places up to lineLength values along a walk that turns right, down, left, up
    // whenever the next cell is outside or visited, so the smallest values ring the edge and the
    // largest end in the middle.
    while (count < lineLength) {
        TakeSmallest(*this, s.cursors, s.values[count]);
        s.points[2 * count] = s.x;
        s.points[2 * count + 1] = s.y;
        ++count;
        bool moved = false;
        for (int32_t t = 0; t < kSpiralTries && !moved; ++t) {
            const int32_t nx = s.x + kSpiralStepX[s.direction];
            const int32_t ny = s.y + kSpiralStepY[s.direction];
            uint8_t* cell = nx >= 0 && nx < w && ny >= 0 && ny < h ? &visited[int64_t{ny} * w + nx] : nullptr;
            if (cell != nullptr && *cell == 0) {
                *cell = 1;
                s.x = nx;
                s.y = ny;
                moved = true;
            } else {
                s.direction = (s.direction + 1) & 3;
            }
        }
        // The cell just placed is the last one, as no direction is free.
        if (!moved) {
            s.done = 1;
            break;
        }
    }
    // The pixels keep their other bytes; only the colour is sorted in.
    DibReadPixels(&workingImage, selection.left, selection.top, count, DibOffsets(s.points), s.pixels);
    for (int32_t i = 0; i < count; ++i) {
        s.pixels[i].red = s.values[i].red;
        s.pixels[i].green = s.values[i].green;
        s.pixels[i].blue = s.values[i].blue;
    }
    DibWritePixels(&workingImage, selection.left, selection.top, count, DibOffsets(s.points), s.pixels);
}

void CFilterEngine::AlphaEdgeCutter(int32_t type, int32_t radius, int32_t reach, int32_t probability) {
    if (!running) {
        // Asks for auxImage1, which the running stage reads as the selection's pixels from before
        // the white fill.
        wantAuxImage1 = 1;
        // The diamond's tables grow with the square of the radius.
        AddStage4(&CFilterEngine::AlphaEdgeCutter, 1, 0, 0, type, std::clamp(radius, 0, kMostBiteRadius), reach,
                  std::clamp(probability, -kChanceScale, kChanceScale));
        return;
    }
    // A diamond wider than the selection's two sides reaches no further pixel.
    const int32_t r = std::clamp(radius, 0, std::min(kMostBiteRadius, selection.width + selection.height));
    const BiteTables t = BiteTablesFor(*this, r);
    if (t.offsets == nullptr || auxImage1.bits == nullptr) return;
    if (firstLine) {
        CopySelectionLines(&auxImage1, &workingImage);
        {
            WriteOptionsScope keep(workingImage);
            workingImage.recordStep = 0;
            DibWritePixels(&workingImage, selection.left, selection.top,
                           DibRunWord(selection.width, selection.height), kRunRect, &whitePixel);
        }
        int32_t k = 0;
        // The diamond's offsets are listed row by row, from dy = -r down.
        for (int32_t dy = -r; dy <= r; ++dy) {
            for (int32_t dx = -r; dx <= r; ++dx) {
                if (std::abs(dx) + std::abs(dy) > r) continue;
                t.offsets[2 * k] = dx;
                t.offsets[2 * k + 1] = dy;
                ++k;
            }
        }
    }
    ReadLineFrom(&auxImage1, t.line);
    const int32_t chance = std::abs(std::clamp(probability, -kChanceScale, kChanceScale));
    for (int32_t j = 0; j < lineLength; ++j) {
        const int32_t x = lineImageX + j * stepX;
        const int32_t y = lineImageY + j * stepY;
        DibPixel here{};
        DibReadPixels(&workingImage, x, y, DibRunWord(1, 1), kRunRect, &here);
        // A pixel a diamond has already written has alpha below 255 and is skipped; a negative
        // probability also skips pixels not opaque in the copy.
        if (here.alpha != 255 || (probability < 0 && t.line[j].alpha != 255)) continue;
        // Chance is out of 10000: probability 2500 lets a pixel through when the draw mod 10000 is
        // below 2500.
        if (StepRandomSeed() % kChanceScale >= chance) continue;
        const int32_t s2 = StepRandomSeed();
        const int32_t near = s2 % kChanceScale;
        const int32_t back = near - kChanceScale;
        int64_t ox = 0;
        int64_t oy = 0;
        // Types 0..3 look toward larger y, smaller y, larger x or smaller x by up to reach pixels,
        // and other types anywhere within reach on both axes; with reach 40 and near 5000, type 0
        // looks 20 pixels along y.
        switch (type) {
            case 0: oy = near; break;
            case 1: oy = back; break;
            case 2: ox = near; break;
            case 3: ox = back; break;
            default:
                ox = s2 % (2 * kChanceScale) - kChanceScale;
                oy = StepRandomSeed() % (2 * kChanceScale) - kChanceScale;
                break;
        }
        const int64_t tx = x + reach * ox / kChanceScale;
        const int64_t ty = y + reach * oy / kChanceScale;
        if (tx < 0 || tx >= auxImage1.width || ty < 0 || ty >= auxImage1.height) continue;
        DibPixel target{};
        DibReadPixels(&auxImage1, static_cast<int32_t>(tx), static_cast<int32_t>(ty), DibRunWord(1, 1), kRunRect,
                      &target);
        // A bite needs a target inside and not opaque; the diamond around the pixel is then copied
        // from auxImage1 with the target's alpha, at least 1.
        if (!target.inside || target.alpha == 255) continue;
        const uint8_t alpha = std::max<uint8_t>(target.alpha, 1);
        DibReadPixels(&auxImage1, x, y, t.count, DibOffsets(t.offsets), t.diamond);
        for (int32_t i = 0; i < t.count; ++i) t.diamond[i].alpha = alpha;
        DibWritePixels(&workingImage, x, y, t.count, DibOffsets(t.offsets), t.diamond);
    }
}
