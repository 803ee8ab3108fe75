#include "app/selection_tools.h"

#include <algorithm>
#include <cstdlib>

#include "app/image_memory.h"
#include "app/option_bar_layout.h"
#include "resources/command_ids.h"

SelectionRegion ShapeRegion(const ImageRect& rect, int32_t shape) {
    SelectionRegion region;
    const int32_t e = std::min(rect.Width(), rect.Height()) / 4;
    // The curved shapes and the polygons take a box one pixel larger to the
    // right and below (and above for the polygons), so that they reach the
    // rectangle's last column and row.
    const ImageRect grown{rect.left, rect.top, rect.right + 1, rect.bottom + 1};
    const ImageRect polygonBox{rect.left, rect.top - 1, rect.right + 1, rect.bottom + 1};
    switch (shape) {
        case kShapeRounded:
            region.kind = RegionKind::kRoundRect;
            region.box = grown;
            region.cornerWidth = e;
            region.cornerHeight = e;
            break;
        case kShapeEllipse:
            region.kind = RegionKind::kEllipse;
            region.box = grown;
            break;
        case kShapeDiamond:
            region.kind = RegionKind::kPolygon;
            region.points = DiamondPoints(polygonBox);
            break;
        case kShapeStar:
            region.kind = RegionKind::kPolygon;
            region.points = StarPoints(polygonBox);
            break;
        default:
            region.kind = RegionKind::kRectangle;
            region.box = rect;
            break;
    }
    return region;
}

SelectionRegion OutlineRegion(const std::vector<ViewPoint>& clientPoints, ViewPoint scroll, int32_t zoom,
                              ViewPoint layerOffset) {
    SelectionRegion region;
    region.kind = RegionKind::kPolygon;
    for (const ViewPoint& client : clientPoints) {
        const ViewPoint image = ClientToImagePoint(client, scroll, zoom);
        region.points.push_back({image.x - layerOffset.x, image.y - layerOffset.y});
    }
    // Two points make a band one image pixel wide: down along a flat
    // segment, right along a steep one. Made after the mapping so that the
    // band keeps its width at every zoom.
    if (region.points.size() == 2) {
        const SelectionPoint a = region.points[0];
        const SelectionPoint b = region.points[1];
        const bool flat = std::abs(b.x - a.x) >= std::abs(b.y - a.y);
        const int32_t dx = flat ? 0 : 1;
        const int32_t dy = flat ? 1 : 0;
        region.points.push_back({b.x + dx, b.y + dy});
        region.points.push_back({a.x + dx, a.y + dy});
    }
    return region;
}

ViewPoint NudgeStep(int32_t dx, int32_t dy, int32_t gridStep, bool ctrl) {
    const int32_t step = gridStep > 1 ? gridStep : (ctrl ? 8 : 1);
    return {dx * step, dy * step};
}

ImageRect NudgeRect(ImageRect rect, ViewPoint step, bool shift) {
    if (!shift) {
        rect.left += step.x;
        rect.top += step.y;
    }
    rect.right += step.x;
    rect.bottom += step.y;
    return rect;
}

int32_t LeadingNumber(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = std::min<int64_t>(value * 10 + (text[i] - '0'), INT32_MAX);
    }
    return static_cast<int32_t>(negative ? -value : value);
}

int32_t ToleranceFromText(std::string_view text) { return std::clamp(LeadingNumber(text), 0, 255); }

CSelectionMask& SelectionTools::GetSelectionMask(const SelectionContext& context, bool shapeOnly, bool* made) {
    *made = false;
    if (working.HasCoverage()) return working;
    if (context.toolMode != kIdToolRectangle || (shapeOnly && shape == kShapeRectangle) ||
        context.layerSelectionRect.IsEmpty()) {
        return committed;
    }
    const ImageMemoryWatch memory;
    if (!working.FromRegion(ShapeRegion(context.layerSelectionRect, shape), context.imageWidth,
                            context.imageHeight)) {
        // A rectangle whose mask finds no memory stands for nothing else:
        // the committed selection in its place would fill, filter or make
        // transparent another part of the picture.
        memory.ThrowIfRanOut();
    } else {
        try {
            working.BuildOutline();
        } catch (...) {
            // Not made after all.
            working.Clear();
            throw;
        }
    }
    *made = true;
    return working.HasCoverage() ? working : committed;
}

namespace {

// Rebuilds the outline after a change to the coverage that was done.
bool Outlined(CSelectionMask& mask, int32_t done) {
    if (done == 0) return false;
    mask.BuildOutline();
    return true;
}

}  // namespace

