/*****************************************************************************
* The colour-map editor: a picture of colours ("color.png" in the auxiliary *
* data directory) over which the user drags with the left button; every new *
* colour under the pointer is appended to the map, and a press on the       *
* picture starts a new map. The map is edited in place (neither Ok nor      *
* Cancel restores it); below the picture a bar shows the map from 0 to 1.   *
* With "Skip every:" checked the map keeps the stroke's colours less every  *
* n-th (VrnDspThinColorMap).                                                *
* Without the picture the dialog can only be closed.                        *
*****************************************************************************/
#ifndef VRN_DSP_WX_DLG_MAP_COLOR_H
#define VRN_DSP_WX_DLG_MAP_COLOR_H

#include <wx/bitmap.h>
#include <wx/checkbox.h>
#include <wx/image.h>
#include <wx/spinctrl.h>

#include "VrnDspWxDlg.h"
#include "VrnMdlrColorMap.h"

struct IPObjectStruct;

class VrnDspWxDlgMapColorClass : public VrnDspWxDlgClass {
public:
    /* Map is the caller's and must outlive the dialog.                      */
    VrnDspWxDlgMapColorClass(wxWindow *Parent, VrnDspColorMapStruct *Map);

    /* The colour at X (0 the first colour, 1 the last, linear between), in */
    /* one record shared by all calls; NULL with a message when the map is  */
    /* empty or X lies outside [0, 1.00001].                                 */
    static const VrnDspColorEntryStruct *GetRGBFromFloat(const VrnDspColorMapStruct *Map, double X);
    /* The map as a bar over the unit square [0, 1]^2 of z = 0: Count quads */
    /* of equal width along X, the last made first in the list, each       */
    /* vertex coloured with the map's colour at its x. NULL with a message */
    /* for an empty map; no polygons for a Count of 0 or less.             */
    static IPObjectStruct *GetColorBarAsPolys(const VrnDspColorMapStruct *Map, int Count);

    /* Where the picture and the bar lie in the dialog (empty without one). */
    wxRect PictureRect() const { return wxRect(Left, Top, Picture.IsOk() ? Picture.GetWidth() : 0, PicHeight()); }
    wxRect BarRect() const { return wxRect(Left, Top + PicHeight() + 25, PictureRect().GetWidth(), 20); }

private:
    static constexpr int Left = 30, Top = 30;
    wxImage Picture;
    wxBitmap PictureBmp;
    VrnDspColorMapStruct *Map;
    wxCheckBox *Thinning;
    wxSpinCtrl *SkipEvery;
    /* The stroke's last colour taken.                                      */
    bool HaveColor = false;
    VrnDspColorEntryStruct LastColor;

    int PicHeight() const { return Picture.IsOk() ? Picture.GetHeight() : 0; }
    void OnPaint(wxPaintEvent &Event);
    void OnMouse(wxMouseEvent &Event);
    void OnThinning(wxCommandEvent &Event);
};

#endif /* VRN_DSP_WX_DLG_MAP_COLOR_H */
