/* Intersection curves of two polygon meshes against known geometry. */
#include <string>

#include "bool_fixtures.h"
#include "vorn/bool_lib.h"

namespace {

/* Unit cubes at the origin and at (0.5, 0.5, 0.5): their surfaces meet in */
/* a skew hexagon of six half-unit edges, corners like (1, 0.5, 0.5).       */
TEST(BoolInter, OffsetCubesMeetInAClosedHexagon)
{
    const Pt3 CornerA{0, 0, 0}, CornerB{0.5, 0.5, 0.5};
    for (bool Triangles : {false, true})
        for (bool Swap : {false, true}) {
            SCOPED_TRACE(std::string(Triangles ? "triangles" : "quads") + (Swap ? ", swapped" : ""));
            ObjHolder A(Cube(0, 0, 0, 1, Triangles)), B(Cube(0.5, 0.5, 0.5, 1, Triangles));
            PolyListHolder R(Swap ? BoolInterPolyPoly(B.P->U.Pl, A.P->U.Pl) : BoolInterPolyPoly(A.P->U.Pl, B.P->U.Pl));
            ASSERT_NE(R.Pl, nullptr);
            EXPECT_EQ(IPPolyListLen(R.Pl), 1);
            EXPECT_TRUE(IsClosed(R.Pl));
            EXPECT_NEAR(Length(R.Pl), 3.0, 1e-12);
            std::vector<Pt3> P = Points(R.Pl);
            /* Pieces split by triangle diagonals are merged back: six corners. */
            EXPECT_EQ(P.size(), 7u);
            for (const Pt3 &p : P) {
                EXPECT_LT(OffCube(p, CornerA, 1), 1e-12);
                EXPECT_LT(OffCube(p, CornerB, 1), 1e-12);
                int Halves = 0, Ones = 0;
                for (double c : p) {
                    Halves += std::fabs(c - 0.5) < 1e-12;
                    Ones += std::fabs(c - 1) < 1e-12;
                }
                EXPECT_TRUE((Halves == 2 && Ones == 1) || (Halves == 1 && Ones == 2));
            }
        }
}

/* The same pair turned and moved anywhere: lengths and incidences do not  */
/* depend on the position.                                                  */
TEST(BoolInter, TurnedCubesKeepTheirHexagon)
{
    VrnMatType Rot;
    VrnVecType Axis = {0.3, -0.7, 0.64};
    GMGenMatrixRotVec(Axis, 0.83, Rot);
    Rot[3][0] = 12.5;
    Rot[3][1] = -3.25;
    Rot[3][2] = 7;
    ObjHolder A0(Cube(0, 0, 0, 1, true)), B0(Cube(0.5, 0.5, 0.5, 1, true));
    ObjHolder A(GMTransformObject(A0.P, Rot)), B(GMTransformObject(B0.P, Rot));
    PolyListHolder R(BoolInterPolyPoly(A.P->U.Pl, B.P->U.Pl));
    ASSERT_NE(R.Pl, nullptr);
    EXPECT_EQ(IPPolyListLen(R.Pl), 1);
    EXPECT_TRUE(IsClosed(R.Pl));
    EXPECT_NEAR(Length(R.Pl), 3.0, 1e-9);
    EXPECT_EQ(Points(R.Pl).size(), 7u);
    for (Pt3 p : Points(R.Pl)) {
        /* Back to the cubes' own frame: p -> (p - T) R^T. */
        Pt3 q{};
        for (int j = 0; j < 3; j++)
            for (int k = 0; k < 3; k++)
                q[j] += (p[k] - Rot[3][k]) * Rot[j][k];
        EXPECT_LT(OffCube(q, {0, 0, 0}, 1), 1e-9);
        EXPECT_LT(OffCube(q, {0.5, 0.5, 0.5}, 1), 1e-9);
    }
}

/* A polygonal unit sphere cut by the plane z = h: a convex polygon inside  */
/* the circle of radius sqrt(1 - h^2), no nearer the centre than the faces' */
/* planes, cos^2(pi / resolution).                                           */
TEST(BoolInter, SphereAndPlaneGiveACircle)
{
    const int Res = 40;
    const double Inner = std::pow(std::cos(M_PI / Res), 2);
    const struct {
        double h;
        int PlaneCells;
        bool Triangles;
    } Cases[] = {
        {0.3, 0, false}, {0.3, 25, true}, {-0.55, 7, false}, {0.0, 0, true}, {0.0, 16, false},
    };
    for (const auto &c : Cases) {
        SCOPED_TRACE("h = " + std::to_string(c.h) + ", cells " + std::to_string(c.PlaneCells));
        ObjHolder S(Sphere(0, 0, 0, 1, Res, c.Triangles));
        PolyListHolder Pln(Plane(c.h, 1.7, c.PlaneCells));
        PolyListHolder R(BoolInterPolyPoly(S.P->U.Pl, Pln.Pl));
        ASSERT_NE(R.Pl, nullptr);
        EXPECT_EQ(IPPolyListLen(R.Pl), 1);
        EXPECT_TRUE(IsClosed(R.Pl));
        const double r = std::sqrt(1 - c.h * c.h);
        for (const Pt3 &p : Points(R.Pl)) {
            EXPECT_NEAR(p[2], c.h, 1e-12);
            double d = Dist(p, {0, 0, 0});
            EXPECT_LE(d, 1 + 1e-12);
            EXPECT_GE(d, Inner - 1e-12);
        }
        EXPECT_LE(Length(R.Pl), 2 * M_PI * r + 1e-9);
        EXPECT_GE(Length(R.Pl), 2 * M_PI * r * 0.99);
        if (c.h == 0) {
            /* Through the ring of equator vertices: exactly that polygon. */
            EXPECT_EQ(Points(R.Pl).size(), static_cast<std::size_t>(Res + 1));
            EXPECT_NEAR(Length(R.Pl), 2 * Res * std::sin(M_PI / Res), 1e-12);
        }
    }
}

/* The curve is the same however finely the plane is cut up. */
TEST(BoolInter, SubdividingOneSideChangesNothing)
{
    ObjHolder S(Sphere(0.1, -0.05, 0.02, 1, 24, true));
    PolyListHolder Coarse(Plane(0.21, 2, 0)), Fine(Plane(0.21, 2, 60));
    PolyListHolder R1(BoolInterPolyPoly(S.P->U.Pl, Coarse.Pl)), R2(BoolInterPolyPoly(Fine.Pl, S.P->U.Pl));
    ASSERT_NE(R1.Pl, nullptr);
    ASSERT_NE(R2.Pl, nullptr);
    EXPECT_EQ(IPPolyListLen(R2.Pl), 1);
    EXPECT_NEAR(Length(R1.Pl), Length(R2.Pl), 1e-12);
    EXPECT_EQ(Points(R1.Pl).size(), Points(R2.Pl).size());
}

TEST(BoolInter, SeparateOrTouchingSurfacesGiveNothing)
{
    ObjHolder A(Cube(0, 0, 0, 1, true));
    const struct {
        const char *What;
        double x, y, z;
    } Cases[] = {
        {"apart", 3, 0, 0},           {"boxes overlap, faces do not meet", 1.001, 1.001, 0},
        {"sharing a face", 1, 0, 0},  {"sharing a face, shifted", 1, 0.25, 0.5},
        {"sharing an edge", 1, 1, 0}, {"sharing a corner", 1, 1, 1},
    };
    for (const auto &c : Cases) {
        ObjHolder B(Cube(c.x, c.y, c.z, 1, true));
        PolyListHolder R(BoolInterPolyPoly(A.P->U.Pl, B.P->U.Pl));
        EXPECT_EQ(R.Pl, nullptr) << c.What << ": " << Length(R.Pl);
    }
    EXPECT_EQ(BoolInterPolyPoly(nullptr, A.P->U.Pl), nullptr);
    EXPECT_EQ(BoolInterPolyPoly(A.P->U.Pl, nullptr), nullptr);
}

/* Cubes level with each other: their tops and bottoms are coplanar. The   */
/* curve is the two vertical crossing lines and the outlines of the common */
/* squares [0.5, 1]^2 at z = 0 and z = 1, joined where three pieces meet.   */
TEST(BoolInter, CoplanarFacesGiveTheOutlineOfTheirOverlap)
{
    for (bool Triangles : {false, true}) {
        SCOPED_TRACE(Triangles ? "triangles" : "quads");
        ObjHolder A(Cube(0, 0, 0, 1, Triangles)), B(Cube(0.5, 0.5, 0, 1, Triangles));
        PolyListHolder R(BoolInterPolyPoly(A.P->U.Pl, B.P->U.Pl));
        ASSERT_NE(R.Pl, nullptr);
        EXPECT_NEAR(Length(R.Pl), 6.0, 1e-12);
        for (const IPPolygonStruct *Pl = R.Pl; Pl != nullptr; Pl = Pl->Pnext)
            for (const Pt3 &p : Points(Pl)) {
                EXPECT_LT(OffCube(p, {0, 0, 0}, 1), 1e-12);
                EXPECT_LT(OffCube(p, {0.5, 0.5, 0}, 1), 1e-12);
            }
    }
}

/* Polygons of no area, too few vertices or broken numbers are skipped; the */
/* rest still counts.                                                       */
TEST(BoolInter, UnusablePolygonsAreSkipped)
{
    const double NaN = std::nan(""), Inf = HUGE_VAL;
    IPPolygonStruct *Bad = Poly({{0, 0, 0}, {1, 1, 1}}, nullptr);
    Bad = Poly({{0, 0, 0}, {1, 1, 1}, {2, 2, 2}}, Bad);
    Bad = Poly({{0, 0, NaN}, {1, 0, 0}, {0, 1, 0}}, Bad);
    Bad = Poly({{0, 0, Inf}, {1, 0, -Inf}, {0, 1, 0}}, Bad);
    Bad = IPAllocPolygon(0, nullptr, Bad);
    PolyListHolder Junk(Bad);
    PolyListHolder Pln(Plane(0.5, 2, 0));
    EXPECT_EQ(BoolInterPolyPoly(Junk.Pl, Pln.Pl), nullptr);

    ObjHolder A(Cube(0, 0, 0, 1, false));
    IPGetLastPoly(A.P->U.Pl)->Pnext = IPCopyPolygonList(Junk.Pl);
    PolyListHolder R(BoolInterPolyPoly(Pln.Pl, A.P->U.Pl));
    ASSERT_NE(R.Pl, nullptr);
    EXPECT_NEAR(Length(R.Pl), 4.0, 1e-12);
}

/* Circular vertex lists and non-convex polygons: an L-shaped plate through */
/* a cube's middle is cut along the part of its outline inside the cube.    */
TEST(BoolInter, CircularAndNonConvexPolygons)
{
    IPVertexStruct *V = nullptr;
    const Pt3 L[] = {{-1, -1, 0.5}, {2, -1, 0.5}, {2, 0.5, 0.5}, {0.5, 0.5, 0.5}, {0.5, 2, 0.5}, {-1, 2, 0.5}};
    for (int i = 5; i >= 0; i--) {
        V = IPAllocVertex2(V);
        for (int k = 0; k < 3; k++)
            V->Coord[k] = L[i][k];
    }
    IPGetLastVrtx(V)->Pnext = V;
    PolyListHolder Plate(IPAllocPolygon(0, V, nullptr));
    ObjHolder A(Cube(0, 0, 0, 1, true));
    PolyListHolder R(BoolInterPolyPoly(Plate.Pl, A.P->U.Pl));
    ASSERT_NE(R.Pl, nullptr);
    /* The cube's section at z = 0.5 minus the notch [0.5, 1]^2: an L-shaped */
    /* path from (1, 0.5) round to (0.5, 1), length 0.5 + 1 + 1 + 0.5.       */
    EXPECT_EQ(IPPolyListLen(R.Pl), 1);
    EXPECT_FALSE(IsClosed(R.Pl));
    EXPECT_NEAR(Length(R.Pl), 3.0, 1e-12);
    std::vector<Pt3> P = Points(R.Pl);
    EXPECT_EQ(P.size(), 5u);
}

TEST(BoolInter, PerturbAmountSetting)
{
    double Old = BoolSetPerturbAmount(1e-6);
    EXPECT_EQ(Old, 1e-9);
    static std::vector<int> Codes;
    Codes.clear();
    VornLibFatalErrorFuncType OldHook = BoolSetFatalErrorFunc([](int c) { Codes.push_back(c); });
    EXPECT_EQ(BoolSetPerturbAmount(-1), 1e-6);
    EXPECT_EQ(BoolSetPerturbAmount(std::nan("")), 1e-6);
    EXPECT_EQ(Codes, (std::vector<int>{BOOL_ERR_NEGATIVE_AMOUNT, BOOL_ERR_NEGATIVE_AMOUNT}));
    /* A larger tolerance still finds the hexagon. */
    ObjHolder A(Cube(0, 0, 0, 1, true)), B(Cube(0.5, 0.5, 0.5, 1, true));
    PolyListHolder R(BoolInterPolyPoly(A.P->U.Pl, B.P->U.Pl));
    ASSERT_NE(R.Pl, nullptr);
    EXPECT_NEAR(Length(R.Pl), 3.0, 1e-9);
    EXPECT_EQ(BoolSetPerturbAmount(Old), 1e-6);
    BoolSetFatalErrorFunc(OldHook);
    EXPECT_STREQ(BoolDescribeError(BOOL_ERR_NO_POLY_OBJ), "Polygonal object expected");
    EXPECT_STREQ(BoolDescribeError(12345), "Undefined error");
}

} // namespace
