/*
 * Converts UTF-8 text to a toolkit string and places it on the clipboard within a session that
 * opens it only if closed.
 */
#include "platform/clipboard_text.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>

#include "platform/clipboard_session.h"

bool PlaceClipboardText(std::string_view utf8) {
    const wxString text = wxString::FromUTF8(utf8.data(), utf8.size());
    ClipboardSession session;
    if (!session) return false;
    return wxTheClipboard->SetData(new wxTextDataObject(text));
}
