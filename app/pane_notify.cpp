/*
 * Turns a pane notification into the action the main frame should carry out. A nested switch picks
 * first on the sending pane and then on the code, and anything it does not list yields kNone.
 */
#include "app/pane_notify.h"

#include "resources/command_ids.h"

PaneAction DecidePaneAction(PaneKind sender, int32_t code) {
    switch (sender) {
        case PaneKind::kFolderTree:
            switch (code) {
                case 0: return PaneAction::kSlideShowFromTree;
                case 1: return PaneAction::kBatchConversion;
                case 2: return PaneAction::kClearList;
                // These named codes share a switch with the literal codes, so they can never equal
                // 0, 1 or 2 here, or 0 and 2 to 7 in the list's switch: a duplicate case label
                // would not compile.
                case kPaneMenuOpening: return PaneAction::kPrepareTreeMenu;
                case kPaneKeyTab: return PaneAction::kFocusList;
                default: return PaneAction::kNone;
            }
        case PaneKind::kImageList:
            switch (code) {
                // Code 1 from the list is not listed, so it falls to default and gives kNone.
                case 0: return PaneAction::kSlideShowFromList;
                case 2: return PaneAction::kJoinLeft;
                case 3: return PaneAction::kJoinRight;
                case 4: return PaneAction::kJoinUp;
                case 5: return PaneAction::kJoinDown;
                case 6: return PaneAction::kTransferColours;
                case 7: return PaneAction::kTransferPalette;
                case kPaneMenuOpening: return PaneAction::kPrepareListMenu;
                case kPaneKeyTab: return PaneAction::kFocusTree;
                case kPaneKeySpace: return PaneAction::kSlideShowFromList;
                default: return PaneAction::kNone;
            }
        case PaneKind::kEditView:
            // The edit view answers only Tab, which sends focus to the tree.
            return code == kPaneKeyTab ? PaneAction::kFocusTree : PaneAction::kNone;
        case PaneKind::kOther:
            // kOther, like any code a pane does not list, ends as kNone.
            break;
    }
    return PaneAction::kNone;
}
