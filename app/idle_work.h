#pragma once
// The application's idle work, one unit per idle call: first the pane
// pointers are cached, then (once the view has painted) one image plug-in is
// loaded per call until none is left, then one missing thumbnail is built
// per call. A false result ends the idle burst until the next event.

#include <cstdint>

class IdleWorkSteps {
public:
    virtual ~IdleWorkSteps() = default;
    // Copies the tree and list pane pointers; true when both are now known.
    virtual bool CachePanes() = 0;
    // Loads the next plug-in: its index, or negative when none is left.
    virtual int32_t LoadNextPlugin() = 0;
    // Registers the file patterns of the plug-in just loaded.
    virtual void RegisterPlugin(int32_t index) = 0;
    // Builds one missing thumbnail of the visible list; true when it built one.
    virtual bool BuildNextThumbnail() = 0;
};

class IdleWork {
public:
    explicit IdleWork(IdleWorkSteps& steps) : steps_(steps) {}
    // baseWantsMore is the toolkit's own idle answer, which goes first.
    bool Run(bool baseWantsMore);
    void SetViewHasPainted() { viewHasPainted_ = true; }
    bool ViewHasPainted() const { return viewHasPainted_; }
    bool PluginsRemaining() const { return pluginsRemaining_; }

private:
    IdleWorkSteps& steps_;
    bool busy_ = false;
    bool panesCached_ = false;
    bool pluginsRemaining_ = true;
    bool viewHasPainted_ = false;
};

// 1 stops the idle work (while the filter dialog is open), 0 resumes it.
void SetIdleSuspended(int32_t flag);
bool IdleSuspended();
