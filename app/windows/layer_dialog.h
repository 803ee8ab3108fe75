#pragma once
// The layers window: a list of the layer stack, top layer first, with a
// check box per layer, and the blend mode, offsets and opacity of the
// current layer. It implements the document's layer hooks.

#include <cstdint>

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
    CLayerDialog(wxWindow* parent, CYemDoc& doc);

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

private:
    void FillList();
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
    bool busy_ = false;
    bool recomposePending_ = false;
};
