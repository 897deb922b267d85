/* The Explorer's scene tree, the dependency window, the drop targets and  */
/* the notebooks of the main window, driven with real mouse and key input  */
/* on the test X server.                                                    */
#include <gtest/gtest.h>

#include <cstdio>
#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>
#include <wx/choice.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "FrameTestSupport.h"
#include "GrOglWindow.h"
#include "VrnDB.h"
#include "VrnDspAttrIds.h"
#include "VrnDspBindingsInstall.h"
#include "VrnDspConfig.h"
#include "VrnDspDependencies.h"
#include "VrnDspDependencyWindow.h"
#include "VrnDspDropTargets.h"
#include "VrnDspHierarchyWindow.h"
#include "VrnDspPanel.h"
#include "VrnMdlrCallBacks.h"
#include "vorn/attribut.h"
#include "vorn/ip_obj.h"

namespace {

/* The program's configuration with its built-in key bindings; it outlives */
/* the window and gives the global settings their binding list back.       */
struct TreeConfig {
    // Declared first, so the copy is taken before InstallDefaultConfig and the constructor body
    // can change the global list.
    std::vector<std::string> Keys = VrnDspGlblSettings.Main.KeyMouseBinding;
    std::unique_ptr<VrnDspConfigClass> Cfg = InstallDefaultConfig();
    TreeConfig() { VrnDspInstallKeyBindings(); }
    ~TreeConfig()
    {
        VrnDspGlblSettings.Main.KeyMouseBinding = Keys;
        // The destructor body runs before the members are destroyed, so the global pointer is
        // cleared while Cfg still exists and does not dangle.
        VrnDspGlblConfig = nullptr;
    }
};

// The order of the bases matters: TreeConfig is built before the frame and destroyed after it, so
// the window finds a configuration during its whole life.
struct TreeFrame : TreeConfig, FrameHolder {
    TreeFrame() : FrameHolder(Config())
    {
        F->Initialize();
        // The simulated mouse acts on whatever window lies under the pointer, so the frame has to
        // be in front, and the events this causes are handled before a test begins.
        F->Raise();
        Pump();
    }
    // Static, because it is called for the FrameHolder base while the object is still being built.
    static VrnDspStartupConfigStruct Config()
    {
        VrnDspStartupConfigStruct Cfg;
        Cfg.AppWidth = 1000;
        Cfg.AppHeight = 800;
        Cfg.TabWinWidth = 300;
        Cfg.OglSetup = 1;
        Cfg.AppObjectsDir = std::string(TARVEX_BIN_DIR) + "/TarvexData/Objects";
        return Cfg;
    }
    VrnDBClass *DB() const { return F->SceneDB(); }
    VrnDspHierarchyWindowClass *Tree() const { return F->GetHierarchyWindow(); }
    // Places a point at the origin without naming a parent; the tests find it under the active
    // scene's geometry root. They compare labels with GetName() and not with the name passed here.
    VrnDspDbObjectClass *Point(const char *Name)
    {
        return DB()->PlaceGeometry(IPGenPtObject(Name, 0, 0, 0, nullptr), nullptr, -1, false);
    }
    // Places a list of Count points named after the group, such as "Bigm0" and "Bigm1", with x =
    // 0, 1 and so on.
    VrnDspDbObjectClass *Group(const char *Name, int Count)
    {
        IPObjectStruct *List = IPGenListObject(Name, nullptr, nullptr);
        for (int i = 0; i < Count; i++)
            IPListObjectAppend(List,
                               IPGenPtObject((std::string(Name) + "m" + std::to_string(i)).c_str(), i, 0, 0, nullptr));
        return DB()->PlaceGeometry(List, nullptr, -1, false);
    }
    wxTreeItemId Item(VrnDspDbObjectClass *Node)
    {
        // Changes in the database reach the items through Sync, so a lookup without it could miss
        // a new node or return an item that is out of date.
        Tree()->Sync();
        return Tree()->ItemOfNode(Node);
    }
    /* The screen point in the middle of an item's label (its icon with    */
    /* Icon).                                                                */
    wxPoint At(const wxTreeItemId &I, bool Icon = false)
    {
        // EnsureVisible scrolls, and opens closed parents, so the events are handled before the
        // rectangle is read; otherwise the point could belong to the old layout.
        Tree()->EnsureVisible(I);
        Pump();
        wxRect R;
        EXPECT_TRUE(Tree()->GetBoundingRect(I, R, true));
        // The rectangle covers the label alone, as the last argument of GetBoundingRect asks. The
        // icon, 16 pixels wide, lies to its left, so ten pixels back falls on it.
        wxPoint P = Icon ? wxPoint(R.GetLeft() - 10, R.GetTop() + R.GetHeight() / 2)
                         : wxPoint(R.GetLeft() + R.GetWidth() / 2, R.GetTop() + R.GetHeight() / 2);
        return Tree()->ClientToScreen(P);
    }
    void Click(const wxPoint &P)
    {
        wxUIActionSimulator Sim;
        // The move is handled on its own, so the window knows where the pointer is before the
        // button goes down.
        Sim.MouseMove(P);
        Pump();
        Sim.MouseClick();
        Pump();
    }
    // Collects the direct children only, in the order the tree shows them. It does not call Sync,
    // so callers bring the tree up to date first, mostly through Item().
    std::vector<std::string> Labels(const wxTreeItemId &Parent)
    {
        std::vector<std::string> Out;
        wxTreeItemIdValue Cookie;
        for (wxTreeItemId c = Tree()->GetFirstChild(Parent, Cookie); c.IsOk(); c = Tree()->GetNextChild(Parent, Cookie))
            Out.push_back(Tree()->GetItemText(c).utf8_str().data());
        return Out;
    }
};

} // namespace

