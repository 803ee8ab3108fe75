// Times filter-engine runs on a 12-megapixel 24-bit image.
//
//   engine_bench                      LoadLine alone, TentBlur at radius 2, 32 and 255,
//                                     compose triples after a blur, then the stages
//                                     of each family as their filters queue them,
//                                     colour-adjustment chains after LoadLine, every
//                                     compose op 34..188 as one triple after LoadLine,
//                                     and QuantizeDither cases
//   engine_bench compose | quantize   LoadLine alone, then only the compose sweep or the
//                                     QuantizeDither cases
//   engine_bench lines                LoadLine alone, linify, the mosaic pair and the polyline
//                                     tracer on an edge picture
//   engine_bench <Stage> [args...]    any stage of the registry, queued as a category would
//   engine_bench styles               every colour style with kernel 15 and every edge
//                                     kernel with style 1, each after LoadLine
//   engine_bench smoothers            the edge-preserving smoothers: Gaussian, Kuwahara,
//                                     bilateral, non-local means and the recursive filter
//   engine_bench --photo out.bmp [width height]
//                                     writes the benchmark picture as a BMP file (for peers),
//                                     or the same picture at another size (e.g. 8000 6000 to
//                                     see how a stage's cost grows with the pixels)
//   engine_bench --file in.bmp out.bmp <Stage> [args...]
//                                     reads a BMP file, runs one stage and writes a BMP file,
//                                     timed as a whole, to compare with a command-line peer
//   engine_bench --file in.bmp out.bmp mosaic
//                                     the same for the mosaic pair, beside
//                                     MAGICK_THREAD_LIMIT=1 convert photo.bmp -scale 6.25% -scale 1600% out.bmp
//
// --threads N (anywhere on the line) runs the passes of line-local stages on
// N threads; 0 lets the engine choose, as the program does. Without it every
// case runs on one thread.
//
// Each case is queued after ResetEngine and run with RunStages; the best of
// three runs is printed in milliseconds and megapixels per second, and as a
// multiple of the time of LoadLine alone in the same run. To set a
// stage beside another tool's whole process on the same pixels at one
// thread, write the picture with --photo and time --file against, e.g.:
//   VIPS_CONCURRENCY=1 vips rank photo.bmp out.v 3 3 4
//   VIPS_CONCURRENCY=1 vips convsep photo.bmp out.v box5.mat   (a 1 x 5 mask of 1s, scale 5)
//   MAGICK_THREAD_LIMIT=1 convert photo.bmp -statistic Mean 5x5 out.bmp

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/synthetic_photo.h"
#include "codecs/bmp_codec.h"
#include "codecs/safe_save.h"
#include "engine/engine_aliases.h"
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

struct AdjustWordValue {
    int32_t word;
    int32_t value;
};

struct BenchCase {
    std::string stage;
    std::vector<int32_t> args;
    std::vector<ComposeTriple> compose = {};   // attached to the stage after it is queued
    // With chain set, these pending words go to ApplyColourAdjust after the stage.
    bool chain = false;
    std::vector<AdjustWordValue> adjust = {};
    std::string chainName = {};
    std::string nextStage = {};                // a second stage queued after the first, timed together
    std::vector<int32_t> nextArgs = {};
    bool wantAux1 = false;                     // the run makes auxiliary image 1
    bool edgePicture = false;                  // run on the edge picture instead of the photo
};

