/* The scene-tree context menu as data, its commands and the node          */
/* operations behind them, with their messages.                             */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "SceneTestSupport.h"
#include "VrnDB.h"
#include "VrnDspAttrIds.h"
#include "VrnDspConfig.h"
#include "VrnDspHierarchyInfo.h"
#include "vorn/attribut.h"
#include "vorn/ip_obj.h"
#include "vorn/mat_lib.h"

namespace {

// The vertices are chained back to front, since IPAllocVertex2 takes the vertex that follows. Only
// X is assigned: SegmentPl(3, 4) runs from x 3 to x 4, and the tests tell polygons apart by the
// first vertex's X. The caller owns the result and hands it on to an object or to another
// polygon's Pnext.
IPPolygonStruct *SegmentPl(double x0, double x1)
{
    IPPolygonStruct *Pl = IPAllocPolygon(0, IPAllocVertex2(IPAllocVertex2(nullptr)), nullptr);
    Pl->PVertex->Coord[0] = x0;
    Pl->PVertex->Pnext->Coord[0] = x1;
    return Pl;
}

// Every test starts with its own DB, whose active scene has exactly two geometry children, Leaf
// and then Folder, besides one camera and one light. The child counts expected below rest on this:
// deleting Leaf, for example, must leave one child.
class NodeOpsTest : public SceneTest {
protected:
    VrnDBClass DB;
    VrnDspDbObjectSceneClass *S = nullptr;
    // These point into the tree of S, which holds the nodes. A test that replaces or deletes a
    // node must not use its pointer afterwards.
    VrnDspDbObjectClass *Leaf = nullptr, *Folder = nullptr, *Cam = nullptr, *Light = nullptr;
    void SetUp() override
    {
        SceneTest::SetUp();
        // Assigned after the base SetUp, so that a value set there cannot win. With a directory
        // that is not expected to exist, the tests do not depend on files of the machine they run
        // on.
        VrnDspGlblSettings.Main.AppObjectsDir = "/nonexistent-objects";
        S = DB.AddScene("One", 0);
        // PlaceGeometry is told no scene and inserts into the active one, so S has to be active
        // before the nodes below are placed.
        DB.SetActiveScene(S);
        Leaf = DB.PlaceGeometry(IPGenPtObject("Pa", 1, 2, 3, nullptr), nullptr, -1, false);
        Folder = DB.PlaceGeometry(IPGenListObject("Grp", nullptr, nullptr), nullptr, -1, false);
        // PlaceGeometry puts nodes under the geometry root, so the camera and the light are built
        // by hand and hung under their own folders.
        Cam = new VrnDspDbObjectCameraClass(nullptr, false, true);
        S->Cameras->AddChild(Cam, false);
        Light = new VrnDspDbObjectLightClass(nullptr, false, true);
        S->Lights->AddChild(Light, false);
    }
    // A refused build fails the test but still returns the menu, because the fatal ASSERT macros
    // cannot be used in a function that returns a value. Selections that are meant to be refused
    // must therefore call BuildTreePopupMenu directly. Place 1 gives the ordinary tree menu, 2
    // that of a dependency window.
    VrnDspMenuStruct Menu(std::vector<VrnDspDbObjectClass *> Nodes, int Place = 1)
    {
        VrnDspMenuStruct M;
        EXPECT_TRUE(DB.BuildTreePopupMenu(Nodes, nullptr, Place, M));
        return M;
    }
    // A group is an item with Id -1 that carries its entries in SubItems; an entry with Id 0 is a
    // separator and becomes "-". Order and grouping can so be compared as one vector. If no group
    // has the label, the result is empty.
    static std::vector<std::string> SubLabels(const VrnDspMenuStruct &M, const char *Sub)
    {
        std::vector<std::string> Out;
        for (const auto &I : M.Items)
            if (I.Id == -1 && I.Label == Sub)
                for (const auto &J : I.SubItems)
                    Out.push_back(J.Id == 0 ? "-" : J.Label);
        return Out;
    }
};

// Find has to look into the groups as well: Rename, 223, sits inside "Edit" and not at the top
// level. Being found says nothing about being enabled, which is read from the item itself.
bool Has(const VrnDspMenuStruct &M, int Id)
{
    return M.Find(Id) != nullptr;
}

} // namespace

