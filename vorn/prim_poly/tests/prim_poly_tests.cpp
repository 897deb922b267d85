/*
 * Checks the box, sphere, cylinder, cone, torus and single polygons against known geometry: face
 * counts, volumes and plane coefficients. SignedVolume reads only the vertex lists, so its sign
 * tests the face order apart from the stored planes. The resolution is global state shared by the
 * curved primitives, so the tests that change it keep the old value and set it back at the end.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "vorn/ip_obj.h"
#include "vorn/prim_lib.h"

namespace {

/* Signed volume by the divergence theorem over fan triangles: positive */
/* exactly when every face is ordered counter-clockwise from outside.   */
double SignedVolume(const IPObjectStruct *PObj)
{
    // Each fan triangle adds the signed volume of its tetrahedron with the origin. On a closed
    // surface the parts outside the body cancel, so the body may lie anywhere.
    double v = 0;
    for (const IPPolygonStruct *Pl = PObj->U.Pl; Pl != nullptr; Pl = Pl->Pnext) {
        const IPVertexStruct *a = Pl->PVertex;
        // The fan pivots on a and stops at the end of a null-terminated list or just before a
        // circular one returns to a.
        for (const IPVertexStruct *b = a->Pnext; b != nullptr && b->Pnext != nullptr && b->Pnext != a; b = b->Pnext) {
            const double *p = a->Coord, *q = b->Coord, *r = b->Pnext->Coord;
            v += (p[0] * (q[1] * r[2] - q[2] * r[1]) - p[1] * (q[0] * r[2] - q[2] * r[0]) +
                  p[2] * (q[0] * r[1] - q[1] * r[0])) /
                 6.0;
        }
    }
    return v;
}

TEST(PrimPoly, BoxHasSixOutwardFacesAndItsVolume)
{
    // One, two and three negative widths: an odd count mirrors the box and an even count does not,
    // so both face orders are exercised.
    const struct {
        double x, y, z;
    } Cases[] = {{1, 2, 3}, {-1, 2, 3}, {2, -1, -0.5}, {-1, -1, -1}};
    const VrnVecType Corner = {1, -2, 0.5};
    for (const auto &c : Cases) {
        IPObjectStruct *Box = PrimGenBOXObject(Corner, c.x, c.y, c.z);
        ASSERT_NE(Box, nullptr);
        EXPECT_EQ(IPPolyListLen(Box->U.Pl), 6);
        // The expected value is positive for negative widths too; faces turned inward would give
        // the same size with a minus sign.
        EXPECT_NEAR(SignedVolume(Box), std::fabs(c.x * c.y * c.z), 1e-12) << c.x << c.y << c.z;
        for (const IPPolygonStruct *Pl = Box->U.Pl; Pl != nullptr; Pl = Pl->Pnext) {
            EXPECT_EQ(IPVrtxListLen(Pl->PVertex), 4);
            /* The plane passes through every vertex. */
            for (const IPVertexStruct *V = Pl->PVertex; V != nullptr; V = V->Pnext) {
                double d =
                    Pl->Plane[0] * V->Coord[0] + Pl->Plane[1] * V->Coord[1] + Pl->Plane[2] * V->Coord[2] + Pl->Plane[3];
                EXPECT_NEAR(d, 0, 1e-12);
                if (V->Pnext == Pl->PVertex)
                    break;
            }
        }
        IPFreeObject(Box);
    }
    EXPECT_EQ(PrimGenBOXObject(Corner, 0, 1, 1), nullptr);
}

TEST(PrimPoly, SphereFollowsTheResolution)
{
    const VrnVecType Center = {1, 2, 3};
    // 2 is below the minimum and is raised to 4. The call returns the value to restore.
    int Old = PrimSetResolution(2);
    EXPECT_EQ(PrimGetResolution(), 4);
    for (int Res : {4, 8, 64}) {
        PrimSetResolution(Res);
        IPObjectStruct *S = PrimGenSPHEREObject(Center, 2);
        ASSERT_NE(S, nullptr);
        // Res faces in each of Res / 2 bands, the pole triangles included: 8 gives 32.
        EXPECT_EQ(IPPolyListLen(S->U.Pl), Res * (Res / 2));
        // The vertices lie on the sphere, so the polyhedron is inside it and its volume must stay
        // below the exact one.
        double Vol = SignedVolume(S), Exact = 4.0 / 3.0 * M_PI * 8;
        EXPECT_GT(Vol, 0);
        EXPECT_LT(Vol, Exact);
        if (Res == 64) {
            EXPECT_NEAR(Vol, Exact, 0.01 * Exact);
        }
        for (const IPPolygonStruct *Pl = S->U.Pl; Pl != nullptr; Pl = Pl->Pnext) {
            const IPVertexStruct *V = Pl->PVertex;
            // Counting the vertices ends the walk for circular lists as well.
            for (int k = IPVrtxListLen(V); k > 0; k--, V = V->Pnext)
                EXPECT_NEAR(std::hypot(V->Coord[0] - 1, V->Coord[1] - 2, V->Coord[2] - 3), 2, 1e-12);
        }
        IPFreeObject(S);
    }
    EXPECT_EQ(PrimGenSPHEREObject(Center, 0), nullptr);
    PrimSetResolution(Old);
}

} // namespace