TEST(SceneTree, ListsScenesFoldersObjectsCamerasAndLightsAndFollowsDeletion)
{
    TreeFrame H;
    VrnDBClass *DB = H.DB();
    VrnDspDbObjectClass *A = H.Point("TreeA"), *B = H.Point("TreeB");
    VrnDspHierarchyWindowClass *T = H.Tree();
    ASSERT_NE(T, nullptr);
    EXPECT_EQ(T->GetId(), 6000);
    EXPECT_EQ(T->GetName(), "Hierarchy");
    T->Sync();
    std::vector<std::string> Top = H.Labels(T->GetRootItem());
    // An ASSERT, because the lines below index the vector and would read past its end if entries
    // were missing.
    ASSERT_EQ(Top.size(), 3u);
    EXPECT_EQ(Top[0], "Grid/Shadows");
    // The mark is part of the label only; SceneName does not contain it.
    EXPECT_EQ(Top[1], DB->ActiveScene->SceneName + " (Active)");
    EXPECT_EQ(Top[2], "Axes");
    wxTreeItemId Scene = H.Item(DB->ActiveScene);
    EXPECT_TRUE(T->IsBold(Scene));
    EXPECT_EQ(H.Labels(Scene), (std::vector<std::string>{"Geometry", "Cameras", "Lights"}));
    std::vector<std::string> Geometry = H.Labels(H.Item(DB->ActiveScene->GeomRoot));
    ASSERT_EQ(Geometry.size(), 2u);
    EXPECT_EQ(Geometry[0], A->GetName());
    EXPECT_EQ(Geometry[1], B->GetName());
    // Compared with the database's own count, so the test does not depend on how many cameras and
    // lights a new scene starts with.
    EXPECT_EQ(H.Labels(H.Item(DB->ActiveScene->Cameras)).size(),
              static_cast<size_t>(DB->ActiveScene->Cameras->NumChildren()));
    EXPECT_EQ(H.Labels(H.Item(DB->ActiveScene->Lights)).size(),
              static_cast<size_t>(DB->ActiveScene->Lights->NumChildren()));
    // Keeps the comparison of the camera counts from passing as 0 == 0.
    EXPECT_GT(DB->ActiveScene->Cameras->NumChildren(), 0);

    /* Deleting, renaming and adding through the database show at once. */
    DB->DeleteObject(A, true, false, true);
    DB->RenameObject("Renamed", B);
    VrnDspDbObjectClass *C = H.Point("TreeC");
    // Item() synchronises the tree before the labels are read. One object deleted, one renamed and
    // one added leave two entries, with the new one last.
    Geometry = H.Labels(H.Item(DB->ActiveScene->GeomRoot));
    ASSERT_EQ(Geometry.size(), 2u);
    EXPECT_EQ(Geometry[0], "Renamed");
    EXPECT_EQ(Geometry[1], C->GetName());
}

TEST(SceneTree, SelectionAndPickListFollowEachOtherAndThePickShowsInTheView)
{
    TreeFrame H;
    VrnDBClass *DB = H.DB();
    // The process id in the name keeps test programs running at the same time from using each
    // other's file.
    std::string Path = "/tmp/tarvex_tree_square_" + std::to_string(getpid()) + ".vtd";
    // The stream is a temporary that closes at the end of the statement, so the whole file is on
    // disk before it is loaded. It holds one square of side 1, centred on the origin.
    std::ofstream(Path) << "[OBJECT [RGB \"200,60,40\"] Square\n    [POLYGONS\n        [POLY [PLANE 0 0 1 0]\n"
                           "            [V -0.5 -0.5 0] [V 0.5 -0.5 0] [V 0.5 0.5 0] [V -0.5 0.5 0]]\n    ]\n]\n";
    ASSERT_TRUE(DB->LoadScenesFile(Path.c_str(), 2, 0, nullptr, 0, nullptr));
    std::remove(Path.c_str());
    VrnDspDbObjectClass *A = DB->FindObjectByName("Square", false, true, false), *B = H.Point("PickB");
    ASSERT_NE(A, nullptr);
    /* A click on the label picks the object whole (the view draws picks in  */
    /* the selection colour).                                                 */
    H.Click(H.At(H.Item(A)));
    EXPECT_TRUE(DB->IsSelectedObject(A));
    EXPECT_EQ(A->PickedWhole, 1);
    EXPECT_FALSE(DB->IsSelectedObject(B));
    /* Picking in the database selects the item.                            */
    DB->ObjectPicks.Clear();
    DB->ObjectPicks.PickNode(B, false);
    // Picks made in the database reach the tree's selection through Sync.
    H.Tree()->Sync();
    EXPECT_TRUE(H.Tree()->IsSelected(H.Item(B)));
    EXPECT_FALSE(H.Tree()->IsSelected(H.Item(A)));
    /* An unselectable object refuses the right click.                      */
    A->Selectable = 0;
    // Click() presses the left button, so the move and the right click are spelled out here.
    wxUIActionSimulator Sim;
    Sim.MouseMove(H.At(H.Item(A)));
    Pump();
    Sim.MouseClick(wxMOUSE_BTN_RIGHT);
    Pump();
    EXPECT_NE(PaneText(H.F, 0).find("Object \"" + std::string(A->GetName()) + "\" is unselectable.\n"),
              std::string::npos);
    // The refusal must leave the pick list alone and not merely print its message.
    EXPECT_FALSE(DB->IsSelectedObject(A));
}

