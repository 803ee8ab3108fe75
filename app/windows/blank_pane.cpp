/*
 * A plain panel in the window background colour. It reports Tab to the frame's OnPaneNotify as
 * kPaneKeyTab and lets every other character go on.
 */
#include "app/windows/blank_pane.h"

#include <wx/settings.h>

#include "app/windows/main_frame.h"
#include "resources/command_ids.h"

BlankPane::BlankPane(wxWindow* parent, CMainFrame& frame)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS | wxBORDER_SUNKEN),
      frame_(frame) {
    SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
    Bind(wxEVT_CHAR, [this](wxKeyEvent& event) {
        if (event.GetKeyCode() == WXK_TAB) {
            frame_.OnPaneNotify(static_cast<uint32_t>(kPaneKeyTab), this);
            return;
        }
        event.Skip();
    });
}
