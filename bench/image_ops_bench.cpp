// Times the whole-image operations on synthetic images. The input images are
// written as BMP files to a temporary folder, so ImageMagick can be timed on
// the same pixels, for example:
//   time convert <12mp.bmp> -rotate 90 /tmp/out.bmp
//   time convert <12mp.bmp> -rotate 30 /tmp/out.bmp
//   time convert <12mp.bmp> -flip /tmp/out.bmp
//   time convert <12mp.bmp> -colors 256 /tmp/out.bmp

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "bench/synthetic_photo.h"
#include "imagelib/colour_reduction.h"
#include "imagelib/dib_flip.h"
#include "imagelib/dib_rotate.h"
#include "imagelib/fixed_palettes.h"
#include "imagelib/hq2x.h"
#include "imagelib/packed_dib.h"
#include "imagelib/progress.h"
#include "imagelib/scale_nx.h"
#include "imagelib/work_buffer.h"

namespace {

// Writes a 14-byte BMP file header and then the packed DIB block byte for byte. Both offsets grow
// by 14 because the block's own offsets count from its start, not from the start of the file. For
// example, a blockSize of 1000 gives a fileSize of 1014, stored little-endian as F6 03 00 00;
// bytes 6 to 9 are the reserved zeros.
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
    // The pixel data is written only if the header was written in full.
    const bool ok = std::fwrite(header, 1, sizeof(header), file) == sizeof(header) &&
                    std::fwrite(image, 1, static_cast<size_t>(info.blockSize), file) ==
                        static_cast<size_t>(info.blockSize);
    // The file is closed even when a write failed, and a failed close also counts as a failure.
    return std::fclose(file) == 0 && ok;
}

// input borrows the large or small photo, which main keeps alive; run returns a new image that is
// freed after each repeat.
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
    // The scalers get the 1-megapixel input because they enlarge it: Hq2x gives 2000 x 2000 and
    // Scale3x gives 3000 x 3000.
    DibPtr large = MakeSyntheticPhoto(4000, 3000);
    DibPtr small = MakeSyntheticPhoto(1000, 1000);
    if (!large || !small) {
        std::fprintf(stderr, "could not make the input images\n");
        return 1;
    }
    // A failure to create the folder is not checked here; WriteBmp then fails to open the file and
    // the program stops there. The files are left in place so ImageMagick can be run on the same
    // pixels.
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

    // Each entry pairs an operation with the input it runs on, so one loop times them all.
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
    // Each operation is run three times and the best time is reported. A failed run is still
    // timed, and the row is marked failed if any of the three runs returned nullptr.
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
    // Each result has already been freed by its DibPtr at the end of its repeat.
    WorkBufferFree();
    return 0;
}
