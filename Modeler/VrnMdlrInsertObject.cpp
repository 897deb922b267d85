/* The one insertion of new objects into the scene: modelling results, the */
/* interpreter's displayed objects and the scene's node operations.        */
#include "VrnMdlr.h"

#include <cstring>
#include <string>
#include <strings.h>
#include <vector>

#include "VrnDB.h"
#include "VrnDspAttrIds.h"
#include "VrnDspBsLog.h"
#include "VrnDspDbObject.h"
#include "VrnDspSceneHost.h"
#include "VrnDspSceneModeller.h"
#include "vorn/attribut.h"
#include "vorn/geom_lib.h"
#include "vorn/ip_obj.h"

namespace {

/* The length of a name's part before its unique-ID separator "_#". */
std::size_t BaseLength(const char *Name)
{
    const char *Sep = std::strstr(Name, "_#");
    return Sep != nullptr ? static_cast<std::size_t>(Sep - Name) : std::strlen(Name);
}

/* The active scene's geometry node named like PObj: its exact name first, */
/* then the names without their unique-ID suffix, so that a script that    */
/* assigns "A" again replaces the scene's "A_#3". An unnamed object has no */
/* namesake (every node is named), so the scene is not searched for it.    */
VrnDspDbObjectClass *NodeNamedLike(VrnDspDbObjectSceneClass *Scene, const IPObjectStruct *PObj)
{
    if (Scene == nullptr || Scene->GeomRoot == nullptr || PObj->ObjName == nullptr || PObj->ObjName[0] == 0)
        return nullptr;
    const char *Name = PObj->ObjName;
    std::vector<VrnDspDbObjectClass *> All;
    Scene->GeomRoot->CollectAll(All);
    for (VrnDspDbObjectClass *n : All)
        if (n != Scene->GeomRoot && n->Obj != nullptr && strcasecmp(n->GetName(true), Name) == 0)
            return n;
    std::size_t Base = BaseLength(Name);
    for (VrnDspDbObjectClass *n : All) {
        if (n == Scene->GeomRoot || n->Obj == nullptr)
            continue;
        const char *Other = n->GetName(true);
        if (BaseLength(Other) == Base && strncasecmp(Other, Name, Base) == 0)
            return n;
    }
    return nullptr;
}

/* The function that made PObj, by the string id its parameter string      */
/* begins with ("F<id>;..."); Code when there is none or it is unknown.    */
int FuncIdOfParams(const IPObjectStruct *PObj, int Code)
{
    const char *Params = AttrIDGetObjectStrAttrib(PObj, VRN_DSP_ATTR_PARAM_STRING);
    if (Params == nullptr)
        return Code;
    std::string Id(Params, std::strcspn(Params, ";"));
    if (!Id.empty() && Id[0] == 'F')
        Id.erase(0, 1);
    const VrnMdlrFuncTableStruct *F = VrnMdlrClass::FindFuncByStrId(Id.c_str());
    return F != nullptr ? F->FuncId : Code;
}

} // namespace

VrnDspDbObjectClass *VrnMdlrClass::InsertObject(IPObjectStruct *PObj, int Code, bool Hide, const char *ReplaceName)
{
    if (PObj == nullptr)
        return nullptr;
    VrnDBClass *DB = VrnDspGetSceneDB();
    if (DB == nullptr) {
        TarvexLogWarnPrintf("No scene database to insert \"%s\" into.\n",
                            PObj->ObjName != nullptr ? PObj->ObjName : "");
        IPFreeObject(PObj);
        return nullptr;
    }
    /* Already in the scene: its node is the one to keep. */
    if (VrnDspNodeOfObject(PObj) != nullptr)
        return nullptr;
    if (IP_IS_POLY_OBJ(PObj) && IP_IS_POLYGON_OBJ(PObj)) {
        IPObjectStruct *Convex = GMConvexPolyObject(PObj);
        IPFreeObject(PObj);
        PObj = Convex;
    }
    if (IP_IS_OLST_OBJ(PObj))
        AttrPropagateAttr(PObj, "animation");
    if (Code == VRN_DSP_INSERT_FROM_INTERP || Code == VRN_DSP_INSERT_NEW_OBJECT) {
        Code = FuncIdOfParams(PObj, Code);
        if (DB->ActiveScene != nullptr)
            DB->ActiveScene->ApplyStoredDisplayDefs(PObj);
    }

    VrnDspDbObjectClass *Old = ReplaceName != nullptr ? DB->FindObjectByName(ReplaceName, false, false, false)
                                                      : NodeNamedLike(DB->ActiveScene, PObj);
    if (Old != nullptr && (Old->Obj == nullptr || Old->Kind != VRN_DSP_KIND_GEOMETRY ||
                           (Old->Parent != nullptr && Old->Parent->Kind == VRN_DSP_KIND_SCENE)))
        Old = nullptr;
    if (Old != nullptr && Old->Obj->ObjType != PObj->ObjType) {
        if (IP_IS_OLST_OBJ(Old->Obj) || IP_IS_OLST_OBJ(PObj)) {
            VrnDspGetSceneHost()->StatusPrint("Replace an existing object when one of them is of list type is ignored.",
                                              0);
            IPFreeObject(PObj);
            return nullptr;
        }
        VrnDspGetSceneHost()->StatusPrint("Replace an existing object with object of a different type.", 0);
    }
    /* Under the old node's unique name the replacement keeps its ID. */
    if (Old != nullptr)
        IPSetObjectName(PObj, Old->GetName(true));
    VrnDspDbObjectClass *Node = DB->PlaceGeometry(PObj, Old, Code, ReplaceName != nullptr);
    if (Node != nullptr && Hide)
        Node->SetVisible(0, false);
    VrnDspRefreshSceneIfLive();
    return Node;
}
