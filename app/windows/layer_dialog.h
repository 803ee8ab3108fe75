#pragma once
// The layers window: a list of the layer stack, top layer first, with a
// check box per layer, and the blend mode, offsets and opacity of the
// current layer. It implements the document's layer hooks.

#include <cstdint>
#include <functional>
#include <vector>

#include <wx/bitmap.h>
#include <wx/dialog.h>

#include "app/layer_stack.h"

class CYemDoc;
class wxChoice;
class wxImageList;
class wxListCtrl;
class wxListEvent;
class wxSlider;
class wxStaticText;
class wxTextCtrl;

// Commands of the layers window's context menu and keys.
constexpr int32_t kLayerDuplicate = 256;
constexpr int32_t kLayerDelete = 257;
constexpr int32_t kLayerMergeDown = 258;
constexpr int32_t kLayerMergeAll = 259;

class CLayerDialog : public wxDialog {
public:
    // Makes the window (hidden), its first layer a copy of the document's
    // image (an empty list without one). Throws std::bad_alloc, with no
    // window made, when that copy cannot be had.
    static CLayerDialog* Open(wxWindow* parent, CYemDoc& doc);

    LayerStack& Stack() { return stack_; }
    wxListCtrl* List() const { return list_; }

    // The document's hooks. Flatten composes the layers, with current in
    // place of the current layer's own image when given, into *composite
    // (none for fewer than two layers); false when memory runs out.
    bool Flatten(PackedDib* current, DibPtr* composite) const;
    void StorePrepared(PackedDib* image, const ImageRect* changed, LayerStore& store);
    bool GetLayerOffset(int32_t* x, int32_t* y) const { return stack_.GetLayerOffset(x, y); }

    // Runs one of the layer commands on the selected layer.
    void RunCommand(int32_t command);
    // Ctrl+Up / Ctrl+Down on the selected layer.
    void MoveSelected(bool up);
    // Makes the layer at a list position current: the document's image
    // becomes a copy of it, without an undo step.
    void MakeCurrent(int32_t position);
    // The commands above throw std::bad_alloc when memory runs out, with the
    // stack, the list and the document as they were.

private:
    CLayerDialog(wxWindow* parent, CYemDoc& doc, DibPtr firstLayer);
    // Changes the stack (change: false when it had nothing to change), has
    // the document show the new current picture (show, else a copy of the
    // current layer) and, with refill, the list show the new stack. Out of
    // memory on the way, the stack is put back, and the document, which
    // takes nothing new until it has all it needs, still shows it.
    void ChangeStack(const std::function<bool()>& change, const std::function<void()>& show = nullptr,
                     bool refill = true);
    void ShowCurrentLayer();
    std::vector<wxBitmap> Thumbnails() const;
    void FillList();
    void FillList(const std::vector<wxBitmap>& thumbnails);
    // Selects the current layer's item, as the list shows it.
    void MarkCurrent();
    void ShowCurrent();
    void Recompose();
    int32_t Selected() const;
    void OnChecked(wxListEvent& event, bool checked);
    void OnContextMenu();
    void OnKey(wxListEvent& event);

    CYemDoc& doc_;
    LayerStack stack_;
    wxChoice* mode_ = nullptr;
    wxTextCtrl* x_ = nullptr;
    wxTextCtrl* y_ = nullptr;
    wxStaticText* opacityLabel_ = nullptr;
    wxSlider* opacitySlider_ = nullptr;
    wxTextCtrl* opacity_ = nullptr;
    wxListCtrl* list_ = nullptr;
    wxImageList* images_ = nullptr;
    bool busy_ = false;  // set while the window sets its own controls
    bool recomposePending_ = false;
};