TEST(SceneTree, GroupsExpandByTheirSizeAndKeepTheStateThroughSaveAndLoad)
{
    std::string Path = "/tmp/tarvex_tree_groups_" + std::to_string(getpid()) + ".ttd";
    {
        TreeFrame H;
        // The sizes stand on either side of the limit for opening a group by itself: 9 members
        // start open, 12 start closed. The exact limit is not tested.
        VrnDspDbObjectClass *Big = H.Group("Big", 12), *Small = H.Group("Small", 9);
        wxTreeItemId BigItem = H.Item(Big), SmallItem = H.Item(Small);
        EXPECT_FALSE(H.Tree()->IsExpanded(BigItem));
        EXPECT_TRUE(H.Tree()->IsExpanded(SmallItem));
        // The state is also kept as an attribute of the object, with 0 for closed and 1 for open;
        // saving and loading carry it.
        EXPECT_EQ(AttrIDGetObjectIntAttrib(Big->Obj, VRN_DSP_ATTR_TREE_EXPANDED), 0);
        EXPECT_EQ(AttrIDGetObjectIntAttrib(Small->Obj, VRN_DSP_ATTR_TREE_EXPANDED), 1);
        /* The user opens the big group with a click on its expander.        */
        wxRect R;
        ASSERT_TRUE(H.Tree()->GetBoundingRect(BigItem, R, true));
        wxUIActionSimulator Sim;
        int Flags = 0;
        // Looks for the expander without assuming its distance: from the label's left edge the
        // point moves left a pixel at a time, past the icon, until HitTest reports the button of
        // this very item. Reaching x = 0 means there is none.
        wxPoint Button(R.GetLeft() - 1, R.GetTop() + R.GetHeight() / 2);
        for (; Button.x > 0; Button.x--)
            if (H.Tree()->HitTest(Button, Flags) == BigItem && (Flags & wxTREE_HITTEST_ONITEMBUTTON) != 0)
                break;
        ASSERT_GT(Button.x, 0) << "no expander found";
        // HitTest works in the tree's client coordinates, the simulated mouse in those of the
        // screen.
        H.Click(H.Tree()->ClientToScreen(Button));
        EXPECT_TRUE(H.Tree()->IsExpanded(BigItem));
        EXPECT_EQ(AttrIDGetObjectIntAttrib(Big->Obj, VRN_DSP_ATTR_TREE_EXPANDED), 1);
        ASSERT_TRUE(H.DB()->SaveToFile(nullptr, nullptr, Path.c_str(), 2));
    }
    TreeFrame H;
    ASSERT_TRUE(H.DB()->LoadScenesFile(Path.c_str(), 2, 0, nullptr, 0, nullptr));
    VrnDspDbObjectClass *Big = H.DB()->FindObjectByName("Big", false, true, false);
    VrnDspDbObjectClass *Small = H.DB()->FindObjectByName("Small", false, true, false);
    ASSERT_NE(Big, nullptr);
    ASSERT_NE(Small, nullptr);
    EXPECT_EQ(Big->NumChildren(), 12);
    // A group of 12 would start closed by its size, so finding it open shows that the saved state
    // takes precedence over the size rule.
    EXPECT_EQ(AttrIDGetObjectIntAttrib(Big->Obj, VRN_DSP_ATTR_TREE_EXPANDED), 1);
    EXPECT_TRUE(H.Tree()->IsExpanded(H.Item(Big)));
    EXPECT_TRUE(H.Tree()->IsExpanded(H.Item(Small)));
    std::remove(Path.c_str());
}

