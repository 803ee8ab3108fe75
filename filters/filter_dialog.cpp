/*
 * Runs the one filter dialog: a category function queues control descriptions, the dialog lays
 * them out, remembers their values for each category and filter, and then runs the chosen filter.
 * Run calls PrepareDialog, which calls LayoutControls to consume the queue filled by the Add
 * methods; the laid-out values become defaults and a saved record is laid over them. After the
 * modal loop, ReadParams and SaveParams store the values, and Apply runs if the dialog ended with
 * OK in run mode. paramTable holds, for each title key (compared by pointer), a marker record with
 * the flagged last filter index and one record per filter.
 */
#include "filters/filter_dialog.h"

#include <algorithm>
#include <cstdio>
#include <chrono>
#include <cstring>
#include <new>

#include "imagelib/dib_resize.h"
#include "imagelib/fit_copies.h"
#include "imagelib/progress.h"
#include "resources/app_strings.h"

// The single dialog instance; its constructor clears all state through ResetAll.
CFilterDialog theFilterDialog;

namespace {

// Entries split at every ";", each with the blank it is shown with; no text
// gives one blank entry.
std::vector<std::string> SplitEntries(const char* text) {
    std::vector<std::string> entries;
    if (text == nullptr) {
        entries.emplace_back(" ");
        return entries;
    }
    const char* start = text;
    // Example: "A;B" gives " A" and " B"; "A;" gives " A" and " "; an empty text gives one " ".
    for (const char* p = text;; ++p) {
        if (*p == ';' || *p == '\0') {
            entries.push_back(" " + std::string(start, p));
            if (*p == '\0') break;
            start = p + 1;
        }
    }
    return entries;
}

int32_t ClampIndex(int32_t index, const std::vector<std::string>& entries) {
    // Callers pass lists made by SplitEntries or check for emptiness first, so the upper bound is
    // never below zero. Example: index 7 with three entries gives 2; -1 gives 0.
    return std::clamp<int32_t>(index, 0, static_cast<int32_t>(entries.size()) - 1);
}

bool IsLastFilterRecord(const FilterParams& record, const char* key) {
    // The key is matched by pointer, not by text, so a record belongs only to the same title
    // constant; the low bits of a marker's filterIndex hold the last filter chosen.
    return record.categoryKey == key && (static_cast<uint32_t>(record.filterIndex) & kLastFilterFlag) != 0;
}

bool IsParamRecord(const FilterParams& record, const char* key, int32_t index) {
    // Matches the saved values of filter index under key; callers test IsLastFilterRecord first to
    // tell marker records apart.
    return record.categoryKey == key && record.filterIndex >= 0 && record.filterIndex == index;
}

// GetLastFilter and RestoreParams recover index from this word with kLastFilterIndexMask.
int32_t LastFilterWord(int32_t index) { return static_cast<int32_t>(kLastFilterFlag | static_cast<uint32_t>(index)); }

constexpr int32_t kTrackBelowRange = -987654321;

// The window title: category, its filter count and the running total.
constexpr const char kTitleFormat[] = "%s (%d/%d)ﾌｨﾙﾀｰ";

// Apply's report of the time a run took, in seconds.
constexpr const char kTimeReportFormat[] = "処理時間は %f 秒です。";
// A filter whose name carries this mark runs at full size in speed mode.
constexpr const char kFullSizeMark[] = "※";
// At this zoom or above, Apply runs at full size even in speed mode.
constexpr int32_t kFullZoomPercent = 100;

}  // namespace

// engine is a reference into controller, so controller must be declared before engine and preview
// for this initialiser list to be valid.
CFilterDialog::CFilterDialog() : engine(controller.Engine()), preview(controller) { ResetAll(); }

// Clears everything, the saved parameter table and running filter total included; ResetControls
// alone keeps those and the preview.
void CFilterDialog::ResetAll() {
    ResetControls();
    std::fill(std::begin(paramTable), std::end(paramTable), FilterParams{});
    paramCount = 0;
    lastCategory = nullptr;
    context = nullptr;
    filterName.clear();
    totalFilters = 0;
    created = 0;
    storedValue = 0;
    controller.ClearCentrePoint();
    preview.DropSource();
    preview.fitPicture = PreviewPicture{};
    preview.shown = PreviewPicture{};
    preview.drawnOnce = 0;
    preview.visible = false;
    appliedWidth = appliedHeight = 0;
    statusText.clear();
}

