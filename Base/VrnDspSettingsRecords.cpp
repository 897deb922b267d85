/* Defaults of the settings records; padding is zeroed so hex images of the */
/* same settings are always the same text.                                   */
#include "VrnDspSettingsRecords.h"

#include <cmath>
#include <cstring>

// An opaque-looking choice of members matters here: Set is 1, so the entry counts as set, and A is
// 0.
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
    // Must come before the assignments. It also supplies the default 0 of fields not assigned
    // below, such as GenScriptCode and AutoSaveScript.
    std::memset(static_cast<void *>(Rec), 0, sizeof(*Rec));
    Rec->High1 = Rgb(150, 240, 255);
    Rec->High2 = Rgb(50, 200, 255);
    Rec->High3 = Rgb(25, 100, 255);
    Rec->Slct1 = Rgb(200, 150, 215);
    Rec->Slct2 = Rgb(170, 90, 190);
    Rec->Slct3 = Rgb(140, 65, 160);
    // Bits 0 to 17 without bit 13: kernel types 1 to 18 except 14 start selectable.
    Rec->SlctGeomTypes = 0x3dfff;
    Rec->SlctObjKinds = 0xc7ff;
    Rec->AutoHglt = 1;
    Rec->DpndAutoUpdate = 1;
    Rec->CamViewSync = 0;
    Rec->MoveOnDrag = 0;
    Rec->HgltSelection = 1;
    Rec->SlctHidden = 1;
    Rec->ShowSlctInTree = 1;
    Rec->CollapseChildren = 10;
    Rec->AuxReal = 0.1;
    Rec->CtrlrMinSize = 0.1;
    Rec->CtrlrTransp = 0.0;
    Rec->CtrlrRelTess = 1.0;
    Rec->SlctDistance = 0.02;
    Rec->FSOpenPanels = 0;
    Rec->FSUpdateWin = 0;
    Rec->FSDisplayIndex = 1;
    Rec->CtrlrAxisParallel = 1;
    Rec->CtrlrHideOnStart = 0;
    Rec->CtrlrImmediateUpd = 1;
    Rec->TolSubdiv = 0.01;
    Rec->TolNumeric = 1e-8;
    Rec->TolStepSize = 0.01;
    Rec->CamTransSteps = 30.0;
    Rec->InterpType = 1;
    Rec->CtrlrShape = 0;
    return Rec;
}

VrnDspGridShadowPropsStruct *VrnDspGridShadowPropsInit(VrnDspGridShadowPropsStruct *Rec)
{
    std::memset(static_cast<void *>(Rec), 0, sizeof(*Rec));
    Rec->Relative = 0;
    Rec->FixedSize = 1;
    Rec->PlaneSize = 5.0;
    Rec->Transparency = 0.5;
    // Only the XY plane starts switched on; the other two keep the 0 from memset, as do the
    // rectangles and offsets.
    Rec->PlaneOn[0] = 1;
    // All three planes get the same colour, so the colour arrays' different plane order makes no
    // difference here.
    Rec->PlaneColor[0] = Rec->PlaneColor[1] = Rec->PlaneColor[2] = Rgb(116, 95, 54);
    Rec->ShadowColor[0] = Rec->ShadowColor[1] = Rec->ShadowColor[2] = Rgb(20, 20, 20);
    Rec->TransStep = 0.2;
    Rec->RotateStep = 10.0;
    Rec->ScaleTarget = 2.0;
    Rec->ScaleSteps = 10;
    // Needs ScaleTarget and ScaleSteps assigned first. Here it is 2 ^ (1 / 10), about 1.0718, and
    // ten such steps multiply up to 2.
    Rec->ScalePerStep = std::pow(Rec->ScaleTarget, 1.0 / Rec->ScaleSteps);
    Rec->GridColor = Rgb(128, 128, 64);
    Rec->HighlightLines = 1;
    Rec->HighlightEvery = 5;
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
    // SensitivityMode is not assigned below, so its default is the 0 written here.
    std::memset(static_cast<void *>(Rec), 0, sizeof(*Rec));
    Rec->Sensitivity = 1.0;
    Rec->WheelSensitivity = 1.0;
    Rec->AltSensitivity = 0.1;
    return Rec;
}

namespace {

/* Field takes Default's value unless it lies in [Min, Max] (NaN never). */
template <typename T> void Clamp(T &Field, T Default, T Min, T Max)
{
    // A NaN fails both comparisons, so the negated test catches it, whereas "Field < Min || Field
    // > Max" would let it pass. A value out of range takes the default, not the nearest bound: a
    // Transparency of 1.5 becomes 0.5, not 1.0.
    if (!(Field >= Min && Field <= Max))
        Field = Default;
}

// A finite bound, so an infinite value also fails the range test and takes its default.
const double GlblRecordInfinity = 2.3197171528332553e25;

} /* namespace */

