// Times whole-image operations on a synthetic 12-megapixel photo-like image
// and prints milliseconds per operation. Each operation is one row of the
// table below; add a row to time another one.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "imagelib/dib_resize.h"
#include "imagelib/numeric.h"
#include "imagelib/packed_dib.h"
#include "imagelib/pixel_runs.h"
#include "imagelib/work_buffer.h"

namespace {

constexpr int32_t kPhotoWidth = 4000;
constexpr int32_t kPhotoHeight = 3000;

// Smooth gradients in each channel plus a little deterministic grain, so
// that neither flat areas nor pure noise flatter an operation.
DibPtr MakeSyntheticPhoto(int32_t width, int32_t height) {
    DibPtr image(DibCreate(width, height, 24, kDibCreateFillZero));
    DibInfo info;
    if (!image || !DibGetInfo(image.get(), &info)) return nullptr;
    CrtRandom grain(12345);
    std::vector<DibPixel> row(width);
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            const int32_t noise = grain.Next() % 25 - 12;
            const int32_t blue = x * 255 / width + noise;
            const int32_t green = y * 255 / height + noise;
            const int32_t red = (x + y) * 255 / (width + height) + ((x / 97 + y / 61) % 2) * 40 + noise;
            row[x] = DibPixel{static_cast<uint8_t>(std::clamp(blue, 0, 255)),
                              static_cast<uint8_t>(std::clamp(green, 0, 255)),
                              static_cast<uint8_t>(std::clamp(red, 0, 255)), 255, 0, 1};
        }
        DibWritePixels(&info, 0, y, DibRunWord(width, 1), kRunRect, row.data());
    }
    return image;
}

struct BenchOperation {
    const char* name;
    int32_t runs;
    PackedDib* (*run)(PackedDib* photo);
};

const BenchOperation kOperations[] = {
    {"resize to 50%", 5, [](PackedDib* photo) { return DibResize(photo, -50, -50); }},
    {"resize to 200%", 3, [](PackedDib* photo) { return DibResize(photo, -200, -200); }},
};

}  // namespace

int main() {
    if (WorkBufferAlloc() == nullptr) {
        std::fprintf(stderr, "no work buffer\n");
        return 1;
    }
    DibPtr photo = MakeSyntheticPhoto(kPhotoWidth, kPhotoHeight);
    if (!photo) {
        std::fprintf(stderr, "could not make the test image\n");
        return 1;
    }
    std::printf("%d x %d, 24 bits\n", kPhotoWidth, kPhotoHeight);
    std::printf("%-24s %6s %10s %10s\n", "operation", "runs", "best ms", "mean ms");
    int32_t failures = 0;
    for (const BenchOperation& op : kOperations) {
        double best = 0;
        double total = 0;
        for (int32_t i = 0; i < op.runs; ++i) {
            const auto start = std::chrono::steady_clock::now();
            DibPtr result(op.run(photo.get()));
            const auto stop = std::chrono::steady_clock::now();
            if (!result) {
                ++failures;
                std::printf("%-24s failed\n", op.name);
                break;
            }
            const double ms = std::chrono::duration<double, std::milli>(stop - start).count();
            best = i == 0 ? ms : std::min(best, ms);
            total += ms;
        }
        std::printf("%-24s %6d %10.1f %10.1f\n", op.name, op.runs, best, total / op.runs);
    }
    WorkBufferFree();
    return failures == 0 ? 0 : 1;
}