TEST(SceneTree, LabelDoubleClickHidesAndShowsAndAnEmptiedLabelComesBack)
{
    TreeFrame H;
    VrnDspDbObjectClass *A = H.Point("Shown");
    std::string Name = A->GetName();
    wxTreeItemId I = H.Item(A);
    // Selects the item and leaves the pointer on its label; both double clicks below rely on that
    // position.
    H.Click(H.At(I));
    wxUIActionSimulator Sim;
    Sim.MouseDblClick();
    Pump();
    EXPECT_FALSE(A->CurrentProps.Visible.GetValue());
    // Grey marks a hidden object. Item() synchronises the tree first, so the colour read is the
    // one after the change.
    EXPECT_EQ(H.Tree()->GetItemTextColour(H.Item(A)), wxColour(180, 180, 180));
    EXPECT_EQ(H.Tree()->GetEditControl(), nullptr) << "a double click starts no edit";
    /* Past the toolkit's triple-click time.                                 */
    usleep(1200000);
    // The same gesture toggles, so the second double click brings the object back, and its label
    // returns to black.
    Sim.MouseDblClick();
    Pump();
    EXPECT_TRUE(A->CurrentProps.Visible.GetValue());
    EXPECT_EQ(H.Tree()->GetItemTextColour(H.Item(A)), wxColour(0, 0, 0));

    /* The user empties the label and presses Enter.                        */
    H.Tree()->EditLabel(H.Item(A));
    Pump();
    wxTextCtrl *Edit = H.Tree()->GetEditControl();
    ASSERT_NE(Edit, nullptr);
    // The simulated keys go to the window that has the focus. With all the text selected, one
    // Delete empties the field and Return commits it.
    Edit->SetFocus();
    Edit->SelectAll();
    Pump();
    Sim.Char(WXK_DELETE);
    Sim.Char(WXK_RETURN);
    Pump();
    EXPECT_NE(PaneText(H.F, 1).find("Rename: cannot rename object to an empty name."), std::string::npos);
    // Both sides are checked: the label must show the old name again, and the database must not
    // have taken the empty one.
    EXPECT_EQ(std::string(H.Tree()->GetItemText(H.Item(A)).utf8_str().data()), Name);
    EXPECT_EQ(std::string(A->GetName()), Name);

    /* Scenes: the active one keeps its mark, a taken name is refused.       */
    auto Retype = [&](const wxTreeItemId &Item, const char *Text) {
        H.Tree()->EditLabel(Item);
        Pump();
        wxTextCtrl *E = H.Tree()->GetEditControl();
        ASSERT_NE(E, nullptr);
        E->SetFocus();
        E->SetValue(Text);
        Pump();
        Sim.Char(WXK_RETURN);
        Pump();
    };
    VrnDspDbObjectSceneClass *Active = H.DB()->ActiveScene;
    Retype(H.Item(Active), "Main");
    EXPECT_EQ(Active->SceneName, "Main");
    // The typed name is stored as it is, and the tree puts the mark behind it again.
    EXPECT_EQ(std::string(H.Tree()->GetItemText(H.Item(Active)).utf8_str().data()), "Main (Active)");
    // Created without becoming active, so its label carries no mark and can be compared with the
    // bare name.
    VrnDspDbObjectSceneClass *Second = H.F->CreateScene("Second", false, -1, false);
    ASSERT_NE(Second, nullptr);
    Retype(H.Item(Second), "Main");
    EXPECT_NE(PaneText(H.F, 1).find("Scene named \"Main\" already exists."), std::string::npos);
    EXPECT_EQ(Second->SceneName, "Second");
    EXPECT_EQ(std::string(H.Tree()->GetItemText(H.Item(Second)).utf8_str().data()), "Second");

    /* Fixed items refuse the edit.                                          */
    H.Tree()->EditLabel(H.Item(H.DB()->ActiveScene->GeomRoot));
    Pump();
    EXPECT_NE(PaneText(H.F, 0).find("Rename: rename of \"Geometry\" is not allowed.\n"), std::string::npos);
}

TEST(SceneTree, ShiftArrowsSwapSiblingsInTreeAndScene)
{
    TreeFrame H;
    VrnDspDbObjectClass *A = H.Point("OrderA"), *B = H.Point("OrderB");
    VrnDspDbObjectClass *Root = H.DB()->ActiveScene->GeomRoot;
    // The click selects A and gives the tree the keyboard focus, without which the keys below
    // would go elsewhere.
    H.Click(H.At(H.Item(A)));
    wxUIActionSimulator Sim;
    Sim.Char(WXK_DOWN, wxMOD_SHIFT);
    Pump();
    // An ASSERT, since the steps that follow start from A being the last child.
    ASSERT_EQ(Root->Child(Root->NumChildren() - 1), A);
    EXPECT_EQ(Root->Child(Root->NumChildren() - 2), B);
    // The order is kept twice, in the nodes and in the geometry's own list object; the swap has to
    // change both or they would no longer match by index.
    EXPECT_EQ(IPListObjectGet(Root->Obj, Root->NumChildren() - 1), A->Obj);
    std::vector<std::string> L = H.Labels(H.Item(Root));
    EXPECT_EQ(L.back(), A->GetName());
    /* On the last child there is no next sibling.                          */
    Sim.Char(WXK_DOWN, wxMOD_SHIFT);
    Pump();
    EXPECT_EQ(Root->Child(Root->NumChildren() - 1), A);
    Sim.Char(WXK_UP, wxMOD_SHIFT);
    Pump();
    EXPECT_EQ(Root->Child(Root->NumChildren() - 1), B);
    /* The tree's bound "d" deletes the selected object.                     */
    std::string Name = A->GetName();
    Sim.Char('d');
    Pump();
    EXPECT_EQ(Root->FindChildByName(Name.c_str()), nullptr);
    std::vector<std::string> After = H.Labels(H.Item(Root));
    EXPECT_EQ(std::find(After.begin(), After.end(), Name), After.end());
}

/* The tree's keys and its right button run what the configuration binds  */
/* to them in the tree: a configured table replaces the built-in keys.     */
TEST(SceneTree, KeysAndTheRightButtonRunTheConfiguredBindings)
{
    TreeFrame H;
    // Entries come in threes: the key or button, the window it applies to, and the command. As the
    // cases below show, S- stands for Shift and M-R for the right mouse button.
    H.Cfg->Settings.Main.KeyMouseBinding = {"x",   "HIERARCHY", "VRN_DSP_OBJECT_DELETE",
                                            "S-y", "HIERARCHY", "VRN_DSP_OBJECT_DELETE",
                                            "M-R", "HIERARCHY", "VRN_DSP_OBJECT_DELETE"};
    // The frame was built with the default keys, so the changed table has to be installed again.
    VrnDspInstallKeyBindings();
    VrnDspDbObjectClass *Root = H.DB()->ActiveScene->GeomRoot;
    // Key 0 stands for a right click. Deletes says whether the object must be gone afterwards: 'd'
    // is a built-in key absent from the new table, and plain 'y' differs from the bound one by its
    // Shift.
    const struct {
        const char *Name;
        int Key, Modifiers;
        bool Deletes;
    } Cases[] = {{"KeyD", 'd', wxMOD_NONE, false},
                 {"KeyY", 'y', wxMOD_NONE, false},
                 {"KeyX", 'x', wxMOD_NONE, true},
                 {"KeyShiftY", 'y', wxMOD_SHIFT, true},
                 {"RightButton", 0, wxMOD_NONE, true}};
    for (const auto &c : Cases) {
        SCOPED_TRACE(c.Name);
        VrnDspDbObjectClass *A = H.Point(c.Name);
        std::string Name = A->GetName();
        wxPoint At = H.At(H.Item(A));
        // The command works on the selected object, so each case selects its own first.
        H.Click(At);
        wxUIActionSimulator Sim;
        if (c.Key != 0)
            Sim.Char(c.Key, c.Modifiers);
        else
            Sim.MouseClick(wxMOUSE_BTN_RIGHT);
        Pump();
        // Compares two truth values, so one line checks both the bindings that must delete and the
        // keys that must do nothing.
        EXPECT_EQ(Root->FindChildByName(Name.c_str()) == nullptr, c.Deletes);
    }
}

