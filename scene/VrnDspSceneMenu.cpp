/*
 * Builds popup menus as plain data: a tree of items with label, action id, enabled flag and
 * submenu. Which entries appear depends on the node's kind and state, the Single and Several
 * arguments, and the database's clipboard and picks. Each submenu is filled in a local
 * VrnDspMenuStruct and moved into its parent as the last step. Labels of action items get their
 * key binding from the scene host, so a host must be installed before one is added.
 */
#include "VrnDspSceneMenu.h"

#include "VrnDB.h"
#include "VrnDspAttrIds.h"
#include "VrnDspListMembers.h"
#include "VrnDspSceneHost.h"
#include "vorn/attribut.h"
#include "vorn/mat_lib.h"

namespace {

// The new item is appended last, so back() is the one just made.
void Add(VrnDspMenuStruct &Menu, const char *Label, int Id, int WindowCode, bool Enabled = true)
{
    VrnDspAddPopupMenuItem(nullptr, Label, Menu, Id, WindowCode);
    Menu.Items.back().Enabled = Enabled;
}

void AddSubMenu(VrnDspMenuStruct &Menu, const char *Label, VrnDspMenuStruct &&Sub)
{
    VrnDspMenuItemStruct Item;
    // -1 is no action id: CollectIds leaves it out but still descends into the items below.
    Item.Id = -1;
    Item.Label = Label;
    Item.SubItems = std::move(Sub.Items);
    Menu.Items.push_back(std::move(Item));
}

bool IsCamOrLight(const VrnDspDbObjectClass *n)
{
    return n->Kind == VRN_DSP_KIND_CAMERAS || n->Kind == VRN_DSP_KIND_LIGHTS;
}

bool IsActiveGeomRoot(VrnDBClass &DB, const VrnDspDbObjectClass *n)
{
    return DB.ActiveScene != nullptr && n == DB.ActiveScene->GeomRoot;
}

// Searches depth first in menu order and stops at the first match. *Out must be null on entry,
// since a set pointer ends the search at once.
void FindMenuItem(const std::vector<VrnDspMenuItemStruct> &Items, int Id, const VrnDspMenuItemStruct **Out)
{
    for (const auto &I : Items) {
        if (*Out != nullptr)
            return;
        if (I.Id == Id)
            *Out = &I;
        else
            FindMenuItem(I.SubItems, Id, Out);
    }
}

// A parent's id comes before those of its submenu, and an id that occurs twice is listed twice.
void CollectIds(const std::vector<VrnDspMenuItemStruct> &Items, std::vector<int> &Ids)
{
    for (const auto &I : Items) {
        if (I.Id > 0)
            Ids.push_back(I.Id);
        CollectIds(I.SubItems, Ids);
    }
}

} // namespace

// Null when no item has the id. The pointer leads into Items, so adding to the menu afterwards can
// leave it dangling.
const VrnDspMenuItemStruct *VrnDspMenuStruct::Find(int Id) const
{
    const VrnDspMenuItemStruct *Out = nullptr;
    FindMenuItem(Items, Id, &Out);
    return Out;
}

std::vector<int> VrnDspMenuStruct::Ids() const
{
    std::vector<int> Out;
    CollectIds(Items, Out);
    return Out;
}

// Places 1 and 2 share binding window 0; an unknown place gives -1.
int VrnDspMenuBindingWindow(int Place)
{
    switch (Place) {
    case 0: return 1;
    case 1:
    case 2: return 0;
    case 3: return 2;
    default: return -1;
    }
}

void VrnDspAddPopupMenuItem(const void *IconTable, const char *Label, VrnDspMenuStruct &Menu, int ActionId,
                            int WindowCode)
{
    (void)IconTable; /* Icons are the toolkit menu's, made when it is shown. */
    VrnDspMenuItemStruct Item;
    Item.Id = ActionId;
    Item.Label = std::string(Label) + VrnDspGetSceneHost()->KeyBindingSuffix(ActionId, WindowCode);
    Menu.Items.push_back(std::move(Item));
}