// Returns the layout to empty before a category describes its controls; paramTable, totalFilters
// and the preview survive.
void CFilterDialog::ResetControls() {
    categoryKey = kNoCategoryKey;
    resultMade = 0;
    defaultParams = FilterParams{};
    linkBits1 = linkBits2 = 0;
    buttonColour = kDefaultButtonColour;
    firstPreviewPending = previewDeferred = dialogActive = listChangeBusy = callbackMode = 0;
    filterList = FilterChoiceState{};
    for (FilterChoiceState& box : comboBoxes) box = FilterChoiceState{};
    for (FilterCheckBoxState& box : checkBoxes) box = FilterCheckBoxState{};
    colourButtonShown = false;
    sliderGroup.Reset();
    checkBoxesUsed = comboBoxesUsed = listsUsed = slidersUsed = 0;
    restoreFollowsLastFilter = true;
    layoutDropped = 0;
    title.clear();
    ClearControls();
}

// Returns the previous mode so a caller can put it back; mode 1 is the run mode that Run checks
// before it calls Apply.
int32_t CFilterDialog::EnterCallbackMode() {
    const int32_t mode = callbackMode;
    callbackMode = 1;
    return mode;
}

// Empties the control queue and the working values before a category queues fresh controls.
void CFilterDialog::ClearControls() {
    controlCount = 0;
    buttonMode = 0;
    params = FilterParams{};
    queueDropped = 0;
}

void CFilterDialog::Queue(const FilterControlDesc& description) {
    // Descriptions past kControlQueueSize are only counted, so LayoutControls never sees them.
    if (controlCount >= kControlQueueSize) {
        ++queueDropped;
        return;
    }
    controlQueue[controlCount++] = description;
}

// linkBits travels in flags; LayoutControls moves it into linkBits1 or linkBits2 according to the
// box's place.
void CFilterDialog::AddCheckBox(const char* text, int32_t initialState, uint32_t linkBits, int32_t enabled) {
    FilterControlDesc description{};
    description.kind = kControlCheckBox;
    description.text = text;
    description.flags = linkBits;
    description.initialState = initialState;
    description.enabled = enabled;
    Queue(description);
}

void CFilterDialog::QueueChoice(int32_t kind, const char* entries, int32_t index) {
    FilterControlDesc description{};
    description.kind = kind;
    description.text = entries;
    description.defaultValue = index;
    description.enabled = 1;
    Queue(description);
}

void CFilterDialog::AddComboBox(const char* entries, int32_t index) { QueueChoice(kControlComboBox, entries, index); }

void CFilterDialog::AddFilterList(const char* entries, int32_t index) {
    QueueChoice(kControlFilterList, entries, index);
}

void CFilterDialog::AddSlider(const char* text, int32_t minimum, int32_t maximum, int32_t defaultValue, int32_t step,
                              uint32_t flags, int32_t enabled) {
    // Range, default and step are multiplied by the unit factor before queuing, so the slider
    // group gets values already scaled; with a factor of 0.5, a maximum of 200 would become 100.
    const double unit = SliderUnitFactor(flags);
    FilterControlDesc description{};
    description.kind = kControlSlider;
    description.text = text;
    description.minimum = minimum * unit;
    description.maximum = maximum * unit;
    description.defaultValue = defaultValue * unit;
    description.pageStep = step * unit;
    description.flags = flags;
    description.enabled = enabled;
    Queue(description);
}

// For the open category, the list's selection answers at once. Otherwise a marker for key sets the
// candidate, and only a later record for that index confirms it. Example: marker with index 2
// followed by a record for filter 2 gives 2; a marker with no such record gives 0.
int32_t CFilterDialog::GetLastFilter(const char* key) const {
    if (key == categoryKey) return std::max(filterList.selection, 0);
    int32_t candidate = -1;
    for (int32_t i = 0; i < paramCount; ++i) {
        const FilterParams& record = paramTable[i];
        if (IsLastFilterRecord(record, key)) {
            candidate = record.filterIndex & kLastFilterIndexMask;
        } else if (candidate >= 0 && IsParamRecord(record, key, candidate)) {
            return candidate;
        }
    }
    return 0;
}

void CFilterDialog::FillComboBox(FilterChoiceState& box, const char* entries, int32_t index) {
    box.source = entries;
    // A combo box is split again on every fill, unlike the filter list.
    box.entries = SplitEntries(entries);
    box.selection = ClampIndex(index, box.entries);
}

