/*
 * Draws white head-up display widgets over the working image at cells of a 10 x 10 grid, all on
 * the first line of a one-pass stage. When the engine is not running, HudWidgetGrid only queues
 * itself. When running, it calls ReadLineFrom on every line, and on the first line it draws every
 * widget: it orders the 100 cell indices with RandomPermutation, moves each cell by a position
 * argument, and picks the widget kind from the draw index. HudRandomBars, HudWaveform and
 * HudBarStack each advance their own copy of the seed they are given, so their pattern depends
 * only on that seed; the grid passes each call a fresh StepRandomSeed value.
 */
#include "stages/colour/hud_widgets.h"

#include <algorithm>
#include <cmath>

#include "engine/filter_engine.h"
#include "engine/random_seed.h"
#include "engine/stage_tables.h"
#include "imagelib/drawing.h"
#include "imagelib/numeric.h"

// Head-up display widgets: white crosshairs, rings, dot grids, level bars,
// waveforms and frames at random cells of a 10 x 10 grid.

namespace {

struct Box {
    int32_t left, top, right, bottom;
};
// Orders the corners whatever order the caller gives them in: (10, 5, 2, 8) gives left 2, top 5,
// right 10, bottom 8.
Box BoxOf(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    return Box{std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
}

// Draws from a seed copy: the next value of the generator.
int32_t Draw(int32_t& seed) {
    // The seed is the caller's by-value parameter, so each helper advances a private sequence and
    // leaves the engine's generator alone.
    seed = NextRandomSeed(seed);
    return seed;
}

// The cell count is kGridSide squared; the permutation and the cell wrap-around both use it.
constexpr int32_t kCells = 100;
constexpr int32_t kGridSide = 10;
constexpr int32_t kWidgetTypes = 10;
constexpr int32_t kPositionArguments = 10;

}  // namespace

void HudThickRing(const DibInfo* image, int32_t x, int32_t y, int32_t c, int32_t d, const DibPixel* pixel) {
    // A negative thickness draws nothing, and 0 draws one circle; with c 8 and d 1 the radii are
    // 7, 8 and 9.
    if (d < 0) return;
    for (int32_t radius = c - d; radius <= c + d; ++radius) DrawCircle(image, x, y, radius, pixel);
}

void HudRandomBars(const DibInfo* image, int32_t x0, int32_t y0, int32_t x1, int32_t y1, bool frame,
                   const DibPixel* pixel, int32_t seed) {
    const Box b = BoxOf(x0, y0, x1, y1);
    const int32_t width = b.right - b.left;
    const int32_t height = b.bottom - b.top;
    // Bars run along the longer side, and a square at the start is left for the frame. For width
    // 100 and height 20, bars cover left+22 to right-1, and the frame spans left+1 to left+19.
    if (width > height) {
        const int32_t middle = (b.top + b.bottom) / 2;
        for (int32_t i = b.left + height + 2; i <= b.right - 1; ++i) {
            // A skipped bar uses one value of the sequence and a drawn bar uses two, so the later
            // bars depend on which ones were skipped.
            if (Draw(seed) % 10000 >= 5000) continue;
            // For a non-negative draw the factor runs from 1000 to 4999, so h runs from height/30
            // to about height/6; a height of 60 gives 2 to 9.
            const int32_t h = height * ((Draw(seed) % 4000) + 1000) / 30000;
            DrawLine(image, i, middle - h, i, middle + h, pixel);
        }
        if (frame) DrawFrame(image, b.left + 1, b.top + 1, b.left + height - 1, b.bottom - 1, pixel);
    } else {
        const int32_t middle = (b.left + b.right) / 2;
        for (int32_t j = b.top + width + 2; j <= b.bottom - 1; ++j) {
            if (Draw(seed) % 10000 >= 5000) continue;
            const int32_t h = width * ((Draw(seed) % 4000) + 1000) / 30000;
            DrawLine(image, middle - h, j, middle + h, j, pixel);
        }
        if (frame) DrawFrame(image, b.left + 1, b.top + 1, b.right - 1, b.top + width - 1, pixel);
    }
}

void HudWaveform(const DibInfo* image, int32_t x0, int32_t y0, int32_t x1, int32_t y1, bool frame,
                 const DibPixel* pixel, int32_t seed) {
    const Box b = BoxOf(x0, y0, x1, y1);
    const int32_t middle = (b.top + b.bottom) / 2;
    // The strokes fill at most two thirds of the box height. A height of 30 gives a reach of 10
    // and strokes of half-height 0 to 9, every 2 pixels from left+4.
    const int32_t reach = (b.bottom - b.top) / 3;
    for (int32_t x = b.left + 4; x <= b.right - 4; x += 2) {
        const int32_t h = reach * (Draw(seed) % 10000) / 10000;
        DrawLine(image, x, middle - h, x, middle + h, pixel);
    }
    DrawLine(image, b.left + 3, middle, b.right - 3, middle, pixel);
    if (frame) DrawFrame(image, b.left, b.top, b.right, b.bottom, pixel);
}

void HudBarStack(const DibInfo* image, int32_t x0, int32_t y0, int32_t x1, int32_t y1, bool frame,
                 const DibPixel* pixel, int32_t seed) {
    const Box b = BoxOf(x0, y0, x1, y1);
    const int32_t height = b.bottom - b.top;
    if (height > 7) {
        // The number of four-pixel rows that fit is scaled by a factor of one half up to nearly
        // one. For height 44 that is 10 rows and n of 5 to 9, and the loop draws at most n-1 lines
        // because it stops when n falls below 2.
        int32_t n = ((height - 4) >> 2) * ((Draw(seed) % 5000) + 5000) / 10000;
        const int32_t middle = (b.left + b.right) / 2;
        const int32_t half = (b.right - b.left) / 3;
        for (int32_t row = b.top + 4; row <= b.bottom - 4 && n >= 2; row += 4, --n) {
            DrawLine(image, middle - half, row, middle + half, row, pixel);
        }
    }
    if (frame) DrawFrame(image, b.left, b.top, b.right, b.bottom, pixel);
}

void CFilterEngine::HudWidgetGrid(int32_t size, int32_t count, int32_t position1, int32_t position2,
                                  int32_t position3, int32_t position4, int32_t position5, int32_t position6,
                                  int32_t position7, int32_t position8, int32_t position9, int32_t position10) {
    if (!running) {
        AddStage12(&CFilterEngine::HudWidgetGrid, 1, 0, 0, size, count, position1, position2, position3, position4,
                   position5, position6, position7, position8, position9, position10);
        return;
    }
    ReadLineFrom(&sourceImage, operandLine);
    // Every line is read, but the widgets are drawn once, on the first line only.
    if (!firstLine) return;

    const int32_t positions[kPositionArguments] = {position1, position2, position3, position4, position5,
                                                   position6, position7, position8, position9, position10};
    // At most one widget per cell; a count of zero or less draws nothing.
    const int32_t n = std::min(count, kCells);
    const double width = selection.width;
    const double height = selection.height;
    const double z = std::min(width / kGridSide, height / kGridSide);
    // z is the side of a square cell. r is size percent of half a cell, and at least 1: a 1000 x
    // 800 selection gives z 80, and size 50 gives r 20.
    const int32_t r = std::max(TruncToInt32(std::max(size, 1) * z / 100 * 0.5), 1);

    int32_t* cells = StageScratchAs<int32_t>(*this);
    RandomPermutation(cells, kCells);

    // The widgets are drawn through a copy of the working image's description, with recordStep set
    // to 0.
    DibInfo image = workingImage;
    image.recordStep = 0;
    const DibPixel* white = &whitePixel;
    const DibInfo* target = &image;
    for (int32_t k = 0; k < n; ++k) {
        // Widgets past the tenth have no position argument of their own.
        const int32_t position = k < kPositionArguments ? positions[k] : 0;
        // Adding 10000 and taking the modulus twice keeps the cell in 0 to 99 for negative
        // positions: cell 7 with position -250 gives 9757 % 100 = 57.
        const int32_t cell = ((cells[k] + 10000 + position) % kCells + kCells) % kCells;
        const int32_t column = cell / kGridSide;
        // Rows count up from the bottom: cell 57 is column 5, row 2.
        const int32_t row = kGridSide - 1 - cell % kGridSide;
        const int32_t s1 = StepRandomSeed() % 10000;
        const int32_t s2 = StepRandomSeed() % 10000;
        // The cell origin is shifted by the centre's offset and then jittered by up to one cell.
        // For a width of 1000, column 5 and s1 2500, the horizontal term is 500 + 25 = 525.
        const int32_t x = selection.left + TruncToInt32(centreX - selection.halfWidth) +
                          TruncToInt32(width / kGridSide * s1 * 0.0001 + width * column / kGridSide);
        const int32_t y = selection.top + TruncToInt32(centreY - selection.halfHeight) +
                          TruncToInt32(height / kGridSide * s2 * 0.0001 + height * row / kGridSide);
        auto square = [&](double cx, double cy, int32_t half, bool filled) {
            const int32_t px = TruncToInt32(cx);
            const int32_t py = TruncToInt32(cy);
            if (filled) {
                FillRectFrame(target, px - half, py - half, px + half, py + half, white, white);
            } else {
                DrawFrame(target, px - half, py - half, px + half, py + half, white);
            }
        };
        // The widget kind follows the draw order k, not the cell it lands in.
        switch (k % kWidgetTypes) {
            case 0:
                // A 9 x 9 lattice of hollow squares, r/2 apart, with half-side r/8, spanning plus
                // or minus 2r.
                for (int32_t j = -64; j <= 64; j += 16) {
                    for (int32_t i = -64; i <= 64; i += 16) {
                        square(x + i * r / 32.0, y + j * r / 32.0, r / 8, false);
                    }
                }
                break;
            case 1:
                for (int32_t j = -32; j <= 32; j += 16) {
                    for (int32_t i = -64; i <= 64; i += 16) {
                        // Five rows of nine filled squares; the first column is twice the size of
                        // the rest.
                        square(x + i * r / 32.0, y + j * r / 32.0, i == -64 ? r / 8 : r / 16, true);
                    }
                }
                break;
            case 2:
                DrawCircle(target, x, y, r, white);
                DrawCross(target, x - 4 * r, y - 4 * r, x + 4 * r, y + 4 * r, white);
                break;
            case 3:
                DrawFrame(target, x - 2 * r, y - 2 * r, x + 2 * r, y + 2 * r, white);
                DrawFrame(target, x - r / 2, y - r / 2, x + r / 2, y + r / 2, white);
                break;
            case 4: {
                const int32_t q = r / 2;
                // Three framed waveforms, each r tall, centred at y-r, y and y+r.
                for (int32_t band = -1; band <= 1; ++band) {
                    HudWaveform(target, x - 4 * r, y + (2 * band - 1) * q, x + 4 * r, y + (2 * band + 1) * q, true,
                                white, StepRandomSeed());
                }
                break;
            }
            case 5:
                HudWaveform(target, x - 4 * r, y - r / 4, x + 4 * r, y + r / 4, false, white, StepRandomSeed());
                DrawCross(target, x - 16 * r, y - 16 * r, x + 16 * r, y + 16 * r, white);
                break;
            case 6: {
                // The four edges split the band from y-3r/4 to y+3r/4 into three bars about r/2
                // tall and 4r wide, so each bar runs horizontally.
                const int32_t rows[4] = {y - 3 * r / 4, y - r / 4, y + r / 4, y + 3 * r / 4};
                for (int32_t b = 0; b < 3; ++b) {
                    HudRandomBars(target, x - 2 * r, rows[b], x + 2 * r, rows[b + 1], true, white, StepRandomSeed());
                }
                break;
            }
            case 7:
                // Two stacks side by side, each r/2 wide and 8r tall, meeting at x.
                HudBarStack(target, x - r / 2, y - 4 * r, x, y + 4 * r, true, white, StepRandomSeed());
                HudBarStack(target, x, y - 4 * r, x + r / 2, y + 4 * r, true, white, StepRandomSeed());
                break;
            case 8:
                HudThickRing(target, x, y, 4 * r, 1, white);
                HudThickRing(target, x, y, 2 * r, 1, white);
                for (int32_t dy : {0, -2 * r, 2 * r}) DrawCircle(target, x, y + dy, r, white);
                DrawCross(target, x - 16 * r, y - 16 * r, x + 16 * r, y + 16 * r, white);
                break;
            default:
                // Covers k % 10 == 9.
                HudThickRing(target, x, y, TruncToInt32(3.6 * r), 1, white);
                HudThickRing(target, x, y, 3 * r, 1, white);
                DrawFrame(target, x - 4 * r, y - 2 * r, x + 4 * r, y + 2 * r, white);
                DrawCross(target, x - 4 * r, y - 2 * r, x + 4 * r / 3, y + 2 * r, white);
                DrawCross(target, x + 4 * r, y - 2 * r, x - 4 * r / 3, y + 2 * r, white);
                HudWaveform(target, x - 4 * r / 3, y, x + 4 * r / 3, y + 2 * r, false, white, StepRandomSeed());
                break;
        }
    }
}
