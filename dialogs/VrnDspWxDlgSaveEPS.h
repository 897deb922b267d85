/*****************************************************************************
* The EPS save option dialog: font (typed, or chosen in the toolkit's font   *
* chooser), background colour swatch ("BG Color", chosen in the colour      *
* chooser), clip box, widened polyline ends, line and point sizes, point     *
* type and depth cue, editing the current EPS save record. "ColorPS" and    *
* the swatch follow "BackGround", the XY fields the clip box, the widening  *
* fields their box, and the Z fields either depth cue box; a disabled      *
* widget keeps its value. The font name is owned by the record alone.       *
*****************************************************************************/
#ifndef VRN_DSP_WX_DLG_SAVE_EPS_H
#define VRN_DSP_WX_DLG_SAVE_EPS_H

#include "VrnDspPanelWidgets.h"
#include "VrnDspWxDlgFormatParams.h"

class VrnDspWxDlgSaveEPSFileParamsClass : public VrnDspWxDlgFormatParamsClass {
public:
    wxTextCtrl *FontNameCtrl;
    wxButton *FontButton;
    wxCheckBox *BackGroundCtrl, *ColorPSCtrl, *BBoxClipCtrl, *WidenEndsCtrl, *DepthCueCtrl, *DepthCueGrayCtrl;
    VrnDspWxBitmapButton *BgColorCtrl;
    VrnDspWxRealSpinCtrlClass *XYMinCtrls[2], *XYMaxCtrls[2];
    VrnDspWxRealSpinCtrlClass *ZMinCtrl, *ZMaxCtrl;
    VrnDspWxRealSpinCtrlClass *WidenLengthCtrl, *WidenWidthScaleCtrl;
    VrnDspWxRealSpinCtrlClass *LineWidthCtrl, *PointScaleCtrl, *PrintSizeCtrl;
    wxComboBox *PointTypeCtrl;

    VrnDspWxDlgSaveEPSFileParamsClass();

private:
    void ApplyEnabling();
    void ShowSwatch();
    void OnFontText(wxCommandEvent &Event);
    void OnFontButton(wxCommandEvent &Event);
    void OnColourButton(wxCommandEvent &Event);
};

#endif /* VRN_DSP_WX_DLG_SAVE_EPS_H */