// Ids in neither list of a row are not checked, so a new menu entry does not break the table. An
// id that moves from one kind of node to another does: 223 must be there for the three leaves and
// missing for the roots and the scene.
TEST_F(NodeOpsTest, ContextMenuItemsByNodeKind)
{
    const struct {
        const char *Case;
        VrnDspDbObjectClass *Node;
        std::vector<int> Present, Absent;
    } Cases[] = {
        {"geometry leaf",
         Leaf,
         {223, 225, 226, 229, 230, 231, 205, 211, 213, 214, 202, 200, 220, 221},
         {228, 227, 243}},
        {"camera leaf", Cam, {223, 228, 226, 229, 253, 254, 173}, {225, 230}},
        {"light leaf", Light, {223, 228, 173}, {225, 253}},
        {"folder", Folder, {227, 243, 244, 235, 236, 224}, {257, 219}},
        {"active geometry root", S->GeomRoot, {227, 243, 257, 219}, {223, 225}},
        {"cameras folder", S->Cameras, {255, 202, 227}, {223, 205, 221}},
        {"scene", S, {245, 258, 228, 221, 202}, {220, 205, 223}},
    };
    for (const auto &C : Cases) {
        VrnDspMenuStruct M = Menu({C.Node});
        for (int Id : C.Present)
            EXPECT_TRUE(Has(M, Id)) << C.Case << " lacks " << Id;
        for (int Id : C.Absent)
            EXPECT_FALSE(Has(M, Id)) << C.Case << " has " << Id;
    }
    /* The geometry leaf's edit group in order. */
    EXPECT_EQ(SubLabels(Menu({Leaf}), "Edit"),
              (std::vector<std::string>{"Animation Manager", "-", "Rename", "-", "Cut", "Copy", "Duplicate", "-",
                                        "Copy Object Graphics", "Paste Object Graphics"}));
    /* A dependency window gives its own tree items. */
    VrnDspMenuStruct Dep = Menu({Folder}, 2);
    EXPECT_TRUE(Has(Dep, 237) && Has(Dep, 238) && Has(Dep, 239));
    // The table above requires 235 for this same folder in the ordinary menu, so its absence here
    // shows that the dependency window replaces tree items and does not just add its own.
    EXPECT_FALSE(Has(Dep, 235));
}

// An item that cannot be used yet is disabled, not left out, so Find must return it in both
// states. Each part reads the item before and after the command that supplies what it needs, which
// makes the order of the steps matter.
TEST_F(NodeOpsTest, ContextMenuEnablementFollowsClipboardAndCopies)
{
    EXPECT_FALSE(Menu({Folder}).Find(227)->Enabled);
    // Whether 227 is enabled depends on the clipboard and the target together: the same light is
    // refused by Folder and accepted by the lights folder. The copy of Leaf further down replaces
    // the light.
    DB.CopyToClipboard({Light});
    EXPECT_FALSE(Menu({Folder}).Find(227)->Enabled) << "a light cannot go into geometry";
    EXPECT_TRUE(Menu({S->Lights}).Find(227)->Enabled);
    DB.CopyToClipboard({Leaf});
    EXPECT_TRUE(Menu({Folder}).Find(227)->Enabled);

    // Leaf is already on the clipboard here and 231 is still disabled, so 230 and 231 share a
    // store of their own, apart from the one 227 reads.
    EXPECT_FALSE(Menu({Leaf}).Find(231)->Enabled);
    DB.RunMenuCommand(230, {Leaf});
    EXPECT_TRUE(Menu({Leaf}).Find(231)->Enabled);

    // The same holds for the matrix pair: running 230 has not enabled 214, only 213 does.
    EXPECT_FALSE(Menu({Leaf}).Find(214)->Enabled);
    VrnMatType T;
    MatGenMatTrans(1, 2, 3, T);
    Leaf->SetMatrix(T, false);
    DB.RunMenuCommand(213, {Leaf});
    EXPECT_TRUE(Menu({Leaf}).Find(214)->Enabled);
    DB.RunMenuCommand(214, {Folder});
    // The translation sits in the last row of the matrix, so the offsets 1, 2, 3 are Matrix[3][0]
    // to Matrix[3][2], and the Y offset that came over from Leaf is 2.
    EXPECT_DOUBLE_EQ(Folder->Matrix[3][1], 2);

    /* Hidden shows "Show" only, visible "Hide" only. */
    EXPECT_TRUE(Has(Menu({Leaf}), 200) && !Has(Menu({Leaf}), 199));
    // The menu is a snapshot, so it has to be built anew after the command to show the changed
    // state.
    DB.RunMenuCommand(200, {Leaf});
    EXPECT_TRUE(Has(Menu({Leaf}), 199) && !Has(Menu({Leaf}), 200));
}

