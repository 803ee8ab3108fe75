/*
 * Shows a document's layers window: a blend-mode choice, x and y offset edits, an opacity slider
 * with its edit, and a checkable list of layers with thumbnails, all over a LayerStack. Control
 * events write into the stack and call Recompose, which rebuilds the document's display bitmap
 * after the event. Structural changes (make current, duplicate, delete, merge, move) go through
 * ChangeStack, which takes a checkpoint, shows the result in the document and rolls the stack back
 * if anything throws. busy_, set through BusyScope, marks updates the window makes to its own
 * controls, so their events are not taken as the user's.
 */
#include "app/windows/layer_dialog.h"

#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include <wx/choice.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/display_bitmap.h"
#include "app/windows/dib_thumbnail.h"
#include "app/windows/user_action.h"
#include "app/windows/yem_app.h"
#include "app/yem_doc.h"
#include "imagelib/blend_modes.h"
#include "imagelib/fit_copies.h"
#include "platform/dialog_provider.h"
#include "platform/text_convert.h"
#include "resources/app_strings.h"

namespace {

// Thumbnails are square, and the image list is made at this size.
constexpr int kThumbnailSide = 48;
constexpr char kLayersCaption[] = " ﾚｲﾔｰ";
constexpr char kOpacityLabel[] = "不透明度";
constexpr char kMergeAllQuestion[] = "全てのレイヤを結合してよろしいですか？";
constexpr char kMenuDuplicate[] = "レイヤーの複製\tINSERT";
constexpr char kMenuDelete[] = "レイヤーの削除\tDELETE";
constexpr char kMenuMergeDown[] = "下のレイヤーと結合";
constexpr char kMenuMergeAll[] = "全てのレイヤーの結合";

// Marks the window busy for its life and then puts back what it was: the
// events the window's own setting of its controls sends are not the user's.
class BusyScope {
public:
    explicit BusyScope(bool& busy) : busy_(busy), was_(busy) { busy = true; }
    ~BusyScope() { busy_ = was_; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    bool& busy_;
    bool was_;
};

int32_t ReadInt(const wxTextCtrl* edit) {
    long value = 0;
    if (!edit->GetValue().ToLong(&value)) return 0;
    // Text that is not a whole number reads as 0, and larger numbers are clamped to the int32
    // range, so "99999999999" becomes 2147483647.
    return static_cast<int32_t>(std::max<long>(std::min<long>(value, INT32_MAX), INT32_MIN));
}

}  // namespace

CLayerDialog* CLayerDialog::Open(wxWindow* parent, CYemDoc& doc) {
    // A layers window without its first layer would show an empty list
    // over a picture: the copy is had before anything is made.
    DibPtr firstLayer;
    // A document without an image gives an empty stack. A failed copy throws std::bad_alloc before
    // any window exists.
    if (doc.HasImage()) {
        firstLayer.reset(DibDuplicate(doc.imageState.currentImage, 0));
        if (!firstLayer) throw std::bad_alloc();
    }
    return new CLayerDialog(parent, doc, std::move(firstLayer));
}

CLayerDialog::CLayerDialog(wxWindow* parent, CYemDoc& doc, DibPtr firstLayer)
    : wxDialog(parent, wxID_ANY, ToWx(kLayersCaption), wxDefaultPosition, wxDefaultSize, wxCAPTION),
      doc_(doc) {
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    mode_ = new wxChoice(this, wxID_ANY);
    // The names are separated by ';', and a name's position in the choice is the blend-mode number
    // passed to SetBlendMode and loaded from layer->blendMode.
    for (const wxString& name : wxSplit(ToWx(kBlendModeListLayers), ';', '\0')) mode_->Append(name);
    mode_->SetSelection(0);
    sizer->Add(mode_, 0, wxEXPAND | wxALL, 4);
    auto* offsets = new wxBoxSizer(wxHORIZONTAL);
    x_ = new wxTextCtrl(this, wxID_ANY, "0");
    y_ = new wxTextCtrl(this, wxID_ANY, "0");
    offsets->Add(x_, 1, wxRIGHT, 4);
    offsets->Add(y_, 1);
    sizer->Add(offsets, 0, wxEXPAND | wxLEFT | wxRIGHT, 4);
    auto* opacityRow = new wxBoxSizer(wxHORIZONTAL);
    opacityLabel_ = new wxStaticText(this, wxID_ANY, ToWx(kOpacityLabel));
    // The slider runs from 0 to kLayerOpacityFull and starts full; ShowCurrent overwrites both
    // controls from the current layer.
    opacitySlider_ = new wxSlider(this, wxID_ANY, kLayerOpacityFull, 0, kLayerOpacityFull);
    opacity_ = new wxTextCtrl(this, wxID_ANY, "100");
    opacityRow->Add(opacityLabel_, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    opacityRow->Add(opacitySlider_, 1, wxRIGHT, 4);
    opacityRow->Add(opacity_, 0);
    sizer->Add(opacityRow, 0, wxEXPAND | wxALL, 4);
    list_ = new wxListCtrl(this, wxID_ANY, wxDefaultPosition, wxSize(200, 260),
                           wxLC_REPORT | wxLC_NO_HEADER | wxLC_SINGLE_SEL);
    // Each row's check box is that layer's checked state, which OnChecked passes to the stack.
    list_->EnableCheckBoxes();
    list_->InsertColumn(0, wxString(), wxLIST_FORMAT_LEFT, 180);
    images_ = new wxImageList(kThumbnailSide, kThumbnailSide, false, kLayerSlotCount);
    // The list owns the pictures and frees them with itself.
    list_->AssignImageList(images_, wxIMAGE_LIST_SMALL);
    sizer->Add(list_, 1, wxEXPAND | wxALL, 4);
    SetSizerAndFit(sizer);

    // Enter and Esc never close the window.
    Bind(wxEVT_CHAR_HOOK, [](wxKeyEvent& event) {
        if (event.GetKeyCode() != WXK_ESCAPE && event.GetKeyCode() != WXK_RETURN) event.Skip();
    });
    // Every close request is vetoed, so the user cannot close the window.
    Bind(wxEVT_CLOSE_WINDOW, [](wxCloseEvent& event) { event.Veto(); });
    list_->Bind(wxEVT_LIST_ITEM_CHECKED, [this](wxListEvent& e) { OnChecked(e, true); });
    list_->Bind(wxEVT_LIST_ITEM_UNCHECKED, [this](wxListEvent& e) { OnChecked(e, false); });
    list_->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent& e) {
        // FillList and MarkCurrent select rows while busy_ is set, so only the user's own
        // selection makes a layer current.
        if (!busy_) MakeCurrent(static_cast<int32_t>(e.GetIndex()));
    });
    list_->Bind(wxEVT_LIST_KEY_DOWN, &CLayerDialog::OnKey, this);
    list_->Bind(wxEVT_CONTEXT_MENU, [this](wxContextMenuEvent&) { OnContextMenu(); });
    for (int32_t id : {kLayerDuplicate, kLayerDelete, kLayerMergeDown, kLayerMergeAll}) {
        Bind(wxEVT_MENU, [this, id](wxCommandEvent&) { RunCommand(id); }, id);
    }
    // Binds an edit to a stack setter: the text goes through ReadInt, and a false return leaves
    // the list and the picture alone. The list is refilled because thumbnails are drawn with the
    // layer offsets.
    auto edited = [this](wxTextCtrl* edit, bool (LayerStack::*set)(int32_t)) {
        edit->Bind(wxEVT_TEXT, [this, edit, set](wxCommandEvent&) {
            if (busy_ || !(stack_.*set)(ReadInt(edit))) return;
            if (edit == opacity_) {
                BusyScope busy(busy_);
                // Opacity typed in the edit moves the slider while busy_ is set, so the slider's
                // event does not set the stack a second time.
                opacitySlider_->SetValue(stack_.GetCurrentLayer()->opacity);
            }
            FillList();
            Recompose();
        });
    };
    edited(x_, &LayerStack::SetOffsetX);
    edited(y_, &LayerStack::SetOffsetY);
    edited(opacity_, &LayerStack::SetOpacity);
    opacitySlider_->Bind(wxEVT_SLIDER, [this](wxCommandEvent&) {
        if (busy_ || !stack_.SetOpacity(opacitySlider_->GetValue())) return;
        {
            BusyScope busy(busy_);
            // ChangeValue sends no text event, and the list is not refilled because thumbnails do
            // not depend on opacity.
            opacity_->ChangeValue(wxString::Format("%d", opacitySlider_->GetValue()));
        }
        Recompose();
    });
    mode_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
        if (!busy_ && stack_.SetBlendMode(mode_->GetSelection())) Recompose();
    });
    // firstLayer is null when the document had no image.
    stack_.TakeFirstLayer(std::move(firstLayer));
    FillList();
    ShowCurrent();
}