void VrnDspAddMenuSeparator(VrnDspMenuStruct &Menu)
{
    Menu.Items.emplace_back();
}

// Adds a single marker item that carries the window code, without a label and without asking the
// host for a key binding.
void VrnDspAddConfiguredMenuItems(VrnDspMenuStruct &Menu, int WindowCode)
{
    VrnDspMenuItemStruct Item;
    Item.Id = VRN_DSP_MENU_CONFIGURED;
    Item.BindingWindow = WindowCode;
    Menu.Items.push_back(std::move(Item));
}

// True for a childless non-folder node that has an object, and for a node with ShowsRootName set,
// whatever its object or children.
bool VrnDspIsSingleObject(const VrnDspDbObjectClass *n)
{
    return (n->Obj != nullptr && n->NumChildren() == 0 && !n->IsFolder) || n->ShowsRootName;
}

// Example: a geometry leaf outside the root, with no parameter string and no list object, gets
// Animation Manager, Rename, Cut, Copy, Duplicate and the two graphics entries; with Several set,
// only Cut, Copy and Duplicate remain.
void VrnDspAddEditMenu(VrnDBClass &DB, VrnDspDbObjectClass *n, VrnDspMenuStruct &Menu, int W, bool Several)
{
    VrnDspMenuStruct Sub;
    bool Geom = n->Kind == VRN_DSP_KIND_GEOMETRY;
    bool CamLightLeaf = IsCamOrLight(n) && !n->IsFolder, CamLightFolder = IsCamOrLight(n) && n->IsFolder;
    if (Geom && n->HasParamString()) {
        if (!Several)
            Add(Sub, "Geometry", 217, W);
        Add(Sub, "Reevaluate Geometry", 218, W);
        VrnDspAddMenuSeparator(Sub);
    }
    if (Geom && !Several) {
        Add(Sub, "Animation Manager", 256, W);
        VrnDspAddMenuSeparator(Sub);
    }
    // The active scene's geometry root and the camera and light folders cannot be renamed, cut or
    // copied from here, but can still get Paste below.
    if (!IsActiveGeomRoot(DB, n) && !CamLightFolder) {
        if (!Several) {
            Add(Sub, "Rename", 223, W);
            VrnDspAddMenuSeparator(Sub);
        }
        if (Geom || CamLightLeaf) {
            Add(Sub, Geom ? "Cut" : "Delete", Geom ? 225 : 228, W);
            Add(Sub, "Copy", 226, W);
            Add(Sub, "Duplicate", 229, W);
        }
        if (Geom && !Several) {
            VrnDspAddMenuSeparator(Sub);
            Add(Sub, "Copy Object Graphics", 230, W);
            Add(Sub, "Paste Object Graphics", 231, W, DB.GraphicsSourceId != 0);
        }
    }
    // Paste stays visible but disabled unless the first clipboard node is of this node's kind;
    // later clipboard nodes are not compared. The empty test must come before front().
    if ((n->IsFolder || VrnDspIsListObj(n->Obj)) && !CamLightLeaf)
        Add(Sub, "Paste", 227, W, !DB.Clipboard.empty() && DB.Clipboard.front()->Kind == n->Kind);
    AddSubMenu(Menu, "Edit", std::move(Sub));
}

