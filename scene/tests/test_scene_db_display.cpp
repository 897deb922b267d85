/* The database's own display objects: the temporary-display list, the     */
/* list controllers, the grid, the axes choice, the scene posed at a time  */
/* and display properties applied to groups of nodes.                      */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "SceneTestSupport.h"
#include "VrnDB.h"
#include "VrnDspAttrIds.h"
#include "VrnDspConfig.h"
#include "VrnDspKeyFrameAnim.h"
#include "vorn/attribut.h"
#include "vorn/bsp_lib.h"
#include "vorn/cagd_lib.h"
#include "vorn/ip_obj.h"
#include "vorn/mat_lib.h"

namespace {

// Gives each test its own database with one active scene, "Main". Tests add nodes through AddPoint
// or directly through DB, then call a database operation and look at the nodes, their matrices and
// their properties.
class DbDisplayTest : public SceneTest {
protected:
    VrnDBClass DB;
    VrnDspDbObjectSceneClass *Scene = nullptr;
    void SetUp() override
    {
        SceneTest::SetUp();
        // Set before the scene is added, and pointing to a folder that should not exist, so that
        // no application objects are found there. DB itself is already constructed at this point.
        VrnDspGlblSettings.Main.AppObjectsDir = "/nonexistent-objects";
        Scene = DB.AddScene("Main", 0);
        DB.SetActiveScene(Scene);
    }
    // The node is found again by its name, so a name must be used once per test; otherwise an
    // earlier node could come back.
    VrnDspDbObjectClass *AddPoint(const char *Name, double x = 0, double y = 0, double z = 0)
    {
        DB.AddKernelObject(IPGenPtObject(Name, x, y, z, nullptr), VRN_DSP_KIND_GEOMETRY, Scene);
        return DB.FindObjectByName(Name, false, true, false);
    }
};

// The node is made without a parent and is not in the database until the test hands it over, for
// instance with AppendTempObject.
VrnDspDbObjectClass *TempNode(const char *Name)
{
    return new VrnDspDbObjectClass(IPGenPtObject(Name, 0, 0, 0, nullptr), VRN_DSP_KIND_GEOMETRY, nullptr, false, true);
}

// The checks do not stop at the first difference, so a failure lists each wrong entry with its row
// and column.
void ExpectMatNear(const VrnMatType A, const VrnMatType B, const char *What)
{
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++)
            EXPECT_NEAR(A[i][j], B[i][j], 1e-9) << What << " [" << i << "][" << j << "]";
}

// Sorting by x, then y, then z makes the result independent of the start vertex and the direction
// of the outline. The polygon must have at least one vertex, as the first is read before the test
// for the end.
std::vector<std::array<double, 3>> Vertices(const IPPolygonStruct *Pl)
{
    std::vector<std::array<double, 3>> V;
    const IPVertexStruct *v = Pl->PVertex;
    do {
        V.push_back({v->Coord[0], v->Coord[1], v->Coord[2]});
        v = v->Pnext;
    } while (v != nullptr && v != Pl->PVertex);
    std::sort(V.begin(), V.end());
    return V;
}

} // namespace

