/* Table operations that look objects up for plug-ins: names by type,     */
/* curves, surfaces and objects by name, files of a directory, an object  */
/* by name among the scene's places, and the display form of an object.   */
#include "VrnMdlrCoreOps.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>
#include <vector>

#include <wx/arrstr.h>
#include <wx/dir.h>

#include "TarvexMdlrDllListVals.h"
#include "VrnDB.h"
#include "VrnDspDbObject.h"
#include "VrnDspNodeFiles.h"
#include "VrnMdlr.h"
#include "vorn/attribut.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/ip_obj.h"
#include "vorn/mat_lib.h"

namespace {

/* Object attribute 71: the display form GetObjPolygons keeps for an object. */
constexpr int AttrIdDisplayForm = 71;

/* The active scene's geometry tree, root first, depth first. */
std::vector<VrnDspDbObjectClass *> ActiveGeometry()
{
    std::vector<VrnDspDbObjectClass *> All;
    VrnDBClass *DB = VrnDspGetSceneDB();
    if (DB != nullptr && DB->ActiveScene != nullptr && DB->ActiveScene->GeomRoot != nullptr)
        DB->ActiveScene->GeomRoot->CollectAll(All);
    return All;
}

/* The active geometry tree without the axes the scenes show from it: the */
/* scene's objects, root first.                                            */
std::vector<VrnDspDbObjectClass *> ActiveObjects()
{
    std::vector<VrnDspDbObjectClass *> Objects;
    for (VrnDspDbObjectClass *n : ActiveGeometry()) {
        const VrnDspDbObjectClass *Up = n;
        while (Up != nullptr && Up->Kind != VRN_DSP_KIND_AXES)
            Up = Up->Parent;
        if (Up == nullptr)
            Objects.push_back(n);
    }
    return Objects;
}

/* The node below the active geometry root of that name, without regard to */
/* case; NULL when there is none.                                          */
VrnDspDbObjectClass *ActiveNodeNamed(const char *Name)
{
    if (Name == nullptr)
        return nullptr;
    for (VrnDspDbObjectClass *n : ActiveGeometry())
        if (n->Obj != nullptr && strcasecmp(n->GetName(), Name) == 0)
            return n;
    return nullptr;
}

char *HeapCopy(const char *Text)
{
    return strdup(Text != nullptr ? Text : "");
}

/* The curves (surfaces) of the named objects, each list copied and, under a */
/* node matrix other than the identity, transformed; NULL, with the status  */
/* message, at the first name that is missing or of another type.           */
template <typename RecordType>
RecordType *FetchList(VrnMdlrFuncInfoClass *FI, const char *FuncName, TarvexMdlrDllListValsClass *Names, int ObjType,
                      const char *What, RecordType *(*Records)(const IPObjectStruct *),
                      RecordType *(*CopyList)(const RecordType *), void (*FreeList)(RecordType *),
                      void (*Transform)(RecordType *, const VrnMatType))
{
    RecordType *Head = nullptr, *Tail = nullptr;
    for (int i = 0; Names != nullptr && i < Names->Length; i++) {
        const char *Name = Names->GetString(i);
        VrnDspDbObjectClass *n = ActiveNodeNamed(Name);
        if (n == nullptr || n->Obj->ObjType != ObjType) {
            FreeList(Head);
            std::string Msg = std::string(FuncName != nullptr ? FuncName : "") + ": failed to find a " + What +
                              " named \"" + (Name != nullptr ? Name : "") + "\".";
            VrnMdlrCore::StatusPrintf(FI, 0, Msg.c_str());
            return nullptr;
        }
        RecordType *Copy = CopyList(Records(n->Obj));
        VrnMatType M;
        if (n->GetObjectMatrix(M))
            for (RecordType *r = Copy; r != nullptr; r = r->Pnext)
                Transform(r, M);
        if (Copy == nullptr)
            continue;
        (Head == nullptr ? Head : Tail->Pnext) = Copy;
        for (Tail = Copy; Tail->Pnext != nullptr; Tail = Tail->Pnext)
            ;
    }
    return Head;
}

CagdCrvStruct *CurvesOf(const IPObjectStruct *PObj)
{
    return PObj->U.Crvs;
}
CagdSrfStruct *SurfacesOf(const IPObjectStruct *PObj)
{
    return PObj->U.Srfs;
}

} // namespace

