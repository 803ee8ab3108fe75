/*
 * GoBoardStones runs in two passes that share a GoBoard in stage scratch, followed by one grain
 * word per column. Pass 0 fixes the geometry and colours on its first line, then paints wood,
 * grid, star points and bevel line by line into the working image. Pass 1 builds both stone
 * sprites on its first line. At each grid crossing it reaches, it blends in a stone chosen from
 * the source luminance or by random rules of play. JigsawOutlines draws every knobbed Bezier edge
 * on its first line.
 */
#include <algorithm>
#include <cmath>
#include <cstring>
#include <ctime>

#include "engine/filter_engine.h"
#include "engine/stage_tables.h"
#include "imagelib/drawing.h"
#include "imagelib/numeric.h"
#include "stages/colour/board_and_jigsaw.h"

// Two board-game pictures: a go board with wood grain, bevel, grid, star
// points and shaded stones placed from the picture or by a few rules of
// play, and jigsaw cuts with a knob on every inner edge.

namespace {

constexpr int32_t kLines = 19;
constexpr int32_t kLastLine = kLines - 1;
constexpr int32_t kMaxCell = 57;
constexpr int32_t kMaxSprite = 64;
constexpr uint8_t kBlack = 1;
constexpr uint8_t kWhite = 2;
constexpr uint8_t kEmpty = 128;

struct Rect {
    int32_t left, top, right, bottom;  // right and bottom exclusive
    bool Contains(int32_t x, int32_t y) const { return x >= left && x < right && y >= top && y < bottom; }
};

// cell is the grid pitch in pixels and edge is margin rounded up. board is the whole square, inner
// leaves out its 2-pixel bevel rim, and grid spans the 19 lines from (gridX, gridY). state holds
// kEmpty, kBlack or kWhite per point, and stones counts each colour placed.
struct GoBoard {
    int32_t cell;    // M
    double margin;   // m
    int32_t edge;    // E
    Rect board;
    Rect inner;
    Rect grid;
    int32_t gridX;
    int32_t gridY;
    DibPixel boardColour;
    DibPixel stoneBase[2];  // black, white
    int32_t tone[2];        // h of each stone
    uint8_t shading[2][256];
    uint8_t sprite[2][kMaxSprite][kMaxSprite][4];  // blue, green, red, alpha
    int32_t spriteSize;
    uint8_t state[kLines][kLines];  // [column][row]
    int32_t stones[2];
};
static_assert(FitsStageScratch<GoBoard>(1));

// The stone base colour: the word with lightness 50; the word's own
// lightness doubled is the stone's tone.
void StoneColour(CFilterEngine& engine, int32_t word, DibPixel* base, int32_t* tone) {
    *tone = 2 * (word & 0xFF);
    engine.ColourCodeToPixel(base, (word & ~0xFF) | 50);
}

// For h up to 99, tone h mixes the square curve applied twice, weighted 1 - h / 100, with the
// identity; for larger h it mixes in the inverse-square curve applied twice. 100 gives the
// identity and 50 gives (a[a[i]] + i) / 2; above 200 the identity weight turns negative and the
// result is clamped.
void BuildShading(const CFilterEngine& engine, int32_t h, uint8_t* table) {
    const uint8_t* a = engine.curveTable[kCurveSquare];
    const uint8_t* b = engine.curveTable[kCurveInverseSquare];
    for (int32_t i = 0; i < 256; ++i) {
        const int32_t v = h <= 99 ? (a[a[i]] * (100 - h) + h * i) / 100 : (b[b[i]] * (h - 100) + (200 - h) * i) / 100;
        table[i] = static_cast<uint8_t>(std::clamp(v, 0, 255));
    }
}

// Three discs of radius cell / 2, in units of k = 2 / cell, make each pixel: the stone centred at
// (cell / 2, cell / 2), its shadow moved down-right by margin, and a highlight moved 0.15 toward
// the top left.
void BuildSprite(const GoBoard& go, const DibPixel& base, const uint8_t* table, uint8_t (*sprite)[kMaxSprite][4]) {
    const int32_t m = go.cell;
    const double k = 2.0 / m;
    for (int32_t r = 0; r < go.spriteSize; ++r) {
        for (int32_t c = 0; c < go.spriteSize; ++c) {
            const double nx = c * k - 1;
            const double ny = r * k - 1;
            const double s = std::max(0.0, 1 - std::sqrt(nx * nx + ny * ny));
            const double sx = (c - go.margin) * k - 1;
            const double sy = (r - go.margin) * k - 1;
            const double w = std::max(0.0, 1 - std::sqrt(sx * sx + sy * sy));
            const double g = std::max(0.0, 1 - std::sqrt((nx + 0.15) * (nx + 0.15) + (ny + 0.15) * (ny + 0.15)));
            const int32_t a = TruncToInt32((1 - std::pow(1 - w, m * 0.25)) * 128);
            // cover rises by 170 per pixel of depth inside the stone's rim, so the edge is
            // smoothed over 1.5 pixels.
            const int32_t cover = std::min(255, TruncToInt32(m * s * 85));
            const int32_t j = TruncToInt32((0.2 + 0.6 * g) * 512);
            // j runs from about 102 to 409 with the highlight; below 256 it scales the channel
            // toward black and above it mixes toward white, with kk peaking at 256.
            const int32_t kk = j <= 255 ? j : 512 - j;
            const int32_t n = (255 - a) * (255 - cover) / 255;
            uint8_t* out = sprite[r][c];
            out[3] = static_cast<uint8_t>(255 - n);
            const uint8_t channels[3] = {base.blue, base.green, base.red};
            for (int32_t i = 0; i < 3; ++i) {
                const int32_t shaded =
                    j < 256 ? table[(kk * channels[i]) >> 8] : table[((256 - kk) * 255 + kk * channels[i]) >> 8];
                if (n == 255) {
                    out[i] = 0;
                } else {
                    // n is the transparency left by both stone and shadow. Under full cover, o is
                    // 255 and the shaded colour shows; under the shadow alone, o is 0 and the
                    // pixel is black at the shadow's alpha.
                    const int32_t o = 255 - ((a * 256 / (255 - n)) * (255 - cover) >> 8);
                    out[i] = static_cast<uint8_t>(shaded * o / 255);
                }
            }
        }
    }
}

// Whether the point (p, n) holds a stone; points off the board count as
// occupied.
bool Occupied(const GoBoard& go, int32_t p, int32_t n) {
    if (p < 0 || p >= kLines || n < 0 || n >= kLines) return true;
    return go.state[p][n] != kEmpty;
}

// Example: 85 is black, 86 to 169 are empty and 170 is white.
uint8_t StateOf(int32_t v) { return v <= 85 ? kBlack : v >= 170 ? kWhite : kEmpty; }

}  // namespace