// Dark one-pixel contour lines on white where the photo's luminance crosses
// a multiple of 32 (the kind of picture the line tracers follow).
DibPtr MakeEdgePicture(PackedDib* photo) {
    DibInfo from;
    if (photo == nullptr || !DibGetInfo(photo, &from)) return nullptr;
    DibPtr edges(DibCreate(from.width, from.height, 24, 0));
    DibInfo to;
    if (!edges || !DibGetInfo(edges.get(), &to)) return nullptr;
    const int32_t w = from.width;
    std::vector<DibPixel> row(static_cast<size_t>(w));
    std::vector<DibPixel> below(static_cast<size_t>(w));
    const auto band = [](const DibPixel& p) { return Luminance(p.red, p.green, p.blue) >> 5; };
    for (int32_t y = 0; y < from.height; ++y) {
        DibReadPixels(&from, 0, y, DibRunWord(w, 1), kRunRect, row.data());
        DibReadPixels(&from, 0, std::min(y + 1, from.height - 1), DibRunWord(w, 1), kRunRect, below.data());
        for (int32_t x = 0; x < w; ++x) {
            const int32_t b = band(row[static_cast<size_t>(x)]);
            const bool edge = b != band(row[static_cast<size_t>(std::min(x + 1, w - 1))]) ||
                              b != band(below[static_cast<size_t>(x)]);
            const uint8_t level = edge ? 0 : 255;
            row[static_cast<size_t>(x)] = DibPixel{level, level, level, 255, 0, 1};
        }
        DibWritePixels(&to, 0, y, DibRunWord(w, 1), kRunRect, row.data());
    }
    return edges;
}

// The registry entry of a case's stage; says so when there is none.
const StageEntry* FindCaseStage(const BenchCase& c) {
    const StageEntry* entry = FindStage(c.stage);
    if (entry == nullptr) std::fprintf(stderr, "no stage named %s\n", c.stage.c_str());
    return entry;
}

// The stage name at argv[first] and its arguments after it.
BenchCase CaseFromArguments(int argc, char** argv, int first) {
    BenchCase c{argv[first], {}};
    for (int i = first + 1; i < argc; ++i) c.args.push_back(static_cast<int32_t>(std::strtol(argv[i], nullptr, 0)));
    return c;
}

// Queues a case after ResetEngine; false when a stage is missing.
bool QueueCase(CFilterEngine& engine, const StageEntry& entry, const BenchCase& c) {
    engine.ResetEngine();
    engine.wantAuxImage1 = c.wantAux1 ? 1 : 0;
    CallStageEntry(engine, entry, c.args);
    for (const ComposeTriple& t : c.compose) engine.ComposeLine(t.flags, t.value, t.arg);
    if (c.chain) {
        for (const AdjustWordValue& w : c.adjust) engine.pendingAdjust[w.word] = w.value;
        engine.ApplyColourAdjust(0);
    }
    if (!c.nextStage.empty()) {
        const StageEntry* next = FindStage(c.nextStage);
        if (next == nullptr) return false;
        CallStageEntry(engine, *next, c.nextArgs);
    }
    return true;
}

// The mosaic pair: block means packed into auxiliary image 1, then blown up.
BenchCase MosaicCase() {
    return {.stage = "PixelateShrink", .args = {16}, .compose = {{180, 100, 0}}, .nextStage = "PixelateEnlarge",
            .nextArgs = {16, -1}, .wantAux1 = true};
}

