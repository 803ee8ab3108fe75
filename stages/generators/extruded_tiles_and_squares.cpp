// Patterns built tile by tile or square by square straight into the
// working image: grid tiles pushed outward from the middle with shaded side
// faces, the free area packed with the largest shaded squares and discs
// that fit, and a shaded peak raised above each tile.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "engine/filter_engine.h"
#include "engine/stage_tables.h"
#include "imagelib/bilinear_sample.h"
#include "imagelib/numeric.h"
#include "imagelib/pixel_runs.h"
#include "stages/generators/brush_stroke_pixels.h"
#include "stages/geometry/tile_patches.h"

namespace {

uint8_t ClampByte(int32_t v) { return static_cast<uint8_t>(std::clamp(v, 0, 255)); }

// Position p of the outside-in order of n tiles: 0, n - 1, 1, n - 2, ...
int32_t OutsideIn(int32_t p, int32_t n) { return (p & 1) ? n - 1 - (p >> 1) : p >> 1; }

// How far tile t of n moves out from the middle for a height h: nothing for
// the middle tile (for an even count the right one of the two middle ones).
int32_t ExtrudeShift(int32_t t, int32_t n, int32_t h) {
    const int32_t k = 2 * t - n + 1;
    return (k >> 1) != 0 ? h * k / (std::max(n, 2) - 1) : 0;
}

// Draws the line from (x0, y0) to (x1, y1) in one colour.
void DrawFaceLine(DibInfo& image, int32_t x0, int32_t y0, int32_t x1, int32_t y1, const DibPixel& colour) {
    DibWritePixels(&image, x0, y0, DibRunWord(x1, y1), kRunLine, &colour);
}

DibPixel FaceColour(int32_t red, int32_t green, int32_t blue, int32_t darken) {
    return DibPixel{ClampByte(blue - darken), ClampByte(green - darken), ClampByte(red - darken), 255, 0, 1};
}

// The faces of a tile at origin of the given extent moved by move, across
// axis (0: vertical lines for the move in x, 1: horizontal ones for y):
// for s from the move's size down to 0 a line s pixels out from the edge
// nearer the middle, shifted along by the other move in proportion, in the
// colour less 2 s.
void DrawSideFaces(DibInfo& image, const int32_t origin[2], const int32_t extent[2], const int32_t move[2],
                   int32_t axis, int32_t red, int32_t green, int32_t blue) {
    if (move[axis] == 0) return;
    const int32_t other = 1 - axis;
    const int32_t reach = std::abs(move[axis]);
    const int32_t sign = move[axis] > 0 ? 1 : -1;
    const int32_t edge = move[axis] > 0 ? origin[axis] : origin[axis] + extent[axis] - 1;
    for (int32_t s = reach; s >= 0; --s) {
        const int32_t shift = move[other] * s / reach;
        int32_t from[2];
        int32_t to[2];
        from[axis] = to[axis] = edge + sign * s;
        from[other] = origin[other] + shift;
        to[other] = origin[other] + extent[other] - 1 + shift;
        DrawFaceLine(image, from[0], from[1], to[0], to[1], FaceColour(red, green, blue, 2 * s));
    }
}

constexpr int32_t kMinSquare = 4;
constexpr int32_t kMaxSquare = 64;
constexpr int32_t kProbesPerSize = 5;
constexpr int32_t kKeepAll = -2;
constexpr int32_t kSquareTypes = 8;

struct SquareProbe {
    int32_t dx;
    int32_t dy;
};

struct FreeSquareState {
    SquareProbe probes[kMaxSquare + 1][kProbesPerSize];
    int32_t order[kWorkLineRecords];
    DibPixel row[kWorkLineRecords];
    DibPixel source[(kMaxSquare + 3) * (kMaxSquare + 3)];
    DibPixel block[(kMaxSquare + 3) * (kMaxSquare + 3)];
    double shade[(kMaxSquare + 3) * (kMaxSquare + 3)];      // negative outside the shape
    double distance[(kMaxSquare + 3) * (kMaxSquare + 3)];
};
static_assert(FitsStageScratch<FreeSquareState>(1));

// The preparation on the first line: the selection becomes the colour of
// prep with blue's lowest bit (the free mark) from the mask plane, or,
// with prep -2, the pixels whose mask byte is even become free.
void PrepareFreeMarks(CFilterEngine& engine, FreeSquareState& s, int32_t prep) {
    if (prep < 0 && prep != kKeepAll) return;
    const DibArea& area = engine.selection;
    const int32_t word = DibRunWord(area.width, 1);
    const uint8_t red = static_cast<uint8_t>((prep & 0xFF) | 1);
    const uint8_t green = static_cast<uint8_t>(((prep >> 8) & 0xFF) | 1);
    const uint8_t blue = static_cast<uint8_t>(((prep >> 16) | 1) & 0xFE);
    for (int32_t y = area.top; y < area.bottom; ++y) {
        DibReadPixels(&engine.workingImage, area.left, y, word, kRunRect, s.row);
        const uint8_t* mask = engine.maskPlane + static_cast<size_t>(y) * static_cast<size_t>(engine.sourceImage.width) +
                              static_cast<size_t>(area.left);
        for (int32_t x = 0; x < area.width; ++x) {
            DibPixel& p = s.row[x];
            if (prep >= 0) {
                p.red = red;
                p.green = green;
                p.blue = static_cast<uint8_t>(blue | (mask[x] & 1));
            } else if ((mask[x] & 1) == 0) {
                p.blue |= 1;
            }
        }
        DibWritePixels(&engine.workingImage, area.left, y, word, kRunRect, s.row);
    }
}

// The shape test of type at the normalised point (X, Y): the shade value v
// (negative outside the shape) and the point's distance value q.
void ShapeAt(int32_t type, double X, double Y, int32_t sx, int32_t sy, double* shade, double* distance) {
    const double r = std::sqrt(X * X + Y * Y);
    const double diamond = std::fabs(X) + std::fabs(Y);
    const double box = std::max(std::fabs(X), std::fabs(Y));
    double q = r;
    double v = 0.5;
    switch (type) {
        case 1: v = r / 2.0 + 0.25; break;
        case 2: v = std::fabs(2.0 * r - 1.0) / 2.0 + 0.25; break;
        case 3: {
            q = diamond;
            const double quadrant = (X < 0.0 && Y < 0.0) ? -0.25 : (X >= 0.0 && Y >= 0.0) ? 0.25 : 0.0;
            v = q / 2.0 + 0.25 + quadrant;
            break;
        }
        case 4: v = (r * r * r * r + 1.0) / 2.0; break;
        case 5: q = box; v = (q * q * q * q + 1.0) / 2.0; break;
        case 6: q = diamond; v = (q * q * q * q + 1.0) / 2.0; break;
        case 7:
            q = std::max(std::fabs(((sx * X + 1.0) / 10.0 + 1.0) * sy * Y), std::fabs(((sy * Y + 1.0) / 10.0 + 1.0) * sx * X));
            v = 0.5 - q * q * q * q / 2.0;
            break;
        default: break;
    }
    *distance = q;
    *shade = q <= 1.0 ? v : -1.0;
}

// A source channel as it goes into the colour sum of type.
int32_t SumTerm(int32_t type, int32_t channel) {
    if (type >= 4 && type <= 6) return channel / 2 + 64;
    if (type == 7) return channel * 192 / 256;
    return channel;
}

// One shaded shape of side n with its top left at (x0, y0), image coordinates.
void PaintSquare(CFilterEngine& engine, FreeSquareState& s, int32_t type, int32_t x0, int32_t y0, int32_t n,
                 int32_t amount, int32_t jitter) {
    const int32_t word = DibRunWord(n, n);
    DibReadPixels(&engine.sourceImage, x0, y0, word, kRunRect, s.source);
    const int32_t sx = engine.StepRandomSeed() % 10000 >= 5000 ? 1 : -1;
    const int32_t sy = engine.StepRandomSeed() % 10000 >= 5000 ? 1 : -1;
    const double half = (n - 1) / 2.0;
    int64_t sum[3] = {0, 0, 0};  // red, green, blue
    int64_t points = 0;
    for (int32_t j = 0; j < n; ++j) {
        const double Y = (j - half) / half;
        for (int32_t i = 0; i < n; ++i) {
            const int32_t at = j * n + i;
            ShapeAt(type, (i - half) / half, Y, sx, sy, &s.shade[at], &s.distance[at]);
            if (s.shade[at] < 0.0) continue;
            const DibPixel& p = s.source[at];
            sum[0] += SumTerm(type, p.red);
            sum[1] += SumTerm(type, p.green);
            sum[2] += SumTerm(type, p.blue);
            ++points;
        }
    }
    if (points == 0) return;
    int32_t mean[3];
    for (int32_t c = 0; c < 3; ++c) {
        const int32_t spread = (2 * jitter + 1) * (engine.StepRandomSeed() % 10000) / 10000 - jitter;
        mean[c] = std::clamp(static_cast<int32_t>(sum[c] / points) + spread, 0, 255);
    }
    const double k0 = amount / 100.0;
    DibReadPixels(&engine.workingImage, x0, y0, word, kRunRect, s.block);
    for (int32_t at = 0; at < n * n; ++at) {
        const double v = s.shade[at];
        if (v < 0.0) continue;
        const bool toBlack = v > 0.5;
        const double t = toBlack ? (v - 0.5) * 2.0 : (0.5 - v) * 2.0;
        const double target = toBlack ? 0.0 : 255.0;
        const double q2 = s.distance[at] * s.distance[at];
        const double q4 = q2 * q2;
        const double q8 = q4 * q4;
        const double k = (1.0 - q8 * q8) * k0;
        DibPixel& p = s.block[at];
        const auto mix = [&](int32_t m, uint8_t old) {
            return ClampByte(TruncToInt32(k * (m * (1.0 - t) + target * t) + old * (1.0 - k)));
        };
        p.red = static_cast<uint8_t>(mix(mean[0], p.red) | 1);
        p.green = static_cast<uint8_t>(mix(mean[1], p.green) | 1);
        p.blue = static_cast<uint8_t>(mix(mean[2], p.blue) & 0xFE);
    }
    DibWritePixels(&engine.workingImage, x0, y0, word, kRunRect, s.block);
}

}  // namespace

