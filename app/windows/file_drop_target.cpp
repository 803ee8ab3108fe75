#include "app/windows/file_drop_target.h"

#include "app/windows/user_action.h"
#include "app/yem_doc.h"
#include "platform/text_convert.h"

bool DocumentDropTarget::OnDropFiles(wxCoord x, wxCoord y, const wxArrayString& fileNames) {
    UserActs();
    if (!document_.SaveModified(ui_)) return false;
    bool opened = false;
    for (const wxString& name : fileNames) {
        if (document_.OnOpenDocument(PathFromWx(name))) opened = true;
    }
    return opened;
}
