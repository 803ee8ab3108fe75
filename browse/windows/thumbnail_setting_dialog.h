#pragma once
// The thumbnail settings dialog: edits the one ThumbnailSettings record.
// OK reads every field with clamping; Cancel puts back the record as it was
// when the dialog opened, also undoing "ﾘｾｯﾄ".

#include <cstdint>

#include <wx/dialog.h>

#include "browse/thumbnail_settings.h"

class wxCheckBox;
class wxTextCtrl;

// Control ids of the dialog.
constexpr int32_t kIdSettingsPattern = 1126;
constexpr int32_t kIdSettingsSizeFrom = 1127;
constexpr int32_t kIdSettingsSizeTo = 1128;
constexpr int32_t kIdSettingsFromYear = 1129;
constexpr int32_t kIdSettingsToYear = 1130;
constexpr int32_t kIdSettingsFromMonth = 1131;
constexpr int32_t kIdSettingsToMonth = 1132;
constexpr int32_t kIdSettingsFromDay = 1133;
constexpr int32_t kIdSettingsToDay = 1134;
constexpr int32_t kIdSettingsShowAll = 1136;
constexpr int32_t kIdSettingsReportView = 1137;
constexpr int32_t kIdSettingsReset = 1138;
constexpr int32_t kIdSettingsWidth = 1140;
constexpr int32_t kIdSettingsHeight = 1141;

class CThumbnailSettingDialog : public wxDialog {
public:
    explicit CThumbnailSettingDialog(wxWindow* parent);

    // Writes the live record into the controls.
    void ShowValues();
    // Reads the controls into the live record, clamping every number.
    void ReadValues();
    void OnOK();
    void OnCancel();
    void OnReset();

    wxTextCtrl* Edit(int32_t id) const;
    wxCheckBox* Check(int32_t id) const;

private:
    // Closes with code: ends the modal loop, or hides a dialog shown modeless.
    void Finish(int code);

    ThumbnailSettings opening_;
};
