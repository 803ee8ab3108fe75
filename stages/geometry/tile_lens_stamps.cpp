// Lens patches stamped per tile: random lenses, raindrops, a warp of each
// tile about its middle, ripple rings and bullet holes. Each patch is read
// from the working image as one block, built in place and written back as
// one block, so later tiles see and cover what earlier ones drew; blocks
// that reach beyond the image are clipped by the run reader and writer.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/filter_engine.h"
#include "engine/stage_tables.h"
#include "imagelib/bilinear_sample.h"
#include "imagelib/numeric.h"
#include "imagelib/pixel_runs.h"
#include "stages/geometry/geometric_conventions.h"
#include "stages/geometry/tile_patches.h"

namespace {

// Patches stamped per tile by each stage: lens patches, raindrops and ripple rings.
constexpr int32_t kLensPatches = 3;
constexpr int32_t kRaindrops = 8;
constexpr int32_t kRippleRings = 2;

// Clamps to 0..255 before narrowing, so a negative value becomes 0 rather than wrapping.
uint8_t ClampByte(int32_t v) { return static_cast<uint8_t>(std::clamp(v, 0, 255)); }

// Samples the image at the absolute position (x, y), mirror-folded into
// the selection.
void SampleFolded(const CFilterEngine& engine, const DibInfo& image, double x, double y, DibPixel* out) {
    // Subtracts the selection's left and top, so FoldX and FoldY receive offsets from the
    // selection's corner rather than image coordinates.
    SampleSelection(engine, image, FoldX(engine.selection, x - engine.selection.left),
                    FoldY(engine.selection, y - engine.selection.top), out);
}

// An offset of up to half a side either way from a draw: (d mod 101 - 50)
// percent of side.
int32_t HalfSideOffset(int32_t d, int32_t side) { return (d % 101 - 50) * side / 100; }

// Raises v to the power n by repeated multiplication; an n of zero or less gives 1. The callers
// use n = 64 and n = 4 for rim weights that stay near zero until v approaches 1.
double Power(double v, int32_t n) {
    double r = 1.0;
    for (int32_t i = 0; i < n; ++i) r *= v;
    return r;
}

}  // namespace

// Every stage below returns at once when this is false: the current stage needs a positive tile
// size and the working image needs bits.
bool TileModeStageRunning(const CFilterEngine& engine) {
    const FilterStage& stage = engine.stages[static_cast<size_t>(engine.stageIndex)];
    return stage.tileWidth > 0 && stage.tileHeight > 0 && engine.workingImage.bits != nullptr;
}

// Packs the width into the low 16 bits and the height into the high 16, negated when staggered.
// The 0x7FFF limit keeps height << 16 positive. For example, 40 x 30 gives 30 << 16 | 40 =
// 1966120, and -1966120 when staggered.
int32_t TileModeCount(int32_t width, int32_t height, bool staggered) {
    if (width <= 0 || height <= 0 || width > 0x7FFF || height > 0x7FFF) return 0;
    const int32_t word = width | (height << 16);
    return staggered ? -word : word;
}

// An empty side gives null, and every caller then stops stamping for this tile.
DibPixel* PatchBuffer(CFilterEngine& engine, int64_t width, int64_t height) {
    if (width <= 0 || height <= 0) return nullptr;
    return StageTable<DibPixel>(engine, static_cast<size_t>(width * height));
}

