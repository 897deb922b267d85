/* The temporary-display list (previews and cursors of modelling functions) */
/* and the list-value editor's controller nodes; the database owns both.   */
#include "VrnDB.h"

#include <algorithm>

#include "VrnDspAttrIds.h"
#include "vorn/attribut.h"

namespace {

bool Keeps(const IPObjectStruct *PObj)
{
    return AttrIDGetObjectIntAttrib(PObj, VRN_DSP_ATTR_KEEP) == 1;
}

} // namespace

void VrnDBClass::AppendTempObject(VrnDspDbObjectClass *Node)
{
    if (Node != nullptr && !IsTempObject(Node))
        TempObjects.push_back(Node);
}

bool VrnDBClass::IsTempObject(const VrnDspDbObjectClass *Node) const
{
    return std::find(TempObjects.begin(), TempObjects.end(), Node) != TempObjects.end();
}

bool VrnDBClass::RemoveTempObject(VrnDspDbObjectClass *Node, bool Release)
{
    auto It = std::find(TempObjects.begin(), TempObjects.end(), Node);
    if (It == TempObjects.end() || Node->Obj == nullptr || Node->SelectionState != 0)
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

void VrnDBClass::RemoveAllTempObjects()
{
    /* The index moves on only past nodes that must stay. */
    for (std::size_t i = 0; i < TempObjects.size();)
        if (!RemoveTempObject(TempObjects[i], true))
            i++;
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
    for (VrnDspDbObjectClass *n : ListControllers) {
        /* The editor's rows keep their objects. */
        if (n->Obj != nullptr && Keeps(n->Obj))
            n->DetachKernelObject(true);
        delete n;
    }
    ListControllers.clear();
}