void CFilterEngine::ExtrudeTiles(int32_t size, int32_t mix, int32_t height, int32_t random) {
    if (!running) {
        AddStage4(&CFilterEngine::ExtrudeTiles, TileModeCount(size, size, false), 0, 0, size, mix, height, random);
        return;
    }
    if (!TileModeStageRunning(*this) || tileColumns < 1 || tileRows < 1) return;
    // The runner's tiles only count the calls; the tile drawn is the next
    // one outside-in, row after row.
    const int32_t call = alongRows ? tileRow * tileColumns + tileColumn : tileColumn * tileRows + tileRow;
    const int32_t columns = tileColumns;
    const int32_t rows = tileRows;
    const int32_t col = OutsideIn(call % columns, columns);
    const int32_t row = OutsideIn((call / columns) % rows, rows);
    const int32_t w = selection.width;
    const int32_t h = selection.height;
    const int32_t left = static_cast<int32_t>(int64_t{col} * w / columns);
    const int32_t right = static_cast<int32_t>(int64_t{col + 1} * w / columns);
    const int32_t top = static_cast<int32_t>(int64_t{row} * h / rows);
    const int32_t bottom = static_cast<int32_t>(int64_t{row + 1} * h / rows);
    const int32_t tw = right - left;
    const int32_t th = bottom - top;
    DibPixel* const patch = PatchBuffer(*this, tw, th);
    if (patch == nullptr) return;
    const int32_t word = DibRunWord(tw, th);
    const int32_t x0 = selection.left + left;
    const int32_t y0 = selection.top + top;
    DibReadPixels(&sourceImage, x0, y0, word, kRunRect, patch);
    AverageColour(tw * th, patch, 1, 0);
    if (accumCount == 0) return;
    const int32_t meanRed = averageRed;
    const int32_t meanGreen = averageGreen;
    const int32_t meanBlue = averageBlue;
    const int32_t m = mix * 256 / 100;
    for (int32_t i = 0; i < tw * th; ++i) {
        DibPixel& p = patch[i];
        p.blue = ClampByte((p.blue * (256 - m) + meanBlue * m) / 256);
        p.green = ClampByte((p.green * (256 - m) + meanGreen * m) / 256);
        p.red = ClampByte((p.red * (256 - m) + meanRed * m) / 256);
        p.alpha = 255;
    }
    const int32_t f = random ? (StepRandomSeed() % 123456789) % 256 : Luminance(meanRed, meanGreen, meanBlue);
    const int32_t lift = height * f / 255;
    const int32_t dx = ExtrudeShift(col, columns, lift);
    const int32_t dy = ExtrudeShift(row, rows, lift);
    DibWritePixels(&workingImage, x0 + dx, y0 + dy, word, kRunRect, patch);

    // Side faces between the original and the moved edge nearer the middle:
    // the vertical ones darkened to 192/256 first.
    const int32_t origin[2] = {x0, y0};
    const int32_t extent[2] = {tw, th};
    const int32_t move[2] = {dx, dy};
    workingImage.recordStep = 0;
    DrawSideFaces(workingImage, origin, extent, move, 0, meanRed * 192 / 256, meanGreen * 192 / 256,
                  meanBlue * 192 / 256);
    DrawSideFaces(workingImage, origin, extent, move, 1, meanRed, meanGreen, meanBlue);
    workingImage.recordStep = 1;
}