TEST_F(NodeOpsTest, ContextMenuOfSeveralNodes)
{
    VrnDspDbObjectClass *Pb = DB.PlaceGeometry(IPGenPtObject("Pb", 0, 0, 0, nullptr), nullptr, -1, false);
    VrnDspDbObjectClass *Inner = DB.SubFolder(Folder);
    VrnDspDbObjectClass *Deep = DB.PlaceGeometry(IPGenPtObject("Deep", 0, 0, 0, nullptr), nullptr, -1, false);
    // PlaceGeometry has hung Deep under the geometry root. It must leave that parent before Inner
    // takes it, or two folders would list the same node.
    Deep->Unlink();
    Inner->AddChild(Deep, false);
    VrnDspMenuStruct Two = Menu({Leaf, Pb});
    // Separators, with Id 0, are skipped, so this fixes the order of the top-level entries but not
    // where the dividing lines fall.
    std::vector<std::string> Groups;
    for (const auto &I : Two.Items)
        if (I.Id != 0)
            Groups.push_back(I.Label);
    EXPECT_EQ(Groups, (std::vector<std::string>{"Edit", "Transformation", "Printing", "Hide", "Render Options", "Save",
                                                "Save As..."}));
    EXPECT_FALSE(Has(Two, 223)) << "no rename for several";

    // Only receives the refused menus; what is in it after a refusal is not checked.
    VrnDspMenuStruct None;
    // Each row breaks one rule only. Leaf and Cam are both leaves but differ in type; Deep and
    // Inner are both geometry but one is a leaf and the other a folder.
    const struct {
        std::vector<VrnDspDbObjectClass *> Nodes;
        const char *Message;
    } Refused[] = {
        {{Leaf, Cam}, "Popup menu of multiple objects is supported only if all objects are of geometry type.\n"},
        {{Deep, Inner},
         "Popup menu of multiple objects is supported only if all objects are either leafs or folders.\n"},
    };
    for (const auto &R : Refused) {
        EXPECT_FALSE(DB.BuildTreePopupMenu(R.Nodes, nullptr, 1, None));
        EXPECT_EQ(Sink.Count(R.Message), 1) << R.Message;
    }
}

TEST_F(NodeOpsTest, TreeActionRefusalsAndEffects)
{
    VrnDspDbObjectClass *Locked = DB.PlaceGeometry(IPGenPtObject("Locked", 0, 0, 0, nullptr), nullptr, -1, false);
    // Locked is an ordinary leaf apart from this flag, so the refusals it meets below come from
    // the flag and not from its kind or place.
    Locked->SetSelectable(0, false);
    // Cutting the geometry root and copying the scene meet the same message as a locked leaf,
    // while duplicating the root has a message of its own.
    const struct {
        int Id;
        VrnDspDbObjectClass *Node;
        const char *Message;
    } Cases[] = {
        {225, S->GeomRoot, "Un selectable object cannot be cut.\n"},
        {225, Locked, "Un selectable object cannot be cut.\n"},
        {226, S, "Un selectable object cannot be copied.\n"},
        {229, Locked, "Un selectable object cannot be duplicated.\n"},
        {229, S->GeomRoot, "Root object cannot be duplicated.\n"},
        {249, Leaf, "Object selection not supported.\n"},
    };
    for (const auto &C : Cases) {
        // Two rows share the text about cutting, so the count is compared with the one before the
        // action: the first row takes it from 0 to 1, the second from 1 to 2.
        int Before = Sink.Count(C.Message);
        DB.DoTreeAction(C.Id, {C.Node});
        EXPECT_EQ(Sink.Count(C.Message), Before + 1) << C.Id << " " << C.Message;
    }
    /* Duplicate appends a clone as the parent's last child. */
    int n = S->GeomRoot->NumChildren();
    DB.DoTreeAction(229, {Leaf});
    ASSERT_EQ(S->GeomRoot->NumChildren(), n + 1);
    // Only the start is compared, because the rest of the name is a suffix whose number the test
    // does not fix.
    EXPECT_EQ(std::string(S->GeomRoot->Child(n)->GetName()).substr(0, 3), "Pa_");
    // Duplicating leaves its node on the clipboard. The two pastes below depend on that, as no
    // copy command comes before them.
    EXPECT_EQ(DB.Clipboard.size(), 1u);
    /* Pasting twice pastes two sets. */
    DB.DoTreeAction(227, {Folder});
    DB.DoTreeAction(227, {Folder});
    // Folder began empty, so two children mean that the first paste did not use up the clipboard.
    EXPECT_EQ(Folder->NumChildren(), 2);
}

