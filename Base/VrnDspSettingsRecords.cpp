/* Defaults of the settings records; padding is zeroed so hex images of the */
/* same settings are always the same text.                                   */
#include "VrnDspSettingsRecords.h"

#include <cmath>
#include <cstring>

static VrnDspRGBAStruct Rgb(unsigned char R, unsigned char G, unsigned char B)
{
    VrnDspRGBAStruct C;
    C.R = R;
    C.G = G;
    C.B = B;
    C.A = 0;
    C.Set = 1;
    return C;
}

VrnDspConfigPropsStruct *VrnDspConfigPropsInit(VrnDspConfigPropsStruct *Rec)
{
    std::memset(static_cast<void *>(Rec), 0, sizeof(*Rec));
    Rec->High1 = Rgb(150, 240, 255);
    Rec->High2 = Rgb(50, 200, 255);
    Rec->High3 = Rgb(25, 100, 255);
    Rec->Slct1 = Rgb(200, 150, 215);
    Rec->Slct2 = Rgb(170, 90, 190);
    Rec->Slct3 = Rgb(140, 65, 160);
    Rec->PickGeomTypes = 0x3dfff;
    Rec->PickNodeKinds = 0xc7ff;
    Rec->AutoHighlight = 1;
    Rec->AutoUpdate = 1;
    Rec->Flag42 = 0;
    Rec->MoveOnDrag = 0;
    Rec->HighlightSelection = 1;
    Rec->SelectHidden = 1;
    Rec->ShowSelectionInTree = 1;
    Rec->CollapseOnLoad = 10;
    Rec->Value56 = 0.1;
    Rec->CtrlMinSize = 0.1;
    Rec->CtrlTransparency = 0.0;
    Rec->CtrlRelTess = 1.0;
    Rec->PickTolerance = 0.02;
    Rec->FullScrnOpenPanels = 0;
    Rec->FullScrnUpdateWin = 0;
    Rec->FullScrnScreenIndex = 1;
    Rec->CtrlAxisParallel = 1;
    Rec->CtrlHideOnStart = 0;
    Rec->CtrlImmediateUpdate = 1;
    Rec->TolSubdiv = 0.01;
    Rec->TolNumeric = 1e-8;
    Rec->TolStepSize = 0.01;
    Rec->CameraTransitionSteps = 30.0;
    Rec->InterpType = 1;
    Rec->CtrlShape = 0;
    return Rec;
}

VrnDspGridShadowPropsStruct *VrnDspGridShadowPropsInit(VrnDspGridShadowPropsStruct *Rec)
{
    std::memset(static_cast<void *>(Rec), 0, sizeof(*Rec));
    Rec->Relative = 0;
    Rec->FixedSizeOn = 1;
    Rec->FixedSize = 5.0;
    Rec->Transparency = 0.5;
    Rec->PlaneXY = 1;
    Rec->ClrXY = Rec->ClrYZ = Rec->ClrXZ = Rgb(116, 95, 54);
    Rec->ShadowXY = Rec->ShadowYZ = Rec->ShadowXZ = Rgb(20, 20, 20);
    Rec->TransStep = 0.2;
    Rec->RotateStep = 10.0;
    Rec->ScaleFactor = 2.0;
    Rec->ScaleSteps = 10;
    Rec->ScaleStepFactor = std::pow(Rec->ScaleFactor, 1.0 / Rec->ScaleSteps);
    Rec->GridClr = Rgb(128, 128, 64);
    Rec->DrawGrid = 1;
    Rec->GridMajorPeriod = 5;
    return Rec;
}

VrnDspAxesPropsStruct *VrnDspAxesPropsInit(VrnDspAxesPropsStruct *Rec)
{
    std::memset(static_cast<void *>(Rec), 0, sizeof(*Rec));
    Rec->Visible = 1;
    Rec->Scale = 1.0;
    return Rec;
}

VrnDspMouseSensePropsStruct *VrnDspMouseSensePropsInit(VrnDspMouseSensePropsStruct *Rec)
{
    std::memset(static_cast<void *>(Rec), 0, sizeof(*Rec));
    Rec->Sensitivity = 1.0;
    Rec->WheelSensitivity = 1.0;
    Rec->AltSensitivity = 0.1;
    return Rec;
}
