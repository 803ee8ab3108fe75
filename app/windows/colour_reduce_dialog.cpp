/*
 * Builds the colour-reduction dialog: five slider rows split over two boxed grids, two rows in the
 * first box and three in the second, all joined to the rows_ group. Reset returns the group to its
 * starting values, and Run reads the values once the modal loop ends, whatever the answer.
 */
#include "app/windows/colour_reduce_dialog.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include "app/windows/two_slider_rows.h"
#include "platform/modal_hook.h"
#include "platform/text_convert.h"

namespace {

// One set of four control ids per row, in row order; sets 0 and 1 go in the first box and sets 2
// to 4 in the second.
constexpr SliderRowIds kRowIds[5] = {{1044, 1069, 1046, 1047},
                               {1052, 1073, 1048, 1049},
                               {1053, 1077, 1050, 1051},
                               {1054, 1081, 1055, 1056},
                               {1062, 1082, 1064, 1065}};

}  // namespace

CColorReduceDialog::CColorReduceDialog(wxWindow* parent) : wxDialog(parent, wxID_ANY, ToWx("減色")) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    wxStaticBoxSizer* boxes[2] = {new wxStaticBoxSizer(wxVERTICAL, this, ToWx("出力色数")),
                                  new wxStaticBoxSizer(wxVERTICAL, this, ToWx("色の重要度"))};
    wxFlexGridSizer* grids[2];
    SliderRowView* views[5];
    for (int box = 0; box < 2; ++box) {
        // Four columns per grid, with column 1 stretching when the dialog widens.
        grids[box] = new wxFlexGridSizer(4, wxSize(4, 2));
        grids[box]->AddGrowableCol(1);
        boxes[box]->Add(grids[box], 1, wxEXPAND | wxALL, 4);
        top->Add(boxes[box], 0, wxEXPAND | wxALL, 6);
    }
    for (int row = 0; row < 5; ++row) {
        const int box = row < 2 ? 0 : 1;
        views_[row] = MakeGroupRow(boxes[box]->GetStaticBox(), grids[box], kRowIds[row], rows_.Group());
        // views_ keeps ownership, and Setup receives raw pointers to the same five rows.
        views[row] = views_[row].get();
    }
    rows_.Setup(views);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* reset = new wxButton(this, kIdcColourReduceReset, ToWx("ﾘｾｯﾄ"));
    reset->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { rows_.Reset(); });
    auto* ok = new wxButton(this, wxID_OK, "OK");
    ok->SetDefault();
    buttons->Add(reset, 0, wxALL, 4);
    buttons->AddStretchSpacer();
    buttons->Add(ok, 0, wxALL, 4);
    buttons->Add(new wxButton(this, wxID_CANCEL, ToWx("ｷｬﾝｾﾙ")), 0, wxALL, 4);
    top->Add(buttons, 0, wxEXPAND | wxALL, 4);
    SetSizerAndFit(top);
}

int CColorReduceDialog::Run() {
    const int answer = RunModal(*this);
    // Taken after Cancel as well, so the rows' values are kept either way.
    values_ = rows_.Close();
    return answer;
}