TEST_F(NodeOpsTest, NewObjectsFromTheSelection)
{
    // With nothing picked, both commands report and insert nothing. The insertion count of 1 after
    // the first successful call below confirms it.
    DB.NewObjectFromSelection();
    EXPECT_EQ(Sink.Count("No objects are selected to create a new object from.\n"), 1);
    DB.NewObjectFromSelectedPolygons();
    EXPECT_EQ(Sink.Count("No polygons are selected to create a new object from.\n"), 1);

    VrnDspDbObjectClass *A = DB.PlaceGeometry(IPGenPtObject("A", 0, 0, 0, nullptr), nullptr, -1, false);
    VrnDspDbObjectClass *My = DB.PlaceGeometry(IPGenPtObject("my_part", 0, 0, 0, nullptr), nullptr, -1, false);
    // The database adds a "_#" suffix to the name on insertion. Without it, the plain name "A"
    // expected of the copy below would prove nothing.
    ASSERT_NE(std::string(A->GetName()).find("_#"), std::string::npos);
    // The order of picking matters: the copies in the new list follow it, A at index 0 and my_part
    // at index 1.
    DB.ObjectPicks.PickNode(A, true);
    DB.ObjectPicks.PickNode(My, true);
    DB.NewObjectFromSelection();
    /* The new objects go up to the modeller's insertion. */
    ASSERT_EQ(Modeller.Inserted.size(), 1u);
    EXPECT_EQ(Modeller.Inserted[0].second, VRN_DSP_INSERT_NEW_OBJECT);
    const IPObjectStruct *Slct = Modeller.Inserted[0].first;
    EXPECT_STREQ(Slct->ObjName, "ObjSlct");
    ASSERT_EQ(IPListObjectLength(Slct), 2);
    /* The copies drop their IDs and their back-pointers. */
    EXPECT_STREQ(IPListObjectGet(Slct, 0)->ObjName, "A");
    // The name is cut at its first underscore and not at the "_#" of the suffix, so "my_part"
    // comes out as "my".
    EXPECT_STREQ(IPListObjectGet(Slct, 1)->ObjName, "my");
    EXPECT_EQ(VrnDspNodeOfObject(IPListObjectGet(Slct, 0)), nullptr);

    IPObjectStruct *Lines = IPGenPOLYLINEObject(SegmentPl(1, 2));
    // One object then holds two polygons, starting at x 1 and x 3, which can be picked separately.
    Lines->U.Pl->Pnext = SegmentPl(3, 4);
    IPSetObjectName(Lines, "Lines");
    VrnDspDbObjectClass *L = DB.PlaceGeometry(Lines, nullptr, -1, false);
    // The polygons are taken from the node's object, since the picks are made of that node's own
    // polygons.
    IPPolygonStruct *p1 = L->Obj->U.Pl, *p2 = p1->Pnext;
    DB.SubElementPicks.PickObject(L, p1);
    DB.SubElementPicks.PickObject(L, p2);
    ASSERT_EQ(DB.SubElementPicks.Records.size(), 2u);
    DB.NewObjectFromSelectedPolygons();
    ASSERT_EQ(Modeller.Inserted.size(), 2u);
    const IPObjectStruct *P = Modeller.Inserted[1].first;
    EXPECT_STREQ(P->ObjName, "PolySlct");
    ASSERT_NE(P->U.Pl, nullptr);
    // The polygons come out in the reverse order of picking: p2, starting at x 3, leads and p1,
    // starting at x 1, follows.
    EXPECT_DOUBLE_EQ(P->U.Pl->PVertex->Coord[0], 3);
    ASSERT_NE(P->U.Pl->Pnext, nullptr);
    EXPECT_DOUBLE_EQ(P->U.Pl->Pnext->PVertex->Coord[0], 1);
}

