/*
 * Exercises a display node on its own, from naming to matrices, properties and animation, with
 * small objects built in memory. A test hands an object to a node, changes the node through its
 * methods, and then compares both the node's fields and the wrapped object, since the two have to
 * stay in step. Most expected numbers can be worked out by hand from the coordinates given. The
 * fixture's Sink collects messages and its Host supplies the current time. Nodes made with new are
 * deleted in the test or left to a parent, and plain objects outside a node are freed by hand.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "SceneTestSupport.h"
#include "VrnDspAttrIds.h"
#include "VrnDspUniqueNames.h"
#include "vorn/attribut.h"
#include "vorn/bsp_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/ip_obj.h"
#include "vorn/mat_lib.h"

namespace {

/* A polyline through the points, as a poly object. */
IPObjectStruct *Polyline(const char *Name, std::initializer_list<std::array<double, 3>> Pts)
{
    // Tail points at the link to fill next, so vertices are appended in the order given without a
    // special case for the first. An empty list leaves Head null.
    IPVertexStruct *Head = nullptr, **Tail = &Head;
    for (auto &p : Pts) {
        *Tail = IPAllocVertex2(nullptr);
        for (int i = 0; i < 3; i++)
            (*Tail)->Coord[i] = p[i];
        Tail = &(*Tail)->Pnext;
    }
    IPObjectStruct *PObj = IPGenPOLYLINEObject(IPAllocPolygon(0, Head, nullptr));
    IPSetObjectName(PObj, Name);
    return PObj;
}

// Takes p through the node's object matrix as a row vector, so translations sit in row 3 of the
// matrix. The flag returned by GetObjectMatrix is not looked at; callers apply a transform first.
void Map(const VrnDspDbObjectClass *n, const VrnPtType p, VrnPtType Out)
{
    VrnMatType M;
    n->GetObjectMatrix(M);
    MatMultPtby4by4(Out, p, M);
}

} // namespace

using NodeTest = SceneTest;

TEST_F(NodeTest, GeometryNodesTakeUniqueNames)
{
    // Declared before the nodes that name it as parent, so it is destroyed after them.
    VrnDspDbObjectClass Folder(nullptr, VRN_DSP_KIND_GEOMETRY, nullptr, true, true);
    // The same call is repeated after Named is built and must give exactly one more, although
    // Named takes its ID, 42, from the digits in its name.
    int Counter = VrnDspSetUniqueIdCounter(0);
    VrnDspDbObjectClass Named(IPGenPtObject("Ball_#000042", 0, 0, 0, nullptr), VRN_DSP_KIND_GEOMETRY, &Folder, false,
                              false);
    EXPECT_EQ(Named.UniqueId, 42);
    EXPECT_STREQ(Named.GetName(), "Ball_#000042");
    EXPECT_EQ(VrnDspSetUniqueIdCounter(0), Counter + 1);

    // An object without a name gets NONE as the base of its unique name; below, "Cone" is kept as
    // the base and the ID is added to it.
    VrnDspDbObjectClass Unnamed(IPGenPtObject(nullptr, 0, 0, 0, nullptr), VRN_DSP_KIND_GEOMETRY, &Folder, false, false);
    EXPECT_EQ(std::string(Unnamed.GetName()), VrnDspMakeUniqueName("NONE", Unnamed.UniqueId));

    VrnDspDbObjectClass Plain(IPGenPtObject("Cone", 0, 0, 0, nullptr), VRN_DSP_KIND_GEOMETRY, &Folder, false, false);
    EXPECT_EQ(std::string(Plain.GetName()), VrnDspMakeUniqueName("Cone", Plain.UniqueId));
    EXPECT_EQ(VrnDspNodeOfObject(Plain.Obj), &Plain);

    // With the last constructor argument true no ID is given out: the name stays as it was and
    // UniqueId is 0. Many tests below use this to keep names predictable.
    VrnDspDbObjectClass NoId(IPGenPtObject("Cone", 0, 0, 0, nullptr), VRN_DSP_KIND_GEOMETRY, &Folder, false, true);
    EXPECT_STREQ(NoId.GetName(), "Cone");
    EXPECT_EQ(NoId.UniqueId, 0);
    // With no object to ask, GetName falls back to a title for the node's kind, while
    // GetName(true) reports the object's own name, here an empty one.
    VrnDspDbObjectClass Empty(nullptr, VRN_DSP_KIND_CAMERAS, nullptr, true, true);
    EXPECT_STREQ(Empty.GetName(), "Cameras");
    EXPECT_STREQ(Empty.GetName(true), "");
}

