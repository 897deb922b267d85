/* The selection folder: several nodes handed to a command as one.         */
#include "VrnDB.h"

#include "vorn/ip_obj.h"

void VrnDBClass::EmptySelectionFolder()
{
    /* The members may be gone already: they are dropped unread.          */
    while (SelectionFolder->Children.GetNumItems() > 0)
        SelectionFolder->Children.Remove(SelectionFolder->Children.GetNumItems() - 1);
    /* Every slot cleared: a member set later joins any that still follow. */
    for (int i = IPListObjectLength(SelectionFolder->Obj) - 1; i >= 0; i--)
        IPListObjectInsert(SelectionFolder->Obj, i, nullptr);
}

VrnDspDbObjectClass *VrnDBClass::SetSelectionFolder(const std::vector<VrnDspDbObjectClass *> &Nodes)
{
    EmptySelectionFolder();
    for (VrnDspDbObjectClass *Node : Nodes) {
        SelectionFolder->Children.Append(Node);
        if (Node->Obj != nullptr)
            IPListObjectAppend(SelectionFolder->Obj, Node->Obj);
    }
    return SelectionFolder;
}