TEST_F(DbDisplayTest, TemporaryObjectsAreFoundAndRemovedByTheRules)
{
    // One node for each rule of RemoveAllTempObjects: a plain one that goes, a selected one that
    // stays, one that goes but leaves its object behind, and one without an object that stays.
    VrnDspDbObjectClass *Plain = TempNode("Preview"), *Selected = TempNode("Cursor"), *Kept = TempNode("Kept");
    auto *Empty = new VrnDspDbObjectClass(nullptr, VRN_DSP_KIND_GEOMETRY, nullptr, true, true);
    // Taken now because the node is gone by the time the object is checked and freed.
    IPObjectStruct *KeptObj = Kept->Obj;
    AttrIDSetObjectIntAttrib(KeptObj, VRN_DSP_ATTR_KEEP, 1);
    Selected->SelectionState = 3;
    // Plain is appended twice, yet the list must hold four entries: appending a node already in it
    // changes nothing.
    for (VrnDspDbObjectClass *n : {Plain, Selected, Kept, Empty, Plain})
        DB.AppendTempObject(n);
    ASSERT_EQ(DB.TempObjects.size(), 4u);

    /* Shown objects are found by name only when temporaries are asked for. */
    EXPECT_EQ(DB.FindObjectByName("preview", false, false, false), nullptr);
    // The node is called "Preview", so the match also shows that case is ignored here.
    EXPECT_EQ(DB.FindObjectByName("preview", false, false, true), Plain);
    EXPECT_TRUE(DB.IsTempObject(Kept));

    VrnDspDbObjectClass Stranger(nullptr, VRN_DSP_KIND_GEOMETRY, nullptr, true, true);
    // A node that was never appended is refused with false, and being a local variable it must not
    // be released.
    EXPECT_FALSE(DB.RemoveTempObject(&Stranger, true));

    DB.RemoveAllTempObjects();
    /* Exactly the selected node and the one without an object stay. */
    EXPECT_EQ(DB.TempObjects, (std::vector<VrnDspDbObjectClass *>{Selected, Empty}));
    /* The kept object outlives its node and forgets it. */
    EXPECT_EQ(AttrIDFindAttribute(KeptObj->AttrList, VRN_DSP_ATTR_NODE), nullptr);
    EXPECT_STREQ(KeptObj->ObjName, "Kept");
    IPFreeObject(KeptObj);

    /* Without release the object is handed back to its owner. */
    Selected->SelectionState = 0;
    // The pointer is saved before the removal, as the object becomes the test's to free and can no
    // longer be reached through the node.
    IPObjectStruct *CursorObj = Selected->Obj;
    EXPECT_TRUE(DB.RemoveTempObject(Selected, false));
    EXPECT_EQ(VrnDspNodeOfObject(CursorObj), nullptr);
    IPFreeObject(CursorObj);
    EXPECT_EQ(DB.TempObjects, (std::vector<VrnDspDbObjectClass *>{Empty}));
}

TEST_F(DbDisplayTest, TemporaryNamesAreComparedListByList)
{
    /* A later top-level node wins over an earlier node's child. */
    auto *Outer = new VrnDspDbObjectClass(IPGenListObject("Outer", IPGenPtObject("Dup", 0, 0, 0, nullptr), nullptr),
                                          VRN_DSP_KIND_GEOMETRY, nullptr, true, true);
    ASSERT_EQ(Outer->NumChildren(), 1);
    // The name is read from the child instead of written out, so both nodes carry exactly the same
    // name.
    const std::string Name = Outer->Child(0)->GetName();
    VrnDspDbObjectClass *Top = TempNode(Name.c_str());
    DB.AppendTempObject(Outer);
    DB.AppendTempObject(Top);
    // Outer comes first in the list, so a search that went down into each node before moving on
    // would return its child. The whole top level must be compared first.
    EXPECT_EQ(DB.FindObjectByName(Name.c_str(), false, false, true), Top);
    ASSERT_TRUE(DB.RemoveTempObject(Top, true));
    // With Top gone the child is the only match left, which shows that children are searched after
    // all.
    EXPECT_EQ(DB.FindObjectByName(Name.c_str(), false, false, true), Outer->Child(0));
}

