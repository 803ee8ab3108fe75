/*
 * Finds the main frame's status bar and writes messages to its first pane, redrawn at once.
 */
#include "platform/status_messages.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/statusbr.h>

#include "resources/app_strings.h"

wxStatusBar* FindMainStatusBar() {
    if (wxTheApp == nullptr) return nullptr;
    auto* frame = wxDynamicCast(wxTheApp->GetTopWindow(), wxFrame);
    return frame != nullptr ? frame->GetStatusBar() : nullptr;
}

void SetStatusPaneNow(wxStatusBar* bar, const std::string& utf8Text) {
    if (bar == nullptr) return;
    bar->SetStatusText(wxString::FromUTF8(utf8Text), 0);
    bar->Refresh(false);
    bar->Update();
    // Yielding for UI events only lets the repaint reach the screen without dispatching user
    // input.
    if (wxEventLoopBase* loop = wxEventLoopBase::GetActive()) loop->YieldFor(wxEVT_CATEGORY_UI);
}

void ShowDoneMessage(bool done) {
    SetStatusPaneNow(FindMainStatusBar(), done ? kDoneText : kAbortedText);
}