bool CLayerDialog::Flatten(PackedDib* current, DibPtr* composite) const {
    // With fewer than two layers there is nothing to flatten, so composite is null and the result
    // is true; otherwise false means the flatten produced nothing.
    composite->reset(stack_.Count() >= 2 ? stack_.Flatten(-1, current) : nullptr);
    return stack_.Count() < 2 || *composite;
}

void CLayerDialog::StorePrepared(PackedDib* image, const ImageRect* changed, LayerStore& store) {
    // The controls are loaded from the current layer only when this store gives a stack that was
    // empty its first layer.
    const bool first = stack_.Count() == 0;
    stack_.StorePrepared(image, changed, store);
    if (stack_.Count() == 0) return;
    // The stack holds the image whatever the list shows; a thumbnail without
    // memory leaves the list as it was until the next store.
    try {
        FillList();
        if (first) ShowCurrent();
    } catch (const std::bad_alloc&) {
    }
}

std::vector<wxBitmap> CLayerDialog::Thumbnails() const {
    std::vector<wxBitmap> thumbnails;
    // Makes one thumbnail per list position, in the stack's order, each drawn with its layer's
    // offsets.
    thumbnails.reserve(static_cast<size_t>(stack_.Count()));
    for (int32_t i = 0; i < stack_.Count(); ++i) {
        const LayerInfo& layer = stack_.Slot(stack_.Item(i).slot);
        const int32_t offset[2] = {layer.xOffset, layer.yOffset};
        thumbnails.push_back(DibThumbnail(layer.image, kThumbnailSide, offset));
    }
    return thumbnails;
}