TEST_F(NodeOpsTest, FoldersAddFolderAndActiveScene)
{
    VrnDspDbObjectClass *New = DB.SubFolder(Leaf);
    ASSERT_NE(New, nullptr);
    EXPECT_EQ(New->Parent, S->GeomRoot) << "a leaf's folder goes under its parent";
    EXPECT_TRUE(New->IsFolder);
    // Only geometry can take a sub folder; for any other node of this test the caller gets null
    // and a message, so the result has to be checked before use.
    EXPECT_EQ(DB.SubFolder(Light), nullptr);
    EXPECT_EQ(Sink.Count("SubFolder: new sub folder could be inserted into geometry only.\n"), 1);

    DB.SetGeometryAddFolder(Folder);
    // The scene remembers the folder by name and not by pointer. Later insertions without a given
    // place go there instead of to the geometry root.
    EXPECT_EQ(S->GeometryAddFolder, Folder->GetName(true));
    VrnDspDbObjectClass *Into = DB.PlaceGeometry(IPGenPtObject("Into", 0, 0, 0, nullptr), nullptr, -1, false);
    EXPECT_EQ(Into->Parent, Folder);
    // Nodes and objects form two parallel structures, the node tree and the nested object lists.
    // Whatever inserts a node has to update both, or the modeller's list no longer matches the
    // tree.
    EXPECT_EQ(IPListObjectGet(Folder->Obj, 0), Into->Obj) << "the folder's list holds the object";
    /* A copy of the scene adds to its own geometry root again. */
    VrnDspDbObjectSceneClass *Copy = S->CloneScene();
    EXPECT_TRUE(Copy->GeometryAddFolder.empty());
    EXPECT_EQ(Copy->GeomRoot->NumChildren(), S->GeomRoot->NumChildren());
    // The copy belongs to the test and not to the database, so it is deleted here.
    delete Copy;

    DB.SetActiveSceneCommand(Leaf);
    EXPECT_EQ(Sink.Count("Set Active Scene: given object is not a scene object.\n"), 1);
    VrnDspDbObjectSceneClass *Two = DB.AddScene("Two", 1);
    DB.SetActiveSceneCommand(Two);
    EXPECT_EQ(DB.ActiveScene, Two);
}

TEST_F(NodeOpsTest, ApplyAndResetObjectMatrices)
{
    IPObjectStruct *Seg = IPGenPOLYLINEObject(SegmentPl(0, 1));
    IPSetObjectName(Seg, "Seg");
    VrnDspDbObjectClass *Line = DB.PlaceGeometry(Seg, nullptr, -1, false);
    // The line is moved from the geometry root into Folder, so that applying the folder's matrix
    // has a leaf to work on.
    Line->Unlink();
    Folder->AddChild(Line, false);
    VrnMatType T;
    MatGenMatTrans(0, 7, 0, T);
    Folder->SetMatrix(T, false);
    Line->SetMatrix(T, false);
    DB.ApplyObjectMatrix(Folder, false);
    // Folder and Line both hold the shift by 7, yet the vertex goes from Y 0 to 7 and not to 14.
    // Both matrices are unit matrices afterwards, so a second call would move nothing further.
    EXPECT_DOUBLE_EQ(Line->Obj->U.Pl->PVertex->Coord[1], 7);
    EXPECT_DOUBLE_EQ(Line->Obj->U.Pl->PVertex->Pnext->Coord[0], 1);
    EXPECT_TRUE(MatIsUnitMatrix(Line->Matrix, 1e-12));
    EXPECT_TRUE(MatIsUnitMatrix(Folder->Matrix, 1e-12));

    DB.ApplyObjectMatrix(Cam, false);
    EXPECT_EQ(Sink.Count("Can \"Apply object matrix\" on geometry only.\n"), 1);
    Leaf->SetMatrix(T, false);
    DB.ResetObjectMatrix(Leaf, false);
    EXPECT_TRUE(MatIsUnitMatrix(Leaf->Matrix, 1e-12));
    DB.ResetObjectMatrix(S, false);
    EXPECT_EQ(Sink.Count("Can reset object matrix on geometry or light objects only.\n"), 1);
    S->ResetMatrix();
    // The database and the node word their refusals differently. A count of 1 here, from the
    // direct call alone, shows that the database turned S away before reaching the node's own
    // method.
    EXPECT_EQ(Sink.Count("Can reset object matrix on geometry only.\n"), 1);
    /* An object under a list-value editor's transformation loses its record. */
    AttrIDSetObjectIntAttrib(Leaf->Obj, VRN_DSP_ATTR_EDIT_RECORD, 1);
    // While the edit record is on its object, Leaf cannot be taken for transformation. Resetting
    // its matrix is still allowed; that removes the record and tells the user to reactivate the
    // controller.
    EXPECT_FALSE(DB.CheckTransformable(Leaf, true, true));
    EXPECT_EQ(Sink.Count("Cannot transform an object under (modeling list) transformation.\n"), 1);
    DB.ResetObjectMatrix(Leaf, false);
    EXPECT_EQ(Sink.Count("Reset object matrix was applied to an object with transformer controller - reactivate "
                         "transformer controller or reselect to redraw.\n"),
              1);
    EXPECT_EQ(AttrIDFindAttribute(Leaf->Obj->AttrList, VRN_DSP_ATTR_EDIT_RECORD), nullptr);
}

