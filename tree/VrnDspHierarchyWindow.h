/*****************************************************************************
* VrnDspHierarchyWindowClass: the scene tree of the Explorer (window id     *
* 6000). It shows "Grid/Shadows", every scene with its "Geometry", "Cameras" *
* and "Lights" folders and their nodes, and one "Axes" item.               *
*                                                                            *
* The tree follows the scene database: Sync walks the database and brings  *
* the items in line (new nodes get items, items of nodes that are gone or  *
* moved are deleted, labels, colours and the active scene's bold label are *
* refreshed), so every path that changes the scene is seen, whatever layer *
* made the change. Each item knows its node through the window's map; a    *
* node's pointer is only followed after the walk found it alive, so items *
* of deleted nodes never reach freed memory. Expansion states live on the  *
* nodes (attribute 310 on kernel objects, the scene's flags for its own    *
* items), so they survive saving and loading. GUI thread only.             *
*****************************************************************************/
#ifndef VRN_DSP_HIERARCHY_WINDOW_H
#define VRN_DSP_HIERARCHY_WINDOW_H

#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <wx/imaglist.h>
#include <wx/treectrl.h>

class VrnDBClass;
class VrnDspDbObjectClass;
class VrnDspDbObjectSceneClass;
class VrnDspTreeHostClass;

/* The fixed images of the tree's image list; function images follow.      */
enum VrnDspTreeIconType {
    VRN_DSP_ICON_OBJECT = 0,
    VRN_DSP_ICON_SCENE = 1,
    VRN_DSP_ICON_GEOM_ROOT = 2,
    VRN_DSP_ICON_FOLDER_CLOSED = 3,
    VRN_DSP_ICON_FOLDER_OPEN = 4,
    VRN_DSP_ICON_LIGHT = 5,
    VRN_DSP_ICON_CAMERA = 6,
    VRN_DSP_ICON_GRID = 7,
    VRN_DSP_ICON_AXES = 8,
    VRN_DSP_ICON_FIRST_FUNC = 9
};

/* The faded form of an icon: opaque pixels halfway to white, alpha / 2 + 128. */
wxImage VrnDspFadeIcon(const wxImage &Icon);
/* Icon with every pixel of Emblem whose alpha is at least 128 put over it. */
wxImage VrnDspEmblemIcon(const wxImage &Icon, const wxImage &Emblem);
/* The scene tree's own picture: the Explorer's tab shows it.             */
wxImage VrnDspTreePageIcon();

class VrnDspHierarchyWindowClass : public wxTreeCtrl {
public:
    enum { ID_HIERARCHY = 6000 };

    VrnDspHierarchyWindowClass() = default;
    VrnDspHierarchyWindowClass(wxWindow *Parent, VrnDspTreeHostClass *Frame);
    ~VrnDspHierarchyWindowClass() override;

    /* Brings the items in line with the database (see above).             */
    void Sync();
    /* The node of an item, NULL for the root, stale or unknown items.    */
    VrnDspDbObjectClass *NodeOfItem(const wxTreeItemId &Item) const;
    /* The item of a node, invalid when it has none.                       */
    wxTreeItemId ItemOfNode(const VrnDspDbObjectClass *Node) const;
    void ExpandUpTo(const wxTreeItemId &Item);
    /* The nodes of the selected items in selection order; refilled by     */
    /* each call.                                                           */
    const std::vector<VrnDspDbObjectClass *> &GetSelectedObjects();
    void DoTreeAction(int ActionId);
    /* Swaps Moved with Target, a sibling of the same kind, in the tree and */
    /* in the database; false when they cannot be swapped.                 */
    bool MoveItem(const wxTreeItemId &Moved, const wxTreeItemId &Target);
    /* Background of a node's item (else its nearest ancestor's).          */
    void SetItemColour(VrnDspDbObjectClass *Node, unsigned char R, unsigned char G, unsigned char B);
    /* The tree's selection follows the database's object pick list.       */
    void SelectPicked();
    /* The node's image in the tree's image list (collapsed form).        */
    int NodeImage(VrnDspDbObjectClass *Node) { return IconOf(Node, false); }
    /* Called before the database goes: the nodes forget their items and   */
    /* the tree follows no database from then on.                          */
    void ReleaseNodes();

private:
    VrnDspTreeHostClass *Frame = nullptr;
    wxTreeItemId RootItem, GridItem, AxesItem, HighlightedItem, ReselectItem;
    bool ReselectFlag = false;
    std::vector<VrnDspDbObjectClass *> SelectedNodes;
    std::vector<wxTreeItemId> DraggedItems;
    bool Shift = false, Ctrl = false, Alt = false;
    bool SuppressEdit = false;
    /* Set while the program itself changes the selection or expansion.   */
    bool Programmatic = false;
    /* Item to node, and the nodes the last walk found alive.              */
    std::unordered_map<void *, VrnDspDbObjectClass *> ItemNodes;
    std::unordered_set<const VrnDspDbObjectClass *> Live, Placed;
    /* Function ids of the cached function images, in image-list order.   */
    std::vector<int> IconKeys;
    wxImageList *Images = nullptr;

