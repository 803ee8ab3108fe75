// Times the folder batch conversion without a filter: each item is a
// 12-megapixel JPEG that is loaded, committed to the document and written as
// a BMP file, the per-item work of converting a folder. The JPEG stays in the
// temporary folder (its path is printed) so the same file can be converted
// by another program for comparison, e.g. with
//   time convert -limit thread 1 <jpeg> out.bmp
//
//   batch_bench [items]

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/filter_commands.h"
#include "app/yem_doc.h"
#include "bench/synthetic_photo.h"
#include "codecs/jpeg_codec.h"

namespace {

constexpr int32_t kJpegQuality = 90;

// The filter that does not run: the loaded image is written as it is.
int32_t NoFilter(ImageState*, int32_t) { return 0; }

}  // namespace

int main(int argc, char** argv) {
    const int32_t items = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50;
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "yem-batch-bench";
    const std::filesystem::path output = folder / "out";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(output);
    const std::string jpegPath = (folder / "photo.jpg").string();
    {
        DibPtr photo = MakeSyntheticPhoto();
        if (!photo || JpegSave(jpegPath.c_str(), photo.get(), kJpegQuality, 0, 0, 1, 0) != 1) {
            std::printf("cannot write %s\n", jpegPath.c_str());
            return 1;
        }
    }
    std::printf("input: %s (%d x %d), %d items\n", jpegPath.c_str(), kBenchPhotoWidth, kBenchPhotoHeight, items);

    CYemDoc doc;
    BatchHooks hooks;
    hooks.itemCount = [&] { return items; };
    hooks.itemText = [](int32_t index) { return "photo" + std::to_string(index) + ".jpg"; };
    hooks.loadItem = [&](int32_t, bool*) { return JpegLoad(jpegPath.c_str(), 0, nullptr); };
    hooks.dispatch = NoFilter;
    hooks.save = SaveBmpExclusive;
    hooks.abort = [] { return false; };

    const auto start = std::chrono::steady_clock::now();
    const BatchOutcome outcome = RunBatchLoop(doc, output.string(), hooks);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("written %d, failed %d\n", outcome.written, outcome.failed);
    std::printf("batch: %.1f ms per item (%.1f ms for %d)\n", ms / items, ms, items);
    std::filesystem::remove_all(output);
    return outcome.failed == 0 && outcome.written == items ? 0 : 1;
}
