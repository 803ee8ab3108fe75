// The brush painter's passes in line order on several threads.
//
// Such a pass visits every pixel of every line in order: an open pixel on
// the spacing grid starts a stroke, any other open pixel takes the ground
// tone. A stroke reads and writes only pixels within the tips' reach of its
// start, so the lines run side by side, each trailing the line before it
// by twice that reach along them (see RunTrailingLines): every pixel still
// meets the lines' reads and strokes in their order. A worker takes a few
// neighbouring lines at a time and runs them interleaved, which keeps what
// they touch in its cache. A line draws from the engine's generator
// starting at its own seed, as the runner gives it. The run-time generator
// hands a number to every open pixel that a full density never looks at,
// so each line only counts them and the generator is moved on by the total
// at the end.

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>
#include <vector>

#include "engine/filter_engine.h"
#include "engine/trailing_lines.h"
#include "imagelib/numeric.h"
#include "stages/generators/brush_stroke_state.h"

namespace {

// Positions along a line a stroke works per stretch: the progress is told,
// and the line after is let on, every so many.
constexpr int32_t kStretchPositions = 16;
// The most lines a worker runs interleaved.
constexpr int32_t kMostLineGroup = 8;

// Lines a worker takes at a time (see RunTrailingLines). Neighbouring lines
// touch the same pixels, down a column the same cache lines too, so a
// worker that runs a few of them interleaved goes over those pixels once
// rather than once a line. But each line trails the one before by the lag,
// so a group of g lines holds the next group back by g lags: the groups
// stay small enough for every thread to have one under way along a line.
int32_t LineGroup(int32_t length, int32_t lag, int32_t threads) {
    const int64_t perThread = int64_t{std::max(threads, 1)} * (int64_t{lag} + kStretchPositions);
    return static_cast<int32_t>(std::clamp<int64_t>(length / perThread, 1, kMostLineGroup));
}

// How far along the lines a stroke reads or writes from its start: its
// cells and paint samples, and its search's guide pixels.
int32_t AlongReach(const StrokePainterState& state, bool alongRows) {
    int32_t reach = 0;
    const auto widen = [&](const TipBounds& box) {
        reach = std::max({reach, alongRows ? -box.left : -box.top, alongRows ? box.right : box.bottom});
    };
    for (int32_t set = 0; set < 2; ++set) {
        widen(state.cellReach[set]);
        widen(state.guideReach[set][0]);
        widen(state.guideReach[set][1]);
    }
    return reach;
}

// What a line leaves of the one-thread run's record of its last stroke and
// search, and how many numbers it took from the run-time generator. Which
// candidates a search scores depends only on the pass and the tip set, so
// the last line that started a stroke in a set holds that set's scores.
struct LineRecord {
    // The line's draws from the engine's generator and walk over its bytes
    // (see StrokeImage::LineStart) while it runs.
    int32_t seed = 0;
    const uint8_t* walk = nullptr;
    int64_t walkStep = 0;
    int64_t draws = 0;
    int32_t lastOpenSet = -1;   // the tip set of the line's last open pixel
    bool stroked[2] = {false, false};
    uint32_t scores[2][kBrushTipsPerSet] = {};
    StrokeStart lastStart{};
    int32_t lastTip = -1;       // -1: no stroke on the line
    std::optional<StrokeColour> lastColour;
};

// Leaves in the state what one thread's run leaves: the last open pixel's
// tip set, the last stroke's start, tip and colour, and each set's scores.
void KeepLastStroke(StrokePainterState& state, const std::vector<LineRecord>& records) {
    bool setFound = false;
    bool strokeFound = false;
    bool colourFound = false;
    bool scoresFound[2] = {false, false};
    for (auto r = records.rbegin(); r != records.rend(); ++r) {
        if (!setFound && r->lastOpenSet >= 0) {
            state.currentSet = r->lastOpenSet;
            setFound = true;
        }
        if (!strokeFound && r->lastTip >= 0) {
            state.strokeX = r->lastStart.x;
            state.strokeY = r->lastStart.y;
            state.strokePixel = r->lastStart.pixel;
            state.tipIndex = r->lastTip;
            strokeFound = true;
        }
        if (!colourFound && r->lastColour) {
            state.colourRed = r->lastColour->red;
            state.colourGreen = r->lastColour->green;
            state.colourBlue = r->lastColour->blue;
            colourFound = true;
        }
        for (int32_t set = 0; set < 2; ++set) {
            if (scoresFound[set] || !r->stroked[set]) continue;
            std::copy(std::begin(r->scores[set]), std::end(r->scores[set]), state.tipScores[set]);
            scoresFound[set] = true;
        }
    }
}

}  // namespace

