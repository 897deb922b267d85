/*****************************************************************************
* The save option dialogs of STL, OBJ, G-code (NC) and mesh (MSH) files,     *
* each editing its format's current save record (see                        *
* VrnDspWxDlgFormatParams.h); the EPS one is VrnDspWxDlgSaveEPS.h.           *
*****************************************************************************/
#ifndef VRN_DSP_WX_DLG_SAVE_PARAMS_H
#define VRN_DSP_WX_DLG_SAVE_PARAMS_H

#include "VrnDspWxDlgFormatParams.h"

class VrnDspWxDlgSaveSTLFileParamsClass : public VrnDspWxDlgFormatParamsClass {
public:
    wxCheckBox *MultipleObjectsCtrl, *RegularTrianglesCtrl, *ReverseOrientationCtrl;
    VrnDspWxDlgSaveSTLFileParamsClass();
};

class VrnDspWxDlgSaveOBJFileParamsClass : public VrnDspWxDlgFormatParamsClass {
public:
    wxCheckBox *UniqueVerticesCtrl, *SaveAsPolygonsCtrl;
    VrnDspWxDlgSaveOBJFileParamsClass();
};

class VrnDspWxDlgSaveNCFileParamsClass : public VrnDspWxDlgFormatParamsClass {
public:
    VrnDspWxRealSpinCtrlClass *RealCtrls[5]; /* Ids 0 to 4, in the grid's order. */
    wxCheckBox *ReverseZCtrl, *RetractUpFastCtrl;
    wxComboBox *UnitsCtrl, *OutputTypeCtrl;
    VrnDspWxDlgSaveNCFileParamsClass();
};

class VrnDspWxDlgSaveMSHFileParamsClass : public VrnDspWxDlgFormatParamsClass {
public:
    wxSpinCtrl *SamplesCtrl;
    VrnDspWxRealSpinCtrlClass *ToleranceCtrl;
    wxCheckBox *MixedElementsCtrl, *QuadsCtrl;
    VrnDspWxDlgSaveMSHFileParamsClass();
};

#endif /* VRN_DSP_WX_DLG_SAVE_PARAMS_H */
