/*
 * Runs one category filter on the program-wide dialog with its host detached, so the category's
 * dialog call returns at once. The category is first called to describe its controls, which are
 * laid out and then changed by overrides through the setters a view uses. The parameters are read
 * into a snapshot, and the category is called again in run mode inside a queue function given to
 * the controller's preview run. The run-time generator is reseeded and the clock can be pinned to
 * a fixed date, so repeated runs give the same image. ExtremeOverrides builds override lists for
 * sweeps from the describe results.
 */
#include "filters/headless_filter.h"

#include <chrono>
#include <ctime>

#include "engine/date_source.h"
#include "filters/filter_categories.h"
#include "filters/filter_dialog.h"
#include "imagelib/numeric.h"

namespace {

// The run-time generator as the program starts: a stage that draws from it
// without seeding it gives the same image on every run.
constexpr uint32_t kCrtStartSeed = 1;

void ApplyOverride(CFilterDialog& dialog, const FilterOverride& change) {
    // Overrides count controls from 1 and the dialog's slots from 0.
    const int32_t slot = change.number - 1;
    switch (change.kind) {
        case FilterOverride::Kind::kSlider:
            dialog.sliderGroup.SetValue(slot, change.value, kUpdateTrackBar | kUpdateEdit);
            break;
        case FilterOverride::Kind::kCheckBox:
            // Any nonzero value checks the box.
            dialog.SetCheckState(slot, change.value != 0 ? 1 : 0);
            break;
        case FilterOverride::Kind::kComboBox:
            dialog.SelectComboEntry(slot, TruncToInt32(change.value));
            break;
    }
}

// The engine's wall clock while a date is fixed: noon (UTC) of that date,
// so that the date-dependent stages see the same day on every run.
std::time_t FixedDateClock() {
    using namespace std::chrono;
    const CalendarDate date = CurrentDate();
    const sys_days day{year{date.year} / month{static_cast<unsigned>(date.month)} / static_cast<unsigned>(date.day)};
    // This is noon, UTC, of the fixed day: midnight of that calendar day plus 12 hours.
    return system_clock::to_time_t(day + hours{12});
}

}  // namespace

const char* HeadlessFilterStatusText(HeadlessFilterStatus status) {
    switch (status) {
        case HeadlessFilterStatus::kDone: return "done";
        case HeadlessFilterStatus::kNoSuchCategory: return "no such category";
        case HeadlessFilterStatus::kNotBuilt: return "category not built";
        case HeadlessFilterStatus::kFilterNotBuilt: return "filter not built";
        case HeadlessFilterStatus::kNoSuchFilter: return "no such filter";
        case HeadlessFilterStatus::kRefused: return "run refused: the stage queue overflowed";
        case HeadlessFilterStatus::kRunFailed: return "the run made no image";
    }
    // Reached only for a value that is none of the listed enumerators.
    return "";
}

std::string HeadlessFilterFailureText(const HeadlessFilterResult& result) {
    std::string text = HeadlessFilterStatusText(result.status);
    // The engine's reason is appended only for a failed run that recorded one.
    if (result.status == HeadlessFilterStatus::kRunFailed && result.runFailure != RunFailure::kNone) {
        text += ": ";
        text += RunFailureText(result.runFailure);
    }
    return text;
}

