/*
 * Stacks the dependency graph above a Close button on one page and takes that page out of its host
 * on request. The button and ClosePanel share one path, so a removal that the host refuses is
 * logged in a single place.
 */
#include "VrnDspPanelDependency.h"

#include <wx/button.h>
#include <wx/sizer.h>

#include "VrnDspBsLog.h"
#include "VrnDspDependencyWindow.h"
#include "VrnDspPanelsHost.h"

wxBEGIN_EVENT_TABLE(VrnDspPanelDependencyClass, VrnDspPanelClass)
    EVT_BUTTON(VrnDspPanelDependencyClass::ID_CLOSE, VrnDspPanelDependencyClass::OnClose) wxEND_EVENT_TABLE()

        VrnDspPanelDependencyClass::VrnDspPanelDependencyClass(wxWindow *Parent, VrnDspPanelsHostClass *F,
                                                               VrnDspTreeHostClass *Tree)
    : VrnDspPanelClass(Parent, ID_PANEL, wxDefaultPosition, wxSize(230, 600), wxSIMPLE_BORDER | wxTAB_TRAVERSAL),
      Frame(F)
{
    auto *Sizer = new wxFlexGridSizer(2, 1, 0, 0);
    // Only row 0 grows, so extra height goes to the graph and the button row keeps its own height.
    Sizer->AddGrowableRow(0);
    Sizer->AddGrowableCol(0);
    Graph = new VrnDspDependencyWindowClass(this, Tree, wxDefaultPosition, wxDefaultSize);
    Sizer->Add(Graph, 1, wxEXPAND);
    Sizer->Add(new wxButton(this, ID_CLOSE, "Close", wxDefaultPosition, wxSize(7 * LineHeight, -1)), 0,
               wxALL | wxALIGN_CENTER_HORIZONTAL, 10);
    SetSizer(Sizer);
}

void VrnDspPanelDependencyClass::ClosePanel(bool)
{
    if (!Frame->RemovePanelPage(this, nullptr))
        TarvexLogErrPrintf("Cannot close panel.\n");
}

void VrnDspPanelDependencyClass::OnClose(wxCommandEvent &)
{
    ClosePanel(true);
}
