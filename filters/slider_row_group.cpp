/*
 * Keeps the values of up to sixteen dialog rows in step across each row's track bar, edit box and
 * spin button. Rows are bound to views by AddRow and then configured by SetupRow, both in order,
 * so configured rows are always a prefix of the bound ones. Each value is a double clamped to its
 * row's range, while the track bar holds an integer offset from the minimum times the row's scale.
 * The busy_ flag is set around the group's own writes, so notifications those writes raise come
 * back to OnControlNotify and are dropped. A change from one control is written to the row's other
 * controls and then passed to linked rows.
 */
#include "filters/slider_row_group.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "imagelib/numeric.h"

namespace {

// Row::format points at one of these, and FormatValue compares the text rather than the pointer.
constexpr const char kFormatHundredths[] = "%.2f";
constexpr const char kFormatTenths[] = "%.1f";
constexpr const char kFormatWhole[] = "%d";

// The text as the run-time library's atof reads it (leading blanks, an
// optional sign, then as much of a number as there is), independent of the
// locale the toolkit may have set; 0 when there is no number.
double ParseReal(const std::string& text) {
    size_t start = 0;
    while (start < text.size() && std::isspace(static_cast<unsigned char>(text[start]))) ++start;
    // from_chars takes a '-' itself but rejects a leading '+', which atof accepts, so the '+' is
    // skipped here.
    if (start < text.size() && text[start] == '+') ++start;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data() + start, text.data() + text.size(), value);
    // Text with no digits, or out of double's range, is an error and gives 0; typed "nan" also
    // gives 0, and "inf" reaches Clamp as infinity.
    if (error != std::errc() || std::isnan(value)) return 0;
    return value;
}

// The text as atoi reads it; numbers beyond 64 bits saturate.
double ParseWhole(const std::string& text) {
    // strtoll skips leading blanks and stops at the first non-digit, so "2.5" reads as 2.
    return static_cast<double>(std::strtoll(text.c_str(), nullptr, 10));
}

}  // namespace

std::string CSliderGroup::FormatValue(const char* format, double value) {
    char buffer[64];
    std::to_chars_result written{};
    // A null format is shown as a whole number.
    const std::string_view name = format != nullptr ? format : kFormatWhole;
    if (name == kFormatHundredths) {
        written = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::fixed, 2);
    } else if (name == kFormatTenths) {
        written = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::fixed, 1);
    } else {
        written = std::to_chars(buffer, buffer + sizeof(buffer), TruncToInt32(value));
    }
    // A value too long for 64 characters (1e300 with two decimals) gives an empty string.
    if (written.ec != std::errc()) return std::string();
    return std::string(buffer, written.ptr);
}

void CSliderGroup::Reset() {
    linkMask_ = 0;
    boundCount_ = 0;
    configuredCount_ = 0;
    busy_ = false;
    for (Row& row : rows_) row = Row{};
}

void CSliderGroup::AddRow(SliderRowView* view) {
    if (busy_ || boundCount_ >= kSliderRowCount) return;
    rows_[boundCount_].view = view;
    ++boundCount_;
    // The index is taken after the increment, because ClearRow ignores rows at or past
    // boundCount_.
    ClearRow(boundCount_ - 1);
}

void CSliderGroup::ClearRow(int32_t row) {
    if (row < 0 || row >= boundCount_) return;
    rows_[row].enabled = false;
    if (rows_[row].view == nullptr) return;
    rows_[row].view->EnableControls(false);
    rows_[row].view->SetEditText(std::string());
}

void CSliderGroup::SetupRow(const char* label, double minimum, double maximum, double defaultValue,
                            double pageStep, uint32_t flags) {
    if (busy_ || configuredCount_ >= boundCount_) return;
    busy_ = true;
    Row& row = rows_[configuredCount_];
    // Swapped bounds are accepted: minimum 10, maximum 0 gives the range 0..10, and the default is
    // clamped into it.
    row.minimum = std::fmin(minimum, maximum);
    row.maximum = std::fmax(minimum, maximum);
    row.defaultValue = std::fmin(std::fmax(defaultValue, row.minimum), row.maximum);
    row.linkWord = flags & kSliderLinkWordMask;
    if ((flags & kSliderHundredths) != 0) {
        row.format = kFormatHundredths;
        row.scale = 100;
    } else if ((flags & kSliderTenths) != 0) {
        row.format = kFormatTenths;
        row.scale = 10;
    } else {
        row.format = kFormatWhole;
        row.scale = 1;
    }
    row.value = row.defaultValue;
    row.enabled = true;
    if (row.view != nullptr) {
        if (label != nullptr) row.view->SetLabel(label);
        // Minimum -1, maximum 1 with hundredths gives 200 positions, and a page step of 0.1 gives
        // 10.
        row.view->SetTrackRange(TruncToInt32((row.maximum - row.minimum) * row.scale),
                                TruncToInt32(pageStep * row.scale));
        row.view->EnableControls(true);
    }
    // The count is raised before SetValue, which ignores rows not yet configured.
    ++configuredCount_;
    SetValue(configuredCount_ - 1, row.defaultValue, kUpdateTrackBar | kUpdateEdit);
    busy_ = false;
}

// NaN passes through unchanged, since both comparisons are false.
double CSliderGroup::Clamp(int32_t row, double value) const {
    const Row& r = rows_[row];
    if (value < r.minimum) return r.minimum;
    if (value > r.maximum) return r.maximum;
    return value;
}

