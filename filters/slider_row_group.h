#pragma once
// CSliderGroup keeps up to sixteen numeric rows of a dialog in step. A row
// is four controls (label, track bar, edit box, spin button) seen through
// SliderRowView; the group holds each row's range, default, value and scale
// as doubles, writes the value into the edit box in the row's format, moves
// the track bar, answers the value from any of the three input controls and
// passes a change on to linked rows. It knows no toolkit: the windowed view
// implements SliderRowView, and tests use a fake one or none at all.

#include <cstdint>
#include <string>

// The four controls of one row as the group drives them.
class SliderRowView {
public:
    virtual ~SliderRowView() = default;
    virtual void SetLabel(const std::string& text) = 0;
    // Track-bar positions run from 0 to maximum; page is one page step.
    virtual void SetTrackRange(int32_t maximum, int32_t page) = 0;
    virtual void SetTrackPosition(int32_t position) = 0;
    virtual int32_t TrackPosition() const = 0;
    virtual void SetEditText(const std::string& text) = 0;
    virtual std::string EditText() const = 0;
    // All four controls together.
    virtual void EnableControls(bool on) = 0;
    virtual bool ControlsEnabled() const = 0;
    // Drawing off while rows are rebuilt; on again shows the row when
    // visible is true and hides it otherwise.
    virtual void SetDrawing(bool on, bool visible) = 0;
};

// Which control of a row sent a notification.
enum class SliderPart { kLabel, kTrackBar, kEdit, kSpin };

// Scroll codes of the spin button: one step up or down.
constexpr int32_t kSpinLineUp = 0;
constexpr int32_t kSpinLineDown = 1;
// The code owners pass for a change of an edit box's text.
constexpr int32_t kEditChangedCode = 8;

// Row flags of SetupRow: the low 16 bits are the link word (low byte link
// group bits, high byte link mode); the two high bits pick the decimals.
constexpr uint32_t kSliderHundredths = 0x40000000u;
constexpr uint32_t kSliderTenths = 0x80000000u;
constexpr uint32_t kSliderLinkWordMask = 0xFFFFu;
constexpr int32_t kLinkModeSame = 1;
constexpr int32_t kLinkModeProportional = 2;

// SetValue update flags.
constexpr int32_t kUpdateTrackBar = 1;
constexpr int32_t kUpdateEdit = 2;

constexpr int32_t kSliderRowCount = 16;

class CSliderGroup {
public:
    struct Row {
        SliderRowView* view = nullptr;
        double minimum = 0;
        double maximum = 0;
        double defaultValue = 0;
        double value = 0;
        double scale = 0;     // track-bar positions per user unit: 100, 10 or 1
        uint32_t linkWord = 0;
        const char* format = nullptr;  // "%.2f", "%.1f" or "%d"; null until configured
        bool enabled = false;          // kept with or without a view; a view mirrors it
    };

    CSliderGroup() { Reset(); }
    virtual ~CSliderGroup() = default;

    // Forgets every row and the link mask; the controls are not touched.
    void Reset();
    // Binds the next row to view (nullptr for a row without controls) and
    // clears it. Ignored when sixteen rows are bound or while busy.
    void AddRow(SliderRowView* view);
    // Disables a bound row's controls and empties its edit box.
    void ClearRow(int32_t row);
    // Configures the next unconfigured bound row. label may be nullptr.
    void SetupRow(const char* label, double minimum, double maximum, double defaultValue, double pageStep,
                  uint32_t flags);

    // The row's value clamped to its range; 0 for a row not configured.
    double GetValue(int32_t row) const;
    // The number typed in the row's edit box, clamped; 0 when not configured.
    double GetEditValue(int32_t row) const;
    // minimum + track-bar position / scale, clamped; 0 when not configured.
    double GetTrackbarValue(int32_t row) const;
    // Stores value clamped to the range and updates the controls the flags
    // name (kUpdateTrackBar, kUpdateEdit). Nothing for a row not configured.
    void SetValue(int32_t row, double value, int32_t updateFlags);

    // The configured row shown through view, or -1.
    int32_t FindRow(const SliderRowView* view) const;
    // Stores the row's enabled flag and mirrors it in the row's controls.
    void EnableRow(int32_t row, bool on);
    // The flag EnableRow stored; false for a row not bound.
    bool RowEnabled(int32_t row) const { return row >= 0 && row < boundCount_ && rows_[row].enabled; }
    void SetRedraw(bool on, bool showAll);
    // A control of view changed (code: spin scroll code, or any code for the
    // track bar and the edit box). Updates the row and its linked rows;
    // returns 1 when view belongs to a configured row, else 0.
    int32_t OnControlNotify(const SliderRowView* view, SliderPart part, int32_t code);

    void SetLinkMask(uint32_t mask) { linkMask_ = mask; }
    uint32_t LinkMask() const { return linkMask_; }
    int32_t BoundCount() const { return boundCount_; }
    int32_t ConfiguredCount() const { return configuredCount_; }
    const Row& RowAt(int32_t row) const { return rows_[row]; }

    // Text of value in a row's format; rows shown as whole numbers truncate.
    static std::string FormatValue(const char* format, double value);

private:
    bool IsConfigured(int32_t row) const { return row >= 0 && row < configuredCount_; }
    double Clamp(int32_t row, double value) const;
    void PropagateLink(int32_t changedRow);

    uint32_t linkMask_ = 0;
    int32_t boundCount_ = 0;
    int32_t configuredCount_ = 0;
    bool busy_ = false;
    Row rows_[kSliderRowCount];
};
