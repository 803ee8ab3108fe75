#include "app/windows/option_bar.h"

#include <algorithm>
#include <utility>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/wrapsizer.h>
#include <wx/tglbtn.h>

#include "app/command_table.h"
#include "app/option_bar_layout.h"
#include "app/selection_tools.h"
#include "app/windows/main_frame.h"
#include "app/windows/toolbar_pictures.h"
#include "app/windows/user_action.h"
#include "app/windows/yem_view.h"
#include "platform/command_binding.h"
#include "platform/keyboard_focus.h"
#include "platform/one_line_height.h"
#include "platform/text_convert.h"
#include "resources/command_ids.h"

namespace {

// The frame's 9-point font.
constexpr int kOptionFontPoints = 9;
constexpr int kBarMargin = 2;

// Buttons of the bar take no focus, as a tool bar's do not: the keys stay
// with the pane that has them, and a window that opens over the frame does
// not find a button of ours focused.
template <typename Button>
class BarButton : public Button {
public:
    template <typename... Args>
    explicit BarButton(Args&&... args) : Button(std::forward<Args>(args)...) {
        this->SetCanFocus(false);
    }
    bool AcceptsFocus() const override { return false; }
};

wxArrayString ItemsOf(const char* list) {
    wxArrayString items;
    const wxString all = ToWx(list);
    size_t start = 0;
    while (start < all.size()) {
        const size_t end = all.find(';', start);
        const wxString piece = all.substr(start, end == wxString::npos ? wxString::npos : end - start);
        if (!piece.empty()) items.Add(piece);
        if (end == wxString::npos) break;
        start = end + 1;
    }
    return items;
}

}  // namespace

COptionBar::COptionBar(wxWindow* parent, CMainFrame& frame) : wxPanel(parent, wxID_ANY), frame_(frame) {
    SetFont(wxFont(kOptionFontPoints, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL));
    // The controls keep their needed widths; a frame too narrow for all of
    // them wraps the rest onto a further row instead of squeezing them.
    sizer_ = new wxWrapSizer(wxHORIZONTAL, 0);
    for (int32_t id : kToolIds) {
        const CommandEntry* entry = FindCommand(id);
        auto* button = new BarButton<wxBitmapToggleButton>(this, ToolkitId(id), ToolBarPicture(id));
        if (entry != nullptr && entry->tip != nullptr) button->SetToolTip(ToWx(entry->tip));
        button->Bind(wxEVT_TOGGLEBUTTON, [this, id](wxCommandEvent&) {
            frame_.Router().Execute(id);
            UpdateStates(frame_.ToolMode(), frame_.Selection().CommittedHasCoverage());
        });
        toolButtons_[id] = button;
        sizer_->Add(button, 0, wxALIGN_CENTER_VERTICAL | wxALL, kBarMargin);
    }
    SetSizer(sizer_);
    // The toolkit measures a control short until it is on the screen: in
    // idle time a shown control whose least width is below what it needs is
    // fitted again (once: its least width is then what it needs). Measuring
    // a text field makes the toolkit lay it out anew, which brings the next
    // idle pass: once a layout measures right it is not measured again.
    Bind(wxEVT_IDLE, [this](wxIdleEvent& event) {
        event.Skip();
        if (layoutMeasured_ || !IsShownOnScreen()) return;
        for (int32_t slot : OptionLayout(toolId_)) {
            wxWindow* control = slot != kOptionGap ? Control(slot) : nullptr;
            if (control != nullptr && control->GetMinSize().x < OptionControlNeededWidth(*control, slot)) {
                FitLayout();
                return;
            }
        }
        layoutMeasured_ = true;
    });
}

void COptionBar::FitLayout() {
    for (int32_t slot : OptionLayout(toolId_)) {
        if (slot != kOptionGap) FitControl(slot);
    }
    Layout();
    if (GetParent() != nullptr) GetParent()->Layout();
}

wxWindow* COptionBar::Control(int32_t id) const {
    const auto found = controls_.find(id);
    return found == controls_.end() ? nullptr : found->second;
}