void CFilterDialog::FillFilterList(const char* entries, int32_t index) {
    // While a change of filter is handled the list keeps what it shows.
    if (listChangeBusy) return;
    // The list is split again only when the source pointer changes, when it holds nothing, or when
    // there is no text, which gives one blank entry.
    if (entries == nullptr || entries != filterList.source || filterList.entries.empty()) {
        filterList.source = entries;
        filterList.entries = SplitEntries(entries);
    }
    filterList.selection = ClampIndex(index, filterList.entries);
}

void CFilterDialog::SetupCheckBox(FilterCheckBoxState& box, const char* text, int32_t state, int32_t enabled) {
    if (text != box.text) box.text = text;
    box.state = state != 0 ? 1 : 0;
    box.enabled = enabled != 0;
}

void CFilterDialog::UpdateColourButton() {
    // Mode 0 is the only mode: the button is emptied, disabled and hidden.
    colourButtonShown = false;
}

// Consumes the queue in order, giving each description the next free place of its kind.
// Descriptions beyond those places, or of unknown kind, are counted in layoutDropped. It then
// hides unused boxes, disables choices with fewer than two entries, takes the laid-out values as
// defaults and lays any saved record over them.
void CFilterDialog::LayoutControls() {
    checkBoxesUsed = comboBoxesUsed = listsUsed = slidersUsed = 0;
    layoutDropped = 0;
    sliderGroup.Reset();
    for (int32_t row = 0; row < kSliderRowCount; ++row) {
        sliderGroup.AddRow(host != nullptr ? host->RowView(row) : nullptr);
    }
    // Redraw stays off while rows are rebuilt and values restored, and comes back on near the end.
    sliderGroup.SetRedraw(false, true);
    for (int32_t row = 0; row < kSliderRowCount; ++row) sliderGroup.EnableRow(row, false);

    for (int32_t i = 0; i < controlCount; ++i) {
        const FilterControlDesc& description = controlQueue[i];
        switch (description.kind) {
            case kControlCheckBox:
                if (checkBoxesUsed >= kCheckBoxCount) break;
                (checkBoxesUsed == 0 ? linkBits1 : linkBits2) = description.flags;
                SetupCheckBox(checkBoxes[checkBoxesUsed++], description.text, description.initialState,
                              description.enabled);
                continue;
            case kControlComboBox:
                if (comboBoxesUsed >= kComboBoxCount) break;
                FillComboBox(comboBoxes[comboBoxesUsed++], description.text, TruncToInt32(description.defaultValue));
                continue;
            case kControlFilterList:
                if (listsUsed >= 1) break;
                ++listsUsed;
                FillFilterList(description.text, TruncToInt32(description.defaultValue));
                continue;
            case kControlSlider: {
                if (slidersUsed >= kSliderRowCount) break;
                const int32_t row = slidersUsed++;
                SliderRowView* view = sliderGroup.RowAt(row).view;
                if (view != nullptr) view->SetTrackPosition(kTrackBelowRange);
                sliderGroup.SetupRow(description.text, description.minimum, description.maximum,
                                     description.defaultValue, description.pageStep, description.flags);
                sliderGroup.EnableRow(row, description.enabled != 0);
                continue;
            }
            default:
                break;
        }
        ++layoutDropped;
    }
    // Places without a check box contribute no link bits.
    if (checkBoxesUsed < 1) linkBits1 = 0;
    if (checkBoxesUsed < 2) linkBits2 = 0;

    UpdateColourButton();
    for (int32_t box = 0; box < kCheckBoxCount; ++box) checkBoxes[box].shown = box < checkBoxesUsed;
    for (int32_t box = 0; box < kComboBoxCount; ++box) {
        FilterChoiceState& combo = comboBoxes[box];
        if (box < comboBoxesUsed) {
            // A choice with one entry, including the single blank entry of no text, stays
            // disabled.
            combo.enabled = combo.entries.size() > 1;
        } else {
            FillComboBox(combo, nullptr, 0);
            combo.enabled = false;
        }
    }
    if (listsUsed > 0) {
        filterList.enabled = filterList.entries.size() > 1;
    } else if (!listChangeBusy) {
        FillFilterList(nullptr, 0);
        filterList.enabled = false;
    }

    // The defaults are the controls as just laid out; params starts equal to them, then
    // RestoreParams lays the saved record over them.
    ReadParams(&defaultParams);
    params = defaultParams;
    RestoreParams();
    sliderGroup.SetRedraw(true, false);
    if (host != nullptr) host->ControlsLaidOut();
}

