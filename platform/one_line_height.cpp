/*
 * Pins a text box's least height to its current measured height.
 */
#include "platform/one_line_height.h"

#include <wx/textctrl.h>

void KeepOneLineHeight(wxTextCtrl& edit, int width) {
    edit.InvalidateBestSize();
    edit.SetMinSize(wxSize(width, edit.GetBestSize().GetHeight()));
}
