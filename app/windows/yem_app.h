#pragma once
// The application object: start-up, idle work and shut-down. Its members are
// where the frame, the panes and the document find each other.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include <wx/app.h>
#include <wx/timer.h>

#include "app/idle_work.h"

class CFolderTreeView;
class CImageListView;
class CMainFrame;
class CYemView;

class CYemApp : public wxApp, private IdleWorkSteps {
public:
    CYemApp();
    bool OnInit() override;
    int OnExit() override;
    // An event handler that ran out of memory, or could not start a thread
    // (want_of_memory.h), has changed nothing (the document's commits are
    // all or nothing): the user is told and the program goes on. Every other
    // exception ends it, as the toolkit does. The same holds for queued
    // calls (CallAfter) and idle handlers.
    bool OnExceptionInMainLoop() override;
    void ProcessPendingEvents() override;
    bool ProcessIdle() override;

    // The start-up sequence after the toolkit is up: makes the frame, its
    // panes, the document and the view, opens file when given, and shows
    // the window. False (and no window left) when the work buffer is
    // missing or file cannot be read.
    bool StartUp(const std::optional<std::filesystem::path>& file);

    IdleWork& Idle() { return idle_; }

    int32_t layersWindowEnabled = 1;
    int32_t initialSpeedMode = 0;
    // Set by the main frame when it makes its panes; cleared when it goes.
    CFolderTreeView* treePane = nullptr;
    CImageListView* listPane = nullptr;
    CYemView* viewPane = nullptr;
    CMainFrame* mainFrame = nullptr;
    // Where image plug-ins are looked for: the program's own folder. Read
    // by the first plug-in step of the idle work.
    std::filesystem::path pluginFolder;

    // The frame is going: clears the frame and pane pointers, and the idle
    // work's copies, so nothing reaches a destroyed pane.
    void ForgetPanes();

private:
    bool CachePanes() override;
    int32_t LoadNextPlugin() override;
    void RegisterPlugin(int32_t index) override;
    bool BuildNextThumbnail() override;
    void OnIdleEvent(wxIdleEvent& event);
    void OnReleaseTimer(wxTimerEvent& event);

    IdleWork idle_{*this};
    CFolderTreeView* cachedTree_ = nullptr;
    CImageListView* cachedList_ = nullptr;
    bool pluginSearchStarted_ = false;
    // Gives the image library's kept blocks back to the system once the
    // program has been idle this long; every idle pass while some are kept
    // starts it over.
    static constexpr int kReleaseKeptBlocksMs = 30000;
    std::unique_ptr<wxTimer> releaseTimer_;  // made at the first idle pass that needs it
};

// The running application object.
CYemApp& TheApp();

// The message box that says a command could not be carried out for want of
// memory. Never throws.
void ShowOutOfMemoryMessage();
