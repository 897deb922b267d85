/*****************************************************************************
* The data of one scene-tree item. An item keeps a pointer only to a node   *
* without a kernel object; a node with one is found again by name each time *
* (FindObject), so items survive the replacement of objects. Positions of   *
* list members live on their objects (attribute 309), of other nodes in the *
* item (StoredPos); INT_MAX means unset. GUI thread only.                   *
*****************************************************************************/
#ifndef VRN_DSP_HIERARCHY_INFO_H
#define VRN_DSP_HIERARCHY_INFO_H

#include <wx/treebase.h>

class VrnDBClass;
class VrnDspDbObjectClass;
class VrnDspDbObjectSceneClass;

class VrnDspHierarchyInfoClass : public wxTreeItemData {
public:
    int ImageIndex;
    unsigned int Kind;
    unsigned char Flag;
    char *Name;
    VrnDspDbObjectSceneClass *Scene;
    int StoredPos;
    VrnDspDbObjectClass *Node;

    VrnDspHierarchyInfoClass(VrnDspDbObjectClass *Node, const char *Name, unsigned char Flag, unsigned int Kind);
    ~VrnDspHierarchyInfoClass() override;
    VrnDspHierarchyInfoClass(const VrnDspHierarchyInfoClass &) = delete;
    VrnDspHierarchyInfoClass &operator=(const VrnDspHierarchyInfoClass &) = delete;

    /* The item's node in the database, or NULL (reported in the status bar). */
    VrnDspDbObjectClass *FindObject(VrnDBClass &DB) const;
    int GetStoredPos(VrnDBClass &DB) const;
    void SetStoredPos(VrnDBClass &DB, int Pos);
};

#endif /* VRN_DSP_HIERARCHY_INFO_H */
