#pragma once
// Runs one filter without a window, as the dialog would with its controls
// untouched (or changed by a few overrides): the filter runner, the sweep
// test and parity tests use it.
//
//   1. reset the dialog model and select (category key, index);
//   2. call the category in describe mode;
//   3. lay out the queued controls (remembered values only when asked);
//   4. apply the overrides through the calls a view makes, read the
//      parameters, set the centre point when given;
//   5. reset the engine, set the apply-run flag, call the category in run mode;
//   6. run the queue over the image and rectangle.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/queue_listing.h"
#include "engine/run_failure.h"
#include "filters/filter_params.h"
#include "imagelib/image_rect.h"
#include "imagelib/packed_dib.h"

// One control set to a value: slider k (user units), check box k (0 or 1),
// combo box k (an index), k counted from 1.
struct FilterOverride {
    enum class Kind { kSlider, kCheckBox, kComboBox };
    Kind kind = Kind::kSlider;
    int32_t number = 1;
    double value = 0;
};

struct HeadlessFilterRequest {
    int32_t code = 0;                 // category 1..8
    int32_t index = 0;                // filter within the category
    PackedDib* image = nullptr;       // not owned; nullptr: describe and queue only
    ImageRect rect;                   // empty: the whole image
    int32_t applyRun = 1;             // 0 for the preview's settings
    bool rememberedValues = false;
    std::vector<FilterOverride> overrides;
    std::optional<std::pair<int32_t, int32_t>> centrePoint;  // 1/10000 of the rectangle
    bool listQueue = false;           // fill HeadlessFilterResult::queueListing (ListFilterQueue)
};

enum class HeadlessFilterStatus {
    kDone,
    kNoSuchCategory,   // code outside 1..8
    kNotBuilt,         // the category has no function yet
    kNoSuchFilter,     // index outside the category's list
    kFilterNotBuilt,   // listed, but the catalogue has not built it yet
    kRefused,          // the queue overflowed
    kRunFailed,        // no image, or the run made none (runFailure says why)
};

struct HeadlessFilterResult {
    HeadlessFilterStatus status = HeadlessFilterStatus::kRunFailed;
    DibPtr image;                              // the result; owned
    std::vector<std::string> filterNames;      // the list, with leading blanks
    std::string filterName;
    std::vector<FilterControlDesc> descriptions;
    int32_t droppedDescriptions = 0;
    FilterParams defaults{};
    FilterParams params{};
    bool rowEnabled[kSliderRowCount] = {};     // after the run-mode call
    QueueStatistics queue;
    RunFailure runFailure = RunFailure::kNone;  // why the run made no image
    int32_t alphaWanted = 0;                   // the run settings asked for an alpha result
    int32_t keepDepth = 0;                     // ... or for the source's depth
    std::vector<std::string> queueListing;
};

HeadlessFilterResult RunFilterHeadless(const HeadlessFilterRequest& request);

// The extremes pass: every check box inverted and every combo box at its
// last entry, with the sliders at their defaults (pass 0), all at their
// minimums (pass 1) or all at their maximums (pass 2). Descriptions are
// those a describe run returned, in queue order.
constexpr int32_t kExtremePasses = 3;
std::vector<FilterOverride> ExtremeOverrides(const std::vector<FilterControlDesc>& descriptions, int32_t pass);

// A short English text for a status, for messages.
const char* HeadlessFilterStatusText(HeadlessFilterStatus status);

// The status text, followed for a failed run by the engine's reason:
// "the run made no image: out of memory".
std::string HeadlessFilterFailureText(const HeadlessFilterResult& result);