int32_t GoBoardDateValue(std::time_t when) {
    std::tm parts{};
    if (gmtime_r(&when, &parts) == nullptr) return 0;
    // Months count from 0 as tm_mon does; a failed conversion gives 0.
    return (parts.tm_year + 1900) * 10000 + parts.tm_mon * 100 + parts.tm_mday;
}

void CFilterEngine::GoBoardStones(int32_t black, int32_t white, int32_t boardColour, int32_t random,
                                  int32_t adjacency) {
    if (!running) {
        AddStage5(&CFilterEngine::GoBoardStones, 2, 0, 0, black, white, boardColour, random, adjacency);
        return;
    }
    GoBoard& go = *StageScratchAs<GoBoard>(*this);
    const int32_t width = selection.width;
    const int32_t height = selection.height;
    // Grain factors per column, after the board.
    int32_t* grain = reinterpret_cast<int32_t*>(stageScratch + ((sizeof(GoBoard) + 7) & ~size_t{7}));
    // If the board and the grain words do not fit the scratch, the stage does nothing.
    if (!FitsStageScratch<int32_t>(static_cast<size_t>(width), (sizeof(GoBoard) + 7) & ~size_t{7})) return;

    if (passIndex == 0) {
        if (firstLine) {
            int32_t f = 0;
            int32_t z = 0;
            // z is the board's side; one cell larger is tried first. Example: 400 by 400 gives 382
            // / 19 = 20. Cell 21 makes z 408, which is too big; cell 20, with margin 2.5 and edge
            // 3, makes z 390. The board then sits at 5 and the grid starts at 20.
            for (int32_t k = 1; k >= 0; --k) {
                f = std::min(std::min((height - 18) / 19, (width - 18) / 19) + k, kMaxCell);
                go.cell = std::max(f, 1);
                go.margin = std::min(go.cell * 0.125, 7.0);
                go.edge = TruncToInt32(go.margin + 0.9999);
                z = (f & ~1) + 18 * f + 2 * go.edge + 4;
                if (width >= z && height >= z) break;
            }
            const int32_t left = (width - z) >> 1;
            const int32_t top = (height - z) >> 1;
            go.board = Rect{left, top, left + z, top + z};
            go.inner = Rect{left + 2, top + 2, left + z - 2, top + z - 2};
            go.gridX = left + (f >> 1) + go.edge + 2;
            go.gridY = top + (f >> 1) + go.edge + 2;
            const int32_t extent = 18 * go.cell + 1;
            go.grid = Rect{go.gridX, go.gridY, go.gridX + extent, go.gridY + extent};
            ColourCodeToPixel(&go.boardColour, boardColour);
            StoneColour(*this, black, &go.stoneBase[0], &go.tone[0]);
            StoneColour(*this, white, &go.stoneBase[1], &go.tone[1]);
            // Each column gets a grain factor of 240..256, keeping 240/256 to all of the wood
            // colour.
            for (int32_t i = 0; i < width; ++i) grain[i] = 240 + 17 * (StepRandomSeed() % 10000) / 10000;
        }
        const int32_t cell = go.cell;
        for (int32_t i = 0; i < lineLength; ++i) {
            const int32_t x = lineX + i * stepX;
            const int32_t y = lineY + i * stepY;
            DibPixel& out = operandLine[i];
            if (!go.board.Contains(x, y)) {
                out = backgroundPixel;
                continue;
            }
            const int32_t g = grain[std::clamp(x, 0, width - 1)];
            out = DibPixel{static_cast<uint8_t>(go.boardColour.blue * g >> 8),
                           static_cast<uint8_t>(go.boardColour.green * g >> 8),
                           static_cast<uint8_t>(go.boardColour.red * g >> 8), 255, 0, 1};
            if (go.inner.Contains(x, y)) {
                if (!go.grid.Contains(x, y)) continue;
                const int32_t cx = (x - go.gridX) % cell;
                const int32_t cy = (y - go.gridY) % cell;
                auto nearLine = [cell](int32_t c) { return c == 0 || c == 1 || c == cell - 1; };
                auto star = [cell](int32_t d) {
                    const int32_t index = (d + 1) / cell;
                    return index == 3 || index == 9 || index == 15;
                };
                const bool dot = nearLine(cx) && nearLine(cy) && star(x - go.gridX) && star(y - go.gridY);
                if (cx == 0 || cy == 0 || dot) out.blue = out.green = out.red = 0;
                continue;
            }
            // The bevel: lighter toward the left and top, darker toward the
            // right and bottom.
            const int32_t fromLeft = x - go.board.left;
            const int32_t fromRight = go.board.right - 1 - x;
            const int32_t fromTop = y - go.board.top;
            const int32_t fromBottom = go.board.bottom - 1 - y;
            const bool nearLeft = fromLeft <= fromRight;
            const bool nearTop = fromTop <= fromBottom;
            const int32_t dx = nearLeft ? fromLeft : fromRight;
            const int32_t dy = nearTop ? fromTop : fromBottom;
            // The nearer side wins: left +48, right -64, top +24, bottom -32. The index adds 256
            // so that negative sums still land inside clampTable.
            const int32_t offset = dx < dy ? (nearLeft ? 48 : -64) : (nearTop ? 24 : -32);
            for (uint8_t* c : {&out.blue, &out.green, &out.red}) *c = clampTable[*c + offset + 256];
        }
        WriteLineTo(&workingImage, operandLine);
        return;
    }

    if (firstLine) {
        randomState ^= GoBoardDateValue(wallClock != nullptr ? wallClock() : SystemClock());
        go.stones[0] = go.stones[1] = 0;
        std::memset(go.state, kEmpty, sizeof(go.state));
        // The 7 extra sprite pixels, capped at kMaxSprite, leave room for the shadow's offset of
        // at most 7.
        go.spriteSize = std::min(go.cell + 7, kMaxSprite);
        for (int32_t s = 0; s < 2; ++s) {
            BuildShading(*this, go.tone[s], go.shading[s]);
            BuildSprite(go, go.stoneBase[s], go.shading[s], go.sprite[s]);
        }
    }
    const int32_t cell = go.cell;
    for (int32_t i = 0; i < lineLength; ++i) {
        const int32_t x = lineX + i * stepX;
        const int32_t y = lineY + i * stepY;
        // Only grid crossings place stones; p is the column and n the row of the point.
        if (!go.grid.Contains(x, y) || (x - go.gridX) % cell != 0 || (y - go.gridY) % cell != 0) continue;
        const int32_t p = (x - go.gridX) / cell;
        const int32_t n = (y - go.gridY) / cell;
        if (p >= kLines || n >= kLines) continue;
        // The sprite's disc is centred at cell / 2, so its corner sits half a cell up and left of
        // the crossing. With random 0 the luminance read there picks the stone, and state is not
        // recorded.
        const int32_t cornerX = x - cell / 2;
        const int32_t cornerY = y - cell / 2;
        int32_t v = 0;
        if (random == 0) {
            DibPixel under{};
            DibReadPixels(&sourceImage, selection.left + std::clamp(cornerX, 0, width - 1),
                          selection.top + std::clamp(cornerY, 0, height - 1), DibRunWord(1, 1), kRunRect, &under);
            v = Luminance(under.red, under.green, under.blue);
        } else {
            v = 256 * (StepRandomSeed() % 10000) / 10000;
            const bool edgeX = p == 0 || p == kLastLine;
            const bool edgeY = n == 0 || n == kLastLine;
            // Corners stay empty; the other edge points pass twice through the inverse-S curve.
            if (edgeX && edgeY) {
                v = 128;
            } else if (edgeX || edgeY) {
                v = curveTable[kCurveInverseS][curveTable[kCurveInverseS][v]];
            }
            const int32_t lead = go.stones[1] - go.stones[0];
            // A colour more than 4 stones ahead flips: white 10 against black 4 turns v 200 into
            // 55, which is black.
            if ((v >= 170 && lead > 4) || (v <= 85 && -lead > 4)) v ^= 255;
            const uint8_t t = StateOf(v);
            // With probability adjacency / 10, one like neighbour to the left or above flips the
            // colour; otherwise it takes three in a row. Unlike in Occupied, off-board points
            // never match here.
            const bool strict = StepRandomSeed() % 10000 < 1000 * adjacency;
            auto has = [&](int32_t q, int32_t r) {
                return q >= 0 && q < kLines && r >= 0 && r < kLines && go.state[q][r] == t;
            };
            if (t != kEmpty) {
                const bool invert = strict ? has(p - 1, n) || has(p, n - 1)
                                           : (has(p - 1, n) && has(p - 2, n) && has(p - 3, n)) ||
                                                 (has(p, n - 1) && has(p, n - 2) && has(p, n - 3));
                if (invert) v ^= 255;
            }
            uint8_t state = StateOf(v);
            if (state != kEmpty) {
                // The point stays empty when the stone to its left would be closed in on all four
                // sides, or when the stone above and its left and upper neighbours are all
                // occupied.
                const bool leftLast = p > 0 && Occupied(go, p - 1, n) && Occupied(go, p - 2, n) &&
                                      Occupied(go, p - 1, n - 1) && Occupied(go, p - 1, n + 1);
                const bool upperLast =
                    n > 0 && Occupied(go, p, n - 1) && Occupied(go, p - 1, n - 1) && Occupied(go, p, n - 2);
                if (leftLast || upperLast) {
                    state = kEmpty;
                    v = 128;
                }
            }
            go.state[p][n] = state;
            if (state == kBlack) ++go.stones[0];
            if (state == kWhite) ++go.stones[1];
        }
        // Levels 86 to 169 draw nothing.
        if (v >= 86 && v <= 169) continue;
        // Blend the sprite, clipped to the selection.
        const auto& sprite = go.sprite[v < 128 ? 0 : 1];
        const int32_t size = go.spriteSize;
        const int32_t x0 = std::max(cornerX, 0);
        const int32_t x1 = std::min(cornerX + size, width);
        if (x1 <= x0) continue;
        DibPixel row[kMaxSprite];
        // Rows and columns outside the selection are skipped, and x1 - x0 never exceeds size, so
        // row holds the run. Each stone blends over what earlier stones left in the working image.
        for (int32_t r = std::max(0, -cornerY); r < size && cornerY + r < height; ++r) {
            const int32_t word = DibRunWord(x1 - x0, 1);
            const int32_t imageY = selection.top + cornerY + r;
            DibReadPixels(&workingImage, selection.left + x0, imageY, word, kRunRect, row);
            for (int32_t xx = x0; xx < x1; ++xx) {
                const uint8_t* s = sprite[r][xx - cornerX];
                // Alpha is scaled to 1024: s[3] at 128 gives 514, about half.
                const int32_t a = s[3] * 1024 / 255;
                DibPixel& d = row[xx - x0];
                d.blue = static_cast<uint8_t>((a * s[0] + (1024 - a) * d.blue) >> 10);
                d.green = static_cast<uint8_t>((a * s[1] + (1024 - a) * d.green) >> 10);
                d.red = static_cast<uint8_t>((a * s[2] + (1024 - a) * d.red) >> 10);
                d.alpha = static_cast<uint8_t>((a * 255 + (1024 - a) * d.alpha) >> 10);
            }
            DibWritePixels(&workingImage, selection.left + x0, imageY, word, kRunRect, row);
        }
    }
}

