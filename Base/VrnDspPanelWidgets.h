/*****************************************************************************
* Widgets of the panel framework: the colour swatch button and the group    *
* box whose label is drawn in dark red (200, 0, 0). GUI thread only.        *
*****************************************************************************/
#ifndef VRN_DSP_PANEL_WIDGETS_H
#define VRN_DSP_PANEL_WIDGETS_H

#include <wx/bmpbuttn.h>
#include <wx/sizer.h>

#include "VrnDspRGBA.h"

class VrnDspWxBitmapButton : public wxBitmapButton {
public:
    /* Without a bitmap the button starts as a blank swatch of Size.         */
    VrnDspWxBitmapButton(wxWindow *Parent, int Id, const wxBitmap *Bitmap, const wxSize &Size,
                         const wxString &Name = "button");
    /* Shows a swatch of Colour with Label, 8 pixels smaller than the button */
    /* each way. The set flag is the colour entry's own.                     */
    void SetColorBitmap(const VrnDspRGBAStruct &Colour, bool Set, const char *Label);
};

class VrnDspColoredStaticBoxSizer : public wxStaticBoxSizer {
public:
    VrnDspColoredStaticBoxSizer(int Orientation, wxWindow *Parent, const wxString &Label);
};

#endif /* VRN_DSP_PANEL_WIDGETS_H */