TEST_F(DbDisplayTest, ListControllersKeepTheEditorsObjects)
{
    VrnDspDbObjectClass *Row = TempNode("Row1");
    // Kept because dropping the controllers takes the node away, while the object must live on.
    IPObjectStruct *RowObj = Row->Obj;
    DB.AddListController(Row);
    // Adding the controller puts the keep mark on the object. That mark lets the object survive
    // the removal below.
    EXPECT_EQ(AttrIDGetObjectIntAttrib(RowObj, VRN_DSP_ATTR_KEEP), 1);
    ASSERT_EQ(DB.ListControllers.size(), 1u);
    /* Resetting a plain node's matrix leaves the controllers; resetting  */
    /* the edited one drops its editor record and them.                   */
    VrnDspDbObjectClass *Plain = AddPoint("Plain"), *Edited = AddPoint("Edited");
    // This attribute alone makes Edited count as being edited; Plain lacks it.
    AttrIDSetObjectIntAttrib(Edited->Obj, VRN_DSP_ATTR_EDIT_RECORD, 1);
    DB.ResetObjectMatrix(Plain, false);
    EXPECT_EQ(DB.ListControllers.size(), 1u);
    DB.ResetObjectMatrix(Edited, false);
    EXPECT_TRUE(DB.ListControllers.empty());
    EXPECT_EQ(AttrIDFindAttribute(Edited->Obj->AttrList, VRN_DSP_ATTR_EDIT_RECORD), nullptr);
    // Two matrices were reset but the message came once, so the plain reset is silent.
    EXPECT_EQ(Sink.Count("Reset object matrix was applied to an object with transformer controller"), 1);
    EXPECT_EQ(VrnDspNodeOfObject(RowObj), nullptr);
    IPFreeObject(RowObj);
}

TEST_F(DbDisplayTest, GridHasOneRectanglePerPlaneSwitchedOn)
{
    ASSERT_NE(DB.Grid, nullptr);
    EXPECT_EQ(DB.Grid->Kind, static_cast<unsigned int>(VRN_DSP_KIND_GRID));
    EXPECT_STREQ(DB.Grid->Obj->ObjName, "Grid");
    // Before the first rebuild the grid object exists but holds no polygons.
    EXPECT_EQ(DB.Grid->Obj->U.Pl, nullptr);

    VrnDspGridShadowPropsStruct &G = DB.GridShadow;
    // Each rectangle is two opposite corners, x, y, z and again x, y, z, with the plane's fixed
    // coordinate the same in both: z = -0.5 for XY, y = 0.25 for XZ and x = 0.1 for YZ.
    const double XY[6] = {1, 2, -0.5, -1, -2, -0.5}, XZ[6] = {3, 0.25, 1, -3, 0.25, -1},
                 YZ[6] = {0.1, 4, 5, 0.1, -4, -5};
    std::copy(XY, XY + 6, G.PlaneRect[0]);
    std::copy(XZ, XZ + 6, G.PlaneRect[1]);
    std::copy(YZ, YZ + 6, G.PlaneRect[2]);
    // The order matters: the last case leaves all three planes on for the checks after the loop.
    // The two single-plane cases in a row show that a rebuild replaces the old polygons, since
    // adding to them would give 2.
    struct {
        unsigned char XY, XZ, YZ;
        int Polygons;
    } Cases[] = {{0, 0, 0, 0}, {1, 0, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, 3}};
    for (auto &c : Cases) {
        G.PlaneOn[0] = c.XY;
        G.PlaneOn[1] = c.XZ;
        G.PlaneOn[2] = c.YZ;
        DB.RebuildGridGeometry();
        int n = 0;
        for (const IPPolygonStruct *Pl = DB.Grid->Obj->U.Pl; Pl != nullptr; Pl = Pl->Pnext)
            n++;
        EXPECT_EQ(n, c.Polygons);
    }
    /* All three: the box spans every rectangle; the last plane (YZ) comes first. */
    const IPObjectStruct *O = DB.Grid->Obj;
    // BBox[0] is the minimum and BBox[1] the maximum. The smallest x, -3, comes from the XZ
    // rectangle; y = 4 and z = -5 and 5 come from YZ.
    EXPECT_DOUBLE_EQ(O->BBox[0][0], -3);
    EXPECT_DOUBLE_EQ(O->BBox[1][1], 4);
    EXPECT_DOUBLE_EQ(O->BBox[0][2], -5);
    EXPECT_DOUBLE_EQ(O->BBox[1][2], 5);
    using P = std::array<double, 3>;
    EXPECT_EQ(Vertices(O->U.Pl), (std::vector<P>{{0.1, -4, -5}, {0.1, -4, 5}, {0.1, 4, -5}, {0.1, 4, 5}}));
    EXPECT_EQ(Vertices(O->U.Pl->Pnext), (std::vector<P>{{-3, 0.25, -1}, {-3, 0.25, 1}, {3, 0.25, -1}, {3, 0.25, 1}}));
    EXPECT_EQ(Vertices(O->U.Pl->Pnext->Pnext),
              (std::vector<P>{{-1, -2, -0.5}, {-1, 2, -0.5}, {1, -2, -0.5}, {1, 2, -0.5}}));

    // The two calls must stay in this order because the flag alternates: the first returns false
    // with SnapToGrid 1 in the saved settings, the second returns true with 0 in the live ones.
    EXPECT_FALSE(DB.ToggleGridShadowFlag());
    EXPECT_EQ(DB.SavedGridShadow.SnapToGrid, 1);
    EXPECT_TRUE(DB.ToggleGridShadowFlag());
    EXPECT_EQ(DB.GridShadow.SnapToGrid, 0);
}

