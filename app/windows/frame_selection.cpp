/*
 * Connects the main frame's option bar, selection menu and view to the selection tools. tools
 * holds a committed and a working selection mask, and seeds holds the grow-cut seeds. Each command
 * builds a SelectionContext from the current tool, the layer selection rectangle and the image
 * size. It runs a tool operation, then redraws or commits a new image. After a failed operation,
 * ImageMemoryWatch throws only when memory ran out. The option bar's four rectangle fields mirror
 * the document's selection rectangle, and fieldsBusy_ keeps reads and writes of those fields from
 * overlapping.
 */
#include "app/windows/frame_selection.h"

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <string>

#include <wx/utils.h>

#include "app/brush_model.h"
#include "app/display_bitmap.h"
#include "app/image_memory.h"
#include "app/option_bar_layout.h"
#include "app/save_path.h"
#include "app/windows/main_frame.h"
#include "app/windows/option_bar.h"
#include "app/windows/yem_view.h"
#include "app/yem_doc.h"
#include "platform/dialog_provider.h"
#include "platform/status_messages.h"
#include "resources/app_strings.h"
#include "resources/command_ids.h"

namespace {

constexpr const char kMaskFileFilter[] = "選択領域ファイル(*.msk)|*.msk";
constexpr const char kMaskExtension[] = ".msk";
constexpr const char kRadiusCaption[] = "範囲指定(1～255)";
constexpr const char kRadiusInitialText[] = "1";


// Mode codes for MorphActive: smooth 1, expand 2, shrink 3; any other id gives 0.
int32_t MorphModeOf(int32_t id) {
    switch (id) {
        case kIdSmoothSelection: return 1;
        case kIdExpandSelection: return 2;
        case kIdShrinkSelection: return 3;
        default: return 0;
    }
}

// Opacity modes: add 1, erase 2; any other id, kIdSelectionToOpacity among them, gives 0.
int32_t OpacityModeOf(int32_t id) {
    switch (id) {
        case kIdSelectionAddOpacity: return 1;
        case kIdSelectionEraseOpacity: return 2;
        default: return 0;
    }
}

}  // namespace

// Built fresh on each call, so each operation sees the current tool, rectangle and image size.
SelectionContext FrameSelection::Context() const {
    const CYemDoc& doc = frame_.Document();
    return {frame_.ToolMode(), doc.imageState.layerSelectionRect, doc.imageState.imageInfo.width,
            doc.imageState.imageInfo.height};
}

ViewPoint FrameSelection::LayerOffset() const {
    ViewPoint offset;
    // The document's return value is ignored; the offset shifts the outlines and grow-cut seeds.
    frame_.Document().GetLayerOffset(&offset.x, &offset.y);
    return offset;
}

void FrameSelection::ClearWorkingSelection() {
    // The display is marked dirty only when there was coverage to clear.
    if (!tools.working.HasCoverage()) return;
    tools.working.Clear();
    frame_.Document().displayDirty = 1;
}

void FrameSelection::RedrawView() {
    frame_.Document().displayDirty = 1;
    if (frame_.View() != nullptr) frame_.View()->Refresh(true);
}

void FrameSelection::ForgetRectangle() {
    // The document's rectangle is cleared and the option fields zeroed to match.
    frame_.Document().ClearSelection(false);
    WriteZeroSelectionFields();
}

void FrameSelection::OnOptionCommand(int32_t id) {
    COptionBar* bar = frame_.OptionBar();
    switch (id) {
        case kIdOptionRectX:
        case kIdOptionRectY:
        case kIdOptionRectWidth:
        case kIdOptionRectHeight:
            // A change to any one of the four fields re-reads all four into the rectangle.
            ReadSelectionFields();
            break;
        case kIdOptionGrid:
            // The grid step is at least 1, e.g. an entered 0 or a negative number becomes 1.
            if (frame_.View() != nullptr) frame_.View()->SetGridStep(std::max(bar->GetEditInt(kIdOptionGrid), 1));
            break;
        case kIdOptionTolerance:
            tools.tolerance = ToleranceFromText(bar->GetText(kIdOptionTolerance));
            break;
        case kIdOptionWholeImage:
            tools.wholeImage = bar->IsChecked(kIdOptionWholeImage) ? 1 : 0;
            break;
        case kIdOptionAdd:
            MergeIntoCommitted(false);
            break;
        case kIdOptionSubtract:
            MergeIntoCommitted(true);
            break;
        case kIdOptionClear:
            if (tools.committed.HasCoverage()) {
                DocWaitCursor wait;
                const ImageMemoryWatch memory;
                // ThrowIfRanOut throws before the redraw when memory ran out; any other failure
                // still redraws.
                if (!tools.ClearCommitted()) memory.ThrowIfRanOut();
                RedrawView();
            }
            break;
        case kIdOptionShape:
            // A negative selection index, meaning nothing chosen, becomes shape 0.
            tools.shape = std::max(bar->GetSelection(kIdOptionShape), 0);
            if (frame_.View() != nullptr) frame_.View()->Refresh(true);
            break;
        case kIdOptionUndo:
            tools.UndoCommitted();
            RedrawView();
            break;
        case kIdOptionResetSeeds:
            ResetGrowCutSeeds();
            // Refresh(false) repaints without erasing the background.
            if (frame_.View() != nullptr) frame_.View()->Refresh(false);
            break;
        case kIdOptionCutOut:
            RunGrowCut();
            if (frame_.View() != nullptr) frame_.View()->Refresh(false);
            break;
        default:
            break;
    }
}

