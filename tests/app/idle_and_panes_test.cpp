/*
 * These tests cover IdleWork and DecidePaneAction. On each call, IdleWork runs at most one step
 * through an IdleWorkSteps interface and returns whether more idle calls are wanted.
 * DecidePaneAction maps a sending pane and a notification code to a PaneAction. RecordingSteps
 * logs each step, so the tests check order: panes are cached first, plug-ins load one per call
 * until none is left, and then thumbnails are built. Only the pane step runs before the view has
 * painted, and a global suspension flag stops every step.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/idle_work.h"
#include "app/pane_notify.h"
#include "resources/command_ids.h"

namespace {

// LoadNextPlugin returns index 7 while pluginsLeft is positive and −1 after that. IdleWork must
// register each index it gets.
class RecordingSteps : public IdleWorkSteps {
public:
    bool CachePanes() override { log += "panes "; return panesExist; }
    int32_t LoadNextPlugin() override {
        log += "plugin ";
        return pluginsLeft-- > 0 ? 7 : -1;
    }
    void RegisterPlugin(int32_t index) override { log += "register" + std::to_string(index) + " "; }
    bool BuildNextThumbnail() override { log += "thumb "; return true; }
    bool panesExist = true;
    int32_t pluginsLeft = 0;
    std::string log;
};

TEST(IdleWork, BeforeTheFirstPaintOnlyThePanesAreCached) {
    RecordingSteps steps;
    IdleWork idle(steps);
    // The first call caches the panes and asks for more. Later calls do nothing until the view
    // paints, and the plug-ins stay pending.
    EXPECT_TRUE(idle.Run(false));
    EXPECT_FALSE(idle.Run(false));
    EXPECT_FALSE(idle.Run(false));
    EXPECT_EQ(steps.log, "panes ");
    EXPECT_TRUE(idle.PluginsRemaining());
}

TEST(IdleWork, PluginsLoadOnePerCallThenThumbnails) {
    RecordingSteps steps;
    steps.pluginsLeft = 2;
    IdleWork idle(steps);
    idle.SetViewHasPainted();
    // The five calls run panes, two plug-in loads with their registrations, a failed load that
    // returns false, and then a thumbnail.
    const bool expected[] = {true, true, true, false, true};
    for (bool more : expected) EXPECT_EQ(idle.Run(false), more);
    EXPECT_EQ(steps.log, "panes plugin register7 plugin register7 plugin thumb ");
    EXPECT_FALSE(idle.PluginsRemaining());
}

TEST(IdleWork, SuspensionStopsEverythingUntilResumed) {
    RecordingSteps steps;
    IdleWork idle(steps);
    idle.SetViewHasPainted();
    idle.Run(false);
    idle.Run(false);  // no plug-ins: remaining cleared
    // Suspension is global, so it is set back to 0 before the test ends. While it is set, Run does
    // no step and asks for nothing more.
    SetIdleSuspended(1);
    EXPECT_FALSE(idle.Run(false));
    SetIdleSuspended(0);
    EXPECT_TRUE(idle.Run(false));
    EXPECT_EQ(steps.log, "panes plugin thumb ");
}

TEST(IdleWork, TheToolkitsOwnIdleWorkGoesFirst) {
    RecordingSteps steps;
    IdleWork idle(steps);
    // When the toolkit has its own idle work pending, Run asks to be called again without running
    // any step.
    EXPECT_TRUE(idle.Run(true));
    EXPECT_EQ(steps.log, "");
}

TEST(PaneNotify, SenderAndCodeChooseTheAction) {
    struct Case { PaneKind sender; int32_t code; PaneAction action; };
    // Codes not listed for a sender give kNone: image list code 1, edit view code 0, Enter and
    // Space on the tree, and any code from kOther.
    const Case cases[] = {
        {PaneKind::kFolderTree, 0, PaneAction::kSlideShowFromTree},
        {PaneKind::kFolderTree, 1, PaneAction::kBatchConversion},
        {PaneKind::kFolderTree, 2, PaneAction::kClearList},
        {PaneKind::kFolderTree, 255, PaneAction::kPrepareTreeMenu},
        {PaneKind::kFolderTree, kPaneKeyTab, PaneAction::kFocusList},
        {PaneKind::kFolderTree, kPaneKeyEnter, PaneAction::kNone},
        {PaneKind::kFolderTree, kPaneKeySpace, PaneAction::kNone},
        {PaneKind::kImageList, 0, PaneAction::kSlideShowFromList},
        {PaneKind::kImageList, 1, PaneAction::kNone},
        {PaneKind::kImageList, 2, PaneAction::kJoinLeft},
        {PaneKind::kImageList, 5, PaneAction::kJoinDown},
        {PaneKind::kImageList, 6, PaneAction::kTransferColours},
        {PaneKind::kImageList, 7, PaneAction::kTransferPalette},
        {PaneKind::kImageList, 255, PaneAction::kPrepareListMenu},
        {PaneKind::kImageList, kPaneKeyTab, PaneAction::kFocusTree},
        {PaneKind::kImageList, 32800, PaneAction::kSlideShowFromList},
        {PaneKind::kEditView, 32777, PaneAction::kFocusTree},
        {PaneKind::kEditView, 0, PaneAction::kNone},
        {PaneKind::kOther, kPaneKeyTab, PaneAction::kNone},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DecidePaneAction(c.sender, c.code), c.action)
            << static_cast<int>(c.sender) << " code " << c.code;
    }
}

}  // namespace
