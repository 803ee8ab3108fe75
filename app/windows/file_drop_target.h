#pragma once
// Files dropped on the main window open one after another; the last one
// that can be read stays open.

#include <wx/dnd.h>

class CYemDoc;

class DocumentDropTarget : public wxFileDropTarget {
public:
    explicit DocumentDropTarget(CYemDoc& document) : document_(document) {}
    bool OnDropFiles(wxCoord x, wxCoord y, const wxArrayString& fileNames) override;

private:
    CYemDoc& document_;
};