    struct EntryStruct {
        VrnDspDbObjectClass *Node;
        bool Fixed;
    };
    VrnDBClass *DB() const;
    /* The items alone brought in line; false without a database.          */
    bool SyncItems();
    /* SyncItems, unless the tree is being brought in line right now.      */
    void Fresh();
    std::vector<EntryStruct> Entries(VrnDspDbObjectClass *Parent) const;
    void SyncChildren(const wxTreeItemId &Parent, VrnDspDbObjectClass *ParentNode, bool ParentIsNew);
    wxTreeItemId CreateItem(const wxTreeItemId &Parent, size_t Pos, const EntryStruct &Entry, bool ParentIsNew);
    void RefreshItem(const wxTreeItemId &Item, VrnDspDbObjectClass *Node);
    void DeleteItemTree(const wxTreeItemId &Item);
    void ForgetItems(const wxTreeItemId &Item);
    std::vector<wxTreeItemId> ChildItems(const wxTreeItemId &Parent) const;
    wxString LabelOf(VrnDspDbObjectClass *Node) const;
    bool IsSceneFolder(const VrnDspDbObjectClass *Node) const;
    /* Objects, cameras and lights: what the object pick list holds.       */
    bool IsPickable(const VrnDspDbObjectClass *Node) const;
    /* Expansion of a new item from the node's stored state.               */
    void SettleExpansion(const wxTreeItemId &Item, VrnDspDbObjectClass *Node);
    void StoreExpansion(const wxTreeItemId &Item, bool Expanded);
    void SetIndex(const wxTreeItemId &Item, int Index);
    int IndexOf(const wxTreeItemId &Item) const;

    void BuildImageList();
    int IconOf(VrnDspDbObjectClass *Node, bool Expanded);
    int FuncIcons(int FuncId);

    void ToggleTransform(VrnDspDbObjectClass *Node);
    void RunBoundAction(int Code);

    void OnMouseEvent(wxMouseEvent &Event);
    void OnKey(wxKeyEvent &Event);
    void OnBeginLabelEdit(wxTreeEvent &Event);
    void OnEndLabelEdit(wxTreeEvent &Event);
    void OnSelChanged(wxTreeEvent &Event);
    void OnSelChanging(wxTreeEvent &Event);
    void OnItemToolTip(wxTreeEvent &Event);
    void OnBeginDrag(wxTreeEvent &Event);
    void Drop(wxTreeEvent &Event);
    void OnItemExpanded(wxTreeEvent &Event);
    void OnItemCollapsed(wxTreeEvent &Event);

    wxDECLARE_DYNAMIC_CLASS(VrnDspHierarchyWindowClass);
    wxDECLARE_EVENT_TABLE();
};

/* The text colours of visible and hidden nodes' items.                      */
wxColour VrnDspTreeItemTextColour(bool Visible);

#endif /* VRN_DSP_HIERARCHY_WINDOW_H */
