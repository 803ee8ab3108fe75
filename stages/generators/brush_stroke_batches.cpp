// The brush painter's randomly placed passes on several threads.
//
// The strokes are placed one after another on the calling thread exactly as
// on one thread: a bit plane of open canvas stands in for the open bits of
// the working pixels, and each planned stroke closes there the cells its tip
// will paint, so the next dabs see what they would have seen. A stroke only
// ever starts on an open pixel, which no earlier stroke has painted, so
// what the placement reads of the images is already final.
//
// The planned strokes are then painted side by side, each once the earlier
// strokes whose pixels it touches, or which touch its pixels, are painted,
// so every pixel meets its strokes in their order.

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "engine/engine_threads.h"
#include "engine/filter_engine.h"
#include "imagelib/numeric.h"
#include "stages/generators/brush_stroke_state.h"

namespace {

constexpr int32_t kTileShift = 5;           // conflicts are kept per 32 x 32 pixel tile
// Strokes planned before they are painted: about one for every 64 pixels of
// the selection, so that planning and painting overlap on small pictures too.
constexpr int32_t kMostBatchStrokes = 16384;
constexpr int32_t kFewestBatchStrokes = 16;
int32_t BatchStrokes(const DibArea& area) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(int64_t{area.width} * area.height / 64, kFewestBatchStrokes, kMostBatchStrokes));
}

// One bit per pixel of the selection, set where a stroke may start, and in
// a plane of its own (a dab reads only the first) the detail bit (the red
// low bit) of the pixels open at the start, which stays as it is while they
// are open. The rows start on whole words, so that rows can be filled side
// by side.
class OpenCanvas {
public:
    OpenCanvas(const StrokeImage& work, const DibArea& area, int32_t threads)
        : width_(area.width),
          height_(area.height),
          rowWords_((area.width + 63) / 64),
          words_(static_cast<size_t>(rowWords_) * area.height, 0),
          details_(static_cast<size_t>(rowWords_) * area.height, 0) {
        RunRowBands(threads, area.height, [&](int32_t, int32_t first, int32_t end) {
            for (int32_t y = first; y < end; ++y) {
                for (int32_t x = 0; x < area.width; ++x) {
                    const DibPixel p = work.Read(area.left + x, area.top + y);
                    if ((p.blue & kOpenBit) == 0 || p.inside == 0) continue;
                    *Word(x, y) |= uint64_t{1} << (x & 63);
                    *DetailWord(x, y) |= uint64_t{p.red & 1u} << (x & 63);
                }
            }
        });
    }
    bool Open(int32_t x, int32_t y) const { return ((*Word(x, y) >> (x & 63)) & 1) != 0; }
    // Closes the pixels (x + c, y) for the bits c of columns, those of them
    // inside the selection; with keepDetail, not the open pixels of the
    // detail layer (an open pixel is unpainted: its detail bit is still the
    // edge gate's).
    void CloseRun(int32_t x, int32_t y, uint64_t columns, bool keepDetail) {
        if (y < 0 || y >= height_ || x >= width_ || x <= -64) return;
        if (x < 0) {
            columns >>= -x;
            x = 0;
        }
        if (width_ - x < 64) columns &= (uint64_t{1} << (width_ - x)) - 1;
        uint64_t* word = Word(x, y);
        const int32_t shift = x & 63;
        uint64_t low = columns << shift;
        uint64_t high = shift != 0 ? columns >> (64 - shift) : 0;
        // The detail plane is read only when it matters: its words wait for
        // the memory as long as the open words.
        if (keepDetail) {
            const uint64_t* detail = DetailWord(x, y);
            low &= ~detail[0];
            if (high != 0) high &= ~detail[1];
        }
        word[0] &= ~low;
        if (high != 0) word[1] &= ~high;
    }

private:
    size_t Index(int32_t x, int32_t y) const {
        return static_cast<size_t>(y) * static_cast<size_t>(rowWords_) + static_cast<size_t>(x >> 6);
    }
    uint64_t* Word(int32_t x, int32_t y) { return words_.data() + Index(x, y); }
    const uint64_t* Word(int32_t x, int32_t y) const { return words_.data() + Index(x, y); }
    uint64_t* DetailWord(int32_t x, int32_t y) { return details_.data() + Index(x, y); }
    const uint64_t* DetailWord(int32_t x, int32_t y) const { return details_.data() + Index(x, y); }

    int32_t width_;
    int32_t height_;
    int32_t rowWords_;
    std::vector<uint64_t> words_;      // the open bits
    std::vector<uint64_t> details_;    // the detail bits
};