void CFilterEngine::LensStampStage(int32_t mapping, int32_t shape, int32_t size, int32_t strength, int32_t brighten) {
    if (!running) {
        AddStage5(&CFilterEngine::LensStampStage, TileModeCount(size, size, true), 0, 0, mapping, shape, size,
                  strength, brighten);
        return;
    }
    if (!TileModeStageRunning(*this)) return;
    // Half the side, rounded down: a size of 9 gives c = 4, so nx and ny run from -1 to 1 over the
    // patch. Sizes 1 and 2 give c = 0, and those patches are skipped so nothing divides by zero.
    const int32_t c = (size - 1) / 2;
    const double j1 = strength / 100.0;
    for (int32_t i = 0; i < kLensPatches; ++i) {
        const int32_t l = StepRandomSeed();
        const int32_t u = StepRandomSeed();
        // The two draws come before this skip, so each patch advances the seed by two whatever its
        // size.
        if (c == 0) continue;
        // The first patch sits at the tile's corner; later ones move up to half a tile either way.
        const int32_t x0 = selection.left + tileLeft + (i > 0 ? HalfSideOffset(l, tileWidth) : 0);
        const int32_t y0 = selection.top + tileTop + (i > 0 ? HalfSideOffset(u, tileHeight) : 0);
        DibPixel* patch = PatchBuffer(*this, size, size);
        if (patch == nullptr) return;
        const int32_t word = DibRunWord(size, size);
        DibReadPixels(&workingImage, x0, y0, word, kRunRect, patch);
        for (int32_t row = 0; row < size; ++row) {
            const double ny = static_cast<double>(row - c) / c;
            for (int32_t k = 0; k < size; ++k) {
                const double nx = static_cast<double>(k - c) / c;
                const double f = ShapeDistance(shape, nx, ny, 8.0);
                // Pixels outside the shape keep the working image's bytes read into the patch.
                if (f >= 1.0 || f < 0.0) continue;
                double sx;
                double sy;
                // Mapping 1 turns the sample by strength x (1 - f) full turns: most at the middle,
                // none at the rim. sx and sy are patch coordinates from 0 to 2c.
                if (mapping == 1) {
                    const double turn = j1 * (1.0 - f) * 360.0 * kGeometryDegreesToRadians;
                    sx = c * (nx * std::cos(turn) - ny * std::sin(turn) + 1.0);
                    sy = c * (ny * std::cos(turn) + nx * std::sin(turn) + 1.0);
                } else {
                    // Mapping 2 uses (1 - f) / f, and f = 0 gives 0 so nothing divides by zero.
                    // Any other mapping uses f itself. jj blends this toward 1 by strength; at
                    // strength 50 and f = 0.5 the second case gives jj = 0.75, sampling three
                    // quarters of the way out.
                    const double e = mapping == 2 ? (f == 0.0 ? 0.0 : (1.0 - f) / f) : f;
                    const double jj = j1 * e + (1.0 - j1);
                    sx = c * (jj * nx + 1.0);
                    sy = c * (jj * ny + 1.0);
                }
                DibPixel lens;
                // The lens samples the source image, while the patch beneath comes from the
                // working image.
                SampleFolded(*this, sourceImage, x0 + sx, y0 + sy, &lens);
                DibPixel& work = patch[row * size + k];
                // Brightening scales the lens colour by 1.5 - f: 384/256 at the middle, falling
                // toward 128/256 at the rim. Without brightening the scale is 256/256, leaving the
                // colour unchanged.
                const int32_t lift = brighten ? TruncToInt32((1.5 - f) * 256.0) : 256;
                // The weight of the existing pixel is f^64 x 256. It is 0 at f = 0.9 and about 134
                // at f = 0.99, so only a thin rim blends back into the working image.
                const int32_t a = TruncToInt32(Power(f, 64) * 256.0);
                const auto mix = [&](uint8_t lensByte, uint8_t workByte) {
                    const int32_t lit = std::clamp((lift * lensByte) >> 8, 0, 255);
                    // The two weights sum to 256, so the shifted result stays within a byte.
                    return static_cast<uint8_t>(((256 - a) * lit + a * workByte) >> 8);
                };
                work.blue = mix(lens.blue, work.blue);
                work.green = mix(lens.green, work.green);
                work.red = mix(lens.red, work.red);
                // Alpha is blended with the same weights but is never brightened.
                work.alpha = static_cast<uint8_t>(((256 - a) * lens.alpha + a * work.alpha) >> 8);
            }
        }
        DibWritePixels(&workingImage, x0, y0, word, kRunRect, patch);
    }
}