bool CanPaintLinesSideBySide(const StrokePainterState& state, const StrokeImages& images) {
    return state.density >= kStrokePlacementScale && (state.flags & kStrokeRandomChoice) == 0 && state.scatter == 0 &&
           images.work.Direct();
}

bool PaintLinePassSideBySide(CFilterEngine& engine, StrokePainterState& state, const StrokeImages& images,
                             int32_t threads) {
    const DibArea& area = engine.selection;
    const bool alongRows = engine.alongRows != 0;
    const int32_t lines = engine.lineCount;
    const int32_t length = engine.lineLength;
    const int32_t spacing = state.spacing;
    const bool groundOnly = (state.flags & kStrokeGroundOnly) != 0;
    const uint8_t* ground = state.shadeTables[kShadeGround];
    // The first line goes on from the state the set-up left.
    const int32_t firstSeed = engine.randomState;
    std::vector<StrokeThreadBuffers> buffers(static_cast<size_t>(std::max(threads, 1)));
    LineRecord blank;
    std::copy(&state.tipScores[0][0], &state.tipScores[0][0] + 2 * kBrushTipsPerSet, &blank.scores[0][0]);
    std::vector<LineRecord> records(static_cast<size_t>(lines), blank);

    const auto work = [&](int32_t w, int32_t line, int32_t from, int32_t to) {
        LineRecord& me = records[static_cast<size_t>(line)];
        if (from == 0) {
            me.seed = line == 0 ? firstSeed : engine.LineSeed(line);
            me.walk = images.work.LineStart(area.left + (alongRows ? 0 : line), area.top + (alongRows ? line : 0),
                                            length, alongRows, &me.walkStep);
        }
        int64_t opened = 0;
        for (int32_t k = from; k < to; ++k) {
            // Most pixels are closed already.
            if (me.walk != nullptr) {
                const uint8_t* at = me.walk + k * me.walkStep;
                if (!alongRows) __builtin_prefetch(at + kLineWalkAhead * me.walkStep);
                if ((at[0] & kOpenBit) == 0) continue;
            }
            const int32_t x = alongRows ? k : line;
            const int32_t y = alongRows ? line : k;
            const int32_t imageX = area.left + x;
            const int32_t imageY = area.top + y;
            DibPixel pixel = images.work.Read(imageX, imageY);
            if ((pixel.blue & kOpenBit) == 0 || pixel.inside == 0) continue;
            ++opened;
            me.lastOpenSet = pixel.red & 1;
            if (x % spacing + y % spacing != 0 || groundOnly) {
                pixel.red = static_cast<uint8_t>(ground[pixel.red] & kLowBitClear);
                pixel.green = static_cast<uint8_t>(ground[pixel.green] & kLowBitClear);
                pixel.blue = static_cast<uint8_t>(ground[pixel.blue] & kLowBitClear);
                images.work.Write(imageX, imageY, pixel);
                continue;
            }
            const StrokeStart start{imageX, imageY, pixel, pixel.red & 1};
            const PlannedStroke plan = PlanStrokeAt(engine, state, images, start, me.seed, me.scores[start.set]);
            const std::optional<StrokeColour> colour =
                PaintPlannedStroke(engine, state, images, plan, buffers[static_cast<size_t>(w)].View(), me.seed);
            me.stroked[start.set] = true;
            me.lastStart = start;
            me.lastTip = plan.tip;
            if (colour) me.lastColour = colour;
        }
        me.draws += opened;
    };
    const int64_t total = int64_t{lines} * length;
    const int32_t lag = TrailingLineLag(AlongReach(state, alongRows), length);
    const bool finished = RunTrailingLines(
        static_cast<int32_t>(buffers.size()), lines, length, lag, LineGroup(length, lag, threads),
        [](int32_t from) { return from + kStretchPositions; }, work,
        [&](int32_t line, int32_t to) { return engine.PassProgress(int64_t{line} * length + to, total); });
    if (!finished) return false;
    int64_t allDraws = 0;
    for (const LineRecord& record : records) allDraws += record.draws;
    CrtGlobalRandom().Skip(static_cast<uint64_t>(allDraws));
    KeepLastStroke(state, records);
    return true;
}
