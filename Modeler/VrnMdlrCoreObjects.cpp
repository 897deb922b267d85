/* Table operations on objects, names, domains and the scene's dependencies, */
/* done with the kernel and the scene layer.                                 */
#include "VrnMdlrCoreOps.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

#include "VrnDspAttrIds.h"
#include "VrnDspBsLog.h"
#include "VrnDspDbObject.h"
#include "VrnDspDependencies.h"
#include "VrnDB.h"
#include "VrnMdlr.h"
#include "VrnDspUniqueNames.h"
#include "vorn/attribut.h"
#include "vorn/cagd_lib.h"
#include "vorn/ig_lib.h"
#include "vorn/ip_obj.h"

namespace {

constexpr double DomainTol = 1e-7;
/* The kernel's infinity: a surface parameter of this value is not tested. */

/* True when t lies in [Min, Max], narrowed by the tolerance for Interior; */
/* else the status line names the full domain.                             */
bool InDomain(VrnMdlrFuncInfoClass *FI, const char *Fmt, const char *FuncName, double t, double Min, double Max,
              bool Interior)
{
    double Lo = Interior ? Min + DomainTol : Min, Hi = Interior ? Max - DomainTol : Max;
    if (t >= Lo && t <= Hi)
        return true;
    char *Msg = nullptr;
    if (asprintf(&Msg, Fmt, FuncName != nullptr ? FuncName : "", t, Interior ? " interior (" : " [", Min, Max,
                 Interior ? ")" : "]") >= 0) {
        VrnMdlrCore::StatusPrintf(FI, 0, Msg);
        std::free(Msg);
    }
    return false;
}

void NameHierarchy(IPObjectStruct *Obj, const char *Name)
{
    VrnMdlrClass::SetObjName(Name, Obj);
    if (Obj->ObjType != IP_OBJ_LIST_OBJ)
        return;
    for (int k = 0; k < IPListObjectLength(Obj); k++)
        if (IPObjectStruct *M = IPListObjectGet(Obj, k))
            NameHierarchy(M, (std::string(Obj->ObjName ? Obj->ObjName : "") + "_" + std::to_string(k + 1)).c_str());
}

} // namespace

const char *VrnMdlrClass::SetObjName(const char *Name, IPObjectStruct *Obj)
{
    if (Obj == nullptr) {
        TarvexLogErrPrintf("Attempt to set a name to a NULL object ignored.\n");
        return nullptr;
    }
    return VrnDspSetObjName(Obj, Name);
}

namespace VrnMdlrCore {

const char *SetObjectName(VrnMdlrFuncInfoClass *, IPObjectStruct *Obj, const char *Name)
{
    return VrnMdlrClass::SetObjName(Name, Obj);
}

void SetObjHierarchyName(VrnMdlrFuncInfoClass *, IPObjectStruct *Obj, const char *Name)
{
    if (Obj == nullptr)
        VrnMdlrClass::SetObjName(Name, Obj);
    else
        NameHierarchy(Obj, Name);
}

VrnDspDbObjectClass *GetDBObject(VrnMdlrFuncInfoClass *, IPObjectStruct *Obj)
{
    return VrnDspNodeOfObject(Obj);
}

/* The kernel makes the image the object's texture and queues the texture */
/* of the previous one for deletion; the node is drawn anew from it.       */
int SetTextureFromImage(VrnMdlrFuncInfoClass *, IPObjectStruct *Obj, const unsigned char *Image, int Width, int Height,
                        int Alpha)
{
    const int Done = IGInitSrfTextureFromImage(Obj, Image, Width, Height, Alpha) ? 1 : 0;
    if (VrnDspDbObjectClass *Node = Done != 0 ? VrnDspNodeOfObject(Obj) : nullptr)
        Node->DeleteDisplayLists();
    return Done;
}

/* The polygon object itself, else its first display-polygon attribute.    */
IPObjectStruct *GetObjPolyForm(VrnMdlrFuncInfoClass *, IPObjectStruct *Obj)
{
    if (Obj == nullptr || Obj->ObjType == IP_OBJ_POLY)
        return Obj;
    if (IPObjectStruct *Src = AttrIDGetObjectObjAttrib(Obj, 12))
        Obj = Src;
    for (int Id : {108, 109, 107, 62, 63, 61, 20})
        if (IPObjectStruct *P = AttrIDGetObjectObjAttrib(Obj, Id))
            return P;
    return nullptr;
}

bool InsertOneDependency(VrnMdlrFuncInfoClass *FI, const char *ObjName, const char *DependsOnName)
{
    StatusPrintf(FI, 0, "Insert One Dependency not tested.");
    return ObjName != nullptr && DependsOnName != nullptr && VrnDspSetObjectAttributeByName(DependsOnName, ObjName);
}

/* Control-point weight and circle radius: 0.1 of the panel's relative point */
/* size (1 without a panel) per unit weight.                                 */
double FFWeight2CircRadius(VrnMdlrFuncInfoClass *FI, double Weight)
{
    double Rel = FI != nullptr && FI->Panel != nullptr ? FI->RelPtSize : 1.0;
    return Weight * 0.1 * Rel;
}

double CircRadius2FFWeight(VrnMdlrFuncInfoClass *FI, double Radius)
{
    double Rel = FI != nullptr && FI->Panel != nullptr ? FI->RelPtSize : 1.0;
    return Rel != 0.0 ? Radius / (0.1 * Rel) : 0.0;
}

bool VerifyCurveDomain(VrnMdlrFuncInfoClass *FI, const char *FuncName, const CagdCrvStruct *Crv, double T,
                       bool Interior)
{
    if (Crv == nullptr)
        return false;
    double Min = 0.0, Max = 0.0;
    CagdCrvDomain(Crv, &Min, &Max);
    return InDomain(FI, "%s: parameter (%lf) is not inside curve's domain%s%lf, %lf%s.", FuncName, T, Min, Max,
                    Interior);
}

bool VerifySurfaceDomain(VrnMdlrFuncInfoClass *FI, const char *FuncName, const CagdSrfStruct *Srf, double U, double V,
                         bool Interior)
{
    if (Srf == nullptr)
        return false;
    double UMin = 0.0, UMax = 0.0, VMin = 0.0, VMax = 0.0;
    CagdSrfDomain(Srf, &UMin, &UMax, &VMin, &VMax);
    return (U == VORN_INFNTY || InDomain(FI, "%s: U parameter (%lf) is not inside surface's domain%s%lf, %lf%s.",
                                         FuncName, U, UMin, UMax, Interior)) &&
           (V == VORN_INFNTY || InDomain(FI, "%s: V parameter (%lf) is not inside surface's domain%s%lf, %lf%s.",
                                         FuncName, V, VMin, VMax, Interior));
}

} // namespace VrnMdlrCore