namespace {

TEST(PrimPoly, CylinderConeAndTorusVolumesMatchTheirPolygons)
{
    int Old = PrimSetResolution(16);
    const int n = 16;
    // Area of the regular n-gon inscribed in the circle: n triangles of R * R * sin(2 * pi / n) /
    // 2, here about 6.89. The volumes can then be compared tightly, not just with those of the
    // round bodies.
    const double R = 1.5, H = 2, Base = n / 2.0 * R * R * std::sin(2 * M_PI / n);
    // 0.6 and 0.8 make the length of Dir exactly the height H, with an axis off the coordinate
    // axes.
    const VrnVecType Center = {1, -1, 2}, Dir = {0, H * 0.6, H * 0.8};
    IPObjectStruct *Cyl = PrimGenCYLINObject(Center, Dir, R, PRIM_CAP_BOTTOM | PRIM_CAP_TOP);
    IPObjectStruct *Cone = PrimGenCONEObject(Center, Dir, R, PRIM_CAP_BOTTOM);
    ASSERT_TRUE(Cyl != nullptr && Cone != nullptr);
    // 16 sides and two caps give 18 faces; the cone has 16 triangles and one cap.
    EXPECT_EQ(IPPolyListLen(Cyl->U.Pl), n + 2);
    EXPECT_EQ(IPPolyListLen(Cone->U.Pl), n + 1);
    /* A closed, outward-oriented prism and pyramid over the n-gon. */
    EXPECT_NEAR(SignedVolume(Cyl), Base * H, 1e-9);
    EXPECT_NEAR(SignedVolume(Cone), Base * H / 3, 1e-9);
    IPObjectStruct *Open = PrimGenCYLINObject(Center, Dir, R, 0);
    EXPECT_EQ(IPPolyListLen(Open->U.Pl), n);

    // The resolution is read when an object is built, so the three objects above keep their 16
    // sides.
    PrimSetResolution(96);
    const VrnVecType Axis = {1, 1, 0};
    IPObjectStruct *Torus = PrimGenTORUSObject(Center, Axis, 3, 1);
    ASSERT_NE(Torus, nullptr);
    EXPECT_EQ(IPPolyListLen(Torus->U.Pl), 96 * 96);
    // 2 * pi^2 * major * minor^2. With 96 steps both ways the polygonal volume is about 0.14
    // percent lower, well inside the tolerance.
    double Exact = 2 * M_PI * M_PI * 3 * 1;
    EXPECT_NEAR(SignedVolume(Torus), Exact, 0.005 * Exact);

    // A minor radius above the major one would make the tube cross the axis.
    EXPECT_EQ(PrimGenTORUSObject(Center, Axis, 1, 2), nullptr);
    const VrnVecType Zero = {0, 0, 0};
    EXPECT_EQ(PrimGenCYLINObject(Center, Zero, 1, 0), nullptr);
    for (IPObjectStruct *o : {Cyl, Cone, Open, Torus})
        IPFreeObject(o);
    PrimSetResolution(Old);
}

} // namespace

namespace {

TEST(PrimPoly, PolygonOfGivenVerticesFacesAwayFromTheInside)
{
    const VrnVecType a = {0, 0, 0}, b = {1, 0, 0}, c = {1, 1, 0}, d = {0, 1, 0};
    // a, b, c, d run counter-clockwise seen from +Z, so Below is already behind the face and Above
    // is in front of it.
    const VrnVecType Below = {0.5, 0.5, -1}, Above = {0.5, 0.5, 1};
    const struct {
        const double *Vin;
        bool Reversed;
        double Nz;
    } Cases[] = {{nullptr, false, 1}, {Below, false, 1}, {Above, true, -1}};
    for (const auto &k : Cases) {
        // Starts as the opposite of the expected value, so a flag that is not written fails the
        // test.
        VrnBType Rev = !k.Reversed;
        IPPolygonStruct *Pl = PrimGenPolygon4Vrtx(a, b, c, d, k.Vin, &Rev, nullptr);
        ASSERT_NE(Pl, nullptr);
        EXPECT_EQ(IPVrtxListLen(Pl->PVertex), 4);
        EXPECT_EQ(bool(Rev), k.Reversed);
        EXPECT_NEAR(Pl->Plane[2], k.Nz, 1e-12);
        EXPECT_NEAR(Pl->Plane[3], 0, 1e-12);
        IPFreePolygonList(Pl);
    }
    IPPolygonStruct *Tri = PrimGenPolygon3Vrtx(a, b, d, nullptr, nullptr, nullptr);
    // Swapping two vertices flips the normal, and passing Tri as Pnext puts the new polygon in
    // front of it.
    IPPolygonStruct *Two = PrimGenPolygon3Vrtx(a, d, b, nullptr, nullptr, Tri);
    EXPECT_EQ(Two->Pnext, Tri);
    EXPECT_NEAR(Tri->Plane[2], 1, 1e-12);
    EXPECT_NEAR(Two->Plane[2], -1, 1e-12);
    // Tri is linked behind Two, so this one call covers both.
    IPFreePolygonList(Two);
}

} // namespace
