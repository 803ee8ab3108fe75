#pragma once
// The engine's queue as text, one line per stage record and one per
// post-operation, for the filter runner and for tests that pin a filter's
// recipe:
//
//   TentBlur(4, 0, 0) ×3 window writeback
//     Window(WindowChannelMode=6)
//     Compose(0x12, 100, 0)
//     Adjust(RgbSCurve=200, TintColour=16777215)
//
// A stage's names come from the stage registry (a stage with a second name
// shows both, "LeastVarianceBlockFilter/VarianceFilter"); repeat copies of one stage
// are one line with "×<count>", a tile stage shows "tile <w>x<h>" (and
// "staggered"). Window and adjustment words are listed when non-zero, by
// the names the catalogues use.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/filter_engine.h"

std::vector<std::string> ListStageQueue(const CFilterEngine& engine);

// The stage's names as the listing shows them ("TentBlur", or
// "(unregistered)").
std::string ListedStageName(const FilterStage& stage);

// The pending colour-adjustment and window words that no stage has taken
// yet, as "PendingAdjust(Name=value, ...)" and "PendingWindow(...)" lines;
// none when they are all 0.
std::vector<std::string> ListPendingWords(const CFilterEngine& engine);

// The run settings a category wrote, as one "Run(seedBase=113, columnLines=1,
// ...)" line of the non-zero ones (the catalogues' names); "" when all are 0.
std::string ListRunSettings(const CFilterEngine& engine);

// What a filter left on the engine, as a reviewer reads it against its
// recipe: the run-settings line, the queue, then the pending words left.
std::vector<std::string> ListFilterQueue(const CFilterEngine& engine);

struct QueueStatistics {
    int32_t records = 0;        // stage records queued, repeat copies included
    int32_t mostComposes = 0;   // compose steps on the busiest record
    int32_t overflows = 0;      // the engine's overflow count
};

QueueStatistics MeasureStageQueue(const CFilterEngine& engine);

// The name of word index of a colour-adjustment block ("RgbSCurve"), or of
// the window pre-transform ("WindowChannelMode", else "word<index>").
std::string AdjustWordName(int32_t index);
std::string WindowWordName(int32_t index);