TEST_F(NodeOpsTest, SelectingForTransformation)
{
    VrnDspDbObjectClass *B = DB.PlaceGeometry(IPGenPtObject("B", 0, 0, 0, nullptr), nullptr, -1, false);
    /* B is made from Pa: selecting one with the other selected is ignored. */
    std::string Pa = Leaf->GetName();
    // The link is written by hand in both directions: B's parameter string names Leaf, and Leaf's
    // dependents name B. Both use the full names, suffix included.
    AttrIDSetObjectStrAttrib(B->Obj, VRN_DSP_ATTR_PARAM_STRING, ("FVRN_MDLR_TEST;O\"" + Pa + "\";").c_str());
    AttrIDSetObjectStrAttrib(Leaf->Obj, VRN_DSP_ATTR_DEPENDENTS, ("\"" + std::string(B->GetName()) + "\"").c_str());
    ASSERT_TRUE(DB.CheckTransformable(Leaf, true, true));
    EXPECT_EQ(Leaf->SelectionState, 3);
    ASSERT_NE(DB.TransformContext.Controller, nullptr);
    // The call returns true although B stays unselected, so the result alone does not tell whether
    // a node was selected; SelectionState does.
    EXPECT_TRUE(DB.CheckTransformable(B, true, true));
    EXPECT_EQ(B->SelectionState, 0);
    EXPECT_EQ(Sink.Count("Selection of object \"" + std::string(B->GetName()) +
                         "\" is ignored - dependency with already selected object \"" + Pa + "\".\n"),
              1);
    EXPECT_FALSE(DB.CheckTransformable(S->Cameras, true, true));
    EXPECT_EQ(Sink.Count("Cannot transform non geometry object \"Cameras\".\n"), 1);
    EXPECT_FALSE(DB.CheckTransformable(Folder, true, false)) << "a folder without leaves";
    // Leaf was the only selected node, so deselecting it must also remove the controller. A
    // leftover entry for the ignored B would keep it alive.
    DB.CheckTransformable(Leaf, false, true);
    EXPECT_EQ(Leaf->SelectionState, 0);
    EXPECT_EQ(DB.TransformContext.Controller, nullptr);
}

// Needs no scene or database, so it runs without the fixture and frees its objects itself.
TEST(ObjectTypes, ListsAreOfATypeWhenAllMembersAre)
{
    IPObjectStruct *Line = IPGenPOLYLINEObject(SegmentPl(0, 1));
    IPObjectStruct *Empty = IPGenListObject("E", nullptr, nullptr);
    IPObjectStruct *Mixed = IPGenListObject("M", nullptr, nullptr);
    // Each list gets its own copy, so no object is in two lists and Line can be freed apart from
    // them.
    IPListObjectAppend(Mixed, IPCopyObject(nullptr, Line, true));
    IPListObjectAppend(Mixed, IPGenPtObject("p", 0, 0, 0, nullptr));
    IPObjectStruct *Lines = IPGenListObject("L", nullptr, nullptr);
    IPListObjectAppend(Lines, IPCopyObject(nullptr, Line, true));
    EXPECT_TRUE(VrnDspObjectIsOfType(Line, IP_OBJ_POLY, true));
    // The last argument decides whether a polyline passes as IP_OBJ_POLY: the same Line is
    // accepted with true and rejected with false.
    EXPECT_FALSE(VrnDspObjectIsOfType(Line, IP_OBJ_POLY, false));
    EXPECT_TRUE(VrnDspObjectIsOfType(Lines, IP_OBJ_POLY, true));
    // An empty list has no member of another type and therefore passes, while the single point in
    // Mixed is enough to fail the whole list.
    EXPECT_TRUE(VrnDspObjectIsOfType(Empty, IP_OBJ_POLY, true));
    EXPECT_FALSE(VrnDspObjectIsOfType(Mixed, IP_OBJ_POLY, true));
    EXPECT_TRUE(VrnDspObjectIsOfType(Mixed, IP_OBJ_LIST_OBJ, false));
    for (IPObjectStruct *O : {Line, Empty, Mixed, Lines})
        IPFreeObject(O);
}

