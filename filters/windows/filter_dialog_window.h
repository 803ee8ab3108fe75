#pragma once
// FilterDialogWindow: the filter dialog on screen, a thin view over the
// toolkit-free CFilterDialog model and its host. It is made the model's host
// when installed, created (hidden) with the main frame as parent the first
// time the model asks for it, shown for each use and hidden between uses,
// and destroyed with the frame. Every change the user makes is written into
// the model, which recomputes the preview; the window shows what the model
// holds after each layout.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <wx/dialog.h>
#include <wx/timer.h>

#include "filters/filter_dialog.h"
#include "filters/windows/slider_row_view.h"

class CPreviewButton;
class wxButton;
class wxCheckBox;
class wxChoice;
class wxKeyEvent;
class wxListCtrl;
class wxListEvent;
class wxMouseEvent;
class wxPoint;
class wxPanel;

class FilterDialogWindow : public wxDialog, public FilterDialogHost {
public:
    // Makes the window-to-be the model's host; mainFrame becomes its parent
    // when it is created. The window is deleted with mainFrame.
    static FilterDialogWindow* Install(wxWindow* mainFrame, CFilterDialog& model);
    ~FilterDialogWindow() override;

    // FilterDialogHost.
    bool CreateHidden() override;
    SliderRowView* RowView(int32_t row) override;
    void ControlsLaidOut() override;
    using wxDialog::SetTitle;
    void SetTitle(const std::string& title) override;
    int32_t RunModalLoop() override;
    bool CtrlHeld() override;
    void PreviewChanged() override;
    void BeginWait() override;
    void EndWait() override;
    void ShowStatus(const std::string& text) override;

    // The controls, for tests.
    CPreviewButton* Preview() const { return preview_; }
    wxListCtrl* FilterList() const { return list_; }
    wxChoice* Combo(int32_t box) const { return combos_[box]; }
    wxCheckBox* Check(int32_t box) const { return checks_[box]; }
    SliderRowControls* Row(int32_t row) const { return rows_[row].get(); }
    wxButton* ResetButton() const { return reset_; }
    wxButton* ColourButton() const { return colour_; }

private:
    FilterDialogWindow(wxWindow* mainFrame, CFilterDialog& model);
    void BuildControls();
    void ShowList();
    void ShowChoices();
    void ShowChecks();
    void FitToControls();
    void OnListSelected(wxListEvent& event);
    void OnListLeftDown(wxMouseEvent& event);
    void OnListChar(wxKeyEvent& event);
    // The entry whose column and line hold point (list coordinates); -1 for none.
    long EntryBeside(const wxPoint& point) const;
    // Gives the entry of the filter shown the highlight again when it lost it.
    void KeepListSelection();

    CFilterDialog& model_;
    wxWindow* mainFrame_;
    bool created_ = false;
    bool showingList_ = false;   // selection events of our own making are ignored
    int32_t waitDepth_ = 0;
    std::unique_ptr<SliderRowControls> rows_[kSliderRowCount];
    wxListCtrl* list_ = nullptr;
    wxWindow* listKeys_ = nullptr;  // the list's inner window, which takes its keys
    wxChoice* combos_[kComboBoxCount] = {};
    wxCheckBox* checks_[kCheckBoxCount] = {};
    CPreviewButton* preview_ = nullptr;
    wxButton* colour_ = nullptr;
    wxPanel* swatch_ = nullptr;
    wxButton* reset_ = nullptr;
    wxTimer ctrlTimer_;
    std::vector<std::string> shownList_;
    std::vector<std::string> shownCombos_[kComboBoxCount];
    const char* shownCheckTexts_[kCheckBoxCount] = {};
};