void CFilterEngine::PackFreeSquares(int32_t type, int32_t minimum, int32_t maximum, int32_t amount, int32_t jitter,
                                    int32_t prep) {
    if (!running) {
        AddStage6(&CFilterEngine::PackFreeSquares, 1, 0, 0, type, std::clamp(minimum, kMinSquare, kMaxSquare),
                  std::clamp(maximum, kMinSquare, kMaxSquare), amount, jitter, prep);
        return;
    }
    if (workingImage.bits == nullptr || lineLength < 1) return;
    FreeSquareState& s = *StageScratchAs<FreeSquareState>(*this);
    const int32_t a = std::clamp(minimum, kMinSquare, kMaxSquare);
    const int32_t largest = std::clamp(maximum, kMinSquare, kMaxSquare);
    const int32_t shape = type >= 0 && type < kSquareTypes ? type : 0;
    if (firstLine) {
        PrepareFreeMarks(*this, s, prep);
        RandomPermutation(s.order, lineLength);
        for (int32_t j = 0; j <= largest; ++j) {
            s.probes[j][0] = {0, j};
            s.probes[j][1] = {j, 0};
            s.probes[j][2] = {j, j};
            s.probes[j][3] = {j / 2, j};
            s.probes[j][4] = {j, j / 2};
        }
    }
    const StrokeImage marks(workingImage);
    const int32_t baseX = selection.left + lineX;
    const int32_t baseY = selection.top + lineY;
    for (int32_t walk = 0; walk < lineLength;) {
        const int32_t position = firstLine ? s.order[walk] : walk;
        const int32_t x = baseX + position * stepX;
        const int32_t y = baseY + position * stepY;
        int32_t side = largest;
        for (int32_t j = 1; j < largest; ++j) {
            bool allFree = true;
            for (const SquareProbe& probe : s.probes[j]) {
                allFree = allFree && (marks.Read(x + probe.dx, y + probe.dy).blue & 1) != 0;
            }
            if (!allFree) {
                side = j;
                break;
            }
        }
        if (side < a) {
            ++walk;
            continue;
        }
        // The block reaches one pixel before the square and two past it.
        PaintSquare(*this, s, shape, x - 1, y - 1, side + 3, amount, jitter);
        walk += side;
    }
}