TEST_F(NodeOpsTest, DeletingASelectedNodeEndsItsTransformation)
{
    ASSERT_TRUE(DB.CheckTransformable(Leaf, true, true));
    ASSERT_EQ(DB.TransformSelection.size(), 1u);
    // The transformation selection refers to Leaf, so the deletion has to take it out of there
    // too, or the controller would go on working on a node that is gone.
    DB.DoTreeAction(228, {Leaf});
    EXPECT_TRUE(DB.TransformSelection.empty());
    EXPECT_EQ(DB.TransformContext.Controller, nullptr);
    EXPECT_EQ(S->GeomRoot->NumChildren(), 1);
    // Only Folder is left, and the object list has to shrink together with the node tree.
    EXPECT_EQ(IPListObjectLength(S->GeomRoot->Obj), 1);
}

TEST_F(NodeOpsTest, TreeItemsFindTheirNodesAgainByName)
{
    std::string LeafName = Leaf->GetName();
    VrnDspHierarchyInfoClass LeafItem(Leaf, LeafName.c_str(), 0, Leaf->Kind);
    VrnDspHierarchyInfoClass RootItem(S->GeomRoot, "Geometry", 0, VRN_DSP_KIND_GEOMETRY);
    VrnDspHierarchyInfoClass CamItem(Cam, Cam->GetName(), 0, VRN_DSP_KIND_CAMERAS);
    VrnDspHierarchyInfoClass Folderless(S->Cameras, "Cameras", 0, VRN_DSP_KIND_CAMERAS);
    // An item may be made without a node; its lookup then goes by name alone and fails with a
    // message.
    VrnDspHierarchyInfoClass Gone(nullptr, "gone", 0, VRN_DSP_KIND_GEOMETRY);
    EXPECT_EQ(LeafItem.Node, nullptr) << "nodes with objects are not kept";
    EXPECT_EQ(LeafItem.Scene, S);
    EXPECT_EQ(LeafItem.ImageIndex, -1);
    EXPECT_EQ(Folderless.Node, S->Cameras);
    const struct {
        const VrnDspHierarchyInfoClass *Item;
        VrnDspDbObjectClass *Expected;
    } Cases[] = {
        {&LeafItem, Leaf}, {&RootItem, S->GeomRoot}, {&CamItem, Cam}, {&Folderless, S->Cameras}, {&Gone, nullptr}};
    for (const auto &C : Cases)
        EXPECT_EQ(C.Item->FindObject(DB), C.Expected) << C.Item->Name;
    EXPECT_EQ(Sink.Count("Failed to find object named \"gone\" (Possibly not an active scene)."), 1);

    /* The object is replaced: the item finds the new node. */
    VrnDspDbObjectClass *New = DB.PlaceGeometry(IPGenPtObject(LeafName.c_str(), 5, 5, 5, nullptr), Leaf, -1, false);
    EXPECT_EQ(LeafItem.FindObject(DB), New);

    /* Positions: on the object for object nodes, in the item otherwise. */
    EXPECT_EQ(LeafItem.GetStoredPos(DB), INT_MAX);
    LeafItem.SetStoredPos(DB, 4);
    // The position is an attribute of the new node's object, so it is found through the name and
    // does not depend on this item.
    EXPECT_EQ(AttrIDGetObjectIntAttrib(New->Obj, 309), 4);
    EXPECT_EQ(LeafItem.GetStoredPos(DB), 4);
    Folderless.SetStoredPos(DB, 2);
    EXPECT_EQ(Folderless.StoredPos, 2);
    EXPECT_EQ(Gone.GetStoredPos(DB), INT_MAX);
}