TEST_F(DbDisplayTest, AxesSettingsChooseScaleAndShowOneAxes)
{
    IPObjectStruct *Set = IPGenListObject("Axes", IPGenPtObject("AxesA", 0, 0, 0, nullptr), nullptr);
    IPListObjectAppend(Set, IPGenPtObject("AxesB", 0, 0, 0, nullptr));
    auto *Axes = new VrnDspDbObjectClass(Set, VRN_DSP_KIND_AXES, nullptr, true, false);
    ASSERT_TRUE(Scene->GeomRoot->AddChild(Axes, false));
    std::vector<VrnDspDbObjectClass *> Nodes = DB.AxesNodes();
    // The list holding the two axes is not counted; only its members are.
    ASSERT_EQ(Nodes.size(), 2u);

    VrnMatType Unit, Twice;
    MatGenUnitMat(Unit);
    // The factor is 2.5, whatever the name Twice suggests, and must equal S.Scale below.
    MatGenMatUnifScale(2.5, Twice);
    VrnDspAxesPropsStruct S;
    VrnDspAxesPropsInit(&S);
    S.AxesIndex = 1;
    S.Scale = 2.5;
    // Only the chosen axes take the scale and are shown. The other one keeps its unit matrix and
    // is hidden.
    DB.ActivateAxes(S);
    ExpectMatNear(Nodes[1]->Matrix, Twice, "active axes");
    ExpectMatNear(Nodes[0]->Matrix, Unit, "other axes");
    EXPECT_TRUE(Nodes[1]->CurrentProps.Visible.GetValue());
    EXPECT_FALSE(Nodes[0]->CurrentProps.Visible.GetValue());

    /* Hidden by the settings; an index past the end changes nothing. */
    S.Visible = 0;
    DB.ActivateAxes(S);
    EXPECT_FALSE(Nodes[1]->CurrentProps.Visible.GetValue());
    // Two nodes have indices 0 and 1, so 2 is the first index out of range. Visibility and scale
    // both differ from the current state, so a call that wrongly touched the axes would show in
    // one of the checks.
    S.AxesIndex = 2;
    S.Visible = 1;
    S.Scale = 7;
    DB.ActivateAxes(S);
    EXPECT_FALSE(Nodes[1]->CurrentProps.Visible.GetValue());
    ExpectMatNear(Nodes[1]->Matrix, Twice, "unchanged axes");
}

