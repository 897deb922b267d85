/* Gathering one type from a hierarchy into a chain of copies, chain
 * lengths, and control polylines as polygon records. */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vorn/bsp_lib.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/ip_obj.h"

namespace {

/* A linear curve from (x, 0) to (x, 1). */
CagdCrvStruct *Segment(double x)
{
    CagdCrvStruct *Crv = BzrCrvNew(2, CAGD_PT_E2_TYPE);
    // Both ends share one x, so the first point's x is enough to tell the curves apart after
    // gathering.
    Crv->Points[1][0] = Crv->Points[1][1] = x;
    Crv->Points[2][0] = 0;
    Crv->Points[2][1] = 1;
    return Crv;
}

// Returns its argument so that an object can be named inside the call that appends it.
IPObjectStruct *Named(IPObjectStruct *o, const char *Name)
{
    IPSetObjectName(o, Name);
    return o;
}

/* list(c1, list(pt, list(c2 = chain of two curves), srf), ctlpt, "s"). */
IPObjectStruct *Hierarchy()
{
    // One curve object holding two linked curves: gathering has to pick up both, not just the
    // head.
    CagdCrvStruct *Two = Segment(2);
    Two->Pnext = Segment(3);
    // Slot 0 is the weight's, so this is the point (5, 6).
    const CagdRType Ctl[3] = {0, 5, 6};
    IPObjectStruct *Inner = IPGenLISTObject(nullptr), *Mid = IPGenLISTObject(nullptr), *Top = IPGenLISTObject(nullptr);
    // Members belong to the list they are appended to; freeing the top list releases the whole
    // tree.
    IPListObjectAppend(Inner, IPGenCRVObject(Two));
    IPListObjectAppend(Mid, Named(IPGenPTObject(1, 2, 3), "pt"));
    IPListObjectAppend(Mid, Inner);
    IPListObjectAppend(Mid, IPGenSRFObject(BzrSrfNew(2, 2, CAGD_PT_E3_TYPE)));
    IPListObjectAppend(Top, IPGenCRVObject(Segment(1)));
    IPListObjectAppend(Top, Mid);
    IPListObjectAppend(Top, IPGenCTLPTObject(CAGD_PT_E2_TYPE, Ctl));
    IPListObjectAppend(Top, IPGenSTRObject("s"));
    return Top;
}

} // namespace