// Each tip's cells as one word of columns per row of its bounds.
class TipRows {
public:
    explicit TipRows(const StrokePainterState& state) {
        for (int32_t set = 0; set < 2; ++set) {
            for (int32_t i = 0; i < kBrushTipsPerSet; ++i) {
                const BrushTip& tip = state.sets[set].tips[i];
                const TipBounds& bounds = state.bounds[set][i];
                std::vector<uint64_t>& rows = rows_[set][i];
                rows.assign(tip.count == 0 ? 0 : static_cast<size_t>(bounds.bottom - bounds.top + 1), 0);
                for (int32_t c = 0; c < tip.count; ++c) {
                    rows[static_cast<size_t>(tip.positions[c].y - bounds.top)] |= uint64_t{1}
                                                                                  << (tip.positions[c].x - bounds.left);
                }
            }
        }
    }
    const std::vector<uint64_t>& Of(int32_t set, int32_t tip) const { return rows_[set][tip]; }

private:
    static_assert(kBrushTipMaxSide <= 64, "a tip row fits one word");
    std::vector<uint64_t> rows_[2][kBrushTipsPerSet];
};

// Planned strokes, each with the earlier strokes it must wait for: the last
// stroke that touched (read or wrote) each tile of the pixels it touches.
// Waiting for that one stroke of a tile waits for every earlier stroke of
// the tile, which it waited for in turn. The level of a stroke, one more
// than its predecessors', orders the batch for tests.
struct StrokeBatch {
    std::vector<PlannedStroke> strokes;
    std::vector<int32_t> levels;
    std::vector<int32_t> predStarts{0};     // stroke i waits for preds[predStarts[i] ..]
    std::vector<int32_t> preds;
    std::unique_ptr<std::atomic<uint8_t>[]> painted;
    std::atomic<int32_t> next{0};           // the next stroke to take

    explicit StrokeBatch(int32_t capacity) : painted(new std::atomic<uint8_t>[static_cast<size_t>(capacity)]) {
        strokes.reserve(static_cast<size_t>(capacity));
        levels.reserve(static_cast<size_t>(capacity));
        predStarts.reserve(static_cast<size_t>(capacity) + 1);
    }
    void Clear() {
        strokes.clear();
        levels.clear();
        predStarts.assign(1, 0);
        preds.clear();
    }
    // Before the batch is painted.
    void Open() {
        for (int32_t i = 0; i < Size(); ++i) painted[static_cast<size_t>(i)].store(0, std::memory_order_relaxed);
        next.store(0, std::memory_order_relaxed);
    }
    int32_t Size() const { return static_cast<int32_t>(strokes.size()); }
};

// The last stroke of the batch that touched each tile.
class TileAccess {
public:
    TileAccess(int32_t width, int32_t height)
        : tilesX_(((width - 1) >> kTileShift) + 1),
          last_(static_cast<size_t>(tilesX_) * (((height - 1) >> kTileShift) + 1), -1) {}

    void Clear() { std::fill(last_.begin(), last_.end(), -1); }
    // Adds the stroke that touches the boxes (image pixels inside the image)
    // as the batch's next one, with its predecessors and level.
    void Add(StrokeBatch& batch, std::initializer_list<TipBounds> boxes) {
        const int32_t index = batch.Size() - 1;
        const size_t first = batch.preds.size();
        int32_t level = 0;
        for (const TipBounds& box : boxes) {
            for (int32_t ty = box.top >> kTileShift; ty <= box.bottom >> kTileShift; ++ty) {
                const size_t row = static_cast<size_t>(ty) * static_cast<size_t>(tilesX_);
                for (int32_t tx = box.left >> kTileShift; tx <= box.right >> kTileShift; ++tx) {
                    int32_t& last = last_[row + static_cast<size_t>(tx)];
                    if (last >= 0 && last != index &&
                        std::find(batch.preds.begin() + static_cast<std::ptrdiff_t>(first), batch.preds.end(), last) ==
                            batch.preds.end()) {
                        batch.preds.push_back(last);
                        level = std::max(level, batch.levels[static_cast<size_t>(last)]);
                    }
                    last = index;
                }
            }
        }
        batch.levels.push_back(level + 1);
        batch.predStarts.push_back(static_cast<int32_t>(batch.preds.size()));
    }

private:
    int32_t tilesX_;
    std::vector<int32_t> last_;
};