// The best time of a case in milliseconds, or a negative value when it
// cannot run. loadLineMs, when positive, is the time the ratio refers to.
double RunCase(CFilterEngine& engine, PackedDib* photo, PackedDib* edges, const BenchCase& c, double loadLineMs) {
    PackedDib* image = c.edgePicture ? edges : photo;
    if (image == nullptr) return -1.0;
    const StageEntry* entry = FindCaseStage(c);
    if (entry == nullptr) return -1.0;
    double best = 1e300;
    for (int32_t i = 0; i < kRepeats; ++i) {
        if (!QueueCase(engine, *entry, c)) return -1.0;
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
    if (!c.nextStage.empty()) label += " + " + c.nextStage;
    if (c.edgePicture) label += " on edges";
    for (const ComposeTriple& t : c.compose) label += " + op " + std::to_string(t.flags & 0xFF) + "@" + std::to_string(t.value);
    if (c.chain) label += " + " + c.chainName;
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

// Read, one stage, write: the whole of a command-line filter run.
int32_t RunFileCase(CFilterEngine& engine, const char* in, const char* out, const BenchCase& c) {
    const StageEntry* entry = FindCaseStage(c);
    if (entry == nullptr) return 1;
    double best = 1e300;
    for (int32_t i = 0; i < kRepeats; ++i) {
        const auto start = std::chrono::steady_clock::now();
        DibPtr image(BmpLoad(in, 0));
        if (!image) {
            std::fprintf(stderr, "cannot read %s\n", in);
            return 1;
        }
        if (!QueueCase(engine, *entry, c)) return 1;
        DibPtr result(engine.RunStages(image.get(), nullptr));
        if (!result || !BmpSave(out, result.get(), 0)) {
            std::fprintf(stderr, "%s: run or save failed\n", c.stage.c_str());
            return 1;
        }
        best = std::min(best, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::printf("read, %s, write: %.1f ms\n", c.stage.c_str(), best);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // A save past the file-size limit fails as any write does.
    IgnoreFileSizeSignal();
    int32_t threads = 1;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string(argv[i]) != "--threads") continue;
        threads = static_cast<int32_t>(std::strtol(argv[i + 1], nullptr, 10));
        for (int j = i; j + 2 < argc; ++j) argv[j] = argv[j + 2];
        argc -= 2;
        break;
    }
    if (WorkBufferAlloc() == nullptr) return 1;
    ProgressSetCallbacks(nullptr, nullptr, nullptr);
    if ((argc == 3 || argc == 5) && std::string(argv[1]) == "--photo") {
        DibPtr photo = argc == 5 ? MakeSyntheticPhoto(std::atoi(argv[3]), std::atoi(argv[4])) : MakeSyntheticPhoto();
        const int32_t saved = photo ? BmpSave(argv[2], photo.get(), 0) : 0;
        WorkBufferFree();
        return saved ? 0 : 1;
    }
    if (argc >= 5 && std::string(argv[1]) == "--file") {
        auto engine = std::make_unique<CFilterEngine>();
        engine->threadCount = threads;
        const BenchCase c = std::string(argv[4]) == "mosaic" ? MosaicCase() : CaseFromArguments(argc, argv, 4);
        const int32_t status = RunFileCase(*engine, argv[2], argv[3], c);
        WorkBufferFree();
        return status;
    }
    DibPtr image = MakeSyntheticPhoto();
    if (!image) return 1;
    DibPtr edges = MakeEdgePicture(image.get());
    auto engine = std::make_unique<CFilterEngine>();
    engine->threadCount = threads;

    std::vector<BenchCase> cases;
    const std::string group = argc == 2 ? argv[1] : "";
    if (group == "styles") {
        // Filled below.
    } else if (group == "smoothers") {
        cases = {{"GaussianBlur", {400}},          {"KuwaharaFilter", {8}},        {"BilateralFilter", {4, 30, 30}},
                 {"BilateralFilter", {8, 30, 30}}, {"NLMeansFilter", {3, 30, 0}}, {"NLMeansFilter", {7, 30, 0}},
                 {"RecursiveFilter", {64, 10, 0}}};
    } else if (group == "lines") {
        cases = {{"LoadLine", {}}, {"LinifyLines", {5, 8, 100, 0}}, MosaicCase(),
                 {.stage = "TracePolylines", .args = {200, 4}, .edgePicture = true}};
    } else if (group == "compose" || group == "quantize") {
        cases.push_back({"LoadLine", {}});
        if (group == "compose") AddComposeSweep(cases);
        if (group == "quantize") AddQuantizeCases(cases);
    } else if (argc > 1) {
        cases.push_back(CaseFromArguments(argc, argv, 1));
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
                 // Streak blurs, Bokeh discs at tile 32 and radius 30, and 64 metaballs.
                 {"ZoomBlur", {30, -1, 0, 0}},
                 {"RotationalBlur", {10, -1, 0}},
                 {"DirectionalBlur", {1, 20, 100, 30, -1, 0, 0}},
                 {"ScatterShapes", {0, 0xFF0080, 30, 32, -1, 0, 0, 99999999}},
                 {"MetaballField", {50, 100, 100, 0, 64, 0, 1}},
                 // Against convert -equalize: time --file with this stage beside
                 // MAGICK_THREAD_LIMIT=1 convert photo.bmp -equalize out.bmp
                 {"HistogramEqualize", {0, 100}},
                 // Median 3 x 3 and 9 x 9.
                 {"RankFilter", {1, 50}},
                 {"RankFilter", {4, 50}},
                 // Plain box means 5 x 5 and 129 x 129: the time must not grow with the radius.
                 {"WideBoxFilter", {2, -100, 0, 0, 0}},
                 {"WideBoxFilter", {64, -100, 0, 0, 0}},
                 {"BoxSoftenSharpen", {4, -100, static_cast<int32_t>(0x80000000u), 0}},
                 {"MinimumFilter", {3, 100}},
                 {"EdgeOperator", {5, 1, 100}},
                 {"GaborFilter", {4, 4, 0, 0, 1, 1}},
                 {"GaborFilter", {8, 8, 0, 0, 1, 1}},
                 {"DctDenoise", {20, 0}},
                 {"DftDenoise", {90, 400, 0}},
                 // Generators and inverse-mapped stages as their filters queue them.
                 {"ValueNoise", {6, 0, 0}},
                 {"GridCellWarp", {0, 0, 4, 50, 0}},
                 {"TwistStage", {100, 50, 100, 4, 0, 0, 0}},
                 {"GradientDisplaceStage", {40, 0}},
                 // Brush strokes: the two-pass ellipse run, and a one-pass grid run with the direction search.
                 {"PaintBrushStrokes", {0x40000001, 16, 0, 2000, 1, 0, 0}},
                 {"PaintBrushStrokes", {0x44000001, 32, 0, 10000, 4, 0, -1}},
                 // Tile-cell painter, halftone screen and region fill.
                 {"PaintTileCell", {0, 16, 16, 100, 0, 0, 0}},
                 {"PaintTileCell", {35, 16, 16, 100, 0, 0, 0}},
                 {"HalftoneScreen", {8, 45, 3, 1, 0}},
                 {.stage = "FlagQuantisedEdges", .args = {4, 3, 50}, .nextStage = "RegionGrowFill", .nextArgs = {0x10000000, 32}},
                 {"RotateStage", {3000, 0}},
                 {"Rotate3DStage", {30, 20, 10, 100, 0, 1, 0, 0, 0}},
                 {"PerspectiveStage", {100, 60, 100, 140, 0, 0, 0, 0, 0}},
                 // Polar form and back; the rotational blur's first half at two radii.
                 {"PolarWarp", {0, 0, 0, 0, 0, 0, 0}},
                 {"PolarWarp", {1, 0, 0, 0, 0, 0, 0}},
                 {"PolarWarp", {1, 0, 2, 32, 0, 0, 0}},
                 {"PolarWarp", {1, 0, 2, 255, 0, 0, 0}},
                 {"DistortStage", {0, 50}},
                 {"AxisWaveStage", {0, 4, 50, 4, 50, 0, 0}},
                 {"MeshCrumpleStage", {16, 50, 20, 1}},
                 {"AccordionFoldStage", {8, 30, 30, 0}},
                 {"RotatedEllipseRings", {90, 60, 30, 180, 16, 0x01686432, 0}},
                 // The lens flare with its filter's defaults.
                 {"BacklightFlare", {0, 100, 6, 0, 10, -1, 50, 50, 160, 50, 120, 225, -1, 50, 100}},
                 // Four Mandelbrot steps per pixel; the Droste spiral.
                 {"FractalTraceStage", {-200, 100, -150, 150, 4}},
                 {"DrosteStage", {20, 100, 0}},
                 // Line renderers and the mosaic pair (means packed into auxiliary image 1, then blown up).
                 {"LinifyLines", {5, 8, 100, 0}},
                 MosaicCase(),
                 {.stage = "TracePolylines", .args = {200, 4}, .edgePicture = true},
                 // The Voronoi map on a 64-line grid, alone and with its painter.
                 {"BuildVoronoiMap", {0, 64 * 65537}},
                 {.stage = "BuildVoronoiMap", .args = {0, 64 * 65537}, .nextStage = "PaintVoronoiCells", .nextArgs = {1, 1, 0, 20}},
                 {"SphereLensStage", {100, 50, 0}},
                 {"CrystalBallStage", {100, 0, 0}},
                 {"StreakShapes", {30, 40, 0, 30, 20, 50, 0}},
                 {"QuadTreeTiles", {6, 64, 8, 5, 32}},
                 {"CubismMosaic", {0, 16, -16, 0}},
                 {"CubismMosaic", {0, 48, -16, 0}},
                 {"StrangeAttractor", {0, 50, 140, -60, 120, 90, -1, 100, 500, 0}}};
        using namespace AdjustWord;
        // Colour-adjustment chains, each timed against LoadLine alone above.
        cases.push_back({"LoadLine", {}, {}, true, {}, "zero block"});
        cases.push_back({"LoadLine", {}, {}, true,
                         {{RgbPowerCurve, 30}, {RgbSCurve, 40}, {LumaShadowCurve, -100}, {WarmCool, 20},
                          {SaturationLate, 30}, {HueShift, 20}, {HueSatAmount, 10}},
                         "typical chain"});
        cases.push_back({"LoadLine", {}, {}, true,
                         {{PaletteNumber, 1}, {PaletteAmount, 100}, {PaletteNoise, 25}, {PaletteLumaShare, 25},
                          {PaletteChromaShare, 90}},
                         "palette 1"});
        cases.push_back({"LoadLine", {}, {}, true,
                         {{GradientShape, 4}, {GradientRampKind, 1}, {GradientColour1, 0x0000FF},
                          {GradientColour2, 0xFF0000}, {GradientRampPower, 50}, {GradientAngle, 360},
                          {GradientRepeat, 1}},
                         "gradient shape 4"});
        AddComposeSweep(cases);
        AddQuantizeCases(cases);
    }
    if (group == "styles") {
        using namespace AdjustWord;
        // Every style with kernel 15, then every kernel with style 1, after
        // LoadLine; each against LoadLine alone.
        cases = {{"LoadLine", {}}};
        for (int32_t style = 1; style <= 44; ++style) {
            cases.push_back({"LoadLine", {}, {}, true,
                             {{edgeKernel, 15}, {edgeRadius, 1}, {edgeAmount, 100}, {colourStyle, style}},
                             "kernel 15, style " + std::to_string(style)});
        }
        for (int32_t kernel = 1; kernel <= 31; ++kernel) {
            cases.push_back({"LoadLine", {}, {}, true,
                             {{edgeKernel, kernel}, {edgeRadius, 1}, {edgeAmount, 100}, {colourStyle, 1}},
                             "kernel " + std::to_string(kernel) + ", style 1"});
        }
    } else if (argc == 1) {
        using namespace AdjustWord;
        // The edge and style chains of the artistic filters.
        cases.push_back({"LoadLine", {}, {}, true,
                         {{edgeKernel, 15}, {edgeRadius, 1}, {edgeAmount, 100}, {colourStyle, 8},
                          {colourStyleParam1, 50}, {colourStyleParam2, 50}, {colourStyleParam3, 50}},
                         "edge 15 and style 8"});
        cases.push_back({"LoadLine", {}, {}, true,
                         {{edgeStageFlags, 0x4000}, {edgeStageRadius, 1}, {edgeStageAmount, 100},
                          {colourKeyMode, 15}, {colourKeyRadius, 1}, {colourKeyThreshold, 100}},
                         "edge stage 0x4000 and colour key 15"});
    }
    int32_t status = 0;
    double loadLineMs = 0.0;
    for (const BenchCase& c : cases) {
        const double ms = RunCase(*engine, image.get(), edges.get(), c, loadLineMs);
        if (ms < 0.0) status = 1;
        if (c.stage == "LoadLine" && c.compose.empty() && !c.chain && ms > 0.0) loadLineMs = ms;
    }
    WorkBufferFree();
    return status;
}
