#pragma once
// A pane that holds a place in the frame's row of panes and takes part in
// the Tab focus cycle until its own contents exist.

#include <wx/panel.h>

class CMainFrame;

class BlankPane : public wxPanel {
public:
    BlankPane(wxWindow* parent, CMainFrame& frame);

private:
    CMainFrame& frame_;
};