/* Copies of an object carry its back-pointer; only the object itself has */
/* the node as its wrapper, and a deleted node is nobody's.                */
TEST_F(NodeTest, OnlyTheWrappedObjectItselfHasTheNode)
{
    // Allocated with new because the node has to die before the copy does.
    auto *Node =
        new VrnDspDbObjectClass(IPGenPtObject("W", 0, 0, 0, nullptr), VRN_DSP_KIND_GEOMETRY, nullptr, false, false);
    IPObjectStruct *Copy = IPCopyObject(nullptr, Node->Obj, true);
    EXPECT_EQ(VrnDspNodeOfObject(Node->Obj), Node);
    EXPECT_EQ(VrnDspNodeOfObject(Copy), nullptr);
    EXPECT_EQ(VrnDspBackPointerNode(Copy), Node);
    delete Node;
    // The copy still carries its back-pointer here, so both lookups must notice that the node is
    // gone and not hand out a dangling pointer.
    EXPECT_EQ(VrnDspNodeOfObject(Copy), nullptr);
    EXPECT_EQ(VrnDspBackPointerNode(Copy), nullptr);
    IPFreeObject(Copy);
}

// Checks the step factors of the default fineness against a reference node of extent 1. The cases
// sit on and beside the steps: 10 already gives factor 10, while 9.5 still gives 1. Both the
// current and the saved properties must be scaled.
TEST_F(NodeTest, LargeObjectsGetCoarserFineness)
{
    struct {
        double Extent, Factor;
    } Cases[] = {{400, 1000}, {250, 100}, {10, 10}, {9.5, 1}};
    for (auto &c : Cases) {
        VrnDspDbObjectClass Ref(Polyline("L", {{0, 0, 0}, {1, 0, 0}}), VRN_DSP_KIND_GEOMETRY, nullptr, false, true);
        // The second point is at height 1, so the x side is the longest one of the box and equals
        // the extent under test.
        VrnDspDbObjectClass n(Polyline("L", {{0, 0, 0}, {c.Extent, 1, 0}}), VRN_DSP_KIND_GEOMETRY, nullptr, false,
                              true);
        EXPECT_DOUBLE_EQ(n.GetBBoxExtent(), c.Extent);
        EXPECT_NEAR(n.CurrentProps.RelPgnFnns.Value, Ref.CurrentProps.RelPgnFnns.Value * c.Factor, 1e-12) << c.Extent;
        EXPECT_NEAR(n.SavedProps.RelPlnFnns.Value, Ref.SavedProps.RelPlnFnns.Value * c.Factor, 1e-12) << c.Extent;
    }
}

