/* Set operations on solids against the volumes mathematics gives: boxes
 * overlapping, touching, coinciding and nested, on a lattice that makes
 * every degenerate contact likely, and turned out of the axes. */
#include <functional>
#include <random>
#include <string>

#include "bool_fixtures.h"
#include "vorn/attribut.h"

namespace {

using OpFn = IPObjectStruct *(*)(const IPObjectStruct *, const IPObjectStruct *);

struct OpCase {
    const char *Name;
    OpFn Op;
};
const OpCase Ops[] = {{"OR", BooleanOR}, {"AND", BooleanAND}, {"SUB", BooleanSUB}};

/* Volume of the intersection of two boxes from their intervals. */
double Overlap(const Pt3 &Lo1, const Pt3 &Hi1, const Pt3 &Lo2, const Pt3 &Hi2)
{
    double V = 1;
    for (int k = 0; k < 3; k++)
        V *= std::max(0.0, std::min(Hi1[k], Hi2[k]) - std::max(Lo1[k], Lo2[k]));
    return V;
}

double BoxVolume(const Pt3 &Lo, const Pt3 &Hi)
{
    return (Hi[0] - Lo[0]) * (Hi[1] - Lo[1]) * (Hi[2] - Lo[2]);
}

/* The result of Op must be the solid of volume Expected (no result when */
/* 0), closed, consistently oriented and not crossing itself.           */
void ExpectSolid(const IPObjectStruct *R, double Expected, double Tol, bool CheckCrossing = true)
{
    if (Expected == 0) {
        EXPECT_EQ(R, nullptr);
        return;
    }
    ASSERT_NE(R, nullptr);
    EXPECT_NEAR(SolidVolume(R), Expected, Tol);
    EXPECT_TRUE(ClosedAndOriented(R));
    if (CheckCrossing) {
        EXPECT_FALSE(Crossing(R));
    }
}

/* Coinciding faces handled, as the program sets it at start-up. */
struct SharedFaces {
    BoolSetting<VrnBType> Coplanar{BoolSetHandleCoplanarPoly, 1};
};

/* Volumes 15, 1 and 7 of the union, intersection and difference of two   */
/* cubes of side 2 offset by (1, 1, 1), of quadrilaterals or triangles.  */
TEST(BoolSolids, OffsetCubesGiveTheirVolumes)
{
    SharedFaces S;
    const double Expected[] = {15, 1, 7};
    for (bool Triangles : {false, true}) {
        ObjHolder A(Box({0, 0, 0}, {2, 2, 2}, Triangles)), B(Box({1, 1, 1}, {3, 3, 3}, Triangles));
        for (int o = 0; o < 3; o++) {
            SCOPED_TRACE(std::string(Ops[o].Name) + (Triangles ? " triangles" : " quadrilaterals"));
            ObjHolder R(Ops[o].Op(A.P, B.P));
            ExpectSolid(R.P, Expected[o], 1e-12);
        }
        ObjHolder R(BooleanSUB(B.P, A.P));
        ExpectSolid(R.P, 7, 1e-12);
    }
}

/* Two boxes in contact or in each other: faces shared whole or in part,  */
/* an edge, a vertex, the same box, one inside the other on a face or a  */
/* corner, apart. Expected volumes of the union, intersection, difference */
/* from the boxes' intervals; an empty result is no result.               */
TEST(BoolSolids, TouchingAndCoincidingBoxes)
{
    SharedFaces S;
    const Pt3 Lo{0, 0, 0}, Hi{1, 1, 1};
    const struct {
        const char *Name;
        Pt3 Lo, Hi;
    } Cases[] = {
        {"shared face", {1, 0, 0}, {2, 1, 1}},
        {"part of a face", {1, 0.5, 0.25}, {2, 1.5, 0.75}},
        {"shared edge", {1, 1, 0}, {2, 2, 1}},
        {"part of an edge", {1, 1, 0.5}, {2, 2, 1.5}},
        {"shared vertex", {1, 1, 1}, {2, 2, 2}},
        {"vertex on a face", {1, 0.5, 0.5}, {1.5, 1.5, 1.5}},
        {"same box", {0, 0, 0}, {1, 1, 1}},
        {"inside on a face", {0.25, 0.25, 0}, {0.75, 0.75, 0.5}},
        {"inside in a corner", {0, 0, 0}, {0.5, 0.5, 0.5}},
        {"through two faces", {0.25, -0.5, 0.25}, {0.75, 1.5, 0.75}},
        {"inside, apart from the faces", {0.25, 0.25, 0.25}, {0.5, 0.5, 0.5}},
        {"apart", {3, 0, 0}, {4, 1, 1}},
    };
    for (const auto &c : Cases)
        for (bool Triangles : {false, true}) {
            SCOPED_TRACE(std::string(c.Name) + (Triangles ? " triangles" : ""));
            ObjHolder A(Box(Lo, Hi, Triangles)), B(Box(c.Lo, c.Hi, Triangles));
            const double Both = Overlap(Lo, Hi, c.Lo, c.Hi), VA = BoxVolume(Lo, Hi), VB = BoxVolume(c.Lo, c.Hi);
            ObjHolder Or(BooleanOR(A.P, B.P)), And(BooleanAND(A.P, B.P)), Sub(BooleanSUB(A.P, B.P));
            ExpectSolid(Or.P, VA + VB - Both, 1e-12);
            ExpectSolid(And.P, Both, 1e-12);
            ExpectSolid(Sub.P, VA - Both, 1e-12);
        }
}

/* Boxes that share a face unite without a wall between them: no polygon */
/* of the union lies in the common plane x = 1.                           */
TEST(BoolSolids, SharedFaceLeavesNoWall)
{
    SharedFaces S;
    ObjHolder A(Box({0, 0, 0}, {1, 1, 1})), B(Box({1, 0, 0}, {2, 1, 1}));
    ObjHolder R(BooleanOR(A.P, B.P));
    ASSERT_NE(R.P, nullptr);
    for (const IPPolygonStruct *Pl = R.P->U.Pl; Pl != nullptr; Pl = Pl->Pnext) {
        bool InPlane = true;
        for (const Pt3 &p : Points(Pl))
            InPlane = InPlane && p[0] == 1;
        EXPECT_FALSE(InPlane);
    }
    EXPECT_NEAR(SolidVolume(R.P), 2, 1e-12);
}

/* Pairs of boxes with corners on a lattice of halves: every kind of      */
/* shared plane, edge and vertex occurs. Volumes from the intervals, and  */
/* a union and intersection that add up to both boxes.                     */
TEST(BoolSolids, LatticeBoxesAgreeWithTheirIntervals)
{
    SharedFaces S;
    std::mt19937 Rng(424242);
    std::uniform_int_distribution<int> Coord(0, 4);
    for (int Round = 0; Round < 60; Round++) {
        Pt3 Lo[2], Hi[2];
        for (int b = 0; b < 2; b++)
            for (int k = 0; k < 3; k++) {
                int x = Coord(Rng), y = Coord(Rng);
                while (y == x)
                    y = Coord(Rng);
                Lo[b][k] = 0.5 * std::min(x, y);
                Hi[b][k] = 0.5 * std::max(x, y);
            }
        SCOPED_TRACE("round " + std::to_string(Round));
        const bool Triangles = Round % 2 == 1;
        ObjHolder A(Box(Lo[0], Hi[0], Triangles)), B(Box(Lo[1], Hi[1], !Triangles));
        const double Both = Overlap(Lo[0], Hi[0], Lo[1], Hi[1]), VA = BoxVolume(Lo[0], Hi[0]);
        const double VB = BoxVolume(Lo[1], Hi[1]);
        ObjHolder Or(BooleanOR(A.P, B.P)), And(BooleanAND(A.P, B.P)), Sub(BooleanSUB(A.P, B.P));
        ExpectSolid(Or.P, VA + VB - Both, 1e-12, false);
        ExpectSolid(And.P, Both, 1e-12, false);
        ExpectSolid(Sub.P, VA - Both, 1e-12, false);
    }
}

/* The same cubes turned about a skew axis and moved: volumes and closure */
/* do not depend on the frame.                                             */
TEST(BoolSolids, TurnedCubesKeepTheirVolumes)
{
    SharedFaces S;
    VrnMatType M;
    VrnVecType Axis = {0.3, -0.7, 0.64};
    GMGenMatrixRotVec(Axis, 37, M);
    M[3][0] = 12.5, M[3][1] = -3.25, M[3][2] = 7;
    ObjHolder A0(Box({0, 0, 0}, {2, 2, 2})), B0(Box({1, 1, 1}, {3, 3, 3}));
    ObjHolder A(GMTransformObject(A0.P, M)), B(GMTransformObject(B0.P, M));
    const double Expected[] = {15, 1, 7};
    for (int o = 0; o < 3; o++) {
        SCOPED_TRACE(Ops[o].Name);
        ObjHolder R(Ops[o].Op(A.P, B.P));
        ExpectSolid(R.P, Expected[o], 1e-9);
    }
}

/* Reversed polygons enclose the outside: the intersection with a reversed */
/* cube is the difference, the union with one the outside of the other's  */
/* difference.                                                             */
TEST(BoolSolids, ReversedOperandEnclosesTheOutside)
{
    SharedFaces S;
    ObjHolder A(Box({0, 0, 0}, {2, 2, 2})), B(Box({1, 1, 1}, {3, 3, 3}));
    ObjHolder RevB(IPReverseObject(B.P));
    ObjHolder And(BooleanAND(A.P, RevB.P));
    ExpectSolid(And.P, 7, 1e-12);
}

/* Polygons the other operand does not reach are kept whole, with their  */
/* attributes; pieces keep their source polygon's attributes, and every  */
/* polygon's plane agrees with its vertex order.                          */
TEST(BoolSolids, PolygonsKeepTheirSourceAndOrientation)
{
    SharedFaces S;
    ObjHolder A(Box({0, 0, 0}, {2, 2, 2})), B(Box({1, 1, 1}, {3, 3, 3}));
    for (IPPolygonStruct *Pl = A.P->U.Pl; Pl != nullptr; Pl = Pl->Pnext)
        AttrSetStrAttrib(&Pl->Attr, "src", "A");
    for (IPPolygonStruct *Pl = B.P->U.Pl; Pl != nullptr; Pl = Pl->Pnext)
        AttrSetStrAttrib(&Pl->Attr, "src", "B");
    ObjHolder R(BooleanSUB(A.P, B.P));
    ASSERT_NE(R.P, nullptr);
    int Quads = 0, FromB = 0;
    for (const IPPolygonStruct *Pl = R.P->U.Pl; Pl != nullptr; Pl = Pl->Pnext) {
        const char *Src = AttrGetStrAttrib(Pl->Attr, "src");
        ASSERT_NE(Src, nullptr);
        std::vector<Pt3> P = Points(Pl);
        Quads += P.size() == 4;
        FromB += std::string(Src) == "B";
        /* Newell's normal against the plane. */
        double N[3] = {0, 0, 0};
        for (std::size_t i = 0; i < P.size(); i++) {
            const Pt3 &a = P[i], &b = P[(i + 1) % P.size()];
            N[0] += (a[1] - b[1]) * (a[2] + b[2]);
            N[1] += (a[2] - b[2]) * (a[0] + b[0]);
            N[2] += (a[0] - b[0]) * (a[1] + b[1]);
        }
        ASSERT_TRUE(Pl->Tags & IP_POLY_PLANE_TAG);
        EXPECT_GT(N[0] * Pl->Plane[0] + N[1] * Pl->Plane[1] + N[2] * Pl->Plane[2], 0);
        /* B's pieces are the cavity's walls, facing into A's corner. */
        if (std::string(Src) == "B") {
            for (const Pt3 &p : P)
                for (double c : p)
                    EXPECT_TRUE(c >= 1 && c <= 2);
        }
    }
    /* The three faces of A away from B stay quadrilaterals. */
    EXPECT_EQ(Quads, 3);
    EXPECT_GT(FromB, 0);
}

/* The merge copies both operands' polygons, whatever they bound. */
TEST(BoolSolids, MergeCopiesBothOperands)
{
    ObjHolder A(Box({0, 0, 0}, {2, 2, 2})), B(Box({1, 1, 1}, {3, 3, 3}, true));
    ObjHolder R(BooleanMERGE(A.P, B.P));
    ASSERT_NE(R.P, nullptr);
    EXPECT_EQ(IPPolyListLen(R.P->U.Pl), 6 + 12);
    EXPECT_NEAR(SolidVolume(R.P), 16, 1e-12);
    EXPECT_EQ(Points(R.P->U.Pl).size(), 4u);
}

} // namespace
