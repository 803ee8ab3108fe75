// Times the JPEG and PNG readers and writers on a 12-megapixel photo-like
// picture, a plain libjpeg decode of the same JPEG file for comparison, and
// the forms the clipboard offers of the picture; and JPEG thumbnails of
// streams that declare sizes their bytes do not hold.
// The files stay in the temporary folder (their paths are printed), so the
// same files can be fed to djpeg/cjpeg or other tools.
//
//   codec_bench [runs]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "bench/synthetic_photo.h"
#include "codecs/bmp_codec.h"
#include "codecs/jpeg_codec.h"
#include "codecs/png_codec.h"
#include "imagelib/packed_dib.h"
#include "tests/support/jpeg_streams.h"

namespace {

constexpr int32_t kJpegQuality = 90;

// Runs an operation the given number of times; returns the fastest run in
// milliseconds and prints the fastest and the mean.
double Time(const char* name, int32_t runs, const std::function<bool()>& operation) {
    double best = 1e30;
    double total = 0;
    for (int32_t run = 0; run < runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        const bool ok = operation();
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (!ok) {
            std::printf("%-34s FAILED\n", name);
            return -1;
        }
        best = std::min(best, ms);
        total += ms;
    }
    std::printf("%-34s %9.1f ms (mean %.1f ms over %d runs)\n", name, best, total / runs, runs);
    return best;
}

// The least a program can do to decode a JPEG file with libjpeg: default
// settings, one row at a time into one buffer.
bool PlainLibjpegDecode(const char* path) {
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr) return false;
    jpeg_decompress_struct codec;
    jpeg_error_mgr errors;
    codec.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&codec);
    jpeg_stdio_src(&codec, file);
    jpeg_read_header(&codec, TRUE);
    jpeg_start_decompress(&codec);
    JSAMPARRAY row = (*codec.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&codec), JPOOL_IMAGE,
                                                codec.output_width * codec.output_components, 1);
    while (codec.output_scanline < codec.output_height) jpeg_read_scanlines(&codec, row, 1);
    jpeg_finish_decompress(&codec);
    jpeg_destroy_decompress(&codec);
    std::fclose(file);
    return true;
}

