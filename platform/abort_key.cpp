#include "platform/abort_key.h"

#include <wx/app.h>
#include <wx/utils.h>

namespace {
AbortKeyProbe gProbe = nullptr;

bool PollKeyboardAndPointer() {
    // Without a running toolkit there is no display to ask.
    if (wxTheApp == nullptr || !wxTheApp->IsGUI()) return false;
    return wxGetKeyState(WXK_ESCAPE) || wxGetMouseState().RightIsDown();
}
}  // namespace

bool IsAbortKeyDown() { return gProbe != nullptr ? gProbe() : PollKeyboardAndPointer(); }

void SetAbortKeyProbe(AbortKeyProbe probe) { gProbe = probe; }