wxWindow* COptionBar::MakeControl(int32_t id) {
    const OptionControl* spec = FindOptionControl(id);
    if (spec == nullptr) return nullptr;
    // Made at the toolkit's own size; the listed width is a least width,
    // applied below once the control knows what it needs.
    const wxSize size = spec->kind == OptionKind::kMultiLineEdit ? wxSize(spec->width, -1) : wxDefaultSize;
    const int toolkitId = ToolkitId(id);
    wxWindow* control = nullptr;
    switch (spec->kind) {
        case OptionKind::kEdit: {
            auto* edit = new wxTextCtrl(this, toolkitId, wxEmptyString, wxDefaultPosition, size);
            KeepOneLineHeight(*edit, -1);
            edit->Bind(wxEVT_TEXT, [this, id](wxCommandEvent&) { OnControl(id); });
            control = edit;
            break;
        }
        case OptionKind::kMultiLineEdit: {
            auto* edit = new wxTextCtrl(this, toolkitId, wxEmptyString, wxDefaultPosition, size,
                                        wxTE_MULTILINE | wxHSCROLL);
            edit->Bind(wxEVT_TEXT, [this, id](wxCommandEvent&) { OnControl(id); });
            control = edit;
            break;
        }
        case OptionKind::kDropList: {
            auto* list = new wxChoice(this, toolkitId, wxDefaultPosition, size, ItemsOf(spec->text));
            if (list->GetCount() > 0) list->SetSelection(0);
            list->Bind(wxEVT_CHOICE, [this, id](wxCommandEvent&) { OnControl(id); });
            control = list;
            break;
        }
        case OptionKind::kDropCombo: {
            const wxArrayString items = ItemsOf(spec->text);
            auto* combo = new wxComboBox(this, toolkitId, items.empty() ? wxString() : items[0], wxDefaultPosition,
                                         size, items, wxCB_DROPDOWN);
            combo->Bind(wxEVT_COMBOBOX, [this, id](wxCommandEvent&) { OnControl(id); });
            combo->Bind(wxEVT_TEXT, [this, id](wxCommandEvent&) { OnControl(id); });
            control = combo;
            break;
        }
        case OptionKind::kCheckBox: {
            auto* check = new wxCheckBox(this, toolkitId, ToWx(spec->text), wxDefaultPosition, size);
            check->Bind(wxEVT_CHECKBOX, [this, id](wxCommandEvent&) { OnControl(id); });
            control = check;
            break;
        }
        case OptionKind::kButton: {
            auto* button = new BarButton<wxButton>(this, toolkitId, ToWx(spec->text), wxDefaultPosition, size, wxBU_EXACTFIT);
            button->Bind(wxEVT_BUTTON, [this, id](wxCommandEvent&) { OnControl(id); });
            control = button;
            break;
        }
    }
    control->SetToolTip(ToWx(spec->tip));
    control->SetHelpText(ToWx(spec->prompt));
    controls_[id] = control;
    FitControl(id);
    return control;
}

void COptionBar::FitControl(int32_t id) {
    const OptionControl* spec = FindOptionControl(id);
    wxWindow* control = Control(id);
    if (spec == nullptr || control == nullptr) return;
    // Never less than the toolkit needs: a control squeezed below its
    // minimum clips its value and makes the toolkit complain. A height
    // pinned when the control was made stays. The multi-line text takes the
    // tool buttons' height (the toolkit measures it a little taller), so the
    // bar keeps one row of one height for every tool and the panes below it
    // stay where they are.
    const int pinnedHeight =
        spec->kind == OptionKind::kMultiLineEdit ? ToolButtonHeight() : control->GetMinSize().GetHeight();
    control->SetMinSize(wxDefaultSize);
    control->InvalidateBestSize();
    control->SetInitialSize(wxSize(std::max(spec->width, OptionControlNeededWidth(*control, id)), pinnedHeight));
}

int COptionBar::ToolButtonHeight() const {
    int height = 0;
    for (const auto& [id, button] : toolButtons_) height = std::max(height, button->GetBestSize().y);
    return height;
}

int32_t OptionControlNeededWidth(wxWindow& control, int32_t id) {
    // A list filled at run time (the system's font families, whose names
    // have any length) keeps its listed width; its drop-down shows each
    // name whole.
    const OptionControl* spec = FindOptionControl(id);
    if (spec != nullptr && spec->kind == OptionKind::kDropList && spec->text[0] == '\0') return 0;
    if (auto* edit = dynamic_cast<wxTextCtrl*>(&control)) {
        if (edit->IsMultiLine()) return 0;
        const char* widest = OptionWidestValue(id);
        return edit->GetSizeFromTextSize(edit->GetTextExtent(ToWx(widest)).x).x;
    }
    return control.GetBestSize().x;
}

void COptionBar::OnControl(int32_t id) {
    // Changes made while the bar is being laid out are the program's own.
    if (IsFrozen()) return;
    UserActs();
    switch (id) {
        case kIdOptionFontName:
        case kIdOptionFontStyle:
        case kIdOptionFontSize:
        case kIdOptionVertical:
        case kIdOptionText:
            frame_.Text().OnOptionChanged();
            return;
        case kIdOptionCommitText:
            frame_.Text().Commit();
            return;
        default:
            frame_.Selection().OnOptionCommand(id);
    }
}