TEST_F(NodeTest, TreeOfAListObject)
{
    IPObjectStruct *List = IPGenListObject("Group", nullptr, nullptr);
    IPListObjectAppend(List, IPGenPtObject("P1", 1, 0, 0, nullptr));
    IPListObjectAppend(List, Polyline("L1", {{0, 0, 0}, {1, 1, 1}}));
    // The constructor builds a child node for each list member. The children wrap the members
    // themselves, not copies, so a change through a child is seen in the list.
    auto *Group = new VrnDspDbObjectClass(List, VRN_DSP_KIND_GEOMETRY, nullptr, false, false);
    ASSERT_EQ(Group->NumChildren(), 2);
    EXPECT_EQ(Group->Child(0)->Obj, IPListObjectGet(List, 0));
    EXPECT_EQ(Group->Child(1)->Parent, Group);
    EXPECT_EQ(Group->Child(1)->Root, Group);

    /* A leaf refuses children; a list appends the child's object. */
    auto *Extra =
        new VrnDspDbObjectClass(IPGenPtObject("P2", 0, 0, 0, nullptr), VRN_DSP_KIND_GEOMETRY, nullptr, false, false);
    // A refused child stays with the caller, which is why Extra can be added to the group right
    // after.
    EXPECT_FALSE(Group->Child(1)->AddChild(Extra, false));
    EXPECT_EQ(Sink.Count("Attempt to add a child to a leaf node ignored.\n"), 1);
    EXPECT_TRUE(Group->AddChild(Extra, false));
    EXPECT_EQ(IPListObjectLength(List), 3);
    EXPECT_EQ(IPListObjectGet(List, 2), Extra->Obj);
    EXPECT_EQ(Group->FindById(Extra->UniqueId), Extra);
    // GetName(true) gives the child's own object name, with the ID added at construction, so the
    // search can only match that child.
    EXPECT_EQ(Group->FindDescendantByName(Group->Child(0)->GetName(true)), Group->Child(0));

    std::vector<VrnDspDbObjectClass *> Leaves;
    Group->CollectLeaves(Leaves);
    EXPECT_EQ(Leaves.size(), 3u);

    /* The copy's members copy the source's, each with its own ID and name. */
    VrnDspDbObjectClass *Copy = Group->Clone();
    ASSERT_EQ(Copy->NumChildren(), 3);
    for (int i = 0; i < 3; i++) {
        EXPECT_NE(Copy->Child(i)->UniqueId, Group->Child(i)->UniqueId);
        EXPECT_NE(Copy->Child(i)->Obj, Group->Child(i)->Obj);
        // The number written in the name and the UniqueId field must agree after copying, or a
        // lookup by one would disagree with the other.
        EXPECT_EQ(VrnDspParseUniqueId(Copy->Child(i)->GetName(true)), Copy->Child(i)->UniqueId);
    }
    delete Copy;

    /* Unlinking keeps the object alive and out of the list. */
    VrnDspDbObjectClass *First = Group->Child(0);
    First->Unlink();
    EXPECT_EQ(Group->NumChildren(), 2);
    EXPECT_EQ(IPListObjectLength(List), 2);
    EXPECT_EQ(First->UniqueId, -1);
    EXPECT_EQ(First->Root, nullptr);
    // After Unlink the group no longer reaches First, so it is deleted separately; the ID of -1
    // and the null Root mark it as outside any tree.
    delete First;
    /* Deleting the list node frees the list once, with its members. */
    delete Group;
}

// Shows which part of the centre counts. The x and y of the centre are used, but its z is not:
// rotations and scalings act about the plane z = 0.
TEST_F(NodeTest, TransformsAboutACentre)
{
    VrnDspDbObjectClass n(IPGenPtObject("P", 0, 0, 0, nullptr), VRN_DSP_KIND_GEOMETRY, nullptr, false, true);
    VrnMatType M;
    // A fresh node has no matrix of its own to report, hence false.
    EXPECT_FALSE(n.GetObjectMatrix(M));
    const VrnVecType Z = {0, 0, 1}, X = {1, 0, 0};
    const VrnPtType C = {1, 1, 5};
    // The axis is the vertical line through (1, 1), so points on it stay put at any z. The point
    // (2, 1, 0) lies one unit along x from the axis and turns to one unit along y, giving (1, 2,
    // 0).
    n.ApplyTransform(VRN_DSP_TRANSFORM_ROTATE, Z, C, 90);
    for (double z : {-3.0, 0.0, 5.0}) {
        VrnPtType p = {1, 1, z}, q;
        Map(&n, p, q);
        EXPECT_NEAR(q[0], 1, 1e-12);
        EXPECT_NEAR(q[1], 1, 1e-12);
        EXPECT_NEAR(q[2], z, 1e-12);
    }
    VrnPtType p = {2, 1, 0}, q;
    Map(&n, p, q);
    EXPECT_NEAR(q[0], 1, 1e-12);
    EXPECT_NEAR(q[1], 2, 1e-12);

    n.ResetMatrix();
    n.ApplyTransform(VRN_DSP_TRANSFORM_ROTATE, X, C, 30);
    // The axis runs through y = 1, z = 0, so the first point is fixed. The second is 5 above it
    // and drops to 5 * cos 30, about 4.33. Had the centre's z of 5 been used, the second would be
    // the fixed one.
    VrnPtType Fixed = {7, 1, 0}, NotFixed = {7, 1, 5};
    Map(&n, Fixed, q);
    EXPECT_NEAR(q[1], 1, 1e-12);
    EXPECT_NEAR(q[2], 0, 1e-12);
    Map(&n, NotFixed, q);
    EXPECT_GT(std::fabs(q[2] - 5), 0.1);

    n.ResetMatrix();
    const VrnVecType Two = {2, 2, 2};
    const VrnPtType C3 = {0, 0, 3};
    n.ApplyTransform(VRN_DSP_TRANSFORM_SCALE, Two, C3, 0);
    VrnPtType a = {0, 0, 3};
    Map(&n, a, q);
    // Scaling by 2 about z = 0 takes 3 to 6; about the given centre at z = 3 the point would not
    // have moved.
    EXPECT_NEAR(q[2], 6, 1e-12);

    /* Compose on a unit matrix stores M; on a translation it multiplies. */
    VrnMatType T, S;
    n.ResetMatrix();
    MatGenMatTrans(1, 2, 3, T);
    n.SetMatrix(T, true);
    EXPECT_DOUBLE_EQ(n.Matrix[3][1], 2);
    MatGenMatUnifScale(2, S);
    // The new matrix is multiplied on the right, so it acts after the old one: the y shift of 2 is
    // scaled to 4. In the other order it would still be 2.
    n.SetMatrix(S, true);
    EXPECT_DOUBLE_EQ(n.Matrix[3][1], 4);
    EXPECT_DOUBLE_EQ(n.Matrix[0][0], 2);
    // A transform kind that is not known leaves the matrix alone; applied as a scaling it would
    // have made the shift 8.
    n.ApplyTransform(7, Two, C3, 0);
    EXPECT_DOUBLE_EQ(n.Matrix[3][1], 4);
}