void CLayerDialog::FillList() { FillList(Thumbnails()); }

void CLayerDialog::FillList(const std::vector<wxBitmap>& thumbnails) {
    BusyScope busy(busy_);
    // Rows and pictures are rebuilt from scratch; thumbnails must hold one bitmap for each stack
    // position, since it is indexed without a check.
    list_->DeleteAllItems();
    images_->RemoveAll();
    for (int32_t i = 0; i < stack_.Count(); ++i) {
        const LayerItem& item = stack_.Item(i);
        const int image = images_->Add(thumbnails[static_cast<size_t>(i)]);
        list_->InsertItem(i, ToWx(stack_.ItemText(i)), image);
        list_->SetItemData(i, item.slot);
        list_->CheckItem(i, item.checked);
    }
    MarkCurrent();
}

void CLayerDialog::MarkCurrent() {
    BusyScope busy(busy_);
    const int32_t current = stack_.CurrentPosition();
    // A current position outside the list, such as -1, leaves the selection as it is.
    if (current >= 0 && current < list_->GetItemCount()) {
        list_->SetItemState(current, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    }
}

void CLayerDialog::ShowCurrent() {
    const LayerInfo* layer = stack_.GetCurrentLayer();
    BusyScope busy(busy_);
    if (layer != nullptr) {
        x_->ChangeValue(wxString::Format("%d", layer->xOffset));
        y_->ChangeValue(wxString::Format("%d", layer->yOffset));
        opacity_->ChangeValue(wxString::Format("%d", layer->opacity));
        opacitySlider_->SetValue(layer->opacity);
        mode_->SetSelection(layer->blendMode);
    }
    // With no current layer the controls keep their last values but are disabled.
    for (wxWindow* control : std::initializer_list<wxWindow*>{x_, y_, opacityLabel_, opacitySlider_, opacity_, mode_}) {
        control->Enable(layer != nullptr);
    }
}

// Recompose, MakeCurrent, RunCommand and MoveSelected carry out what the
// user does here, and each starts as a user's action does.
void CLayerDialog::Recompose() {
    UserActs();
    // Composing runs after the event, never inside a paint.
    if (recomposePending_) return;
    recomposePending_ = true;
    CallAfter([this] {
        recomposePending_ = false;
        // Run after the event, this is no event handler of the main loop's.
        try {
            // The call is deferred, so no handler further up catches a std::bad_alloc thrown here;
            // it is caught on the spot.
            doc_.RebuildDisplayBitmap();
        } catch (const std::bad_alloc&) {
            // The stack and the list keep the change; the view composes it
            // again at its next paint.
            doc_.displayDirty = 1;
            ShowOutOfMemoryMessage();
        }
        doc_.RefreshViews();
    });
}

int32_t CLayerDialog::Selected() const {
    // Searching from -1 gives the first selected row, or -1 when none is selected.
    return static_cast<int32_t>(list_->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED));
}

void CLayerDialog::MakeCurrent(int32_t position) {
    UserActs();
    // A null show hands a copy of the new current layer to the document; no refill is needed
    // because making a layer current changes neither the order nor the thumbnails.
    ChangeStack([&] { return stack_.MakeCurrent(position) != nullptr; }, nullptr, false);
}

void CLayerDialog::ShowCurrentLayer() {
    const LayerInfo* layer = stack_.GetCurrentLayer();
    if (layer == nullptr) return;
    // The document gets its own copy, and a failed copy throws, so ChangeStack rolls the stack
    // back.
    DibPtr copy(DibDuplicate(layer->image, 0));
    if (!copy) throw std::bad_alloc();
    doc_.ShowLayerImage(copy.release());
}