void CFilterEngine::RaindropLensStage(int32_t size) {
    if (!running) {
        AddStage1(&CFilterEngine::RaindropLensStage, TileModeCount(size, size, true), 0, 0, size);
        return;
    }
    if (!TileModeStageRunning(*this)) return;
    const DibInfo& lensImage = ReadableImage(*this, auxImage1);
    for (int32_t drop = 0; drop < kRaindrops; ++drop) {
        // For non-negative draws, f is 25% to 100% of size. Size 80 with a draw of 2500 gives f =
        // 40.
        const int32_t f = size * (StepRandomSeed() % 7501 + 2500) / 10000;
        const int32_t e = StepRandomSeed() % 2001;
        // Drops are half of f tall and 30% to 50% of f wide. f = 40 with e = 1000 gives 20 x 16.
        const int32_t dropHeight = f * 5000 / 10000;
        const int32_t dropWidth = f * (e + 3000) / 10000;
        const int32_t x0 = selection.left + tileLeft + HalfSideOffset(StepRandomSeed(), tileWidth);
        const int32_t y0 = selection.top + tileTop + HalfSideOffset(StepRandomSeed(), tileHeight);
        const int32_t gx = (dropWidth - 1) / 2;
        const int32_t gy = (dropHeight - 1) / 2;
        // Drops under 3 pixels on either side are skipped, after all four draws, so each drop
        // consumes the same number of draws.
        if (gx == 0 || gy == 0) continue;
        DibPixel* patch = PatchBuffer(*this, dropWidth, dropHeight);
        if (patch == nullptr) return;
        const int32_t word = DibRunWord(dropWidth, dropHeight);
        DibReadPixels(&workingImage, x0, y0, word, kRunRect, patch);
        for (int32_t i = 0; i < dropHeight; ++i) {
            const double ny = static_cast<double>(i - gy) / gy;
            for (int32_t j = 0; j < dropWidth; ++j) {
                const double nx = static_cast<double>(j - gx) / gx;
                const double r = std::sqrt(nx * nx + ny * ny);
                if (r >= 1.0) continue;
                // k = 8(1 - r) / r moves the sample outward along the pixel's direction by 8(1 -
                // r) radii, and r = 0 gives 0. At r = 0.5 and nx = 0.5, ny = 0, k = 8 and the
                // sample lies 5 x gx right of the drop's left edge.
                const double k = r == 0.0 ? 0.0 : 8.0 * (1.0 - r) / r;
                DibPixel lens;
                SampleFolded(*this, lensImage, x0 + gx * (nx * k + 1.0), y0 + gy * (ny * k + 1.0), &lens);
                double w = 2.0 * PolarTurns(nx, ny);
                // Values of w above 1 fold back down, so w = 1.5 becomes 0.5.
                if (w > 1.0) w = 2.0 - w;
                // For w between 0 and 1, m runs from 128 to 384, scaling the lens colour by one
                // half to one and a half.
                const int32_t m = TruncToInt32((w + 0.5) * 256.0);
                // The weight of the existing pixel is r^4 x 256: 16 at r = 0.5 and 167 at r = 0.9.
                const int32_t a = TruncToInt32(Power(r, 4) * 256.0);
                DibPixel& work = patch[i * dropWidth + j];
                const auto mix = [&](uint8_t lensByte, uint8_t workByte) {
                    // The scaled lens byte is capped at 255 before blending.
                    return static_cast<uint8_t>(((256 - a) * std::min(255, (m * lensByte) >> 8) + a * workByte) >> 8);
                };
                work.blue = mix(lens.blue, work.blue);
                work.green = mix(lens.green, work.green);
                work.red = mix(lens.red, work.red);
                work.alpha = static_cast<uint8_t>(((256 - a) * lens.alpha + a * work.alpha) >> 8);
            }
        }
        DibWritePixels(&workingImage, x0, y0, word, kRunRect, patch);
    }
}

