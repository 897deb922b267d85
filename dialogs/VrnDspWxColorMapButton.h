/*****************************************************************************
* The button of a colour-map parameter: it owns a colour map, which a click *
* lets the user edit in the colour-map dialog. Result is 5100 once the last *
* run of the dialog ended with Ok, else 5101. The click goes on to the      *
* button's parent after the dialog has closed.                              *
*****************************************************************************/
#ifndef VRN_DSP_WX_COLOR_MAP_BUTTON_H
#define VRN_DSP_WX_COLOR_MAP_BUTTON_H

#include <wx/button.h>

#include "VrnMdlrColorMap.h"

class VrnDspWxColorMapButtonClass : public wxButton {
public:
    enum { ID_COLOR_MAP = 20522 };
    VrnDspColorMapStruct Map;
    int Result = wxID_CANCEL;

    /* Default NULL: the map starts empty.                                   */
    VrnDspWxColorMapButtonClass(const wxSize &Size, const wxString &Label, wxWindow *Parent,
                                const VrnDspColorMapStruct *Default, const wxString &Name = wxButtonNameStr);
    /* Copies Given into the button's map; NULL leaves it.                   */
    void SetColorMap(const VrnDspColorMapStruct *Given);

private:
    void OnClick(wxCommandEvent &Event);
};

#endif /* VRN_DSP_WX_COLOR_MAP_BUTTON_H */
