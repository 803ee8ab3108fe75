#pragma once
// The picture every benchmark times: smooth colour gradients, a soft bright
// disc and a little grain, roughly the colour spread of a photograph with
// many distinct colours, so that neither flat areas nor pure noise flatter
// an operation. The same size always gives the same pixels.

#include <cmath>
#include <cstdint>
#include <vector>

#include "imagelib/numeric.h"
#include "imagelib/packed_dib.h"
#include "imagelib/pixel_runs.h"

constexpr int32_t kBenchPhotoWidth = 4000;
constexpr int32_t kBenchPhotoHeight = 3000;

// A 24-bit block of width x height; null when it cannot be made.
inline DibPtr MakeSyntheticPhoto(int32_t width = kBenchPhotoWidth, int32_t height = kBenchPhotoHeight) {
    DibPtr image(DibCreate(width, height, 24, 0));
    DibInfo info;
    if (!image || !DibGetInfo(image.get(), &info)) return nullptr;
    CrtRandom grain(12345);
    std::vector<DibPixel> row(static_cast<size_t>(width));
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            const double u = static_cast<double>(x) / width;
            const double v = static_cast<double>(y) / height;
            double red = 120 + 100 * std::sin(6.0 * u + 2.0 * v);
            double green = 110 + 90 * std::cos(4.0 * v - 3.0 * u);
            const double blue = 100 + 80 * std::sin(5.0 * (u + v));
            const double dx = u - 0.6;
            const double dy = v - 0.4;
            const double disc = std::exp(-(dx * dx + dy * dy) * 40.0);
            red = red * (1 - disc) + 240 * disc;
            green = green * (1 - disc) + 200 * disc;
            const int32_t noise = grain.Next() % 13 - 6;
            const auto channel = [noise](double value) {
                const int32_t c = TruncToInt32(value) + noise;
                return static_cast<uint8_t>(c < 0 ? 0 : (c > 255 ? 255 : c));
            };
            row[static_cast<size_t>(x)] = DibPixel{channel(blue), channel(green), channel(red), 255, 0, 1};
        }
        DibWritePixels(&info, 0, y, DibRunWord(width, 1), kRunRect, row.data());
    }
    return image;
}