TEST_F(DbDisplayTest, SceneAnimationPosesKeyFramedNodesAtTheTime)
{
    const VrnDspKeyFrameStruct K0 = KF(0, 0, 0, 0, 0, 0, 0, 1), K1 = KF(2, 30, -20, 60, 2, 4, 6, 1);
    // The same poses must come out whether the rotation is interpolated as quaternions or as
    // angles. Each pass uses its own node name, since the first node is still in the scene during
    // the second pass.
    for (bool Quaternions : {true, false}) {
        VrnDspDbObjectClass *Node = AddPoint(Quaternions ? "Mover" : "AngleMover");
        ASSERT_NE(Node, nullptr);
        VrnDspKeyFrameAnimStruct Anim("transform", Node);
        // Linear interpolation is what makes the midpoint below exact.
        Anim.PiecewiseLinear = 1;
        Anim.QuaternionRot = Quaternions;
        ASSERT_TRUE(Anim.InsertKeyFrame(K0, nullptr, true));
        ASSERT_TRUE(Anim.InsertKeyFrame(K1, nullptr, true));
        VrnDspDbObjectClass::SetKeyFrames(Node, &Anim);

        /* At the key times the node stands exactly at its key poses. */
        for (const VrnDspKeyFrameStruct *k : {&K0, &K1}) {
            DB.EvalSceneAnimation(k->Time);
            VrnMatType Got, Want;
            Node->GetObjectMatrix(Got);
            VrnDspKeyFrameMatrixOf(*k, Want);
            ExpectMatNear(Got, Want, Quaternions ? "quaternion pose" : "angle pose");
        }
        /* Half way the translation is the midpoint of the keys'; before  */
        /* the first key the animation holds its first pose.              */
        DB.EvalSceneAnimation(1.0);
        // Evaluating the scene must also pass the time on to the host.
        EXPECT_DOUBLE_EQ(Host.Time, 1.0);
        VrnMatType M;
        Node->GetObjectMatrix(M);
        // Row 3 of the matrix holds the translation. Time 1 is half way between the keys at 0 and
        // 2, so (0, 0, 0) and (2, 4, 6) give (1, 2, 3).
        EXPECT_NEAR(M[3][0], 1, 1e-9);
        EXPECT_NEAR(M[3][1], 2, 1e-9);
        EXPECT_NEAR(M[3][2], 3, 1e-9);
        // The first key has no rotation, no translation and scale 1, so holding its pose means a
        // unit matrix.
        DB.EvalSceneAnimation(-5);
        Node->GetObjectMatrix(M);
        VrnMatType Unit;
        MatGenUnitMat(Unit);
        ExpectMatNear(M, Unit, "before the first key");
    }
}

TEST_F(DbDisplayTest, SceneAnimationComposesDownListsAndSetsAnimatedColours)
{
    /* A group moving by (0, 0, 4) over [0, 1] carries its member along. */
    DB.AddKernelObject(IPGenListObject("Group", IPGenPtObject("Member", 0, 0, 0, nullptr), nullptr),
                       VRN_DSP_KIND_GEOMETRY, Scene);
    VrnDspDbObjectClass *Group = DB.FindObjectByName("Group", false, true, false);
    ASSERT_NE(Group, nullptr);
    ASSERT_EQ(Group->NumChildren(), 1);
    const double P0[3] = {0, 0, 0}, P1[3] = {0, 0, 4};
    IPObjectStruct *Move = LinearCurve(3, P0, P1);
    IPSetObjectName(Move, "MOV_XYZ");
    AttrIDSetObjectObjAttrib(Group->Obj, VRN_DSP_ATTR_ANIM_CURVES, IPGenListObject("Anim", Move, nullptr), false);

    /* A face colour animated from red to blue. */
    VrnDspDbObjectClass *Lamp = AddPoint("Lamp");
    const double Red[3] = {1, 0, 0}, Blue[3] = {0, 0, 1};
    IPObjectStruct *Crv = LinearCurve(3, Red, Blue);
    ASSERT_TRUE(Lamp->CurrentProps.FFaceClr.SetCurve(Crv));
    // The test frees its curve before evaluating, so the property must not depend on this object
    // any more.
    IPFreeObject(Crv);
    // HasAnimatedProps is a stored flag and has to be worked out again after a curve is set.
    Lamp->UpdateHasAnimatedProps();
    ASSERT_TRUE(Lamp->HasAnimatedProps);

    DB.EvalSceneAnimation(0.25);
    VrnMatType M;
    Group->Child(0)->GetObjectMatrix(M);
    // The member has no animation of its own. Its z of 4 * 0.25 = 1 comes entirely from the
    // group's matrix.
    EXPECT_NEAR(M[3][2], 1.0, 1e-9);
    EXPECT_TRUE(Group->Child(0)->GetSetLstNeedsUpd(255));
    // Starting at -1, which is no valid colour value, keeps a component that was never written
    // from passing as 0.
    int r = -1, g = -1, b = -1;
    ASSERT_TRUE(AttrIDGetObjectRGBColor(Lamp->Obj, &r, &g, &b));
    // At 0.25 the red is 0.75 * 255 = 191.25 and the blue 0.25 * 255 = 63.75. The tolerance of 1
    // accepts either rounding or cutting off.
    EXPECT_NEAR(r, 191, 1);
    EXPECT_EQ(g, 0);
    EXPECT_NEAR(b, 64, 1);

    DB.EvalSceneAnimation(1.0);
    ASSERT_TRUE(AttrIDGetObjectRGBColor(Lamp->Obj, &r, &g, &b));
    EXPECT_EQ(r, 0);
    EXPECT_EQ(b, 255);
}

