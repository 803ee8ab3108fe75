#include "filters/windows/filter_dialog_window.h"

#include <algorithm>
#include <limits>
#include <vector>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/fontenum.h>
#include <wx/listctrl.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/utils.h>

#include "filters/windows/character_art_platform.h"
#include "filters/windows/preview_button.h"
#include "platform/ctrl_key.h"
#include "platform/keyboard_focus.h"
#include "platform/modal_hook.h"
#include "platform/status_messages.h"
#include "platform/text_convert.h"
#include "platform/uncovered_repaint.h"
#include "resources/dialog_ids.h"

namespace {

// How often a deferred preview looks at Ctrl again.
constexpr int kCtrlPollMilliseconds = 50;

// Gothic faces that carry the half-width katakana, tried in order when the
// interface font is not one of them.
constexpr const char* kGothicFaces[] = {"IPAGothic", "IPAPGothic", "Noto Sans CJK JP", "VL Gothic"};

wxFont DialogFont() {
    wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    font.SetPointSize(kFilterDialogFontPoints);
    for (const char* face : kGothicFaces) {
        if (wxFontEnumerator::IsValidFacename(face)) {
            font.SetFaceName(face);
            break;
        }
    }
    return font;
}

wxSize Dlu(wxWindow* window, int32_t width, int32_t height) {
    return window->ConvertDialogToPixels(wxSize(width, height));
}

wxArrayString WxEntries(const std::vector<std::string>& entries) {
    wxArrayString items;
    for (const std::string& entry : entries) items.Add(ToWx(entry));
    return items;
}

// Enter of either keyboard with no modifier, the key that presses OK.
bool IsPlainEnter(const wxKeyEvent& event) {
    const int key = event.GetKeyCode();
    return (key == WXK_RETURN || key == WXK_NUMPAD_ENTER) && !event.HasModifiers();
}

}  // namespace

FilterDialogWindow* FilterDialogWindow::Install(wxWindow* mainFrame, CFilterDialog& model) {
    auto* window = new FilterDialogWindow(mainFrame, model);
    model.AttachHost(window);
    InstallCharacterArtPlatform(model.engine);
    model.created = 0;
    // Once created the window is one of the frame's children; until then the
    // frame's end deletes it.
    if (mainFrame != nullptr) {
        mainFrame->Bind(wxEVT_DESTROY, [window, mainFrame](wxWindowDestroyEvent& event) {
            event.Skip();
            if (event.GetEventObject() == mainFrame && !window->created_) delete window;
        });
    }
    return window;
}

FilterDialogWindow::FilterDialogWindow(wxWindow* mainFrame, CFilterDialog& model)
    : model_(model), mainFrame_(mainFrame), ctrlTimer_(this) {}

FilterDialogWindow::~FilterDialogWindow() {
    ctrlTimer_.Stop();
    if (model_.Host() == this) {
        model_.AttachHost(nullptr);
        model_.created = 0;
    }
}

bool FilterDialogWindow::CreateHidden() {
    if (created_) return true;
    if (!Create(mainFrame_, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX)) {
        return false;
    }
    created_ = true;
    Hide();
    SetFont(DialogFont());
    BuildControls();
    Disable();
    return true;
}

