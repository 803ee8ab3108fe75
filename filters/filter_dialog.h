#pragma once
// CFilterDialog: the one filter dialog's model, toolkit-free. It holds the
// control queue a category fills in describe mode, the state of every
// control (the filter list, two check boxes, three combo boxes and the
// sixteen slider rows of its CSliderGroup), the parameter snapshot the
// categories read in run mode, the per-filter parameter memory and the
// last-filter bookkeeping, and owns the filter engine through its
// FilterController. The window is a view attached as a FilterDialogHost;
// it writes every user change into this model before anything reads it.

#include <cstdint>
#include <string>
#include <vector>

#include "filters/filter_controller.h"
#include "filters/filter_dialog_host.h"
#include "filters/filter_params.h"
#include "filters/filter_preview.h"
#include "filters/image_state.h"
#include "filters/slider_row_group.h"

// A category function: describes its filters or queues one (result unused).
using FilterCategory = int32_t (*)();

// The key of no category: the dialog's key before its first use.
inline constexpr char kNoCategoryKey[] = "";

// A check box's model state.
struct FilterCheckBoxState {
    const char* text = nullptr;   // the label shown (compared by address)
    int32_t state = 0;            // 0 or 1
    bool enabled = false;
    bool shown = false;
};

// A combo box's or the filter list's model state. Entries carry the leading
// blank they are shown with.
struct FilterChoiceState {
    const char* source = nullptr;  // the ";"-separated text filled in, or null
    std::vector<std::string> entries;
    int32_t selection = -1;        // -1: none
    bool enabled = false;
};

class CFilterDialog {
    // First, so that the engine reference below is bound to a built engine.
    FilterController controller;

public:
    CFilterDialog();
    CFilterDialog(const CFilterDialog&) = delete;
    CFilterDialog& operator=(const CFilterDialog&) = delete;

    // Back to the start-up state: empty memory, no last filter, no totals.
    void ResetAll();
    // Empty controls and queue and cleared flags; memory and totals stay.
    void ResetControls();

    void AttachHost(FilterDialogHost* newHost) { host = newHost; }
    FilterDialogHost* Host() const { return host; }

    // Protocol side.
    int32_t EnterCallbackMode();
    void ClearControls();
    void AddCheckBox(const char* text, int32_t initialState, uint32_t linkBits, int32_t enabled);
    void AddComboBox(const char* entries, int32_t index);
    void AddFilterList(const char* entries, int32_t index);
    void AddSlider(const char* text, int32_t minimum, int32_t maximum, int32_t defaultValue, int32_t step,
                   uint32_t flags, int32_t enabled);
    int32_t GetLastFilter(const char* key) const;

    // Layout and parameter records.
    void LayoutControls();
    void ReadParams(FilterParams* record) const;
    void WriteParams(const FilterParams& record);
    void SaveParams();
    void RestoreParams();
    void UpdateLinkMask();
    void FillComboBox(FilterChoiceState& box, const char* entries, int32_t index);
    void FillFilterList(const char* entries, int32_t index);
    void SetupCheckBox(FilterCheckBoxState& box, const char* text, int32_t state, int32_t enabled);

    // The Reset button: the defaults of the filter shown, kept as the last
    // layout read them; the remembered record is untouched until the next save.
    void ResetToDefaults();

    // What a view calls for a user change (and the runner for an override).
    void SetCheckState(int32_t box, int32_t state);        // box 0 or 1; state 0 or 1
    void SelectComboEntry(int32_t box, int32_t index);     // clamped to the entries
    void SelectFilterEntry(int32_t index);                 // clamped to the entries

    // Dialog side.
    int32_t Run(FilterCategory category, const char* title, int32_t value);
    void PrepareDialog();
    // Recomputes the preview with the current controls, unless Ctrl defers it.
    void UpdatePreview();
    int32_t Apply();
    void RepeatLast();

    // Change handlers a view calls; each acts only while the dialog runs.
    // A slider row's control changed: the row follows, and code
    // kEditChangedCode (an edit, the end of a scroll, a spin click) previews.
    void OnSliderChange(const SliderRowView* view, SliderPart part, int32_t code);
    // A check box or combo box changed (the view has written it already).
    void OnOptionChanged();
    // The Reset button: the defaults of the filter shown, then a preview.
    void OnReset();
    // The user picked entry selection of the filter list: the new filter is
    // described and laid out, the old one's values remembered.
    void OnSelchangeFilterList(int32_t selection);
    // The preview control has drawn itself: the first preview runs.
    void OnPreviewDrawn();
    // Polled while the dialog runs: a deferred preview runs once Ctrl is up.
    void OnCtrlPoll();
    // The preview control's view, pan or point changed.
    void OnPreviewNotify();

    FilterController& Controller() { return controller; }
    const std::string& Title() const { return title; }
    // Descriptions queued or assigned beyond the room there is, since the
    // last ClearControls.
    int32_t DroppedDescriptions() const { return queueDropped + layoutDropped; }

    // The engine every category queues on (the controller's).
    CFilterEngine& engine;

    // Parameter model.
    ImageState* context = nullptr;
    std::string filterName;
    int32_t resultMade = 0;
    FilterParams params{};
    FilterParams defaultParams{};
    FilterParams paramTable[kParamTableSize]{};
    int32_t paramCount = 0;
    FilterControlDesc controlQueue[kControlQueueSize]{};
    int32_t controlCount = 0;
    uint32_t linkBits1 = 0;
    uint32_t linkBits2 = 0;
    int32_t buttonMode = 0;
    uint32_t buttonColour = kDefaultButtonColour;
    const char* categoryKey = kNoCategoryKey;
    FilterCategory lastCategory = nullptr;
    int32_t storedValue = 0;    // FilterRunDialog's third value; never read

    // Flags.
    int32_t created = 0;
    int32_t firstPreviewPending = 0;
    int32_t previewDeferred = 0;
    int32_t dialogActive = 0;
    int32_t listChangeBusy = 0;
    int32_t callbackMode = 0;
    int32_t totalFilters = 0;

    // Control state.
    FilterChoiceState filterList;
    FilterChoiceState comboBoxes[kComboBoxCount];
    FilterCheckBoxState checkBoxes[kCheckBoxCount];
    bool colourButtonShown = false;
    CSliderGroup sliderGroup;

    // Layout counters of the last LayoutControls.
    int32_t checkBoxesUsed = 0;
    int32_t comboBoxesUsed = 0;
    int32_t listsUsed = 0;
    int32_t slidersUsed = 0;

    // The preview control's model.
    FilterPreview preview;
    // The last Apply: the size the filter ran on, the status text shown and
    // whether it made no result for want of memory.
    int32_t appliedWidth = 0;
    int32_t appliedHeight = 0;
    std::string statusText;
    bool ranOutOfMemory = false;

    // Off: RestoreParams loads the record of the filter shown, whatever the
    // last-filter record names (the runner's remembered values).
    bool restoreFollowsLastFilter = true;

private:
    void Queue(const FilterControlDesc& description);
    // A combo box or the filter list: entries and the selected index.
    void QueueChoice(int32_t kind, const char* entries, int32_t index);
    void UpdateColourButton();
    // The fitted copy and the source of the preview control, or the
    // control hidden when there is none.
    void PreparePreviewSource();

    FilterDialogHost* host = nullptr;
    std::string title;
    int32_t queueDropped = 0;
    int32_t layoutDropped = 0;
};

// The one filter dialog of the program.
extern CFilterDialog theFilterDialog;
