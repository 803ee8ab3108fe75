#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "engine/filter_engine.h"
#include "engine/stage_tables.h"
#include "imagelib/numeric.h"
#include "imagelib/pixel_run_addressing.h"
#include "stages/geometry/geometric_conventions.h"

namespace {

constexpr double kPixelShrink = 0.99999;    // keeps the last column and row inside the picture
constexpr double kTileBias = 65535.5;

// Samples whose alpha is 0 (no neighbour inside the picture) become the
// background.
void BackgroundForInvalid(const CFilterEngine& e) {
    for (int32_t i = 0; i < e.lineLength; ++i) {
        if (e.outputLine[i].alpha == 0) e.outputLine[i] = e.backgroundPixel;
    }
}

// Where a sample has no neighbour inside the picture, in selection
// coordinates: such a sample is invalid and becomes the background without
// being read.
class SampleBounds {
public:
    SampleBounds(const CFilterEngine& e, const DibInfo& image) {
        const AxisClip x = MakeAxisClip(image.clipLeft, image.clipRight, image.width);
        const AxisClip y = MakeAxisClip(image.clipTop, image.clipBottom, image.height);
        useful_ = !x.empty && !y.empty;
        loX_ = x.lo - 1.0 - e.selection.left;
        hiX_ = static_cast<double>(x.hi) - e.selection.left;
        loY_ = y.lo - 1.0 - e.selection.top;
        hiY_ = static_cast<double>(y.hi) - e.selection.top;
    }
    bool Outside(double x, double y) const { return useful_ && (x < loX_ || x >= hiX_ || y < loY_ || y >= hiY_); }

private:
    bool useful_;
    double loX_, hiX_, loY_, hiY_;
};

// Adds the sample at (x, y), or writes the background where it would be invalid.
void AddOrBackground(LineSampler& sampler, const SampleBounds& bounds, const CFilterEngine& e, int32_t i, double x,
                     double y) {
    if (bounds.Outside(x, y)) {
        e.outputLine[i] = e.backgroundPixel;
    } else {
        sampler.Add(i, x, y);
    }
}

// Samples the source image for every pixel of the line at map(x, y), shrunk
// into range when wanted; invalid samples become the background.
template <typename Map>
void MapSourcePlane(CFilterEngine& e, bool shrink, Map map) {
    const SampleBounds bounds(e, e.sourceImage);
    LineSampler sampler(e, e.sourceImage);
    int32_t x = e.lineX;
    int32_t y = e.lineY;
    for (int32_t i = 0; i < e.lineLength; ++i, x += e.stepX, y += e.stepY) {
        SourcePoint p = map(x, y);
        if (shrink) p = ShrinkIntoRange(e.selection, x, y, p.x, p.y);
        AddOrBackground(sampler, bounds, e, i, p.x, p.y);
    }
    sampler.Flush();
    BackgroundForInvalid(e);
}

// The sines and cosines of the three angles of the 3-D rotation and its
// projection of an offset from the pivot.
struct Turn3D {
    double sinX, cosX, sinY, cosY, sinZ, cosZ;
    double zoomX, zoomY;
    double distance;

    struct Projected {
        double u;
        double v;
        double depth;
    };
    Projected Project(double x, double y) const {
        const double g = distance * cosY - x * sinY;
        const double depth = y * sinX + g * cosX;
        const double x1 = x * cosY + distance * sinY;
        const double y1 = y * cosX - g * sinX;
        const double e = distance / depth;
        return {e * zoomX * (x1 * cosZ - y1 * sinZ), e * zoomY * (x1 * sinZ + y1 * cosZ), depth};
    }
};

// t folded into one tile: its fraction, mirrored in even tiles when wanted.
double TileFraction(double t, bool mirror) {
    const double biased = t + kTileBias;
    const int32_t n = TruncToInt32(biased);
    const double f = biased - n;
    return mirror && (n & 1) == 0 ? kPixelShrink - f : f;
}

// The brightness factor (in 1/256) along an edge of length cells, from
// start percent at 0 to end percent at length.
void BrightnessRamp(int32_t* table, int32_t length, int32_t difference, int32_t far, int32_t near) {
    const int32_t start = difference < 0 ? far : difference > 0 ? near : 0;
    const int32_t end = difference < 0 ? near : difference > 0 ? far : 0;
    for (int32_t k = 0; k <= length; ++k) {
        table[k] = ((length - k) * (start + 100) + k * (end + 100)) * 256 / (length * 100);
    }
}

}  // namespace

