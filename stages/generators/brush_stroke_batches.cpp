// The brush painter's randomly placed passes on several threads.
//
// The strokes are placed one after another on the calling thread exactly as
// on one thread: a bit plane of open canvas stands in for the open bits of
// the working pixels, and each planned stroke closes there the cells its tip
// will paint, so the next dabs see what they would have seen. A stroke only
// ever starts on an open pixel, which no earlier stroke has painted, so
// what the placement reads of the images is already final.
//
// The planned strokes are then painted in levels: a stroke's level is one
// more than that of every earlier stroke whose pixels it reads or writes,
// or which reads pixels it writes. The strokes of one level touch disjoint
// pixels and are painted side by side, level after level, so every pixel
// meets its strokes in their order.

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

#include "engine/engine_threads.h"
#include "engine/filter_engine.h"
#include "imagelib/numeric.h"
#include "stages/generators/brush_dab_lookahead.h"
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

// One bit per pixel of the selection, set where a stroke may start: its
// rows start on whole words, so that rows can be filled side by side.
class OpenCanvas {
public:
    OpenCanvas(const StrokeImage& work, const DibArea& area, int32_t threads)
        : width_(area.width), height_(area.height), rowWords_((area.width + 63) / 64), words_(static_cast<size_t>(rowWords_) * area.height, 0) {
        RunRowBands(threads, area.height, [&](int32_t, int32_t first, int32_t end) {
            for (int32_t y = first; y < end; ++y) {
                uint64_t* row = words_.data() + Row(y);
                for (int32_t x = 0; x < area.width; ++x) {
                    const DibPixel p = work.Read(area.left + x, area.top + y);
                    if ((p.blue & kOpenBit) != 0 && p.inside != 0) row[x >> 6] |= uint64_t{1} << (x & 63);
                }
            }
        });
    }
    // Always inline, as StrokeImage::Prefetch.
    [[gnu::always_inline]] void Prefetch(int32_t x, int32_t y) const {
        __builtin_prefetch(words_.data() + Row(y) + (x >> 6));
    }
    bool Open(int32_t x, int32_t y) const { return ((words_[Row(y) + (x >> 6)] >> (x & 63)) & 1) != 0; }
    void Close(int32_t x, int32_t y) { words_[Row(y) + (x >> 6)] &= ~(uint64_t{1} << (x & 63)); }
    // Closes the pixels (x + c, y) for the bits c of columns, those of them
    // inside the selection.
    void CloseRun(int32_t x, int32_t y, uint64_t columns) {
        if (y < 0 || y >= height_ || x >= width_ || x <= -64) return;
        if (x < 0) {
            columns >>= -x;
            x = 0;
        }
        if (width_ - x < 64) columns &= (uint64_t{1} << (width_ - x)) - 1;
        uint64_t* word = words_.data() + Row(y) + (x >> 6);
        const int32_t shift = x & 63;
        word[0] &= ~(columns << shift);
        if (shift != 0 && (columns >> (64 - shift)) != 0) word[1] &= ~(columns >> (64 - shift));
    }

private:
    size_t Row(int32_t y) const { return static_cast<size_t>(y) * static_cast<size_t>(rowWords_); }

    int32_t width_;
    int32_t height_;
    int32_t rowWords_;
    std::vector<uint64_t> words_;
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

// The level of each stroke of a batch, from the last level that wrote and
// read each tile.
class StrokeLevels {
public:
    StrokeLevels(int32_t width, int32_t height)
        : tilesX_(((width - 1) >> kTileShift) + 1),
          lastWrite_(static_cast<size_t>(tilesX_) * (((height - 1) >> kTileShift) + 1), 0),
          lastRead_(lastWrite_.size(), 0) {}

    void Clear() {
        std::fill(lastWrite_.begin(), lastWrite_.end(), 0);
        std::fill(lastRead_.begin(), lastRead_.end(), 0);
    }
    // A stroke that reads and writes `write` of the working image and also
    // reads `read` when `reads`; boxes in image pixels, inside the image.
    int32_t Add(const TipBounds& write, const TipBounds& read, bool reads) {
        int32_t level = 0;
        ForTiles(write, [&](int32_t& w, int32_t& r) { level = std::max({level, w, r}); });
        if (reads) ForTiles(read, [&](int32_t& w, int32_t&) { level = std::max(level, w); });
        ++level;
        ForTiles(write, [&](int32_t& w, int32_t&) { w = level; });
        if (reads) ForTiles(read, [&](int32_t&, int32_t& r) { r = std::max(r, level); });
        return level;
    }

private:
    template <typename Visit>
    void ForTiles(const TipBounds& box, Visit visit) {
        for (int32_t ty = box.top >> kTileShift; ty <= box.bottom >> kTileShift; ++ty) {
            const size_t row = static_cast<size_t>(ty) * static_cast<size_t>(tilesX_);
            for (int32_t tx = box.left >> kTileShift; tx <= box.right >> kTileShift; ++tx) {
                visit(lastWrite_[row + static_cast<size_t>(tx)], lastRead_[row + static_cast<size_t>(tx)]);
            }
        }
    }