// The chain's record type depends on the type asked for: curves and surfaces come back as bare
// geometry records, points, control points and strings as objects. The caller must cast and free
// accordingly.
TEST(IPGather, EveryObjectOfOneTypeInHierarchyOrder)
{
    IPObjectStruct *H = Hierarchy();
    auto *Crvs = static_cast<CagdCrvStruct *>(IPHierarchyObjToLinkedList(H, IP_OBJ_CURVE));
    std::vector<double> Xs;
    for (CagdCrvStruct *c = Crvs; c != nullptr; c = c->Pnext)
        Xs.push_back(c->Points[1][0]);
    // Curve 1 sits at the top level, and 2 and 3 come from the chain two lists further down, so
    // the order is that of a depth-first walk.
    EXPECT_EQ(Xs, (std::vector<double>{1, 2, 3}));
    /* Copies: changing them leaves the hierarchy alone. */
    Crvs->Points[1][0] = 99;
    EXPECT_EQ(IPListObjectGet(H, 0)->U.Crvs->Points[1][0], 1);
    CagdCrvFreeList(Crvs);

    auto *Srfs = static_cast<CagdSrfStruct *>(IPHierarchyObjToLinkedList(H, IP_OBJ_SURFACE));
    ASSERT_NE(Srfs, nullptr);
    EXPECT_EQ(CagdListLength(Srfs), 1);
    CagdSrfFreeList(Srfs);

    struct {
        IPObjType Type;
        // The zero for lists is deliberate: the hierarchy has three of them, but they are walked
        // through and not gathered.
        int Count;
    } Objects[] = {{IP_OBJ_POINT, 1},  {IP_OBJ_CTLPT, 1},    {IP_OBJ_STRING, 1}, {IP_OBJ_VECTOR, 0},
                   {IP_OBJ_TRIVAR, 0}, {IP_OBJ_LIST_OBJ, 0}, {IP_OBJ_UNDEF, 0}};
    for (const auto &o : Objects) {
        void *Chain = IPHierarchyObjToLinkedList(H, o.Type);
        // Trivariates would come as geometry records, so the chain must not be treated as objects
        // below; none exist here, hence null.
        if (o.Type == IP_OBJ_TRIVAR) {
            EXPECT_EQ(Chain, nullptr);
            continue;
        }
        auto *Objs = static_cast<IPObjectStruct *>(Chain);
        // A type with no matches gives an empty chain, which counts as length 0.
        EXPECT_EQ(IPObjListLen(Objs), o.Count) << o.Type;
        for (IPObjectStruct *p = Objs; p != nullptr; p = p->Pnext)
            EXPECT_EQ(p->ObjType, o.Type);
        IPFreeObjectList(Objs);
    }
    auto *Pt = static_cast<IPObjectStruct *>(IPHierarchyObjToLinkedList(H, IP_OBJ_POINT));
    ASSERT_NE(Pt, nullptr);
    // The copy carries the object's name along with its coordinates.
    EXPECT_EQ(std::string(Pt->ObjName), "pt");
    EXPECT_EQ(Pt->U.Pt[2], 3);
    IPFreeObjectList(Pt);
    /* A single object is its own hierarchy. */
    IPObjectStruct *One = IPGenCRVObject(Segment(4));
    auto *c = static_cast<CagdCrvStruct *>(IPHierarchyObjToLinkedList(One, IP_OBJ_CURVE));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Points[1][1], 4);
    CagdCrvFreeList(c);
    IPFreeObject(One);
    IPFreeObject(H);
    EXPECT_EQ(IPHierarchyObjToLinkedList(nullptr, IP_OBJ_CURVE), nullptr);
    EXPECT_EQ(IPObjListLen(nullptr), 0);
}

// Converts a chain of three polylines, one of them empty, and checks the records against points
// known in advance.
TEST(IPGather, PolylinesOfTheCurveLibraryBecomePolygonRecords)
{
    CagdCrvStruct *Crv = BspCrvNew(4, 3, CAGD_PT_P3_TYPE);
    for (int i = 0; i < 4; i++) {
        Crv->Points[0][i] = 1 + i;
        // Coordinates are stored multiplied by their weight 1 + i, so dividing gives i + c. For i
        // = 2 and c = 1 the stored 3 * 3 = 9 over weight 3 gives x = 3.
        for (int c = 1; c <= 3; c++)
            Crv->Points[c][i] = (1 + i) * (i + c);
    }
    BspKnotUniformOpen(4, 3, Crv->KnotVector);
    CagdPolylineStruct *Empty = CagdPolylineNew(0), *Mesh = CagdCrv2CtrlPoly(Crv);
    // The empty polyline comes first, so the converter must skip it and still find the head of its
    // result.
    Empty->Pnext = Mesh;
    Mesh->Pnext = CagdCrv2CtrlPoly(Crv);
    IPPolygonStruct *Pls = IPCagdPllns2VornPllns(Empty);
    // Three polylines go in and two records come out: one without points yields no polygon.
    ASSERT_EQ(IPPolyListLen(Pls), 2);
    for (IPPolygonStruct *Pl = Pls; Pl != nullptr; Pl = Pl->Pnext) {
        // One vertex for each of the curve's four control points.
        ASSERT_EQ(IPVrtxListLen(Pl->PVertex), 4);
        int i = 0;
        for (IPVertexStruct *V = Pl->PVertex; V != nullptr; V = V->Pnext, i++)
            for (int c = 0; c < 3; c++)
                EXPECT_DOUBLE_EQ(V->Coord[c], i + c + 1); /* The Euclidean points. */
    }
    IPFreePolygonList(Pls);
    CagdCrvFree(Crv);
    EXPECT_EQ(IPCagdPllns2VornPllns(nullptr), nullptr);
}
