#pragma once
// Draws the slide show's picture into a client-sized RGB buffer: fitted
// (scaled to fit, at most four times, centred on black) or magnified two to
// eight times the fitted size around a point, with bilinear weights in
// 1/256 pixel.

#include <cstdint>
#include <vector>

#include "imagelib/packed_dib.h"

// The fitted view never enlarges more than this.
constexpr double kSlideMaxFitScale = 4.0;
constexpr int32_t kSlideMaxZoom = 8;

class SlideShowRenderer {
public:
    // The client size; the buffer is width x height, black. Sides below 1
    // count as 1.
    void SetClientSize(int32_t width, int32_t height);
    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }

    // zoom 0 or 1 draws image fitted; 2 to kSlideMaxZoom draws it magnified
    // so that client point (x, y) of the previous drawing becomes the
    // centre. False (buffer untouched) when image does not parse.
    bool Render(PackedDib* image, int32_t zoom, int32_t x, int32_t y);

    // Top-down rows of red, green, blue bytes, Width() x Height().
    const std::vector<uint8_t>& Rgb() const { return rgb_; }
    int32_t Zoom() const { return zoom_; }
    double CentreX() const { return centreX_; }
    double CentreY() const { return centreY_; }
    // Where the fitted picture landed (right and bottom exclusive).
    int32_t FitLeft() const { return fit_[0]; }
    int32_t FitTop() const { return fit_[1]; }
    int32_t FitRight() const { return fit_[2]; }
    int32_t FitBottom() const { return fit_[3]; }

private:
    void RenderFitted(const DibInfo& info, double scale);
    void RenderMagnified(const DibInfo& info, double scale);
    void ReadRow(const DibInfo& info, int32_t row, std::vector<DibPixel>* cache);

    int32_t width_ = 1;
    int32_t height_ = 1;
    std::vector<uint8_t> rgb_ = std::vector<uint8_t>(3, 0);
    int32_t zoom_ = 1;
    double centreX_ = 0;
    double centreY_ = 0;
    int32_t fit_[4] = {0, 0, 1, 1};
    std::vector<int32_t> columnMap_;
    std::vector<int32_t> rowMap_;
    std::vector<DibPixel> rowCache_[2];
};