// A negative selection is read as 0, and each slider stores both its double value and its
// truncated integer.
void CFilterDialog::ReadParams(FilterParams* record) const {
    if (record == nullptr) return;
    record->categoryKey = categoryKey;
    record->checkState1 = checkBoxes[0].state;
    record->checkState2 = checkBoxes[1].state;
    record->filterIndex = std::max(filterList.selection, 0);
    record->comboIndex1 = std::max(comboBoxes[0].selection, 0);
    record->comboIndex2 = std::max(comboBoxes[1].selection, 0);
    record->comboIndex3 = std::max(comboBoxes[2].selection, 0);
    for (int32_t row = 0; row < kSliderRowCount; ++row) {
        const double value = sliderGroup.GetValue(row);
        record->slider[row].sliderValue = value;
        record->slider[row].sliderInt = TruncToInt32(value);
    }
    record->buttonMode = buttonMode;
    record->buttonColour = buttonColour;
}

void CFilterDialog::WriteParams(const FilterParams& record) {
    // No change handler may recompute the preview while the values load.
    const int32_t wasActive = dialogActive;
    dialogActive = 0;
    checkBoxes[0].state = record.checkState1 != 0 ? 1 : 0;
    checkBoxes[1].state = record.checkState2 != 0 ? 1 : 0;
    const int32_t count = static_cast<int32_t>(filterList.entries.size());
    // An index outside the list becomes -1, no selection.
    filterList.selection = record.filterIndex >= 0 && record.filterIndex < count ? record.filterIndex : -1;
    const int32_t combos[kComboBoxCount] = {record.comboIndex1, record.comboIndex2, record.comboIndex3};
    for (int32_t box = 0; box < kComboBoxCount; ++box) {
        FilterChoiceState& combo = comboBoxes[box];
        // A box already at -1 keeps it; every other box takes the saved index, or -1 when that
        // index is out of range.
        if (combo.selection < 0) continue;
        const int32_t entries = static_cast<int32_t>(combo.entries.size());
        combo.selection = combos[box] >= 0 && combos[box] < entries ? combos[box] : -1;
    }
    for (int32_t row = 0; row < kSliderRowCount; ++row) {
        sliderGroup.SetValue(row, record.slider[row].sliderValue, kUpdateTrackBar | kUpdateEdit);
    }
    buttonMode = record.buttonMode;
    buttonColour = record.buttonColour;
    dialogActive = wasActive;
}

// Walks the table once. The category's marker is pointed at the current filter, and a record for
// that filter is overwritten in place, which ends the walk. Because a key's marker is appended
// before its first record, the marker is updated before that return. Otherwise a marker is
// appended if none was met, then params. Example: empty table, key K, filter 3 gives [marker K|3,
// values of K/3].
void CFilterDialog::SaveParams() {
    const int32_t index = params.filterIndex;
    const char* key = categoryKey;
    bool found = false;
    for (int32_t i = 0; i < paramCount; ++i) {
        FilterParams& record = paramTable[i];
        if (IsLastFilterRecord(record, key)) {
            record.filterIndex = LastFilterWord(index);
            found = true;
        } else if (IsParamRecord(record, key, index)) {
            record = params;
            return;
        }
    }
    if (paramCount >= kParamTableGuard) return;
    if (!found) {
        FilterParams& record = paramTable[paramCount++];
        record = FilterParams{};
        record.categoryKey = key;
        record.filterIndex = LastFilterWord(index);
    }
    paramTable[paramCount++] = params;
}

// Starts from the laid-out default filter. A marker met first may switch index to the last filter
// used, unless a list change is under way or restoreFollowsLastFilter is false. The first record
// matching that index is loaded. With no title nothing is loaded, but the link mask is still
// recomputed.
void CFilterDialog::RestoreParams() {
    int32_t index = defaultParams.filterIndex;
    if (categoryKey != nullptr && categoryKey[0] != '\0') {
        for (int32_t i = 0; i < paramCount; ++i) {
            const FilterParams& record = paramTable[i];
            if (IsLastFilterRecord(record, categoryKey)) {
                if (!listChangeBusy && restoreFollowsLastFilter) index = record.filterIndex & kLastFilterIndexMask;
            } else if (IsParamRecord(record, categoryKey, index)) {
                WriteParams(record);
                break;
            }
        }
    }
    UpdateLinkMask();
}

void CFilterDialog::UpdateLinkMask() {
    // Each checked box adds its link bits; example: box 1 checked with bits 0x3 and box 2
    // unchecked give mask 0x3.
    sliderGroup.SetLinkMask((checkBoxes[0].state == 1 ? linkBits1 : 0) | (checkBoxes[1].state == 1 ? linkBits2 : 0));
}

