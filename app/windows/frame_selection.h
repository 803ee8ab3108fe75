#pragma once
// The main frame's selection state and what its option bar, its selection
// menu and the editing view's selection tools do with it: the working,
// committed and undo-copy masks, the rectangle's shape, the similar-colour
// options, the GrowCut seeds and the guard that keeps the four rectangle
// boxes and the selection rectangle from updating each other in a loop.

#include <cstdint>

#include "app/growcut.h"
#include "app/selection_tools.h"
#include "app/view_mapping.h"

class CMainFrame;
struct DisplayBitmap;

class FrameSelection {
public:
    explicit FrameSelection(CMainFrame& frame) : frame_(frame) {}

    SelectionTools tools;
    GrowCutSeeds seeds;

    // The active selection's surroundings now: tool, rectangle, image size.
    SelectionContext Context() const;

    // Clears the working selection when it has coverage and has the display
    // rebuilt.
    void ClearWorkingSelection();
    // Has the display rebuilt and repaints the view with its background.
    void RedrawView();

    // The option bar's commands (ids 61206-61225).
    void OnOptionCommand(int32_t id);
    // The selection menu's commands.
    void OnMenuCommand(int32_t id);
    bool MenuCommandEnabled(int32_t id) const;
    bool CommittedHasCoverage() const { return tools.committed.HasCoverage(); }

    // The rectangle's x, y, width and height into the four boxes, and back.
    void WriteSelectionFields();
    void WriteZeroSelectionFields();
    void ReadSelectionFields();
    // The arrow keys: dx and dy of one key.
    void NudgeSelection(int32_t dx, int32_t dy, bool ctrl, bool shift);

    // GrowCut's buttons.
    void ResetGrowCutSeeds();
    void RunGrowCut();

    // Marching ants into a fresh display bitmap, and their blinking step.
    void DrawOutlines(DisplayBitmap& bitmap);
    bool StepOutlines();
    // Whether either selection has an outline for the ants to march on.
    bool HasOutlines() const { return !tools.working.Outline().empty() || !tools.committed.Outline().empty(); }

    // Limits a filter's result to the active selection before it is
    // committed; source is the image the filter ran on.
    void MergeFilterResult(PackedDib* source, PackedDib* result);

private:
    void MergeIntoCommitted(bool subtract);
    void TransformActive(int32_t id);
    void ToOpacity(int32_t mode);
    // Fills the active selection with the brush colour, or strokes its
    // border with the brush (erasing after the eraser tool).
    void PaintActive(int32_t id);
    void LoadSelection();
    void SaveSelection();
    // After a command that used the rectangle: clears it and its boxes.
    void ForgetRectangle();
    ViewPoint LayerOffset() const;

    CMainFrame& frame_;
    bool fieldsBusy_ = false;
};
