#pragma once
// The selection state of the main frame and what the selection tools, the
// option bar's selection buttons and the selection commands do with it,
// without the windows: the working selection (what the current tool has
// just made), the committed selection (collected with "追加" and "除外"),
// the copy kept for the option bar's Undo, the rectangle's shape and the
// similar-colour options.

#include <cstdint>
#include <string_view>
#include <vector>

#include "app/selection_mask.h"
#include "app/view_mapping.h"
#include "imagelib/image_rect.h"
#include "imagelib/packed_dib.h"

// Shapes of the rectangle tool, in the shape box's order.
enum RectangleShape : int32_t { kShapeRectangle, kShapeRounded, kShapeEllipse, kShapeDiamond, kShapeStar };
constexpr int32_t kInitialTolerance = 32;

// What the active selection depends on besides the masks.
struct SelectionContext {
    int32_t toolMode = 0;
    ImageRect layerSelectionRect;  // the rectangle tool's rectangle in layer pixels
    int32_t imageWidth = 0;
    int32_t imageHeight = 0;
};

// The rectangle tool's rectangle (layer pixels) in shape as a region.
SelectionRegion ShapeRegion(const ImageRect& rect, int32_t shape);

// A lasso or polygon outline (client points) closed into a polygon in layer
// pixels: each point mapped through scroll and zoom and moved by minus the
// layer offset. Two points become a one-pixel band along their segment.
SelectionRegion OutlineRegion(const std::vector<ViewPoint>& clientPoints, ViewPoint scroll, int32_t zoom,
                              ViewPoint layerOffset);

// The arrow keys' step for the rectangle tool: the grid step when above 1,
// else 8 with Ctrl, else 1, times dx and dy.
ViewPoint NudgeStep(int32_t dx, int32_t dy, int32_t gridStep, bool ctrl);
// Moves rect by step, or with Shift only its right and bottom edges.
ImageRect NudgeRect(ImageRect rect, ViewPoint step, bool shift);

// An edit box's number: optional sign and the leading digits, 0 without any.
int32_t LeadingNumber(std::string_view text);
// The tolerance box's text as a tolerance: clamped to 0..255.
int32_t ToleranceFromText(std::string_view text);

class SelectionTools {
public:
    CSelectionMask working;
    CSelectionMask committed;
    CSelectionMask undoCopy;
    int32_t shape = kShapeRectangle;
    int32_t tolerance = kInitialTolerance;
    int32_t wholeImage = 0;

    // The active selection: the working selection when it has coverage;
    // else, for the rectangle tool with a rectangle (and a shape other than
    // the plain rectangle when shapeOnly is set), the rectangle in its shape
    // made into the working selection (made is set); else the committed one.
    // std::bad_alloc, with nothing changed, when the rectangle's mask finds
    // no memory.
    CSelectionMask& GetSelectionMask(const SelectionContext& context, bool shapeOnly, bool* made);
    // The commands below change the selections all or nothing: one that
    // fails (an image block refused, or std::bad_alloc thrown) leaves the
    // working and committed selections and the undo copy as they were, a
    // working selection made from the rectangle for it gone again and the
    // rectangle for the caller to keep. Each returns true when it changed
    // something; rectangleUsed, set only then, tells the caller to clear the
    // rectangle and its boxes.

    // "追加" (subtract false) and "除外": merges the active selection into the
    // committed one.
    bool MergeIntoCommitted(const SelectionContext& context, bool subtract, bool* rectangleUsed);
    // "ｸﾘｱ": false also when there was no committed selection to clear.
    bool ClearCommitted();
    // The committed selection from a mask file; false also for a file that
    // is no mask.
    bool LoadCommitted(const char* path);
    // "Undo": exchanges the committed selection and the copy.
    void UndoCommitted();

    // The rule of the selection menu's transforming commands.
    bool SelectionCommandEnabled(const SelectionContext& context, bool hasImage) const;
    // Invert or morph (mode 0..3, radius from the dialog) the active
    // selection; a rectangle becomes the working selection and stays. A
    // radius outside 1..255 changes nothing, but the command still runs.
    bool InvertActive(const SelectionContext& context, bool* rectangleUsed);
    bool MorphActive(const SelectionContext& context, int32_t radius, int32_t mode, bool* rectangleUsed);
    // The opacity commands: a new image (caller owns) or nullptr.
    PackedDib* ActiveToAlpha(const SelectionContext& context, PackedDib* image, int32_t mode);
    // Limits a filter's result to the active selection, in place in result.
    void MergeFilterResult(const SelectionContext& context, PackedDib* source, PackedDib* result);

private:
    // The active selection for the commands that keep a rectangle's mask, or
    // nullptr; made as for GetSelectionMask.
    CSelectionMask* KeptSelection(const SelectionContext& context, bool* made);
    // Runs change (which returns false when it cannot be done) on mask as
    // above; made: the working selection was made for the command. The
    // committed selection as it was becomes the undo copy.
    template <typename Change>
    bool ChangeAllOrNothing(CSelectionMask& mask, bool made, Change&& change);
};

// The option bar's push buttons: enabled or not.
bool OptionButtonEnabled(int32_t id, int32_t toolMode, bool committedHasCoverage);
