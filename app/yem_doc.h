#pragma once
// The one document: the open image, its undo ring, the display bitmap, the
// zoom and speed mode, and the rectangle selection. Every image command ends
// by handing its new image to CommitImage. The document knows no toolkit;
// the windows reach it through theDoc and it reaches them through its host.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/display_bitmap.h"
#include "app/document_host.h"
#include "app/image_rect.h"
#include "app/image_state.h"
#include "app/open_failure.h"
#include "imagelib/packed_dib.h"

class CommandUi;

// Reads an image file as the Open command does; returns a new image (the
// caller owns it) or nullptr.
using ImageLoaderFn = PackedDib* (*)(const char* path);

class CYemDoc {
public:
    explicit CYemDoc(DocumentHost* host = nullptr, int32_t initialSpeedMode = 0);
    ~CYemDoc();
    CYemDoc(const CYemDoc&) = delete;
    CYemDoc& operator=(const CYemDoc&) = delete;

    // Takes ownership of image and makes it current; the old one becomes
    // the newest undo step. Committing the current image itself only
    // redisplays it. Returns 0 for nullptr (nothing changes), else 1.
    //
    // All or nothing: the layers window's copy, the layers' composite and
    // the display picture's storage are had before anything changes. When
    // one cannot be had, the document, its layers and its display stay as
    // they were, image is freed (it was handed over) and std::bad_alloc is
    // thrown. So are CommitChangedRect, RebuildDisplayBitmap, the undo steps
    // and SetImage.
    int32_t CommitImage(PackedDib* image);
    // Commits first and then second (both taken over, neither the current
    // image) as two undo steps, all or nothing as CommitImage is: second is
    // what is shown and stored. 0 (both freed, nothing changes) when either
    // is nullptr, else 1.
    int32_t CommitImages(PackedDib* first, PackedDib* second);
    // Commits the current image again after it changed in place only inside
    // changed (pixels of the shown picture): the host stores it as for a
    // commit, that rectangle of the display bitmap is composed again under
    // fresh selection outlines, and the views repaint that rectangle. The
    // whole bitmap is rebuilt and shown instead while layers are composited
    // or the bitmap is stale or of another size. 0 without an image, else 1.
    // Out of memory, the layers and the display keep what they held.
    int32_t CommitChangedRect(const ImageRect& changed);
    void RebuildDisplayBitmap();
    // Makes image (taken over) current without an undo step and without
    // storing it in the layers window, whose current layer it shows.
    void ShowLayerImage(PackedDib* image);
    int32_t RefreshViews();
    // Speed mode only: picks the zoom at which image fits the screen.
    void FitZoom(PackedDib* image);

    // Opens path through the image loader; false (document unchanged) when
    // it gives no image, *failure (when given) saying why: kOutOfMemory
    // when the reader ran out of memory (it left errno at ENOMEM) or the
    // image was read but could not be shown.
    bool OnOpenDocument(const std::filesystem::path& path, OpenFailure* failure = nullptr);
    // Opened images: FitZoom, commit, then the path; false for nullptr.
    // The zoom is put back when the commit throws.
    bool SetImage(PackedDib* image, const std::filesystem::path& path);
    // FitZoom and commit, the zoom put back when the commit throws.
    int32_t CommitFitted(PackedDib* image);
    void SetPathName(const std::filesystem::path& path);
    const std::filesystem::path& GetPathName() const { return pathName_; }
    const std::string& GetTitle() const { return title_; }
    // Set by every change of the current image (a commit, undo or redo),
    // cleared when the image is saved or another one is opened.
    bool IsModified() const { return modified_; }
    void SetModifiedFlag(bool modified) { modified_ = modified; }
    // Before a modified image would be lost: asks through ui whether to save
    // it (through the save command of the format its name has), discard it or
    // cancel. True when the caller may go on: nothing to save, discarded, or
    // saved; false on cancel or when the save did not happen.
    bool SaveModified(CommandUi& ui);

