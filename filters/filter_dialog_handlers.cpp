// The filter dialog's reactions to the user while its loop runs: previews,
// the change of filter, Reset and the first and deferred previews.

#include "filters/filter_dialog.h"

#include <algorithm>

void CFilterDialog::UpdatePreview() {
    if (host != nullptr && host->CtrlHeld()) {
        previewDeferred = 1;
        UpdateLinkMask();
        return;
    }
    if (dialogActive && !firstPreviewPending && callbackMode) {
        previewDeferred = 0;
        ReadParams(&params);
        if (host != nullptr) host->BeginWait();
        PreviewPicture picture;
        const FilterCategory category = lastCategory;
        PackedDib* image = context != nullptr ? context->currentImage : nullptr;
        if (category != nullptr &&
            ComputePreviewPicture(controller, image, preview.geometry.PreviewSourceRect(),
                                  preview.geometry.ClientWidth(), preview.geometry.ClientHeight(),
                                  [category](CFilterEngine&) { category(); }, &picture, nullptr) &&
            preview.SetPreviewPicture(std::move(picture)) && host != nullptr) {
            host->PreviewChanged();
        }
        if (host != nullptr) host->EndWait();
    }
    UpdateLinkMask();
}

void CFilterDialog::OnSliderChange(const SliderRowView* view, SliderPart part, int32_t code) {
    if (!dialogActive) return;
    if (sliderGroup.OnControlNotify(view, part, code) != 0 && code == kEditChangedCode) UpdatePreview();
}

void CFilterDialog::OnOptionChanged() {
    if (dialogActive) UpdatePreview();
}

void CFilterDialog::OnReset() {
    if (!dialogActive) return;
    ResetToDefaults();
    UpdatePreview();
}

void CFilterDialog::OnSelchangeFilterList(int32_t selection) {
    if (listChangeBusy) return;
    listChangeBusy = 1;
    // The change is handled whether or not the first preview has run: only
    // the preview waits for it. The values the controls hold now (also those
    // changed while Ctrl deferred the preview) are kept under the old index.
    const bool handle = dialogActive && callbackMode;
    if (handle) ReadParams(&params);
    SelectFilterEntry(std::max(selection, 0));
    const int32_t selected = std::max(filterList.selection, 0);
    if (handle) {
        defaultParams.filterIndex = selected;
        SaveParams();
        sliderGroup.SetRedraw(false, true);
        engine.ResetEngine();
        params.filterIndex = selected;
        callbackMode = 0;
        if (lastCategory != nullptr) lastCategory();
        LayoutControls();
        SelectFilterEntry(selected);
        sliderGroup.SetRedraw(true, false);
        if (host != nullptr) host->ControlsLaidOut();
    }
    listChangeBusy = 0;
    UpdatePreview();
}

void CFilterDialog::OnPreviewDrawn() {
    preview.drawnOnce = 1;
    if (dialogActive && firstPreviewPending) {
        firstPreviewPending = 0;
        UpdatePreview();
    }
}

void CFilterDialog::OnCtrlPoll() {
    if (!dialogActive || firstPreviewPending || !previewDeferred) return;
    if (host != nullptr && host->CtrlHeld()) return;
    previewDeferred = 0;
    UpdatePreview();
}

void CFilterDialog::OnPreviewNotify() {
    if (dialogActive && !firstPreviewPending) UpdatePreview();
}
