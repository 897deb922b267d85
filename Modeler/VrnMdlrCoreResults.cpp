/* How a modelling function's result reaches the scene (table operation 65) */
/* and the scene services of operations 66 to 69, 71 to 73 and 75.          */
#include "VrnMdlrCoreOps.h"

#include <cctype>
#include <cstdlib>
#include <string>

#include "VrnDB.h"
#include "VrnDspAttrIds.h"
#include "VrnDspBsLog.h"
#include "VrnDspDbObject.h"
#include "VrnDspSceneHost.h"
#include "VrnDspSceneModeller.h"
#include "VrnDspUniqueNames.h"
#include "VrnMdlr.h"
#include "vrndspbslist.h"
#include "vorn/attribut.h"
#include "vorn/ip_obj.h"

namespace {

/* Plug-in functions that draw no control mesh for their previews. */
constexpr unsigned int FlagNoPreviewMesh = 0x20000;

/* Event codes of the invocation (the context's CBFunc). */
enum { EventChanged = 2, EventMore = 4, EventPanelUp = 5, EventOk = 6, EventApply = 7, EventCancel = 8 };

std::string Upper(const char *Name)
{
    std::string s = Name != nullptr ? Name : "";
    for (char &c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // toupper is undefined for negative values other than EOF, and a plain char may be negative
    // for non-ASCII letters, hence the cast to unsigned char.
    return s;
}

// The context keeps its own copy, as the object may be replaced or freed later. No object gives
// NULL, but a nameless one gives an empty string, which FetchGeom still counts as having a result.
void SetResultName(VrnMdlrFuncInfoClass *FI, const IPObjectStruct *Obj)
{
    std::free(FI->ResultName);
    FI->ResultName = Obj != nullptr ? strdup(Obj->ObjName != nullptr ? Obj->ObjName : "") : nullptr;
}

/* The parameter string and the dependencies it names, on the committed    */
/* object.                                                                  */
void StoreParams(VrnMdlrFuncInfoClass *FI, IPObjectStruct *Obj)
{
    if (char *Params = VrnMdlrClass::EncodeParams(FI)) {
        AttrIDSetObjectStrAttrib(Obj, VRN_DSP_ATTR_PARAM_STRING, Params);
        std::free(Params);
    }
    // Dependencies are recorded even when there was no parameter string to store.
    VrnMdlrClass::AddParamDependencies(FI, Obj);
}

VrnDspDbObjectClass *NodeByName(const char *Name)
{
    VrnDBClass *DB = VrnDspGetSceneDB();
    // The first flag limits the search to the active scene, so passing false here searches beyond
    // it.
    return DB != nullptr && Name != nullptr ? DB->FindObjectByName(Name, false, false, false) : nullptr;
}

} // namespace

namespace VrnMdlrCore {

/* ReplaceByName: the result replaces the scene object of its own name.   */
/* NoParamString: no parameter string (and no dependencies) is stored.     */
/* LineWidth: of the preview. ClearTemp: the function's temporary objects  */
/* go first. PropagateNames: a list's members are named after it.          */
bool InsertModelingFuncObj(VrnMdlrFuncInfoClass *FI, IPObjectStruct *Obj, bool ReplaceByName, bool NoParamString,
                           int LineWidth, bool ClearTemp, bool PropagateNames)
{
    // Obj is handed over to this function: each path below displays it, inserts it or frees it,
    // and the caller must not use it as its own afterwards.
    if (FI == nullptr) {
        IPFreeObject(Obj);
        return false;
    }
    if (Obj != nullptr) {
        // The name has to be in upper case before the lookup by name below and before it is copied
        // as the result name.
        IPSetObjectName(Obj, Upper(Obj->ObjName).c_str());
        if (IP_IS_OLST_OBJ(Obj) && PropagateNames)
            IPPropagateObjectName(Obj, Obj->ObjName);
    }
    // CmdText, when set, names the object being edited. It takes precedence over ReplaceByName, so
    // the edited object is the one replaced even if the result has another name.
    const char *EditName = FI->CmdText;
    VrnDspDbObjectClass *Edited = EditName != nullptr               ? NodeByName(EditName)
                                  : ReplaceByName && Obj != nullptr ? NodeByName(Obj->ObjName)
                                                                    : nullptr;
    if (Edited != nullptr && EditName != nullptr)
        Edited->HighlightState = 0;
    // The reversed object is a new one, so the original is freed. This happens before
    // SetResultName, which must read the object that goes on.
    if (Obj != nullptr && FI->NegateState == 2) {
        IPObjectStruct *Reversed = IPReverseObject(Obj);
        IPFreeObject(Obj);
        Obj = Reversed;
    }
    SetResultName(FI, Obj);

    // Neither editing nor replacing: only such results are shown as previews, since the others
    // change an object that already exists.
    const bool NewObject = EditName == nullptr && !ReplaceByName;
    const int Event = FI->CBFunc;
    bool Preview = false;
    if (FI->Panel == nullptr) {
        if (Event == EventOk || Event == EventCancel)
            ClearThisModelingFuncTempDisplayObjs(FI, true);
    } else if (Event == EventCancel || (Event == EventOk && ClearTemp)) {
        ClearThisModelingFuncTempDisplayObjs(FI, true);
    } else if (Event != EventOk && (Edited == nullptr || Edited->CurrentProps.Visible.GetValue())) {
        // Old temporary objects go before the list parameters and the preview are added, because
        // those belong to the same function and would be cleared with them.
        if (ClearTemp)
            ClearThisModelingFuncTempDisplayObjs(FI, true);
        VrnMdlrShowListParams(FI);
        if (Obj != nullptr)
            if (VrnDBClass *DB = VrnDspGetSceneDB())
                for (VrnDspDbObjectClass *n : DB->TempObjects)
                    n->UpdateKernelBBox();
        // Apply inserts the real object further down, so a preview of it would only duplicate it.
        if (Obj != nullptr && NewObject && Event != EventApply) {
            const VrnMdlrFuncTableStruct *F = VrnMdlrClass::FindFuncById(FI->FuncId);
            bool Mesh = F == nullptr || (F->Flags & FlagNoPreviewMesh) == 0;
            // Once this succeeds the temporary display holds Obj, and the later paths must not
            // free it. They test Preview for that reason.
            Preview = AddTempDisplayObject(FI, 0, Obj, true, LineWidth, 1, Mesh) != 0;
        }
    } else if (Event != EventOk && ClearTemp) {
        ClearThisModelingFuncTempDisplayObjs(FI, true);
    }

    // A failed computation is handled only now, after the temporary objects have been brought up
    // to date. An existing object is kept as it was.
    if (Obj == nullptr) {
        if (!NewObject)
            VrnDspGetSceneHost()->StatusPrint("Illegal new object, keeping existing object.", 0);
        return false;
    }
    VrnDspDbObjectClass *Node = nullptr;
    if (NewObject) {
        // For a new object the parameters are attached before insertion. The editing path attaches
        // them afterwards, to the object the node then holds.
        if (!NoParamString)
            StoreParams(FI, Obj);
        // These events come while the user is still choosing, so nothing enters the scene. The
        // result is whether a preview is shown, and without a panel that means the object is freed
        // and false returned.
        if (Event == EventChanged || Event == EventMore || Event == EventPanelUp) {
            if (!Preview)
                IPFreeObject(Obj);
            return Preview;
        }
        Node = VrnMdlrClass::InsertObject(Obj, NoParamString ? VRN_DSP_INSERT_NEW_OBJECT : FI->FuncId,
                                          FI->HideFlag != 0, nullptr);
    } else {
        if (Edited == nullptr || Edited->Obj == nullptr) {
            StatusPrintf(FI, 0, "Failed to find object under geometric editing.");
            if (!Preview)
                IPFreeObject(Obj);
            return false;
        }
        Node = VrnMdlrClass::InsertObject(Obj, FI->FuncId, FI->HideFlag != 0, EditName);
        // Parameters are stored only for an object under editing. A replacement by name alone gets
        // none here.
        if (Node != nullptr && EditName != nullptr) {
            StoreParams(FI, Node->Obj);
            // OK and Apply finish the change. After any other event the node is marked as still
            // being edited.
            if (Event != EventOk && Event != EventApply)
                Node->UnderEdit = 1;
        }
    }
    if (Node == nullptr)
        return false;
    if (!Node->UpdateDependents(FI->DependencyLevel))
        FI->DependencyLevel = 100;
    // The name is read again from the node, because insertion may have left the object with a
    // different one from that recorded above.
    SetResultName(FI, Node->Obj);
    return true;
}

bool DeleteModelingFuncObj(VrnMdlrFuncInfoClass *, IPObjectStruct *Obj)
{
    VrnDBClass *DB = VrnDspGetSceneDB();
    VrnDspDbObjectClass *Node = VrnDspNodeOfObject(Obj);
    if (DB == nullptr || Node == nullptr)
        return false;
    DB->DeleteObject(Node, true, true, true);
    return true;
}

bool InsertModelingNewObj(VrnMdlrFuncInfoClass *, IPObjectStruct *Obj)
{
    // The object goes in as a plain new one, without parameters or a result name, so no modelling
    // function is tied to it.
    return VrnMdlrClass::InsertObject(Obj, VRN_DSP_INSERT_NEW_OBJECT, false, nullptr) != nullptr;
}

/* Out (a list of kernel objects, emptied first) gets the active scene's  */
/* geometry root's object (RootOnly), or the object of every node that has */
/* one (AllNodes, depth first) or of every leaf; each in its display form  */
/* unless AsStored. The objects stay the host's.                           */
void GetSceneGeometryObjects(VrnMdlrFuncInfoClass *, VrnMdlrObjListType *Out, bool AsStored, bool RootOnly,
                             bool AllNodes)
{
    auto *List = static_cast<VrnDspBsListClass<IPObjectStruct *> *>(Out);
    if (List == nullptr)
        return;
    // Emptying comes before the scene checks, so the caller sees an empty list rather than old
    // entries when there is no scene.
    List->Clear();
    VrnDBClass *DB = VrnDspGetSceneDB();
    if (DB == nullptr || DB->ActiveScene == nullptr || DB->ActiveScene->GeomRoot == nullptr)
        return;
    VrnDspDbObjectClass *Root = DB->ActiveScene->GeomRoot;
    auto Add = [&](IPObjectStruct *PObj) {
        if (PObj != nullptr)
            List->Append(AsStored ? PObj : VrnMdlrClass::GetObjPolygons(PObj));
    };
    if (RootOnly) {
        Add(Root->Obj);
        return;
    }
    std::vector<VrnDspDbObjectClass *> Nodes;
    if (AllNodes)
        Root->CollectAll(Nodes);
    else
        Root->CollectLeaves(Nodes);
    // The root is skipped even if it was collected; RootOnly is the way to get its object.
    for (VrnDspDbObjectClass *n : Nodes)
        if (n != Root)
            Add(n->Obj);
}

GMBBBoxStruct *GetSceneBBox(VrnMdlrFuncInfoClass *, bool WithCamerasAndLights)
{
    // One box serves every call, so a caller that needs the values later has to copy them before
    // asking again.
    static GMBBBoxStruct Box;
    VrnDBClass *DB = VrnDspGetSceneDB();
    if (DB != nullptr && DB->ActiveScene != nullptr)
        DB->ActiveScene->ComputeBBox(&Box, !WithCamerasAndLights);
    return &Box;
}

bool RenameObject(VrnMdlrFuncInfoClass *FI, const char *OldName, const char *NewName)
{
    VrnDspDbObjectClass *Node = NodeByName(OldName);
    StatusPrintf(FI, 0, "RenameObject not tested.");
    // A node can only have been found through the scene database, so the database needs no test of
    // its own here.
    return Node != nullptr && VrnDspGetSceneDB()->RenameObject(NewName, Node);
}

/* Type 1 a kernel text file, 2 a scene text file, others exports. */
bool SaveFile(VrnMdlrFuncInfoClass *, const char *ObjName, const char *FileName, int FileType, bool AllScenes)
{
    VrnDBClass *DB = VrnDspGetSceneDB();
    if (DB == nullptr || ObjName == nullptr || FileName == nullptr)
        return false;
    // With AllScenes off, only the active scene is searched for the name.
    VrnDspDbObjectClass *Node = DB->FindObjectByName(ObjName, !AllScenes, false, false);
    return Node != nullptr && DB->SaveToFile(Node, nullptr, FileName, FileType);
}

int LoadFile(VrnMdlrFuncInfoClass *, const char *FileName)
{
    VrnDBClass *DB = VrnDspGetSceneDB();
    return DB != nullptr && DB->LoadScenesFile(FileName, 2, 0, nullptr, 0, nullptr) ? 1 : 0;
}

/* "<name>_#<next id>" ("None" for an empty name), through the sanitiser. */
bool SetUniqueName(VrnMdlrFuncInfoClass *, IPObjectStruct *Obj, const char *Name)
{
    if (Obj == nullptr)
        return false;
    VrnDspSetObjName(Obj, VrnDspMakeUniqueName(Name, -1).c_str());
    return true;
}

} // namespace VrnMdlrCore
