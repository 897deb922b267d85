#include "TarvexTestMdlrHost.h"

#include "VrnMdlrFuncInfo.h"

TarvexTestMdlrHostClass::TarvexTestMdlrHostClass()
{
    VrnDspConfigPropsInit(&Config);
    VrnDspMouseSensePropsInit(&MouseSense);
}

bool TarvexTestMdlrHostClass::OpenFunctionPanel(VrnMdlrFuncInfoClass *FI, int FuncId, const char *ObjName)
{
    /* No panel opens: the context stays the caller's. */
    PanelsAsked.push_back({FuncId, ObjName != nullptr ? ObjName : "",
                           FI != nullptr && FI -> CmdText != nullptr ? FI -> CmdText : "",
                           FI != nullptr ? FI -> EditFlag : 0, FI != nullptr ? FI -> NegateState : 0});
    return false;
}

bool TarvexTestMdlrHostClass::ShowHtmlPage(const char *Caption, int Width, int Height, const std::string &Html)
{
    Pages.push_back({Caption != nullptr ? Caption : "", Width, Height, Html});
    return true;
}

void TarvexTestMdlrHostClass::GetCrntViewCameraProps(VrnMdlrFuncInfoClass *, VrnDspCameraPropsStruct *Out)
{
    if (ViewCamera && Out != nullptr)
        *Out = *ViewCamera;
}

gr::OglOffscreenWindow *TarvexTestMdlrHostClass::CreateNewOffscreenWindow(VrnMdlrFuncInfoClass *)
{
    OffscreenAsked++;
    return nullptr;
}
