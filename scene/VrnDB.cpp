#include "VrnDB.h"

#include <cstring>
#include <strings.h>

#include "VrnDspBsLog.h"
#include "VrnDspUniqueNames.h"
#include "vorn/attribut.h"
#include "vorn/ip_obj.h"

VrnDBClass::VrnDBClass()
{
    VrnDspGridShadowPropsInit(&GridShadow);
    VrnDspGridShadowPropsInit(&SavedGridShadow);
    SubElementPicks.Peer = &ObjectPicks;
    ObjectPicks.Peer = &SubElementPicks;
    SubElementPicks.Highlighted = &Highlighted;
}

VrnDBClass::~VrnDBClass()
{
    SubElementPicks.Clear();
    ObjectPicks.Clear();
    for (auto *C : Clipboard)
        delete C;
    for (auto *S : Scenes)
        delete S;
}

VrnDspDbObjectSceneClass *VrnDBClass::FindSceneByName(const char *Name) const
{
    for (auto *S : Scenes)
        if (Name != nullptr && strcasecmp(S->SceneName.c_str(), Name) == 0)
            return S;
    return nullptr;
}

VrnDspDbObjectSceneClass *VrnDBClass::AddScene(const char *Name, int Index)
{
    std::string Final;
    if (Name == nullptr)
        Final = ActiveScene == nullptr ? std::string("Scene") : VrnDspMakeUniqueName("Scene", VrnDspNextUniqueId());
    else if (FindSceneByName(Name) != nullptr) {
        Final = VrnDspMakeUniqueName("Scene", VrnDspNextUniqueId());
        TarvexLogWarnPrintf("The scene named \"%s\" already exists and was automatically renamed to \"%s\". You can "
                            "set a new name by double-clicking the scene current name.\n",
                            Name, Final.c_str());
    } else
        Final = Name;
    auto *S = new VrnDspDbObjectSceneClass(Final.c_str());
    int Pos = Index < 0 || Index > static_cast<int>(Scenes.size()) ? (Index < 0 ? 0 : static_cast<int>(Scenes.size()))
                                                                    : Index;
    Scenes.insert(Scenes.begin() + Pos, S);
    return S;
}

void VrnDBClass::SetActiveScene(VrnDspDbObjectSceneClass *Scene)
{
    ActiveScene = Scene;
}

void VrnDBClass::AddKernelObject(IPObjectStruct *PObj, unsigned int Kind, VrnDspDbObjectSceneClass *Scene)
{
    if (PObj == nullptr)
        return;
    if (Scene == nullptr) {
        IPFreeObject(PObj);
        return;
    }
    const char *Name = PObj->ObjName != nullptr ? PObj->ObjName : "";
    if (Kind == VRN_DSP_KIND_CAMERAS || Kind == VRN_DSP_KIND_LIGHTS) {
        VrnDspDbObjectClass *Folder =
            Kind == VRN_DSP_KIND_CAMERAS ? static_cast<VrnDspDbObjectClass *>(Scene->Cameras) : Scene->Lights;
        VrnDspDbObjectClass *Old = *Name != 0 ? Folder->FindChildByName(Name) : nullptr;
        if (Kind == VRN_DSP_KIND_CAMERAS) {
            if (Old != nullptr)
                static_cast<VrnDspDbObjectCameraClass *>(Old)->ParseFromObject(PObj);
            else
                Folder->AddChild(new VrnDspDbObjectCameraClass(PObj, false, true), false);
        } else {
            if (Old != nullptr)
                static_cast<VrnDspDbObjectLightClass *>(Old)->ParseFromObject(PObj);
            else
                Folder->AddChild(new VrnDspDbObjectLightClass(PObj, false, true), false);
        }
        IPFreeObject(PObj);
        return;
    }
    Scene->GeomRoot->AddChild(new VrnDspDbObjectClass(PObj, Kind, nullptr, false, false), false);
}

std::string VrnDspBackupPath(const std::string &Path)
{
    std::size_t Slash = Path.find_last_of('/');
    std::size_t Dot = Path.find_last_of('.');
    bool DotInName = Dot != std::string::npos && (Slash == std::string::npos || Dot > Slash);
    return (DotInName ? Path.substr(0, Dot) : Path) + ".bak";
}

std::string VrnDspPathBaseName(const std::string &Path)
{
    std::size_t Slash = Path.find_last_of('/');
    std::string Name = Slash == std::string::npos ? Path : Path.substr(Slash + 1);
    std::size_t Dot = Name.find_last_of('.');
    return Dot == std::string::npos ? std::string() : Name.substr(0, Dot);
}
