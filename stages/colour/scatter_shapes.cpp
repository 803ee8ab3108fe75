#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/filter_engine.h"
#include "engine/stage_tables.h"
#include "engine/tile_layout.h"
#include "engine/trailing_lines.h"
#include "engine/wave_shapes.h"
#include "imagelib/colour_word.h"
#include "imagelib/numeric.h"

// The particle renderer: in tile mode, one shape per tile at a random pixel
// that passes a luminance test, blended into the working image or an
// auxiliary image, optionally linked to its neighbours by white lines.

namespace {

// Flag bits of the first argument.
constexpr uint32_t kSampleAux1 = 0x80000000u;
constexpr uint32_t kSampleAux2 = 0x40000000u;
constexpr uint32_t kDrawAux1 = 0x20000000u;
constexpr uint32_t kDrawAux2 = 0x10000000u;
constexpr uint32_t kFadeOutward = 0x08000000u;
constexpr uint32_t kImageColour = 0x04000000u;
constexpr uint32_t kSpreadOrientations = 0x02000000u;
constexpr uint32_t kNarrowSpread = 0x01000000u;
constexpr uint32_t kBlendLighten = 0x00800000u;
constexpr uint32_t kLinkParticles = 0x00400000u;
constexpr uint32_t kFixedSize = 0x00200000u;
constexpr uint32_t kBoostSaturation = 0x00100000u;
constexpr uint32_t kAux1Colour = 0x00080000u;
constexpr uint32_t kConstantStrength = 0x00040000u;
constexpr uint32_t kClearDestination = 0x00020000u;
constexpr uint32_t kBlendRing = 0x00010000u;
constexpr uint32_t kFadeInward = 0x00008000u;
constexpr uint32_t kInvertColour = 0x00004000u;
constexpr uint32_t kBlendScreen = 0x00002000u;
constexpr uint32_t kRadialTangential = 0x00001000u;
constexpr uint32_t kRadial = 0x00000800u;
constexpr uint32_t kSqueezeFour = 0x00000400u;
constexpr uint32_t kSqueezeTwo = 0x00000200u;

constexpr int32_t kNoAngle = 99999999;
constexpr int32_t kOrientations = 12;
constexpr int32_t kLinkColumns = 8193;
constexpr int32_t kLinkLimit = 8191;
constexpr int32_t kPaletteSize = 360;
constexpr int32_t kMaxTileSide = 8192;
constexpr int32_t kThinScale = 8;

constexpr int32_t kTypeBar = 3;
constexpr int32_t kTypeHeart = 5;
constexpr int32_t kTypeGlint = 7;
constexpr int32_t kTypeMixed = 11;
constexpr int32_t kTypeFlatSquare = 12;
constexpr int32_t kTypeFlatDisc = 13;
constexpr int32_t kTypeBubble = 14;

struct ScatterState {
    double orientation[kOrientations][2];  // sine, cosine
    int32_t links[2 * kLinkColumns][2];    // particle centre x, y; -1 for none
    int32_t column;
    int32_t row;
    int32_t weights[256];
    DibPixel palette[kPaletteSize];        // key byte: the entry's luminance
    int32_t drawnAhead;                    // the first tile drew every tile of the pass
};

int32_t LumaOf(const DibPixel& p) { return Luminance(p.red, p.green, p.blue); }
uint8_t Clamp255(int32_t v) { return static_cast<uint8_t>(std::clamp(v, 0, 255)); }

// The shape value N of a block pixel (N >= 1 is outside) and whether the
// pixel is inside at all.
struct ShapeValue {
    bool inside;
    double n;
};

ShapeValue ShapeAt(int32_t type, int32_t variant, double x, double y) {
    const double ax = std::fabs(x);
    const double ay = std::fabs(y);
    double n;
    switch (type) {
        case 0: case kTypeBubble: n = x * x + y * y; break;
        case 1: n = PowerOf(std::max(ax, ay), 2); break;
        case 2: n = PowerOf(ax + ay, 2); break;
        case kTypeBar: n = ax + 2 * std::max(0.0, ay - 0.5); break;
        case 4: n = PowerOf((std::max(ax, ay) + ax + ay) * 0.5, 2); break;
        case kTypeHeart:
            if (y >= 0) {
                n = PowerOf(std::sqrt(x * x + y * y) * (1 - y) + y * (y + ax), 4);
            } else {
                n = x > 0 ? PowerOf(1.5 * x - 0.5, 2) + y * y : PowerOf(1.5 * x + 0.5, 2) + y * y;
            }
            break;
        case 6: n = PowerOf(std::sqrt(ax) + std::sqrt(ay), 2); break;
        case kTypeGlint: n = std::sqrt(x * x + y * y) / 3 + std::max(ax, ay) * 0.6666666666666666; break;
        case 8: n = std::sqrt(x * x + y * y); break;
        case 9: n = std::max(ax, ay); break;
        case 10: n = ax + ay; break;
        case kTypeMixed:
            if (variant == 0) {
                n = std::sqrt(x * x + y * y);
            } else if (variant == 1) {
                n = ax + ay;
            } else {
                if (x * x + y * y >= 1) return {false, 1.0};
                return {true, 1 - std::min(ax, ay)};
            }
            break;
        case kTypeFlatSquare: return {true, 0.0};
        case kTypeFlatDisc: n = x * x + y * y; break;
        default: return {true, 0.0};
    }
    return {n < 1, n};
}

// Shapes whose value is at least 1 wherever |x| or |y| reaches 1, so such
// pixels are rejected before any root or power.
bool UnitSquareBounds(int32_t type) {
    return type == 0 || type == 1 || type == 2 || type == 4 || type == 6 || type == kTypeFlatDisc ||
           type == kTypeBubble;
}

// Everything fixed for one particle.
struct Particle {
    int32_t type;
    int32_t variant;
    uint32_t flags;
    DibPixel colour;
    int32_t luma;
    int32_t strength;   // S, 0..256
    int32_t size;       // a = 2u - 10000
    double sine;
    double cosine;
    double squeeze;
    const DibPixel* palette;
};

void BlendPixel(const Particle& p, const ShapeValue& shape, double x, double y, DibPixel& d) {
    const uint32_t flags = p.flags;
    const int32_t c[3] = {p.colour.blue, p.colour.green, p.colour.red};
    uint8_t* out[3] = {&d.blue, &d.green, &d.red};
    const double n = shape.n;
    const int32_t s = p.strength;
    if (p.type == kTypeFlatSquare || p.type == kTypeFlatDisc) {
        if (p.luma >= LumaOf(d)) d = p.colour;
    } else if (p.type == kTypeBubble) {
        const double rho = std::sqrt(n);
        int32_t level = std::min(TruncToInt32((1 - PowerOf(rho, 32)) * 128), TruncToInt32(PowerOf(rho, 6) * 128));
        const double h = PowerOf((x + 0.4) * 2, 2) + PowerOf((y + 0.4) * 2, 2);
        if (h <= 1) level = 255 - (255 - TruncToInt32((1 - h) * 255)) * (255 - level) / 255;
        const int32_t hue = TruncToInt32(PolarTurnsOf(x, y) * 720) % kPaletteSize;
        const DibPixel& ring = p.palette[hue];
        const int32_t r[3] = {ring.blue, ring.green, ring.red};
        for (int32_t k = 0; k < 3; ++k) {
            const int32_t v = std::clamp(level + ((r[k] - ring.key + c[k] - p.luma) >> 1), 0, 255);
            *out[k] = static_cast<uint8_t>(ScreenLevels(*out[k], v));
        }
    } else if (flags & kBlendRing) {
        const double k = (std::max(n, 0.6) - 0.6) * 5 - 1;
        const int32_t w = TruncToInt32((1 - PowerOf(k, 4)) * 256) * s >> 8;
        for (int32_t i = 0; i < 3; ++i) *out[i] = static_cast<uint8_t>((ScreenLevels(*out[i], c[i]) * w + *out[i] * (256 - w)) >> 8);
    } else if (flags & kBlendScreen) {
        const int32_t g = (flags & kConstantStrength) ? 128 : 255 - TruncToInt32(n * 255);
        for (int32_t i = 0; i < 3; ++i) {
            *out[i] = static_cast<uint8_t>((*out[i] * (256 - s) + ScreenLevels(*out[i], c[i] * g / 255) * s) >> 8);
        }
    } else if (flags & (kBlendLighten | kConstantStrength)) {
        const int32_t g = (flags & kConstantStrength) ? 255 : 255 - TruncToInt32(n * 255);
        int32_t lit[3] = {c[0] * g / 255, c[1] * g / 255, c[2] * g / 255};
        if (Luminance(lit[2], lit[1], lit[0]) < LumaOf(d)) {
            lit[0] = d.blue;
            lit[1] = d.green;
            lit[2] = d.red;
        }
        const int32_t w = (256 - TruncToInt32(PowerOf(n, 64) * 256)) * s >> 8;
        for (int32_t i = 0; i < 3; ++i) *out[i] = static_cast<uint8_t>((*out[i] * (256 - w) + lit[i] * w) >> 8);
    } else {
        // A Bokeh disc with a bright rim; large discs lean on the rim.
        const double m = n >= 0.9 ? (1 - n) * 10.000000000000002 : n * 0.2777777777777778 + 0.75;
        const double o = 1 - PowerOf(n, 4);
        const double e = ((10000 - p.size) * m + p.size * o) * 0.0001;
        const int32_t w = TruncToInt32(e * 256) * s >> 8;
        for (int32_t i = 0; i < 3; ++i) *out[i] = static_cast<uint8_t>((ScreenLevels(*out[i], c[i]) * w + *out[i] * (256 - w)) >> 8);
    }
    if (d.blue == 0 && d.green == 0 && d.red == 0) d.blue = 1;
}

// What every tile of a pass reads, fixed once the first tile set it up.
struct ScatterPass {
    uint32_t bits;
    int32_t type;
    int32_t size;
    int32_t extent;
    int32_t jitter;
    const ScatterState* state;
    DibInfo destination;           // its records one apiece
    const DibInfo* sampled;
    const DibInfo* source;
    const DibInfo* aux1;
    const DibArea* selection;
    double centreX;
    double centreY;
};

// The buffers one thread draws its tiles with.
struct TileBuffers {
    int32_t* permutation;
    DibPixel* tilePixels;          // the sampled image under the tile
    DibPixel* under;               // the destination under the tile
    DibPixel* row;                 // a row of the particle's block
};

// A tile, relative to the selection.
struct TileRect {
    int32_t left;
    int32_t top;
    int32_t width;
    int32_t height;
};

// Where a tile's particle landed, in image coordinates.
struct Landing {
    bool drawn;
    int32_t x;
    int32_t y;
};

int32_t Draw(int32_t& random) {
    random = NextRandomSeed(random);
    return random;
}

// One tile after its set-up: the particle's place and looks, drawn from
// `random`, and its block blended into the destination. It reads the
// images only within the tile and writes the destination only within the
// largest radius (size & 0xFFFF) of it.
Landing DrawTile(const ScatterPass& pass, const TileRect& tile, int32_t variant, int32_t& random,
                 const TileBuffers& buffers) {
    const uint32_t bits = pass.bits;
    const int32_t type = pass.type;
    const ScatterState& st = *pass.state;
    const DibArea& selection = *pass.selection;
    const DibInfo& destination = pass.destination;
    const double squeeze = (bits & kSqueezeFour) ? 4 : (bits & kSqueezeTwo) ? 2 : 1;
    const int32_t area = tile.width * tile.height;
    const int32_t imageLeft = selection.left + tile.left;
    const int32_t imageTop = selection.top + tile.top;
    DibReadPixels(pass.sampled, imageLeft, imageTop, DibRunWord(tile.width, tile.height), kRunRect,
                  buffers.tilePixels);
    // The destination does not change before the particle lands: its pixels
    // under the tile are read at once, each as a read of that pixel alone
    // gives it (a read that finds no image leaves the records black).
    std::memset(buffers.under, 0, static_cast<size_t>(area) * sizeof(DibPixel));
    DibReadPixels(&destination, imageLeft, imageTop, DibRunWord(tile.width, tile.height), kRunRect, buffers.under);
    RandomPermutationFrom(random, buffers.permutation, area);

    const bool radial = (bits & (kRadial | kRadialTangential)) != 0;
    const int32_t largest = pass.size & 0xFFFF;
    const int32_t smallestPercent = (pass.size >> 16) & 0xFFFF;
    // A smallest size above 100 percent would leave no range to draw from.
    const int32_t smallest = smallestPercent == 0 ? 5000 : std::min(smallestPercent, 100) * 100;
    const double allowed = pass.extent * 0.01 * selection.radius;

    int32_t radius = 0;
    int32_t units = 0;
    int32_t px = 0;
    int32_t py = 0;
    for (int32_t k = 0; k < area && radius <= 0; ++k) {
        const int32_t index = buffers.permutation[k];
        if (st.weights[LumaOf(buffers.tilePixels[index])] == 0) continue;
        px = tile.left + index % tile.width;
        py = tile.top + index / tile.width;
        const DibPixel& under = buffers.under[index];
        if (under.blue != 0 || under.green != 0 || under.red != 0) continue;
        if (radial) {
            const double dx = (px - pass.centreX) * selection.invHalfWidth;
            const double dy = (py - pass.centreY) * selection.invHalfHeight;
            units = 2500 + TruncToInt32(5000 * std::min(1.0, std::sqrt(dx * dx + dy * dy) / 2));
        } else if (bits & kFixedSize) {
            units = 7500;
        } else if (type == kTypeFlatSquare || type == kTypeFlatDisc) {
            units = 7500 + Draw(random) % 2501;
        } else {
            units = smallest + Draw(random) % (10001 - smallest);
        }
        radius = units * largest / 10000;
        if (bits & kLinkParticles) {
            const double distance = std::hypot(px - pass.centreX, py - pass.centreY);
            if (distance / allowed > 1) radius = 0;
        }
    }
    const Landing landing{radius > 0, selection.left + px, selection.top + py};
    if (!landing.drawn) return landing;

    Particle p{};
    p.type = type;
    p.variant = variant;
    p.flags = bits;
    p.palette = st.palette;
    if (bits & (kImageColour | kAux1Colour)) {
        const DibInfo* from = (bits & kAux1Colour) ? pass.aux1 : pass.source;
        DibReadPixels(from, landing.x, landing.y, DibRunWord(1, 1), kRunRect, &p.colour);
        if (bits & kBoostSaturation) {
            const int32_t r = p.colour.red, g = p.colour.green, b = p.colour.blue;
            p.colour.red = Clamp255(3 * r - g - b);
            p.colour.green = Clamp255(3 * g - b - r);
            p.colour.blue = Clamp255(3 * b - g - r);
        }
    } else {
        p.colour = st.palette[(Draw(random) % 10000) * kPaletteSize / 10000];
    }
    if (bits & kInvertColour) {
        p.colour.blue = static_cast<uint8_t>(255 - p.colour.blue);
        p.colour.green = static_cast<uint8_t>(255 - p.colour.green);
        p.colour.red = static_cast<uint8_t>(255 - p.colour.red);
    }
    if (type == kTypeFlatSquare || type == kTypeFlatDisc) {
        const int32_t y = LumaOf(p.colour);
        const int32_t delta = (4 * (Draw(random) % 20001) - 40000) / 10000 + y * 192 / 255 - y + 32;
        p.colour.blue = Clamp255(p.colour.blue + delta);
        p.colour.green = Clamp255(p.colour.green + delta);
        p.colour.red = Clamp255(p.colour.red + delta);
    }
    if (pass.jitter > 0) {
        for (uint8_t* channel : {&p.colour.red, &p.colour.green, &p.colour.blue}) {
            const int32_t v = *channel + (Draw(random) % 10000) * (2 * pass.jitter + 1) / 10000 - pass.jitter;
            *channel = static_cast<uint8_t>(FoldChannel(v));
        }
    }
    p.luma = LumaOf(p.colour);
    p.strength = 256;
    if (bits & (kFadeOutward | kFadeInward)) {
        const double dx = (px - pass.centreX) * selection.invHalfWidth;
        const double dy = (py - pass.centreY) * selection.invHalfHeight;
        p.strength = std::clamp(TruncToInt32(256 * std::sqrt(dx * dx + dy * dy)), 0, 256);
        if (bits & kFadeInward) p.strength = 256 - p.strength;
    }
    if (radial) {
        double turns = PolarTurnsOf(px - pass.centreX, py - pass.centreY);
        if (bits & kRadialTangential) turns += 0.25;
        p.sine = std::sin(turns * 360 * kDegreesToRadians);
        p.cosine = std::cos(turns * 360 * kDegreesToRadians);
    } else {
        const int32_t entry = (Draw(random) % 10000) * kOrientations / 10000;
        p.sine = st.orientation[entry][0];
        p.cosine = st.orientation[entry][1];
    }
    p.size = 2 * units - 10000;
    p.squeeze = squeeze;

    // Only the part of the block inside the destination is visited; the
    // rest could not be written anyway.
    const int32_t x0 = std::max(landing.x - radius, 0);
    const int32_t x1 = std::min(landing.x + radius, destination.width - 1);
    const int32_t y0 = std::max(landing.y - radius, 0);
    const int32_t y1 = std::min(landing.y + radius, destination.height - 1);
    const bool bounded = UnitSquareBounds(type);
    const bool thin = type >= kTypeGlint && type <= 10;
    const double inverse = 1.0 / radius;
    DibPixel* row = buffers.row;
    for (int32_t yy = y0; yy <= y1 && x0 <= x1; ++yy) {
        const int32_t count = x1 - x0 + 1;
        DibReadPixels(&destination, x0, yy, DibRunWord(count, 1), kRunRect, row);
        const double by = (yy - landing.y) * inverse;
        for (int32_t xx = x0; xx <= x1; ++xx) {
            const double bx = (xx - landing.x) * inverse;
            double sx = (bx * p.cosine - by * p.sine) * squeeze;
            const double sy = bx * p.sine + by * p.cosine;
            if (thin) sx *= kThinScale;
            if (bounded && (std::fabs(sx) >= 1 || std::fabs(sy) >= 1)) continue;
            const ShapeValue shape = ShapeAt(type, variant, sx, sy);
            if (!shape.inside) continue;
            BlendPixel(p, shape, sx, sy, row[xx - x0]);
        }
        DibWritePixels(&destination, x0, yy, DibRunWord(count, 1), kRunRect, row);
    }
    return landing;
}

int32_t DrawVariant(int32_t& random) { return (Draw(random) % 10000) * 3 / 10000; }

// On the pass's first tile, once it is set up: every tile of the pass, the
// bands of tiles side by side. A tile touches the images only within the
// largest radius of itself, so a band of tiles that trails the band before
// it by twice that keeps the order of one band after another wherever two
// tiles touch the same pixel (see RunTrailingLines). Each band draws from
// the random state its last line starts with, as it would on one thread,
// and the first tile goes on from the set-up's. Linked particles take the
// particles of the band before, and a pass with a window, a write-back or
// post-operations does its lines' work between the bands: those go one
// band at a time. False when the tiles are left to their own calls.
bool DrawTilesAhead(CFilterEngine& engine, const ScatterPass& pass, int32_t firstVariant, int64_t tileBound,
                    int64_t rowBound) {
    const FilterStage& stage = engine.stages[static_cast<size_t>(engine.stageIndex)];
    const bool alongRows = engine.alongRows != 0;
    const DibArea& selection = engine.selection;
    bool plain = (pass.bits & kLinkParticles) == 0 && !stage.window && !stage.writeBack && !stage.staggered;
    for (int32_t slot = 0; slot < kPostOpSlots; ++slot) plain = plain && stage.postOps[slot] == kPostOpFree;
    const int32_t threads = engine.StageThreads();
    const int32_t across = alongRows ? selection.height : selection.width;
    const int32_t along = alongRows ? selection.width : selection.height;
    const int32_t bands = TileCount(across, alongRows ? stage.tileHeight : stage.tileWidth);
    const int32_t tiles = TileCount(along, alongRows ? stage.tileWidth : stage.tileHeight);
    const int32_t lag = TrailingLineLag(pass.size & 0xFFFF, along);
    if (!plain || threads <= 1 || bands <= 1 || lag == 0) return false;

    const int32_t workers = std::min(threads, bands);
    std::vector<int32_t> permutations(static_cast<size_t>(workers * tileBound));
    std::vector<DibPixel> pixels(static_cast<size_t>(workers * (2 * tileBound + rowBound)));
    const auto buffersOf = [&](int32_t worker) {
        DibPixel* own = pixels.data() + worker * (2 * tileBound + rowBound);
        return TileBuffers{permutations.data() + worker * tileBound, own, own + tileBound, own + 2 * tileBound};
    };
    // The stretches of a band are its tiles: position p starts tile
    // TileIndexAt(p) or the one after it.
    const auto tileEnd = [along, tiles](int32_t from) {
        int32_t t = TileIndexAt(along, tiles, from);
        if (TileBoundary(along, tiles, t + 1) <= from) ++t;
        return TileBoundary(along, tiles, t + 1);
    };
    // A band is drawn on the last line whose position falls in it, from the
    // random state that line starts with.
    std::vector<int32_t> random(static_cast<size_t>(bands));
    for (int32_t line = 0; line < across; ++line) {
        const int32_t band = TileIndexAt(across, bands, line);
        if (line + 1 == across || TileIndexAt(across, bands, line + 1) != band) {
            random[static_cast<size_t>(band)] = engine.LineSeed(line);
        }
    }
    random[0] = engine.randomState;
    const int64_t total = int64_t{bands} * along;
    RunTrailingLines(
        workers, bands, along, lag, 1, tileEnd,
        [&](int32_t worker, int32_t band, int32_t from, int32_t to) {
            // Drawn in a local: the bands' states share cache lines.
            int32_t state = random[static_cast<size_t>(band)];
            const int32_t variant = band == 0 && from == 0 ? firstVariant : DrawVariant(state);
            const int32_t bandStart = TileBoundary(across, bands, band);
            const int32_t bandEnd = TileBoundary(across, bands, band + 1);
            const TileRect rect = alongRows ? TileRect{from, bandStart, to - from, bandEnd - bandStart}
                                            : TileRect{bandStart, from, bandEnd - bandStart, to - from};
            DrawTile(pass, rect, variant, state, buffersOf(worker));
            random[static_cast<size_t>(band)] = state;
        },
        [&](int32_t band, int32_t to) { return engine.PassProgress(int64_t{band} * along + to, total); });
    return true;
}

}  // namespace

