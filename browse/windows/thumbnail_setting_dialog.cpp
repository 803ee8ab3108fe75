#include "browse/windows/thumbnail_setting_dialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

#include "browse/browse_texts.h"
#include "browse/thumbnail_setting_values.h"
#include "platform/text_convert.h"

namespace {

// The dialog's size in dialog units.
const wxSize kDialogUnits(251, 211);

struct EditLayout {
    int32_t id;
    wxPoint at;
    wxSize size;
    bool digitsOnly;
};

const EditLayout kEdits[] = {
    {kIdSettingsPattern, {18, 27}, {213, 14}, false},   {kIdSettingsSizeFrom, {18, 72}, {40, 14}, true},
    {kIdSettingsSizeTo, {18, 90}, {40, 14}, true},      {kIdSettingsFromYear, {114, 72}, {21, 14}, true},
    {kIdSettingsFromMonth, {150, 72}, {21, 14}, true},  {kIdSettingsFromDay, {186, 72}, {21, 14}, true},
    {kIdSettingsToYear, {114, 90}, {21, 14}, true},     {kIdSettingsToMonth, {150, 90}, {21, 14}, true},
    {kIdSettingsToDay, {186, 90}, {21, 14}, true},      {kIdSettingsWidth, {45, 138}, {40, 14}, false},
    {kIdSettingsHeight, {45, 156}, {40, 14}, false},
};

struct LabelLayout {
    const char* text;
    wxPoint at;
    wxSize size;
};

const LabelLayout kLabels[] = {
    {kSettingsKbFrom, {63, 75}, {24, 8}},    {kSettingsKbTo, {63, 93}, {24, 8}},
    {kSettingsYear, {138, 75}, {8, 8}},      {kSettingsMonth, {174, 75}, {8, 8}},
    {kSettingsDayFrom, {210, 75}, {23, 8}},  {kSettingsYear, {138, 93}, {8, 8}},
    {kSettingsMonth, {174, 93}, {8, 8}},     {kSettingsDayTo, {210, 93}, {23, 8}},
    {kSettingsWidth, {18, 141}, {18, 8}},    {kSettingsHeight, {18, 159}, {22, 8}},
};

const LabelLayout kGroups[] = {
    {kSettingsNameGroup, {9, 9}, {231, 42}},
    {kSettingsSizeGroup, {9, 57}, {87, 57}},
    {kSettingsDateGroup, {105, 57}, {135, 57}},
    {kSettingsThumbnailGroup, {9, 123}, {87, 57}},
};

}  // namespace

CThumbnailSettingDialog::CThumbnailSettingDialog(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, ToWx(kSettingsCaption)), opening_(GetThumbnailSettings()) {
    SetClientSize(ConvertDialogToPixels(kDialogUnits));
    auto place = [this](const wxPoint& at) { return ConvertDialogToPixels(at); };
    auto span = [this](const wxSize& size) { return ConvertDialogToPixels(size); };
    // Group boxes first, so the controls inside come later in tab order.
    for (const LabelLayout& group : kGroups) {
        new wxStaticBox(this, wxID_ANY, ToWx(group.text), place(group.at), span(group.size));
    }
    for (const EditLayout& edit : kEdits) {
        long style = edit.digitsOnly ? wxTE_RIGHT : 0;
        auto* control = new wxTextCtrl(this, edit.id, wxString(), place(edit.at), span(edit.size), style);
        if (edit.digitsOnly) control->SetValidator(wxTextValidator(wxFILTER_DIGITS));
    }
    for (const LabelLayout& label : kLabels) {
        new wxStaticText(this, wxID_ANY, ToWx(label.text), place(label.at), span(label.size));
    }
    new wxCheckBox(this, kIdSettingsShowAll, ToWx(kSettingsShowAll), place({108, 129}), span({95, 10}));
    new wxCheckBox(this, kIdSettingsReportView, ToWx(kSettingsReportView), place({108, 144}), span({77, 10}));
    new wxButton(this, kIdSettingsReset, ToWx(kSettingsReset), place({12, 189}), span({33, 14}));
    auto* ok = new wxButton(this, wxID_OK, ToWx(kSettingsOk), place({171, 189}), span({33, 14}));
    new wxButton(this, wxID_CANCEL, ToWx(kSettingsCancel), place({207, 189}), span({33, 14}));
    ok->SetDefault();
    Edit(kIdSettingsPattern)->SetMaxLength(kThumbnailPatternMaxChars);

    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCancel(); }, wxID_CANCEL);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnReset(); }, kIdSettingsReset);
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { OnCancel(); });
    ShowValues();
    Edit(kIdSettingsPattern)->SetFocus();
    CentreOnParent();
}