TEST(SceneTree, DragsCopyOrMoveAndRefuseOtherKinds)
{
    TreeFrame H;
    VrnDBClass *DB = H.DB();
    VrnDspDbObjectClass *Folder = H.Group("Into", 2), *A = H.Point("Dragged");
    VrnDspDbObjectClass *Cam = DB->ActiveScene->Cameras->Child(0);
    // Presses on one item and releases on another, with the events handled after each step. The
    // source is clicked first so that it is selected when the drag begins.
    auto Drag = [&](VrnDspDbObjectClass *From, VrnDspDbObjectClass *To) {
        wxPoint P0 = H.At(H.Item(From)), P1 = H.At(H.Item(To));
        H.Click(P0);
        wxUIActionSimulator Sim;
        Sim.MouseMove(P0);
        Sim.MouseDown();
        Pump();
        // A single jump might not be taken for a drag, so the pointer goes in four steps: over a
        // distance of 80 pixels it stops at 20, 40, 60 and 80.
        for (int s = 1; s <= 4; s++) {
            Sim.MouseMove(P0 + (P1 - P0) * s / 4);
            Pump();
        }
        Sim.MouseUp();
        Pump();
    };
    // A camera and a geometry object are of different kinds, so the drop is refused with a
    // message.
    Drag(Cam, A);
    EXPECT_NE(PaneText(H.F, 0).find("Drop: Cannot drop into object of different type.\n"), std::string::npos);

    /* "Move on drag" off: a copy lands in the folder, the source stays.     */
    H.F->ConfigProps()->MoveOnDrag = 0;
    // Taken before both drags: the copy brings the folder to Before + 1 and the move to Before +
    // 2.
    int Before = Folder->NumChildren();
    Drag(A, Folder);
    EXPECT_EQ(Folder->NumChildren(), Before + 1);
    EXPECT_NE(DB->FindObjectByName(A->GetName(), true, false, false), nullptr);
    EXPECT_EQ(H.Labels(H.Item(Folder)).size(), static_cast<size_t>(Before + 1));

    /* On: the source goes.                                                  */
    H.F->ConfigProps()->MoveOnDrag = 1;
    VrnDspDbObjectClass *B = H.Point("MovedAway");
    std::string BName = B->GetName();
    Drag(B, Folder);
    EXPECT_EQ(Folder->NumChildren(), Before + 2);
    // The object is looked for under the geometry root, since it now lives in the folder and a
    // search of the whole scene could find it there.
    EXPECT_EQ(DB->ActiveScene->GeomRoot->FindChildByName(BName.c_str()), nullptr);
}

TEST(SceneTree, DependencyWindowShowsResultsOverTheirSources)
{
    TreeFrame H;
    VrnDBClass *DB = H.DB();
    // Makes a node look like the result of a modelling function, without running one. The
    // parameter string names the function, the node itself behind G and each source behind O; a
    // surface S made from C gets FVRN_MDLR_TEST;G"S";O"C";.
    auto Made = [&](VrnDspDbObjectClass *N, std::vector<VrnDspDbObjectClass *> Srcs) {
        std::string Params = std::string("FVRN_MDLR_TEST;G\"") + N->GetName(true) + "\";";
        for (auto *s : Srcs) {
            Params += std::string("O\"") + s->GetName(true) + "\";";
            // The link is stored in both directions: the result's string names the source, and the
            // source lists the result as its dependent.
            VrnDspAddDependent(s->Obj, N->GetName(true));
        }
        AttrIDSetObjectStrAttrib(N->Obj, VRN_DSP_ATTR_PARAM_STRING, Params.c_str());
    };
    VrnDspDbObjectClass *C = H.Point("CrvC"), *S = H.Point("SrfS");
    Made(C, {});
    Made(S, {C});
    // The group has no parameter string of its own; just its two members get one.
    VrnDspDbObjectClass *G = H.Group("Grp", 2);
    Made(G->Child(0), {});
    Made(G->Child(1), {});
    H.F->OpenDependencyPanel();
    Pump();
    VrnDspDependencyWindowClass *W = H.F->GetDependencyWindow();
    ASSERT_NE(W, nullptr);
    EXPECT_EQ(W->GetName(), "Dependency graph");
    std::vector<std::string> Top;
    wxTreeItemIdValue Cookie;
    for (wxTreeItemId c = W->GetFirstChild(W->GetRootItem(), Cookie); c.IsOk();
         c = W->GetNextChild(W->GetRootItem(), Cookie))
        Top.push_back(W->GetItemText(c).utf8_str().data());
    // C is missing from the top level because S depends on it, and it appears below S instead. The
    // group is left out as well, while its two members are listed in its place.
    EXPECT_EQ(Top, (std::vector<std::string>{S->GetName(), G->Child(0)->GetName(), G->Child(1)->GetName()}));
    wxTreeItemId SItem = W->FindItemByObject(S, wxTreeItemId());
    ASSERT_TRUE(SItem.IsOk());
    // A second cookie, as this walks the children of another item.
    wxTreeItemIdValue C2;
    wxTreeItemId Below = W->GetFirstChild(SItem, C2);
    ASSERT_TRUE(Below.IsOk());
    EXPECT_EQ(std::string(W->GetItemText(Below).utf8_str().data()), C->GetName());
    /* Hidden objects show grey after the change.                            */
    S->SetVisible(0, false);
    // The change of visibility is made on the node directly, so the windows are told to catch up
    // before the colour is read. The item is looked up again and not reused.
    H.F->SyncSceneTrees();
    EXPECT_EQ(W->GetItemTextColour(W->FindItemByObject(S, wxTreeItemId())), wxColour(180, 180, 180));
    // The same call that opened the panel closes it when it is open, and the frame then returns no
    // dependency window.
    H.F->OpenDependencyPanel();
    Pump();
    EXPECT_EQ(H.F->GetDependencyWindow(), nullptr);
    (void)DB;
}