void CFilterEngine::JigsawOutlines(int32_t pieces) {
    if (!running) {
        AddStage1(&CFilterEngine::JigsawOutlines, 1, 0, 0, pieces);
        return;
    }
    // Every edge is drawn on the first line; later lines do nothing.
    if (!firstLine) return;
    // No pieces would divide by zero: one piece at least.
    const int32_t p = std::max(pieces, 1);
    const int32_t width = selection.width;
    const int32_t height = selection.height;
    int32_t columns = p;
    int32_t rows = p;
    // The shorter side gets p pieces, and the longer side as many pieces of that size as fit, at
    // least 2. Example: 800 by 400 with 4 gives 8 columns and 4 rows.
    if (width / p < height / p) {
        rows = std::max(height / std::max(width / p, 2), 2);
    } else {
        columns = std::max(width / std::max(height / p, 2), 2);
    }
    // Thirteen Bezier control points: the first value runs along the edge from -128 to 128, and
    // the second is the offset across it.
    static constexpr int32_t kKnob[13][2] = {{-128, 0},  {-64, 64},  {-16, 64},  {-32, -16}, {-48, -64},
                                             {-48, -120}, {0, -128}, {48, -120}, {48, -64},  {32, -16},
                                             {16, 64},   {64, 64},   {128, 0}};
    // The 64-bit product keeps k * extent from overflowing.
    auto bound = [](int32_t k, int32_t extent, int32_t count) {
        return static_cast<int32_t>(int64_t{k} * extent / count);
    };
    // One knobbed edge from (startX, startY) along x (or along y) over
    // length, bulging across by up to half.
    auto drawEdge = [&](int32_t startX, int32_t startY, bool alongX, int32_t length, int32_t half) {
        // The third draw only advances the seed. s4 sets both the knob's size and its side, so
        // knobs on one side are 224 to 240 and on the other 240 to 256.
        const int32_t s1 = StepRandomSeed() % 10000;
        const int32_t s2 = StepRandomSeed() % 10000;
        StepRandomSeed();
        const int32_t s4 = StepRandomSeed() % 10000;
        const bool easeIn = s1 < 5000;
        const int32_t r = 86 * s2 / 10000;
        const int32_t size = 224 + 33 * s4 / 10000;
        const int32_t kappa = s4 < 5000 ? -size : size;
        const int32_t u = 256 - r;
        int32_t points[26];
        for (int32_t k = 0; k < 13; ++k) {
            const int32_t t = kKnob[k][0] + 128;
            const int32_t ease = easeIn ? t * t / 256 : 256 - (256 - t) * (256 - t) / 256;
            // r, from 0 to 85, mixes the eased parameter into the linear one. With r 0 the middle
            // point, t 128, lies at length / 2 and bulges across by size / 256 of half / 2.
            const int32_t along = ((ease * r + t * u) >> 8) * length >> 8;
            const int32_t across = ((kKnob[k][1] * kappa) >> 8) * half >> 8;
            points[2 * k] = selection.left + startX + (alongX ? along : across);
            points[2 * k + 1] = selection.top + startY + (alongX ? across : along);
        }
        DibInfo target = workingImage;
        target.recordStep = 0;
        DrawBezier(&target, points, 13, &backgroundPixel);
    };
    // Each piece draws its bottom edge unless it is in the last row and its right edge unless it
    // is in the last column, so each inner edge is drawn once and the outer border not at all.
    for (int32_t e = 0; e < rows; ++e) {
        const int32_t top = bound(e, height, rows);
        const int32_t bottom = bound(e + 1, height, rows);
        for (int32_t l = 0; l < columns; ++l) {
            const int32_t left = bound(l, width, columns);
            const int32_t right = bound(l + 1, width, columns);
            if (e + 1 < rows) drawEdge(left, bottom, true, right - left, (bottom - top) / 2);
            if (l + 1 < columns) drawEdge(right, top, false, bottom - top, (right - left) / 2);
        }
    }
}
