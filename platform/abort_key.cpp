#include "platform/abort_key.h"

#include <chrono>

#include <wx/app.h>
#include <wx/utils.h>

namespace {
AbortKeyProbe gProbe = nullptr;

// Asking the display costs two round trips, and a long operation asks once
// a line: a held key is still seen within a few hundredths of a second.
constexpr std::chrono::milliseconds kPollInterval{15};

bool PollKeyboardAndPointer() {
    // Without a running toolkit there is no display to ask.
    if (wxTheApp == nullptr || !wxTheApp->IsGUI()) return false;
    static std::chrono::steady_clock::time_point polledAt{};
    static bool held = false;
    const auto now = std::chrono::steady_clock::now();
    if (now - polledAt < kPollInterval) return held;
    polledAt = now;
    held = wxGetKeyState(WXK_ESCAPE) || wxGetMouseState().RightIsDown();
    return held;
}
}  // namespace

bool IsAbortKeyDown() { return gProbe != nullptr ? gProbe() : PollKeyboardAndPointer(); }

void SetAbortKeyProbe(AbortKeyProbe probe) { gProbe = probe; }
