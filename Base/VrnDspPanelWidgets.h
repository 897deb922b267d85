/*****************************************************************************
* Widgets of the panel framework: the colour swatch button, the group box   *
* whose label is drawn in dark red (200, 0, 0) and the integer spin field.  *
* GUI thread only.                                                          *
*****************************************************************************/
#ifndef VRN_DSP_PANEL_WIDGETS_H
#define VRN_DSP_PANEL_WIDGETS_H

#include <wx/bmpbuttn.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>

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

/* An integer spin field of Size (-1: the toolkit's) that layouts never     */
/* make narrower or lower than its entry and two buttons: the toolkit fails */
/* an assertion on every layout that squeezes one.                          */
wxSpinCtrl *VrnDspNewSpinCtrl(wxWindow *Parent, int Id, const wxSize &Size, long Style, int Min, int Max, int Initial);

#endif /* VRN_DSP_PANEL_WIDGETS_H */
