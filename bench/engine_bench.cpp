// Times filter-engine runs on a 12-megapixel 24-bit image.
//
//   engine_bench                      LoadLine alone, TentBlur at radius 2, 32 and 255,
//                                     compose triples after a blur, then the box, rank,
//                                     minimum and edge stages
//   engine_bench <Stage> [args...]    any stage of the registry, queued as a category would
//
// Each case is queued after ResetEngine and run with RunStages; the best of
// three runs is printed in milliseconds and megapixels per second. The
// picture is also written once as a BMP file, and each case is timed a
// second way, reading that file, running and writing the result as BMP, to
// set beside another tool's whole process on the same pixels at one thread:
//   VIPS_CONCURRENCY=1 vips median photo_12mp.bmp out.v 3
//   VIPS_CONCURRENCY=1 vips convsep photo_12mp.bmp out.v box5.mat   (a 1 x 5 mask of 1s, scale 5)
//   MAGICK_THREAD_LIMIT=1 convert photo_12mp.bmp -statistic Mean 5x5 out.bmp

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/synthetic_photo.h"
#include "codecs/bmp_codec.h"
#include "engine/filter_engine.h"
#include "engine/stage_registry.h"
#include "imagelib/pixel_runs.h"
#include "imagelib/progress.h"
#include "imagelib/work_buffer.h"

namespace {

constexpr int32_t kRepeats = 3;

struct ComposeTriple {
    int32_t flags;
    int32_t value;
    int32_t arg;
};

struct BenchCase {
    std::string stage;
    std::vector<int32_t> args;
    std::vector<ComposeTriple> compose = {};   // attached to the stage after it is queued
};

// Files of the BMP timing; empty paths skip it.
struct BmpFiles {
    std::string input;
    std::string output;
};

int32_t RunCase(CFilterEngine& engine, PackedDib* image, const BenchCase& c, const BmpFiles& files) {
    const StageEntry* entry = FindStage(c.stage);
    if (entry == nullptr) {
        std::fprintf(stderr, "no stage named %s\n", c.stage.c_str());
        return 1;
    }
    double best = 1e300;
    for (int32_t i = 0; i < kRepeats; ++i) {
        engine.ResetEngine();
        CallStageEntry(engine, *entry, c.args);
        for (const ComposeTriple& t : c.compose) engine.ComposeLine(t.flags, t.value, t.arg);
        const auto start = std::chrono::steady_clock::now();
        DibPtr result(engine.RunStages(image, nullptr));
        const auto stop = std::chrono::steady_clock::now();
        if (!result) {
            std::fprintf(stderr, "%s: run failed\n", c.stage.c_str());
            return 1;
        }
        best = std::min(best, std::chrono::duration<double, std::milli>(stop - start).count());
    }
    double withFiles = 0;
    for (int32_t i = 0; i < kRepeats && !files.input.empty(); ++i) {
        const auto start = std::chrono::steady_clock::now();
        DibPtr read(BmpLoad(files.input.c_str(), 0));
        engine.ResetEngine();
        CallStageEntry(engine, *entry, c.args);
        for (const ComposeTriple& t : c.compose) engine.ComposeLine(t.flags, t.value, t.arg);
        DibPtr result(read ? engine.RunStages(read.get(), nullptr) : nullptr);
        const bool written = result && BmpSave(files.output.c_str(), result.get(), 0);
        const auto stop = std::chrono::steady_clock::now();
        if (!written) {
            std::fprintf(stderr, "%s: BMP round trip failed\n", c.stage.c_str());
            return 1;
        }
        const double ms = std::chrono::duration<double, std::milli>(stop - start).count();
        withFiles = i == 0 ? ms : std::min(withFiles, ms);
    }
    std::string label = c.stage + "(";
    for (size_t i = 0; i < c.args.size(); ++i) label += (i ? ", " : "") + std::to_string(c.args[i]);
    label += ")";
    for (const ComposeTriple& t : c.compose) label += " + op " + std::to_string(t.flags & 0xFF) + "@" + std::to_string(t.value);
    const double megapixels = double{kBenchPhotoWidth} * kBenchPhotoHeight / 1e6;
    std::printf("%-44s %3d stage(s) %9.1f ms %8.1f MP/s %9.1f ms with BMP read and write\n", label.c_str(),
                engine.stageCount, best, megapixels / (best / 1000.0), withFiles);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (WorkBufferAlloc() == nullptr) return 1;
    ProgressSetCallbacks(nullptr, nullptr, nullptr);
    DibPtr image = MakeSyntheticPhoto();
    if (!image) return 1;
    auto engine = std::make_unique<CFilterEngine>();

    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "yemkaro_bench";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    BmpFiles files{(folder / "photo_12mp.bmp").string(), (folder / "engine_out.bmp").string()};
    if (!BmpSave(files.input.c_str(), image.get(), 0)) {
        std::fprintf(stderr, "could not write %s; timing without files\n", files.input.c_str());
        files = BmpFiles{};
    } else {
        std::printf("input: %s (%d x %d)\n", files.input.c_str(), kBenchPhotoWidth, kBenchPhotoHeight);
    }

    std::vector<BenchCase> cases;
    if (argc > 1) {
        BenchCase c{argv[1], {}};
        for (int i = 2; i < argc; ++i) c.args.push_back(static_cast<int32_t>(std::strtol(argv[i], nullptr, 0)));
        cases.push_back(c);
    } else {
        cases = {{"LoadLine", {}},
                 {"TentBlur", {2, 0, 0}},
                 {"TentBlur", {32, 0, 0}},
                 {"TentBlur", {255, 0, 0}},
                 // Blend mode 1 at 50 percent over the unfiltered line.
                 {"TentBlur", {2, 0, 0}, {{1, 50, 0}}},
                 // The same over the source image, then a tone table.
                 {"TentBlur", {2, 0, 0}, {{0x40000001, 50, 0}, {35, 40, 0}}},
                 {"LocalEqualize", {16, 128, 400, 100, 0}},
                 {"LocalEqualize", {64, 128, 400, 100, 0}},
                 {"CellularField", {0, 2, 3, 500}},
                 // Median 3 x 3 and 9 x 9.
                 {"RankFilter", {1, 50}},
                 {"RankFilter", {4, 50}},
                 // Plain box means 5 x 5 and 129 x 129: the time must not grow with the radius.
                 {"WideBoxFilter", {2, -100, 0, 0, 0}},
                 {"WideBoxFilter", {64, -100, 0, 0, 0}},
                 {"BoxSoftenSharpen", {4, -100, static_cast<int32_t>(0x80000000u), 0}},
                 {"MinimumFilter", {3, 100}},
                 {"EdgeOperator", {5, 1, 100}}};
    }
    int32_t status = 0;
    for (const BenchCase& c : cases) status |= RunCase(*engine, image.get(), c, files);
    WorkBufferFree();
    return status;
}