void CFilterEngine::RotateStage(int32_t angle, int32_t shrink) {
    if (!running) {
        AddStage2(&CFilterEngine::RotateStage, 1, 1, 1, angle, shrink);
        // Line-local: samples its output line from the source image, which no pass writes.
        MarkLineLocal(1);
        return;
    }
    if (outputLine == nullptr || lineLength <= 0) return;
    const double degrees = centreSet != 0 ? centreAngle : std::fmod(360.0 - angle / 100.0, 360.0);
    const double radians = degrees * kGeometryDegreesToRadians;
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    const double halfX = selection.halfWidth;
    const double halfY = selection.halfHeight;
    MapSourcePlane(*this, shrink != 0, [&](int32_t x, int32_t y) {
        const double dx = x - halfX;
        const double dy = y - halfY;
        return SourcePoint{halfX + dx * c - dy * s, halfY + dy * c + dx * s};
    });
}

void CFilterEngine::SkewStage(int32_t horizontal, int32_t vertical, int32_t shrink) {
    if (!running) {
        AddStage3(&CFilterEngine::SkewStage, 1, 1, 1, horizontal, vertical, shrink);
        // Line-local: samples its output line from the source image, which no pass writes.
        MarkLineLocal(1);
        return;
    }
    if (outputLine == nullptr || lineLength <= 0) return;
    const double hs = (horizontal * selection.width) * 0.01;
    const double vs = (vertical * selection.height) * 0.01;
    MapSourcePlane(*this, shrink != 0, [&](int32_t x, int32_t y) {
        return SourcePoint{x + hs * (y * selection.invLastRow - 0.5), y + vs * (x * selection.invLastColumn - 0.5)};
    });
}

void CFilterEngine::PerspectiveStage(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t horizontal,
                                     int32_t vertical, int32_t far, int32_t near, int32_t aux) {
    if (!running) {
        AddStage9(&CFilterEngine::PerspectiveStage, 1, 1, 1, left, top, right, bottom, horizontal, vertical, far, near,
                  aux);
        // Line-local: samples the source (or an auxiliary) image; its shading ramps depend on the arguments alone.
        MarkSamplesImage(aux != 0 ? 1 : 0);
        return;
    }
    if (outputLine == nullptr || lineLength <= 0) return;
    const DibInfo& image = SourceCodeImage(*this, aux != 0 ? 1 : 0);
    const int32_t width = selection.width;
    const int32_t height = selection.height;
    const int32_t across = std::abs(left - right);
    const int32_t down = std::abs(top - bottom);
    const bool shaded = (far != 0 || near != 0) && across + down > 0;
    int32_t* columns = nullptr;
    int32_t* rows = nullptr;
    if (shaded) {
        columns = StageTable<int32_t>(*this, static_cast<size_t>(width) + static_cast<size_t>(height) + 2);
        if (columns == nullptr) return;
        rows = columns + width + 1;
        if (firstLine) {
            BrightnessRamp(columns, width, left - right, far, near);
            BrightnessRamp(rows, height, top - bottom, far, near);
        }
    }
    const double t = top / 100.0;
    const double u = bottom / 100.0;
    const double l = left / 100.0;
    const double r = right / 100.0;
    const double ox = aux != 0 ? 0.0 : selection.halfWidth - centreX;
    const double oy = aux != 0 ? 0.0 : selection.halfHeight - centreY;
    const double kx = 1.0 - std::abs(horizontal) * 0.0099;
    const double ky = 1.0 - std::abs(vertical) * 0.0099;
    auto depthCurve = [](double q, int32_t position, double k) {
        const double a = position < 0 ? 1.0 - q : q;
        const double g = a * (a + (1.0 - a) * k);
        return position < 0 ? 1.0 - g : g;
    };
    const double spanX = selection.lastColumn;
    const double spanY = selection.lastRow;
    // The sample position of pixel (x, y); not finite where an edge is
    // scaled to nothing at both ends, which leaves nothing to sample.
    auto position = [&](int32_t x, int32_t y) {
        const double qx = (x + ox) * selection.invLastColumn;
        const double qy = (y + oy) * selection.invLastRow;
        const double gx = depthCurve(qx, horizontal, kx);
        const double gy = depthCurve(qy, vertical, ky);
        return SourcePoint{((gx - 0.5) / ((1.0 - qy) * t + qy * u) + 0.5) * spanX,
                           ((gy - 0.5) / ((1.0 - qx) * l + qx * r) + 0.5) * spanY};
    };
    const SampleBounds bounds(*this, image);
    LineSampler sampler(*this, image);
    int32_t x = lineX;
    int32_t y = lineY;
    for (int32_t i = 0; i < lineLength; ++i, x += stepX, y += stepY) {
        const SourcePoint p = position(x, y);
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
            outputLine[i] = backgroundPixel;
            continue;
        }
        AddOrBackground(sampler, bounds, *this, i, p.x, p.y);
    }
    sampler.Flush();
    if (shaded) {
        x = lineX;
        y = lineY;
        for (int32_t i = 0; i < lineLength; ++i, x += stepX, y += stepY) {
            DibPixel& pixel = outputLine[i];
            const SourcePoint p = position(x, y);
            // Only samples taken inside the picture are shaded.
            if (pixel.alpha == 0 || !std::isfinite(p.x) || !std::isfinite(p.y) || bounds.Outside(p.x, p.y)) continue;
            const int32_t mx = columns[std::clamp(TruncToInt32(p.x), 0, width)];
            const int32_t my = rows[std::clamp(TruncToInt32(p.y), 0, height)];
            const int32_t m = (my * down + mx * across) / (across + down);
            pixel.blue = static_cast<uint8_t>(std::clamp((m * pixel.blue) >> 8, 0, 255));
            pixel.green = static_cast<uint8_t>(std::clamp((m * pixel.green) >> 8, 0, 255));
            pixel.red = static_cast<uint8_t>(std::clamp((m * pixel.red) >> 8, 0, 255));
        }
    }
    BackgroundForInvalid(*this);
}