// Thumbnails as the list makes them on the window thread, of small streams
// whose frame declares a size their data does not hold, and of large
// progressive photos: each gives its thumbnail or its refusal.
void TimeThumbnailsOfDeclaredSizes(int32_t runs) {
    const struct {
        const char* name;
        int32_t width;
        int32_t height;
        bool progressive;
        int32_t lumaSampling;
        int32_t declaredWidth;  // 0: as encoded
        int32_t declaredHeight;
        bool arithmetic;
    } cases[] = {
        {"baseline declaring 65500 x 65500", 64, 64, false, 2, 65500, 65500, false},
        {"progressive declaring 5000 x 4000", 64, 48, true, 2, 5000, 4000, false},
        {"progressive declaring 4000 x 3000", 64, 48, true, 2, 4000, 3000, false},
        {"progressive 6000 x 4000, 4:4:4", 6000, 4000, true, 1, 0, 0, false},
        {"progressive 8192 x 6144, 4:2:0", 8192, 6144, true, 2, 0, 0, false},
        {"arith. sequential declaring 8192^2", 64, 64, false, 2, 8192, 8192, true},
        {"arith. progressive declaring 8192^2", 64, 64, true, 2, 8192, 8192, true},
        {"arith. sequential 8192^2, 4:4:4", 8192, 8192, false, 1, 0, 0, true},
        {"arith. progressive 8192^2, 4:4:4", 8192, 8192, true, 1, 0, 0, true},
    };
    const int32_t box[2] = {128, 128};
    std::printf("thumbnails (128 x 128 box) of declared sizes:\n");
    for (const auto& c : cases) {
        std::vector<uint8_t> jpeg = FlatJpeg(c.width, c.height, c.progressive, c.lumaSampling, c.arithmetic);
        if (c.declaredWidth != 0) PatchJpegFrameSize(jpeg, c.declaredWidth, c.declaredHeight);
        double best = 1e30;
        int32_t thumbnailWidth = 0;
        for (int32_t run = 0; run < runs; ++run) {
            const auto start = std::chrono::steady_clock::now();
            DibPtr image(JpegLoadMemory(jpeg.data(), jpeg.size(), box));
            const auto took = std::chrono::steady_clock::now() - start;
            best = std::min(best, std::chrono::duration<double, std::milli>(took).count());
            thumbnailWidth = image ? reinterpret_cast<const BitmapInfoHeader*>(image.get())->width : 0;
        }
        std::printf("  %-36s %8zu bytes %9.1f ms  %s\n", c.name, jpeg.size(), best,
                    thumbnailWidth > 0 ? "thumbnail" : "refused");
    }
    std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
    const int32_t runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "yem-codec-bench";
    std::filesystem::create_directories(folder);
    const std::string jpegPath = (folder / "photo.jpg").string();
    const std::string pngPath = (folder / "photo.png").string();

    DibPtr photo = MakeSyntheticPhoto();
    if (photo == nullptr) {
        std::printf("could not make the test picture\n");
        return 1;
    }
    std::printf("picture: %d x %d, 24 bits\n", kBenchPhotoWidth, kBenchPhotoHeight);
    std::printf("JPEG: %s (quality %d, 2x2 chroma sampling, optimised Huffman tables)\n", jpegPath.c_str(),
                kJpegQuality);
    std::printf("PNG:  %s (zlib level 9, all five row filters, not interlaced)\n\n", pngPath.c_str());

    Time("JpegSave", runs, [&] {
        return JpegSave(jpegPath.c_str(), photo.get(), kJpegQuality, 0, 0, 1, 0) == 1;
    });
    const double ours = Time("JpegLoad", runs, [&] {
        DibPtr image(JpegLoad(jpegPath.c_str(), 0, nullptr));
        return image != nullptr;
    });
    const double plain = Time("plain libjpeg decode", runs, [&] { return PlainLibjpegDecode(jpegPath.c_str()); });
    const int32_t box[2] = {128, 128};
    Time("JpegLoad, 128 x 128 thumbnail", runs, [&] {
        DibPtr image(JpegLoad(jpegPath.c_str(), 0, box));
        return image != nullptr;
    });
    if (ours > 0 && plain > 0) std::printf("JpegLoad / plain libjpeg decode: %.3fx (target at most 1.1x)\n\n", ours / plain);
    TimeThumbnailsOfDeclaredSizes(runs);

    const int32_t pngRuns = std::max(1, runs / 2);
    Time("PngSave", pngRuns, [&] { return PngSave(pngPath.c_str(), photo.get(), kPngAllFilters, false); });
    Time("PngLoad", runs, [&] {
        DibPtr image(PngLoad(pngPath.c_str(), 0));
        return image != nullptr;
    });

    // The clipboard's forms of the picture: the BMP made at copy time, the
    // fast PNG made when a program asks for it, and the file-grade PNG the
    // clipboard must not wait for.
    std::printf("\n");
    std::vector<uint8_t> bmp;
    std::vector<uint8_t> png;
    Time("clipboard BMP (BmpSaveMemory)", runs, [&] { return BmpSaveMemory(photo.get(), kDibDupConvert, &bmp) != 0; });
    Time("clipboard PNG (level 1, Sub)", pngRuns, [&] {
        DibPtr image(BmpLoadMemory(bmp.data(), bmp.size()));
        return image != nullptr && PngSaveMemory(image.get(), kPngFilterSub, false, &png, kPngFastLevel);
    });
    const size_t fastPngBytes = png.size();
    Time("PNG at file grade (level 9, all)", pngRuns, [&] {
        return PngSaveMemory(photo.get(), kPngAllFilters, false, &png);
    });
    std::printf("clipboard sizes: BMP %zu bytes, fast PNG %zu bytes, file-grade PNG %zu bytes\n", bmp.size(),
                fastPngBytes, png.size());

    std::printf("\nfile sizes: JPEG %ju bytes, PNG %ju bytes\n",
                static_cast<uintmax_t>(std::filesystem::file_size(jpegPath)),
                static_cast<uintmax_t>(std::filesystem::file_size(pngPath)));
    return 0;
}
