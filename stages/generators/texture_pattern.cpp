/*
 * Paints one of nineteen procedural textures line by line, each pixel starting from a base colour
 * made from the mode's default hue, saturation and lightness moved by the caller's shifts. When
 * the engine is not running, the public stage only registers itself. When it is running, it keeps
 * one scratch block holding TextureState followed by a columns table and a rows table. SetUp fills
 * that block on the first line, and each later line is computed from the pixel coordinates, those
 * tables and a three-line ring of intermediate values. Random draws and per-column state carry
 * from line to line, so the result depends on the order in which lines are processed.
 */
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "engine/filter_engine.h"
#include "engine/stage_tables.h"
#include "imagelib/colour_word.h"
#include "imagelib/tone_functions.h"
#include "imagelib/work_buffer.h"
#include "stages/generators/colour_channels.h"

namespace {

// The low byte of the mode word selects one of these values; anything above kLastTexture makes the
// stage copy its input unchanged.
enum TextureMode : int32_t {
    kMarble, kWall, kMetal, kGold, kSandpaper, kBrick, kFloorboards, kWoodGrain, kParchment, kFence, kStrawMat,
    kChecker, kCanvas1, kCanvas2, kCloths, kSandstone, kRock, kCracks, kHoles, kLastTexture = kHoles
};

// A 64-by-64 tile lets warped indices wrap with a mask of 63, negative ones included.
constexpr int32_t kTileSide = 64;
constexpr int32_t kTileCells = kTileSide * kTileSide;
// Indexed by the low 8 bits of a coordinate, so boards repeat every 256 pixels.
constexpr int32_t kBoardPeriods = 256;
constexpr int32_t kBig = 123456789;

struct BaseColourHsv {
    int32_t hue;
    int32_t saturation;
    int32_t lightness;
};

// The default colour of each texture, which the caller's shifts move.
BaseColourHsv GetBaseColourHsv(int32_t mode) {
    // Modes not listed, including brick and every tile texture, take the last entry.
    switch (mode) {
        case kMarble: case kWall: return {30, 10, 65};
        case kMetal: return {210, 30, 60};
        case kGold: return {50, 90, 35};
        case kSandpaper: case kWoodGrain: case kParchment: return {40, 50, 50};
        case kFloorboards: return {25, 25, 40};
        case kFence: case kStrawMat: return {30, 50, 50};
        case kChecker: return {210, 5, 60};
        default: return {0, 50, 50};
    }
}

// The tile textures: warp amplitude, scale in 1/256 cell per pixel, levels,
// relief limit, emboss (else difference) and parity tile (else plain).
struct TileTexture {
    // The row and column walks are added to coordinates multiplied by scale, so amplitude is in
    // 1/256 cell; kCracks uses the default entry.
    int32_t amplitude;
    int32_t scale;
    int32_t levels;
    int32_t limit;
    bool emboss;
    bool parity;
};
TileTexture TileTextureOf(int32_t mode) {
    switch (mode) {
        case kCanvas1: return {8, 80, 8, 64, false, true};
        case kCanvas2: return {128, 64, 3, 80, false, true};
        case kRock: return {128, 32, 256, 80, true, false};
        default: return {96, 4, 3, 80, false, false};
    }
}
bool IsTileTexture(int32_t mode) { return mode == kCanvas1 || mode == kCanvas2 || mode == kRock || mode == kCracks; }

// Lives at the start of the stage table and is filled only on the first line, so every field must
// persist across lines.
struct TextureState {
    int32_t colour[4][3];           // P and the brick colours; blue, green, red
    // Grey level of brick mortar, derived from the lightness.
    int32_t grout;
    uint8_t tile[kTileCells];
    int32_t periods[kBoardPeriods];
    // Floorboard tone map applied after the colour is clamped.
    uint8_t contrast[256];
    // Each new line overwrites the oldest of the three rows, and the other two are read as the
    // previous lines.
    uint8_t ring[3][kWorkLineRecords];
};

// Stores the decoded channels in order 0, 1, 2, matching the blue, green, red order of the output
// pixel.
void SetColour(int32_t word, int32_t* c) {
    const ColourChannels k = DecodedChannels(word);
    c[0] = k.c[0], c[1] = k.c[1], c[2] = k.c[2];
}

// Positive shifts move the value toward 100 and others scale it toward 0; for example base 65 with
// shift 50 gives 100 - 35 * 50 / 100 = 83, with shift -50 gives 50 * 65 / 100 = 32, and shift 0
// keeps 65.
int32_t Shifted(int32_t base, int32_t shift) {
    return shift > 0 ? 100 - (100 - base) * (100 - shift) / 100 : (shift + 100) * base / 100;
}

// Packs hue plus 360 into bits 16 and up, saturation from bit 8 and the low byte of lightness;
// saturation is not masked.
int32_t Code(int32_t hue, int32_t saturation, int32_t lightness) {
    return static_cast<int32_t>((static_cast<uint32_t>(360 + hue) << 16) | (static_cast<uint32_t>(saturation) << 8) |
                                (static_cast<uint32_t>(lightness) & 0xFFu));
}

// A running sum of draws scaled to amplitude, one entry per index.
void RandomWalk(CFilterEngine& e, int32_t* table, int32_t count, int32_t amplitude) {
    int32_t sum = 0;
    for (int32_t i = 0; i < count; ++i) {
        // A draw whose remainder by 20000 is 15000 with amplitude 512 adds 5000 * 512 / 10000 =
        // 256, so each step stays within plus or minus the amplitude for non-negative draws.
        sum += (e.StepRandomSeed() % 20000 - 10000) * amplitude / 10000;
        table[i] = sum;
    }
}

// Called once per run; columns and rows must each hold max(width, height) entries, because
// Parchment fills that many in both.
void SetUp(CFilterEngine& e, TextureState& s, int32_t* columns, int32_t* rows, int32_t mode, int32_t hueShift,
           int32_t saturationShift, int32_t lightnessShift) {
    // Clears the ring so the first two lines read zeros as their earlier neighbours.
    std::memset(s.ring, 0, sizeof(s.ring));
    const BaseColourHsv base = GetBaseColourHsv(mode);
    const int32_t h = PositiveHue(base.hue + hueShift);
    const int32_t sat = Shifted(base.saturation, saturationShift);
    const int32_t light = Shifted(base.lightness, lightnessShift);
    SetColour(Code(h, sat, light), s.colour[0]);
    const int32_t w = e.selection.width;
    const int32_t hgt = e.selection.height;
    switch (mode) {
        case kMetal:
            // One brightness offset from -16 to 16 per row, for non-negative draws.
            for (int32_t y = 0; y < hgt; ++y) rows[y] = e.StepRandomSeed() % kBig % 33 - 16;
            break;
        case kBrick:
            // Bricks alternate among the base colour and three hues 5, 10 and 15 degrees further
            // on.
            for (int32_t k = 1; k <= 3; ++k) SetColour(Code((h + 5 * k) % 360, sat, light), s.colour[k]);
            // Lightness 40 gives grout 40 * 255 / 50 = 204; lightness of 50 or more gives 255.
            s.grout = std::min(std::max(light, 0), 50) * 255 / 50;
            break;
        case kFloorboards:
            // Board widths are multiples of 8 from 8 to 64.
            for (int32_t k = 0; k < kBoardPeriods; ++k) s.periods[k] = ((e.StepRandomSeed() % kBig & 7) + 1) * 8;
            for (int32_t k = 0; k < 256; ++k) {
                const uint8_t* curve = e.curveTable[kCurveS];
                // Averages the index with its S-curve value, then passes the result through the
                // curve again.
                s.contrast[k] = curve[(k + curve[k]) >> 1];
            }
            break;
        case kWoodGrain:
            for (int32_t x = 0; x < w; ++x) columns[x] = e.StepRandomSeed() % kBig % 33 - 16;
            break;
        case kParchment: {
            const int32_t n = std::max(w, hgt);
            for (int32_t i = 0; i < n; ++i) columns[i] = e.StepRandomSeed() % kBig % 33 - 16;
            for (int32_t i = 0; i < n; ++i) rows[i] = e.StepRandomSeed() % kBig % 33 - 16;
            break;
        }
        case kFence:
        case kStrawMat: {
            for (int32_t x = 0; x < w; ++x) {
                if (mode == kFence) {
                    // Ranges -256 to 248 over each 64-pixel picket; after the sign flip below it
                    // is 8 times the distance from the picket centre.
                    int32_t k = (x & 63) * 8 - 256;
                    // Only x & 63 == 0 gives -256, whose square 65536 exceeds the limit, so the
                    // picket edge gets the full value 255.
                    if (k * k > 65024) {
                        k = 255;
                    } else if ((x & 32) == 0) {
                        k = -k;
                    }
                    const int32_t seam = ToneCurvePower(k, -3200) & 255;
                    int32_t noise = 0;
                    // About half of the columns get extra noise of up to about 32 either way.
                    if (e.StepRandomSeed() % 10000 <= 4999) noise = (e.StepRandomSeed() % 64000 - 32000) / 1000;
                    columns[x] = -seam - noise;
                } else {
                    // Adds a ramp of -64 to 48 that repeats every 8 pixels, giving the straw
                    // strands.
                    columns[x] = (e.StepRandomSeed() % 64000 - 32000) / 1000 + ((x & 7) - 4) * 16;
                }
            }
            int32_t sum = 0;
            for (int32_t y = 0; y < hgt; ++y) {
                // Rows drift by at most 1 per line, tilting the whole pattern slowly.
                sum += e.StepRandomSeed() % 3 - 1;
                rows[y] = sum;
            }
            break;
        }
        case kHoles:
            RandomWalk(e, columns, w, 512);
            RandomWalk(e, rows, hgt, 512);
            break;
        default:
            if (IsTileTexture(mode)) {
                const TileTexture t = TileTextureOf(mode);
                RandomWalk(e, columns, w, t.amplitude);
                RandomWalk(e, rows, hgt, t.amplitude);
                // Spreads the levels over 0 to 255: 8 levels give step 36, 3 levels step 127, 256
                // levels step 1.
                const int32_t step = 255 / (t.levels - 1);
                for (int32_t row = 0; row < kTileSide; ++row) {
                    for (int32_t column = 0; column < kTileSide; ++column) {
                        int32_t v = (e.StepRandomSeed() % 10000) * t.levels / 10000;
                        // Forces the parity of v to follow the checkerboard of cells; with 3
                        // levels, v | 1 can reach 3, which the min below limits to 255.
                        if (t.parity) v = ((row ^ column) & 1) != 0 ? v & ~1 : v | 1;
                        s.tile[row * kTileSide + column] = static_cast<uint8_t>(std::min(step * v, 255));
                    }
                }
            }
            break;
    }
}

}  // namespace