double CSliderGroup::GetValue(int32_t row) const {
    return IsConfigured(row) ? Clamp(row, rows_[row].value) : 0;
}

double CSliderGroup::GetEditValue(int32_t row) const {
    if (!IsConfigured(row)) return 0;
    const Row& r = rows_[row];
    if (r.view == nullptr) return Clamp(row, r.value);
    const std::string text = r.view->EditText();
    // Whole-number rows parse as integers, so a typed fraction is dropped before clamping.
    return Clamp(row, r.scale != 1 ? ParseReal(text) : ParseWhole(text));
}

double CSliderGroup::GetTrackbarValue(int32_t row) const {
    if (!IsConfigured(row)) return 0;
    const Row& r = rows_[row];
    if (r.view == nullptr) return Clamp(row, r.value);
    // Position 150 with minimum -1 and scale 100 gives 0.5.
    return Clamp(row, r.minimum + r.view->TrackPosition() / r.scale);
}

void CSliderGroup::SetValue(int32_t row, double value, int32_t updateFlags) {
    if (!IsConfigured(row)) return;
    Row& r = rows_[row];
    // NaN is stored as the minimum.
    r.value = Clamp(row, std::isnan(value) ? r.minimum : value);
    if (r.view == nullptr) return;
    if ((updateFlags & kUpdateTrackBar) != 0) {
        r.view->SetTrackPosition(TruncToInt32((r.value - r.minimum) * r.scale));
    }
    if ((updateFlags & kUpdateEdit) != 0) {
        // Writing the text raises the edit's change notification, which
        // comes back while busy is set and is ignored.
        const bool wasBusy = busy_;
        busy_ = true;
        r.view->SetEditText(FormatValue(r.format, r.value));
        busy_ = wasBusy;
    }
}

int32_t CSliderGroup::FindRow(const SliderRowView* view) const {
    if (view == nullptr) return -1;
    // Only configured rows are searched, so notifications from a bound but unconfigured row return
    // 0.
    for (int32_t i = 0; i < configuredCount_; ++i) {
        if (rows_[i].view == view) return i;
    }
    return -1;
}

void CSliderGroup::EnableRow(int32_t row, bool on) {
    if (row < 0 || row >= boundCount_) return;
    rows_[row].enabled = on;
    if (rows_[row].view == nullptr) return;
    rows_[row].view->EnableControls(on);
}

void CSliderGroup::SetRedraw(bool on, bool showAll) {
    if (busy_) return;
    busy_ = true;
    for (int32_t i = 0; i < boundCount_; ++i) {
        SliderRowView* view = rows_[i].view;
        if (view == nullptr) continue;
        const bool enabled = view->ControlsEnabled();
        // While busy_ is set, the notifications these writes raise are ignored; disabled
        // configured rows have their track bars put back to 0.
        if (on && !enabled && i < configuredCount_) view->SetTrackPosition(0);
        view->SetDrawing(on, showAll || enabled);
    }
    busy_ = false;
}

int32_t CSliderGroup::OnControlNotify(const SliderRowView* view, SliderPart part, int32_t code) {
    if (busy_ || view == nullptr) return 0;
    busy_ = true;
    const int32_t row = FindRow(view);
    if (row < 0) {
        // busy_ must be cleared on this early return, or every later notification would be
        // dropped.
        busy_ = false;
        return 0;
    }
    Row& r = rows_[row];
    switch (part) {
        case SliderPart::kTrackBar:
            SetValue(row, GetTrackbarValue(row), kUpdateEdit);
            break;
        case SliderPart::kEdit:
            // Only the track bar moves, which leaves the edit text as the user typed it.
            SetValue(row, GetEditValue(row), kUpdateTrackBar);
            break;
        case SliderPart::kSpin: {
            double value = r.value;
            // One step is one track position, so 0.01 for hundredths; other codes keep the value
            // but still rewrite both controls.
            if (code == kSpinLineUp) value += 1 / r.scale;
            if (code == kSpinLineDown) value -= 1 / r.scale;
            SetValue(row, value, kUpdateTrackBar | kUpdateEdit);
            break;
        }
        case SliderPart::kLabel:
            break;
    }
    // This also runs for the label, and partners are updated through SetValue, which does not
    // propagate again.
    if (r.linkWord != 0) PropagateLink(row);
    busy_ = false;
    return 1;
}

void CSliderGroup::PropagateLink(int32_t changedRow) {
    const Row& changed = rows_[changedRow];
    const int32_t mode = static_cast<int32_t>((changed.linkWord >> 8) & 0xFF);
    for (int32_t i = 0; i < configuredCount_; ++i) {
        const Row& other = rows_[i];
        // A partner must carry the same link word and have one of its group bits in linkMask_, so
        // a zero mask links nothing.
        if (i == changedRow || (other.linkWord & linkMask_) == 0 || other.linkWord != changed.linkWord) continue;
        if (mode == kLinkModeSame) {
            SetValue(i, changed.value, kUpdateTrackBar | kUpdateEdit);
        } else if (mode == kLinkModeProportional) {
            // A row whose default is 0 gives no ratio; its partners keep their values.
            if (changed.defaultValue == 0) continue;
            // Changed default 50 and value 75 with a partner default of 20 gives the partner 30,
            // clamped to its range.
            SetValue(i, changed.value * (other.defaultValue / changed.defaultValue),
                     kUpdateTrackBar | kUpdateEdit);
        }
    }
}