void COptionBar::Rebuild(int32_t toolId) {
    // GTK takes the focus from a control it hides, also from one shown again
    // below: that one gets it back, and the view takes it from any other.
    wxWindow* focused = nullptr;
    for (const auto& [id, control] : controls_) {
        if (HoldsKeyboardFocus(*control)) focused = control;
    }
    // Controls are made before the bar freezes: a multi-line text box made
    // inside a freeze keeps a broken text layout.
    for (int32_t slot : OptionLayout(toolId)) {
        if (slot != kOptionGap && Control(slot) == nullptr) {
            if (wxWindow* made = MakeControl(slot)) made->Hide();
        }
    }
    Freeze();
    // Everything after the tool buttons goes; controls are only hidden.
    const size_t base = toolButtons_.size();
    while (sizer_->GetItemCount() > base) {
        wxSizerItem* item = sizer_->GetItem(base);
        if (item->IsWindow()) {
            item->GetWindow()->Hide();
            sizer_->Detach(base);
        } else {
            sizer_->Remove(static_cast<int>(base));
        }
    }
    for (int32_t slot : OptionLayout(toolId)) {
        if (slot == kOptionGap) {
            sizer_->AddSpacer(kOptionGapWidth);
            continue;
        }
        wxWindow* control = Control(slot);
        if (control == nullptr) control = MakeControl(slot);
        if (control == nullptr) continue;
        control->Show();
        sizer_->Add(control, 0, wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM, kBarMargin);
    }
    if (toolId == kIdToolSimilarColour) {
        auto* edit = dynamic_cast<wxTextCtrl*>(Control(kIdOptionTolerance));
        if (edit != nullptr) edit->ChangeValue(wxString::Format("%d", frame_.Selection().tools.tolerance));
        SetChecked(kIdOptionWholeImage, frame_.Selection().tools.wholeImage != 0);
    }
    Thaw();
    if (toolId == kIdToolText) frame_.Text().FillFontList();
    // Measured again now that the controls are shown with the bar's font
    // (and the font list holds its fonts).
    toolId_ = toolId;
    layoutMeasured_ = false;
    FitLayout();
    UpdateStates(toolId, frame_.Selection().CommittedHasCoverage());
    if (focused != nullptr) (focused->IsShown() ? focused : static_cast<wxWindow*>(frame_.View()))->SetFocus();
}

void COptionBar::UpdateStates(int32_t toolId, bool committedHasCoverage) {
    for (auto& [id, button] : toolButtons_) {
        if (button->GetValue() != (id == toolId)) button->SetValue(id == toolId);
        const bool enabled = frame_.QueryCommand(id).enabled;
        if (button->IsEnabled() != enabled) button->Enable(enabled);
    }
    for (int32_t id : {kIdOptionAdd, kIdOptionSubtract, kIdOptionClear}) {
        wxWindow* button = Control(id);
        const bool enabled = OptionButtonEnabled(id, toolId, committedHasCoverage);
        if (button != nullptr && button->IsEnabled() != enabled) button->Enable(enabled);
    }
}

void COptionBar::SetEditInt(int32_t id, int32_t value) {
    if (auto* edit = dynamic_cast<wxTextCtrl*>(Control(id))) edit->ChangeValue(wxString::Format("%d", value));
}

int32_t COptionBar::GetEditInt(int32_t id) const { return LeadingNumber(GetText(id)); }

std::string COptionBar::GetText(int32_t id) const {
    wxWindow* control = Control(id);
    if (auto* edit = dynamic_cast<wxTextCtrl*>(control)) return FromWx(edit->GetValue());
    if (auto* list = dynamic_cast<wxChoice*>(control)) return FromWx(list->GetStringSelection());
    if (auto* combo = dynamic_cast<wxComboBox*>(control)) return FromWx(combo->GetValue());
    return {};
}

bool COptionBar::IsChecked(int32_t id) const {
    auto* check = dynamic_cast<wxCheckBox*>(Control(id));
    return check != nullptr && check->GetValue();
}

void COptionBar::SetChecked(int32_t id, bool checked) {
    if (auto* check = dynamic_cast<wxCheckBox*>(Control(id))) check->SetValue(checked);
}

int32_t COptionBar::GetSelection(int32_t id) const {
    auto* list = dynamic_cast<wxChoice*>(Control(id));
    return list == nullptr ? -1 : list->GetSelection();
}