wxTextCtrl* CThumbnailSettingDialog::Edit(int32_t id) const { return wxDynamicCast(FindWindow(id), wxTextCtrl); }

wxCheckBox* CThumbnailSettingDialog::Check(int32_t id) const { return wxDynamicCast(FindWindow(id), wxCheckBox); }

void CThumbnailSettingDialog::ShowValues() {
    const ThumbnailSettingTexts texts = SettingsToTexts(GetThumbnailSettings());
    Edit(kIdSettingsPattern)->ChangeValue(ToWx(texts.namePattern));
    Edit(kIdSettingsSizeFrom)->ChangeValue(ToWx(texts.sizeFromKb));
    Edit(kIdSettingsSizeTo)->ChangeValue(ToWx(texts.sizeToKb));
    Edit(kIdSettingsFromYear)->ChangeValue(ToWx(texts.fromYear));
    Edit(kIdSettingsFromMonth)->ChangeValue(ToWx(texts.fromMonth));
    Edit(kIdSettingsFromDay)->ChangeValue(ToWx(texts.fromDay));
    Edit(kIdSettingsToYear)->ChangeValue(ToWx(texts.toYear));
    Edit(kIdSettingsToMonth)->ChangeValue(ToWx(texts.toMonth));
    Edit(kIdSettingsToDay)->ChangeValue(ToWx(texts.toDay));
    Edit(kIdSettingsWidth)->ChangeValue(ToWx(texts.thumbnailWidth));
    Edit(kIdSettingsHeight)->ChangeValue(ToWx(texts.thumbnailHeight));
    Check(kIdSettingsShowAll)->SetValue(texts.showAllFiles);
    Check(kIdSettingsReportView)->SetValue(texts.reportView);
}

void CThumbnailSettingDialog::ReadValues() {
    ThumbnailSettingTexts texts;
    texts.namePattern = FromWx(Edit(kIdSettingsPattern)->GetValue());
    texts.sizeFromKb = FromWx(Edit(kIdSettingsSizeFrom)->GetValue());
    texts.sizeToKb = FromWx(Edit(kIdSettingsSizeTo)->GetValue());
    texts.fromYear = FromWx(Edit(kIdSettingsFromYear)->GetValue());
    texts.fromMonth = FromWx(Edit(kIdSettingsFromMonth)->GetValue());
    texts.fromDay = FromWx(Edit(kIdSettingsFromDay)->GetValue());
    texts.toYear = FromWx(Edit(kIdSettingsToYear)->GetValue());
    texts.toMonth = FromWx(Edit(kIdSettingsToMonth)->GetValue());
    texts.toDay = FromWx(Edit(kIdSettingsToDay)->GetValue());
    texts.thumbnailWidth = FromWx(Edit(kIdSettingsWidth)->GetValue());
    texts.thumbnailHeight = FromWx(Edit(kIdSettingsHeight)->GetValue());
    texts.showAllFiles = Check(kIdSettingsShowAll)->GetValue();
    texts.reportView = Check(kIdSettingsReportView)->GetValue();
    ReadSettingTexts(texts, &GetThumbnailSettings());
}

void CThumbnailSettingDialog::OnOK() {
    ReadValues();
    Finish(wxID_OK);
}

void CThumbnailSettingDialog::OnCancel() {
    GetThumbnailSettings() = opening_;
    Finish(wxID_CANCEL);
}

void CThumbnailSettingDialog::Finish(int code) {
    if (IsModal()) {
        EndModal(code);
    } else {
        SetReturnCode(code);
        Hide();
    }
}

void CThumbnailSettingDialog::OnReset() {
    ResetThumbnailSettings();
    ShowValues();
}