void VrnDspAddTransformMenu(VrnDBClass &DB, VrnDspDbObjectClass *n, bool Single, VrnDspMenuStruct &Menu, int W,
                            bool Several)
{
    VrnDspMenuStruct Sub;
    if (Single) {
        // For a single object the state decides: one being transformed is offered only the stop
        // entry, another only the start entries.
        if (n->SelectionState != 0)
            Add(Sub, "Stop Transform", 210, W);
        else {
            Add(Sub, "3D Transform Object", 205, W);
            Add(Sub, "2D Transform Object", 204, W);
            if (!Several) {
                VrnDspAddMenuSeparator(Sub);
                Add(Sub, "3D Transform Parent", 207, W);
                Add(Sub, "2D Transform Parent", 206, W);
                Add(Sub, "3D Transform Grandparent", 209, W);
                Add(Sub, "2D Transform Grandparent", 208, W);
            }
        }
        if (n->Kind == VRN_DSP_KIND_GEOMETRY) {
            VrnDspAddMenuSeparator(Sub);
            Add(Sub, "Reset Object Transform", 211, W);
            Add(Sub, "Apply Object Transform", 212, W);
            if (!Several) {
                VrnDspAddMenuSeparator(Sub);
                Add(Sub, "Copy Object Transform", 213, W);
                // A copied matrix within 0.00001 of the unit matrix counts as nothing to paste, so
                // the entry is disabled.
                Add(Sub, "Paste Object Transform", 214, W, !MatIsUnitMatrix(DB.CopiedMatrix, 0.00001));
            }
        }
    } else if (n->Kind != VRN_DSP_KIND_SCENE) {
        // SelectionState is not consulted for a node that is not single, so start and stop entries
        // are offered together.
        Add(Sub, "3D Transform Object", 205, W);
        Add(Sub, "2D Transform Object", 204, W);
        Add(Sub, "Stop Transform", 210, W);
        VrnDspAddMenuSeparator(Sub);
        Add(Sub, "Reset Object Transform", 211, W);
        Add(Sub, "Apply Object Transform", 212, W);
    } else {
        // A scene that is not single gets the submenu with no entries. The return is needed
        // because Sub has been moved from; going on would add a second Transformation entry.
        AddSubMenu(Menu, "Transformation", std::move(Sub));
        return;
    }
    VrnDspAddMenuSeparator(Sub);
    Add(Sub, "Re-center", 216, W);
    VrnDspAddMenuSeparator(Sub);
    Add(Sub, "Animate", 215, W);
    AddSubMenu(Menu, "Transformation", std::move(Sub));
}

void VrnDspAddPrintMenu(VrnDspMenuStruct &Menu, int W)
{
    VrnDspMenuStruct Sub;
    // The two labels differ only in letter case; the ids tell the actions apart.
    Add(Sub, "Print object to Screen", 202, W);
    Add(Sub, "PRINT OBJECT to Screen", 203, W);
    AddSubMenu(Menu, "Printing", std::move(Sub));
}

void VrnDspAddDisplaySaveMenu(VrnDBClass &DB, VrnDspDbObjectClass *n, bool Single, VrnDspMenuStruct &Menu, int W)
{
    bool Scene = n->Kind == VRN_DSP_KIND_SCENE;
    if (Single) {
        // A single object gets just the entry that changes its present visibility. Other nodes get
        // both, as their own flag is not looked at, and a scene that is not single gets neither.
        if (n->CurrentProps.Visible.GetValue())
            Add(Menu, "Hide", 200, W);
        else
            Add(Menu, "Show", 199, W);
        VrnDspAddMenuSeparator(Menu);
    } else if (!Scene) {
        Add(Menu, "Show", 199, W);
        Add(Menu, "Hide", 200, W);
        VrnDspAddMenuSeparator(Menu);
    }
    if (!Scene) {
        Add(Menu, "Render Options", 220, W);
        VrnDspAddMenuSeparator(Menu);
    }
    Add(Menu, "Save", 221, W);
    Add(Menu, "Save As...", 222, W);
    bool Polys = !DB.SubElementPicks.Records.empty();
    // Picked polygons offer their save entry on any node, picked objects not on the active scene's
    // geometry root. Either one brings in Clear Selections, which is added once even when both
    // apply.
    bool Objs = !DB.ObjectPicks.Records.empty() && !IsActiveGeomRoot(DB, n);
    if (Polys)
        Add(Menu, "Save Selected Polys as New Obj", 246, W);
    if (Objs)
        Add(Menu, "Save Selected Objs as New Obj", 247, W);
    if (Polys || Objs)
        Add(Menu, "Clear Selections", 251, W);
}
