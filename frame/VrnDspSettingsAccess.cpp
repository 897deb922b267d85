/* The main window's settings records as the panels and plug-ins reach     */
/* them, and the mouse factors handed on to the views.                     */
#include <algorithm>
#include <iterator>

#include "GrOglWindow.h"
#include "VrnDB.h"
#include "VrnDspFrame.h"

VrnDspConfigPropsStruct *VrnDspFrameClass::ConfigProps(const VrnDspConfigPropsStruct *Src)
{
    if (Src != nullptr) {
        ConfigRec = *Src;
        RefreshAll();
    }
    return &ConfigRec;
}

VrnDspGridShadowPropsStruct *VrnDspFrameClass::GridShadowProps(const VrnDspGridShadowPropsStruct *Src)
{
    if (Src != nullptr) {
        DB->GridShadow = *Src;
        /* The grid's geometry is made from the record.                     */
        ApplyGridSettings();
        RefreshAll();
    }
    return &DB->GridShadow;
}

VrnDspAxesPropsStruct *VrnDspFrameClass::AxesProps(const VrnDspAxesPropsStruct *Src)
{
    if (Src != nullptr) {
        AxesRec = *Src;
        ApplyAxesSettings();
        RefreshAll();
    }
    return &AxesRec;
}

VrnDspMouseSensePropsStruct *VrnDspFrameClass::MouseSenseProps(const VrnDspMouseSensePropsStruct *Src)
{
    if (Src != nullptr)
        MouseSenseRec = *Src;
    return &MouseSenseRec;
}

namespace {

/* The record's factors and the views' fields they give, with the message */
/* of a factor refused for the views.                                     */
struct MouseFactorStruct {
    double VrnDspMouseSensePropsStruct::*Field;
    double gr::OglWindow::*ViewField;
    const char *ZeroMessage;
};
const MouseFactorStruct MouseFactors[] = {
    {&VrnDspMouseSensePropsStruct::Sensitivity, &gr::OglWindow::MouseSensitivity,
     "Error! mouse sensitivity factor is zero.\n"},
    {&VrnDspMouseSensePropsStruct::WheelSensitivity, &gr::OglWindow::MouseWheelSensitivity,
     "Error! mouse wheel sensitivity factor is zero.\n"},
    {&VrnDspMouseSensePropsStruct::AltSensitivity, &gr::OglWindow::MouseAltSensitivity,
     "Error! mouse high sensitivity factor is zero.\n"},
};

} /* namespace */

int VrnDspFrameClass::SetMouseFactor(double VrnDspMouseSensePropsStruct::*Field, double Factor)
{
    /* The record keeps what was asked for, so the panel shows it; a view  */
    /* must never navigate with a zero or reversed factor.                  */
    const MouseFactorStruct &F = *std::find_if(std::begin(MouseFactors), std::end(MouseFactors),
                                               [Field](const MouseFactorStruct &Row) { return Row.Field == Field; });
    MouseSenseRec.*F.Field = Factor;
    for (gr::OglWindow *View : OglWindows) {
        if (Factor > 0.0)
            View->*F.ViewField = Factor;
        else
            TarvexLogErrPrintf("%s", F.ZeroMessage);
    }
    return NumOglWindows();
}

void VrnDspFrameClass::GiveMouseFactors(gr::OglWindow *View) const
{
    for (const MouseFactorStruct &F : MouseFactors)
        if (MouseSenseRec.*F.Field > 0.0)
            View->*F.ViewField = MouseSenseRec.*F.Field;
}

int VrnDspFrameClass::SetMouseSensitivity(double Factor)
{
    return SetMouseFactor(&VrnDspMouseSensePropsStruct::Sensitivity, Factor);
}

int VrnDspFrameClass::SetMouseWheelSensitivity(double Factor)
{
    return SetMouseFactor(&VrnDspMouseSensePropsStruct::WheelSensitivity, Factor);
}

int VrnDspFrameClass::SetMouseAltSensitivity(double Factor)
{
    return SetMouseFactor(&VrnDspMouseSensePropsStruct::AltSensitivity, Factor);
}
