/*
 * Keeps a colour map inside a button, lends it to a modal dialog on each click and records how
 * that dialog ended.
 */
#include "VrnDspWxColorMapButton.h"

#include <wx/toplevel.h>

#include "VrnDspWxDlgMapColor.h"

VrnDspWxColorMapButtonClass::VrnDspWxColorMapButtonClass(const wxSize &Size, const wxString &Label, wxWindow *Parent,
                                                         const VrnDspColorMapStruct *Default, const wxString &Name)
    : wxButton(Parent, ID_COLOR_MAP, Label, wxDefaultPosition, Size, 0, wxDefaultValidator, Name)
{
    SetColorMap(Default);
    Bind(wxEVT_BUTTON, &VrnDspWxColorMapButtonClass::OnClick, this);
}

void VrnDspWxColorMapButtonClass::SetColorMap(const VrnDspColorMapStruct *Given)
{
    if (Given != nullptr)
        Map = *Given;
}

void VrnDspWxColorMapButtonClass::OnClick(wxCommandEvent &Event)
{
    {
        VrnDspWxDlgMapColorClass Dlg(wxGetTopLevelParent(this), &Map);
        Result = Dlg.ShowModal() == wxID_OK ? wxID_OK : wxID_CANCEL;
    }
    // A bound handler consumes the event unless it skips it; skipping last means handlers further
    // up find Map and Result already settled.
    Event.Skip();
}
