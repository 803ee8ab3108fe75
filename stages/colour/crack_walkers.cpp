/*
 * While not running, StoneNoise only registers its five arguments. On the first line it sets up a
 * ring of walkers in the stage scratch and fills the selection with the background grey. Each call
 * then takes up to one line's worth of walkers from the ring, records each one's position and
 * grey, and steps it, which appends it again, appends two forks or drops it. The recorded points
 * are then drawn as single pixels or five-pixel plus shapes. The ring and its random states live
 * in the scratch across calls, so every later call relies on the first-line setup.
 */
#include <algorithm>
#include <cstdint>

#include "engine/engine_threads.h"
#include "engine/filter_engine.h"
#include "engine/stage_tables.h"
#include "imagelib/bilinear_sample.h"
#include "imagelib/numeric.h"
#include "imagelib/pixel_runs.h"
#include "imagelib/work_buffer.h"
#include "stages/colour/crack_walkers.h"

// Networks of one-pixel paths grown by random walkers that step, jitter,
// fade and fork: stone cells, lightning and cracks. Each line call is a
// budget of walker steps drawn straight into the working image.

namespace {

// Any type other than these two, including 0, is the stone network.
constexpr int32_t kTypeLightning = 1;
constexpr int32_t kTypeCracks = 2;
// IsBackground compares the OR of the three channels with this value, which the fill leaves
// exactly, while stone paths drawn at up to scale 64 differ from it.
constexpr int32_t kStoneGrey = 128;
constexpr int32_t kFullIntensity = 0xFFFF;
// How many walkers ahead of the stepping one have their pixels fetched.
constexpr int32_t kFetchAhead = 16;

// The sixteen headings clockwise from up, in doubled steps. StepWalker halves them with >> 1, so
// heading 1 {1,-2} moves (0,-1) and heading 15 {-1,-2} moves (-1,-1).
constexpr int32_t kHeadings[16][2] = {{0, -2}, {1, -2},  {2, -2},  {2, -1}, {2, 0},   {2, 1},   {2, 2},   {1, 2},
                                      {0, 2},  {-1, 2},  {-2, 2},  {-2, 1}, {-2, 0},  {-2, -1}, {-2, -2}, {-1, -2}};
// The centre and its four neighbours, used for each point when thick is non-zero.
constexpr int32_t kPlus[5][2] = {{0, 0}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}};

// Ring indices are taken modulo kCrackRingSize, a power of two. Equal read and write indices mean
// empty after a read or full after an append, and either sets stopped. points and greys hold one
// call's records before they are drawn.
struct WalkerRing {
    CrackWalker walkers[kCrackRingSize];
    int32_t readIndex;
    int32_t writeIndex;
    int32_t stopped;
    int32_t segment;
    int32_t halfSpan;
    int32_t second;        // the two extra random states
    int32_t third;
    int32_t type;
    int32_t grey;          // background level
    int32_t scale;         // brightness of full intensity
    int32_t points[2 * kWorkLineRecords];
    DibPixel greys[kWorkLineRecords];
};
static_assert(FitsStageScratch<WalkerRing>(1));

// Count codes 2 to 7 give 8 to 128 crack walkers; any other code, 0 and 1 included, gives 4.
int32_t CrackWalkerCount(int32_t code) {
    switch (code) {
        case 2: return 8;
        case 3: return 16;
        case 4: return 32;
        case 5: return 48;
        case 6: return 64;
        case 7: return 128;
        default: return 4;
    }
}

// One step of an extra random state through the engine's generator.
int32_t StepState(CFilterEngine& e, int32_t& state) {
    // The engine's own state is swapped out and restored, so the side sequence advances with the
    // same generator while the main sequence, which StepWalker also draws from, is left where it
    // was.
    const int32_t kept = e.randomState;
    e.randomState = state;
    state = e.StepRandomSeed();
    e.randomState = kept;
    return state;
}

// Appends a walker; the ring filling up stops the stage.
void Append(WalkerRing& ring, const CrackWalker& walker) {
    ring.walkers[ring.writeIndex & (kCrackRingSize - 1)] = walker;
    ring.writeIndex = (ring.writeIndex + 1) & (kCrackRingSize - 1);
    if (ring.writeIndex == ring.readIndex) ring.stopped = 1;
}