void CFilterEngine::TileWarp(int32_t mapping, int32_t shape, int32_t size, int32_t strength, int32_t soft) {
    if (!running) {
        AddStage5(&CFilterEngine::TileWarp, TileModeCount(size, size, false), 0, 0, mapping, shape, size, strength,
                  soft);
        return;
    }
    if (!TileModeStageRunning(*this)) return;
    // A negative mapping takes both the samples and the patch beneath from the first auxiliary
    // image; otherwise it samples the source and builds on the working image.
    const bool fromAux = mapping < 0;
    const DibInfo& sampled = fromAux ? ReadableImage(*this, auxImage1) : sourceImage;
    const DibInfo& base = fromAux ? ReadableImage(*this, auxImage1) : workingImage;
    // For non-negative draws this picks one of four curves for mapping 3, with one draw per tile
    // taken before the size check.
    const int32_t variant = (StepRandomSeed() % 10000) / 2500;
    const int32_t x0 = selection.left + tileLeft;
    const int32_t y0 = selection.top + tileTop;
    const int32_t tw = tileWidth;
    const int32_t th = tileHeight;
    const int32_t hw = (tw - 1) / 2;
    const int32_t hh = (th - 1) / 2;
    // Tiles under 3 pixels on a side are left as they are.
    if (hw == 0 || hh == 0) return;
    const double j1 = strength / 100.0;
    // The low byte picks the mapping, so a negative mapping such as -255 gives kind 1 and -253
    // gives kind 3.
    const int32_t kind = mapping & 0xFF;
    const double lastX = tw - 1;
    const double lastY = th - 1;
    DibPixel* patch = PatchBuffer(*this, tw, th);
    if (patch == nullptr) return;
    const int32_t word = DibRunWord(tw, th);
    DibReadPixels(&base, x0, y0, word, kRunRect, patch);
    for (int32_t i = 0; i < th; ++i) {
        const double ny = static_cast<double>(i - hh) / hh;
        for (int32_t k = 0; k < tw; ++k) {
            const double nx = static_cast<double>(k - hw) / hw;
            const double t = ShapeDistance(shape, nx, ny, 8.0);
            // Unlike the lens patches, a pixel at t = 1 is still warped.
            if (t > 1.0 || t < 0.0) continue;
            double x;
            double y;
            if (kind == 1) {
                const double turn = (1.0 - t) * j1 * 360.0 * kGeometryDegreesToRadians;
                x = (std::cos(turn) * nx - std::sin(turn) * ny + 1.0) * hw;
                y = (std::cos(turn) * ny + std::sin(turn) * nx + 1.0) * hh;
            } else if (kind == 3) {
                const double u = i / lastY;
                const double v = k / lastX;
                switch (variant) {
                    case 0: x = k; y = (1.0 - (1.0 - u) * (1.0 - u)) * lastY; break;
                    case 1: x = k; y = u * u * lastY; break;
                    case 2: y = i; x = (1.0 - (1.0 - v) * (1.0 - v)) * lastX; break;
                    default: y = i; x = v * v * lastX; break;
                }
                const double m = std::max(std::fabs(nx), std::fabs(ny));
                // The square of the larger normalised offset weights the pixel's own position. It
                // is 1 on the tile's border and 0 at its middle, so the bend fades out toward the
                // edges before strength blends it with no warp.
                const double q = m * m;
                x = q * k + (1.0 - q) * x;
                y = q * i + (1.0 - q) * y;
                x = (1.0 - j1) * k + j1 * x;
                y = (1.0 - j1) * i + j1 * y;
            } else {
                // Kind 2 uses (1 - t) / t, and t = 0 gives 0. Any other kind uses t^2. Both are
                // then blended toward a scale of 1 by strength.
                const double e = kind == 2 ? (t == 0.0 ? 0.0 : (1.0 - t) / t) : t * t;
                const double d = j1 * e + (1.0 - j1);
                x = (d * nx + 1.0) * hw;
                y = (d * ny + 1.0) * hh;
            }
            x = ParityFold(x / lastX + 10000.0) * lastX;
            y = ParityFold(y / lastY + 10000.0) * lastY;
            DibPixel sample;
            // x and y are offsets within the tile, so the sample is taken at the tile's corner
            // plus that offset.
            SampleBilinear(&sampled, x0 + x, y0 + y, &sample);
            DibPixel& out = patch[i * tw + k];
            // Without softening, the sample replaces the pixel outright, alpha included.
            if (!soft) {
                out.blue = sample.blue;
                out.green = sample.green;
                out.red = sample.red;
                out.alpha = sample.alpha;
                continue;
            }
            // Softened colour is scaled by 1.5 - t, which is 1.0 at t = 0.5 and clamped to a byte.
            // Alpha returns to the base pixel only where t^64 grows near the rim.
            const double rim = Power(t, 64);
            out.blue = ClampByte(TruncToInt32((1.5 - t) * sample.blue));
            out.green = ClampByte(TruncToInt32((1.5 - t) * sample.green));
            out.red = ClampByte(TruncToInt32((1.5 - t) * sample.red));
            out.alpha = ClampByte(TruncToInt32(sample.alpha * (1.0 - rim) + out.alpha * rim));
        }
    }
    // The patch goes to the working image even when it was read from the auxiliary image.
    DibWritePixels(&workingImage, x0, y0, word, kRunRect, patch);
}

