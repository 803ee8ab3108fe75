// Times filter-engine runs on a 12-megapixel 24-bit image.
//
//   engine_bench                      LoadLine alone, then TentBlur at radius 2, 32 and 255,
//                                     compose triples after a blur, every compose op 34..188
//                                     as one triple after LoadLine, and QuantizeDither cases
//   engine_bench compose | quantize   LoadLine alone, then only the compose sweep or the
//                                     QuantizeDither cases
//   engine_bench save <file.bmp>      writes the timed picture as a BMP file, so that other
//                                     programs can be timed on the same pixels
//   engine_bench <Stage> [args...]    any stage of the registry, queued as a category would
//
// Each case is queued after ResetEngine and run with RunStages; the best of
// three runs is printed in milliseconds and megapixels per second, and as a
// multiple of the time of LoadLine alone in the same run.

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

// The best time of a case in milliseconds, or a negative value when it
// cannot run. loadLineMs, when positive, is the time the ratio refers to.
double RunCase(CFilterEngine& engine, PackedDib* image, const BenchCase& c, double loadLineMs) {
    const StageEntry* entry = FindStage(c.stage);
    if (entry == nullptr) {
        std::fprintf(stderr, "no stage named %s\n", c.stage.c_str());
        return -1.0;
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
            return -1.0;
        }
        best = std::min(best, std::chrono::duration<double, std::milli>(stop - start).count());
    }
    std::string label = c.stage + "(";
    for (size_t i = 0; i < c.args.size(); ++i) label += (i ? ", " : "") + std::to_string(c.args[i]);
    label += ")";
    for (const ComposeTriple& t : c.compose) label += " + op " + std::to_string(t.flags & 0xFF) + "@" + std::to_string(t.value);
    const double megapixels = double{kBenchPhotoWidth} * kBenchPhotoHeight / 1e6;
    std::printf("%-44s %3d stage(s) %9.1f ms %8.1f MP/s %6.2fx LoadLine\n", label.c_str(), engine.stageCount, best,
                megapixels / (best / 1000.0), loadLineMs > 0.0 ? best / loadLineMs : 1.0);
    return best;
}

// One compose triple after LoadLine for every op of the interpreter. The
// parameters are typical ones; op 105 loops depth (the high half of its
// value) times per pixel and op 166 arg times.
void AddComposeSweep(std::vector<BenchCase>& cases) {
    for (int32_t op = 34; op <= 188; ++op) {
        ComposeTriple t{op, 60, 1};
        if (op == 105) t.value = 0x00020032;
        if (op == 124) t.arg = 0x00060002;
        if (op == 126) t.arg = 0x01F40032;
        cases.push_back({"LoadLine", {}, {t}});
    }
}

void AddQuantizeCases(std::vector<BenchCase>& cases) {
    const std::vector<int32_t> tail(10, 0);
    auto quantize = [&](std::vector<int32_t> head) {
        head.insert(head.end(), tail.begin(), tail.end());
        cases.push_back({"QuantizeDither", head});
    };
    quantize({0, 2, 2, 4, 128, 1});   // ordered, Bayer pattern
    quantize({0, 2, 7, 2, 128, 1});   // Floyd-Steinberg
    quantize({0, 2, 8, 2, 128, 1});   // Jarvis-Judice-Ninke
    quantize({4, 2, 2, 4, 128, 1});   // ordered on Y
    quantize({8, 2, 2, 4, 128, 1});   // ordered on hue
}

// A packed bitmap is a BMP file without its 14-byte file header.
int32_t SavePicture(PackedDib* image, const char* path) {
    DibInfo info;
    if (!DibGetInfo(image, &info)) return 1;
    const uint32_t blockSize = static_cast<uint32_t>(info.blockSize);
    const uint32_t bitsOffset = static_cast<uint32_t>(14 + (info.bits - reinterpret_cast<uint8_t*>(image)));
    uint8_t header[14] = {'B', 'M'};
    for (int32_t k = 0; k < 4; ++k) {
        header[2 + k] = static_cast<uint8_t>((blockSize + 14) >> (8 * k));
        header[10 + k] = static_cast<uint8_t>(bitsOffset >> (8 * k));
    }
    FILE* file = std::fopen(path, "wb");
    if (file == nullptr) return 1;
    const bool ok = std::fwrite(header, 1, sizeof(header), file) == sizeof(header) &&
                    std::fwrite(image, 1, blockSize, file) == blockSize;
    return std::fclose(file) == 0 && ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (WorkBufferAlloc() == nullptr) return 1;
    ProgressSetCallbacks(nullptr, nullptr, nullptr);
    DibPtr image = MakeSyntheticPhoto();
    if (!image) return 1;
    auto engine = std::make_unique<CFilterEngine>();

    if (argc == 3 && std::string(argv[1]) == "save") return SavePicture(image.get(), argv[2]);

    std::vector<BenchCase> cases;
    const std::string group = argc == 2 ? argv[1] : "";
    if (group == "compose" || group == "quantize") {
        cases.push_back({"LoadLine", {}});
        if (group == "compose") AddComposeSweep(cases);
        if (group == "quantize") AddQuantizeCases(cases);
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
        AddComposeSweep(cases);
        AddQuantizeCases(cases);
    }
    int32_t status = 0;
    double loadLineMs = 0.0;
    for (const BenchCase& c : cases) {
        const double ms = RunCase(*engine, image.get(), c, loadLineMs);
        if (ms < 0.0) status = 1;
        if (c.stage == "LoadLine" && c.compose.empty() && ms > 0.0) loadLineMs = ms;
    }
    WorkBufferFree();
    return status;
}
