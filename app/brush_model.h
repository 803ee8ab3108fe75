#pragma once
// The brush window's model: the tip library, the current tip as a point
// list in the current colour, the stamp spacing, the ten colour slots with
// the picker's colours and hit tests, and the stroke interpolation. Also the
// selection fill and border stroke that use the brush.

#include <cstdint>
#include <string>
#include <vector>

#include "app/selection_mask.h"
#include "imagelib/brush_stamp.h"
#include "imagelib/packed_dib.h"

constexpr int32_t kBrushTipLimit = 1000;
constexpr int32_t kBrushSlotCount = 10;
constexpr int32_t kBrushSlotCellWidth = 9;
constexpr int32_t kBrushHueStripWidth = 16;
constexpr int32_t kBrushSpacingMax = 50;
constexpr int32_t kBrushSpacingInitial = 5;
constexpr int32_t kBrushDefaultTip = 1;          // the 128-pixel round tip
constexpr int32_t kBrushBorderPointLimit = 65536;  // larger tips do not stroke a border
constexpr int32_t kBrushNoOverride = -1;
constexpr int32_t kBuiltinTipSizes[] = {256, 128, 64, 32, 16, 8, 1};

// Stroke kinds of the eraser.
constexpr int32_t kStrokeErase = 1;
constexpr int32_t kStrokeRestore = 2;

struct BrushColourSlot {
    int32_t hue = 180;         // 0..360 degrees
    int32_t saturation = 50;   // 0..100
    int32_t brightness = 50;   // 0..100: 50 pure, 100 white, 0 black
};

// An 8-bit round tip of size x size whose palette index is the sample (caller owns).
PackedDib* MakeRoundTip(int32_t size);

// Paths of the brush files of a folder: regular files ending in ".abr" in
// any case, names beginning with "." skipped, in byte order of their names.
std::vector<std::string> ListBrushFiles(const std::string& folder);

// The COLORREF (0x00BBGGRR) of a slot's hue, saturation and brightness.
uint32_t SlotColour(const BrushColourSlot& slot);

// Picker colours: the hue strip's row r of h rows, and the pixel (column,
// row) of the saturation-brightness field w x h for the slot's hue.
uint32_t PickerHueRowColour(int32_t row, int32_t height);
uint32_t PickerFieldColour(int32_t hue, int32_t column, int32_t row, int32_t width, int32_t height);

class BrushModel {
public:
    BrushModel();
    ~BrushModel();
    BrushModel(const BrushModel&) = delete;
    BrushModel& operator=(const BrushModel&) = delete;

    // Fills the library with the built-in tips and the tips of the brush
    // files in folder (1000 tips at most) and selects tip 1.
    void LoadBrushes(const std::string& folder);
    // Adds a tip (the model takes it); false (tip freed) when it does not parse or the library is full.
    bool AddTip(PackedDib* tip);
    int32_t TipCount() const { return static_cast<int32_t>(tips_.size()); }
    PackedDib* Tip(int32_t index) const { return tips_[index]; }
    int32_t CurrentTip() const { return currentTip_; }

    // Rebuilds the point list from a tip in the current colour; false when
    // the tip does not parse (the previous list stays).
    bool SelectTip(PackedDib* tip);
    bool SelectTipIndex(int32_t index);
    // The list ends with a record of strength 0; nullptr when there is none.
    const BrushPoint* Points() const { return points_.empty() ? nullptr : points_.data(); }
    int32_t PointCount() const { return pointCount_; }
    int32_t TipWidth() const { return tipWidth_; }
    int32_t TipHeight() const { return tipHeight_; }

    void SetSpacingPosition(int32_t position);
    int32_t SpacingPosition() const { return spacingPosition_; }
    int32_t Spacing() const { return spacing_; }

    // The colour in use: the override, or the current slot's colour.
    uint32_t Colour() const;
    void SetColourOverride(int32_t colour) { colourOverride_ = colour; }
    int32_t ColourOverride() const { return colourOverride_; }
    uint32_t GetSlotColour(int32_t slot) const { return SlotColour(slots_[slot]); }
    BrushColourSlot& Slot(int32_t slot) { return slots_[slot]; }
    int32_t CurrentSlot() const { return currentSlot_; }
    void SetCurrentSlot(int32_t slot);
    // Stores typed values in the current slot, clamped to 0..360 or 0..100.
    void SetHue(int32_t value);
    void SetSaturation(int32_t value);
    void SetBrightness(int32_t value);

    // Hit tests of clicks given relative to the control's top-left corner.
    void ClickSlotStrip(int32_t x);
    // In the picker control of width x height: the field sets saturation and
    // brightness, the hue strip the hue. False when outside both.
    bool ClickPicker(int32_t x, int32_t y, int32_t width, int32_t height);

    // The image points stamped by a stroke segment between two client points
    // of a view at zoom percent with the given scroll position.
    std::vector<SelectionPoint> StrokePoints(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t scrollX,
                                             int32_t scrollY, int32_t zoom) const;
    // The stamp mode of strokes: paint, or the stroke kind with the eraser tool.
    int32_t StampMode() const { return eraser ? strokeKind : kBrushPaint; }

    bool eraser = false;
    int32_t strokeKind = kStrokeErase;
    bool random = true;

private:
    void UpdateSpacing();

    std::vector<PackedDib*> tips_;
    int32_t currentTip_ = kBrushDefaultTip;
    std::vector<BrushPoint> points_;
    int32_t pointCount_ = 0;
    int32_t tipWidth_ = 0;
    int32_t tipHeight_ = 0;
    int32_t spacingPosition_ = kBrushSpacingInitial;
    int32_t spacing_ = 0;
    BrushColourSlot slots_[kBrushSlotCount];
    int32_t currentSlot_ = 0;
    int32_t colourOverride_ = kBrushNoOverride;
};

// Fills the covered pixels of mask inside image (32-bit, changed in place)
// with colour (COLORREF), or erases them; the coverage is the strength.
void FillSelection(PackedDib* image, const CSelectionMask& mask, uint32_t colour, bool erase);
// Stamps the brush along the mask's outline into image (32-bit, in place),
// at most once per spacing x spacing cell. False when nothing was done.
bool StrokeSelectionBorder(PackedDib* image, const std::vector<SelectionPoint>& outline, const BrushModel& brush);
