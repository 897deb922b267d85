/*
 * Keeps picks as heap records and sets or resets the marks on nodes and parts as records come and
 * go. Pick, PickObject and PickNode decide whether a request adds, removes or replaces; AddRecord
 * and the removal methods then change the list and the marks together, so Records should not be
 * edited directly. Nodes and parts are dereferenced again on removal, so they must still exist
 * when their record is taken out.
 */
#include "VrnDspSelectionList.h"

#include <algorithm>

#include "VrnDspDbObject.h"
#include "vorn/attribut.h"

namespace {

const int VRN_DSP_ATTR_PICKED_PART = 521;

bool IsGeometry(const VrnDspDbObjectClass *Node)
{
    return Node != nullptr && Node->Kind == VRN_DSP_KIND_GEOMETRY;
}

// True when both nodes have the same root and that root shows its name; PickNode and
// RemoveObjectTree treat such nodes as one pick.
bool SameRoot(const VrnDspDbObjectClass *a, const VrnDspDbObjectClass *b)
{
    return a->Root != nullptr && a->Root == b->Root && a->Root->ShowsRootName;
}

void MarkForUpdate(VrnDspDbObjectClass *Node)
{
    Node->GetSetLstNeedsUpd(1);
}

} // namespace

VrnDspSelectionListStruct::VrnDspSelectionListStruct(unsigned char M) : Mode(M)
{
    Records.reserve(5);
}

VrnDspSelectionListStruct::~VrnDspSelectionListStruct()
{
    // Unlike Clear, this leaves the nodes' flags and the parts' attributes as they are and touches
    // no node or part.
    for (auto *R : Records)
        delete R;
}

void VrnDspSelectionListStruct::Clear()
{
    for (auto *R : Records) {
        if (R->SubElement != nullptr)
            AttrIDFreeOneAttribute(&R->SubElement->Attr, VRN_DSP_ATTR_PICKED_PART);
        if (R->Node != nullptr) {
            // HasPickedParts is reset just below, so a node with three picked parts is flagged at
            // its first record and skipped at the other two.
            if (R->Node->HasPickedParts)
                MarkForUpdate(R->Node);
            R->Node->HasPickedParts = 0;
            R->Node->PickedWhole = 0;
        }
        delete R;
    }
    Records.clear();
}

bool VrnDspSelectionListStruct::ContainsRecord(const VrnDspSelectionRecordStruct *Rec) const
{
    return std::any_of(Records.begin(), Records.end(), [&](const VrnDspSelectionRecordStruct *R) {
        return R->Node != nullptr && R->Node == Rec->Node && R->SubElement == Rec->SubElement;
    });
}

bool VrnDspSelectionListStruct::ContainsObject(const VrnDspSelectionRecordStruct *Rec) const
{
    return std::any_of(Records.begin(), Records.end(), [&](const VrnDspSelectionRecordStruct *R) {
        return R->Node != nullptr && R->Node == Rec->Node;
    });
}

void VrnDspSelectionListStruct::AddRecord(const VrnDspSelectionRecordStruct *Rec)
{
    // The caller's record is copied, so it may be a local. Its Node must not be NULL, and
    // duplicates are not looked for here: Pick and PickObject test for them first.
    Records.push_back(new VrnDspSelectionRecordStruct(*Rec));
    if (Mode == 1) {
        Rec->Node->HasPickedParts = 1;
        if (Rec->SubElement != nullptr)
            AttrIDSetIntAttrib(&Rec->SubElement->Attr, VRN_DSP_ATTR_PICKED_PART, 1);
        if (Peer != nullptr)
            Peer->Clear();
        if (Highlighted != nullptr && *Highlighted != nullptr) {
            (*Highlighted)->HighlightState = 0;
            *Highlighted = nullptr;
        }
    } else {
        Rec->Node->PickedWhole = 1;
        if (Peer != nullptr)
            Peer->Clear();
    }
}

void VrnDspSelectionListStruct::RemoveRecord(const VrnDspSelectionRecordStruct *Rec)
{
    auto It = std::find_if(Records.begin(), Records.end(), [&](const VrnDspSelectionRecordStruct *R) {
        return R->Node == Rec->Node && R->SubElement == Rec->SubElement;
    });
    if (It == Records.end())
        return;
    VrnDspSelectionRecordStruct *R = *It;
    R->Node->HasPickedParts = 0;
    MarkForUpdate(R->Node);
    if (R->SubElement != nullptr)
        AttrIDFreeOneAttribute(&R->SubElement->Attr, VRN_DSP_ATTR_PICKED_PART);
    delete R;
    Records.erase(It);
}

