/* The temporary-display list (previews and cursors of modelling functions) */
/* and the list-value editor's controller nodes. The database owns both,    */
/* except the listed nodes it only borrows (key-frame poses, whose record   */
/* owns them): those are unlisted, never deleted, here.                      */
#include "VrnDB.h"

#include <algorithm>

#include "VrnDspAttrIds.h"
#include "VrnDspSceneHost.h"
#include "VrnDspSceneModeller.h"
#include "vorn/attribut.h"

namespace {

bool Keeps(const IPObjectStruct *PObj)
{
    return AttrIDGetObjectIntAttrib(PObj, VRN_DSP_ATTR_KEEP) == 1;
}

/* Takes Node out of Borrowed; true when it was there. */
bool Unborrow(std::vector<const VrnDspDbObjectClass *> &Borrowed, const VrnDspDbObjectClass *Node)
{
    auto It = std::find(Borrowed.begin(), Borrowed.end(), Node);
    if (It == Borrowed.end())
        return false;
    Borrowed.erase(It);
    return true;
}

} // namespace

void VrnDBClass::AppendTempObject(VrnDspDbObjectClass *Node, bool Owned)
{
    if (Node == nullptr || IsTempObject(Node))
        return;
    TempObjects.push_back(Node);
    if (!Owned)
        BorrowedTempObjects.push_back(Node);
}

bool VrnDBClass::IsTempObject(const VrnDspDbObjectClass *Node) const
{
    return std::find(TempObjects.begin(), TempObjects.end(), Node) != TempObjects.end();
}

bool VrnDBClass::RemoveTempObject(VrnDspDbObjectClass *Node, bool Release)
{
    auto It = std::find(TempObjects.begin(), TempObjects.end(), Node);
    if (It == TempObjects.end())
        return false;
    if (Unborrow(BorrowedTempObjects, Node)) {
        /* Its owner is about to delete it or keeps it: unlist it always,  */
        /* and let no pick record point at it.                               */
        TempObjects.erase(It);
        if (Highlighted == Node)
            Highlighted = nullptr;
        ObjectPicks.RemoveObjectTree(Node);
        SubElementPicks.RemoveSubElementTree(Node);
        return true;
    }
    if (Node->Obj == nullptr || Node->SelectionState != 0)
        return false;
    if (Highlighted != nullptr) {
        Highlighted->HighlightState = 0;
        Highlighted = nullptr;
    }
    TempObjects.erase(It);
    if (!Release || Keeps(Node->Obj))
        Node->DetachKernelObject(true);
    delete Node;
    return true;
}

int VrnDBClass::RemoveAllTempObjects()
{
    /* The index moves on only past nodes that must stay. */
    int Removed = 0;
    for (std::size_t i = 0; i < TempObjects.size();)
        if (RemoveTempObject(TempObjects[i], true))
            Removed++;
        else
            i++;
    return Removed;
}

void VrnDBClass::ReplaceTempSlot0(VrnDspDbObjectClass *Node)
{
    if (TempObjects.empty()) {
        AppendTempObject(Node, true);
        return;
    }
    VrnDspDbObjectClass *Old = TempObjects[0];
    if (Old == Node)
        return;
    if (Node != nullptr && IsTempObject(Node))
        return;
    if (Highlighted == Old)
        Highlighted = nullptr;
    if (Node != nullptr)
        TempObjects[0] = Node;
    else
        TempObjects.erase(TempObjects.begin());
    if (!Unborrow(BorrowedTempObjects, Old))
        delete Old;
}

void VrnDBClass::ClearTempObjects()
{
    VrnDspSceneHostClass *Host = VrnDspGetSceneHost();
    for (VrnDspDbObjectClass *n : TempObjects)
        if (n->Obj != nullptr)
            VrnDspGetSceneHost()->FreeEditRecord(n->Obj);
    RemoveAllTempObjects();
    ClearListControllers();
    Host->RedrawAllViews();
}

void VrnDBClass::AddListController(VrnDspDbObjectClass *Node)
{
    if (Node == nullptr)
        return;
    if (Node->Obj != nullptr)
        AttrIDSetObjectIntAttrib(Node->Obj, VRN_DSP_ATTR_KEEP, 1);
    ListControllers.push_back(Node);
}

void VrnDBClass::ClearListControllers()
{
    /* A list row's controller goes with its record, which takes it off.   */
    std::vector<VrnDspDbObjectClass *> Shown = ListControllers;
    for (VrnDspDbObjectClass *n : Shown)
        if (n->Obj != nullptr && AttrIDFindAttribute(n->Obj->AttrList, VRN_DSP_ATTR_EDIT_RECORD) != nullptr)
            VrnDspGetSceneHost()->FreeEditRecord(n->Obj);
    for (VrnDspDbObjectClass *n : ListControllers) {
        /* The editor's rows keep their objects. */
        if (n->Obj != nullptr && Keeps(n->Obj))
            n->DetachKernelObject(true);
        delete n;
    }
    ListControllers.clear();
}
