/*****************************************************************************
* Pick lists: the object list (mode 0, records keyed by node) and the        *
* sub-element list (mode 1, keyed by node and picked part). Records are     *
* heap copies owned by the list. A record entering one list empties its     *
* peer list, so only one kind of pick is ever active; entering the sub-     *
* element list also takes the hover highlight off. Node flags PickedWhole,  *
* HasPickedParts and attribute 521 on parts mirror membership. GUI thread.  *
*****************************************************************************/
#ifndef VRN_DSP_SELECTION_LIST_H
#define VRN_DSP_SELECTION_LIST_H

#include <vector>

#include "VrnDspPick.h"

class VrnDspDbObjectClass;

struct VrnDspSelectionListStruct {
    unsigned char Mode;
    std::vector<VrnDspSelectionRecordStruct *> Records;
    /* The other list of the database and its hover-highlight slot. */
    VrnDspSelectionListStruct *Peer = nullptr;
    VrnDspDbObjectClass **Highlighted = nullptr;

    explicit VrnDspSelectionListStruct(unsigned char Mode);
    ~VrnDspSelectionListStruct();
    VrnDspSelectionListStruct(const VrnDspSelectionListStruct &) = delete;
    VrnDspSelectionListStruct &operator=(const VrnDspSelectionListStruct &) = delete;

    void Clear();
    bool ContainsRecord(const VrnDspSelectionRecordStruct *Rec) const;
    bool ContainsObject(const VrnDspSelectionRecordStruct *Rec) const;
    void AddRecord(const VrnDspSelectionRecordStruct *Rec);
    void RemoveRecord(const VrnDspSelectionRecordStruct *Rec);
    void RemoveRecordOfNode(const VrnDspSelectionRecordStruct *Rec);
    void RemoveObjectTree(VrnDspDbObjectClass *Node);
    void RemoveSubElementTree(VrnDspDbObjectClass *Node);
    void Pick(const VrnDspSelectionRecordStruct *Rec, bool Toggle);
    void PickObject(VrnDspDbObjectClass *Node, IPPolygonStruct *SubElement);
    void PickNode(VrnDspDbObjectClass *Node, bool Toggle);
};

#endif /* VRN_DSP_SELECTION_LIST_H */