void FilterDialogWindow::BuildControls() {
    auto* rowsSizer = new wxFlexGridSizer(4, wxSize(4, 0));
    rowsSizer->AddGrowableCol(1);
    const int rowHeight = Dlu(this, 0, kFilterRowPitchDlu).GetHeight();
    for (int32_t row = 0; row < kSliderRowCount; ++row) {
        const int32_t* ids = kIdcFilterRows[row];
        rows_[row] = std::make_unique<SliderRowControls>(this, rowsSizer, ids[0], ids[1], ids[2], ids[3]);
        SliderRowControls* view = rows_[row].get();
        view->TrackBar()->SetMinSize(wxSize(-1, rowHeight));
        view->onNotify = [this, view](SliderPart part, int32_t code) { model_.OnSliderChange(view, part, code); };
    }

    auto* middle = new wxBoxSizer(wxVERTICAL);
    const int32_t comboIds[kComboBoxCount] = {kIdcFilterCombo1, kIdcFilterCombo2, kIdcFilterCombo3};
    for (int32_t box = 0; box < kComboBoxCount; ++box) {
        combos_[box] = new wxChoice(this, comboIds[box]);
        middle->Add(combos_[box], wxSizerFlags().Expand().Border(wxBOTTOM, 2));
        combos_[box]->Bind(wxEVT_CHOICE, [this, box](wxCommandEvent& event) {
            model_.SelectComboEntry(box, event.GetSelection());
            model_.OnOptionChanged();
        });
    }
    preview_ = new CPreviewButton(this, kIdcFilterPreview, Dlu(this, kFilterPreviewWidthDlu, kFilterPreviewHeightDlu),
                                  model_.preview);
    preview_->onDrawn = [this] { model_.OnPreviewDrawn(); };
    middle->Add(preview_, wxSizerFlags().Border(wxTOP | wxBOTTOM, 4));
    const int32_t checkIds[kCheckBoxCount] = {kIdcFilterCheck1, kIdcFilterCheck2};
    const char* checkTexts[kCheckBoxCount] = {"Check1", "Check2"};
    for (int32_t box = 0; box < kCheckBoxCount; ++box) {
        checks_[box] = new wxCheckBox(this, checkIds[box], checkTexts[box]);
        middle->Add(checks_[box], wxSizerFlags().Border(wxBOTTOM, 2));
        checks_[box]->Bind(wxEVT_CHECKBOX, [this, box](wxCommandEvent& event) {
            model_.SetCheckState(box, event.IsChecked() ? 1 : 0);
            model_.OnOptionChanged();
        });
    }

    list_ = new wxListCtrl(this, kIdcFilterList, wxDefaultPosition,
                           Dlu(this, kFilterListWidthDlu, kFilterListHeightDlu),
                           wxLC_LIST | wxLC_SINGLE_SEL | wxBORDER_SUNKEN);
    list_->Bind(wxEVT_LIST_ITEM_SELECTED, &FilterDialogWindow::OnListSelected, this);
    // Whatever took the highlight away (a click where no entry is, a toggling
    // key), the entry of the filter shown gets it back.
    list_->Bind(wxEVT_LIST_ITEM_DESELECTED, [this](wxListEvent& event) {
        event.Skip();
        CallAfter([this] { KeepListSelection(); });
    });
    // The list's mouse and keys go to its inner window.
    for (wxWindow* inner : list_->GetChildren()) {
        inner->Bind(wxEVT_LEFT_DOWN, &FilterDialogWindow::OnListLeftDown, this);
        inner->Bind(wxEVT_CHAR, &FilterDialogWindow::OnListChar, this);
        if (listKeys_ == nullptr) listKeys_ = inner;
    }

    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    columns->Add(rowsSizer, wxSizerFlags(1).Border(wxALL, 4));
    columns->Add(middle, wxSizerFlags().Border(wxALL, 4));
    columns->Add(list_, wxSizerFlags().Expand().Border(wxALL, 4));

    // The colour button and its swatch exist for a mode that no filter uses.
    colour_ = new wxButton(this, kIdcFilterColour, wxEmptyString);
    swatch_ = new wxPanel(this, kIdcFilterSwatch, wxDefaultPosition,
                          Dlu(this, kFilterSwatchWidthDlu, kFilterSwatchHeightDlu), wxBORDER_STATIC);
    colour_->Hide();
    swatch_->Hide();
    reset_ = new wxButton(this, kIdcFilterReset, wxString::FromUTF8("ﾘｾｯﾄ"));
    reset_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { model_.OnReset(); });
    auto* ok = new wxButton(this, wxID_OK, "OK");
    ok->SetDefault();
    auto* cancel = new wxButton(this, wxID_CANCEL, wxString::FromUTF8("ｷｬﾝｾﾙ"));
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(colour_, wxSizerFlags().Border(wxALL, 4));
    buttons->Add(swatch_, wxSizerFlags().Centre().Border(wxALL, 4));
    buttons->AddStretchSpacer();
    buttons->Add(reset_, wxSizerFlags().Border(wxALL, 4));
    buttons->Add(ok, wxSizerFlags().Border(wxALL, 4));
    buttons->Add(cancel, wxSizerFlags().Border(wxALL, 4));

    auto* whole = new wxBoxSizer(wxVERTICAL);
    whole->Add(columns, wxSizerFlags(1).Expand());
    whole->Add(buttons, wxSizerFlags().Expand());
    SetSizer(whole);
    FitToControls();

    const wxSize client = preview_->GetClientSize();
    model_.preview.SetClientSize(client.GetWidth(), client.GetHeight());
    Bind(EVT_FILTER_PREVIEW_NOTIFY, [this](wxCommandEvent&) { model_.OnPreviewNotify(); });
    Bind(wxEVT_TIMER, [this](wxTimerEvent&) { model_.OnCtrlPoll(); });
}

