// The brush painter's passes on several threads. A randomly placed pass:
// the strokes are placed as on one thread and painted level by level, side
// by side or (as tests schedule them) one after another in either order
// within a level. A pass in line order: the lines side by side, each
// trailing the one before. Every way must give the bytes of one thread, for
// tips that search, draw from either generator, mark and keep detail,
// sample their paint anywhere in the working image, clone, or smudge
// (which stays on one thread when placed at random).

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "engine/engine_threads.h"
#include "engine/run_progress.h"
#include "imagelib/numeric.h"
#include "imagelib/progress.h"
#include "imagelib/work_buffer.h"
#include "stages/generators/brush_stroke_state.h"
#include "tests/support/failing_allocations.h"
#include "tests/support/failing_threads.h"
#include "tests/support/same_block.h"
#include "tests/support/stage_fixture.h"
#include "tests/support/thread_identity.h"

namespace {

constexpr uint32_t kSearch = kStrokeSearchChoice;
constexpr uint32_t kAux = kStrokeFromAux;
constexpr uint32_t kSource = kStrokeFromSource;
constexpr int32_t kEdgeAllOpen = 1;
constexpr int32_t kEdgeGate = 1 | (24 << 16);   // gradient sum of at least 24 opens a pixel
constexpr int32_t kBothPasses = 0;              // random strokes, then every pixel left open
constexpr int32_t kLineOrderOnly = -1;          // one pass: every open pixel in line order

constexpr uint32_t Mode(uint32_t m) { return m << kStrokeColourModeShift; }
constexpr uint32_t Ground(uint32_t g) { return g << kStrokeGroundShift; }

struct Case {
    const char* name;
    uint32_t flags;
    int32_t sizes;
    int32_t jitter;
    int32_t density;
    int32_t scatter;
    int32_t spacing;
    int32_t edge;
};

const Case kCases[] = {
    {"search from the auxiliary image", 12 | kSearch | kAux, 6, 0, 5000, 0, 1, kEdgeAllOpen},
    {"detail marks and kept detail", 1 | kSearch | kStrokeDetailLayer | Mode(8) | Ground(2), 7, 0, 6000, 0, 1,
     kEdgeGate},
    {"engine draws in choice and colour", 20 | kStrokeLumaChoice | kStrokeRandomChoice | kStrokeSaturationJitter, 5,
     (-40 << 16) | 24, 5000, 0, 1, kEdgeAllOpen},
    {"two levels sampled anywhere", 81 | kSearch, 6, 0, 4000, kStrokeScatterAnywhere, 1, kEdgeAllOpen},
    {"reflected scatter by brightest", 27 | kStrokeRandomChoice | Mode(5), 8, 0, 7000, 150, 1, kEdgeAllOpen},
    {"clone from the source", 116 | kSearch | kSource, 6, 0, 5000, 20, 1, kEdgeAllOpen},
    {"open cells only", 3 | kStrokeOrientChoice | kStrokeOpenOnly | Ground(1), 6, 0, 8000, 0, 1, kEdgeAllOpen},
    {"graded random tips", 5 | kStrokeGraded | kStrokeRandomChoice | kStrokeVariant, (9 << 16) | 3, 0, 5000, 0, 1,
     kEdgeAllOpen},
    {"spaced dabs", 12 | kSearch, 5, (30 << 16) | 16, 9000, 0, 3, kEdgeAllOpen},
    {"both passes", 20 | kStrokeLumaChoice | kSearch | Mode(3), 6, 0, 3000, 0, 1, kBothPasses},
    // No gate: the picture's own red bits make some open pixels detail.
    {"detail kept where the red bit is set", 1 | kSearch | kStrokeDetailLayer, 7, 0, 6000, 0, 1, kBothPasses},
    {"smudge", 66 | kSearch | kAux, 7, 20, 5000, 0, 1, kEdgeAllOpen},
    {"line order from the working image", 12 | kSearch | Mode(2), 9, (30 << 16) | 16, 5000, 0, 1, kLineOrderOnly},
    {"line order with ground tones between dabs", 3 | kStrokeOrientChoice | Ground(2), 6, 0, 5000, 0, 3,
     kLineOrderOnly},
    {"line order of ground tones only", 12 | kStrokeGroundOnly | Ground(1), 6, 0, 5000, 0, 1, kLineOrderOnly},
    {"line order marking detail", 1 | kSearch | kStrokeDetailLayer | Mode(8), 7, 0, 5000, 0, 1, kLineOrderOnly},
    {"line order smudge", 66 | kSearch, 7, 20, 5000, 0, 1, kLineOrderOnly},
    {"line order with random tips", 5 | kStrokeRandomChoice | kSearch, 6, 0, 5000, 0, 1, kLineOrderOnly},
};

// Whether the case's last pass runs on several threads.
bool RunsWholePassOnThreads(const Case& c) {
    if (c.edge == kBothPasses || c.edge == kLineOrderOnly) {
        // In line order the run-time generator's numbers must not matter.
        return (c.flags & kStrokeRandomChoice) == 0 && c.scatter == 0;
    }
    return (c.flags & kBrushShapeMask) != kStrokeSmudgeShape;
}

class BrushStrokeBatchTest : public StageTest {
protected:
    DibPtr Paint(const Case& c, PackedDib* image, const int32_t* rect, bool columnsFirst, int32_t threads,
                 int32_t schedule) {
        StageRunSettings settings;
        settings.columnsFirst = columnsFirst;
        Reset(settings);
        engine->threadCount = threads;
        engine->bandSchedule = schedule;
        Queue("PaintBrushStrokes", {static_cast<int32_t>(c.flags), c.sizes, c.jitter, c.density,
                                    (c.scatter << 16) | c.spacing, 77, c.edge});
        DibPtr result(engine->RunStages(image, rect));
        engine->threadCount = 0;
        engine->bandSchedule = 0;
        return result;
    }
    const StrokePainterState& State() const {
        return *reinterpret_cast<const StrokePainterState*>(WorkBuffer() + kStageScratchOffset);
    }
    // What the state keeps of the last stroke, and the run-time generator.
    struct StrokeRecord {
        std::vector<int32_t> values;
        bool operator==(const StrokeRecord&) const = default;
    };
    StrokeRecord KeptRecord() const {
        const StrokePainterState& s = State();
        StrokeRecord r{{s.currentSet, s.strokeX, s.strokeY, s.tipIndex, s.colourRed, s.colourGreen, s.colourBlue,
                        s.strokePixel.red, s.strokePixel.green, s.strokePixel.blue,
                        static_cast<int32_t>(CrtGlobalRandom().State())}};
        for (int32_t set = 0; set < 2; ++set) {
            for (const uint32_t score : s.tipScores[set]) r.values.push_back(static_cast<int32_t>(score));
        }
        return r;
    }
};

}  // namespace