// Keeps the filter now selected, but returns every other control to the laid-out defaults.
void CFilterDialog::ResetToDefaults() {
    defaultParams.filterIndex = std::max(filterList.selection, 0);
    WriteParams(defaultParams);
    UpdateLinkMask();
    if (host != nullptr) host->ControlsLaidOut();
}

void CFilterDialog::SetCheckState(int32_t box, int32_t state) {
    if (box < 0 || box >= kCheckBoxCount) return;
    checkBoxes[box].state = state != 0 ? 1 : 0;
}

void CFilterDialog::SelectComboEntry(int32_t box, int32_t index) {
    if (box < 0 || box >= kComboBoxCount || comboBoxes[box].entries.empty()) return;
    comboBoxes[box].selection = ClampIndex(index, comboBoxes[box].entries);
}

void CFilterDialog::SelectFilterEntry(int32_t index) {
    if (filterList.entries.empty()) return;
    filterList.selection = ClampIndex(index, filterList.entries);
}

// Returns 1 only when the dialog ended with OK while in run mode and Apply made a result.
int32_t CFilterDialog::Run(FilterCategory category, const char* newTitle, int32_t value) {
    resultMade = 0;
    // A call made while a filter change is handled does nothing.
    if (listChangeBusy) return 0;
    if (host == nullptr || (!created && !host->CreateHidden())) {
        // The describe call left run mode set; without a dialog to end it,
        // the next opening would not describe its filter.
        callbackMode = 0;
        return 0;
    }
    created = 1;
    storedValue = value;
    lastCategory = category;
    categoryKey = newTitle;
    // Idle work is suspended for the whole dialog and resumed before the return.
    if (context != nullptr && context->idleSuspend != nullptr) context->idleSuspend(1);
    previewDeferred = 0;
    engine.applyRun = 0;
    linkBits1 = linkBits2 = 0;
    // Progress display is off while the dialog is open and is turned back on before any run.
    ProgressEnable(0);

    PrepareDialog();
    // Set before the modal loop so the first preview and the change handlers act only inside it.
    firstPreviewPending = 1;
    dialogActive = 1;
    resultMade = host->RunModalLoop() == kDialogOk ? 1 : 0;
    ReadParams(&params);
    // The document may rebuild its display picture once the dialog is gone.
    preview.DropSource();
    ProgressEnable(1);
    SaveParams();
    // No selection gives the first entry. filterName keeps the leading blank from SplitEntries,
    // and Apply searches it for the full-size mark.
    const int32_t selected = filterList.selection > 0 ? filterList.selection : 0;
    filterName = selected < static_cast<int32_t>(filterList.entries.size())
                     ? filterList.entries[static_cast<size_t>(selected)]
                     : std::string();
    resultMade = resultMade && callbackMode ? Apply() : 0;
    firstPreviewPending = dialogActive = callbackMode = 0;
    if (context != nullptr && context->idleSuspend != nullptr) context->idleSuspend(0);
    return resultMade;
}

void CFilterDialog::PrepareDialog() {
    LayoutControls();
    PreparePreviewSource();
    UpdateColourButton();
    const int32_t entries = static_cast<int32_t>(filterList.entries.size());
    // The running total grows only while engine.firstOpen is set; example: title T, 5 entries,
    // total 12 gives "T (5/12)" followed by the format's suffix.
    if (engine.firstOpen) totalFilters += entries;
    char text[256];
    std::snprintf(text, sizeof(text), kTitleFormat, categoryKey != nullptr ? categoryKey : "", entries, totalFilters);
    title = text;
    if (host != nullptr) host->SetTitle(title);
}

