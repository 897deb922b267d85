/*****************************************************************************
* The scene-tree context menu as data: items with a label (the key binding  *
* appended), an action id, an enabled flag and an optional submenu, and the *
* four groups a node's menu is built from. The main window turns the data   *
* into a toolkit menu (VrnDspSceneHostClass::PopupMenuAndWait) and runs the *
* chosen id through VrnDBClass::RunMenuCommand. GUI thread only.            *
*****************************************************************************/
#ifndef VRN_DSP_SCENE_MENU_H
#define VRN_DSP_SCENE_MENU_H

#include <string>
#include <vector>

class VrnDBClass;
class VrnDspDbObjectClass;

/* Id 0 is a separator; a submenu has Id -1; VRN_DSP_MENU_CONFIGURED   */
/* stands for the main window's configured entries that fit the menu's  */
/* node, their key bindings those of the item's binding window.          */
enum { VRN_DSP_MENU_CONFIGURED = -2 };
struct VrnDspMenuItemStruct {
    int Id = 0;
    std::string Label;
    bool Enabled = true;
    std::vector<VrnDspMenuItemStruct> SubItems;
    int BindingWindow = -1;
};

struct VrnDspMenuStruct {
    std::vector<VrnDspMenuItemStruct> Items;
    /* Finds an item by id, submenus included; NULL when absent. */
    const VrnDspMenuItemStruct *Find(int Id) const;
    /* The ids in order, submenus flattened, separators left out. */
    std::vector<int> Ids() const;
};

/* The binding window of a menu place: 0 gives 1, 1 and 2 give 0, 3 gives 2, else -1. */
int VrnDspMenuBindingWindow(int Place);
/* Appends one item, its key binding in the binding window added to the label. */
void VrnDspAddPopupMenuItem(const void *IconTable, const char *Label, VrnDspMenuStruct &Menu, int ActionId,
                            int WindowCode);
void VrnDspAddMenuSeparator(VrnDspMenuStruct &Menu);
/* The place of the configured entries (see VRN_DSP_MENU_CONFIGURED).     */
void VrnDspAddConfiguredMenuItems(VrnDspMenuStruct &Menu, int WindowCode);

/* The groups of a node's menu. */
void VrnDspAddEditMenu(VrnDBClass &DB, VrnDspDbObjectClass *Node, VrnDspMenuStruct &Menu, int WindowCode, bool Several);
void VrnDspAddTransformMenu(VrnDBClass &DB, VrnDspDbObjectClass *Node, bool Single, VrnDspMenuStruct &Menu,
                            int WindowCode, bool Several);
void VrnDspAddPrintMenu(VrnDspMenuStruct &Menu, int WindowCode);
void VrnDspAddDisplaySaveMenu(VrnDBClass &DB, VrnDspDbObjectClass *Node, bool Single, VrnDspMenuStruct &Menu,
                              int WindowCode);
/* A node with an object, no children and no folder flag, or showing its root's name. */
bool VrnDspIsSingleObject(const VrnDspDbObjectClass *Node);

#endif /* VRN_DSP_SCENE_MENU_H */
