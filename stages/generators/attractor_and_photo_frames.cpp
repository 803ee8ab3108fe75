// The strange attractor, which plots the orbit of a two-dimensional
// trigonometric map into the working image, and the instant-photo frames
// laid with their shadows over the image round the effect centre.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/filter_engine.h"
#include "engine/stage_tables.h"
#include "imagelib/bilinear_sample.h"
#include "imagelib/numeric.h"
#include "imagelib/pixel_runs.h"
#include "stages/generators/generator_conventions.h"

namespace {

// One colour per degree of the index computed from z.
constexpr int32_t kHueEntries = 360;
// Caps count both when the stage is queued and in the scratch table.
constexpr int32_t kMaxFrames = 20;

// The orbit and its map, kept from line to line of the run.
struct AttractorState {
    // x and y hold the current orbit point. z holds the sine of the x before the last step and
    // picks the colour.
    double x;
    double y;
    double z;
    double p[4];
    // Pixels per map unit.
    double scale;
    DibPixel colours[kHueEntries];
};

struct PhotoFrame {
    // Each frame's tilt and its centre offset, measured in shorter sides of the selection from the
    // effect centre.
    double sine;
    double cosine;
    double offsetX;
    double offsetY;
};

// One step of the map of type type from (x, y).
void MapStep(int32_t type, const double* p, double x, double y, double* nx, double* ny) {
    // Types 0 to 2 pick their own formula, and any other value takes the atan form. Type 0 keeps
    // both outputs within -2 to 2.
    switch (type) {
        case 0:
            *nx = std::sin(p[0] * y) - std::cos(p[1] * x);
            *ny = std::sin(p[2] * x) - std::cos(p[3] * y);
            break;
        case 1:
            *nx = p[2] * std::cos(p[0] * x) + std::sin(p[0] * y);
            *ny = p[3] * std::cos(p[1] * y) + std::sin(p[1] * x);
            break;
        case 2:
            *nx = p[3] * std::sin(p[0] * x) - std::sin(p[1] * y);
            *ny = p[2] * std::cos(p[0] * x) + std::cos(p[1] * y);
            break;
        default:
            *nx = p[2] * std::cos(p[0] * x) + std::atan(p[0] * y);
            *ny = p[3] * std::cos(p[1] * y) + std::atan(p[1] * x);
            break;
    }
}

}  // namespace

void CFilterEngine::StrangeAttractor(int32_t type, int32_t size, int32_t k1, int32_t k2, int32_t k3, int32_t k4,
                                     int32_t hue, int32_t saturation, int32_t lightness, int32_t random) {
    if (!running) {
        AddStage10(&CFilterEngine::StrangeAttractor, 1, 0, 0, type, size, k1, k2, k3, k4, hue, saturation, lightness,
                   random);
        return;
    }
    if (workingImage.bits == nullptr || lineLength <= 0) return;
    // The scratch survives from line to line: firstLine fills it, and later lines continue the
    // same orbit.
    auto* s = StageScratchAs<AttractorState>(*this);
    static_assert(FitsStageScratch<AttractorState>(1));
    if (firstLine) {
        for (int32_t i = 0; i < kHueEntries; ++i) {
            // A negative hue spreads the 360 entries over every hue; otherwise every entry gets
            // the given hue.
            const int32_t h = hue < 0 ? i : hue;
            ColourCodeToPixel(&s->colours[i], (h + 360) * 65536 + saturation * 256 + lightness / 10);
        }
        // The plot scale is size percent of a quarter of the shorter side. For a 400 by 300
        // selection at size 100, that is 75, so type 0's range of plus or minus 2 spans plus or
        // minus 150 pixels.
        s->scale = std::min(selection.width, selection.height) * size / 100.0 / 4.0;
        s->x = s->y = s->z = 0.0;
        const int32_t given[4] = {k1, k2, k3, k4};
        for (int32_t k = 0; k < 4; ++k) {
            if (random != 0) {
                // For non-negative seeds, the magnitude runs from 1.0 to 2.0, and a second seed
                // picks the sign.
                const double magnitude = (5000 + StepRandomSeed() % 5001) / 10000.0 * 2.0;
                s->p[k] = StepRandomSeed() % 10000 >= 5000 ? -magnitude : magnitude;
            } else {
                // Given coefficients are in hundredths, so 150 becomes 1.5.
                s->p[k] = given[k] / 100.0;
            }
        }
    }
    const double offsetX = centreX - selection.halfWidth;
    const double offsetY = centreY - selection.halfHeight;
    const DibInfo& image = workingImage;
    // lineLength sets how many orbit points each call plots, whichever line it is.
    for (int32_t i = 0; i < lineLength; ++i) {
        double nx;
        double ny;
        MapStep(type, s->p, s->x, s->y, &nx, &ny);
        // z is taken from the old x, so the colour follows the previous point.
        s->z = std::sin(s->x);
        s->x = nx;
        s->y = ny;
        const int32_t px = selection.left + TruncToInt32(s->scale * nx + offsetX) + selection.width / 2;
        const int32_t py = selection.top + TruncToInt32(s->scale * ny + offsetY) + selection.height / 2;
        // Points outside the clip rectangle are never written.
        if (px < image.clipLeft || px >= image.clipRight || py < image.clipTop || py >= image.clipBottom) continue;
        DibPixel pixel;
        ReadPixelAt(&image, px, py, &pixel);
        // With z between -1 and 1, the index runs over 3600000 to 3600360 before % 360. z = 0
        // picks 180, z = 0.5 picks 90, and z = -0.5 picks 270.
        const DibPixel& c = s->colours[(3600180 - TruncToInt32(180.0 * s->z)) % kHueEntries];
        pixel.blue = static_cast<uint8_t>(ScreenBlend(pixel.blue, c.blue));
        pixel.green = static_cast<uint8_t>(ScreenBlend(pixel.green, c.green));
        pixel.red = static_cast<uint8_t>(ScreenBlend(pixel.red, c.red));
        DibWritePixels(&image, px, py, DibRunWord(1, 1), kRunRect, &pixel);
    }
}

