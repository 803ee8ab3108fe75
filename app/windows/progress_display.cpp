/*
 * Holds the progress state shared by the three callbacks: the status bar found at Begin, the
 * marks, and the count of live keepers. Begin and End clear pane 0 only when no keeper lives. Step
 * writes the marks text only when the marks report a change.
 */
#include "app/windows/progress_display.h"

#include <wx/statusbr.h>

#include "app/progress_marks.h"
#include "platform/abort_key.h"
#include "platform/status_messages.h"

namespace {
// The status bar while an operation reports, else nullptr.
wxStatusBar* gBar = nullptr;
ProgressMarks gMarks;
// How many StatusProgressKeepsRow live.
int32_t gKeepers = 0;
}  // namespace

void StatusProgressBegin(int32_t total) {
    gBar = FindMainStatusBar();
    if (gBar == nullptr) return;
    gMarks.Begin(total);
    if (gKeepers == 0) SetStatusPaneNow(gBar, "");
}

int32_t StatusProgressStep() {
    if (gBar != nullptr && gMarks.Step()) SetStatusPaneNow(gBar, gMarks.Text());
    // Reports an abort request even when no status bar was found.
    return IsAbortKeyDown() ? 1 : 0;
}

void StatusProgressEnd() {
    if (gBar == nullptr) return;
    if (gKeepers == 0) SetStatusPaneNow(gBar, "");
    gBar = nullptr;
}

StatusProgressKeepsRow::StatusProgressKeepsRow() { ++gKeepers; }

StatusProgressKeepsRow::~StatusProgressKeepsRow() { --gKeepers; }
