#pragma once
// What the main frame does with a pane's notification: the code in the low
// 16 bits and the sending pane. Kept apart from the windows so the table is
// testable; the frame carries the actions out.

#include <cstdint>

enum class PaneKind { kFolderTree, kImageList, kEditView, kOther };

enum class PaneAction {
    kNone,
    kSlideShowFromTree,       // StartSlideShow from the first item
    kBatchConversion,         // RunBatchConversion
    kClearList,               // list folder emptied, list refilled empty
    kPrepareTreeMenu,         // enable the tree's menu items 0 and 1, name the batch
    kFocusList,               // CImageListView::TakeFocus
    kSlideShowFromList,       // StartSlideShow at the list's selected item
    kJoinLeft,                // JoinWithListImage, direction 0..3
    kJoinRight,
    kJoinUp,
    kJoinDown,
    kTransferColours,         // TransferListColours
    kTransferPalette,         // TransferListPalette
    kPrepareListMenu,         // enable the list's menu item 0
    kFocusTree,               // activate the frame and focus the tree
};

// The action for code (already known to be below kPaneCodeLimit) from sender.
PaneAction DecidePaneAction(PaneKind sender, int32_t code);
