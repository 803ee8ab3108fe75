#pragma once
// The tool-option bar as data: its controls (id, kind, width, texts) and,
// per tool, the slots that follow the eight tool buttons. A slot is a
// control id or kOptionGap, a 12-pixel separator.

#include <cstdint>
#include <span>

constexpr int32_t kOptionGap = 0;
constexpr int32_t kOptionGapWidth = 12;

constexpr int32_t kIdOptionRectX = 61206;
constexpr int32_t kIdOptionRectY = 61207;
constexpr int32_t kIdOptionRectWidth = 61208;
constexpr int32_t kIdOptionRectHeight = 61209;
constexpr int32_t kIdOptionGrid = 61210;
constexpr int32_t kIdOptionFontName = 61211;
constexpr int32_t kIdOptionFontStyle = 61212;
constexpr int32_t kIdOptionFontSize = 61213;
constexpr int32_t kIdOptionVertical = 61214;
constexpr int32_t kIdOptionText = 61215;
constexpr int32_t kIdOptionTolerance = 61216;
constexpr int32_t kIdOptionWholeImage = 61217;
constexpr int32_t kIdOptionAdd = 61218;
constexpr int32_t kIdOptionSubtract = 61219;
constexpr int32_t kIdOptionClear = 61220;
constexpr int32_t kIdOptionShape = 61221;
constexpr int32_t kIdOptionUndo = 61222;
constexpr int32_t kIdOptionCommitText = 61223;
constexpr int32_t kIdOptionResetSeeds = 61224;
constexpr int32_t kIdOptionCutOut = 61225;

enum class OptionKind { kEdit, kMultiLineEdit, kDropList, kDropCombo, kCheckBox, kButton };

struct OptionControl {
    int32_t id;
    OptionKind kind;
    int32_t width;
    const char* text;    // label, or the items separated by ";" ("" for a list filled at run time)
    const char* prompt;  // status-bar text
    const char* tip;
};

std::span<const OptionControl> OptionControls();
const OptionControl* FindOptionControl(int32_t id);
// The slots of tool's layout; empty for the brush and the eraser.
std::span<const int32_t> OptionLayout(int32_t toolId);

// The widest text a number field of the bar holds: "-8192" for the
// selection's position, "8192" for its size, "255" for the tolerance.
const char* OptionWidestValue(int32_t id);