void CFilterEngine::RippleRingsStage(int32_t width, int32_t heightPercent, int32_t strength) {
    // The height is derived before the running check, so TileModeCount packs it too. Width 60 at
    // 50% gives 30.
    const int32_t height = width * heightPercent / 100;
    if (!running) {
        AddStage3(&CFilterEngine::RippleRingsStage, TileModeCount(width, height, true), 0, 0, width, heightPercent,
                  strength);
        return;
    }
    if (!TileModeStageRunning(*this)) return;
    const DibInfo& lensImage = ReadableImage(*this, auxImage1);
    const int32_t dx = (width - 1) / 2;
    const int32_t dy = (height - 1) / 2;
    for (int32_t ring = 0; ring < kRippleRings; ++ring) {
        const int32_t f = StepRandomSeed();
        const int32_t l = StepRandomSeed();
        const int32_t a = StepRandomSeed();
        // For non-negative draws g is 3 to 5: the number of inner eighths of the radius left
        // without waves.
        const int32_t g = StepRandomSeed() % 3 + 3;
        if (dx == 0 || dy == 0) continue;
        // The first ring keeps o = 1. Later rings scale distance by 1 to 2, so a draw of 50 gives
        // o = 1.5 and the ring covers only pixels within 1/1.5 of the half side.
        const double o = 1.0 + (ring > 0 ? (f % 101) * 0.01 : 0.0);
        const int32_t x0 = selection.left + tileLeft + (ring > 0 ? HalfSideOffset(l, tileWidth) : 0);
        const int32_t y0 = selection.top + tileTop + (ring > 0 ? HalfSideOffset(a, tileHeight) : 0);
        DibPixel* patch = PatchBuffer(*this, width, height);
        if (patch == nullptr) return;
        const int32_t word = DibRunWord(width, height);
        DibReadPixels(&workingImage, x0, y0, word, kRunRect, patch);
        for (int32_t j = 0; j < height; ++j) {
            const double ny = static_cast<double>(j - dy) / dy;
            for (int32_t k = 0; k < width; ++k) {
                const double nx = static_cast<double>(k - dx) / dx;
                const double r = o * std::sqrt(nx * nx + ny * ny);
                if (r > 1.0) continue;
                // m divides the radius into eight bands. Inside band g there is no shift and no
                // light, so the middle stays flat.
                const double m = 8.0 * r;
                double wave = 0.0;
                double tv = 0.0;
                int32_t light = 0;
                if (m >= g) {
                    const int32_t whole = TruncToInt32(m);
                    // The wave direction alternates with each whole band. tv rises from 0 to 1
                    // across the first half of the band and falls back over the second, so a
                    // fraction of 0.25 gives 0.5.
                    wave = (whole & 1) ? -1.0 : 1.0;
                    tv = 2.0 * (m - whole);
                    if (tv > 1.0) tv = 2.0 - tv;
                    // At the crest of a wave (tv = 1) with r = 0.5, light is 0.1 x 0.5 x 500 = 25;
                    // at tv = 0 it is -25.
                    light = TruncToInt32((0.2 * tv - 0.1) * (1.0 - r) * 500.0);
                }
                // The shift is in half-sides and is scaled by strength as a percentage.
                const double shift = wave * tv * strength / 100.0;
                DibPixel sample;
                SampleFolded(*this, lensImage, x0 + dx * (shift + nx + 1.0), y0 + dy * (shift + ny + 1.0), &sample);
                DibPixel& work = patch[j * width + k];
                // Each colour is the average of the lit sample and the existing byte; alpha is
                // left untouched.
                work.blue = static_cast<uint8_t>((std::clamp(sample.blue + light, 0, 255) + work.blue) >> 1);
                work.green = static_cast<uint8_t>((std::clamp(sample.green + light, 0, 255) + work.green) >> 1);
                work.red = static_cast<uint8_t>((std::clamp(sample.red + light, 0, 255) + work.red) >> 1);
            }
        }
        DibWritePixels(&workingImage, x0, y0, word, kRunRect, patch);
    }
}