    // File commands: Open, New, and saving as BMP, JPEG or PNG. They ask
    // through ui and leave the document unchanged when the user cancels.
    void OnFileOpen(CommandUi& ui);
    void OnNewImage(CommandUi& ui);
    void OnSaveBitmap(CommandUi& ui);
    void OnSaveJpeg(CommandUi& ui);
    void OnSavePng(CommandUi& ui);
    // The image the save commands write: the flattened layers while the
    // layers window holds two or more (a new block, *flattened owns it),
    // else the current image; nullptr when that image does not read.
    PackedDib* GetImageToSave(DibPtr* flattened);
    // Resize and rotation by an angle, asked through ui; std::bad_alloc,
    // nothing changed, when the result finds no memory.
    void OnResize(CommandUi& ui);
    void OnRotateByAngle(CommandUi& ui);

    void OnEditUndo();
    void OnEditRedo();
    void OnZoomIn();
    void OnZoomOut();
    void OnToggleSpeedMode();
    bool HasImage() const { return imageState.currentImage != nullptr; }
    bool CanUndo() const;
    bool CanRedo() const;
    bool CanZoomIn() const;
    bool CanZoomOut() const;

    // Blends a filter's result with the current image through the active
    // selection, in place in result, before the result is committed.
    void MergeFilterResult(PackedDib* result);

    void ClearSelection(bool writeFields);
    void UpdateLayerSelection();
    bool GetLayerOffset(int32_t* x, int32_t* y) const;

    int32_t Zoom() const { return zoom_; }
    void SetZoom(int32_t zoom) { zoom_ = zoom; }
    int32_t AutoResizeSize() const { return autoResizeSize_; }
    void SetAutoResizeSize(int32_t size);
    // The picture the view shows: the layer composite, else the current image.
    PackedDib* ShownImage() const;
    DocumentHost& Host() const { return *host_; }

    ImageState imageState{};
    int32_t displayDirty = 0;
    int32_t lastFilterAvailable = 0;
    int32_t batchRunning = 0;
    // The rectangle selection in the view's client pixels.
    ImageRect trackerRect;

private:
    // What showing a new current image takes, had before anything changes.
    struct PendingShow {
        LayerStore layers;
        bool store = false;
        const ImageRect* layerChanged = nullptr;
        DibPtr composite;
        bool shown = false;                      // false: the image shows nothing
        std::unique_ptr<DisplayBitmap> bitmap;   // when the document has none yet
        std::vector<uint8_t> storage;            // the display picture's, for a new size
    };
    // Gets all that showing image needs, the layers window's store of it
    // too when store is set; throws std::bad_alloc, having changed nothing,
    // when some of it cannot be had.
    void PrepareShow(PackedDib* image, bool store, const ImageRect* layerChanged, PendingShow& pending);
    // Shows the current image with what PrepareShow had; cannot fail.
    void FinishShow(PendingShow& pending);

    // One undo or redo step (step is UndoRingUndo or UndoRingRedo), then the
    // new current image is stored, fitted when its size changed, and shown.
    void StepUndoRing(bool (*step)(ImageState&));

    DocumentHost* host_;
    std::unique_ptr<DisplayBitmap> displayBitmap_;
    int32_t zoom_ = 100;
    int32_t autoResizeSize_ = 0;
    std::filesystem::path pathName_;
    std::string title_;
    bool modified_ = false;
};

// The one document, set by its constructor.
extern CYemDoc* theDoc;

// CommitImage on theDoc; frees image when there is no document. A commit
// that runs out of memory is told through the document's host and goes no
// further: the callers of this callback know no exceptions.
void CommitImageCallback(PackedDib* image);
void BeginDocWaitCursor();
void EndDocWaitCursor();

// The document's wait cursor (over the view too) for the life of a scope.
struct DocWaitCursor {
    DocWaitCursor() { BeginDocWaitCursor(); }
    ~DocWaitCursor() { EndDocWaitCursor(); }
    DocWaitCursor(const DocWaitCursor&) = delete;
    DocWaitCursor& operator=(const DocWaitCursor&) = delete;
};

// Installs the reader OnOpenDocument uses.
void SetImageLoader(ImageLoaderFn loader);

// 1 when both images parse and differ in width or height.
int32_t SizeDiffers(PackedDib* a, PackedDib* b);
