// Times whole-image operations on a synthetic 12-megapixel photo-like image
// and prints milliseconds per operation. Each operation is one row of the
// table below; add a row to time another one.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>

#include "bench/synthetic_photo.h"
#include "imagelib/bilinear_sample.h"
#include "imagelib/dib_resize.h"
#include "imagelib/packed_dib.h"
#include "imagelib/pixel_runs.h"
#include "imagelib/work_buffer.h"

namespace {

// Every pixel sampled at a sub-pixel shift, as an inverse-mapped stage reads.
PackedDib* SampleShifted(PackedDib* photo) {
    // Returns nullptr if the photo's layout cannot be read; otherwise a new 24-bit image of the
    // same size, which the caller owns.
    DibInfo source;
    if (!DibGetInfo(photo, &source)) return nullptr;
    PackedDib* result = DibCreate(source.width, source.height, 24, 0);
    DibInfo target;
    if (result == nullptr || !DibGetInfo(result, &target)) return result;
    // One row of samples is staged in the shared work buffer, which is why main allocates it
    // before any operation runs; each row is then written as a single run one pixel high.
    DibPixel* row = WorkBufferPixelRow();
    for (int32_t y = 0; y < source.height; ++y) {
        for (int32_t x = 0; x < source.width; ++x) SampleBilinear(&source, x + 0.3, y + 0.6, &row[x]);
        DibWritePixels(&target, 0, y, DibRunWord(source.width, 1), kRunRect, row);
    }
    return result;
}

// The caller owns the image that run returns; main wraps it in a DibPtr so it is freed after each
// timed run.
struct BenchOperation {
    const char* name;
    int32_t runs;
    PackedDib* (*run)(PackedDib* photo);
};

const BenchOperation kOperations[] = {
    {"resize to 50%", 5, [](PackedDib* photo) { return DibResize(photo, -50, -50); }},
    {"resize to 200%", 3, [](PackedDib* photo) { return DibResize(photo, -200, -200); }},
    {"bilinear shift (.3, .6)", 5, SampleShifted},
};

}  // namespace

int main() {
    // SampleShifted draws its row from this buffer, so it has to exist before any operation in the
    // table runs.
    if (WorkBufferAlloc() == nullptr) {
        std::fprintf(stderr, "no work buffer\n");
        return 1;
    }
    DibPtr photo = MakeSyntheticPhoto();
    if (!photo) {
        std::fprintf(stderr, "could not make the test image\n");
        return 1;
    }
    std::printf("%d x %d, 24 bits\n", kBenchPhotoWidth, kBenchPhotoHeight);
    std::printf("%-24s %6s %10s %10s %8s\n", "operation", "runs", "best ms", "mean ms", "MP/s");
    int32_t failures = 0;
    for (const BenchOperation& op : kOperations) {
        double best = 0;
        double total = 0;
        // The first run sets best and later runs can only lower it. A failed run stops that
        // operation's repeats at once.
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
        // Throughput comes from the best run, not the mean: for example 12 megapixels in a best of
        // 60 ms gives 12 / 0.06 = 200 MP/s.
        const double megapixels = double{kBenchPhotoWidth} * kBenchPhotoHeight / 1e6;
        std::printf("%-24s %6d %10.1f %10.1f %8.1f\n", op.name, op.runs, best, total / op.runs,
                    megapixels / (best / 1000.0));
    }
    WorkBufferFree();
    // The exit status is nonzero if any operation failed even once.
    return failures == 0 ? 0 : 1;
}