TEST_F(NodeOpsTest, SortingVisibilityAndParameterRecords)
{
    VrnDspDbObjectClass *G = DB.SubFolder(Folder);
    // The nodes are built directly and not placed through the database, so their names stay free
    // of a suffix and can be compared as they are.
    for (const char *Name : {"b", "B", "a"})
        G->AddChild(
            new VrnDspDbObjectClass(IPGenPtObject(Name, 0, 0, 0, nullptr), VRN_DSP_KIND_GEOMETRY, G, false, true),
            false);
    VrnDspSortChildren(G);
    std::vector<std::string> Order, ListOrder;
    for (int i = 0; i < G->NumChildren(); i++) {
        Order.push_back(G->Child(i)->GetName(true));
        ListOrder.push_back(IPListObjectGet(G->Obj, i)->ObjName);
        EXPECT_EQ(AttrIDGetObjectIntAttrib(G->Child(i)->Obj, 309), i);
    }
    // The comparison is by character code, where capitals come before small letters: "B" is 66,
    // "a" 97 and "b" 98. Nodes, object list and stored positions must all end up in this order.
    EXPECT_EQ(Order, (std::vector<std::string>{"B", "a", "b"}));
    EXPECT_EQ(ListOrder, Order);

    /* Showing a node inside hidden folders shows the geometry folders above. */
    DB.SetVisibleTree(Folder, 0);
    EXPECT_FALSE(G->Child(0)->CurrentProps.Visible.GetValue());
    DB.SetVisibleTree(G->Child(0), 1);
    EXPECT_TRUE(G->CurrentProps.Visible.GetValue());
    EXPECT_TRUE(Folder->CurrentProps.Visible.GetValue());
    // Showing goes up from the node to its folders and not down again, so the sibling stays
    // hidden.
    EXPECT_FALSE(G->Child(1)->CurrentProps.Visible.GetValue());

    VrnDspCameraPropsStruct C;
    VrnDspLightPropsStruct L;
    // A null node is reported and answered with false, without touching a camera or light.
    EXPECT_FALSE(DB.GetCameraParams(nullptr, &C));
    EXPECT_FALSE(DB.SetLightParams(nullptr, L));
    EXPECT_EQ(Sink.Count("Cannot find the camera!\n"), 1);
    EXPECT_EQ(Sink.Count("Cannot find the light!\n"), 1);
    auto *Camera = static_cast<VrnDspDbObjectCameraClass *>(Cam);
    ASSERT_TRUE(DB.GetCameraParams(Camera, &C));
    C.EyePos[0] = 12.5;
    ASSERT_TRUE(DB.SetCameraParams(Camera, C, 0, true));
    EXPECT_DOUBLE_EQ(Camera->Props.EyePos[0], 12.5);
    // Setting the parameters this way updates the saved properties along with the current ones.
    EXPECT_DOUBLE_EQ(Camera->SavedCamProps.EyePos[0], 12.5);
    ASSERT_TRUE(DB.GetLightParams(static_cast<VrnDspDbObjectLightClass *>(Light), &L));
}

/* The selection folder borrows: the nodes keep their places and objects, */
/* a new set replaces the old, and a member deleted meanwhile is dropped  */
/* unread when the folder is refilled.                                     */
TEST_F(NodeOpsTest, TheSelectionFolderBorrowsItsNodesAndObjects)
{
    VrnDspDbObjectClass *Other = DB.PlaceGeometry(IPGenPtObject("Pb", 0, 0, 0, nullptr), nullptr, -1, false);
    // The order of the nodes given is kept, although Leaf comes before Other in the scene.
    VrnDspDbObjectClass *Sel = DB.SetSelectionFolder({Other, Leaf});
    ASSERT_EQ(Sel, DB.SelectionFolder);
    EXPECT_STREQ(Sel->Obj->ObjName, "SelectionFolder");
    ASSERT_EQ(Sel->NumChildren(), 2);
    EXPECT_EQ(Sel->Child(0), Other);
    EXPECT_EQ(Sel->Child(1), Leaf);
    ASSERT_EQ(IPListObjectLength(Sel->Obj), 2);
    // The folder's list holds the very objects of the nodes and not copies, so emptying the folder
    // must not free them.
    EXPECT_EQ(IPListObjectGet(Sel->Obj, 0), Other->Obj);
    EXPECT_EQ(IPListObjectGet(Sel->Obj, 1), Leaf->Obj);
    // A node listed here keeps its real parent, so the Parent of a child of the selection folder
    // is not that folder.
    EXPECT_EQ(Other->Parent, S->GeomRoot);
    EXPECT_EQ(S->GeomRoot->FindById(Leaf->UniqueId), Leaf);

    // The selection folder still lists Other at this point, so the refill must not look into its
    // old members.
    delete Other;
    Sel = DB.SetSelectionFolder({Leaf});
    ASSERT_EQ(Sel->NumChildren(), 1);
    EXPECT_EQ(Sel->Child(0), Leaf);
    ASSERT_EQ(IPListObjectLength(Sel->Obj), 1);
    EXPECT_EQ(IPListObjectGet(Sel->Obj, 0), Leaf->Obj);
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(std::string(Leaf->Obj->ObjName).rfind("Pa_#", 0), 0u) << "the object lives on in its own node";
}