void CFilterEngine::Rotate3DStage(int32_t angleX, int32_t angleY, int32_t angleZ, int32_t zoom, int32_t mirror,
                                  int32_t noTile, int32_t aux, int32_t offsetX, int32_t offsetY) {
    if (!running) {
        AddStage9(&CFilterEngine::Rotate3DStage, 1, 0, 1, angleX, angleY, angleZ, zoom, mirror, noTile, aux, offsetX,
                  offsetY);
        // Line-local: samples the source (or an auxiliary) image; its turn depends on the arguments alone.
        MarkSamplesImage(aux != 0 ? 1 : 0);
        return;
    }
    if (outputLine == nullptr || lineLength <= 0) return;
    const DibInfo& image = SourceCodeImage(*this, aux != 0 ? 1 : 0);
    struct Setup {
        Turn3D turn;
        double ou;
        double ov;
    };
    static_assert(FitsStageScratch<Setup>(1));
    Setup& setup = *StageScratchAs<Setup>(*this);
    Turn3D& turn = setup.turn;
    const double halfX = selection.halfWidth;
    const double halfY = selection.halfHeight;
    if (firstLine) {
        const double ax = angleX * kGeometryDegreesToRadians;
        const double ay = angleY * kGeometryDegreesToRadians;
        const double az = angleZ * kGeometryDegreesToRadians;
        turn = Turn3D{std::sin(ax), std::cos(ax), std::sin(ay), std::cos(ay), std::sin(az), std::cos(az),
                      zoom / 100.0 * selection.invLastColumn, zoom / 100.0 * selection.invLastRow, halfX + halfY};
        setup.ou = 0.5;
        setup.ov = 0.5;
        const Turn3D::Projected middle =
            turn.Project(TruncToInt32(halfX) * kPixelShrink - halfX, TruncToInt32(halfY) * kPixelShrink - halfY);
        if (middle.depth > 0.0) {
            setup.ou = 0.5 - middle.u;
            setup.ov = 0.5 - middle.v;
        }
        setup.ou += offsetX / 100.0;
        setup.ov += offsetY / 100.0;
    }
    const double spanX = selection.lastColumn;
    const double spanY = selection.lastRow;
    const bool mirrored = mirror != 0;
    const SampleBounds bounds(*this, image);
    LineSampler sampler(*this, image);
    int32_t x = lineX;
    int32_t y = lineY;
    for (int32_t i = 0; i < lineLength; ++i, x += stepX, y += stepY) {
        // A one-pixel selection has no viewing distance: the pixel stays.
        if (turn.distance <= 0.0) {
            KeepPixel(*this, image, x, y, &outputLine[i]);
            continue;
        }
        const Turn3D::Projected p = turn.Project(x * kPixelShrink - centreX, y * kPixelShrink - centreY);
        // Behind the viewer, or level with the eye.
        if (!(p.depth > 0.0)) {
            outputLine[i] = backgroundPixel;
            continue;
        }
        if (noTile != 0) {
            AddOrBackground(sampler, bounds, *this, i, (p.u + setup.ou) * spanX, (p.v + setup.ov) * spanY);
        } else {
            sampler.Add(i, TileFraction(p.u, mirrored) * spanX, TileFraction(p.v, mirrored) * spanY);
        }
    }
    sampler.Flush();
    BackgroundForInvalid(*this);
}
