/* Self-intersection curves of one polygon object. */
#include "bool_fixtures.h"
#include "vorn/bool_lib.h"

namespace {

/* One object of both meshes' polygons. */
IPObjectStruct *Merged(const IPObjectStruct *A, const IPObjectStruct *B)
{
    // Copies both lists, so the merged object shares no polygon with its sources. A must have at
    // least one polygon, since B's copy is linked on after the last of A's.
    IPObjectStruct *M = IPGenPOLYObject(IPCopyPolygonList(A->U.Pl));
    IPGetLastPoly(M->U.Pl)->Pnext = IPCopyPolygonList(B->U.Pl);
    return M;
}

TEST(BoolSelf, CrossingBoxesInOneObject)
{
    for (bool Triangles : {false, true}) {
        SCOPED_TRACE(Triangles ? "triangles" : "quads");
        ObjHolder A(Cube(0, 0, 0, 1, Triangles)), B(Cube(0.5, 0.5, 0.5, 1, Triangles));
        ObjHolder M(Merged(A.P, B.P));
        ObjHolder R(BooleanSELF(M.P));
        ASSERT_NE(R.P, nullptr);
        EXPECT_TRUE(IP_IS_POLY_OBJ(R.P) && IP_IS_POLYLINE_OBJ(R.P));
        EXPECT_EQ(IPPolyListLen(R.P->U.Pl), 1);
        EXPECT_TRUE(IsClosed(R.P->U.Pl));
        EXPECT_NEAR(Length(R.P->U.Pl), 3.0, 1e-12);
        for (const Pt3 &p : Points(R.P->U.Pl)) {
            EXPECT_LT(OffCube(p, {0, 0, 0}, 1), 1e-12);
            EXPECT_LT(OffCube(p, {0.5, 0.5, 0.5}, 1), 1e-12);
        }
    }
}

/* A bar through a box: two unequal boxes crossing like a plus sign give two */
/* loops, the rectangles where the bar enters and leaves.                    */
TEST(BoolSelf, BarThroughABoxGivesTwoLoops)
{
    // The bar runs from x = -1 to 2 with y from 0.25 to 0.75 and z from 0.25 to 0.65, so it meets
    // the box's surface just at the faces x = 0 and x = 1.
    VrnVecType Pb = {0, 0, 0}, Pr = {-1, 0.25, 0.25};
    ObjHolder Box(PrimGenBOXObject(Pb, 1, 1, 1)), Bar(PrimGenBOXObject(Pr, 3, 0.5, 0.4));
    ObjHolder BoxT(GMConvertPolysToTriangles(Box.P));
    ObjHolder M(Merged(BoxT.P, Bar.P));
    ObjHolder R(BooleanSELF(M.P));
    ASSERT_NE(R.P, nullptr);
    ASSERT_EQ(IPPolyListLen(R.P->U.Pl), 2);
    for (const IPPolygonStruct *Pl = R.P->U.Pl; Pl != nullptr; Pl = Pl->Pnext) {
        EXPECT_TRUE(IsClosed(Pl));
        EXPECT_NEAR(PolylineLength(Pl), 2 * (0.5 + 0.4), 1e-12);
        // Four corners and the first one repeated. The triangulated box has diagonals that cut
        // these rectangles, so the pieces on either side must have been joined back into straight
        // edges.
        EXPECT_EQ(Points(Pl).size(), 5u);
        double x = Points(Pl)[0][0];
        EXPECT_TRUE(std::fabs(x) < 1e-12 || std::fabs(x - 1) < 1e-12);
        for (const Pt3 &p : Points(Pl))
            EXPECT_NEAR(p[0], x, 1e-12);
    }
}

/* Clean meshes have none: neighbours sharing edges or corners do not count. */
TEST(BoolSelf, CleanMeshesGiveNothing)
{
    ObjHolder C(Cube(0, 0, 0, 1, false)), T(Cube(0, 0, 0, 1, true));
    ObjHolder S(Sphere(0, 0, 0, 1, 30, true)), Q(Sphere(0, 0, 0, 1, 30, false));
    for (const IPObjectStruct *O : {C.P, T.P, S.P, Q.P})
        EXPECT_EQ(BooleanSELF(O), nullptr);
}

TEST(BoolSelf, CrossingSpheresMatchTheTwoObjectCurve)
{
    // The centres are sqrt(0.64 + 0.09 + 0.01), about 0.86, apart. That lies between the radii's
    // difference 0.1 and their sum 1.9, so the spheres cross in a single loop.
    ObjHolder A(Sphere(0, 0, 0, 1, 32, true)), B(Sphere(0.8, 0.3, -0.1, 0.9, 28, true));
    ObjHolder M(Merged(A.P, B.P));
    ObjHolder R(BooleanSELF(M.P));
    PolyListHolder R2(BoolInterPolyPoly(A.P->U.Pl, B.P->U.Pl));
    ASSERT_NE(R.P, nullptr);
    ASSERT_NE(R2.Pl, nullptr);
    EXPECT_EQ(IPPolyListLen(R.P->U.Pl), 1);
    EXPECT_TRUE(IsClosed(R.P->U.Pl));
    EXPECT_NEAR(Length(R.P->U.Pl), Length(R2.Pl), 1e-12);
    /* Within the polygonal spheres' distance from the true ones. */
    for (const Pt3 &p : Points(R.P->U.Pl)) {
        EXPECT_LE(Dist(p, {0, 0, 0}), 1 + 1e-12);
        // Flat faces lie inside the true sphere, hence a lower bound: about 0.990 here for 32
        // segments, and about 0.889 for the second sphere, 0.9 times the value for 28.
        EXPECT_GE(Dist(p, {0, 0, 0}), std::pow(std::cos(M_PI / 32), 2) - 1e-12);
        EXPECT_LE(Dist(p, {0.8, 0.3, -0.1}), 0.9 + 1e-12);
        EXPECT_GE(Dist(p, {0.8, 0.3, -0.1}), 0.9 * std::pow(std::cos(M_PI / 28), 2) - 1e-12);
    }
}

TEST(BoolSelf, NonPolygonObjectsAreReported)
{
    // Static because a lambda passed as a plain function pointer cannot capture a local; cleared
    // because the list outlives one run of the test.
    static std::vector<int> Codes;
    Codes.clear();
    VornLibFatalErrorFuncType Old = BoolSetFatalErrorFunc([](int c) { Codes.push_back(c); });
    ObjHolder Num(IPGenNUMValObject(3));
    ObjHolder Pll(IPGenPOLYLINEObject(Plane(0, 1, 0)));
    EXPECT_EQ(BooleanSELF(Num.P), nullptr);
    EXPECT_EQ(BooleanSELF(Pll.P), nullptr);
    EXPECT_EQ(BooleanSELF(nullptr), nullptr);
    // The parentheses matter: they build three copies of the code, one for each refused operand,
    // where braces would list two values, 3 and the code.
    EXPECT_EQ(Codes, (std::vector<int>(3, BOOL_ERR_NO_POLY_OBJ)));
    // The recorder comes out before the second half, which checks the path taken when no hook is
    // set and so relies on Old being null.
    BoolSetFatalErrorFunc(Old);

    /* Without a hook the text goes to the kernel's fatal-error function. */
    static std::string Msg;
    VornFatalErrorFuncType OldMsg = VornSetFatalErrorFunc([](const char *m) { Msg = m; });
    EXPECT_EQ(BooleanSELF(Num.P), nullptr);
    VornSetFatalErrorFunc(OldMsg);
    EXPECT_EQ(Msg, "BOOL_LIB fatal error: Polygonal object expected\n");
}

} // namespace