void CFilterEngine::BulletHoleStage(int32_t size) {
    if (!running) {
        AddStage1(&CFilterEngine::BulletHoleStage, TileModeCount(size, size, true), 0, 0, size);
        return;
    }
    if (!TileModeStageRunning(*this)) return;
    // For non-negative draws the hole is 80% to 100% of size, offset up to a quarter of a tile
    // either way from the tile's corner.
    const int32_t n = size * (StepRandomSeed() % 2001 + 8000) / 10000;
    const int32_t x0 = selection.left + tileLeft + (StepRandomSeed() % 51 - 25) * tileWidth / 100;
    const int32_t y0 = selection.top + tileTop + (StepRandomSeed() % 51 - 25) * tileHeight / 100;
    const double phase = (StepRandomSeed() % 101) * 0.01;
    const int32_t l = (n - 1) / 2;
    if (l == 0) return;
    DibPixel* patch = PatchBuffer(*this, n, n);
    if (patch == nullptr) return;
    const int32_t word = DibRunWord(n, n);
    DibReadPixels(&workingImage, x0, y0, word, kRunRect, patch);
    for (int32_t i = 0; i < n; ++i) {
        const double ny = static_cast<double>(i - l) / l;
        for (int32_t j = 0; j < n; ++j) {
            DibPixel& p = patch[i * n + j];
            // key is cleared first, so a pixel outside the disc reads as 0 when the next row's
            // relief looks at it.
            p.key = 0;
            const double nx = static_cast<double>(j - l) / l;
            const double r = std::sqrt(nx * nx + ny * ny);
            if (r > 1.0) continue;
            // The sign alternates with each eighth of the radius, skewing the spokes slightly ring
            // by ring.
            const double u = (TruncToInt32(8.0 * r) & 1) ? 0.01 : -0.01;
            // The fractional part spans 77 steps, so the index 0..10 cycles seven times across it.
            const int32_t spoke = TruncToInt32(TruncFraction(PolarTurns(nx, ny) + u * r + phase) * 77.0) % 11;
            int32_t z = 255;
            // Spoke 10 everywhere, and spoke 5 inside 0.6 of the radius, darken toward the middle
            // as 255 x r.
            if (spoke == 10 || (spoke == 5 && r < 0.6)) z = TruncToInt32(255.0 * r);
            p.key = static_cast<uint8_t>(255 - z);
            int32_t relief = 255 - z;
            // Compares with the up-left pixel's key, already set since rows and columns run
            // forward. Neighbour key 0 and own key 100 give -100 + 255 = 155. The first row and
            // column instead use their own key plus 255.
            if (i > 0 && j > 0) relief = patch[(i - 1) * n + j - 1].key - relief;
            relief += 255;
            const double hl = 1.5 * std::sqrt((nx - 0.1) * (nx - 0.1) + (ny - 0.1) * (ny - 0.1));
            // The highlight peaks at 255 at (0.1, 0.1) and reaches 0 two thirds of a radius away.
            const int32_t highlight = hl <= 1.0 ? TruncToInt32((1.0 - hl) * 255.0) : 0;
            const auto shade = [&](uint8_t channel) {
                const int32_t q = TruncToInt32(r * channel);
                const int32_t c2 = q * relief / 255 + highlight;
                // The middle four tenths are black, then the colour ramps in linearly over the
                // next tenth.
                if (r < 0.4) return static_cast<uint8_t>(0);
                if (r < 0.5) return ClampByte(TruncToInt32((r - 0.4) * 10.0 * c2));
                return ClampByte(c2);
            };
            p.blue = shade(p.blue);
            p.green = shade(p.green);
            p.red = shade(p.red);
        }
    }
    // Alpha stays as read, and key keeps each pixel's darkness.
    DibWritePixels(&workingImage, x0, y0, word, kRunRect, patch);
}