void CFilterEngine::ZigzagPeaks(int32_t size, int32_t height) {
    if (!running) {
        AddStage2(&CFilterEngine::ZigzagPeaks, TileModeCount(size, size, false), 0, 0, size, height);
        return;
    }
    if (!TileModeStageRunning(*this)) return;
    const int32_t tw = tileWidth;
    const int32_t th = tileHeight;
    if (tw < 1 || th < 1) return;
    const int32_t x0 = selection.left + tileLeft;
    const int32_t bottom = selection.top + tileTop + th - 1;
    DibPixel edge[4];
    ReadPixelAt(&sourceImage, x0 - 1, bottom, &edge[0]);
    ReadPixelAt(&sourceImage, x0, bottom, &edge[1]);
    ReadPixelAt(&sourceImage, x0 + tw - 1, bottom, &edge[2]);
    ReadPixelAt(&sourceImage, x0 + tw, bottom, &edge[3]);
    const int32_t leftColour[3] = {(edge[0].red + edge[1].red) / 2, (edge[0].green + edge[1].green) / 2,
                                   (edge[0].blue + edge[1].blue) / 2};
    const int32_t rightColour[3] = {(edge[2].red + edge[3].red) / 2, (edge[2].green + edge[3].green) / 2,
                                    (edge[2].blue + edge[3].blue) / 2};
    const int32_t u = Luminance((edge[0].red + edge[1].red + edge[2].red + edge[3].red) / 4,
                                (edge[0].green + edge[1].green + edge[2].green + edge[3].green) / 4,
                                (edge[0].blue + edge[1].blue + edge[2].blue + edge[3].blue) / 4);
    const double peak = u / 63.75 * height / 100.0 / 2.0;
    const int32_t span = std::max(tw - 1, 1);
    const auto columnHeight = [&](int32_t i) {
        const double l = std::fabs(2.0 * i / span - 1.0);
        return std::max(1, TruncToInt32((1.0 + peak * (1.0 - l)) * th));
    };
    int32_t tallest = 1;
    for (int32_t i = 0; i < tw; ++i) tallest = std::max(tallest, columnHeight(i));
    // The block from the tallest tip down to the bottom row, cut at the
    // image's top: rows above it are never written.
    const int32_t top = std::max(bottom - tallest, std::max(workingImage.clipTop, 0));
    const int32_t rows = bottom - top + 1;
    DibPixel* const patch = PatchBuffer(*this, tw, rows);
    if (patch == nullptr) return;
    const int32_t word = DibRunWord(tw, rows);
    DibReadPixels(&workingImage, x0, top, word, kRunRect, patch);
    for (int32_t i = 0; i < tw; ++i) {
        const int32_t b = 256 * i / span;
        const int32_t red = (leftColour[0] * (256 - b) + rightColour[0] * b) / 256;
        const int32_t green = (leftColour[1] * (256 - b) + rightColour[1] * b) / 256;
        const int32_t blue = (leftColour[2] * (256 - b) + rightColour[2] * b) / 256;
        const int32_t n = columnHeight(i);
        for (int32_t k = std::min(n, bottom - top); k >= 0; --k) {
            const int32_t scale = 128 + 128 * k / n;
            DibPixel& p = patch[static_cast<size_t>(bottom - k - top) * static_cast<size_t>(tw) + static_cast<size_t>(i)];
            p.red = static_cast<uint8_t>(red * scale / 256);
            p.green = static_cast<uint8_t>(green * scale / 256);
            p.blue = static_cast<uint8_t>(blue * scale / 256);
            p.alpha = 255;
        }
    }
    DibWritePixels(&workingImage, x0, top, word, kRunRect, patch);
}