TEST_F(BrushStrokeBatchTest, EveryThreadCountAndOrderWithinALevelGivesTheBytesOfOneThread) {
    const struct Shape {
        int32_t width;
        int32_t height;
        int32_t depth;
        int32_t rect[4];
        bool columnsFirst;
    } shapes[] = {
        {150, 110, 24, {7, 5, 141, 104}, false},
        {61, 43, 32, {0, 0, 0, 0}, true},
        {1, 17, 24, {0, 0, 0, 0}, false},
        {17, 1, 24, {0, 0, 0, 0}, true},
        // Columns long enough for a worker to take several at a time.
        {24, 400, 24, {0, 0, 0, 0}, true},
    };
    for (const Case& c : kCases) {
        for (const Shape& shape : shapes) {
            SCOPED_TRACE(std::string(c.name) + " on " + std::to_string(shape.width) + "x" +
                         std::to_string(shape.height));
            const int32_t* rect = shape.rect[2] != 0 ? shape.rect : nullptr;
            DibPtr image = ThreadIdentityImage(shape.width, shape.height, shape.depth);
            ASSERT_NE(image, nullptr);
            DibPtr single = Paint(c, image.get(), rect, shape.columnsFirst, 1, 0);
            ASSERT_NE(single, nullptr);
            EXPECT_FALSE(State().wholePass);
            const StrokeRecord kept = KeptRecord();
            for (const int32_t threads : {2, 3, 8}) {
                for (const int32_t schedule : {0, CFilterEngine::kBandsInOrder, CFilterEngine::kBandsReversed}) {
                    DibPtr painted = Paint(c, image.get(), rect, shape.columnsFirst, threads, schedule);
                    ASSERT_NE(painted, nullptr);
                    EXPECT_TRUE(SameBlock(single.get(), painted.get()))
                        << threads << " threads, schedule " << schedule;
                    EXPECT_EQ(State().wholePass, RunsWholePassOnThreads(c));
                    // Lines side by side keep the last stroke's record too.
                    if (c.edge == kLineOrderOnly) {
                        EXPECT_EQ(KeptRecord(), kept) << threads << " threads";
                    }
                }
            }
        }
    }
}