// Paints batches of planned strokes. While the pool's threads paint one
// batch, the caller plans the next: a planned stroke reads only pixels the
// strokes being painted leave alone (open pixels, and images no stroke
// writes), and a batch is handed over only once the one before it is done.
class BatchPainter {
public:
    BatchPainter(const CFilterEngine& engine, const StrokePainterState& state, const StrokeImages& images,
                 int32_t threads)
        : engine_(engine),
          state_(state),
          images_(images),
          threads_(threads),
          paintReadsWork_(images.paint.Bits() == images.work.Bits()),
          batchStrokes_(BatchStrokes(engine.selection)),
          access_(engine.workingImage.width, engine.workingImage.height),
          buffers_(static_cast<size_t>(threads)),
          batches_{StrokeBatch(batchStrokes_), StrokeBatch(batchStrokes_)},
          pool_(EngineThreadPool::Shared(), engine.bandSchedule == 0 && EngineThreadPool::Shared().TryAcquire()) {}
    ~BatchPainter() {
        // Painting is still under way only when the pass was cancelled or
        // threw: what the painting threw then goes with it, as a destructor
        // that throws would end the program.
        try {
            WaitForPainting();
        } catch (...) {
        }
    }
    BatchPainter(const BatchPainter&) = delete;
    BatchPainter& operator=(const BatchPainter&) = delete;

    void Add(const PlannedStroke& plan) {
        const BrushTip& tip = state_.sets[plan.set].tips[plan.tip];
        const TipBounds& bounds = state_.bounds[plan.set][plan.tip];
        const TipBounds write = images_.work.Reach(bounds, plan.x - tip.anchorX, plan.y - tip.anchorY);
        TipBounds read = images_.paint.Reach(bounds, plan.sampleX, plan.sampleY);
        const TipBounds at = images_.paint.Reach({tip.anchorX, tip.anchorY, tip.anchorX, tip.anchorY}, plan.sampleX,
                                                 plan.sampleY);
        read = {std::min(read.left, at.left), std::min(read.top, at.top), std::max(read.right, at.right),
                std::max(read.bottom, at.bottom)};
        StrokeBatch& batch = batches_[filling_];
        batch.strokes.push_back(plan);
        if (paintReadsWork_) {
            access_.Add(batch, {write, read});
        } else {
            access_.Add(batch, {write});
        }
        if (batch.Size() == batchStrokes_) HandOver(false);
    }

    // Paints what is planned and waits until it is painted.
    void Finish() { HandOver(true); }

private:
    // Starts painting the batch being filled (after the one before it), on
    // the pool's threads while the caller goes on planning, or with the
    // caller's help when it has nothing left to plan.
    void HandOver(bool last) {
        StrokeBatch& batch = batches_[filling_];
        WaitForPainting();
        if (batch.Size() != 0) {
            batch.Open();
            if (!pool_.Held()) {
                PaintInTurn(batch);
            } else {
                EngineThreadPool::Shared().Start(threads_, [this, &batch](int32_t t) { Paint(batch, t); });
                painting_ = true;
                if (last) Paint(batch, 0);
            }
        }
        if (last) {
            WaitForPainting();
            batch.Clear();
        }
        filling_ ^= 1;
        batches_[filling_].Clear();
        access_.Clear();
    }

    void WaitForPainting() {
        if (!painting_) return;
        EngineThreadPool::Shared().Wait();
        painting_ = false;
    }

    // One thread's share: it takes the next stroke and paints it once the
    // strokes it waits for are painted. Strokes are taken in their order, so
    // every stroke waited for is taken already.
    void Paint(StrokeBatch& batch, int32_t thread) {
        StrokeThreadBuffers& buffers = buffers_[static_cast<size_t>(thread)];
        for (;;) {
            const int32_t index = batch.next.fetch_add(1, std::memory_order_relaxed);
            if (index >= batch.Size()) return;
            for (int32_t k = batch.predStarts[static_cast<size_t>(index)];
                 k < batch.predStarts[static_cast<size_t>(index) + 1]; ++k) {
                const std::atomic<uint8_t>& flag = batch.painted[static_cast<size_t>(batch.preds[static_cast<size_t>(k)])];
                for (int32_t spins = 0; flag.load(std::memory_order_acquire) == 0; ++spins) {
                    if (spins < kSpinsBeforeYield) {
                        __builtin_ia32_pause();
                    } else {
                        std::this_thread::yield();
                    }
                }
            }
            PaintOne(batch, index, buffers);
            batch.painted[static_cast<size_t>(index)].store(1, std::memory_order_release);
        }
    }