// Walkers are placed from slot 0, and at most kCrackRingSize - 1 of them, so the ring never starts
// full. readIndex is reset to 0 by the caller.
void StartWalkers(CFilterEngine& e, WalkerRing& ring, int32_t count, int32_t length, int32_t spread) {
    const int32_t w = e.selection.width;
    const int32_t h = e.selection.height;
    const int32_t cx = TruncToInt32(e.centreX);
    const int32_t cy = TruncToInt32(e.centreY);
    const int32_t room = kCrackRingSize - 1;
    int32_t started = 0;
    const auto start = [&](CrackWalker walker) {
        if (started >= room) return;
        ring.walkers[started++] = walker;
    };
    if (ring.type == kTypeLightning) {
        // For example, a height of 400 and a length of 50 give 400 / 4 × 50 / 100 = 50 steps per
        // segment. A fade of 65535 / 600 = 109 then empties a walker after about twelve segments.
        ring.segment = std::max(h / 4 * length / 100, 1);
        const int32_t fade = static_cast<int32_t>(kFullIntensity / (int64_t{ring.segment} * 12));
        for (int32_t i = 0; i < count && started < room; ++i) {
            int32_t x = cx;
            if (count > 1) {
                const int32_t r = e.StepRandomSeed();
                // The width is cut into count slots centred on cx, and each walker lands 25%..75%
                // into its slot. The result is then pulled toward cx by spread percent, so a
                // spread of 100 puts every walker at cx.
                x = ((w / count * (r % 5000 + 2500) / 10000 + i * w / count + cx - w / 2) * (100 - spread) +
                     spread * cx) / 100;
            }
            // Headings 7, 8 or 9, about straight down, starting from row 0.
            const int32_t heading = 7 + StepState(e, ring.second) % 9000 / 3000;
            start({12, ring.segment, heading, fade, kFullIntensity, x, 0});
        }
    } else if (ring.type == kTypeCracks) {
        ring.segment = std::max(std::min(w, h) / 4 * length / 100, 1);
        const int32_t fade = static_cast<int32_t>(kFullIntensity / (int64_t{ring.segment} * 12));
        const int32_t n = CrackWalkerCount(count);
        // The crack walkers share the sixteen headings evenly: 4 walkers give d = 4 and headings
        // 2, 6, 10 and 14. From 16 walkers on, d is 1 and headings repeat.
        const int32_t d = n < 16 ? 16 / n : 1;
        for (int32_t i = 0; i < n; ++i) start({12, ring.segment, (d * i + 2) & 15, fade, kFullIntensity, cx, cy});
    } else {
        // Stone walkers start on an n × n grid, jittered within their cells. With a fade of 0 they
        // never dim, so they end only on a non-background pixel or after 10000 generations.
        ring.segment = std::max(length, 1);
        const int32_t n = std::max(count, 1);
        for (int32_t i = 0; i < n && started < room; ++i) {
            for (int32_t j = 0; j < n && started < room; ++j) {
                const int32_t x = w / n * (e.StepRandomSeed() % 5000 + 2500) / 10000 + j * w / n;
                const int32_t y = h / n * (e.StepRandomSeed() % 5000 + 2500) / 10000 + i * h / n;
                const int32_t heading = e.StepRandomSeed() % 16000 / 1000;
                // Stone walkers wrap only once per step, so they start inside.
                start({10000, ring.segment, heading, 0, kFullIntensity, std::clamp(x, 0, w - 1),
                       std::clamp(y, 0, h - 1)});
            }
        }
    }
    ring.writeIndex = started;
    if (started == 0) ring.stopped = 1;
}

// Whether the working image is still the stone background at (x, y).
bool IsBackground(const CFilterEngine& e, int32_t x, int32_t y) {
    DibPixel p{};
    ReadPixelAt(&e.workingImage, e.selection.left + x, e.selection.top + y, &p);
    return (p.blue | p.green | p.red) == kStoneGrey;
}

// Moves the walker one step and forks it; false when it ends here.
void StepWalker(CFilterEngine& e, WalkerRing& ring, CrackWalker walker) {
    const int32_t span = ring.halfSpan;
    // With a non-negative draw and halfSpan 3, the term is 0..6, so the step heads up to three
    // headings either way. The walker's stored heading is kept unchanged.
    const int32_t jittered = (e.StepRandomSeed() % (2000 * span + 1000) / 1000 + walker.heading - span) & 15;
    walker.x += kHeadings[jittered][0] >> 1;
    walker.y += kHeadings[jittered][1] >> 1;
    const bool stone = ring.type != kTypeLightning && ring.type != kTypeCracks;
    if (stone) {
        const int32_t w = e.selection.width;
        const int32_t h = e.selection.height;
        if (walker.x < 0) walker.x += w;
        if (walker.x >= w) walker.x -= w;
        if (walker.y < 0) walker.y += h;
        if (walker.y >= h) walker.y -= h;
        // Paths drawn on earlier calls are not background, so a stone walker ends where it meets
        // one; this is what closes the cells.
        if (!IsBackground(e, walker.x, walker.y)) return;
    }
    walker.intensity -= walker.fade;
    if (walker.intensity <= 0) return;
    // Within a segment the same walker goes on; at the segment's end it forks if generations
    // remain.
    if (--walker.segmentLeft >= 1) {
        Append(ring, walker);
        return;
    }
    if (--walker.generations <= 0) return;
    CrackWalker first = walker;
    CrackWalker second = walker;
    first.segmentLeft = second.segmentLeft = ring.segment;
    if (stone) {
        // The draw gives 0 or 1, so the two stone branches turn -3 or -2 and +2 or +3 headings.
        first.heading += e.StepRandomSeed() % 10000 / 5000 - 3;
        second.heading += e.StepRandomSeed() % 10000 / 5000 + 2;
    } else {
        if (ring.type == kTypeLightning) {
            // Lightning branches each turn by -1, 0 or +1; for cracks, only the second branch
            // turns, by 2 either way.
            first.heading += StepState(e, ring.second) % 9000 / 3000 - 1;
            second.heading += StepState(e, ring.third) % 9000 / 3000 - 1;
        } else {
            second.heading += StepState(e, ring.third) % 10000 < 5000 ? -2 : 2;
        }
        // The first branch gets back the generation just spent, while the second fades three times
        // as fast and so dies within about a third of the steps.
        first.generations += 1;
        second.fade *= 3;
    }
    first.heading &= 15;
    second.heading &= 15;
    Append(ring, first);
    // The second branch is dropped when the first one filled the ring.
    if (!ring.stopped) Append(ring, second);
}

}  // namespace