void FrameSelection::MergeIntoCommitted(bool subtract) {
    DocWaitCursor wait;
    bool rectangleUsed = false;
    const ImageMemoryWatch memory;
    // A failure that is not a memory shortage throws nothing, and the view still redraws.
    if (!tools.MergeIntoCommitted(Context(), subtract, &rectangleUsed)) memory.ThrowIfRanOut();
    // When the merge consumed the rectangle, the rectangle and its fields are cleared.
    if (rectangleUsed) ForgetRectangle();
    RedrawView();
}

bool FrameSelection::MenuCommandEnabled(int32_t id) const {
    return tools.SelectionCommandEnabled(Context(), frame_.Document().HasImage());
}

void FrameSelection::OnMenuCommand(int32_t id) {
    switch (id) {
        case kIdInvertSelection:
        case kIdFeatherSelection:
        case kIdSmoothSelection:
        case kIdExpandSelection:
        case kIdShrinkSelection:
            TransformActive(id);
            break;
        case kIdSelectionAddOpacity:
        case kIdSelectionEraseOpacity:
        case kIdSelectionToOpacity:
            ToOpacity(OpacityModeOf(id));
            break;
        case kIdStrokeSelectionBorder:
        case kIdFillSelection:
            PaintActive(id);
            break;
        case kIdLoadSelection:
            LoadSelection();
            break;
        case kIdSaveSelection:
            SaveSelection();
            break;
        default:
            break;
    }
}

void FrameSelection::TransformActive(int32_t id) {
    // A disabled command returns here before any prompt appears.
    if (!MenuCommandEnabled(id)) return;
    int32_t radius = 0;
    if (id != kIdInvertSelection) {
        // Every transform but invert first asks for a radius; cancelling the prompt ends the
        // command.
        const std::optional<std::string> text = frame_.Ui().EnterText(kRadiusCaption, kRadiusInitialText);
        if (!text) return;
        // The radius comes from the start of the entered text through LeadingNumber.
        radius = LeadingNumber(*text);
    }
    DocWaitCursor wait;
    bool rectangleUsed = false;
    const ImageMemoryWatch memory;
    const bool done = id == kIdInvertSelection ? tools.InvertActive(Context(), &rectangleUsed)
                                               : tools.MorphActive(Context(), radius, MorphModeOf(id), &rectangleUsed);
    if (!done) {
        // Not done for want of memory: the selections and the rectangle are
        // as they were.
        memory.ThrowIfRanOut();
        return;
    }
    RedrawView();
    // The shape stays as the working selection; the rectangle goes.
    if (rectangleUsed) ForgetRectangle();
}

void FrameSelection::ToOpacity(int32_t mode) {
    CYemDoc& doc = frame_.Document();
    // All three opacity modes check enablement against kIdSelectionToOpacity.
    if (!MenuCommandEnabled(kIdSelectionToOpacity)) return;
    DocWaitCursor wait;
    PackedDib* result =
        MakeImageOrThrow([&] { return tools.ActiveToAlpha(Context(), doc.imageState.currentImage, mode); });
    // A null result commits nothing.
    if (result != nullptr) doc.CommitImage(result);
}