VrnDspConfigPropsStruct *VrnDspConfigPropsSanitize(VrnDspConfigPropsStruct *Rec)
{
    // The defaults come from the Init function, so a default changed there applies here too and
    // must lie inside the range given below. Colours, selection masks and one-byte switches are
    // left as read.
    VrnDspConfigPropsStruct D;
    VrnDspConfigPropsInit(&D);
    Clamp(Rec->CollapseChildren, D.CollapseChildren, 1, 1000);
    Clamp(Rec->AuxReal, D.AuxReal, -GlblRecordInfinity, GlblRecordInfinity);
    Clamp(Rec->CtrlrMinSize, D.CtrlrMinSize, 1e-5, GlblRecordInfinity);
    Clamp(Rec->CtrlrTransp, D.CtrlrTransp, 0.0, 1.0);
    Clamp(Rec->CtrlrRelTess, D.CtrlrRelTess, 0.01, 100.0);
    Clamp(Rec->SlctDistance, D.SlctDistance, 1e-5, GlblRecordInfinity);
    Clamp(Rec->FSDisplayIndex, D.FSDisplayIndex, 1, 64);
    Clamp(Rec->TolSubdiv, D.TolSubdiv, 1e-5, GlblRecordInfinity);
    Clamp(Rec->TolNumeric, D.TolNumeric, 1e-14, GlblRecordInfinity);
    Clamp(Rec->TolStepSize, D.TolStepSize, 1e-5, GlblRecordInfinity);
    Clamp(Rec->CamTransSteps, D.CamTransSteps, 0.0, GlblRecordInfinity);
    /* 1 the built-in interpreter; registered ones count from 10.          */
    if (Rec->InterpType != 1 && Rec->InterpType < 10)
        Rec->InterpType = D.InterpType;
    Clamp(Rec->CtrlrShape, D.CtrlrShape, 0, 1);
    return Rec;
}

VrnDspGridShadowPropsStruct *VrnDspGridShadowPropsSanitize(VrnDspGridShadowPropsStruct *Rec)
{
    VrnDspGridShadowPropsStruct D;
    VrnDspGridShadowPropsInit(&D);
    Clamp(Rec->PlaneSize, D.PlaneSize, 0.0, GlblRecordInfinity);
    Clamp(Rec->Transparency, D.Transparency, 0.0, 1.0);
    // The default offsets are the zeros left by memset, so a NaN offset puts its plane back at 0.
    for (int i = 0; i < 3; i++)
        Clamp(Rec->PlaneOffset[i], D.PlaneOffset[i], -GlblRecordInfinity, GlblRecordInfinity);
    Clamp(Rec->TransStep, D.TransStep, 0.0, GlblRecordInfinity);
    // Both ends are allowed: 360 stays, while 400 becomes the default 10.
    Clamp(Rec->RotateStep, D.RotateStep, 0.0, 360.0);
    Clamp(Rec->ScaleTarget, D.ScaleTarget, 0.0, GlblRecordInfinity);
    Clamp(Rec->ScaleSteps, D.ScaleSteps, 0, 1000);
    Clamp(Rec->ScalePerStep, D.ScalePerStep, 0.0, GlblRecordInfinity);
    Clamp(Rec->HighlightEvery, D.HighlightEvery, 0, 1000);
    return Rec;
}

VrnDspAxesPropsStruct *VrnDspAxesPropsSanitize(VrnDspAxesPropsStruct *Rec)
{
    // The default is written out here instead of being taken from VrnDspAxesPropsInit, so the two
    // values of 1.0 must be changed together. The lower bound keeps the scale above zero.
    Clamp(Rec->Scale, 1.0, 1e-6, 1e30);
    return Rec;
}

VrnDspMouseSensePropsStruct *VrnDspMouseSensePropsSanitize(VrnDspMouseSensePropsStruct *Rec)
{
    VrnDspMouseSensePropsStruct D;
    VrnDspMouseSensePropsInit(&D);
    Clamp(Rec->Sensitivity, D.Sensitivity, 0.0, 999.99);
    Clamp(Rec->WheelSensitivity, D.WheelSensitivity, 0.0, 999.99);
    Clamp(Rec->AltSensitivity, D.AltSensitivity, 0.0, 999.99);
    // The casts are needed because Clamp deduces one type T from all its arguments, and plain int
    // limits would conflict with the unsigned char field. A mode of 2 or more becomes 0.
    Clamp(Rec->SensitivityMode, D.SensitivityMode, static_cast<unsigned char>(0), static_cast<unsigned char>(1));
    return Rec;
}
