#include "platform/clipboard_text.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>

bool PlaceClipboardText(std::string_view utf8) {
    const wxString text = wxString::FromUTF8(utf8.data(), utf8.size());
    wxClipboardLocker lock;
    if (!lock) return false;
    return wxTheClipboard->SetData(new wxTextDataObject(text));
}