void VrnDspSelectionListStruct::RemoveRecordOfNode(const VrnDspSelectionRecordStruct *Rec)
{
    auto It = std::find_if(Records.begin(), Records.end(),
                           [&](const VrnDspSelectionRecordStruct *R) { return R->Node == Rec->Node; });
    if (It == Records.end())
        return;
    MarkForUpdate((*It)->Node);
    (*It)->Node->PickedWhole = 0;
    delete *It;
    Records.erase(It);
}

void VrnDspSelectionListStruct::RemoveObjectTree(VrnDspDbObjectClass *Node)
{
    for (auto *R : Records)
        if (R->Node == Node || (Node->Root != nullptr && Node->Root->ShowsRootName && SameRoot(R->Node, Node))) {
            // The return matters: the removal erases from Records, which invalidates the iterators
            // of this loop. Children are not visited after a match.
            VrnDspSelectionRecordStruct Copy = *R;
            RemoveRecordOfNode(&Copy);
            return;
        }
    for (int i = 0; i < Node->NumChildren(); i++)
        RemoveObjectTree(Node->Child(i));
}

void VrnDspSelectionListStruct::RemoveSubElementTree(VrnDspDbObjectClass *Node)
{
    for (auto *R : Records)
        if (R->Node == Node) {
            VrnDspSelectionRecordStruct Copy = *R;
            RemoveRecord(&Copy);
            return;
        }
    for (int i = 0; i < Node->NumChildren(); i++)
        RemoveSubElementTree(Node->Child(i));
}

void VrnDspSelectionListStruct::Pick(const VrnDspSelectionRecordStruct *Rec, bool Toggle)
{
    if (Rec->Node == nullptr || Rec->Node->Kind == VRN_DSP_KIND_GRID)
        return;
    if ((Mode == 1 || Toggle) && !IsGeometry(Rec->Node))
        return;
    bool Present = Mode == 1 ? ContainsRecord(Rec) : ContainsObject(Rec);
    if (Toggle) {
        if (!Present)
            AddRecord(Rec);
        else if (Mode == 1)
            RemoveRecord(Rec);
        else
            RemoveRecordOfNode(Rec);
        return;
    }
    // Taken before Clear empties the list. Picking the one record held leaves the list empty;
    // picking one of three held narrows the list to it. Rec must not point into Records, since
    // Clear deletes those.
    bool Sole = Present && Records.size() == 1;
    Clear();
    if (!Sole)
        AddRecord(Rec);
}

void VrnDspSelectionListStruct::PickObject(VrnDspDbObjectClass *Node, IPPolygonStruct *SubElement)
{
    VrnDspSelectionRecordStruct Rec;
    VrnDspSelectionRecordInit(&Rec);
    Rec.Node = Node;
    Rec.SubElement = SubElement;
    // A part already held stays held, so repeating its pick does not drop it; a pick without a
    // part goes on to the toggle below.
    if (SubElement != nullptr && ContainsRecord(&Rec))
        return;
    if (!IsGeometry(Node))
        return;
    if (Mode == 1 ? ContainsRecord(&Rec) : ContainsObject(&Rec)) {
        if (Mode == 1)
            RemoveRecord(&Rec);
        else
            RemoveRecordOfNode(&Rec);
    } else
        AddRecord(&Rec);
}

void VrnDspSelectionListStruct::PickNode(VrnDspDbObjectClass *Node, bool Toggle)
{
    // A node already covered, by its own record or by one under the same named root, leaves the
    // list as it is, so even with Toggle this call does not unpick.
    for (auto *R : Records)
        if (R->Node == Node ||
            (R->Node != nullptr && Node->Root != nullptr && Node->Root->ShowsRootName && SameRoot(R->Node, Node)))
            return;
    VrnDspSelectionRecordStruct Rec;
    VrnDspSelectionRecordInit(&Rec);
    Rec.Node = Node;
    Rec.SubElement = nullptr;
    Pick(&Rec, Toggle);
}