TEST(SceneTree, FileDropsLoadDataInOrderAndScriptsOfTheRightExtension)
{
    TreeFrame H;
    // A directory for each process keeps the files of parallel runs apart; it is removed as a
    // whole at the end.
    std::string Dir = "/tmp/tarvex_drop_" + std::to_string(getpid());
    ASSERT_EQ(std::system(("mkdir -p " + Dir + "/my.dir").c_str()), 0);
    wxArrayString Geom;
    // Each file holds one point named like the file, so the order of the nodes shows the order of
    // loading.
    for (const char *N : {"One", "Two", "Three"}) {
        std::string P = Dir + "/" + N + ".vtd";
        std::ofstream(P) << "[OBJECT " << N << " [POINT 0 0 0]]\n";
        Geom.Add(wxString::FromUTF8(P));
    }
    VrnDspDragAndDropFileClass Data(H.F, VrnDspDragAndDropFileClass::MODE_DATA);
    EXPECT_TRUE(Data.OnDropFiles(0, 0, Geom));
    VrnDspDbObjectClass *Root = H.DB()->ActiveScene->GeomRoot;
    std::vector<std::string> Names;
    for (int i = 0; i < Root->NumChildren(); i++)
        Names.push_back(Root->Child(i)->GetName(true));
    // Finds the first name that begins with N; rfind with position 0 compares at the start only. A
    // match on the beginning allows for a name that was extended on loading. The result is -1 when
    // there is none.
    auto Pos = [&](const char *N) {
        for (size_t i = 0; i < Names.size(); i++)
            if (Names[i].rfind(N, 0) == 0)
                return static_cast<int>(i);
        return -1;
    };
    // Needed for the comparisons below: a missing "One" would give -1, which is less than any
    // position, and the order check would pass.
    EXPECT_GE(Pos("One"), 0);
    EXPECT_LT(Pos("One"), Pos("Two"));
    EXPECT_LT(Pos("Two"), Pos("Three"));

    // The good script lies in a directory with a dot in its name, so an extension taken from the
    // first dot of the path would be wrong.
    std::string Good = Dir + "/my.dir/a.vrn", Wrong = Dir + "/a.txt";
    std::ofstream(Good) << "printf(\"dropped ran %d\\\\n\", list(7 * 3));\n";
    std::ofstream(Wrong) << "printf(\"never ran %d\\\\n\", list(1 * 3));\n";
    wxArrayString Scripts;
    Scripts.Add(wxString::FromUTF8(Good));
    Scripts.Add(wxString::FromUTF8(Wrong));
    VrnDspDragAndDropFileClass Script(H.F, VrnDspDragAndDropFileClass::MODE_SCRIPT);
    // Dropping the two together shows that a refused file does not stop the other one from
    // running; the call returns true all the same.
    EXPECT_TRUE(Script.OnDropFiles(0, 0, Scripts));
    EXPECT_NE(PaneText(H.F, 0).find("File type is wrong, Active interpreter file type is \".vrn\".\n"),
              std::string::npos);
    std::string Interp = PaneText(H.F, 2);
    // The source text contains %d and 7 * 3, so the line with 21 can come only from running the
    // script and not from an echo of it.
    EXPECT_NE(Interp.find("\ndropped ran 21\n"), std::string::npos) << Interp;
    EXPECT_EQ(Interp.find("never ran"), std::string::npos) << Interp;
    wxArrayString Missing;
    Missing.Add(wxString::FromUTF8(Dir + "/gone.vrn"));
    // A file that does not exist is reported in the message pane; the return value does not tell
    // of the failure.
    EXPECT_TRUE(Script.OnDropFiles(0, 0, Missing));
    EXPECT_NE(PaneText(H.F, 0).find("Failed to load script file \"" + Dir + "/gone.vrn\".\n"), std::string::npos);
    std::system(("rm -rf " + Dir).c_str());
}

