/* Table operations on what picking accepts and finds, plug-ins'          */
/* selections, forced redraws and explicit polynomial forms.               */
#include "VrnMdlrCoreOps.h"

#include "TarvexInterp.h"
#include "VrnDB.h"
#include "VrnDspBsLog.h"
#include "VrnDspDbObject.h"
#include "VrnDspSceneHost.h"
#include "VrnDspSettingsRecords.h"
#include "VrnMdlrHostServices.h"
#include "vrndspbslist.h"
#include "vorn/attribut.h"

namespace {

/* The new mask goes in unless it is the query value; the old comes back. */
int SwapMask(uint32_t &Mask, int New, int Query)
{
    const int Old = static_cast<int>(Mask);
    if (New != Query)
        Mask = static_cast<uint32_t>(New);
    return Old;
}

VrnDspConfigPropsStruct &Config(VrnMdlrFuncInfoClass *FI)
{
    return *static_cast<VrnDspConfigPropsStruct *>(VrnMdlrHostServices().GetConfigProps(FI));
}

VrnDspDbObjectClass *ActiveSceneNodeOf(VrnDBClass *DB, const IPObjectStruct *Obj)
{
    const char *Name = Obj != nullptr && Obj->ObjName != nullptr ? Obj->ObjName : "";
    return DB->FindObjectByName(Name, true, false, false);
}

/* The polygon of that index in the node's object: the key of a sub-element */
/* pick; NULL when the object has no such polygon.                          */
IPPolygonStruct *PolygonOfKey(const VrnDspDbObjectClass *Node, int Key)
{
    if (Node->Obj == nullptr || !IP_IS_POLY_OBJ(Node->Obj) || Key < 0)
        return nullptr;
    IPPolygonStruct *Pl = Node->Obj->U.Pl;
    for (int i = 0; Pl != nullptr && i < Key; i++)
        Pl = Pl->Pnext;
    return Pl;
}

} // namespace

namespace VrnMdlrCore {

int PickGeomObjTypeMask(VrnMdlrFuncInfoClass *FI, int Mask)
{
    return SwapMask(Config(FI).SlctGeomTypes, Mask, 0x20000000);
}

int PickTarvexObjTypeMask(VrnMdlrFuncInfoClass *FI, int Mask)
{
    return SwapMask(Config(FI).SlctObjKinds, Mask, 0x40000000);
}

/* From the highlighted (else first selected) node up through geometry    */
/* parents to the first whose object has the attribute at 1; else the    */
/* starting node's object.                                                  */
IPObjectStruct *PickGeometry(VrnMdlrFuncInfoClass *, int AttrId)
{
    VrnDBClass *DB = VrnDspGetSceneDB();
    if (DB == nullptr)
        return nullptr;
    VrnDspDbObjectClass *Start = DB->Highlighted;
    if (Start == nullptr) {
        const std::vector<VrnDspDbObjectClass *> &Selected = DB->GetSelectedObjects();
        Start = Selected.empty() ? nullptr : Selected.front();
    }
    if (Start == nullptr)
        return nullptr;
    for (VrnDspDbObjectClass *n = Start; n != nullptr && n->Kind == VRN_DSP_KIND_GEOMETRY; n = n->Parent)
        if (n->Obj != nullptr && AttrIDGetObjectIntAttrib(n->Obj, AttrId) == 1)
            return n->Obj;
    return Start->Obj;
}

/* A plug-in's selection: mode 0 picks the listed objects whole, mode 1    */
/* the polygons the keys name (key i of object i); objects are found by     */
/* name in the active scene, those without a node are skipped, and nothing */
/* already picked is picked off again. Two empty lists clear both pick     */
/* lists and the hover highlight. Whether the last pick is in its list.    */
int SelectObjects(VrnMdlrFuncInfoClass *, int Mode, VrnMdlrObjListType *Objects, VrnMdlrObjListType *Keys)
{
    VrnDBClass *DB = VrnDspGetSceneDB();
    auto *Objs = static_cast<VrnDspBsListClass<IPObjectStruct *> *>(Objects);
    auto *Ids = static_cast<VrnDspBsListClass<int> *>(Keys);
    const int NumObjs = Objs != nullptr ? Objs->NumItems : 0, NumKeys = Ids != nullptr ? Ids->NumItems : 0;
    if (DB == nullptr)
        return 0;
    int Result = 0;
    if (NumObjs == 0 && NumKeys == 0) {
        DB->ObjectPicks.Clear();
        DB->SubElementPicks.Clear();
        DB->SetHighlightedObject(nullptr, 0);
        Result = 1;
    } else if (Mode == 1) {
        for (int i = 0; i < NumKeys && i < NumObjs; i++) {
            VrnDspDbObjectClass *Node = ActiveSceneNodeOf(DB, Objs->Items[i]);
            IPPolygonStruct *Pl = Node != nullptr ? PolygonOfKey(Node, Ids->Items[i]) : nullptr;
            if (Pl == nullptr)
                continue;
            DB->SubElementPicks.PickObject(Node, Pl);
            VrnDspSelectionRecordStruct Rec;
            VrnDspSelectionRecordInit(&Rec);
            Rec.Node = Node;
            Rec.SubElement = Pl;
            Result = DB->SubElementPicks.ContainsRecord(&Rec);
        }
    } else if (Mode == 0) {
        for (int i = 0; i < NumObjs; i++) {
            VrnDspDbObjectClass *Node = ActiveSceneNodeOf(DB, Objs->Items[i]);
            if (Node == nullptr)
                continue;
            /* A toggle adds what is missing; a listed node stays listed.   */
            DB->ObjectPicks.PickNode(Node, true);
            Result = DB->IsSelectedObject(Node);
        }
    }
    RedrawScreen(nullptr);
    return Result;
}

bool ForceAutoRedraw(VrnMdlrFuncInfoClass *, IPObjectStruct *Obj)
{
    VrnDspDbObjectClass *Node = VrnDspNodeOfObject(Obj);
    if (Node == nullptr) {
        TarvexLogPutStr("Cannot find object.\n", VRN_DSP_LOG_ERR);
        return false;
    }
    Node->ControllerChanged = 0;
    return true;
}

void RedrawScreen(VrnMdlrFuncInfoClass *)
{
    VrnMdlrHostServicesClass &Host = VrnMdlrHostServices();
    if (!Host.IsFrameLive() || VrnDspGetSceneHost()->IsFrozen())
        return;
    Host.UpdateMdlrFuncPanels();
    Host.RedrawAllWindows();
}

MvarMVStruct *ParseExplicitPolyForm(VrnMdlrFuncInfoClass *, int Dim, const char *Text)
{
    return Text != nullptr ? TarvexExplicitToBzrMV(Text, Dim) : nullptr;
}

} // namespace VrnMdlrCore