template <typename Change>
bool SelectionTools::ChangeAllOrNothing(CSelectionMask& mask, bool made, Change&& change) {
    // The mask as it was: what a failure goes back to, and the committed
    // selection's undo copy once the change is done. A working selection
    // made for the command needs none; a failure takes it away again.
    const bool throwaway = made && &mask == &working;
    CSelectionMask before;
    bool changing = false;
    const auto goBack = [&] {
        if (changing && !throwaway) mask.Swap(before);
        if (made) working.Clear();
    };
    try {
        if (throwaway || !mask.HasCoverage() || before.CopyFrom(mask)) {
            changing = true;
            if (change(mask)) {
                if (&mask == &committed) undoCopy.Swap(before);
                return true;
            }
        }
    } catch (...) {
        goBack();
        throw;
    }
    goBack();
    return false;
}

bool SelectionTools::MergeIntoCommitted(const SelectionContext& context, bool subtract, bool* rectangleUsed) {
    bool made = false;
    CSelectionMask& active = GetSelectionMask(context, false, &made);
    if (&active == &committed || !active.HasCoverage()) return false;
    const bool done = ChangeAllOrNothing(committed, made, [&](CSelectionMask& mask) {
        // Subtracting what does not overlap changes nothing, and is done.
        if (subtract) mask.Subtract(active);
        return Outlined(mask, subtract ? 1 : mask.Union(active));
    });
    if (!done) return false;
    working.Clear();
    *rectangleUsed = made;
    return true;
}

bool SelectionTools::ClearCommitted() {
    if (!committed.HasCoverage()) return false;
    return ChangeAllOrNothing(committed, false, [](CSelectionMask& mask) {
        mask.Clear();
        return true;
    });
}

bool SelectionTools::LoadCommitted(const char* path) {
    return ChangeAllOrNothing(committed, false,
                              [path](CSelectionMask& mask) { return mask.ReadMaskFile(path) != 0; });
}

void SelectionTools::UndoCommitted() { committed.Swap(undoCopy); }

bool SelectionTools::SelectionCommandEnabled(const SelectionContext& context, bool hasImage) const {
    const int32_t tool = context.toolMode;
    if (tool == kIdToolText || tool == kIdToolBrush || tool == kIdToolEraser || !hasImage) return false;
    return working.HasCoverage() || committed.HasCoverage() ||
           (tool == kIdToolRectangle && !context.layerSelectionRect.IsEmpty());
}

CSelectionMask* SelectionTools::KeptSelection(const SelectionContext& context, bool* made) {
    CSelectionMask& active = GetSelectionMask(context, false, made);
    // A rectangle whose mask could not be had is not the committed selection.
    if (*made && &active != &working) return nullptr;
    return active.HasCoverage() ? &active : nullptr;
}

bool SelectionTools::InvertActive(const SelectionContext& context, bool* rectangleUsed) {
    bool made = false;
    CSelectionMask* active = KeptSelection(context, &made);
    if (active == nullptr) return false;
    const bool done =
        ChangeAllOrNothing(*active, made, [](CSelectionMask& mask) { return Outlined(mask, mask.Invert()); });
    if (done) *rectangleUsed = context.toolMode == kIdToolRectangle;
    return done;
}

bool SelectionTools::MorphActive(const SelectionContext& context, int32_t radius, int32_t mode, bool* rectangleUsed) {
    bool made = false;
    CSelectionMask* active = KeptSelection(context, &made);
    if (active == nullptr) return false;
    const bool done = ChangeAllOrNothing(*active, made, [&](CSelectionMask& mask) {
        return Outlined(mask, radius < 1 || radius > 255 ? 1 : mask.Morph(radius, mode));
    });
    if (done) *rectangleUsed = context.toolMode == kIdToolRectangle;
    return done;
}

PackedDib* SelectionTools::ActiveToAlpha(const SelectionContext& context, PackedDib* image, int32_t mode) {
    bool made = false;
    CSelectionMask& active = GetSelectionMask(context, false, &made);
    PackedDib* result = active.ToAlpha(image, mode);
    if (made) working.Clear();
    return result;
}

void SelectionTools::MergeFilterResult(const SelectionContext& context, PackedDib* source, PackedDib* result) {
    bool made = false;
    CSelectionMask& active = GetSelectionMask(context, true, &made);
    if (active.HasCoverage()) active.BlendByCoverage(source, result);
    if (made) working.Clear();
}

bool OptionButtonEnabled(int32_t id, int32_t toolMode, bool committedHasCoverage) {
    switch (id) {
        case kIdOptionAdd: return toolMode != kIdToolGrowCut;
        case kIdOptionSubtract: return toolMode != kIdToolGrowCut && committedHasCoverage;
        case kIdOptionClear: return committedHasCoverage;
        default: return true;
    }
}
