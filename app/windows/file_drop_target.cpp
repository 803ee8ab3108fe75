#include "app/windows/file_drop_target.h"

#include "app/windows/clipboard_paste.h"
#include "app/yem_doc.h"
#include "platform/text_convert.h"

bool DocumentDropTarget::OnDropFiles(wxCoord x, wxCoord y, const wxArrayString& fileNames) {
    // A drop replaces the image, as a command does: a paste still waiting ends.
    CancelClipboardPaste();
    if (!document_.SaveModified(ui_)) return false;
    bool opened = false;
    for (const wxString& name : fileNames) {
        if (document_.OnOpenDocument(PathFromWx(name))) opened = true;
    }
    return opened;
}
