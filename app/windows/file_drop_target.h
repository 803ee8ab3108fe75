#pragma once
// Files dropped on the main window open one after another; the last one
// that can be read stays open. A modified image is saved or given up first,
// once for the whole drop.

#include <wx/dnd.h>

class CYemDoc;
class CommandUi;

class DocumentDropTarget : public wxFileDropTarget {
public:
    DocumentDropTarget(CYemDoc& document, CommandUi& ui) : document_(document), ui_(ui) {}
    bool OnDropFiles(wxCoord x, wxCoord y, const wxArrayString& fileNames) override;

private:
    CYemDoc& document_;
    CommandUi& ui_;
};