/* The copy carries the node's full matrix, the animation's included; a   */
/* matrix within 1e-5 of the identity gives the object's coordinates      */
/* unchanged. The original stays where it is.                             */
TEST_F(NodeTest, TransformedCopiesCarryTheFullMatrix)
{
    VrnDspDbObjectClass n(IPGenPtObject("P", 1, 2, 3, nullptr), VRN_DSP_KIND_GEOMETRY, nullptr, false, true);
    // Each row gives the node's shift, the animation's shift and the point expected from (1, 2,
    // 3). In the last row both add up: 10 in x and 1 in z give (11, 2, 4). The row with 1e-6 is
    // under the identity tolerance, so even that small shift must not show.
    struct {
        VrnVecType Node, Anim;
        bool WithAnim;
        VrnPtType Expect;
    } Cases[] = {
        {{0, 0, 0}, {0, 0, 0}, false, {1, 2, 3}},
        {{1e-6, 0, 0}, {0, 0, 0}, false, {1, 2, 3}},
        {{10, -1, 0.5}, {0, 0, 0}, false, {11, 1, 3.5}},
        {{10, 0, 0}, {0, 0, 1}, true, {11, 2, 4}},
    };
    for (const auto &C : Cases) {
        VrnMatType T;
        MatGenMatTrans(C.Node[0], C.Node[1], C.Node[2], T);
        // False replaces the matrix instead of composing, so no row inherits the shift of the one
        // before.
        n.SetMatrix(T, false);
        if (C.WithAnim) {
            VrnMatType A;
            MatGenMatTrans(C.Anim[0], C.Anim[1], C.Anim[2], A);
            // Nothing in the loop takes this attribute off again, so the row with animation has to
            // be the last one.
            AttrIDSetObjectObjAttrib(n.Obj, VRN_DSP_ATTR_ANIM_MATRIX, IPGenMATObject(A), false);
        }
        IPObjectStruct *Copy = VrnDspDbObjectGetTransformedCopy(&n);
        ASSERT_NE(Copy, nullptr);
        // Even when no matrix applies the result is a separate object, which the caller frees.
        ASSERT_NE(Copy, n.Obj);
        ASSERT_EQ(Copy->ObjType, IP_OBJ_POINT);
        for (int i = 0; i < 3; i++) {
            EXPECT_NEAR(Copy->U.Pt[i], C.Expect[i], 1e-12) << C.Node[0] << " " << i;
            EXPECT_EQ(n.Obj->U.Pt[i], i + 1.0);
        }
        EXPECT_STREQ(Copy->ObjName, "P");
        IPFreeObject(Copy);
    }
    IPObjectStruct *Obj = n.Obj;
    // The object is taken away only to show that a node without one gives null, and is put back
    // before the node is destroyed.
    n.Obj = nullptr;
    EXPECT_EQ(VrnDspDbObjectGetTransformedCopy(&n), nullptr);
    n.Obj = Obj;
}