IPObjectStruct *VrnMdlrClass::GetObjPolygons(IPObjectStruct *PObj)
{
    if (PObj == nullptr || !VrnDspHasNonIdentityMatrix(PObj))
        return PObj;
    IPObjectStruct *Copy = VrnDspMakeSaveableCopy(PObj);
    IPObjectStruct *Cached = AttrIDGetObjectObjAttrib(PObj, AttrIdDisplayForm);
    if (Cached == nullptr) {
        AttrIDSetObjectObjAttrib(PObj, AttrIdDisplayForm, Copy, false);
        return Copy;
    }
    /* The cache keeps its identity (plug-ins may hold it from before) and   */
    /* takes the new copy's geometry over.                                    */
    IPFreeObjectSlots(Cached);
    Cached->ObjType = Copy->ObjType;
    Cached->U = Copy->U;
    std::memset(&Copy->U, 0, sizeof(Copy->U));
    Copy->ObjType = IP_OBJ_UNDEF;
    IPFreeObject(Copy);
    IPSetObjectName(Cached, PObj->ObjName != nullptr && *PObj->ObjName != 0 ? PObj->ObjName : nullptr);
    return Cached;
}

unsigned int VrnMdlrObjTypeBit(int Type)
{
    return Type == IP_OBJ_UNDEF || Type == IP_OBJ_NUMERIC ? 2u : 1u << (Type - 1);
}