// Resets the engine and calls lastCategory to queue its stages, then runs them on the current
// image, or on the selection if there is one. The result goes to context->filterResult, and the
// return is 1 only when an image was made.
int32_t CFilterDialog::Apply() {
    if (host != nullptr) host->BeginWait();
    callbackMode = 1;
    engine.applyRun = 1;
    ranOutOfMemory = false;
    PackedDib* result = nullptr;
    DibInfo info{};
    if (context != nullptr) context->filterResult = nullptr;
    if (context != nullptr && lastCategory != nullptr && context->currentImage != nullptr &&
        DibGetInfo(context->currentImage, &info) != 0) {
        engine.ResetEngine();
        lastCategory();
        const auto start = std::chrono::steady_clock::now();
        // Example: speed mode at 25% zoom with no selection and no mark runs a 1000×800 image as
        // 250×200, then scales the result back to 1000×800.
        const bool reduced = context->speedMode != 0 && context->zoomPercent < kFullZoomPercent &&
                             context->selectionRect.IsEmpty() &&
                             filterName.find(kFullSizeMark) == std::string::npos;
        // A run without memory says so; a cancelled or refused one, that it stopped.
        bool outOfMemory = false;
        if (reduced) {
            // The 64-bit product keeps width times zoom from overflowing; example: width 3 at 25%
            // gives 0, raised to 1.
            const int32_t width = std::max<int32_t>(
                static_cast<int32_t>(static_cast<int64_t>(info.width) * context->zoomPercent / kFullZoomPercent), 1);
            const int32_t height = std::max<int32_t>(
                static_cast<int32_t>(static_cast<int64_t>(info.height) * context->zoomPercent / kFullZoomPercent), 1);
            DibPtr small(DibResize(context->currentImage, width, height));
            if (small) {
                appliedWidth = width;
                appliedHeight = height;
                const ImageRect whole;
                // The scaled-down result is freed at the end of the block; only its copy resized
                // back to full size is kept.
                DibPtr made(engine.RunStages(small.get(), whole.AsArray()));
                if (made) result = DibResize(made.get(), info.width, info.height);
                // A failed resize back counts as out of memory; a failed run counts only when the
                // engine reports kOutOfMemory.
                outOfMemory = made ? result == nullptr : engine.runFailure == RunFailure::kOutOfMemory;
            } else {
                outOfMemory = true;
            }
        } else {
            // The applied size is the selection's size when there is a selection, else the whole
            // image.
            appliedWidth = context->selectionRect.IsEmpty() ? info.width : context->selectionRect.Width();
            appliedHeight = context->selectionRect.IsEmpty() ? info.height : context->selectionRect.Height();
            result = engine.RunStages(context->currentImage, context->selectionRect.AsArray());
            outOfMemory = result == nullptr && engine.runFailure == RunFailure::kOutOfMemory;
        }
        const double seconds =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / 1000.0;
        context->filterResult = result;
        ranOutOfMemory = result == nullptr && outOfMemory;
        // Only a run that made a result reports its time.
        if (result != nullptr) {
            char text[128];
            std::snprintf(text, sizeof(text), kTimeReportFormat, seconds);
            statusText = text;
        } else {
            statusText = outOfMemory ? kOutOfMemoryText : kAbortedText;
        }
        if (host != nullptr) host->ShowStatus(statusText);
    }
    // Run mode and the apply flag are cleared whether or not a run took place.
    engine.applyRun = 0;
    callbackMode = 0;
    if (host != nullptr) host->EndWait();
    return result != nullptr ? 1 : 0;
}

// Builds the preview only in run mode, with an image and a ready geometry. It fits the selection,
// or the whole image, into the client area, then gives the preview the fitted bits and the
// document's display bits. If memory runs out while copying, the preview stays hidden and its
// source is dropped.
void CFilterDialog::PreparePreviewSource() {
    preview.visible = false;
    DibInfo info{};
    if (callbackMode && context != nullptr && context->currentImage != nullptr && preview.geometry.Ready() &&
        DibGetInfo(context->currentImage, &info) != 0) {
        const ImageRect box{0, 0, preview.geometry.ClientWidth(), preview.geometry.ClientHeight()};
        const ImageRect& selection = context->selectionRect;
        // Without memory for its copies the dialog works on without a preview.
        try {
            DibPtr fit(DibFitInto(context->currentImage, selection.IsEmpty() ? nullptr : selection.AsArray(),
                                  box.AsArray(), nullptr));
            if (fit && preview.SetFitImageBits(fit.get())) {
                preview.SetImage(context->displayBits, info.width, info.height, selection, kPreviewKeepView);
                preview.visible = true;
            }
        } catch (const std::bad_alloc&) {
            preview.visible = false;
            preview.DropSource();
        }
    }
    // The host is told even when no preview could be made, so it can show the hidden state.
    if (host != nullptr) host->PreviewChanged();
}

// Runs the last category again with the filter name saved by the last Run, without showing the
// dialog; without an image or a category, resultMade stays 0.
void CFilterDialog::RepeatLast() {
    resultMade = 0;
    if (context != nullptr && context->currentImage != nullptr && lastCategory != nullptr) resultMade = Apply();
}