void CFilterEngine::TexturePattern(int32_t modeWord, int32_t hueShift, int32_t saturationShift, int32_t lightnessShift) {
    if (!running) {
        // Registers the stage with its four parameters; pixels are painted only on later, running
        // calls.
        AddStage4(&CFilterEngine::TexturePattern, 1, 1, 1, modeWord, hueShift, saturationShift, lightnessShift);
        return;
    }
    if (outputLine == nullptr || inputLine == nullptr || lineLength <= 0) return;
    // Only the low byte chooses the texture; the higher bits are ignored.
    const int32_t mode = modeWord & 0xFF;
    // Modes beyond the list paint nothing: the line keeps the picture.
    if (mode > kLastTexture) {
        std::copy(inputLine, inputLine + lineLength, outputLine);
        return;
    }
    const int32_t w = selection.width;
    const int32_t h = selection.height;
    const int64_t walk = std::max(w, h);
    // The block holds TextureState, then walk int32 columns, then walk int32 rows; SetUp and the
    // pixel loop both rely on this layout.
    uint8_t* table = StageTable<uint8_t>(*this, sizeof(TextureState) + static_cast<size_t>(2 * walk) * sizeof(int32_t));
    if (table == nullptr) return;
    TextureState& s = *reinterpret_cast<TextureState*>(table);
    int32_t* columns = reinterpret_cast<int32_t*>(table + sizeof(TextureState));
    int32_t* rows = columns + walk;
    // Only the first line initialises; later lines reuse the tables and ring left in the stage
    // table.
    if (firstLine) SetUp(*this, s, columns, rows, mode, hueShift, saturationShift, lightnessShift);

    // For index 7, v0 is ring[1], v1 is ring[0] (written at index 6) and v2 is ring[2] (written at
    // index 5).
    const int32_t index = lineX + lineY;
    uint8_t* v0 = s.ring[index % 3];
    const uint8_t* v1 = s.ring[(index + 2) % 3];
    const uint8_t* v2 = s.ring[(index + 1) % 3];
    // Indices left of the line start read element 0, so the first pixels repeat the edge value.
    auto at = [](const uint8_t* line, int32_t i) { return static_cast<int32_t>(line[std::max(i, 0)]); };
    // Averages a 3-by-3 block made of this line and the two before, over pixels i-2 to i.
    auto box = [&](int32_t i) {
        return (at(v2, i - 2) + at(v2, i - 1) + at(v2, i) + at(v1, i - 2) + at(v1, i - 1) + at(v1, i) + at(v0, i - 2) +
                at(v0, i - 1) + at(v0, i)) / 9;
    };
    // Limits the value to -256 to 511 before indexing clampTable with an offset of 256.
    auto clamp = [&](int32_t v) { return static_cast<int32_t>(clampTable[std::clamp(v, -256, 511) + 256]); };
    const int32_t* p = s.colour[0];
    // Using at least 1 keeps single-pixel selections from dividing by zero.
    const int32_t spanX = std::max(w - 1, 1);
    const int32_t spanY = std::max(h - 1, 1);
    // Parchment's vertical drift starts each line from that line's row value, clamped to the
    // table.
    int32_t t = mode == kParchment ? rows[std::min<int64_t>(index, walk - 1)] : 0;
    const TileTexture tile = TileTextureOf(mode);

    int32_t x = lineX;
    int32_t y = lineY;
    for (int32_t i = 0; i < lineLength; ++i, x += stepX, y += stepY) {
        int32_t out[3] = {p[0], p[1], p[2]};
        auto addAll = [&](int32_t add) {
            for (int32_t c = 0; c < 3; ++c) out[c] = clamp(p[c] + add);
        };
        auto grey = [&](int32_t g) { out[0] = out[1] = out[2] = clamp(g); };
        switch (mode) {
            case kMarble:
                // Random values 0 to 127 averaged over 3 by 3 then centred by -64 give soft
                // mottling.
                v0[i] = static_cast<uint8_t>(StepRandomSeed() % kBig & 127);
                addAll(box(i) - 64);
                break;
            case kWall:
                v0[i] = 0;
                // Only every fifth line gets random blocks, mostly 96, otherwise 144 to 176; they
                // raise the next line and darken the one after, giving a ridge.
                if (index % 5 == 2) {
                    const int32_t r = StepRandomSeed() % kBig;
                    v0[i] = static_cast<uint8_t>(r % 10000 < 7500 ? 96 : r % 33 + 144);
                }
                addAll(at(v1, i - 1) - at(v2, i - 2));
                break;
            case kMetal: {
                // Distance from the diagonal running from the top-left to the bottom-right corner,
                // from 0 to 255; pixels on it get the largest addition of 127 plus the row offset.
                const int32_t k = std::abs(x * 255 / spanX - y * 255 / spanY);
                addAll(rows[y] - k + 127);
                break;
            }
            case kGold: {
                // Runs from -1024 at the top-left to 1024 at the bottom-right; k = |tt| / 4
                // weights the curved colour against p, so the diagonal through the middle keeps p.
                const int32_t tt = x * 1024 / spanX + y * 1024 / spanY - 1024;
                const int32_t k = std::min(std::abs(tt >> 2), 256);
                const uint8_t* curve = curveTable[tt < 0 ? kCurveSquare : kCurveInverseSquare];
                const int32_t n = StepRandomSeed() % kBig % 65 - 32;
                for (int32_t c = 0; c < 3; ++c) out[c] = clamp(n + (((256 - k) * p[c] + k * curve[p[c]]) >> 8));
                break;
            }
            case kSandpaper:
                v0[i] = static_cast<uint8_t>(StepRandomSeed() % kBig % 100);
                addAll(at(v0, i) - at(v2, i - 2));
                break;
            case kBrick: {
                // Every other 16-row course shifts by 16 pixels; bricks are 32 by 16 with 4-pixel
                // mortar between them.
                const int32_t bx = x + (y & 16);
                const bool inside = (bx & 31) >= 2 && (bx & 31) <= 29 && (y & 15) >= 2 && (y & 15) <= 13;
                const int32_t r = StepRandomSeed() % kBig;
                v0[i] = static_cast<uint8_t>(inside ? r % 48 + 1 : 0);
                // A pixel whose upper-left neighbour on the previous line is mortar (value 0) is
                // lightened by 96.
                const int32_t hl = at(v1, i - 1) == 0 ? 96 : 0;
                if (inside) {
                    // Picks one of the four colours from the brick's column parity and course
                    // parity.
                    const int32_t* k = s.colour[(((bx >> 5) & 1) << 1) | ((y >> 4) & 1)];
                    for (int32_t c = 0; c < 3; ++c) out[c] = clamp(k[c] + v0[i] + hl);
                } else {
                    grey(s.grout - 96 + hl);
                }
                break;
            }
            case kFloorboards: {
                // Flips board direction on a 64-pixel checkerboard, giving a parquet layout.
                const bool across = (((x ^ y) >> 6) & 1) != 0;
                const int32_t r = s.periods[(across ? x : y) & 255];
                const int32_t l = across ? y : x;
                // Triangle wave of period 2r: with r = 8, l = 3 gives 5 and l = 11 gives 3.
                v0[i] = static_cast<uint8_t>(std::abs(r - l % (2 * r)));
                // Seams every 64 pixels get no grain.
                const int32_t idx = (x & 63) != 0 && (y & 63) != 0 ? box(i) : 0;
                for (int32_t c = 0; c < 3; ++c) out[c] = s.contrast[clamp(p[c] + idx)];
                break;
            }
            case kWoodGrain:
                // Each column random-walks by 2 per line within ±16, so the grain runs vertically.
                columns[x] = std::clamp(columns[x] + (StepRandomSeed() % 10000 < 5000 ? -2 : 2), -16, 16);
                addAll(columns[x]);
                break;
            case kParchment: {
                const int32_t move = StepRandomSeed() % 10000 < 5000 ? -8 : 8;
                t = std::clamp(t + move, -64, 64);
                columns[x] = std::clamp(columns[x] + move, -64, 64);
                const int32_t l = clamp(columns[x] + t + 128);
                for (int32_t c = 0; c < 3; ++c) {
                    // Overlay blend: p = 100 with l = 128 gives 100 * 128 * 2 / 255 = 100, so l =
                    // 128 keeps the colour.
                    out[c] = p[c] >= 128 ? 255 - (255 - p[c]) * (255 - l) * 2 / 255 : p[c] * l * 2 / 255;
                    out[c] = clamp(out[c]);
                }
                break;
            }
            case kFence:
            case kStrawMat:
                addAll(std::clamp(rows[y] + columns[x], -255, 255));
                break;
            case kChecker:
                // 16-pixel squares alternate between 32 lighter and 32 darker.
                addAll(((x ^ y) & 16) != 0 ? 32 : -32);
                break;
            case kCloths: {
                static constexpr int32_t kA[3] = {96, 224, 288};
                static constexpr int32_t kB[5] = {320, 256, 192, 384, 128};
                // For x + y = 1 and y = 3: 224 * 384 >> 9 = 168.
                grey(std::min(255, (kA[(x + y) % 3] * kB[y % 5]) >> 9));
                break;
            }
            case kSandstone:
                v0[i] = static_cast<uint8_t>(StepRandomSeed() % kBig % 160);
                // Current noise minus the noise two lines up and two pixels left, centred on grey
                // 128.
                grey(at(v0, i) - at(v2, i - 2) + 128);
                break;
            case kHoles: {
                // The added 99999999 keeps the sum non-negative, so the remainder is 0 to 10;
                // holes appear where both warped coordinates fall on 0, 1 or 2.
                const int32_t a = (((rows[y] + 256 * x) >> 8) + 99999999) % 11;
                const int32_t b = (((columns[x] + 256 * y) >> 8) + 99999999) % 11;
                v0[i] = static_cast<uint8_t>(a <= 2 && b <= 2 ? 0 : 64);
                grey(at(v0, i - 1) + at(v0, i) + at(v1, i) - at(v1, i - 2) - at(v2, i - 1) - at(v2, i - 2) + 128);
                break;
            }
            default: {
                // For Canvas1 (scale 80) with x = 16 and no warp: 1280 >> 8 = 5, minus 1 gives
                // column 4.
                const int32_t column = (((x * tile.scale + rows[y]) >> 8) - 1) & (kTileSide - 1);
                const int32_t row = (((y * tile.scale + columns[x]) >> 8) - 1) & (kTileSide - 1);
                v0[i] = s.tile[row * kTileSide + column];
                // Emboss sums the current and upper neighbours against the diagonal ones;
                // otherwise the difference of two diagonal slopes marks edges.
                const int32_t e = tile.emboss ? at(v0, i) + at(v0, i - 1) + at(v1, i) - at(v1, i - 2) - at(v2, i - 1) -
                                                    at(v2, i - 2)
                                              : std::abs(at(v1, i - 1) - at(v2, i - 2)) - std::abs(at(v0, i) - at(v1, i - 1));
                grey(128 + std::clamp(e, -tile.limit, tile.limit));
                break;
            }
        }
        // Only the three colour channels are written.
        DibPixel& o = outputLine[i];
        o.blue = static_cast<uint8_t>(out[0]);
        o.green = static_cast<uint8_t>(out[1]);
        o.red = static_cast<uint8_t>(out[2]);
    }
}