TEST(SceneTree, ObjectNamesDraggedOntoChoicesSelectThemWhenListed)
{
    TreeFrame H;
    auto *Choice = new wxChoice(H.F, wxID_ANY, wxPoint(300, 200), wxSize(150, -1));
    Choice->Append("First");
    Choice->Append("Second");
    Choice->Raise();
    // Stays -1 until a choice event arrives, which tells an event apart from a selection that
    // merely changed.
    int Chosen = -1;
    Choice->Bind(wxEVT_CHOICE, [&](wxCommandEvent &E) { Chosen = E.GetInt(); });
    // The window takes ownership of its drop target and deletes it, so no delete is needed here.
    Choice->SetDropTarget(new VrnDspBsObjectDropTargetClass(VrnDspBsObjectDropTargetClass::TYPE_CHOICE, Choice));
    Pump();
    // The position and the height come from the control itself, since the toolkit picks the height
    // when -1 is given.
    wxPoint To = Choice->GetScreenRect().GetPosition() + wxPoint(20, Choice->GetSize().GetHeight() / 2);
    /* The text comes from another program, as from the scene tree.          */
    auto Drag = [&](const char *Name) { EXPECT_TRUE(DragTextOnto(To, Name)); };
    Drag("Other");
    EXPECT_EQ(Chosen, -1) << "a name the choice does not list changes nothing";
    EXPECT_EQ(Choice->GetSelection(), wxNOT_FOUND);
    Drag("Second");
    // Both are checked because a wxChoice sends no event when code changes its selection; its
    // listeners hear of the drop only if the event is sent as well.
    EXPECT_EQ(Choice->GetSelection(), 1);
    EXPECT_EQ(Chosen, 1);
    Choice->Destroy();
}

TEST(SceneTree, IconsFadeAndTakeEmblemsAndColoursHaveTheirLevels)
{
    // Two pixels are enough for each rule: one visible and one fully transparent.
    wxImage Icon(2, 1);
    Icon.InitAlpha();
    Icon.SetRGB(0, 0, 100, 0, 255);
    Icon.SetAlpha(0, 0, 200);
    Icon.SetRGB(1, 0, 10, 20, 30);
    Icon.SetAlpha(1, 0, 0);
    wxImage Faded = VrnDspFadeIcon(Icon);
    // With integer division, 100 gives 355 / 2 = 177, 0 gives 127 and 255 stays 255; the alpha
    // becomes 200 / 2 + 128 = 228.
    EXPECT_EQ(Faded.GetRed(0, 0), 177);
    EXPECT_EQ(Faded.GetGreen(0, 0), 127);
    EXPECT_EQ(Faded.GetBlue(0, 0), 255);
    EXPECT_EQ(Faded.GetAlpha(0, 0), 228);
    EXPECT_EQ(Faded.GetRed(1, 0), 10) << "transparent pixels stay";
    EXPECT_EQ(Faded.GetAlpha(1, 0), 0);
    wxImage Emblem(2, 1);
    Emblem.InitAlpha();
    Emblem.SetRGB(0, 0, 1, 2, 3);
    // The two alpha values stand on either side of the limit: 127 must leave the icon's pixel
    // alone, 128 must replace it.
    Emblem.SetAlpha(0, 0, 127);
    Emblem.SetRGB(1, 0, 4, 5, 6);
    Emblem.SetAlpha(1, 0, 128);
    wxImage Marked = VrnDspEmblemIcon(Icon, Emblem);
    EXPECT_EQ(Marked.GetRed(0, 0), 100);
    // The icon is transparent at this pixel, so the emblem has to bring its alpha along with its
    // colour to be seen.
    EXPECT_EQ(Marked.GetRed(1, 0), 4);
    EXPECT_EQ(Marked.GetAlpha(1, 0), 128);

    // The image functions above work without a window; the frame is made just for the colours.
    TreeFrame H;
    unsigned char c[3];
    // These levels share one colour, while level 3, checked below, has its own.
    for (int Level : {0, 1, 4}) {
        VrnDspHighlightColour(Level, c);
        EXPECT_EQ(std::vector<int>({c[0], c[1], c[2]}), std::vector<int>({150, 240, 255})) << Level;
    }
    VrnDspHighlightColour(3, c);
    EXPECT_EQ(std::vector<int>({c[0], c[1], c[2]}), std::vector<int>({25, 100, 255}));
}

TEST(SceneTree, HidingTheGridClearsItsFlagsAndShowingTurnsOnTheFirst)
{
    TreeFrame H;
    VrnDspGridShadowPropsStruct *G = H.F->GridShadowProps();
    // The second plane is turned on and not the first, so the checks can tell a restored state
    // from the fixed one that showing gives.
    G->PlaneOn[1] = 1;
    H.F->HideObject(1, H.DB()->Grid);
    EXPECT_EQ(G->PlaneOn[0] + G->PlaneOn[1] + G->PlaneOn[2], 0);
    EXPECT_EQ(H.F->LastHiddenObject(), H.DB()->Grid);
    H.F->ShowObject(1, H.DB()->Grid);
    // Showing the grid does not bring back the planes that were on before: plane 0 comes on,
    // although plane 1 was the one hidden.
    EXPECT_EQ(G->PlaneOn[0], 1);
    EXPECT_EQ(G->PlaneOn[1] + G->PlaneOn[2], 0);
}

