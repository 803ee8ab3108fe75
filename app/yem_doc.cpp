/*
 * Keeps the editor's open picture: it commits new images to the undo ring, steps back and forth
 * through that ring, and rebuilds the layer composite and the display bitmap that the views draw
 * from. Every change to the shown picture runs in two steps. First PrepareShow does all the
 * allocation and throws std::bad_alloc before anything changes. Then FinishShow stores the layers
 * and installs the new bitmap. When the first step throws, the callers restore the zoom or the
 * undo step. The constructor registers the document in theDoc so the plain function callbacks in
 * imageState can reach it, and it hands window work to a host object.
 */
#include "app/yem_doc.h"

#include <cerrno>
#include <cstdlib>
#include <new>
#include <system_error>
#include <utility>

#include "app/idle_work.h"
#include "app/undo_ring.h"
#include "app/zoom_steps.h"
#include "codecs/app_services.h"
#include "imagelib/progress.h"
#include "imagelib/work_buffer.h"
#include "resources/app_strings.h"

// The document the global callbacks act on; set by each constructor and cleared only by the
// destructor of the document it points to.
CYemDoc* theDoc = nullptr;

namespace {
// Used by OnOpenDocument; while it is null, every open fails as unreadable.
ImageLoaderFn gImageLoader = nullptr;
// Stands in as the host when the constructor gets none.
DocumentHost gHeadlessHost;
}  // namespace

void SetImageLoader(ImageLoaderFn loader) { gImageLoader = loader; }

// Takes ownership of image: with no document the image is freed here. Running out of memory is
// reported through the host instead of being thrown back to the caller.
void CommitImageCallback(PackedDib* image) {
    if (theDoc == nullptr) {
        DibFreeBlock(image);
        return;
    }
    try {
        theDoc->CommitImage(image);
    } catch (const std::bad_alloc&) {
        theDoc->Host().TellOutOfMemory();
    }
}

void BeginDocWaitCursor() {
    if (theDoc != nullptr) theDoc->Host().BeginWaitCursor();
}

void EndDocWaitCursor() {
    if (theDoc != nullptr) theDoc->Host().EndWaitCursor();
}

// Returns 1 only when both images exist, both can be read and their sizes differ. A null or
// unreadable image counts as the same size, so the zoom is not refitted.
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
    // Wires this document into imageState's callbacks so code that sees only imageState can
    // commit, suspend idle work and report progress.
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

// The undo ring and the composite are freed here. The display pointers are only cleared, since
// displayBitmap_ owns that storage.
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

// If image is already the current one (an in-place edit being shown again), nothing goes to the
// undo ring and modified_ is left as it was. Returns 0 for null, otherwise 1.
int32_t CYemDoc::CommitImage(PackedDib* image) {
    if (image == nullptr) return 0;
    const bool fresh = image != imageState.currentImage;
    DibPtr owned(fresh ? image : nullptr);
    PendingShow pending;
    PrepareShow(image, true, nullptr, pending);
    // The commit happens only after PrepareShow has succeeded, so a failed allocation leaves the
    // ring unchanged. FinishShow works on imageState.currentImage, so it runs after the commit.
    if (fresh) {
        UndoRingCommit(imageState, owned.release());
        modified_ = true;
    }
    FinishShow(pending);
    return RefreshViews();
}

// Both images are owned from the start, so a null partner is released too. The commit gives two
// undo steps, first then second.
int32_t CYemDoc::CommitImages(PackedDib* first, PackedDib* second) {
    DibPtr ownedFirst(first);
    DibPtr ownedSecond(second);
    if (first == nullptr || second == nullptr) return 0;
    // Shown and stored at once, first never shows: what second needs is all
    // that must be had.
    PendingShow pending;
    PrepareShow(second, true, nullptr, pending);
    UndoRingCommit(imageState, ownedFirst.release());
    UndoRingCommit(imageState, ownedSecond.release());
    modified_ = true;
    FinishShow(pending);
    return RefreshViews();
}