HeadlessFilterResult RunFilterHeadless(const HeadlessFilterRequest& request) {
    HeadlessFilterResult result;
    const FilterCategoryEntry* entry = FindFilterCategory(request.code);
    if (entry == nullptr) {
        result.status = HeadlessFilterStatus::kNoSuchCategory;
        return result;
    }
    const FilterCategory category = CategoryFunction(request.code);
    if (category == nullptr) {
        result.status = HeadlessFilterStatus::kNotBuilt;
        return result;
    }
    CFilterDialog& dialog = theFilterDialog;
    FilterDialogHost* host = dialog.Host();
    // The host is detached from here on and the saved one is reattached before each return below.
    // The two earlier returns leave it untouched.
    dialog.AttachHost(nullptr);

    // 1. The category asks GetLastFilter, which answers the list's selection
    // while the dialog shows the category's key.
    dialog.ResetControls();
    dialog.categoryKey = entry->title;
    dialog.filterList.selection = request.index;
    dialog.restoreFollowsLastFilter = false;

    // 2, 3. Describe and lay out.
    dialog.callbackMode = 0;
    category();
    // The descriptions are copied before layout, exactly as the describe call queued them.
    result.descriptions.assign(dialog.controlQueue, dialog.controlQueue + dialog.controlCount);
    // The key is cleared during layout so no remembered values are found, and it is restored at
    // once afterwards.
    if (!request.rememberedValues) dialog.categoryKey = kNoCategoryKey;
    dialog.LayoutControls();
    dialog.categoryKey = entry->title;
    result.droppedDescriptions = dialog.DroppedDescriptions();
    result.filterNames = dialog.filterList.entries;
    result.defaults = dialog.defaultParams;
    result.defaults.categoryKey = entry->title;
    // With no list registered the count is 0, so every index is reported as no such filter.
    const int32_t listCount = dialog.listsUsed > 0 ? static_cast<int32_t>(dialog.filterList.entries.size()) : 0;
    if (request.index < 0 || request.index >= listCount) {
        result.status = HeadlessFilterStatus::kNoSuchFilter;
        dialog.AttachHost(host);
        return result;
    }
    result.filterName = dialog.filterList.entries[static_cast<size_t>(request.index)];
    if (!FilterBuilt(request.code, request.index)) {
        result.status = HeadlessFilterStatus::kFilterNotBuilt;
        dialog.AttachHost(host);
        return result;
    }

    // 4. Overrides, then the snapshot the category reads.
    for (const FilterOverride& change : request.overrides) ApplyOverride(dialog, change);
    // Links are recomputed after all overrides, before the parameters are read.
    dialog.UpdateLinkMask();
    dialog.ReadParams(&dialog.params);
    result.params = dialog.params;
    FilterController& controller = dialog.Controller();
    if (request.centrePoint) {
        controller.SetCentrePoint(request.centrePoint->first, request.centrePoint->second);
    } else {
        controller.ClearCentrePoint();
    }

    // 5, 6. Queue and run.
    CrtSrand(kCrtStartSeed);
    dialog.engine.wallClock = HasFixedDate() ? FixedDateClock : SystemClock;
    // Captures result and request by reference. The controller's preview run calls it, or it is
    // called directly when there is no image. Either way it records the queue statistics.
    const FilterQueueFunction queue = [&](CFilterEngine& engine) {
        engine.applyRun = request.applyRun;
        dialog.callbackMode = 1;
        category();
        result.queue = MeasureStageQueue(engine);
        if (request.listQueue) result.queueListing = ListFilterQueue(engine);
    };
    if (request.image != nullptr) {
        result.image.reset(controller.Preview(request.image, request.rect.AsArray(), queue));
        result.runFailure = dialog.engine.runFailure;
    } else {
        // With no image, the engine is reset and the queue only built, so statistics and the
        // overflow check still apply.
        dialog.engine.ResetEngine();
        queue(dialog.engine);
    }
    result.alphaWanted = dialog.engine.alphaWanted;
    result.keepDepth = dialog.engine.keepDepth;
    // The run flag and describe mode are reset so the dialog does not stay in run mode after this
    // call.
    dialog.engine.applyRun = 0;
    dialog.callbackMode = 0;
    for (int32_t row = 0; row < kSliderRowCount; ++row) result.rowEnabled[row] = dialog.sliderGroup.RowEnabled(row);

    // An overflow is reported ahead of a missing image.
    if (result.queue.overflows != 0) {
        result.status = HeadlessFilterStatus::kRefused;
    } else if (request.image != nullptr && result.image == nullptr) {
        result.status = HeadlessFilterStatus::kRunFailed;
    } else {
        result.status = HeadlessFilterStatus::kDone;
    }
    dialog.AttachHost(host);
    return result;
}

std::vector<FilterOverride> ExtremeOverrides(const std::vector<FilterControlDesc>& descriptions, int32_t pass) {
    std::vector<FilterOverride> overrides;
    int32_t sliders = 0;
    int32_t checks = 0;
    int32_t combos = 0;
    for (const FilterControlDesc& d : descriptions) {
        switch (d.kind) {
            case kControlSlider:
                ++sliders;
                // Slider overrides are added only in passes 1 and 2, so pass 0 leaves the sliders
                // at their defaults.
                if (pass == 1) overrides.push_back({FilterOverride::Kind::kSlider, sliders, d.minimum});
                if (pass == 2) overrides.push_back({FilterOverride::Kind::kSlider, sliders, d.maximum});
                break;
            case kControlCheckBox:
                ++checks;
                overrides.push_back({FilterOverride::Kind::kCheckBox, checks, d.initialState != 0 ? 0.0 : 1.0});
                break;
            case kControlComboBox: {
                ++combos;
                int32_t last = 0;
                // The last index is the number of semicolons: "a;b;c" gives 2. Null or empty text
                // gives 0.
                for (const char* c = d.text; c != nullptr && *c != 0; ++c) last += *c == ';' ? 1 : 0;
                overrides.push_back({FilterOverride::Kind::kComboBox, combos, static_cast<double>(last)});
                break;
            }
            default:
                break;
        }
    }
    return overrides;
}