// Together the leaves span x from -1 to 3 and y from 0 to 2, so the middle is (1, 1). The longer
// side, 4, is fitted to the size 2 passed last, giving the scale 0.5. The z range from 5 to 7 is
// not centred.
TEST_F(NodeTest, CenteringMatrixFitsTheLeaves)
{
    IPObjectStruct *List = IPGenListObject("G", nullptr, nullptr);
    IPListObjectAppend(List, Polyline("A", {{-1, 0, 5}, {1, 2, 6}}));
    IPListObjectAppend(List, Polyline("B", {{0, 1, 6}, {3, 1, 7}}));
    VrnDspDbObjectClass n(List, VRN_DSP_KIND_GEOMETRY, nullptr, false, true);
    VrnMatType M, Expected, T, S;
    EXPECT_TRUE(n.ComputeCenteringMatrix(nullptr, M, false, false, false, 2));
    MatGenMatTrans(-1, -1, 0, T);
    MatGenMatUnifScale(0.5, S);
    // Translation comes first: x = 3 goes to 2 and then to 1, the edge of the fitted range.
    MatMultTwo4by4(Expected, T, S);
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++)
            EXPECT_NEAR(M[i][j], Expected[i][j], 1e-12) << i << j;
}

// These accessors return the value held before the call and store the new one only if it is valid.
// A rejected value therefore shows up in the next call, which still returns the earlier value.
TEST_F(NodeTest, SingleAccessorsAcceptOnlyValidValues)
{
    VrnDspDbObjectClass n(IPGenPtObject("P", 0, 0, 0, nullptr), VRN_DSP_KIND_GEOMETRY, nullptr, false, true);
    double Old = n.GetSetRelPtSize(VRN_DSP_NO_NEW_VALUE);
    EXPECT_DOUBLE_EQ(n.GetSetRelPtSize(0), Old);
    // Returning Old here proves that the 0 above was not stored; 2.5 is, as the next read shows.
    EXPECT_DOUBLE_EQ(n.GetSetRelPtSize(2.5), Old);
    EXPECT_DOUBLE_EQ(n.GetSetRelPtSize(VRN_DSP_NO_NEW_VALUE), 2.5);
    n.GetSetSpclPwr(128);
    EXPECT_DOUBLE_EQ(n.GetSetSpclPwr(128.5), 128);
    EXPECT_DOUBLE_EQ(n.GetSetSpclPwr(VRN_DSP_NO_NEW_VALUE), 128);
    n.GetSetSpclInt(0);
    n.GetSetSpclInt(-0.1);
    EXPECT_DOUBLE_EQ(n.GetSetSpclInt(VRN_DSP_NO_NEW_VALUE), 0);
    // For the flag accessors 255 only reads. The second call returns true because it reports the
    // state before it clears the flag.
    EXPECT_TRUE(n.GetSetLstNeedsUpd(255));
    EXPECT_TRUE(n.GetSetLstNeedsUpd(0));
    EXPECT_FALSE(n.GetSetLstNeedsUpd(255));
    bool Mesh = n.GetSetDrwCtMsh(0);
    EXPECT_EQ(n.GetSetDrwCtMsh(255), Mesh);
}

