/*****************************************************************************
* The load option dialogs of STL, OBJ, IGES and G-code (NC) files, each      *
* editing its format's current load record (see VrnDspWxDlgFormatParams.h).  *
*****************************************************************************/
#ifndef VRN_DSP_WX_DLG_LOAD_PARAMS_H
#define VRN_DSP_WX_DLG_LOAD_PARAMS_H

#include "VrnDspWxDlgFormatParams.h"

/* Apart from their base class the four dialogs share nothing. The controls are plain public
   pointers and no destructor is declared here, because in wxWidgets a window deletes its own child
   controls. */
class VrnDspWxDlgLoadSTLFileParamsClass : public VrnDspWxDlgFormatParamsClass {
public:
    /* Each class in this header declares its own RescaleCtrl, so this one cannot be reached
       through a base class pointer. */
    wxCheckBox *FlipNormalsCtrl, *BinaryFileCtrl, *EndianSwapCtrl, *RescaleCtrl;
    VrnDspWxDlgLoadSTLFileParamsClass();
};

class VrnDspWxDlgLoadOBJFileParamsClass : public VrnDspWxDlgFormatParamsClass {
public:
    wxCheckBox *ForceNormalSmoothingCtrl, *IgnoreFullTransparencyCtrl, *RescaleCtrl;
    VrnDspWxDlgLoadOBJFileParamsClass();
};

class VrnDspWxDlgLoadIGESFileParamsClass : public VrnDspWxDlgFormatParamsClass {
public:
    wxCheckBox *ClipTrimmedSrfsCtrl, *DumpAllCtrl, *IgnoreGroupingCtrl, *ConvertApproxCtrl, *RescaleCtrl;
    VrnDspWxDlgLoadIGESFileParamsClass();
};

class VrnDspWxDlgLoadNCFileParamsClass : public VrnDspWxDlgFormatParamsClass {
public:
    /* All three use the real-valued spin control, the tool number included, so the control's type
       does not restrict it to whole numbers. */
    VrnDspWxRealSpinCtrlClass *FeedRateCtrl, *SpindleSpeedCtrl, *ToolNumberCtrl;
    wxCheckBox *ArcCentersRelativeCtrl, *RescaleCtrl, *ReverseZCtrl;
    VrnDspWxDlgLoadNCFileParamsClass();
};

#endif /* VRN_DSP_WX_DLG_LOAD_PARAMS_H */