void CFilterEngine::StoneNoise(int32_t type, int32_t count, int32_t length, int32_t thick, int32_t spread) {
    if (!running) {
        AddStage5(&CFilterEngine::StoneNoise, 1, 0, 0, type, count, length, thick, spread);
        return;
    }
    if (workingImage.bits == nullptr) return;
    WalkerRing& ring = *StageScratchAs<WalkerRing>(*this);
    DibInfo& w = workingImage;
    // recordStep is switched for each write and restored before returning.
    const int32_t savedStep = w.recordStep;
    if (firstLine) {
        ring.type = type;
        const bool stone = type != kTypeLightning && type != kTypeCracks;
        ring.grey = stone ? kStoneGrey : 0;
        ring.scale = stone ? 64 : 255;
        ring.halfSpan = stone ? 4 : 3;
        ring.second = StepRandomSeed();
        // The XOR keeps the third sequence apart from the second one it is derived from.
        ring.third = ring.second ^ 0x3FFFFFFF;
        ring.stopped = 0;
        ring.readIndex = 0;
        StartWalkers(*this, ring, count, length, spread);
        const uint8_t g = static_cast<uint8_t>(ring.grey);
        const DibPixel fill{g, g, g, 255, 0, 1};
        w.recordStep = 0;
        // The background fill, in bands of rows side by side (the rows of a
        // run-length image are not apart in memory).
        RunRowBands(w.runLength == 0 ? StageThreads() : 1, selection.height, [&](int32_t, int32_t first, int32_t end) {
            DibWritePixels(&w, selection.left, selection.top + first, DibRunWord(selection.width, end - first),
                           kRunRect, &fill);
        });
        w.recordStep = savedStep;
    }
    // No more than one line's length of walkers per call, and never more than the record buffers
    // hold.
    const int32_t budget = std::min(lineLength, kWorkLineRecords);
    const bool readsImage = ring.type != kTypeLightning && ring.type != kTypeCracks;
    int32_t recorded = 0;
    while (recorded < budget && !ring.stopped) {
        // A stone walker reads the pixels about it as it steps, which lie
        // anywhere in the image: those of a walker a few places on are
        // fetched now, so the memory waits overlap.
        const int32_t waiting = (ring.writeIndex - ring.readIndex) & (kCrackRingSize - 1);
        if (readsImage && waiting > kFetchAhead) {
            const CrackWalker& ahead = ring.walkers[(ring.readIndex + kFetchAhead) & (kCrackRingSize - 1)];
            PrefetchPixelsAround(&w, selection.left + ahead.x, selection.top + ahead.y);
        }
        const CrackWalker walker = ring.walkers[ring.readIndex];
        // The grey is proportional to intensity: 0xFFFF gives the full scale (64 for stone, 255
        // otherwise), and half of it gives 32 or 127.
        const uint8_t g = static_cast<uint8_t>(
            std::clamp(static_cast<int32_t>(int64_t{walker.intensity} * ring.scale / kFullIntensity), 0, 255));
        // The position is recorded before the step, so each walker's starting pixel is drawn.
        ring.points[2 * recorded] = walker.x;
        ring.points[2 * recorded + 1] = walker.y;
        ring.greys[recorded] = DibPixel{g, g, g, 255, 0, 1};
        ++recorded;
        StepWalker(*this, ring, walker);
        // The read index moves only after StepWalker, so an append that wraps onto the slot just
        // read also sets stopped.
        ring.readIndex = (ring.readIndex + 1) & (kCrackRingSize - 1);
        if (ring.readIndex == ring.writeIndex) ring.stopped = 1;
    }
    if (recorded == 0) return;
    // A thickness of 0 writes the whole call as one list of (x, y) pairs; otherwise each point is
    // written as the five-pixel plus.
    if (thick == 0) {
        w.recordStep = 1;
        DibWritePixels(&w, selection.left, selection.top, recorded, DibOffsets(ring.points), ring.greys);
    } else {
        w.recordStep = 0;
        for (int32_t i = 0; i < recorded; ++i) {
            DibWritePixels(&w, selection.left + ring.points[2 * i], selection.top + ring.points[2 * i + 1], 5,
                           DibOffsets(&kPlus[0][0]), &ring.greys[i]);
        }
    }
    w.recordStep = savedStep;
}
