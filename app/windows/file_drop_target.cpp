#include "app/windows/file_drop_target.h"

#include <cerrno>

#include "app/command_ui.h"
#include "app/windows/user_action.h"
#include "app/yem_doc.h"
#include "platform/text_convert.h"
#include "resources/app_strings.h"

bool DocumentDropTarget::OnDropFiles(wxCoord x, wxCoord y, const wxArrayString& fileNames) {
    UserActs();
    if (!document_.SaveModified(ui_)) return false;
    bool opened = false;
    bool outOfMemory = false;
    for (const wxString& name : fileNames) {
        errno = 0;
        if (document_.OnOpenDocument(PathFromWx(name))) {
            opened = true;
        } else if (errno == ENOMEM) {
            outOfMemory = true;
        }
    }
    if (outOfMemory) ui_.ShowMessage(kOutOfMemoryText);
    return opened;
}
