#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/filter_engine.h"
#include "engine/stage_tables.h"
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
    const size_t rowOffset = pixelsOffset + static_cast<size_t>(tileBound) * sizeof(DibPixel);
    const size_t totalBytes = rowOffset + static_cast<size_t>(rowBound) * sizeof(DibPixel);
    uint8_t* table = StageTable<uint8_t>(*this, totalBytes);
    const int32_t area = tileArea;
    if (table == nullptr || area <= 0 || area > tileBound) return;
    ScatterState& st = *reinterpret_cast<ScatterState*>(table);
    int32_t* permutation = reinterpret_cast<int32_t*>(table + permutationOffset);
    DibPixel* tilePixels = reinterpret_cast<DibPixel*>(table + pixelsOffset);
    DibPixel* row = reinterpret_cast<DibPixel*>(table + rowOffset);

    DibInfo destination = (bits & kDrawAux1) ? auxImage1 : (bits & kDrawAux2) ? auxImage2 : workingImage;
    destination.recordStep = 1;
    const DibInfo* sampled = (bits & kSampleAux1) ? &auxImage1 : (bits & kSampleAux2) ? &auxImage2 : &sourceImage;

    const int32_t variant = (StepRandomSeed() % 10000) * 3 / 10000;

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
        std::memset(st.links, 0xFF, sizeof(st.links));
        if (bits & kClearDestination) {
            DibInfo fill = destination;
            fill.recordStep = 0;
            DibWritePixels(&fill, selection.left, selection.top, DibRunWord(selection.width, selection.height),
                           kRunRect, &backgroundPixel);
        }
    }

    const double squeeze = (bits & kSqueezeFour) ? 4 : (bits & kSqueezeTwo) ? 2 : 1;
    const int32_t imageLeft = selection.left + tileLeft;
    const int32_t imageTop = selection.top + tileTop;
    DibReadPixels(sampled, imageLeft, imageTop, DibRunWord(tileWidth, tileHeight), kRunRect, tilePixels);
    RandomPermutation(permutation, area);

    const bool radial = (bits & (kRadial | kRadialTangential)) != 0;
    const int32_t largest = size & 0xFFFF;
    const int32_t smallestPercent = (size >> 16) & 0xFFFF;
    // A smallest size above 100 percent would leave no range to draw from.
    const int32_t smallest = smallestPercent == 0 ? 5000 : std::min(smallestPercent, 100) * 100;
    const double allowed = extent * 0.01 * selection.radius;

    int32_t radius = 0;
    int32_t units = 0;
    int32_t px = 0;
    int32_t py = 0;
    for (int32_t k = 0; k < area && radius <= 0; ++k) {
        const int32_t index = permutation[k];
        if (st.weights[LumaOf(tilePixels[index])] == 0) continue;
        px = tileLeft + index % tileWidth;
        py = tileTop + index / tileWidth;
        DibPixel under{};
        DibReadPixels(&destination, selection.left + px, selection.top + py, DibRunWord(1, 1), kRunRect, &under);
        if (under.blue != 0 || under.green != 0 || under.red != 0) continue;
        if (radial) {
            const double dx = (px - centreX) * selection.invHalfWidth;
            const double dy = (py - centreY) * selection.invHalfHeight;
            units = 2500 + TruncToInt32(5000 * std::min(1.0, std::sqrt(dx * dx + dy * dy) / 2));
        } else if (bits & kFixedSize) {
            units = 7500;
        } else if (type == kTypeFlatSquare || type == kTypeFlatDisc) {
            units = 7500 + StepRandomSeed() % 2501;
        } else {
            units = smallest + StepRandomSeed() % (10001 - smallest);
        }
        radius = units * largest / 10000;
        if (bits & kLinkParticles) {
            const double distance = std::hypot(px - centreX, py - centreY);
            if (distance / allowed > 1) radius = 0;
        }
    }
    const bool drawn = radius > 0;
    const int32_t centreImageX = selection.left + px;
    const int32_t centreImageY = selection.top + py;

    if (drawn) {
        Particle p{};
        p.type = type;
        p.variant = variant;
        p.flags = bits;
        p.palette = st.palette;
        if (bits & (kImageColour | kAux1Colour)) {
            const DibInfo* from = (bits & kAux1Colour) ? &auxImage1 : &sourceImage;
            DibReadPixels(from, centreImageX, centreImageY, DibRunWord(1, 1), kRunRect, &p.colour);
            if (bits & kBoostSaturation) {
                const int32_t r = p.colour.red, g = p.colour.green, b = p.colour.blue;
                p.colour.red = Clamp255(3 * r - g - b);
                p.colour.green = Clamp255(3 * g - b - r);
                p.colour.blue = Clamp255(3 * b - g - r);
            }
        } else {
            p.colour = st.palette[(StepRandomSeed() % 10000) * kPaletteSize / 10000];
        }
        if (bits & kInvertColour) {
            p.colour.blue = static_cast<uint8_t>(255 - p.colour.blue);
            p.colour.green = static_cast<uint8_t>(255 - p.colour.green);
            p.colour.red = static_cast<uint8_t>(255 - p.colour.red);
        }
        if (type == kTypeFlatSquare || type == kTypeFlatDisc) {
            const int32_t y = LumaOf(p.colour);
            const int32_t delta = (4 * (StepRandomSeed() % 20001) - 40000) / 10000 + y * 192 / 255 - y + 32;
            p.colour.blue = Clamp255(p.colour.blue + delta);
            p.colour.green = Clamp255(p.colour.green + delta);
            p.colour.red = Clamp255(p.colour.red + delta);
        }
        if (jitter > 0) {
            for (uint8_t* channel : {&p.colour.red, &p.colour.green, &p.colour.blue}) {
                const int32_t v = *channel + (StepRandomSeed() % 10000) * (2 * jitter + 1) / 10000 - jitter;
                *channel = static_cast<uint8_t>(FoldChannel(v));
            }
        }
        p.luma = LumaOf(p.colour);
        p.strength = 256;
        if (bits & (kFadeOutward | kFadeInward)) {
            const double dx = (px - centreX) * selection.invHalfWidth;
            const double dy = (py - centreY) * selection.invHalfHeight;
            p.strength = std::clamp(TruncToInt32(256 * std::sqrt(dx * dx + dy * dy)), 0, 256);
            if (bits & kFadeInward) p.strength = 256 - p.strength;
        }
        if (radial) {
            double turns = PolarTurnsOf(px - centreX, py - centreY);
            if (bits & kRadialTangential) turns += 0.25;
            st.orientation[0][0] = std::sin(turns * 360 * kDegreesToRadians);
            st.orientation[0][1] = std::cos(turns * 360 * kDegreesToRadians);
            p.sine = st.orientation[0][0];
            p.cosine = st.orientation[0][1];
        } else {
            const int32_t entry = (StepRandomSeed() % 10000) * kOrientations / 10000;
            p.sine = st.orientation[entry][0];
            p.cosine = st.orientation[entry][1];
        }
        p.size = 2 * units - 10000;
        p.squeeze = squeeze;

        // Only the part of the block inside the destination is visited; the
        // rest could not be written anyway.
        const int32_t x0 = std::max(centreImageX - radius, 0);
        const int32_t x1 = std::min(centreImageX + radius, destination.width - 1);
        const int32_t y0 = std::max(centreImageY - radius, 0);
        const int32_t y1 = std::min(centreImageY + radius, destination.height - 1);
        const bool bounded = UnitSquareBounds(type);
        const bool thin = type >= kTypeGlint && type <= 10;
        const double inverse = 1.0 / radius;
        for (int32_t yy = y0; yy <= y1 && x0 <= x1; ++yy) {
            const int32_t count = x1 - x0 + 1;
            DibReadPixels(&destination, x0, yy, DibRunWord(count, 1), kRunRect, row);
            const double by = (yy - centreImageY) * inverse;
            for (int32_t xx = x0; xx <= x1; ++xx) {
                const double bx = (xx - centreImageX) * inverse;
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
    }

    if (bits & kLinkParticles) {
        if (firstTile) {
            st.column = 0;
            st.row += 1;
        }
        if (st.column > kLinkLimit || st.row > kLinkLimit) return;
        const int32_t column = st.column;
        const int32_t parity = st.row & 1;
        const int32_t own = column + parity * kLinkColumns;
        st.links[own][0] = drawn ? centreImageX : -1;
        st.links[own][1] = drawn ? centreImageY : -1;
        if (drawn) {
            const int32_t left = column - 1 + parity * kLinkColumns;
            const int32_t up = column + (1 - parity) * kLinkColumns;
            const int32_t upLeft = column - 1 + (1 - parity) * kLinkColumns;
            const int32_t previous = column == 0 ? own : left;
            const int32_t above = st.row == 0 ? own : up;
            const int32_t diagonal = column == 0 ? above : st.row == 0 ? previous : upLeft;
            DibInfo lines = destination;
            lines.recordStep = 0;
            for (const int32_t partner : {previous, above, diagonal}) {
                const int32_t tx = st.links[partner][0];
                const int32_t ty = st.links[partner][1];
                if (tx == -1) continue;
                DibWritePixels(&lines, centreImageX, centreImageY, DibRunWord(tx, ty), kRunLine, &whitePixel);
            }
        }
        st.column += 1;
    }
}