void CFilterEngine::PhotoFrames(int32_t count, int32_t size) {
    if (!running) {
        // The queued count is capped at kMaxFrames.
        AddStage2(&CFilterEngine::PhotoFrames, 1, 1, 1, std::min(count, kMaxFrames), size);
        return;
    }
    if (inputLine == nullptr || outputLine == nullptr || lineLength <= 0) return;
    // A size of 0 has no frames: the input is copied.
    const int32_t n = size == 0 ? 0 : std::clamp(count, 0, kMaxFrames);
    auto* frames = StageScratchAs<PhotoFrame>(*this);
    static_assert(FitsStageScratch<PhotoFrame>(kMaxFrames));
    if (firstLine) {
        for (int32_t i = 0; i < n; ++i) {
            // For non-negative seeds, the tilt runs from -44 to 45 degrees, wrapped into 0 to 359,
            // so -44 becomes 316.
            const int32_t tilt = ((45 - StepRandomSeed() % 90) % 360 + 360) % 360;
            const Rotation r = RotationOf(tilt);
            frames[i].sine = r.sine;
            frames[i].cosine = r.cosine;
            // The offsets are up to half the shorter side either way.
            frames[i].offsetX = (StepRandomSeed() % 10001 - 5000) / 10000.0;
            frames[i].offsetY = (StepRandomSeed() % 10001 - 5000) / 10000.0;
        }
    }
    const double m = std::min(selection.width, selection.height);
    // With size 50, scale is 2, so a frame's edge (b = 1) sits 0.5 shorter sides from its centre.
    const double scale = n > 0 ? 100.0 / size : 0.0;
    int32_t x = lineX;
    int32_t y = lineY;
    for (int32_t i = 0; i < lineLength; ++i, x += stepX, y += stepY) {
        const DibPixel& in = inputLine[i];
        DibPixel& out = outputLine[i];
        out = in;
        const double px = (x - centreX) / m;
        const double py = (y - centreY) / m;
        for (int32_t k = 0; k < n; ++k) {
            const PhotoFrame& f = frames[k];
            const double dx = px - f.offsetX;
            const double dy = py - f.offsetY;
            double v = (f.sine * dx + f.cosine * dy) * scale;
            const double u = (f.cosine * dx - f.sine * dy) * scale;
            // The positive-v side is compressed by 0.75, so the frame reaches a third further that
            // way.
            if (v > 0.0) v *= 0.75;
            uint8_t* bytes = &out.blue;
            // The shadow square is offset by 0.1 on both axes. Inside it, channels are multiplied
            // by a to the fourth: a = 0.5 keeps 1/16, the centre goes black, and the edge is left
            // unchanged.
            const double a = std::max(std::fabs(v - 0.1), std::fabs(u - 0.1));
            if (a <= 1.0) {
                const double shade = (a * a) * (a * a);
                for (int32_t c = 0; c < 3; ++c) bytes[c] = static_cast<uint8_t>(TruncToInt32(bytes[c] * shade));
            }
            double b = std::max(std::fabs(v), std::fabs(u));
            // Outside the frame, earlier work and this frame's shadow remain.
            if (b > 1.0) continue;
            // Adding up to 0.25 on the positive-v side narrows the window there, leaving a wider
            // border.
            if (v > 0.0 && v < 0.95) {
                v = std::min(v + 0.25, 0.95);
                b = std::max(std::fabs(v), std::fabs(u));
            }
            // Inside the window, the input pixel comes back untouched, undoing earlier frames and
            // shadows at that point.
            if (b < 0.9) {
                out = in;
                continue;
            }
            // Across the border band, g runs from -1 to 1, and w = 1 - g to the eighth stays near
            // 1 except at the band's edges. For example, b = 0.975 gives w of about 0.996, which
            // is near white, while b = 1 leaves the source.
            const double g = (b - 0.95) * 20.0;
            const double w = 1.0 - std::pow(g, 8.0);
            const uint8_t* src = g >= 0.0 ? bytes : &in.blue;
            for (int32_t c = 0; c < 3; ++c) {
                bytes[c] = static_cast<uint8_t>(TruncToInt32(src[c] * (1.0 - w) + 255.0 * w * w));
            }
        }
    }
}
