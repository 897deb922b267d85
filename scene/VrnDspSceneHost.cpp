#include "VrnDspSceneHost.h"

#include <cctype>
#include <string>

#include "VrnDspAnimatable.h"
#include "VrnDspBsLog.h"
#include "VrnDspDbObject.h"
#include "VrnDspSettingsRecords.h"
#include "vorn/ip_obj.h"

namespace {
VrnDspSceneHostClass DefaultHost;
VrnDspSceneHostClass *CurrentHost = nullptr;
} // namespace

const char *VrnDspSceneHostClass::SetObjName(IPObjectStruct *PObj, const char *Name)
{
    if (PObj == nullptr)
        return "";
    std::string Clean(Name != nullptr ? Name : "");
    for (char &c : Clean)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '#' && c != '_' && c != '-')
            c = '_';
    IPSetObjectName(PObj, Clean.c_str());
    return PObj->ObjName != nullptr ? PObj->ObjName : "";
}

const VrnDspConfigPropsStruct *VrnDspSceneHostClass::ConfigProps()
{
    static const VrnDspConfigPropsStruct Defaults = [] {
        VrnDspConfigPropsStruct Rec;
        VrnDspConfigPropsInit(&Rec);
        return Rec;
    }();
    return &Defaults;
}

void VrnDspSceneHostClass::StatusPrint(const char *Text)
{
    TarvexLogPutStr(Text, VRN_DSP_LOG_STATUS);
}

void VrnDspSceneHostClass::ApplyVisibility(VrnDspDbObjectClass *Node, bool Visible)
{
    Node->CurrentProps.Visible.Value = Visible;
}

VrnDspSceneHostClass *VrnDspGetSceneHost()
{
    return CurrentHost != nullptr ? CurrentHost : &DefaultHost;
}

void VrnDspRefreshSceneIfLive()
{
    VrnDspSceneHostClass *Host = VrnDspGetSceneHost();
    if (Host->MainWindowExists() && !Host->IsFrozen())
        Host->RefreshPanelsAndViews();
}

VrnDspSceneHostClass *VrnDspSetSceneHost(VrnDspSceneHostClass *Host)
{
    VrnDspSceneHostClass *Old = CurrentHost;
    CurrentHost = Host;
    return Old;
}

double VrnDspCurrentAnimTime()
{
    return VrnDspGetSceneHost()->AnimationTime();
}