namespace {

/* The object's display wrapper; NULL, with the entry's status message.  */
VrnDspDbObjectClass *NodeOf(VrnMdlrFuncInfoClass *FI, IPObjectStruct *Obj, const char *Op)
{
    VrnDspDbObjectClass *n = VrnDspNodeOfObject(Obj);
    if (n == nullptr)
        VrnMdlrCore::StatusPrintf(FI, 0, (std::string("VrnMdlrClass::") + Op + ": Cannot find object.").c_str());
    return n;
}

} // namespace

namespace VrnMdlrCore {

/* The node of the object's name in the active scene (the suffix pass too), */
/* else its wrapper. Returns the previous visibility, true without a node.   */
bool SetObjectVisible(VrnMdlrFuncInfoClass *FI, IPObjectStruct *Obj, bool Visible)
{
    VrnDBClass *DB = VrnDspGetSceneDB();
    VrnDspDbObjectClass *n = nullptr;
    if (DB != nullptr && DB->ActiveScene != nullptr && Obj != nullptr && Obj->ObjName != nullptr)
        n = DB->ActiveScene->FindObjectByName(Obj->ObjName, true);
    if (n == nullptr)
        n = NodeOf(FI, Obj, "SetObjectVisible");
    return n == nullptr || n->SetVisible(Visible ? 1 : 0, false) != 0;
}

bool SetObjectSaveable(VrnMdlrFuncInfoClass *FI, IPObjectStruct *Obj, bool Saveable, bool Recursive)
{
    VrnDspDbObjectClass *n = NodeOf(FI, Obj, "SetObjectSaveable");
    return n == nullptr || n->SetSaveable(Saveable ? 1 : 0, Recursive);
}

bool SetObjectSelectable(VrnMdlrFuncInfoClass *FI, IPObjectStruct *Obj, bool Selectable, bool Recursive)
{
    VrnDspDbObjectClass *n = NodeOf(FI, Obj, "SetObjectSelectable");
    return n == nullptr || n->SetSelectable(Selectable ? 1 : 0, Recursive);
}

/* Mode is the dependency level the edit runs at.                          */
bool EditObjectGeometry(VrnMdlrFuncInfoClass *FI, IPObjectStruct *Obj, int Mode, bool Panel, bool EditFlag)
{
    VrnDspDbObjectClass *n = NodeOf(FI, Obj, "EditObjectGeometry");
    return n == nullptr || VrnMdlrClass::EditObjectParams(n, Mode, Panel, EditFlag, nullptr);
}

void SetWrapperVisible(VrnMdlrFuncInfoClass *, IPObjectStruct *Obj, bool Visible)
{
    if (VrnDspDbObjectClass *n = VrnDspNodeOfObject(Obj))
        n->SetVisible(Visible ? 1 : 0, false);
}

} // namespace VrnMdlrCore

namespace VrnMdlrCore {

/* Creates an empty file "<FileName>XXXXXX<ext>" (in the system's temporary */
/* directory when FileName has no directory) and returns its name. The      */
/* extension, taken from the last path component only, is part of the file */
/* created, so the name returned is the file that exists.                   */
char *GenTempFileName(VrnMdlrFuncInfoClass *, const char *FileName)
{
    std::string Name = FileName != nullptr ? FileName : "";
    size_t Slash = Name.rfind('/');
    size_t Dot = Name.rfind('.');
    std::string Ext;
    if (Dot != std::string::npos && (Slash == std::string::npos || Dot > Slash) && Dot + 1 < Name.size()) {
        Ext = Name.substr(Dot);
        Name.erase(Dot);
    } else if (Dot != std::string::npos && Dot + 1 == Name.size())
        Name.pop_back();
    if (Slash == std::string::npos) {
        const char *Tmp = std::getenv("TMPDIR");
        Name = std::string(Tmp != nullptr && *Tmp ? Tmp : "/tmp") + "/" + Name;
    }
    std::string Path = Name + "XXXXXX" + Ext;
    int Fd = mkstemps(Path.data(), (int)Ext.size());
    if (Fd < 0) {
        TarvexLogErrPrintf("GenTempFileName: cannot create a temporary file like \"%s\".\n", Path.c_str());
        return nullptr;
    }
    close(Fd);
    return strdup(Path.c_str());
}

} // namespace VrnMdlrCore
