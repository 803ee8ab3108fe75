#include "app/yem_doc.h"

#include <cstdlib>
#include <system_error>

#include "app/idle_work.h"
#include "app/undo_ring.h"
#include "app/zoom_steps.h"
#include "codecs/app_services.h"
#include "imagelib/progress.h"
#include "imagelib/work_buffer.h"
#include "resources/app_strings.h"

CYemDoc* theDoc = nullptr;

namespace {
ImageLoaderFn gImageLoader = nullptr;
DocumentHost gHeadlessHost;
}  // namespace

void SetImageLoader(ImageLoaderFn loader) { gImageLoader = loader; }

void CommitImageCallback(PackedDib* image) {
    if (theDoc != nullptr) {
        theDoc->CommitImage(image);
    } else {
        DibFreeBlock(image);
    }
}

void BeginDocWaitCursor() {
    if (theDoc != nullptr) theDoc->Host().BeginWaitCursor();
}

void EndDocWaitCursor() {
    if (theDoc != nullptr) theDoc->Host().EndWaitCursor();
}

int32_t SizeDiffers(PackedDib* a, PackedDib* b) {
    DibInfo infoA{};
    DibInfo infoB{};
    if (a == nullptr || b == nullptr || DibGetInfo(a, &infoA) == 0 || DibGetInfo(b, &infoB) == 0) {
        return 0;
    }
    return infoA.width != infoB.width || infoA.height != infoB.height ? 1 : 0;
}

CYemDoc::CYemDoc(DocumentHost* host, int32_t initialSpeedMode)
    : host_(host != nullptr ? host : &gHeadlessHost) {
    imageState.workBuffer = WorkBuffer();
    imageState.commitImage = CommitImageCallback;
    imageState.idleSuspend = SetIdleSuspended;
    // The filter entry point registers these again before each run, in
    // place of whatever another user of the hub left there.
    const ProgressCallbacks progress = RegisteredProgressCallbacks();
    imageState.progressBegin = progress.begin;
    imageState.progressStep = progress.tick;
    imageState.progressEnd = progress.end;
    imageState.speedMode = initialSpeedMode;
    imageState.zoomPercent = zoom_;
    theDoc = this;
    GetAppServices().autoResizeSize = autoResizeSize_;
}

CYemDoc::~CYemDoc() {
    UndoRingClear(imageState);
    DibFreeBlock(imageState.layerComposite);
    imageState.layerComposite = nullptr;
    imageState.displayBitmap = nullptr;
    imageState.displayBits = nullptr;
    if (theDoc == this) {
        theDoc = nullptr;
        GetAppServices().autoResizeSize = 0;
    }
}

int32_t CYemDoc::CommitImage(PackedDib* image) {
    if (image == nullptr) return 0;
    if (image != imageState.currentImage) {
        UndoRingCommit(imageState, image);
        modified_ = true;
    }
    host_->StoreCommittedImage(imageState.currentImage);
    RebuildDisplayBitmap();
    return RefreshViews();
}

int32_t CYemDoc::CommitChangedRect(const ImageRect& changed) {
    if (imageState.currentImage == nullptr) return 0;
    int32_t dx = 0;
    int32_t dy = 0;
    GetLayerOffset(&dx, &dy);
    host_->StoreChangedImage(imageState.currentImage,
                             {changed.left - dx, changed.top - dy, changed.right - dx, changed.bottom - dy});
    // Outside the rectangle the bitmap already shows the image; the outlines
    // are drawn whole, as a fresh bitmap would have them, and the tools that
    // paint in place leave them at rest, so only the rectangle is repainted.
    if (displayBitmap_ && displayDirty == 0 && imageState.layerComposite == nullptr &&
        ComposeDisplayRect(*displayBitmap_, imageState.currentImage, changed)) {
        host_->DrawSelectionOutlines(*displayBitmap_);
        imageState.zoomPercent = zoom_;
        host_->UpdateViewsRect(changed);
        return 1;
    }
    RebuildDisplayBitmap();
    return RefreshViews();
}

void CYemDoc::RebuildDisplayBitmap() {
    imageState.displayBitmap = nullptr;
    imageState.displayBits = nullptr;
    DibFreeBlock(imageState.layerComposite);
    imageState.layerComposite = nullptr;

    PackedDib* composite = imageState.currentImage != nullptr ? host_->FlattenLayers() : nullptr;
    PackedDib* source = composite != nullptr ? composite : imageState.currentImage;
    // The old picture's storage takes the new one: a whole photograph of
    // fresh pages would cost more than composing it.
    if (!displayBitmap_) displayBitmap_ = std::make_unique<DisplayBitmap>();
    if (!RecomposeDisplayBitmap(*displayBitmap_, source)) displayBitmap_.reset();
    if (displayBitmap_) {
        host_->DrawSelectionOutlines(*displayBitmap_);
        imageState.displayBitmap = displayBitmap_.get();
        imageState.displayBits = displayBitmap_->bits.data();
    }
    imageState.layerComposite = composite;
    imageState.imageInfo = DibInfo{};
    if (imageState.currentImage != nullptr) DibGetInfo(imageState.currentImage, &imageState.imageInfo);
    displayDirty = 0;
}