// With fewer pool threads than the painter asks for, or none, the batches
// that no thread takes are painted by the caller when it waits for them,
// and the lines in line order go on with the workers there are. The pool's
// threads are ended once the painting ends.
TEST_F(BrushStrokeBatchTest, TheThreadsTheSystemGivesPaintTheBytesOfOneThread) {
    DibPtr image = ThreadIdentityImage(150, 110, 24);
    ASSERT_NE(image, nullptr);
    const Case& lines = kCases[12];
    ASSERT_EQ(lines.edge, kLineOrderOnly);
    for (const Case& c : {kCases[0], lines}) {
        ASSERT_TRUE(RunsWholePassOnThreads(c)) << c.name;
        DibPtr single = Paint(c, image.get(), nullptr, false, 1, 0);
        ASSERT_NE(single, nullptr);
        for (const int32_t allowed : {0, 1, 2}) {
            SCOPED_TRACE(std::string(c.name) + " with " + std::to_string(allowed) + " of 3 threads made");
            const FailingThreads failing(allowed);
            DibPtr painted = Paint(c, image.get(), nullptr, false, 4, 0);
            ASSERT_NE(painted, nullptr);
            EXPECT_TRUE(SameBlock(single.get(), painted.get()));
            EXPECT_TRUE(State().wholePass);
            EXPECT_GT(failing.Refused(), 0);
            EXPECT_EQ(EngineThreadPool::Shared().ThreadCount(), 0);
            EXPECT_EQ(failing.Live(), 0) << "a pool thread was not joined";
        }
    }
}

TEST_F(BrushStrokeBatchTest, ACancelledPassEndsAndLeavesThePoolFree) {
    DibPtr image = ThreadIdentityImage(150, 110, 24);
    ASSERT_NE(image, nullptr);
    const std::chrono::milliseconds saved = RunProgress::SetCancelTestInterval(std::chrono::milliseconds{0});
    // The first tick asks to stop: the run makes no image, and the threads
    // painting the last batch have ended and given the pool back.
    ProgressSetCallbacks(nullptr, [] { return 1; }, nullptr);
    EXPECT_EQ(Paint(kCases[0], image.get(), nullptr, false, 8, 0), nullptr);
    // Lines side by side stop too.
    const Case& lines = kCases[std::size(kCases) - 2];
    ASSERT_EQ(lines.edge, kLineOrderOnly);
    EXPECT_EQ(Paint(lines, image.get(), nullptr, false, 8, 0), nullptr);
    ProgressSetCallbacks(nullptr, nullptr, nullptr);
    RunProgress::SetCancelTestInterval(saved);
    ASSERT_TRUE(EngineThreadPool::Shared().TryAcquire());
    EngineThreadPool::Shared().Release();
}

// Memory refused at any allocation of a randomly placed pass, the painter's
// batches among them, ends the run and leaves the pool free for the next
// caller, on any thread.
TEST_F(BrushStrokeBatchTest, APassThatRunsOutOfMemoryGivesThePoolBack) {
    DibPtr image = ThreadIdentityImage(150, 110, 24);
    ASSERT_NE(image, nullptr);
    // The smallest of the batches' blocks, one byte for each of their 257
    // strokes, is refused too.
    constexpr size_t kRefusedBytes = 256;
    constexpr int32_t kMostSteps = 1000;
    bool refused = true;
    int32_t step = 0;
    for (; refused && step < kMostSteps; ++step) {
        SCOPED_TRACE("allocation " + std::to_string(step) + " refused");
        DibPtr painted;
        {
            const FailingAllocations failing(kRefusedBytes, kFailNew, step);
            painted = Paint(kCases[0], image.get(), nullptr, false, 4, 0);
            refused = failing.Failures() > 0;
        }
        EXPECT_EQ(painted == nullptr, refused);
        bool taken = false;
        std::thread([&taken] {
            taken = EngineThreadPool::Shared().TryAcquire();
            if (taken) EngineThreadPool::Shared().Release();
        }).join();
        ASSERT_TRUE(taken) << "the pool is still held";
    }
    EXPECT_FALSE(refused) << "every one of " << step << " runs was refused memory";
}