void CLayerDialog::ChangeStack(const std::function<bool()>& change, const std::function<void()>& show, bool refill) {
    std::vector<wxBitmap> thumbnails;
    LayerCheckpoint checkpoint(stack_);
    try {
        // A change that reports false returns before anything is shown or refilled.
        if (!change()) return;
        // The list's pictures are had before the document changes, so that
        // the list follows the document whatever memory is left.
        if (refill) thumbnails = Thumbnails();
        if (show) {
            show();
        } else {
            ShowCurrentLayer();
        }
    } catch (...) {
        // On any exception the stack goes back to the checkpoint, the controls are read from it
        // again, and the exception passes on to the caller.
        checkpoint.Restore();
        // A click may have moved the list's mark away from the current layer.
        MarkCurrent();
        ShowCurrent();
        throw;
    }
    checkpoint.Keep();
    if (refill) FillList(thumbnails);
    ShowCurrent();
}

void CLayerDialog::OnChecked(wxListEvent& event, bool checked) {
    if (busy_) return;
    // The row index is the stack position, since FillList inserts row i for item i.
    stack_.SetChecked(static_cast<int32_t>(event.GetIndex()), checked);
    Recompose();
}

void CLayerDialog::RunCommand(int32_t command) {
    UserActs();
    // A selection of -1 is passed on as it stands; the stack's false answer leaves everything
    // unchanged.
    const int32_t selected = Selected();
    switch (command) {
        case kLayerDuplicate:
            ChangeStack([&] { return stack_.Duplicate(selected); });
            return;
        case kLayerDelete:
            ChangeStack([&] { return stack_.Delete(selected); });
            return;
        case kLayerMergeDown:
            ChangeStack([&] { return stack_.MergeDown(selected); });
            return;
        case kLayerMergeAll: {
            // With fewer than two layers, merging all does nothing and asks nothing.
            if (stack_.Count() < 2) return;
            if (Dialogs().ShowMessage(kMergeAllQuestion, kAppTitle, MessageButtons::kOkCancel) != MessageAnswer::kOk) {
                return;
            }
            // Held here until the document takes it, which it does also
            // when it cannot show it (and then frees it).
            DibPtr merged;
            // MergeAll's result is held in merged until the show step hands it to the document.
            ChangeStack([&] { return (merged = stack_.MergeAll()) != nullptr; },
                        [&] { doc_.ShowLayerImage(merged.release()); });
            return;
        }
        default:
            return;
    }
}

void CLayerDialog::MoveSelected(bool up) {
    UserActs();
    const int32_t selected = Selected();
    ChangeStack([&] { return stack_.Move(selected, up) >= 0; });
}

void CLayerDialog::OnKey(wxListEvent& event) {
    const int code = event.GetKeyCode();
    const bool ctrl = wxGetKeyState(WXK_CONTROL);
    // Enter makes the selected row current, Ctrl+Up or Ctrl+Down moves the selected layer, and
    // Insert and Delete match the accelerators shown in the context menu.
    if (code == WXK_RETURN && Selected() >= 0) {
        MakeCurrent(Selected());
    } else if (ctrl && (code == WXK_UP || code == WXK_DOWN)) {
        MoveSelected(code == WXK_UP);
    } else if (code == WXK_INSERT) {
        RunCommand(kLayerDuplicate);
    } else if (code == WXK_DELETE) {
        RunCommand(kLayerDelete);
    } else {
        event.Skip();
    }
}

void CLayerDialog::OnContextMenu() {
    const int selectedCount = list_->GetSelectedItemCount();
    const int32_t selected = Selected();
    wxMenu menu;
    // Duplicate needs a selection, delete also needs at least two layers, merge down needs one
    // selected row that is not the bottom, and merge all needs two layers; a chosen item comes
    // back through the wxEVT_MENU bindings to RunCommand.
    menu.Append(kLayerDuplicate, ToWx(kMenuDuplicate))->Enable(selectedCount > 0);
    menu.Append(kLayerDelete, ToWx(kMenuDelete))->Enable(selectedCount > 0 && stack_.Count() >= 2);
    menu.AppendSeparator();
    menu.Append(kLayerMergeDown, ToWx(kMenuMergeDown))
        ->Enable(selectedCount == 1 && selected != stack_.BottomPosition());
    menu.AppendSeparator();
    menu.Append(kLayerMergeAll, ToWx(kMenuMergeAll))->Enable(stack_.Count() >= 2);
    PopupMenu(&menu);
    // Once the menu is dismissed, the controls are read again from the current layer.
    ShowCurrent();
}