TEST(SceneTree, APageNamedAfterASceneActivatesIt)
{
    TreeFrame H;
    VrnDspDbObjectSceneClass *First = H.DB()->ActiveScene;
    VrnDspDbObjectSceneClass *Second = H.F->CreateScene("Other", false, -1, false);
    ASSERT_NE(Second, nullptr);
    wxAuiNotebook *Book = H.F->PanelNotebook();
    // The window's name carries an extension that the scene's name lacks, while the page's caption
    // equals the scene's name.
    auto *Page = new wxPanel(Book, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, "Other.vrn");
    Book->AddPage(Page, "Other", false);
    auto *Plain = new wxPanel(Book, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, "NoScene");
    Book->AddPage(Plain, "Plain", false);
    // The notebook may hold other pages already, so the index is asked for and not counted. This
    // page matches no scene, and selecting it must leave the active scene as it is.
    Book->SetSelection(static_cast<size_t>(Book->GetPageIndex(Plain)));
    Pump();
    EXPECT_EQ(H.DB()->ActiveScene, First);
    Book->SetSelection(static_cast<size_t>(Book->GetPageIndex(Page)));
    Pump();
    EXPECT_EQ(H.DB()->ActiveScene, Second);
    H.Tree()->Sync();
    // The mark in the tree moves along with the active scene, whichever way the scene was
    // activated.
    EXPECT_EQ(std::string(H.Tree()->GetItemText(H.Tree()->ItemOfNode(Second)).utf8_str().data()), "Other (Active)");
    /* Deleting another page leaves this one in front.                       */
    Book->DeletePage(static_cast<size_t>(Book->GetPageIndex(Plain)));
    // Compared by window and not by index, because deleting a page can shift the numbers of those
    // behind it.
    EXPECT_EQ(Book->GetPage(static_cast<size_t>(Book->GetSelection())), Page);
}

TEST(SceneTree, EnablingAWindowTreeReachesChildrenOnlyOnAChange)
{
    TreeFrame H;
    auto *Outer = new wxPanel(H.F, wxID_ANY);
    auto *Inner = new wxPanel(Outer, wxID_ANY);
    VrnDspEnableWindowTree(Outer, false);
    // IsThisEnabled reports a window's own flag. IsEnabled would also be false for a child of a
    // disabled parent and could not show whether Inner itself was reached.
    EXPECT_FALSE(Outer->IsThisEnabled());
    EXPECT_FALSE(Inner->IsThisEnabled());
    // Puts the child out of step with its parent on purpose. The next call finds Outer already
    // disabled and must stop there, so Inner keeps its flag.
    Inner->Enable(true);
    VrnDspEnableWindowTree(Outer, false);
    EXPECT_TRUE(Inner->IsThisEnabled()) << "an equal state changes nothing";
    Outer->Destroy();
}

TEST(SceneTree, PluginTreePropertiesReachTheItemsThroughTheHostTable)
{
    TreeFrame H;
    VrnDspDbObjectClass *G = H.Group("Styled", 3);
    // The table holds untyped entries, so the compiler cannot check this cast: the signature has
    // to match the function stored at place 41, or the calls below are undefined.
    auto Prop = reinterpret_cast<void (*)(VrnMdlrFuncInfoClass *, IPObjectStruct *, int, const void *, bool)>(
        TarvexMdlrDllCallBacksTable[41]);
    VrnDspHierarchyWindowClass *T = H.Tree();
    wxTreeItemId Item = H.Item(G), Child = H.Item(G->Child(0));
    // Values are passed by address, and the property number decides how they are read: a single
    // byte for the flags, three bytes for a colour, an int for the font size.
    const unsigned char Collapse = 1, On = 1, Off = 0, Rgb[3] = {10, 200, 30};
    Prop(nullptr, G->Obj, 1, &Collapse, false);
    EXPECT_FALSE(T->IsExpanded(Item));
    // Property 1 means collapsed, so Off opens the item.
    Prop(nullptr, G->Obj, 1, &Off, false);
    EXPECT_TRUE(T->IsExpanded(Item));
    Prop(nullptr, G->Obj, 2, Rgb, true);
    // Read from the child, to show that the last argument carries the colour to the items below.
    EXPECT_EQ(T->GetItemTextColour(Child), wxColour(10, 200, 30));
    Prop(nullptr, G->Obj, 3, &On, false);
    EXPECT_EQ(T->GetItemFont(Item).GetWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_FALSE(T->GetItemFont(Child).IsOk()) << "not recursive";
    Prop(nullptr, G->Obj, 4, &On, true);
    EXPECT_EQ(T->GetItemFont(Child).GetStyle(), wxFONTSTYLE_ITALIC);
    // Declared as int and not as unsigned char, since property 5 reads a whole int through the
    // pointer and -1 must survive.
    const int Big = 17, Own = -1;
    Prop(nullptr, G->Obj, 5, &Big, true);
    EXPECT_EQ(T->GetItemFont(Child).GetPointSize(), 17);
    Prop(nullptr, G->Obj, 5, &Own, true);
    // -1 sets the tree's present size in the item's own font; it does not take that font away.
    EXPECT_EQ(T->GetItemFont(Child).GetPointSize(), T->GetFont().GetPointSize());
    /* Taking the expander off collapses first.                              */
    Prop(nullptr, G->Obj, 6, &Off, false);
    EXPECT_FALSE(T->IsExpanded(Item));

    /* Collapsing a scene collapses every folder below it.                  */
    H.F->SetObjTreeItemState(H.DB()->ActiveScene, 6000, false);
    EXPECT_FALSE(T->IsExpanded(H.Item(H.DB()->ActiveScene->Cameras)));
    EXPECT_FALSE(T->IsExpanded(H.Item(H.DB()->ActiveScene)));
    // Follows the collapse above, so the geometry root is closed at this point and must be opened
    // as an ancestor of the named member.
    EXPECT_TRUE(H.F->ExpandTreeToName(G->Child(1)->GetName()));
    EXPECT_TRUE(T->IsExpanded(H.Item(H.DB()->ActiveScene->GeomRoot)));
    EXPECT_FALSE(H.F->ExpandTreeToName("NoSuchName"));
}