int32_t CYemDoc::CommitChangedRect(const ImageRect& changed) {
    PackedDib* image = imageState.currentImage;
    if (image == nullptr) return 0;
    int32_t dx = 0;
    int32_t dy = 0;
    GetLayerOffset(&dx, &dy);
    // changed is in shown-image pixels and the layer store wants layer pixels. For example,
    // changed.left 10 with a layer offset dx of 4 gives layerChanged.left 6.
    const ImageRect layerChanged{changed.left - dx, changed.top - dy, changed.right - dx, changed.bottom - dy};
    // Outside the rectangle the bitmap already shows the image; the outlines
    // are drawn whole, as a fresh bitmap would have them, and the tools that
    // paint in place leave them at rest, so only the rectangle is repainted.
    DibInfo info{};
    // The fast path needs a bitmap that is up to date, no layer composite and the same size as the
    // image. Anything else rebuilds the whole bitmap below.
    if (displayBitmap_ && displayDirty == 0 && imageState.layerComposite == nullptr && DibGetInfo(image, &info) != 0 &&
        info.width == displayBitmap_->width && info.height == displayBitmap_->height) {
        LayerStore store;
        // The store is prepared before anything is drawn, so running out of memory changes
        // nothing.
        if (!host_->PrepareLayerStore(image, &layerChanged, &store)) throw std::bad_alloc();
        host_->StorePreparedImage(image, &layerChanged, store);
        ComposeDisplayRect(*displayBitmap_, image, changed);
        host_->DrawSelectionOutlines(*displayBitmap_);
        imageState.zoomPercent = zoom_;
        host_->UpdateViewsRect(changed);
        return 1;
    }
    PendingShow pending;
    PrepareShow(image, true, &layerChanged, pending);
    FinishShow(pending);
    return RefreshViews();
}

// Redraws the current image without storing its layers or touching the undo ring.
void CYemDoc::RebuildDisplayBitmap() {
    PendingShow pending;
    PrepareShow(imageState.currentImage, false, nullptr, pending);
    FinishShow(pending);
}

// Replaces the current image outright, without an undo step, and frees the old one only after
// PrepareShow has succeeded.
void CYemDoc::ShowLayerImage(PackedDib* image) {
    if (image == nullptr) return;
    DibPtr owned(image);
    PendingShow pending;
    PrepareShow(image, false, nullptr, pending);
    DibFreeBlock(imageState.currentImage);
    imageState.currentImage = owned.release();
    FinishShow(pending);
    RefreshViews();
}

// Does all the work that can fail and throws std::bad_alloc before any document state changes. Its
// results wait in pending for FinishShow.
void CYemDoc::PrepareShow(PackedDib* image, bool store, const ImageRect* layerChanged, PendingShow& pending) {
    if (image == nullptr) return;
    pending.store = store;
    pending.layerChanged = layerChanged;
    if (store && !host_->PrepareLayerStore(image, layerChanged, &pending.layers)) throw std::bad_alloc();
    // A rebuild shows the layers as they are; a commit, with image as the
    // current layer's picture.
    if (!host_->FlattenLayersWith(store ? image : nullptr, &pending.composite)) throw std::bad_alloc();
    PackedDib* source = pending.composite ? pending.composite.get() : image;
    // The old picture's storage takes the new one: a whole photograph of
    // fresh pages would cost more than composing it.
    const DisplayBitmap none;
    const DisplayReserve reserve = ReserveDisplayBitmap(displayBitmap_ ? *displayBitmap_ : none, source, &pending.storage);
    if (reserve == DisplayReserve::kNoMemory) throw std::bad_alloc();
    // Any result other than kReady or kNoMemory means no bitmap is shown, and FinishShow drops the
    // old one.
    pending.shown = reserve == DisplayReserve::kReady;
    if (pending.shown && !displayBitmap_) pending.bitmap = std::make_unique<DisplayBitmap>();
}

// Can only fail inside the outline drawing, which is caught, so once PrepareShow succeeds the
// change is always completed.
void CYemDoc::FinishShow(PendingShow& pending) {
    PackedDib* image = imageState.currentImage;
    if (pending.store) host_->StorePreparedImage(image, pending.layerChanged, pending.layers);
    DibFreeBlock(imageState.layerComposite);
    imageState.layerComposite = pending.composite.release();
    if (pending.shown) {
        if (pending.bitmap) displayBitmap_ = std::move(pending.bitmap);
        // ShownImage reads the composite installed just above, so these two steps have to stay in
        // this order.
        FillDisplayBitmap(*displayBitmap_, ShownImage(), std::move(pending.storage));
        try {
            host_->DrawSelectionOutlines(*displayBitmap_);
        } catch (const std::bad_alloc&) {
            // The outlines are drawn again with the next step of the ants;
            // the picture itself is complete.
        }
        imageState.displayBitmap = displayBitmap_.get();
        imageState.displayBits = displayBitmap_->bits.data();
    } else {
        displayBitmap_.reset();
        imageState.displayBitmap = nullptr;
        imageState.displayBits = nullptr;
    }
    // Reset first so a failed or skipped read leaves zeroed info and never the old image's size.
    imageState.imageInfo = DibInfo{};
    if (image != nullptr) DibGetInfo(image, &imageState.imageInfo);
    displayDirty = 0;
}

// Always returns 1, the value the commit functions pass on.
int32_t CYemDoc::RefreshViews() {
    imageState.zoomPercent = zoom_;
    host_->UpdateViews();
    return 1;
}