TEST_F(DbDisplayTest, ObjectPropertiesApplyToTheChosenNodes)
{
    VrnDspDbObjectClass *A = AddPoint("A"), *B = AddPoint("B"), *C = AddPoint("C");
    DB.AddKernelObject(IPGenListObject("Folder", IPGenPtObject("Inner", 0, 0, 0, nullptr), nullptr),
                       VRN_DSP_KIND_GEOMETRY, Scene);
    VrnDspDbObjectClass *Folder = DB.FindObjectByName("Folder", false, true, false);
    ASSERT_NE(Folder, nullptr);
    ASSERT_EQ(Folder->NumChildren(), 1);
    VrnDspDbObjectClass *Inner = Folder->Child(0);
    const int Wire = VrnDspOglPropIdByName("DrwWrfrm");
    // The id must be a real one: -1 means the whole set of properties in the calls further down.
    ASSERT_GE(Wire, 0);

    VrnDspOglObjPropsStruct Value(IP_OBJ_POLY, nullptr);
    // All switches start off, so one found on later was turned on by a call under test.
    for (VrnDspDbObjectClass *n : {A, B, C, Inner})
        n->CurrentProps.DrwWrfrm.Value = 0;
    Value.DrwWrfrm.Value = 1;
    DB.ApplyObjPropsToObjects(Wire, {A, B}, &Value, false);
    EXPECT_TRUE(A->GetDrwWrfrm());
    EXPECT_TRUE(B->GetDrwWrfrm());
    // Neither C nor Inner was in the list, so both must stay as they were.
    EXPECT_FALSE(C->GetDrwWrfrm());
    EXPECT_FALSE(Inner->GetDrwWrfrm());

    /* A folder alone stands for its subtree. */
    DB.ApplyObjPropsToObjects(Wire, {Folder}, &Value, false);
    EXPECT_TRUE(Inner->GetDrwWrfrm());

    /* The whole set: kept with save, restored without. */
    DB.ApplyObjPropsToObjects(-1, {A}, nullptr, true);
    // A's wireframe switch was turned on by the first call, so the saved copy must hold 1.
    EXPECT_EQ(A->SavedProps.DrwWrfrm.Value, 1);
    // The saved values are made to differ from B's current ones, otherwise a restore that did
    // nothing would pass.
    B->SavedProps.DrwWrfrm.Value = 0;
    B->SavedProps.FFaceClr.Value = VrnDspRGBAColourStruct{0, 255, 0, 255, 1};
    DB.ApplyObjPropsToObjects(-1, {B}, nullptr, false);
    EXPECT_FALSE(B->GetDrwWrfrm());
    int r = -1, g = -1, b = -1;
    // Restoring must do more than copy the properties: the saved green also has to reach the
    // kernel object's colour attribute.
    ASSERT_TRUE(AttrIDGetObjectRGBColor(B->Obj, &r, &g, &b));
    EXPECT_EQ(g, 255);
    EXPECT_EQ(r, 0);
}