void CFilterEngine::ScatterShapes(int32_t flags, int32_t level, int32_t size, int32_t tile, int32_t colour,
                                  int32_t extent, int32_t jitter, int32_t angle) {
    // A tile side below 1 would queue a line stage: the side is 1..8192.
    const int32_t side = std::clamp(tile, 1, kMaxTileSide);
    if (!running) {
        AddStage8(&CFilterEngine::ScatterShapes, side | side << 16, 0, 0, flags, level, size, tile, colour, extent,
                  jitter, angle);
        return;
    }
    const uint32_t bits = static_cast<uint32_t>(flags);
    const int32_t type = flags & 0xFF;

    // The tile buffers are sized from the tile, the drawing row from the
    // image width; one table holds the state and both.
    const int64_t tileBound = int64_t{std::min(side, selection.width)} * std::min(side, selection.height);
    const int64_t rowBound = int64_t{std::max({sourceImage.width, auxImage1.width, auxImage2.width})} + 1;
    const size_t permutationOffset = (sizeof(ScatterState) + 7) & ~size_t{7};
    const size_t pixelsOffset = permutationOffset + static_cast<size_t>(tileBound) * sizeof(int32_t);
    const size_t underOffset = pixelsOffset + static_cast<size_t>(tileBound) * sizeof(DibPixel);
    const size_t rowOffset = underOffset + static_cast<size_t>(tileBound) * sizeof(DibPixel);
    const size_t totalBytes = rowOffset + static_cast<size_t>(rowBound) * sizeof(DibPixel);
    uint8_t* table = StageTable<uint8_t>(*this, totalBytes);
    const int32_t area = tileArea;
    if (table == nullptr || area <= 0 || area > tileBound) return;
    ScatterState& st = *reinterpret_cast<ScatterState*>(table);
    // Every tile of the pass was drawn with the first.
    if (!firstLine && st.drawnAhead != 0) return;
    const TileBuffers buffers{reinterpret_cast<int32_t*>(table + permutationOffset),
                              reinterpret_cast<DibPixel*>(table + pixelsOffset),
                              reinterpret_cast<DibPixel*>(table + underOffset),
                              reinterpret_cast<DibPixel*>(table + rowOffset)};

    ScatterPass pass{};
    pass.bits = bits;
    pass.type = type;
    pass.size = size;
    pass.extent = extent;
    pass.jitter = jitter;
    pass.state = &st;
    pass.destination = (bits & kDrawAux1) ? auxImage1 : (bits & kDrawAux2) ? auxImage2 : workingImage;
    pass.destination.recordStep = 1;
    pass.sampled = (bits & kSampleAux1) ? &auxImage1 : (bits & kSampleAux2) ? &auxImage2 : &sourceImage;
    pass.source = &sourceImage;
    pass.aux1 = &auxImage1;
    pass.selection = &selection;
    pass.centreX = centreX;
    pass.centreY = centreY;

    const int32_t variant = DrawVariant(randomState);

    if (firstLine) {
        const int32_t high = static_cast<int32_t>(static_cast<uint32_t>(colour) >> 16);
        const bool hueCode = colour >= 0 && static_cast<int16_t>(high) > kColourSpecPlainLimit &&
                             high >= kColourSpecHueBase;
        const int32_t baseHue = high - kColourSpecHueBase;
        const int32_t saturation = (colour >> 8) & 0xFF;
        for (int32_t i = 0; i < kPaletteSize; ++i) {
            DibPixel& entry = st.palette[i];
            if (type == kTypeBubble) {
                ColourCodeToPixel(&entry, ((i + kColourSpecHueBase) << 16) | (colour & 0xFFFF));
            } else if (colour == -1) {
                entry = whitePixel;
                entry.blue = entry.green = entry.red = 255;
            } else {
                const int32_t hue = hueCode ? (((baseHue - 5 + i / 36) % 360) + 360) % 360 : i;
                const int32_t lightness = ((StepRandomSeed() % 5000) + 5000) * (colour & 0xFF) / 10000;
                ColourCodeToPixel(&entry, ((hue + kColourSpecHueBase) << 16) | (saturation << 8) | lightness);
            }
            entry.alpha = 255;
            entry.key = static_cast<uint8_t>(LumaOf(entry));
            entry.inside = 1;
        }
        for (int32_t k = 0; k < kOrientations; ++k) {
            int32_t degrees = 0;
            if (angle != kNoAngle) {
                degrees = (3600000 - angle) % 360;
            } else if ((bits & kSpreadOrientations) && type != 1) {
                degrees = (bits & kNarrowSpread) ? (45 * k / 12 + 338) % 360 : (360 * k / 12 + 5) % 360;
            }
            st.orientation[k][0] = std::sin(degrees * kDegreesToRadians);
            st.orientation[k][1] = std::cos(degrees * kDegreesToRadians);
        }
        BuildLevelWeights(st.weights, level, 0);
        st.column = 0;
        st.row = -1;
        st.drawnAhead = 0;
        std::memset(st.links, 0xFF, sizeof(st.links));
        if (bits & kClearDestination) {
            DibInfo fill = pass.destination;
            fill.recordStep = 0;
            DibWritePixels(&fill, selection.left, selection.top, DibRunWord(selection.width, selection.height),
                           kRunRect, &backgroundPixel);
        }
        if (DrawTilesAhead(*this, pass, variant, tileBound, rowBound)) {
            st.drawnAhead = 1;
            return;
        }
    }

    const TileRect rect{tileLeft, tileTop, tileWidth, tileHeight};
    const Landing landing = DrawTile(pass, rect, variant, randomState, buffers);

    if (bits & kLinkParticles) {
        if (firstTile) {
            st.column = 0;
            st.row += 1;
        }
        if (st.column > kLinkLimit || st.row > kLinkLimit) return;
        const int32_t column = st.column;
        const int32_t parity = st.row & 1;
        const int32_t own = column + parity * kLinkColumns;
        st.links[own][0] = landing.drawn ? landing.x : -1;
        st.links[own][1] = landing.drawn ? landing.y : -1;
        if (landing.drawn) {
            const int32_t left = column - 1 + parity * kLinkColumns;
            const int32_t up = column + (1 - parity) * kLinkColumns;
            const int32_t upLeft = column - 1 + (1 - parity) * kLinkColumns;
            const int32_t previous = column == 0 ? own : left;
            const int32_t above = st.row == 0 ? own : up;
            const int32_t diagonal = column == 0 ? above : st.row == 0 ? previous : upLeft;
            DibInfo lines = pass.destination;
            lines.recordStep = 0;
            for (const int32_t partner : {previous, above, diagonal}) {
                const int32_t tx = st.links[partner][0];
                const int32_t ty = st.links[partner][1];
                if (tx == -1) continue;
                DibWritePixels(&lines, landing.x, landing.y, DibRunWord(tx, ty), kRunLine, &whitePixel);
            }
        }
        st.column += 1;
    }
}
