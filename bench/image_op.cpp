// One whole-process image operation, as a command-line peer does it: read a
// file, apply one operation, write the result. Timed from outside against the
// peers by compare_peers.sh.
//
//   image_op <in> <op> <out>
//     in   any file LoadImageFile reads (BMP, JPEG, PNG, ...)
//     op   none | resize50 | rotate90 | flip | tent <radius> | reduce256 | optimised256
//          | stage <Stage> [args...]   (one engine stage as a category queues it)
//          | filter <category> <index> (a catalogue filter with its controls untouched)
//     out  .bmp (plain BMP), .png (level 9, every filter) or .jpg (quality 75)
//   image_op --photo <out.bmp>    writes the 4000 x 3000 benchmark picture

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/open_failure.h"
#include "bench/synthetic_photo.h"
#include "codecs/bmp_codec.h"
#include "codecs/jpeg_codec.h"
#include "codecs/open_image.h"
#include "codecs/png_codec.h"
#include "codecs/safe_save.h"
#include "imagelib/colour_reduction.h"
#include "imagelib/dib_flip.h"
#include "imagelib/dib_resize.h"
#include "imagelib/dib_rotate.h"
#include "imagelib/fixed_palettes.h"
#include "imagelib/progress.h"
#include "imagelib/work_buffer.h"

// bench/image_op_tent.cpp
PackedDib* ImageOpTentBlur(PackedDib* image, int32_t radius);
PackedDib* ImageOpStage(PackedDib* image, const char* name, const std::vector<int32_t>& args);
PackedDib* ImageOpFilter(PackedDib* image, int32_t code, int32_t index);

namespace {

constexpr int32_t kJpegQuality = 75;

bool EndsWith(const std::string& text, const char* tail) {
    const size_t n = std::strlen(tail);
    if (text.size() < n) return false;
    for (size_t i = 0; i < n; ++i) {
        if (std::tolower(static_cast<unsigned char>(text[text.size() - n + i])) != tail[i]) return false;
    }
    return true;
}

bool Save(const std::string& path, PackedDib* image) {
    if (EndsWith(path, ".png")) return PngSave(path.c_str(), image, kPngAllFilters, false);
    if (EndsWith(path, ".jpg") || EndsWith(path, ".jpeg")) {
        return JpegSave(path.c_str(), image, kJpegQuality, 0, 0, 0, 0) != 0;
    }
    return BmpSave(path.c_str(), image, 0) != 0;
}

// The operation's result, or image itself for "none"; nullptr on failure.
PackedDib* Apply(PackedDib* image, int argc, char** argv, bool* unknown) {
    const std::string op = argv[2];
    if (op == "none") return image;
    if (op == "resize50") return DibResize(image, -50, -50);
    if (op == "rotate90") return DibRotate(image, 90, 1);
    // The loaded image is ours alone: it is mirrored where it lies.
    if (op == "flip") return DibFlipInPlace(image, nullptr, 0) ? image : nullptr;
    if (op == "reduce256") return ReduceColourLevels(image, kLevels8Bit, 100);
    if (op == "optimised256") return ReduceToPalette(image, image, 256, 100, kPaletteOptimised, nullptr, nullptr);
    if (op == "tent" && argc == 5) return ImageOpTentBlur(image, std::atoi(argv[3]));
    if (op == "stage" && argc >= 5) {
        std::vector<int32_t> args;
        for (int i = 4; i < argc - 1; ++i) args.push_back(static_cast<int32_t>(std::strtol(argv[i], nullptr, 0)));
        return ImageOpStage(image, argv[3], args);
    }
    if (op == "filter" && argc == 6) return ImageOpFilter(image, std::atoi(argv[3]), std::atoi(argv[4]));
    *unknown = true;
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    // A save past the file-size limit fails as any write does.
    IgnoreFileSizeSignal();
    if (WorkBufferAlloc() == nullptr) return 1;
    ProgressSetCallbacks(nullptr, nullptr, nullptr);
    if (argc == 3 && std::strcmp(argv[1], "--photo") == 0) {
        DibPtr photo = MakeSyntheticPhoto();
        return photo && BmpSave(argv[2], photo.get(), 0) ? 0 : 1;
    }
    const bool tent = argc == 5 && std::strcmp(argv[2], "tent") == 0;
    const bool stage = argc >= 5 && std::strcmp(argv[2], "stage") == 0;
    const bool filter = argc == 6 && std::strcmp(argv[2], "filter") == 0;
    if (argc != 4 && !tent && !stage && !filter) {
        std::fprintf(stderr,
                     "usage: image_op <in> <op> <out>\n"
                     "  op: none | resize50 | rotate90 | flip | tent <radius> | reduce256 | optimised256\n"
                     "      | stage <Stage> [args...] | filter <category> <index>\n");
        return 2;
    }
    errno = 0;
    DibPtr image(LoadImageFile(argv[1], kLoadModeOpen, nullptr));
    if (!image) {
        const int loadError = errno;
        std::fprintf(stderr, "image_op: %s\n", DescribeOpenFailure(argv[1], loadError).c_str());
        return 1;
    }
    bool unknown = false;
    errno = 0;
    PackedDib* result = Apply(image.get(), argc, argv, &unknown);
    const int applyError = errno;
    if (unknown) {
        std::fprintf(stderr, "unknown operation %s\n", argv[2]);
        return 2;
    }
    DibPtr owned(result != image.get() ? result : nullptr);
    if (result == nullptr) {
        std::fprintf(stderr, "image_op: %s failed%s\n", argv[2], applyError == ENOMEM ? ": out of memory" : "");
        return 1;
    }
    if (!Save(argv[argc - 1], result)) {
        std::fprintf(stderr, "cannot write %s\n", argv[argc - 1]);
        return 1;
    }
    WorkBufferFree();
    return 0;
}
