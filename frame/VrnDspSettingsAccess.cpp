/* The main window's settings records as the panels and plug-ins reach     */
/* them, and the mouse factors handed on to the views.                     */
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
        DB -> GridShadow = *Src;
        /* The grid's geometry is made from the record.                     */
        ApplyGridSettings();
        RefreshAll();
    }
    return &DB -> GridShadow;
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

int VrnDspFrameClass::SetMouseFactor(double VrnDspMouseSensePropsStruct::*Field,
                                     double gr::OglWindow::*ViewField, double Factor,
                                     const char *ZeroMessage)
{
    /* The record keeps what was asked for, so the panel shows it; a view  */
    /* must never navigate with a zero or reversed factor.                  */
    MouseSenseRec.*Field = Factor;
    for (gr::OglWindow *View : OglWindows) {
        if (Factor > 0.0)
            View ->* ViewField = Factor;
        else
            TarvexLogErrPrintf("%s", ZeroMessage);
    }
    return NumOglWindows();
}

int VrnDspFrameClass::SetMouseSensitivity(double Factor)
{
    return SetMouseFactor(&VrnDspMouseSensePropsStruct::Sensitivity, &gr::OglWindow::MouseSensitivity,
                          Factor, "Error! mouse sensitivity factor is zero.\n");
}

int VrnDspFrameClass::SetMouseWheelSensitivity(double Factor)
{
    return SetMouseFactor(&VrnDspMouseSensePropsStruct::WheelSensitivity,
                          &gr::OglWindow::MouseWheelSensitivity, Factor,
                          "Error! mouse wheel sensitivity factor is zero.\n");
}

int VrnDspFrameClass::SetMouseAltSensitivity(double Factor)
{
    return SetMouseFactor(&VrnDspMouseSensePropsStruct::AltSensitivity, &gr::OglWindow::MouseAltSensitivity,
                          Factor, "Error! mouse high sensitivity factor is zero.\n");
}
