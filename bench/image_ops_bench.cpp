// Times the whole-image operations on synthetic images. The input images are
// written as BMP files to a temporary folder, so ImageMagick can be timed on
// the same pixels, for example:
//   time convert <12mp.bmp> -rotate 90 /tmp/out.bmp
//   time convert <12mp.bmp> -rotate 30 /tmp/out.bmp
//   time convert <12mp.bmp> -flip /tmp/out.bmp
//   time convert <12mp.bmp> -colors 256 /tmp/out.bmp

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "imagelib/colour_reduction.h"
#include "imagelib/dib_flip.h"
#include "imagelib/dib_rotate.h"
#include "imagelib/fixed_palettes.h"
#include "imagelib/hq2x.h"
#include "imagelib/numeric.h"
#include "imagelib/packed_dib.h"
#include "imagelib/pixel_runs.h"
#include "imagelib/progress.h"
#include "imagelib/scale_nx.h"
#include "imagelib/work_buffer.h"

namespace {

// Smooth colour gradients, a few soft discs and a little grain: roughly the
// colour spread of a photograph, with many distinct colours.
DibPtr PhotoLike(int32_t width, int32_t height) {
    DibPtr image(DibCreate(width, height, 24, 0));
    if (!image) return image;
    DibInfo info;
    DibGetInfo(image.get(), &info);
    CrtRandom grain(12345);
    DibPixel* row = WorkBufferPixelRow();
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            const double u = static_cast<double>(x) / width;
            const double v = static_cast<double>(y) / height;
            double red = 120 + 100 * std::sin(6.0 * u + 2.0 * v);
            double green = 110 + 90 * std::cos(4.0 * v - 3.0 * u);
            double blue = 100 + 80 * std::sin(5.0 * (u + v));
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
            row[x] = DibPixel{channel(blue), channel(green), channel(red), 255, 0, 1};
        }
        DibWritePixels(&info, 0, y, DibRunWord(width, 1), kRunRect, row);
    }
    return image;
}

bool WriteBmp(PackedDib* image, const std::filesystem::path& path) {
    DibInfo info;
    if (!DibGetInfo(image, &info)) return false;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    const uint32_t fileSize = 14u + static_cast<uint32_t>(info.blockSize);
    const uint32_t bitsOffset = 14u + static_cast<uint32_t>(info.bitsOffset);
    const uint8_t header[14] = {'B', 'M',
                                static_cast<uint8_t>(fileSize), static_cast<uint8_t>(fileSize >> 8),
                                static_cast<uint8_t>(fileSize >> 16), static_cast<uint8_t>(fileSize >> 24),
                                0, 0, 0, 0,
                                static_cast<uint8_t>(bitsOffset), static_cast<uint8_t>(bitsOffset >> 8),
                                static_cast<uint8_t>(bitsOffset >> 16), static_cast<uint8_t>(bitsOffset >> 24)};
    const bool ok = std::fwrite(header, 1, sizeof(header), file) == sizeof(header) &&
                    std::fwrite(image, 1, static_cast<size_t>(info.blockSize), file) ==
                        static_cast<size_t>(info.blockSize);
    return std::fclose(file) == 0 && ok;
}

struct Operation {
    const char* name;
    PackedDib* input;
    std::function<PackedDib*(PackedDib*)> run;
};

}  // namespace

int main() {
    if (WorkBufferAlloc() == nullptr) {
        std::fprintf(stderr, "no work buffer\n");
        return 1;
    }
    DibPtr large = PhotoLike(4000, 3000);
    DibPtr small = PhotoLike(1000, 1000);
    if (!large || !small) {
        std::fprintf(stderr, "could not make the input images\n");
        return 1;
    }
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "yemkaro_bench";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const std::filesystem::path largePath = folder / "photo_12mp.bmp";
    const std::filesystem::path smallPath = folder / "photo_1mp.bmp";
    if (!WriteBmp(large.get(), largePath) || !WriteBmp(small.get(), smallPath)) {
        std::fprintf(stderr, "could not write the input images to %s\n", folder.c_str());
        return 1;
    }
    std::printf("inputs: %s (4000 x 3000), %s (1000 x 1000)\n", largePath.c_str(), smallPath.c_str());

    const Operation operations[] = {
        {"rotate 90 (12 MP)", large.get(), [](PackedDib* p) { return DibRotate(p, 90, 1); }},
        {"rotate 30 (12 MP, enlarged canvas)", large.get(), [](PackedDib* p) { return DibRotate(p, 30, 1); }},
        {"flip vertical (12 MP)", large.get(), [](PackedDib* p) { return DibFlip(p, nullptr, 1); }},
        {"flip horizontal (12 MP)", large.get(), [](PackedDib* p) { return DibFlip(p, nullptr, 0); }},
        {"256 levels, error diffusion (12 MP)", large.get(),
         [](PackedDib* p) { return ReduceColourLevels(p, kLevels8Bit, 100); }},
        {"256 optimised palette, error diffusion (12 MP)", large.get(),
         [](PackedDib* p) { return ReduceToPalette(p, p, 256, 100, kPaletteOptimised, nullptr, nullptr); }},
        {"Hq2x (1 MP)", small.get(), [](PackedDib* p) { return Hq2xScale(p); }},
        {"Scale3x (1 MP)", small.get(), [](PackedDib* p) { return ScaleNx(p, 3); }},
    };
    constexpr int32_t kRepeats = 3;
    for (const Operation& op : operations) {
        double best = 0;
        bool ok = true;
        for (int32_t i = 0; i < kRepeats; ++i) {
            const auto start = std::chrono::steady_clock::now();
            DibPtr result(op.run(op.input));
            const auto stop = std::chrono::steady_clock::now();
            ok = ok && result != nullptr;
            const double ms = std::chrono::duration<double, std::milli>(stop - start).count();
            if (i == 0 || ms < best) best = ms;
        }
        std::printf("%-48s %10.1f ms%s\n", op.name, best, ok ? "" : "  (failed)");
    }
    WorkBufferFree();
    return 0;
}
