/*
 * Builds the settings dialog out of sizers and edit controls, then copies the live thumbnail
 * settings record into the controls and back. The constructor copies the record into opening_,
 * then ShowValues fills the controls. OK runs ReadValues into the live record, Cancel or closing
 * writes opening_ back, and Reset resets the live record and shows it again. Finish ends either a
 * modal or a modeless showing with the chosen code.
 */
#include "browse/windows/thumbnail_setting_dialog.h"

#include <utility>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

#include "browse/browse_texts.h"
#include "browse/thumbnail_setting_values.h"
#include "platform/text_convert.h"

namespace {

// Widths of the edit boxes, as the widest text each has to show whole.
constexpr char kPatternSample[] = "*.jpg;*.png;*.bmp;*.gif;*.tif";
// Seven digits, matching the widest kilobyte value the field should show whole.
constexpr char kKilobytesSample[] = "8888888";
constexpr char kYearSample[] = "8888";
constexpr char kTwoDigitsSample[] = "88";
constexpr char kSideSample[] = "888";
// Border and grid gap in pixels. The outer margins use twice this value.
constexpr int kGap = 4;

}  // namespace

CThumbnailSettingDialog::CThumbnailSettingDialog(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, ToWx(kSettingsCaption)), opening_(GetThumbnailSettings()) {
    // Laid out by sizers from what each control needs, so no field or label
    // is cut off whatever the font. The edit boxes are made group by group in
    // the order the tab key visits them.
    auto edit = [](wxWindow* parent, int32_t id, const char* sample, bool digitsOnly) {
        auto* control = new wxTextCtrl(parent, id, wxString(), wxDefaultPosition, wxDefaultSize,
                                       digitsOnly ? wxTE_RIGHT : 0);
        // The minimum width is the control size needed to show the sample text in the control's
        // own font.
        control->SetMinSize(control->GetSizeFromTextSize(control->GetTextExtent(ToWx(sample)).x));
        // Numeric fields are right-aligned and accept digits only through the validator.
        if (digitsOnly) control->SetValidator(wxTextValidator(wxFILTER_DIGITS));
        return control;
    };
    auto label = [](wxWindow* parent, const char* text) { return new wxStaticText(parent, wxID_ANY, ToWx(text)); };
    const wxSizerFlags centred = wxSizerFlags().CentreVertical();

    auto* nameBox = new wxStaticBoxSizer(wxVERTICAL, this, ToWx(kSettingsNameGroup));
    nameBox->Add(edit(nameBox->GetStaticBox(), kIdSettingsPattern, kPatternSample, false),
                 wxSizerFlags().Expand().Border(wxALL, kGap));

    auto* sizeBox = new wxStaticBoxSizer(wxVERTICAL, this, ToWx(kSettingsSizeGroup));
    // Two columns: the edit box, then its label.
    auto* sizeRows = new wxFlexGridSizer(2, kGap, kGap);
    for (const auto& [id, text] : {std::pair{kIdSettingsSizeFrom, kSettingsKbFrom}, {kIdSettingsSizeTo, kSettingsKbTo}}) {
        sizeRows->Add(edit(sizeBox->GetStaticBox(), id, kKilobytesSample, true), centred);
        sizeRows->Add(label(sizeBox->GetStaticBox(), text), centred);
    }
    sizeBox->Add(sizeRows, wxSizerFlags().Border(wxALL, kGap));

    auto* dateBox = new wxStaticBoxSizer(wxVERTICAL, this, ToWx(kSettingsDateGroup));
    // Six columns per date row: year, month and day boxes, each followed by its label.
    auto* dateRows = new wxFlexGridSizer(6, kGap, kGap);
    const struct {
        int32_t year, month, day;
        const char* last;
    } dates[] = {{kIdSettingsFromYear, kIdSettingsFromMonth, kIdSettingsFromDay, kSettingsDayFrom},
                 {kIdSettingsToYear, kIdSettingsToMonth, kIdSettingsToDay, kSettingsDayTo}};
    for (const auto& row : dates) {
        wxWindow* box = dateBox->GetStaticBox();
        dateRows->Add(edit(box, row.year, kYearSample, true), centred);
        dateRows->Add(label(box, kSettingsYear), centred);
        dateRows->Add(edit(box, row.month, kTwoDigitsSample, true), centred);
        dateRows->Add(label(box, kSettingsMonth), centred);
        dateRows->Add(edit(box, row.day, kTwoDigitsSample, true), centred);
        dateRows->Add(label(box, row.last), centred);
    }
    dateBox->Add(dateRows, wxSizerFlags().Border(wxALL, kGap));

    auto* sideBox = new wxStaticBoxSizer(wxVERTICAL, this, ToWx(kSettingsThumbnailGroup));
    auto* sideRows = new wxFlexGridSizer(2, kGap, kGap);
    for (const auto& [id, text] : {std::pair{kIdSettingsWidth, kSettingsWidth}, {kIdSettingsHeight, kSettingsHeight}}) {
        sideRows->Add(label(sideBox->GetStaticBox(), text), centred);
        // Width and height boxes are created without the digit filter, unlike the size and date
        // fields.
        sideRows->Add(edit(sideBox->GetStaticBox(), id, kSideSample, false), centred);
    }
    sideBox->Add(sideRows, wxSizerFlags().Border(wxALL, kGap));

    auto* checks = new wxBoxSizer(wxVERTICAL);
    checks->Add(new wxCheckBox(this, kIdSettingsShowAll, ToWx(kSettingsShowAll)), wxSizerFlags().Border(wxALL, kGap));
    checks->Add(new wxCheckBox(this, kIdSettingsReportView, ToWx(kSettingsReportView)),
                wxSizerFlags().Border(wxALL, kGap));

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, kIdSettingsReset, ToWx(kSettingsReset)), wxSizerFlags().Border(wxALL, kGap));
    // Pushes Reset to the left edge and OK and Cancel to the right.
    buttons->AddStretchSpacer();
    auto* ok = new wxButton(this, wxID_OK, ToWx(kSettingsOk));
    buttons->Add(ok, wxSizerFlags().Border(wxALL, kGap));
    buttons->Add(new wxButton(this, wxID_CANCEL, ToWx(kSettingsCancel)), wxSizerFlags().Border(wxALL, kGap));
    ok->SetDefault();
    // Runs after the pattern box exists, because Edit looks up controls by id.
    Edit(kIdSettingsPattern)->SetMaxLength(kThumbnailPatternMaxChars);

    auto* middle = new wxBoxSizer(wxHORIZONTAL);
    middle->Add(sizeBox, wxSizerFlags().Expand().Border(wxRIGHT, kGap));
    // Proportion 1 gives the date group any extra width, while the size group keeps its natural
    // width.
    middle->Add(dateBox, wxSizerFlags(1).Expand());
    auto* bottom = new wxBoxSizer(wxHORIZONTAL);
    bottom->Add(sideBox, wxSizerFlags().Border(wxRIGHT, kGap));
    bottom->Add(checks, wxSizerFlags().CentreVertical());
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(nameBox, wxSizerFlags().Expand().Border(wxALL, 2 * kGap));
    top->Add(middle, wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT, 2 * kGap));
    top->Add(bottom, wxSizerFlags().Expand().Border(wxALL, 2 * kGap));
    top->Add(buttons, wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT | wxBOTTOM, kGap));
    // Sizes the dialog to fit all the groups at their minimum sizes.
    SetSizerAndFit(top);

    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCancel(); }, wxID_CANCEL);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnReset(); }, kIdSettingsReset);
    // Closing the window counts as Cancel, so the record is restored there too.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { OnCancel(); });
    ShowValues();
    Edit(kIdSettingsPattern)->SetFocus();
    CentreOnParent();
}