void FrameSelection::PaintActive(int32_t id) {
    CYemDoc& doc = frame_.Document();
    if (!MenuCommandEnabled(id)) return;
    BrushModel& brush = frame_.Brush();
    // Stroking is refused when the brush has more than kBrushBorderPointLimit points.
    if (id == kIdStrokeSelectionBorder && brush.PointCount() > kBrushBorderPointLimit) return;
    DocWaitCursor wait;
    // The mask and the copy to paint into; their want of memory is told once
    // the working selection made for the command is gone again.
    const ImageMemoryWatch memory;
    bool made = false;
    // made says GetSelectionMask built a working selection for this command only; it is cleared
    // again below.
    CSelectionMask& active = tools.GetSelectionMask(Context(), false, &made);
    DibPtr copy;
    const auto copyCurrent = [&] { copy.reset(DibDuplicate(doc.imageState.currentImage, kDibDupTo32)); };
    if (id == kIdStrokeSelectionBorder) {
        // The outline is built on demand, only when the mask covers something and has no outline
        // yet.
        if (active.HasCoverage() && active.Outline().empty()) active.BuildOutline();
        if (!active.Outline().empty()) {
            copyCurrent();
            // A failed stroke drops the copy, so nothing is committed and the memory check below
            // runs.
            if (copy && !StrokeSelectionBorder(copy.get(), active.Outline(), brush)) copy.reset();
        }
    } else {
        const ImageRect r = active.Rect();
        const DibInfo& info = doc.imageState.imageInfo;
        // The fill runs only when the mask's rectangle overlaps the image, e.g. a mask starting at
        // left 500 on a 400-pixel-wide image is skipped.
        if (active.HasCoverage() && r.left < info.width && r.top < info.height && r.right > 0 && r.bottom > 0) {
            copyCurrent();
            const uint32_t colour = brush.GetSlotColour(brush.CurrentSlot());
            // The slot colour becomes the document's drawing colour even when the copy could not
            // be made.
            doc.imageState.drawingColour = colour;
            if (copy) FillSelection(copy.get(), active, colour, brush.eraser);
        }
    }
    if (made) tools.working.Clear();
    // No copy means nothing was painted or a step failed; only a memory shortage turns into an
    // exception.
    if (!copy) memory.ThrowIfRanOut();
    if (copy) doc.CommitImage(copy.release());
}

void FrameSelection::LoadSelection() {
    const std::optional<std::filesystem::path> path = Dialogs().OpenFile("", kMaskFileFilter, {});
    if (!path) return;
    const ImageMemoryWatch memory;
    // A file that loads replaces the committed selection; a failure other than memory passes in
    // silence.
    if (tools.LoadCommitted(path->string().c_str())) {
        RedrawView();
    } else {
        memory.ThrowIfRanOut();
    }
}

void FrameSelection::SaveSelection() {
    // Without committed coverage there is nothing to save.
    if (!tools.committed.HasCoverage()) return;
    std::optional<std::filesystem::path> path = Dialogs().SaveFile("", kMaskFileFilter, {});
    if (!path) return;
    // A name without an extension gets .msk, e.g. "area" becomes "area.msk".
    if (path->extension().empty()) *path += kMaskExtension;
    std::error_code error;
    // An existing file is overwritten only after the user agrees; a failed existence check counts
    // as "does not exist".
    if (std::filesystem::exists(*path, error) && !frame_.Ui().AskYesNo(path->string() + kOverwriteQuestion)) return;
    bool saved = false;
    int saveError = 0;
    {
        DocWaitCursor wait;
        // errno is cleared just before the write and read just after it, so the message reports
        // the write's own error code.
        errno = 0;
        saved = tools.committed.WriteMaskFile(path->string().c_str()) != 0;
        saveError = errno;
    }
    if (!saved) frame_.Ui().ShowMessage(SaveFailedMessage(saveError));
}

void FrameSelection::WriteSelectionFields() {
    CYemDoc& doc = frame_.Document();
    // While fieldsBusy_ is set, a read or write of the fields that starts in the middle of another
    // returns at once.
    if (!doc.HasImage() || fieldsBusy_ || frame_.OptionBar() == nullptr) return;
    fieldsBusy_ = true;
    const ImageRect& r = doc.imageState.selectionRect;
    COptionBar* bar = frame_.OptionBar();
    bar->SetEditInt(kIdOptionRectX, r.left);
    bar->SetEditInt(kIdOptionRectY, r.top);
    // The fields show width and height, e.g. left 10 and right 50 give a width of 40.
    bar->SetEditInt(kIdOptionRectWidth, r.right - r.left);
    bar->SetEditInt(kIdOptionRectHeight, r.bottom - r.top);
    fieldsBusy_ = false;
}

void FrameSelection::WriteZeroSelectionFields() {
    if (fieldsBusy_ || frame_.OptionBar() == nullptr) return;
    fieldsBusy_ = true;
    for (int32_t id : {kIdOptionRectX, kIdOptionRectY, kIdOptionRectWidth, kIdOptionRectHeight}) {
        frame_.OptionBar()->SetEditInt(id, 0);
    }
    fieldsBusy_ = false;
}

