#include "platform/first_show.h"

namespace {

#ifdef __WXGTK__
// The flag is the toolkit's own, kept for derived windows; a pointer to it
// taken through a derived class reaches it on any top-level window.
struct DeferredShowFlag : wxTopLevelWindow {
    static constexpr bool wxTopLevelWindowGTK::* kFlag = &DeferredShowFlag::m_deferShow;
};
#endif

}  // namespace

void ShowWithoutWaitingForDecorations(wxTopLevelWindow& window) {
#ifdef __WXGTK__
    if (!window.IsShown()) window.*DeferredShowFlag::kFlag = false;
#else
    (void)window;
#endif
}