TEST_F(NodeTest, PropertiesApplyByIdAndFollowTheKernel)
{
    VrnDspDbObjectClass n(Polyline("L", {{0, 0, 0}, {1, 0, 0}}), VRN_DSP_KIND_GEOMETRY, nullptr, false, true);
    VrnDspOglObjPropsStruct P(1, nullptr);
    // Starting from the node's own values makes P differ from it just in what is set below.
    P.CopyFrom(n.CurrentProps);
    P.RelNumIsosU.Value = 17;
    P.RbPln.Value = 0;
    n.CurrentProps.RbPln.Value = 0;
    // Property 49 brings over the isoline count and also switches RbPln on, in the node and in P,
    // though both had it off. Applying it again changes nothing and returns false, as do the
    // unknown ID 66 and null properties.
    EXPECT_TRUE(n.SetOglProp(&P, 49, false));
    EXPECT_DOUBLE_EQ(n.CurrentProps.RelNumIsosU.Value, 17);
    EXPECT_TRUE(n.CurrentProps.RbPln.GetValue());
    EXPECT_TRUE(P.RbPln.GetValue());
    EXPECT_FALSE(n.SetOglProp(&P, 49, false));
    EXPECT_FALSE(n.SetOglProp(&P, 66, false));
    EXPECT_FALSE(n.SetOglProp(nullptr, 2, false));
    EXPECT_EQ(Sink.Count("Null object's OGL property detected and ignored.\n"), 1);

    P.FFaceClr.Value = VRN_DSP_RGB(1, 2, 3);
    EXPECT_TRUE(n.SetOglProp(&P, 2, false));
    int r, g, b;
    // A colour applied to the node must reach the wrapped object too, since kernel code reads it
    // there. Red and blue differ, so a swapped order would fail.
    ASSERT_TRUE(AttrIDGetObjectRGBColor(n.Obj, &r, &g, &b));
    EXPECT_EQ(r, 1);
    EXPECT_EQ(b, 3);
    P.Visible.Value = 0;
    EXPECT_TRUE(n.SetOglProp(&P, 0, false));
    EXPECT_FALSE(n.CurrentProps.Visible.GetValue());

    /* From the kernel: a surface-like object without colour writes its own; */
    /* an object marked invisible becomes hidden.                            */
    VrnDspDbObjectClass k(IPGenPtObject("K", 0, 0, 0, nullptr), VRN_DSP_KIND_GEOMETRY, nullptr, false, true);
    AttrIDSetObjectRGBColor(k.Obj, 10, 20, 30);
    AttrIDSetObjectRealAttrib(k.Obj, VRN_DSP_ATTR_TRANSP, 0.25);
    AttrIDSetObjectIntAttrib(k.Obj, VRN_DSP_ATTR_INVISIBLE, 1);
    // False means from the object to the node; true writes the node's values to the object.
    k.SyncColorTranspWithKernel(false);
    EXPECT_EQ(k.CurrentProps.FFaceClr.Value, VRN_DSP_RGB(10, 20, 30));
    EXPECT_EQ(k.SavedProps.FFaceClr.Value, VRN_DSP_RGB(10, 20, 30));
    EXPECT_DOUBLE_EQ(k.CurrentProps.ObjTransp.Value, 0.25);
    EXPECT_FALSE(k.CurrentProps.Visible.GetValue());
    // Returns the state before the call, 0 for hidden, and removes the invisible mark so that a
    // later sync does not hide the node again.
    EXPECT_EQ(k.SetVisible(1, false), 0);
    EXPECT_TRUE(VORN_ATTR_IS_BAD_INT(AttrIDGetObjectIntAttrib(k.Obj, VRN_DSP_ATTR_INVISIBLE)));

    double t0, t1;
    EXPECT_FALSE(k.GetAnimTimeRange(&t0, &t1));
    // With no animation the range comes back inverted, so taking the minimum and maximum with a
    // real range gives that range.
    EXPECT_EQ(t0, 1e30);
    EXPECT_EQ(t1, -1e30);
}

// When the source has fewer children than the target, its last child serves the rest: target 0
// takes from source 0, and targets 1 and 2 both from source 1. The unmarked child 0 shows that
// values are not spread over the whole list.
TEST_F(NodeTest, InheritingFromAShorterList)
{
    auto MakeList = [](int n) {
        IPObjectStruct *L = IPGenListObject("L", nullptr, nullptr);
        for (int i = 0; i < n; i++)
            IPListObjectAppend(L, IPGenPtObject("M", i, 0, 0, nullptr));
        return L;
    };
    VrnDspDbObjectClass Src(MakeList(2), VRN_DSP_KIND_GEOMETRY, nullptr, false, true);
    VrnDspDbObjectClass Dst(MakeList(3), VRN_DSP_KIND_GEOMETRY, nullptr, false, true);
    Src.Child(1)->CurrentProps.RelPtSize.Value = 9;
    AttrIDSetObjectIntAttrib(Src.Child(1)->Obj, AttrIDGetOrAddAttribID("MarkerAttr"), 5);
    Dst.InheritAttributesFrom(&Src, false);
    EXPECT_DOUBLE_EQ(Dst.Child(2)->CurrentProps.RelPtSize.Value, 9);
    EXPECT_DOUBLE_EQ(Dst.Child(1)->CurrentProps.RelPtSize.Value, 9);
    EXPECT_EQ(AttrGetObjectIntAttrib(Dst.Child(2)->Obj, "MarkerAttr"), 5);
    EXPECT_TRUE(VORN_ATTR_IS_BAD_INT(AttrGetObjectIntAttrib(Dst.Child(0)->Obj, "MarkerAttr")));
}

