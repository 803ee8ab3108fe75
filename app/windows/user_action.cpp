/*
 * Ends a waiting clipboard paste whenever the user acts.
 */
#include "app/windows/user_action.h"

#include "app/windows/clipboard_paste.h"

void UserActs() { CancelClipboardPaste(); }
