// Times filter-engine runs on a 12-megapixel 24-bit image.
//
//   engine_bench                      LoadLine alone, then TentBlur at radius 2, 32 and 255,
//                                     then compose triples after a blur
//   engine_bench <Stage> [args...]    any stage of the registry, queued as a category would
//   engine_bench smoothers            the edge-preserving smoothers: Gaussian, Kuwahara,
//                                     bilateral, non-local means and the recursive filter
//
// Each case is queued after ResetEngine and run with RunStages; the best of
// three runs is printed in milliseconds and megapixels per second.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/synthetic_photo.h"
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

int32_t RunCase(CFilterEngine& engine, PackedDib* image, const BenchCase& c) {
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
    std::string label = c.stage + "(";
    for (size_t i = 0; i < c.args.size(); ++i) label += (i ? ", " : "") + std::to_string(c.args[i]);
    label += ")";
    for (const ComposeTriple& t : c.compose) label += " + op " + std::to_string(t.flags & 0xFF) + "@" + std::to_string(t.value);
    const double megapixels = double{kBenchPhotoWidth} * kBenchPhotoHeight / 1e6;
    std::printf("%-44s %3d stage(s) %9.1f ms %8.1f MP/s\n", label.c_str(), engine.stageCount, best,
                megapixels / (best / 1000.0));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (WorkBufferAlloc() == nullptr) return 1;
    ProgressSetCallbacks(nullptr, nullptr, nullptr);
    DibPtr image = MakeSyntheticPhoto();
    if (!image) return 1;
    auto engine = std::make_unique<CFilterEngine>();

    std::vector<BenchCase> cases;
    if (argc == 2 && std::string(argv[1]) == "smoothers") {
        cases = {{"GaussianBlur", {400}},          {"KuwaharaFilter", {8}},        {"BilateralFilter", {4, 30, 30}},
                 {"BilateralFilter", {8, 30, 30}}, {"NLMeansFilter", {3, 30, 0}}, {"NLMeansFilter", {7, 30, 0}},
                 {"RecursiveFilter", {64, 10, 0}}};
    } else if (argc > 1) {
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
                 {"TentBlur", {2, 0, 0}, {{0x40000001, 50, 0}, {35, 40, 0}}}};
    }
    int32_t status = 0;
    for (const BenchCase& c : cases) status |= RunCase(*engine, image.get(), c);
    WorkBufferFree();
    return status;
}