TEST_F(NodeTest, PropertyAnimationsOnANode)
{
    VrnDspDbObjectClass n(IPGenPtObject("P", 0, 0, 0, nullptr), VRN_DSP_KIND_GEOMETRY, nullptr, false, true);
    // A linear curve with two control values, so the property climbs evenly from 0 to 1 over its
    // domain.
    CagdCrvStruct *Crv = BspCrvNew(2, 2, CAGD_PT_E1_TYPE);
    BspKnotUniformOpen(2, 2, Crv->KnotVector);
    Crv->Points[1][0] = 0;
    Crv->Points[1][1] = 1;
    IPObjectStruct *CrvObj = IPGenCRVObject(Crv);
    VrnDspOglObjPropsStruct P(1, nullptr);
    P.CopyFrom(n.CurrentProps);
    ASSERT_TRUE(P.RelPtSize.SetCurve(CrvObj));
    // The curve is still used after this, so the property must not depend on the object it was set
    // from.
    IPFreeObject(CrvObj);
    EXPECT_TRUE(n.SetOglProp(&P, 47, true));
    // HasAnimatedProps is a stored flag and is refreshed here after the property is applied with
    // its curve.
    n.UpdateHasAnimatedProps();
    EXPECT_TRUE(n.HasAnimatedProps);
    n.SetPropAnimDomain(47, 2, 6);
    double t0, t1;
    ASSERT_TRUE(n.GetAnimTimeRange(&t0, &t1));
    EXPECT_DOUBLE_EQ(t0, 2);
    EXPECT_DOUBLE_EQ(t1, 6);
    EXPECT_TRUE(n.SavedProps.RelPtSize.HasCurve());
    Host.Time = 4;
    // Time 4 is halfway through the domain from 2 to 6: (4 - 2) / (6 - 2) = 0.5.
    EXPECT_NEAR(n.CurrentProps.RelPtSize.GetValue(), 0.5, 1e-12);
    EXPECT_EQ(n.GetAnimatedProps().size(), 1u);

    /* Copying without animations warns per animated property. */
    VrnDspOglObjPropsStruct::WithoutAnimations(n.CurrentProps);
    EXPECT_EQ(Sink.Count("Animation defined for RelPtSize will be ignored.\n"), 1);

    n.EditPropAnimation(66);
    EXPECT_TRUE(n.CurrentProps.RelPtSize.HasCurve());
    // Removal clears the curve in both property sets and the flag as well, without a separate
    // update call.
    n.RemovePropAnimation(47);
    EXPECT_FALSE(n.CurrentProps.RelPtSize.HasCurve());
    EXPECT_FALSE(n.SavedProps.RelPtSize.HasCurve());
    EXPECT_FALSE(n.HasAnimatedProps);
    EXPECT_FALSE(n.GetAnimTimeRange(&t0, &t1));
}

TEST_F(NodeTest, PastedTreesAndPartsOfOwners)
{
    VrnDspDbObjectClass Folder(nullptr, VRN_DSP_KIND_GEOMETRY, nullptr, true, true);
    IPObjectStruct *List = IPGenListObject("Group", nullptr, nullptr);
    IPListObjectAppend(List, IPGenPtObject("A", 0, 0, 0, nullptr));
    IPListObjectAppend(List, IPGenPtObject("B_#000012_tail", 0, 0, 0, nullptr));
    auto *Group = new VrnDspDbObjectClass(List, VRN_DSP_KIND_GEOMETRY, &Folder, false, false);
    // The test never deletes Group, which is left to Folder.
    Folder.AddChild(Group, false);
    // Makes a pasted tree forget its IDs: each becomes -1, and the number inside a name is
    // replaced by the paste number while the text around it stays.
    Group->ClearUniqueIds();
    EXPECT_EQ(Group->UniqueId, -1);
    EXPECT_EQ(Group->Child(0)->UniqueId, -1);
    EXPECT_EQ(VrnDspParseUniqueId(Group->Child(0)->GetName(true)), VRN_DSP_PASTE_UNIQUE_ID);
    EXPECT_STREQ(Group->Child(1)->GetName(true), "B_#999999_tail");

    /* Parts of a camera's display geometry report the camera's name. */
    IPObjectStruct *Parts = IPGenListObject("Camera1", nullptr, nullptr);
    IPListObjectAppend(Parts, IPGenPtObject("Lens", 0, 0, 0, nullptr));
    VrnDspDbObjectClass Camera(Parts, VRN_DSP_KIND_CAMERAS, nullptr, false, true);
    ASSERT_EQ(Camera.NumChildren(), 1);
    EXPECT_STREQ(Camera.Child(0)->GetName(), "Camera1");
    EXPECT_STREQ(Camera.Child(0)->GetName(true), "Lens");
}