void FrameSelection::ReadSelectionFields() {
    CYemDoc& doc = frame_.Document();
    if (!doc.HasImage() || fieldsBusy_ || frame_.OptionBar() == nullptr || frame_.View() == nullptr) return;
    fieldsBusy_ = true;
    COptionBar* bar = frame_.OptionBar();
    const int32_t x = bar->GetEditInt(kIdOptionRectX);
    const int32_t y = bar->GetEditInt(kIdOptionRectY);
    // Sums are widened to 64 bits and clamped to the int32_t range, e.g. x 2147483000 plus width
    // 1000 gives right INT32_MAX instead of wrapping around.
    const int64_t right = static_cast<int64_t>(x) + bar->GetEditInt(kIdOptionRectWidth);
    const int64_t bottom = static_cast<int64_t>(y) + bar->GetEditInt(kIdOptionRectHeight);
    doc.imageState.selectionRect = {x, y, static_cast<int32_t>(std::clamp<int64_t>(right, INT32_MIN, INT32_MAX)),
                                    static_cast<int32_t>(std::clamp<int64_t>(bottom, INT32_MIN, INT32_MAX))};
    // The rectangle is snapped before the repaint.
    frame_.View()->SnapSelection();
    frame_.View()->Refresh(true);
    fieldsBusy_ = false;
}

void FrameSelection::NudgeSelection(int32_t dx, int32_t dy, bool ctrl, bool shift) {
    // With the text tool the arrows move the text; with any tool other than rectangle nothing
    // moves.
    if (frame_.ToolMode() == kIdToolText) {
        frame_.Text().Nudge(dx, dy, ctrl);
        return;
    }
    if (frame_.ToolMode() != kIdToolRectangle || frame_.View() == nullptr) return;
    CYemDoc& doc = frame_.Document();
    // NudgeStep derives the step from dx, dy, the view's grid step and ctrl; shift is passed to
    // NudgeRect.
    const ViewPoint step = NudgeStep(dx, dy, frame_.View()->GridStep(), ctrl);
    doc.imageState.selectionRect = NudgeRect(doc.imageState.selectionRect, step, shift);
    frame_.View()->SnapSelection();
    // The fields are rewritten so the option bar follows the moved rectangle.
    WriteSelectionFields();
    frame_.View()->Refresh(true);
}

void FrameSelection::ResetGrowCutSeeds() { seeds.Reset(); }

// Runs grow-cut over the current image from the stored seeds, shifted by the layer offset; the
// result replaces the image, and the status bar shows the outcome's text.
void FrameSelection::RunGrowCut() {
    CYemDoc& doc = frame_.Document();
    if (!doc.HasImage()) return;
    const ViewPoint offset = LayerOffset();
    GrowCutOutcome outcome;
    PackedDib* result = nullptr;
    {
        DocWaitCursor wait;
        result = MakeImageOrThrow(
            [&] { return ::RunGrowCut(doc.imageState.currentImage, seeds, offset.x, offset.y, &outcome); });
    }
    wxStatusBar* bar = frame_.GetStatusBar();
    // A cancelled run shows the cancelled text and commits nothing.
    if (outcome.status == GrowCutStatus::kCancelled) {
        SetStatusPaneNow(bar, kCancelledText);
        return;
    }
    // With no result and no cancel, the status bar is left as it was.
    if (result == nullptr) return;
    SetStatusPaneNow(bar, outcome.statusText);
    doc.CommitImage(result);
}

void FrameSelection::DrawOutlines(DisplayBitmap& bitmap) {
    const int32_t tool = frame_.ToolMode();
    // No outlines are drawn with the text or brush tool.
    if (tool == kIdToolText || tool == kIdToolBrush) return;
    const ViewPoint offset = LayerOffset();
    // The committed outline is drawn first and the working one over it, each with its own style
    // code, both shifted by the layer offset.
    tools.committed.DrawOutline(bitmap.bits.data(), bitmap.width, bitmap.height, 2, offset.x, offset.y);
    tools.working.DrawOutline(bitmap.bits.data(), bitmap.width, bitmap.height, 1, offset.x, offset.y);
}

bool FrameSelection::StepOutlines() {
    DisplayBitmap* bitmap = frame_.Document().imageState.displayBitmap;
    // Without a display bitmap there is nothing to step, and false is returned.
    if (bitmap == nullptr) return false;
    const ViewPoint offset = LayerOffset();
    // Both masks are stepped with style 0; changed is true if either reports a change.
    bool changed = tools.working.DrawOutline(bitmap->bits.data(), bitmap->width, bitmap->height, 0, offset.x,
                                             offset.y) != 0;
    changed |= tools.committed.DrawOutline(bitmap->bits.data(), bitmap->width, bitmap->height, 0, offset.x,
                                           offset.y) != 0;
    return changed;
}

void FrameSelection::MergeFilterResult(PackedDib* source, PackedDib* result) {
    // Forwards the filter result to the tools with the current context.
    tools.MergeFilterResult(Context(), source, result);
}