// wxDynamicCast gives null when no child has that id or the child is not a text control.
wxTextCtrl* CThumbnailSettingDialog::Edit(int32_t id) const { return wxDynamicCast(FindWindow(id), wxTextCtrl); }

wxCheckBox* CThumbnailSettingDialog::Check(int32_t id) const { return wxDynamicCast(FindWindow(id), wxCheckBox); }

void CThumbnailSettingDialog::ShowValues() {
    const ThumbnailSettingTexts texts = SettingsToTexts(GetThumbnailSettings());
    // ChangeValue fills the boxes without sending text-change events.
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
    // The conversion from texts to values is done by ReadSettingTexts, which writes straight into
    // the live record.
    ReadSettingTexts(texts, &GetThumbnailSettings());
}

void CThumbnailSettingDialog::OnOK() {
    ReadValues();
    Finish(wxID_OK);
}

void CThumbnailSettingDialog::OnCancel() {
    // Restores the copy taken when the dialog opened, which also undoes an earlier OnReset.
    GetThumbnailSettings() = opening_;
    Finish(wxID_CANCEL);
}

void CThumbnailSettingDialog::Finish(int code) {
    // A dialog shown with ShowModal has to end its modal loop; a modeless one is only hidden, with
    // the code kept for later reading.
    if (IsModal()) {
        EndModal(code);
    } else {
        SetReturnCode(code);
        Hide();
    }
}

void CThumbnailSettingDialog::OnReset() {
    // Writes the defaults to the live record right away, before OK, so OnCancel is what undoes it.
    ResetThumbnailSettings();
    ShowValues();
}