int32_t CYemDoc::RefreshViews() {
    imageState.zoomPercent = zoom_;
    host_->UpdateViews();
    return 1;
}

void CYemDoc::FitZoom(PackedDib* image) {
    DibInfo info{};
    if (image == nullptr || imageState.speedMode == 0 || batchRunning != 0 ||
        DibGetInfo(image, &info) == 0) {
        return;
    }
    FitGeometry geometry{};
    if (!host_->MeasureFitGeometry(&geometry)) return;
    int32_t availableWidth = 0;
    int32_t availableHeight = 0;
    FitAvailableArea(geometry, &availableWidth, &availableHeight);
    zoom_ = FitZoomPercent(info.width, info.height, availableWidth, availableHeight);
    imageState.zoomPercent = zoom_;
}

bool CYemDoc::OnOpenDocument(const std::filesystem::path& path) {
    BeginDocWaitCursor();
    PackedDib* image = gImageLoader != nullptr ? gImageLoader(path.c_str()) : nullptr;
    EndDocWaitCursor();
    if (image == nullptr) return false;
    return SetImage(image, path);
}

bool CYemDoc::SetImage(PackedDib* image, const std::filesystem::path& path) {
    if (image == nullptr) return false;
    FitZoom(image);
    CommitImage(image);
    SetPathName(path);
    modified_ = false;
    return true;
}

void CYemDoc::SetPathName(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::path full = std::filesystem::absolute(path, error);
    pathName_ = error ? path : full;
    title_ = pathName_.filename().string();
}

bool CYemDoc::CanUndo() const { return ::CanUndo(imageState); }
bool CYemDoc::CanRedo() const { return ::CanRedo(imageState); }
bool CYemDoc::CanZoomIn() const { return HasImage() && zoom_ < kZoomMax; }
bool CYemDoc::CanZoomOut() const { return HasImage() && zoom_ > kZoomMin; }

void CYemDoc::OnEditUndo() { StepUndoRing(UndoRingUndo); }
void CYemDoc::OnEditRedo() { StepUndoRing(UndoRingRedo); }

void CYemDoc::StepUndoRing(bool (*step)(ImageState&)) {
    PackedDib* before = imageState.currentImage;
    if (!step(imageState)) return;
    modified_ = true;
    host_->StoreCommittedImage(imageState.currentImage);
    if (SizeDiffers(imageState.currentImage, before)) FitZoom(imageState.currentImage);
    RebuildDisplayBitmap();
    RefreshViews();
}

void CYemDoc::OnZoomIn() {
    zoom_ = ZoomInStep(zoom_);
    RefreshViews();
}

void CYemDoc::OnZoomOut() {
    zoom_ = ZoomOutStep(zoom_);
    RefreshViews();
}

void CYemDoc::OnToggleSpeedMode() {
    imageState.speedMode = imageState.speedMode != 0 ? 0 : 1;
    if (imageState.speedMode == 0) zoom_ = kZoomDefault;
    if (HasImage()) {
        RebuildDisplayBitmap();
        FitZoom(imageState.currentImage);
    }
    RefreshViews();
}

void CYemDoc::MergeFilterResult(PackedDib* result) {
    if (result != nullptr && imageState.currentImage != nullptr) host_->MergeFilterResult(imageState.currentImage, result);
}

void CYemDoc::ClearSelection(bool writeFields) {
    imageState.selectionRect = {};
    UpdateLayerSelection();
    trackerRect = {};
    if (writeFields) host_->WriteZeroSelectionFields();
    RefreshViews();
}

void CYemDoc::UpdateLayerSelection() {
    const ImageRect& selection = imageState.selectionRect;
    if (selection.IsEmpty()) {
        imageState.layerSelectionRect = {};
        return;
    }
    int32_t offsetX = 0;
    int32_t offsetY = 0;
    GetLayerOffset(&offsetX, &offsetY);
    imageState.layerSelectionRect = {selection.left - offsetX, selection.top - offsetY,
                                     selection.right - offsetX, selection.bottom - offsetY};
}

bool CYemDoc::GetLayerOffset(int32_t* x, int32_t* y) const {
    *x = 0;
    *y = 0;
    if (host_->GetLayerOffset(x, y)) return true;
    *x = 0;
    *y = 0;
    return false;
}

void CYemDoc::SetAutoResizeSize(int32_t size) {
    autoResizeSize_ = size;
    // The image reader applies the active document's size while it opens.
    if (theDoc == this) GetAppServices().autoResizeSize = size;
}

PackedDib* CYemDoc::ShownImage() const {
    return imageState.layerComposite != nullptr ? imageState.layerComposite : imageState.currentImage;
}