    int32_t tilesX_;
    std::vector<int32_t> lastWrite_;
    std::vector<int32_t> lastRead_;
};

// The working records of one painting thread.
struct ThreadBuffers {
    std::vector<DibPixel> work = std::vector<DibPixel>(kBrushTipCells);
    std::vector<DibPixel> source = std::vector<DibPixel>(kBrushTipCells);
    std::vector<SmudgeAccumulator> smudge = std::vector<SmudgeAccumulator>(kSmudgeGroups);
    StrokeBuffers View() { return {work.data(), source.data(), smudge.data()}; }
};

// Planned strokes with their levels, and, once handed over, their order by
// level and the painting's progress through it.
struct StrokeBatch {
    std::vector<PlannedStroke> strokes;
    std::vector<int32_t> levels;
    std::vector<int32_t> order;          // stroke indices, level by level
    std::vector<int32_t> levelStarts;    // where each level begins in order
    std::atomic<int32_t> next{0};        // the next place in order to take
    std::atomic<int32_t> done{0};        // strokes painted

    void Clear() {
        strokes.clear();
        levels.clear();
    }
    // Orders the strokes by level, keeping their order within a level.
    void Order() {
        const int32_t top = *std::max_element(levels.begin(), levels.end());
        levelStarts.assign(static_cast<size_t>(top) + 2, 0);
        for (const int32_t level : levels) ++levelStarts[static_cast<size_t>(level) + 1];
        for (size_t l = 1; l < levelStarts.size(); ++l) levelStarts[l] += levelStarts[l - 1];
        std::vector<int32_t> fill(levelStarts.begin(), levelStarts.end() - 1);
        order.resize(strokes.size());
        for (size_t i = 0; i < strokes.size(); ++i) {
            order[static_cast<size_t>(fill[static_cast<size_t>(levels[i])]++)] = static_cast<int32_t>(i);
        }
        next.store(0, std::memory_order_relaxed);
        done.store(0, std::memory_order_relaxed);
    }
    int32_t Size() const { return static_cast<int32_t>(strokes.size()); }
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
          levels_(engine.workingImage.width, engine.workingImage.height),
          buffers_(static_cast<size_t>(threads)),
          pooled_(engine.bandSchedule == 0 && EngineThreadPool::Shared().TryAcquire()) {
        for (StrokeBatch& batch : batches_) {
            batch.strokes.reserve(static_cast<size_t>(batchStrokes_));
            batch.levels.reserve(static_cast<size_t>(batchStrokes_));
        }
    }
    ~BatchPainter() {
        WaitForPainting();
        if (pooled_) EngineThreadPool::Shared().Release();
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
        batch.levels.push_back(levels_.Add(write, read, paintReadsWork_));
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
            batch.Order();
            if (!pooled_) {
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
        levels_.Clear();
    }

    void WaitForPainting() {
        if (!painting_) return;
        EngineThreadPool::Shared().Wait();
        painting_ = false;
    }

    // One thread's share: it takes the next stroke in level order and paints
    // it once every stroke of the levels below has been painted.
    void Paint(StrokeBatch& batch, int32_t thread) {
        ThreadBuffers& buffers = buffers_[static_cast<size_t>(thread)];
        for (;;) {
            const int32_t at = batch.next.fetch_add(1, std::memory_order_relaxed);
            if (at >= batch.Size()) return;
            const int32_t index = batch.order[static_cast<size_t>(at)];
            const int32_t below = batch.levelStarts[static_cast<size_t>(batch.levels[static_cast<size_t>(index)])];
            for (int32_t spins = 0; batch.done.load(std::memory_order_acquire) < below; ++spins) {
                if (spins < kSpinsBeforeYield) {
                    __builtin_ia32_pause();
                } else {
                    std::this_thread::yield();
                }
            }
            PaintOne(batch, index, buffers);
            batch.done.fetch_add(1, std::memory_order_release);
        }
    }

    // Without the pool: the strokes one after another, level by level. Tests
    // run each level in its order or reversed: both must give what side by
    // side gives.
    void PaintInTurn(StrokeBatch& batch) {
        const bool reversed = engine_.bandSchedule == CFilterEngine::kBandsReversed;
        for (size_t level = 1; level + 1 < batch.levelStarts.size(); ++level) {
            const int32_t first = batch.levelStarts[level];
            const int32_t end = batch.levelStarts[level + 1];
            for (int32_t i = 0; i < end - first; ++i) {
                const int32_t at = reversed ? end - 1 - i : first + i;
                PaintOne(batch, batch.order[static_cast<size_t>(at)], buffers_[0]);
            }
        }
    }

    void PaintOne(const StrokeBatch& batch, int32_t index, ThreadBuffers& buffers) {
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
    StrokeLevels levels_;
    std::vector<ThreadBuffers> buffers_;
    bool pooled_;
    bool painting_ = false;
    StrokeBatch batches_[2];
    int32_t filling_ = 0;
};

// Closes on the canvas the cells a planned stroke will paint: all its cells
// inside the selection, but the detail cells an ordinary stroke keeps.
void CloseTipCells(OpenCanvas& canvas, const TipRows& tipRows, const CFilterEngine& engine,
                   const StrokePainterState& state, const StrokeImages& images, const PlannedStroke& plan) {
    const BrushTip& tip = state.sets[plan.set].tips[plan.tip];
    const DibArea& area = engine.selection;
    const int32_t left = plan.x - tip.anchorX - area.left;
    const int32_t top = plan.y - tip.anchorY - area.top;
    if (static_cast<BlendRule>(plan.rule) != BlendRule::kDetailKeep) {
        const TipBounds& bounds = state.bounds[plan.set][plan.tip];
        const std::vector<uint64_t>& rows = tipRows.Of(plan.set, plan.tip);
        for (size_t r = 0; r < rows.size(); ++r) {
            canvas.CloseRun(left + bounds.left, top + bounds.top + static_cast<int32_t>(r), rows[r]);
        }
        return;
    }
    for (int32_t i = 0; i < tip.count; ++i) {
        const int32_t x = left + tip.positions[i].x;
        const int32_t y = top + tip.positions[i].y;
        if (x < 0 || x >= area.width || y < 0 || y >= area.height || !canvas.Open(x, y)) continue;
        // An open pixel is unpainted: its red bit is still the edge gate's.
        if ((images.work.Read(area.left + x, area.top + y).red & 1) != 0) continue;
        canvas.Close(x, y);
    }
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
    const int64_t dabs = int64_t{engine.lineCount} * engine.lineLength;
    const int32_t spacing = state.spacing;
    auto place = [spacing](int32_t draw, int32_t side) { return PlaceDab(draw, side, spacing); };
    // The dabs ahead: their canvas bits, and their pixels in case they are
    // open (testing that here would wait for the bits).
    DabLookahead lookahead;
    auto prefetch = [&](int32_t px, int32_t py) {
        canvas.Prefetch(px - area.left, py - area.top);
        images.work.Prefetch(px, py);
    };
    const TipRows tipRows(state);
    for (int32_t line = 0; line < engine.lineCount; ++line) {
        // As the runner does before every line; the first line goes on from
        // the state the set-up left.
        if (line > 0) engine.randomState = engine.LineSeed(line);
        for (int32_t k = 0; k < engine.lineLength; ++k) {
            if (engine.PassProgress(int64_t{line} * engine.lineLength + k, dabs)) return false;
            lookahead.Ask(area, place, prefetch);
            const int32_t x = place(CrtRand(), area.width);
            const int32_t y = place(CrtRand(), area.height);
            if (!canvas.Open(x, y)) {
                lookahead.Drew(2);
                continue;
            }
            const DibPixel pixel = images.work.Read(area.left + x, area.top + y);
            state.currentSet = pixel.red & 1;
            lookahead.Drew(3);
            if (CrtRand() % kStrokePlacementScale >= state.density) continue;
            state.strokeX = area.left + x;
            state.strokeY = area.top + y;
            state.strokePixel = pixel;
            PlannedStroke plan = PlanBrushStroke(engine, state, images);
            plan.seed = engine.randomState;
            for (int32_t d = PaintSeedDraws(state, plan); d > 0; --d) engine.StepRandomSeed();
            CloseTipCells(canvas, tipRows, engine, state, images, plan);
            painter.Add(plan);
            lookahead.Lost();
        }
    }
    painter.Finish();
    return true;
}