    // Without the pool: the strokes one after another, level by level. Tests
    // run each level in its order or reversed: both must give what side by
    // side gives.
    void PaintInTurn(const StrokeBatch& batch) {
        const bool reversed = engine_.bandSchedule == CFilterEngine::kBandsReversed;
        std::vector<int32_t> order(batch.strokes.size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int32_t>(i);
        std::stable_sort(order.begin(), order.end(), [&](int32_t a, int32_t b) {
            const int32_t la = batch.levels[static_cast<size_t>(a)];
            const int32_t lb = batch.levels[static_cast<size_t>(b)];
            return la != lb ? la < lb : reversed ? a > b : a < b;
        });
        for (const int32_t index : order) PaintOne(batch, index, buffers_[0]);
    }

    void PaintOne(const StrokeBatch& batch, int32_t index, StrokeThreadBuffers& buffers) {
        const PlannedStroke& plan = batch.strokes[static_cast<size_t>(index)];
        int32_t seed = plan.seed;
        PaintPlannedStroke(engine_, state_, images_, plan, buffers.View(), seed);
    }

    static constexpr int32_t kSpinsBeforeYield = 256;

    const CFilterEngine& engine_;
    const StrokePainterState& state_;
    const StrokeImages& images_;
    int32_t threads_;
    bool paintReadsWork_;
    int32_t batchStrokes_;
    TileAccess access_;
    std::vector<StrokeThreadBuffers> buffers_;
    bool painting_ = false;
    StrokeBatch batches_[2];
    int32_t filling_ = 0;
    // Taken last, so that a member whose memory runs out leaves it free.
    HeldPool pool_;
};

// Closes on the canvas the cells a planned stroke will paint: all its cells
// inside the selection, but the detail cells an ordinary stroke keeps.
void CloseTipCells(OpenCanvas& canvas, const TipRows& tipRows, const CFilterEngine& engine,
                   const StrokePainterState& state, const PlannedStroke& plan) {
    const BrushTip& tip = state.sets[plan.set].tips[plan.tip];
    const TipBounds& bounds = state.bounds[plan.set][plan.tip];
    const DibArea& area = engine.selection;
    const int32_t left = plan.x - tip.anchorX - area.left + bounds.left;
    const int32_t top = plan.y - tip.anchorY - area.top + bounds.top;
    const bool keepDetail = static_cast<BlendRule>(plan.rule) == BlendRule::kDetailKeep;
    const std::vector<uint64_t>& rows = tipRows.Of(plan.set, plan.tip);
    for (size_t r = 0; r < rows.size(); ++r) canvas.CloseRun(left, top + static_cast<int32_t>(r), rows[r], keepDetail);
}

}  // namespace

bool CanPaintInBatches(const StrokePainterState& state, const StrokeImages& images) {
    // A smudge's cells stay open by rules of the paint source's pixels.
    return state.shape != kStrokeSmudgeShape && images.work.Direct() && images.compare.Bits() != images.work.Bits();
}

bool PaintRandomPassInBatches(CFilterEngine& engine, StrokePainterState& state, const StrokeImages& images,
                              int32_t threads) {
    const DibArea& area = engine.selection;
    OpenCanvas canvas(images.work, area, threads);
    BatchPainter painter(engine, state, images, threads);
    const int32_t lines = engine.lineCount;
    const int32_t lineLength = engine.lineLength;
    const int64_t dabs = int64_t{lines} * lineLength;
    const int32_t spacing = state.spacing;
    const int32_t density = state.density;
    const TipRows tipRows(state);
    // The dabs draw from a copy of the generator behind CrtRand, which the
    // compiler can keep in a register; a stroke draws from the generator
    // itself.
    CrtRandom& program = CrtGlobalRandom();
    CrtRandom crt = program;
    for (int32_t line = 0; line < lines; ++line) {
        // As the runner does before every line; the first line goes on from
        // the state the set-up left.
        if (line > 0) engine.randomState = engine.LineSeed(line);
        for (int32_t k = 0; k < lineLength; ++k) {
            if (k % kStrokeDabsPerPoll == 0 && engine.PassProgress(int64_t{line} * lineLength + k, dabs)) {
                program = crt;
                return false;
            }
            // A dab reads only the open bit, and the image only when it
            // makes a stroke: an open pixel is unpainted, so its own detail
            // bit picks the tip set.
            const int32_t x = PlaceDab(crt.Next(), area.width, spacing);
            const int32_t y = PlaceDab(crt.Next(), area.height, spacing);
            if (!canvas.Open(x, y)) continue;
            if (crt.Next() % kStrokePlacementScale >= density) continue;
            program = crt;
            state.strokeX = area.left + x;
            state.strokeY = area.top + y;
            state.strokePixel = images.work.Read(area.left + x, area.top + y);
            state.currentSet = state.strokePixel.red & 1;
            PlannedStroke plan = PlanBrushStroke(engine, state, images);
            plan.seed = engine.randomState;
            for (int32_t d = PaintSeedDraws(state, plan); d > 0; --d) engine.StepRandomSeed();
            CloseTipCells(canvas, tipRows, engine, state, plan);
            painter.Add(plan);
            crt = program;
        }
    }
    program = crt;
    painter.Finish();
    return true;
}