namespace VrnMdlrCore {

char **FetchObjNames(VrnMdlrFuncInfoClass *, int TypeMask)
{
    /* An empty scene, its geometry root alone, has no names to give. */
    std::vector<VrnDspDbObjectClass *> All = ActiveObjects();
    if (All.size() <= 1)
        return nullptr;
    char **Names = (char **)std::calloc(All.size() + 1, sizeof(char *));
    size_t k = 0;
    for (VrnDspDbObjectClass *n : All)
        if (n->Obj != nullptr && (VrnMdlrObjTypeBit(n->Obj->ObjType) & (unsigned int)TypeMask) != 0)
            Names[k++] = HeapCopy(n->Obj->ObjName);
    return Names;
}

IPObjectStruct *FetchCurveList(VrnMdlrFuncInfoClass *FI, const char *FuncName, TarvexMdlrDllListValsClass *Names)
{
    CagdCrvStruct *Crvs = FetchList<CagdCrvStruct>(FI, FuncName, Names, IP_OBJ_CURVE, "curve", CurvesOf,
                                                   CagdCrvCopyList, CagdCrvFreeList, CagdCrvMatTransform);
    return Crvs != nullptr ? IPGenCrvObject("", Crvs, nullptr) : nullptr;
}

IPObjectStruct *FetchSurfaceList(VrnMdlrFuncInfoClass *FI, const char *FuncName, TarvexMdlrDllListValsClass *Names)
{
    CagdSrfStruct *Srfs = FetchList<CagdSrfStruct>(FI, FuncName, Names, IP_OBJ_SURFACE, "surface", SurfacesOf,
                                                   CagdSrfCopyList, CagdSrfFreeList, CagdSrfMatTransform);
    return Srfs != nullptr ? IPGenSrfObject("", Srfs, nullptr) : nullptr;
}

IPObjectStruct *FetchObjectList(VrnMdlrFuncInfoClass *FI, const char *FuncName, TarvexMdlrDllListValsClass *Names)
{
    const char *Func = FuncName != nullptr ? FuncName : "";
    IPObjectStruct *List = IPGenLISTObject(nullptr);
    for (int i = 0; Names != nullptr && i < Names->Length; i++) {
        const char *Name = Names->GetString(i);
        if (VrnDspDbObjectClass *n = ActiveNodeNamed(Name)) {
            IPListObjectAppend(List, VrnDspDbObjectGetTransformedCopy(n));
            continue;
        }
        if (i == Names->Length - 1 && (Name == nullptr || *Name == 0)) {
            StatusPrintf(FI, 0, (std::string(Func) + ": last empty object name ignored.").c_str());
            break;
        }
        IPFreeObject(List);
        StatusPrintf(
            FI, 0,
            (std::string(Func) + ": failed to find a object named \"" + (Name != nullptr ? Name : "") + "\".").c_str());
        return nullptr;
    }
    return List;
}

/* Patterns joined by '|' ("*.png|*.dat") keep the files whose text after */
/* the last '.' is one of the extensions exactly; without '|' the pattern  */
/* is the directory scan's own.                                            */
char **GetAllFilesNamesInDirectory(VrnMdlrFuncInfoClass *, const char *Dir, const char *Patterns, int Flags)
{
    if (Dir == nullptr || !wxDir::Exists(wxString::FromUTF8(Dir)))
        return nullptr;
    std::string Pattern = Patterns != nullptr ? Patterns : "";
    std::vector<std::string> Extensions;
    if (Pattern.find('|') != std::string::npos) {
        for (size_t p = Pattern.find("*."); p != std::string::npos; p = Pattern.find("*.", p + 2)) {
            size_t End = Pattern.find('|', p);
            Extensions.push_back(Pattern.substr(p + 2, End == std::string::npos ? End : End - p - 2));
        }
        Pattern.clear();
    }
    wxArrayString Files;
    wxDir::GetAllFiles(wxString::FromUTF8(Dir), &Files, wxString::FromUTF8(Pattern), Flags);
    char **Out = (char **)std::calloc(Files.size() + 1, sizeof(char *));
    size_t k = 0;
    for (const wxString &F : Files) {
        std::string Path = F.utf8_str().data();
        size_t Dot = Path.rfind('.');
        std::string Ext = Dot == std::string::npos ? "" : Path.substr(Dot + 1);
        bool Keep = Extensions.empty();
        for (const std::string &E : Extensions)
            Keep = Keep || E == Ext;
        if (Keep)
            Out[k++] = strdup(Path.c_str());
    }
    return Out;
}

/* The places of Where, in this order: 2 the active scene's geometry (with */
/* the suffix pass; its display form unless AsStored), 8 the cameras, 0x10 */
/* the lights (direct children), 0x20 the geometry as stored, 0x800 the    */
/* temporary-display nodes and all nodes below them.                       */
IPObjectStruct *GetObjByName(VrnMdlrFuncInfoClass *, const char *Name, int Where, bool AsStored)
{
    VrnDBClass *DB = VrnDspGetSceneDB();
    if (Name == nullptr || DB == nullptr)
        return nullptr;
    VrnDspDbObjectSceneClass *S = DB->ActiveScene;
    auto DirectChild = [&](VrnDspDbObjectClass *Folder) -> IPObjectStruct * {
        for (int i = 0; Folder != nullptr && i < Folder->NumChildren(); i++)
            if (strcasecmp(Folder->Child(i)->GetName(), Name) == 0)
                return Folder->Child(i)->Obj;
        return nullptr;
    };
    if ((Where & 2) && S != nullptr)
        if (VrnDspDbObjectClass *n = S->FindObjectByName(Name, true); n != nullptr && n->Obj != nullptr)
            return AsStored ? n->Obj : VrnMdlrClass::GetObjPolygons(n->Obj);
    if ((Where & 8) && S != nullptr)
        if (IPObjectStruct *Obj = DirectChild(S->Cameras))
            return Obj;
    if ((Where & 0x10) && S != nullptr)
        if (IPObjectStruct *Obj = DirectChild(S->Lights))
            return Obj;
    if ((Where & 0x20) && S != nullptr)
        if (VrnDspDbObjectClass *n = S->FindObjectByName(Name, false); n != nullptr && n->Obj != nullptr)
            return n->Obj;
    if (Where & 0x800)
        if (VrnDspDbObjectClass *n = DB->FindTempObjectByName(Name))
            return n->Obj;
    return nullptr;
}

} // namespace VrnMdlrCore
