/*
 * Answers from the test probe when one is set; otherwise polls the keyboard, answering false
 * without a running GUI application.
 */
#include "platform/ctrl_key.h"

#include <wx/app.h>
#include <wx/utils.h>

namespace {
CtrlKeyProbe gProbe = nullptr;

bool PollCtrl() {
    if (wxTheApp == nullptr || !wxTheApp->IsGUI()) return false;
    return wxGetKeyState(WXK_CONTROL);
}
}  // namespace

bool IsCtrlKeyDown() { return gProbe != nullptr ? gProbe() : PollCtrl(); }

void SetCtrlKeyProbe(CtrlKeyProbe probe) { gProbe = probe; }
