/*
 * Opens dropped files into the document, asking once to save unsaved changes. Each file opens in
 * turn, and a later success replaces an earlier one. Out-of-memory failures are reported in a
 * single message after the loop.
 */
#include "app/windows/file_drop_target.h"

#include "app/command_ui.h"
#include "app/windows/user_action.h"
#include "app/yem_doc.h"
#include "platform/text_convert.h"
#include "resources/app_strings.h"

bool DocumentDropTarget::OnDropFiles(wxCoord x, wxCoord y, const wxArrayString& fileNames) {
    UserActs();
    // Declining the save prompt rejects the whole drop.
    if (!document_.SaveModified(ui_)) return false;
    bool opened = false;
    bool outOfMemory = false;
    for (const wxString& name : fileNames) {
        OpenFailure failure = OpenFailure::kNone;
        if (document_.OnOpenDocument(PathFromWx(name), &failure)) {
            opened = true;
        } else if (failure == OpenFailure::kOutOfMemory) {
            outOfMemory = true;
        }
    }
    if (outOfMemory) ui_.ShowMessage(kOutOfMemoryText);
    return opened;
}
