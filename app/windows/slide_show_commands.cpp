/*
 * Wires the slide show and the thumbnail cache commands into the main frame. StartSlideShow makes
 * the single show object on first use, keeps it in gSlideShow and hands it the frame's image list.
 * While that show runs, the router's gate refuses every command. A destroy handler on the frame
 * drops the object. The two cache commands act on the cache root that the image list reports.
 */
#include "app/windows/slide_show_commands.h"

#include <memory>

#include "app/cache_folder_commands.h"
#include "app/windows/frame_command_ui.h"
#include "app/windows/main_frame.h"
#include "app/windows/yem_app.h"
#include "browse/thumbnail_cache.h"
#include "browse/windows/folder_tree_view.h"
#include "browse/windows/image_list_view.h"
#include "browse/windows/slide_show_wnd.h"
#include "platform/abort_key.h"
#include "platform/status_messages.h"
#include "resources/command_ids.h"

namespace {

// Made by the first StartSlideShow and reset when the main frame is destroyed. Everything else
// reads it through IsSlideShowStopped and SlideShowWindow.
std::unique_ptr<CSlideShowWnd> gSlideShow;

// With no image list this returns an empty root, and that empty path is what the cache commands
// then receive.
std::string CacheRootOf(const CMainFrame& frame) {
    return frame.ImageList() != nullptr ? frame.ImageList()->CacheRoot() : std::string();
}

// Lets a long walk through the cache stop on the abort key, and writes each path to the status bar
// immediately.
WalkHooks StatusBarWalkHooks() {
    WalkHooks hooks;
    hooks.abortKeyDown = [] { return IsAbortKeyDown(); };
    hooks.showPath = [](const std::string& path) { SetStatusPaneNow(FindMainStatusBar(), path); };
    return hooks;
}

}  // namespace

void StartSlideShow(wxWindow* focus, int32_t index) {
    CMainFrame* frame = TheApp().mainFrame;
    // With no main frame, nothing is made or started.
    if (frame == nullptr) return;
    if (!gSlideShow) gSlideShow = std::make_unique<CSlideShowWnd>();
    gSlideShow->Start(frame->ImageList(), focus, index);
}

bool IsSlideShowStopped() { return !gSlideShow || !gSlideShow->IsRunning(); }

CSlideShowWnd* SlideShowWindow() { return gSlideShow.get(); }

void RegisterSlideShowAndCacheCommands(CMainFrame& frame) {
    CommandRouter& router = frame.Router();
    router.Add(
        kIdCreateCacheFolder,
        [&frame] {
            FrameCommandUi ui(&frame);
            OnCreateCacheFolder(ui, CacheRootOf(frame));
        },
        [&frame] { return CommandState{!CacheFolderExists(CacheRootOf(frame)), false}; });
    router.Add(
        kIdCleanCacheFolder,
        [&frame] {
            FrameCommandUi ui(&frame);
            OnCleanCacheFolder(ui, CacheRootOf(frame), StatusBarWalkHooks());
        },
        [&frame] { return CommandState{CacheFolderExists(CacheRootOf(frame)), false}; });
    router.Add(kIdSlideShow, [&frame] { StartSlideShow(&frame, -1); }, [&frame] {
        // Enabled only when the list exists and holds at least one item.
        const CImageListView* list = frame.ImageList();
        return CommandState{list != nullptr && list->GetItemCount() > 0, false};
    });

    frame.SetPaneAction(PaneAction::kSlideShowFromTree, [&frame] { StartSlideShow(frame.FolderTree(), -1); });
    frame.SetPaneAction(PaneAction::kSlideShowFromList, [&frame] {
        // Uses the list's selected item as the show's starting point, and reaches the list without
        // checking it for null.
        StartSlideShow(frame.ImageList(), frame.ImageList()->GetSelectedItem());
    });
    // Every menu, key and tool-bar command is ignored while a show runs.
    router.SetGate([](int32_t) { return IsSlideShowStopped(); });
    // The show's object goes with the main window, before the toolkit does.
    frame.Bind(wxEVT_DESTROY, [&frame](wxWindowDestroyEvent& event) {
        // Skip lets the other destroy handlers run too. The check below reacts only to the frame's
        // own destruction, not to an event that came from another window.
        event.Skip();
        if (event.GetEventObject() == &frame) gSlideShow.reset();
    });
}