SliderRowView* FilterDialogWindow::RowView(int32_t row) {
    return row >= 0 && row < kSliderRowCount ? rows_[row].get() : nullptr;
}

void FilterDialogWindow::OnListSelected(wxListEvent& event) {
    if (showingList_ || model_.listChangeBusy) return;
    model_.OnSelchangeFilterList(static_cast<int32_t>(event.GetIndex()));
}

void FilterDialogWindow::OnListLeftDown(wxMouseEvent& event) {
    int flags = 0;
    if (list_->HitTest(event.GetPosition(), flags) != wxNOT_FOUND) {
        event.Skip();
        return;
    }
    // The toolkit's list takes an entry only under its text and clears the
    // highlight anywhere else. As in a list box, the whole width of an
    // entry's column takes it; where no entry is, the choice stays.
    list_->SetFocus();
    const long entry = EntryBeside(event.GetPosition());
    if (entry >= 0) {
        list_->SetItemState(entry, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                            wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    }
}

void FilterDialogWindow::OnListChar(wxKeyEvent& event) {
    // The toolkit's list keeps Enter for itself as the activation of its
    // entry, which a double click sends too. In a list box Enter goes on to
    // the dialog's default button, OK, and a double click only takes its
    // entry; so Enter is taken here, and the activation left unheard.
    if (IsPlainEnter(event) && EmulateButtonClickIfPresent(wxID_OK)) return;
    event.Skip();
}

long FilterDialogWindow::EntryBeside(const wxPoint& point) const {
    // The entries fill the columns from the top; a column reaches to the
    // next one's left edge, the last to the right edge of its widest entry.
    const long count = list_->GetItemCount();
    std::vector<wxRect> rects(static_cast<size_t>(count));
    for (long i = 0; i < count; ++i) list_->GetItemRect(i, rects[static_cast<size_t>(i)], wxLIST_RECT_BOUNDS);
    for (long i = 0; i < count; ++i) {
        const wxRect& rect = rects[static_cast<size_t>(i)];
        if (point.y < rect.GetTop() || point.y > rect.GetBottom() || point.x < rect.GetLeft()) continue;
        int nextLeft = std::numeric_limits<int>::max();
        int widest = rect.GetRight();
        for (const wxRect& other : rects) {
            if (other.GetLeft() > rect.GetLeft()) nextLeft = std::min(nextLeft, other.GetLeft());
            if (other.GetLeft() == rect.GetLeft()) widest = std::max(widest, other.GetRight());
        }
        const int right = nextLeft != std::numeric_limits<int>::max() ? nextLeft - 1 : widest;
        if (point.x <= right) return i;
    }
    return -1;
}

void FilterDialogWindow::KeepListSelection() {
    const long selected = model_.filterList.selection;
    if (selected < 0 || selected >= list_->GetItemCount()) return;
    if (list_->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED) == selected) return;
    showingList_ = true;
    list_->SetItemState(selected, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                        wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    showingList_ = false;
}

void FilterDialogWindow::ShowList() {
    const FilterChoiceState& state = model_.filterList;
    showingList_ = true;
    // Refilled only for other entries, so the list keeps its scroll position
    // while the category stays.
    if (shownList_ != state.entries) {
        list_->DeleteAllItems();
        for (size_t i = 0; i < state.entries.size(); ++i) list_->InsertItem(static_cast<long>(i), ToWx(state.entries[i]));
        shownList_ = state.entries;
    }
    const long selected = state.selection;
    if (selected >= 0 && selected < list_->GetItemCount() && list_->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED) != selected) {
        list_->SetItemState(selected, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                            wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
        list_->EnsureVisible(selected);
    }
    list_->Enable(state.enabled);
    showingList_ = false;
}

void FilterDialogWindow::ShowChoices() {
    for (int32_t box = 0; box < kComboBoxCount; ++box) {
        const FilterChoiceState& state = model_.comboBoxes[box];
        wxChoice* choice = combos_[box];
        if (shownCombos_[box] != state.entries) {
            choice->Set(WxEntries(state.entries));
            shownCombos_[box] = state.entries;
        }
        if (state.selection >= 0 && state.selection < static_cast<int32_t>(choice->GetCount())) {
            choice->SetSelection(state.selection);
        }
        choice->Enable(state.enabled);
        choice->Show();
    }
}

void FilterDialogWindow::ShowChecks() {
    for (int32_t box = 0; box < kCheckBoxCount; ++box) {
        const FilterCheckBoxState& state = model_.checkBoxes[box];
        wxCheckBox* check = checks_[box];
        if (state.text != shownCheckTexts_[box] && state.text != nullptr) check->SetLabel(ToWx(state.text));
        shownCheckTexts_[box] = state.text;
        check->SetValue(state.state != 0);
        check->Enable(state.enabled);
        check->Show(state.shown);
    }
}

void FilterDialogWindow::ControlsLaidOut() {
    if (!created_) return;
    ShowList();
    ShowChoices();
    ShowChecks();
    colour_->Show(model_.colourButtonShown);
    swatch_->Show(model_.colourButtonShown);
    FitToControls();
}

void FilterDialogWindow::FitToControls() {
    // The dialog's own size unless the controls need more: a long label or a
    // wide combo entry widens its column, and the toolkit's spin buttons and
    // edits are wider than the dialog units allow for. It only grows, so the
    // filter list does not move under the pointer from one filter to the next.
    const wxSize needed = GetSizer()->ComputeFittingClientSize(this);
    const wxSize shown = GetClientSize();
    const wxSize target = Dlu(this, kFilterDialogWidthDlu, kFilterDialogHeightDlu);
    const wxSize size(std::max({target.GetWidth(), needed.GetWidth(), shown.GetWidth()}),
                      std::max({target.GetHeight(), needed.GetHeight(), shown.GetHeight()}));
    if (size != shown) SetClientSize(size);
    Layout();
}

void FilterDialogWindow::SetTitle(const std::string& title) { wxDialog::SetTitle(ToWx(title)); }

int32_t FilterDialogWindow::RunModalLoop() {
    // Disabling the main window gives its keyboard focus to nothing; this
    // scope, unlike RunModal's, ends once the window is enabled again, and
    // gives the focus back then.
    ModalDialogScope open;
    if (mainFrame_ != nullptr) mainFrame_->Disable();
    Enable();
    // The list has the keyboard from the showing on, before the window
    // manager puts the dialog up and activates it: keys typed ahead of it
    // reach the control that has GTK's focus then, and left to itself GTK
    // gives a new dialog's focus to its first drop-down list.
    if (listKeys_ != nullptr) GiveKeyboardFocus(*listKeys_);
    ctrlTimer_.Start(kCtrlPollMilliseconds);
    const int code = RunModal(*this);
    ctrlTimer_.Stop();
    const wxRect shownAt = GetScreenRect();
    const bool shown = IsShown();
    Hide();
    Disable();
    if (mainFrame_ != nullptr) {
        mainFrame_->Enable();
        mainFrame_->Raise();
        // Apply runs next and dispatches nothing until it ends.
        RepaintUncoveredNow(*mainFrame_, shown ? shownAt : wxRect());
    }
    return code == wxID_OK ? kDialogOk : kDialogCancel;
}

bool FilterDialogWindow::CtrlHeld() { return IsCtrlKeyDown(); }

void FilterDialogWindow::PreviewChanged() {
    if (!created_) return;
    preview_->Show(model_.preview.visible);
    preview_->Enable(model_.preview.visible);
    preview_->UpdateCursor();
    preview_->Refresh();
}

void FilterDialogWindow::BeginWait() {
    if (waitDepth_++ == 0) wxBeginBusyCursor();
}

void FilterDialogWindow::EndWait() {
    if (waitDepth_ > 0 && --waitDepth_ == 0) wxEndBusyCursor();
}

void FilterDialogWindow::ShowStatus(const std::string& text) { SetStatusPaneNow(FindMainStatusBar(), text); }