void CYemDoc::FitZoom(PackedDib* image) {
    DibInfo info{};
    // Fitting only happens in speed mode, outside batch runs, and when the host can measure the
    // window.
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

bool CYemDoc::OnOpenDocument(const std::filesystem::path& path, OpenFailure* failure) {
    OpenFailure why = OpenFailure::kNone;
    PackedDib* image = nullptr;
    {
        DocWaitCursor wait;
        // Cleared so that an ENOMEM left over from earlier is not taken for a failure of this
        // load.
        errno = 0;
        image = gImageLoader != nullptr ? gImageLoader(path.c_str()) : nullptr;
        // Read before the wait cursor ends, whose windows may change errno.
        if (image == nullptr) why = errno == ENOMEM ? OpenFailure::kOutOfMemory : OpenFailure::kUnreadable;
    }
    if (image != nullptr) {
        try {
            SetImage(image, path);
        } catch (const std::bad_alloc&) {
            // Read but not shown: the same answer as a reader that ran out.
            why = OpenFailure::kOutOfMemory;
        }
    }
    if (failure != nullptr) *failure = why;
    return why == OpenFailure::kNone;
}

// The commit marks the document modified, so the flag is cleared afterwards.
bool CYemDoc::SetImage(PackedDib* image, const std::filesystem::path& path) {
    if (image == nullptr) return false;
    CommitFitted(image);
    SetPathName(path);
    modified_ = false;
    return true;
}

// Fits the zoom before committing. If the commit throws, both zoom values are restored before the
// exception goes on, so a failed open leaves the zoom as it was.
int32_t CYemDoc::CommitFitted(PackedDib* image) {
    const int32_t zoom = zoom_;
    const int32_t zoomPercent = imageState.zoomPercent;
    FitZoom(image);
    try {
        return CommitImage(image);
    } catch (const std::bad_alloc&) {
        zoom_ = zoom;
        imageState.zoomPercent = zoomPercent;
        throw;
    }
}

void CYemDoc::SetPathName(const std::filesystem::path& path) {
    std::error_code error;
    // If the absolute path cannot be found, the path is kept as given. The title is its file name.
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

// step is UndoRingUndo or UndoRingRedo. When it reports that nothing moved, nothing is redrawn.
void CYemDoc::StepUndoRing(bool (*step)(ImageState&)) {
    PackedDib* before = imageState.currentImage;
    if (!step(imageState)) return;
    PendingShow pending;
    try {
        PrepareShow(imageState.currentImage, true, nullptr, pending);
    } catch (const std::bad_alloc&) {
        // A step the other way takes exactly this one back.
        (step == UndoRingUndo ? UndoRingRedo : UndoRingUndo)(imageState);
        throw;
    }
    modified_ = true;
    // The zoom is refitted only when the step changed the picture's size, so an undo that keeps
    // the size also keeps the user's zoom.
    if (SizeDiffers(imageState.currentImage, before)) FitZoom(imageState.currentImage);
    FinishShow(pending);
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

// Flips speedMode between 0 and 1. Turning it off also resets the zoom to kZoomDefault, and
// turning it on lets FitZoom below fit the image.
void CYemDoc::OnToggleSpeedMode() {
    const int32_t speedMode = imageState.speedMode;
    const int32_t zoom = zoom_;
    imageState.speedMode = speedMode != 0 ? 0 : 1;
    if (imageState.speedMode == 0) zoom_ = kZoomDefault;
    if (HasImage()) {
        try {
            RebuildDisplayBitmap();
        } catch (const std::bad_alloc&) {
            // The rebuild failed, so the old mode and zoom come back and the bitmap stays as it
            // was.
            imageState.speedMode = speedMode;
            zoom_ = zoom;
            throw;
        }
        FitZoom(imageState.currentImage);
    }
    RefreshViews();
}

void CYemDoc::MergeFilterResult(PackedDib* result) {
    // Does nothing unless there is both a result and a current image.
    if (result != nullptr && imageState.currentImage != nullptr) host_->MergeFilterResult(imageState.currentImage, result);
}

void CYemDoc::ClearSelection(bool writeFields) {
    imageState.selectionRect = {};
    UpdateLayerSelection();
    trackerRect = {};
    if (writeFields) host_->WriteZeroSelectionFields();
    RefreshViews();
}

// Keeps layerSelectionRect in the current layer's pixels. For example, selection (20,30,60,70)
// with offset (5,10) becomes (15,20,55,60). An empty selection gives an empty rectangle.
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
    // The outputs are zeroed again on failure, so whatever the host wrote before failing is not
    // used.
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

// The flattened layers when there is a composite, otherwise the current image itself.
PackedDib* CYemDoc::ShownImage() const {
    return imageState.layerComposite != nullptr ? imageState.layerComposite : imageState.currentImage;
}
