/*****************************************************************************
* VrnDspDependencyWindowClass: the active scene's dependency graph as a     *
* tree. Top-level entries are the results of modelling functions that      *
* nothing depends on; below each are the objects it was made from, down to *
* objects made from nothing. Hovering highlights an entry's object, a      *
* double click on the icon edits its parameters again, on the label hides *
* or shows it, and a right click opens its context menu. Rebuild discards  *
* all entries; the window rebuilds itself when the graph it shows changed. *
* GUI thread only.                                                          *
*****************************************************************************/
#ifndef VRN_DSP_DEPENDENCY_WINDOW_H
#define VRN_DSP_DEPENDENCY_WINDOW_H

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <wx/treectrl.h>

class VrnDspDbObjectClass;
class VrnDspTreeHostClass;

class VrnDspDependencyWindowClass : public wxTreeCtrl {
public:
    VrnDspDependencyWindowClass(wxWindow *Parent, VrnDspTreeHostClass *Frame, const wxPoint &Pos, const wxSize &Size);
    ~VrnDspDependencyWindowClass() override;

    /* Keep: the expanded top-level entries of objects directly under the  */
    /* geometry folder are expanded again.                                  */
    void Rebuild(bool Keep);
    /* Rebuilds (keeping expansion) when the graph to show has changed.    */
    void RefreshIfChanged();
    void AddEntry(const wxTreeItemId &Parent, VrnDspDbObjectClass *Node);
    /* Depth first from the last child of Start (the root when invalid). */
    wxTreeItemId FindItemByObject(const VrnDspDbObjectClass *Node, const wxTreeItemId &Start) const;
    void ExpandObject(const VrnDspDbObjectClass *Node);
    void EditObjectGeometry();
    void PopupMenu();
    wxTreeItemId FirstItem() const { return First; }

private:
    VrnDspTreeHostClass *Frame;
    wxTreeItemId Selected, First, Root, Highlighted;
    std::vector<VrnDspDbObjectClass *> Remembered;
    bool Shift = false, Ctrl = false, Alt = false;
    std::unordered_map<void *, VrnDspDbObjectClass *> ItemNodes;
    std::unordered_set<const VrnDspDbObjectClass *> Live, TopLevel, OnPath;
    std::string Shown;

    VrnDspDbObjectClass *NodeOfItem(const wxTreeItemId &Item) const;
    void OfferToRoot(VrnDspDbObjectClass *Node);
    int IconOf(VrnDspDbObjectClass *Node) const;
    std::string Signature() const;
    void CollectLive();

    void OnMouseEvent(wxMouseEvent &Event);
    void OnKey(wxKeyEvent &Event);
    void OnItemToolTip(wxTreeEvent &Event);

    wxDECLARE_EVENT_TABLE();
};

#endif /* VRN_DSP_DEPENDENCY_WINDOW_H */
