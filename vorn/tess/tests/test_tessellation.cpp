/*
 * Checks the surface and curve tessellators, the conversion of objects and a few geometry helpers
 * against shapes whose answers are known: spheres, circles, flat rectangles and an L. The tests
 * walk the resulting polygons through Vertices, measure them with AreaVec, Norm and Dot, and
 * compare vertices with the evaluator at their stored parameters. Expected errors are caught by a
 * FatalMsgs object, which routes reports into the shared TessMsgs list. Tests that change a global
 * switch put the old value back right after the call under test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "vorn/attribut.h"
#include "vorn/bsp_lib.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_prim.h"
#include "vorn/cagd_records.h"
#include "vorn/freeform_records.h"
#include "vorn/geom_lib.h"
#include "vorn/ip_convert.h"
#include "vorn/ip_obj.h"
#include "vorn/mat_lib.h"

namespace {

std::vector<std::string> TessMsgs;
// The error hook is a plain function pointer and cannot carry an object, so the text goes to a
// namespace-level list.
void Hook(const char *Msg)
{
    TessMsgs.push_back(Msg);
}

// Catches fatal reports for the length of a scope. The constructor installs Hook and empties the
// shared list, so messages of an earlier scope do not count; the destructor puts the previous hook
// back. Since the list is shared, two of these alive at once would see the same messages.
class FatalMsgs {
public:
    FatalMsgs() : Old(VornSetFatalErrorFunc(Hook)) { TessMsgs.clear(); }
    ~FatalMsgs() { VornSetFatalErrorFunc(Old); }
    const std::vector<std::string> &Msgs() const { return TessMsgs; }

private:
    VornFatalErrorFuncType Old;
};

double Norm(const double *v)
{
    return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
}
double Dot(const double *a, const double *b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

// Collects the vertices of an open or a closed list. A closed one links its last vertex back to
// the first, so the walk stops there; without that test it would not end. An empty list gives an
// empty vector.
std::vector<const IPVertexStruct *> Vertices(const IPPolygonStruct *Pl)
{
    std::vector<const IPVertexStruct *> V;
    for (const IPVertexStruct *v = Pl->PVertex; v != NULL; v = v->Pnext) {
        V.push_back(v);
        if (v->Pnext == Pl->PVertex)
            break;
    }
    return V;
}

/* Area vector (half the Newell sum) of a polygon. */
void AreaVec(const IPPolygonStruct *Pl, double A[3])
{
    std::vector<const IPVertexStruct *> V = Vertices(Pl);
    A[0] = A[1] = A[2] = 0;
    // Sums half the cross product of successive vertices, wrapping from the last to the first. The
    // length is the area of a flat polygon and the direction follows its winding: (0,0), (2,0),
    // (0,2) gives (0, 0, 2), pointing up because the order is counter-clockwise seen from +z.
    for (size_t i = 0; i < V.size(); i++) {
        const double *p = V[i]->Coord, *q = V[(i + 1) % V.size()]->Coord;
        A[0] += 0.5 * (p[1] * q[2] - p[2] * q[1]);
        A[1] += 0.5 * (p[2] * q[0] - p[0] * q[2]);
        A[2] += 0.5 * (p[0] * q[1] - p[1] * q[0]);
    }
}

// Asks for the rational form, since the tests expect vertices at radius 1 to within 1e-12. The
// caller frees the surface.
CagdSrfStruct *UnitSphere()
{
    const CagdVType O = {0, 0, 0};
    return CagdPrimSphereSrf(O, 1.0, true);
}

TEST(SurfaceTessellation, UnitSphereVerticesNormalsAndUVs)
{
    CagdSrfStruct *Sphere = UnitSphere();
    double u0, u1, v0, v1;
    CagdSrfDomain(Sphere, &u0, &u1, &v0, &v1);
    for (int Optimal : {0, 1}) {
        SCOPED_TRACE(Optimal ? "adaptive" : "uniform");
        const double Tol = 0.002;
        // The third argument changes its meaning with the last one: a fineness of 24 in the
        // uniform run, a distance of 0.002 in the adaptive run.
        IPPolygonStruct *Pls = IPSurface2Polygons(Sphere, 0, Optimal ? Tol : 24, 1, 1, Optimal);
        ASSERT_NE(Pls, nullptr);
        double Area = 0.0, MaxSag = 0.0;
        int n = 0;
        for (const IPPolygonStruct *Pl = Pls; Pl != NULL; Pl = Pl->Pnext, n++) {
            std::vector<const IPVertexStruct *> V = Vertices(Pl);
            ASSERT_GE(V.size(), 3u);
            double c[3] = {0, 0, 0};
            for (size_t k = 0; k < V.size(); k++) {
                const IPVertexStruct *v = V[k];
                EXPECT_NEAR(Norm(v->Coord), 1.0, 1e-12);
                ASSERT_TRUE(v->Tags & IP_VRTX_NORMAL_TAG);
                EXPECT_NEAR(Norm(v->Normal), 1.0, 1e-9);
                // A dot product of 0.99 allows the normal to lean about 8 degrees from the radius;
                // its main use is to catch normals that point inward.
                EXPECT_GT(Dot(v->Normal, v->Coord), 0.99);
                const VrnRType *UV = AttrIDGetUVAttrib(v->Attr, IP_ATTR_ID_UV);
                ASSERT_NE(UV, nullptr);
                EXPECT_GE(UV[0], u0 - 1e-6);
                EXPECT_LE(UV[0], u1 + 1e-6);
                EXPECT_GE(UV[1], v0 - 1e-6);
                EXPECT_LE(UV[1], v1 + 1e-6);
                /* The vertex is the surface at its UV value. */
                double E[3];
                CagdSrfEvalE3(Sphere, UV[0], UV[1], E);
                EXPECT_LT(std::hypot(E[0] - v->Coord[0], std::hypot(E[1] - v->Coord[1], E[2] - v->Coord[2])), 1e-6);
                const double *w = V[(k + 1) % V.size()]->Coord;
                double m[3] = {(v->Coord[0] + w[0]) / 2, (v->Coord[1] + w[1]) / 2, (v->Coord[2] + w[2]) / 2};
                // The sag of an edge is how far its midpoint lies below the sphere. An edge
                // spanning 15 degrees has 1 - cos(7.5 degrees), about 0.0086.
                MaxSag = std::max(MaxSag, 1.0 - Norm(m));
                for (int i = 0; i < 3; i++)
                    c[i] += v->Coord[i];
            }
            /* Outward polygons: plane normal along the centroid. */
            ASSERT_TRUE(Pl->Tags & IP_POLY_PLANE_TAG);
            // The sphere is centred at the origin, so the plain sum of the vertices already points
            // outward and needs no division. The stored plane and the vertex order are tested
            // apart, as one could be flipped without the other.
            EXPECT_GT(Dot(Pl->Plane, c), 0.0);
            double A[3];
            AreaVec(Pl, A);
            EXPECT_GT(Dot(A, c), 0.0);
            Area += Norm(A);
        }
        EXPECT_GT(n, 100);
        /* Inscribed polyhedron: just under the sphere's area. */
        EXPECT_LT(Area, 4 * M_PI);
        // The lower bound is about 12.19 of the full 12.57, so missing polygons that add up to
        // more than 3 percent of the area would show.
        EXPECT_GT(Area, 4 * M_PI * 0.97);
        // A fineness promises no distance, so the sag is held to a limit in the adaptive run
        // alone.
        if (Optimal) {
            EXPECT_LE(MaxSag, 2 * Tol);
        }
        IPFreePolygonList(Pls);
    }
    CagdSrfFree(Sphere);
}

TEST(SurfaceTessellation, FinerToleranceGivesMorePolygons)
{
    CagdSrfStruct *Sphere = UnitSphere();
    // Starting from 0 makes the first pass demand a non-empty result; after that each smaller
    // tolerance must give strictly more polygons than the one before.
    int Last = 0;
    for (double Tol : {0.05, 0.01, 0.002}) {
        IPPolygonStruct *Pls = IPSurface2Polygons(Sphere, 0, Tol, 0, 1, 1);
        int n = IPPolyListLen(Pls);
        EXPECT_GT(n, Last);
        Last = n;
        IPFreePolygonList(Pls);
    }
    CagdSrfFree(Sphere);
}

TEST(SurfaceTessellation, FlatPatchesGiveTwoOrFourTriangles)
{
    // Cells is the number of knot span cells. An open direction of order k with n control points
    // has n - k + 1 spans: order 3 with 4 points gives 2 by 2 = 4 cells, order 4 with 7 points
    // gives 4 by 4 = 16.
    struct Case {
        CagdSrfStruct *Srf;
        int Cells;
    } Cases[] = {{CagdPrimPlaneSrf(0, 0, 2, 3, 1.0), 1},
                 {CagdPrimPlaneSrfOrderLen(0, 0, 2, 3, 1.0, 3, 4), 4},
                 {CagdPrimPlaneSrfOrderLen(0, 0, 2, 3, 1.0, 4, 7), 16}};
    for (Case &C : Cases) {
        ASSERT_NE(C.Srf, nullptr);
        for (int Four : {0, 1})
            for (double Fineness : {5.0, 40.0}) {
                IPPolygonStruct *Pls = IPSurface2Polygons(C.Srf, Four, Fineness, 1, 1, 0);
                // The count must not depend on the fineness, because a flat patch needs one
                // segment per span. Four cells give 8 triangles when split in two and 16 when
                // split in four.
                EXPECT_EQ(IPPolyListLen(Pls), C.Cells * (Four ? 4 : 2));
                double Area = 0, OuterLen = 0;
                for (const IPPolygonStruct *Pl = Pls; Pl != NULL; Pl = Pl->Pnext) {
                    EXPECT_EQ(Vertices(Pl).size(), 3u);
                    /* Split edges are internal: one per triangle, two in a fan of four. */
                    std::vector<const IPVertexStruct *> V = Vertices(Pl);
                    int Internal = 0;
                    for (size_t k = 0; k < V.size(); k++) {
                        const double *a = V[k]->Coord, *b = V[(k + 1) % V.size()]->Coord;
                        // The tag on a vertex speaks for the edge that leaves it, from k to k + 1,
                        // so that edge's length is left out of the visible total.
                        if (V[k]->Tags & IP_VRTX_INTERNAL_TAG)
                            Internal++;
                        else
                            OuterLen += std::hypot(a[0] - b[0], a[1] - b[1]);
                    }
                    EXPECT_EQ(Internal, Four ? 2 : 1);
                    double A[3];
                    AreaVec(Pl, A);
                    EXPECT_GT(A[2], 0.0);
                    EXPECT_NEAR(Pl->Plane[2], 1.0, 1e-12);
                    for (const IPVertexStruct *v : Vertices(Pl))
                        EXPECT_NEAR(v->Coord[2], 1.0, 1e-12);
                    Area += A[2];
                }
                EXPECT_NEAR(Area, 6.0, 1e-12);
                /* The visible edges are the span cells' borders, each seen from */
                /* both sides inside and once on the rectangle's boundary.       */
                const int n = C.Cells == 1 ? 1 : C.Cells == 4 ? 2 : 4;
                // The perimeter is 10. With n cells per side there are n - 1 inner lines of length
                // 2 and as many of length 3, each counted from both sides: n = 2 gives 20 and n =
                // 4 gives 40.
                EXPECT_NEAR(OuterLen, 10.0 + 2.0 * (n - 1) * (2.0 + 3.0), 1e-9);
                IPFreePolygonList(Pls);
            }
        CagdSrfFree(C.Srf);
    }
}

/* A bicubic B-spline with a bump: never flat. */
CagdSrfStruct *BumpySrf(int Len)
{
    CagdSrfStruct *Srf = BspSrfNew(Len, Len, 4, 4, CAGD_PT_E3_TYPE);
    BspKnotUniformOpen(Len, 4, Srf->UKnotVector);
    BspKnotUniformOpen(Len, 4, Srf->VKnotVector);
    for (int j = 0; j < Len; j++)
        for (int i = 0; i < Len; i++) {
            // The u index runs fastest: with Len 7, i = 2 and j = 3 land at 23.
            int k = i + j * Len;
            Srf->Points[1][k] = i;
            Srf->Points[2][k] = j;
            Srf->Points[3][k] = std::sin(i * 0.7) * std::cos(j * 0.5);
        }
    return Srf;
}

TEST(SurfaceTessellation, UniformGridCellsAndTrianglesOnly)
{
    CagdSrfStruct *Srf = BumpySrf(7); /* 4 spans per direction. */
    IPPolygonStruct *Quads = IPSurface2Polygons(Srf, 0, 12, 0, 1, 0);
    // Fineness 12 spread over 4 spans gives 3 segments per span, hence 12 per direction.
    EXPECT_EQ(IPPolyListLen(Quads), 12 * 12);
    for (const IPPolygonStruct *Pl = Quads; Pl != NULL; Pl = Pl->Pnext)
        EXPECT_EQ(Vertices(Pl).size(), 4u);
    int Old = IPSurface2PolygonsGenTriOnly(1);
    IPPolygonStruct *Tris = IPSurface2Polygons(Srf, 0, 12, 0, 1, 0);
    // The switch is global, so it is restored before any expectation is checked and cannot leak
    // into later tests.
    IPSurface2PolygonsGenTriOnly(Old);
    EXPECT_EQ(IPPolyListLen(Tris), 2 * 12 * 12);
    IPFreePolygonList(Quads);
    IPFreePolygonList(Tris);
    CagdSrfFree(Srf);
}

TEST(SurfaceTessellation, PeriodicRationalSurfaceMatchesTheEvaluator)
{
    /* Rows of P3 points around the Z axis with uneven weights, periodic in U. */
    std::vector<CagdCtlPtStruct *> Rows(4, nullptr);
    // Three of the four entries are filled; the last stays null and ends the array of rows.
    for (int r = 0; r < 3; r++)
        for (int i = 6; i-- > 0;) {
            CagdCtlPtStruct *P = CagdCtlPtNew(CAGD_PT_P3_TYPE);
            // The weights cycle through 1.0, 1.3 and 1.6, shifted by one from row to row. The
            // radii grow as 2, 2.5 and 3 at heights 0, 1 and 2. Coordinates are stored multiplied
            // by their weight, as the projective point type needs.
            double a = i * M_PI / 3, w = 1.0 + 0.3 * ((i + r) % 3), Rad = 2.0 + 0.5 * r;
            P->Coords[0] = w;
            P->Coords[1] = w * Rad * std::cos(a);
            P->Coords[2] = w * Rad * std::sin(a);
            P->Coords[3] = w * r;
            // Points are put at the head of the list, which is why i counts down: the finished row
            // reads 0 to 5.
            P->Pnext = Rows[r];
            Rows[r] = P;
        }
    CagdSrfStruct *Srf =
        CagdSrfFromCtlPtMesh(Rows.data(), CAGD_SBSPLINE_TYPE, 4, 3, CAGD_END_COND_PERIODIC, CAGD_END_COND_OPEN);
    ASSERT_NE(Srf, nullptr);
    // Without this the wrap-around of control indices might go untested.
    ASSERT_TRUE(Srf->UPeriodic);
    IPPolygonStruct *Pls = IPSurface2Polygons(Srf, 0, 30, 1, 1, 0);
    ASSERT_NE(Pls, nullptr);
    double u0, u1, v0, v1;
    CagdSrfDomain(Srf, &u0, &u1, &v0, &v1);
    for (const IPPolygonStruct *Pl = Pls; Pl != NULL; Pl = Pl->Pnext)
        for (const IPVertexStruct *v : Vertices(Pl)) {
            const VrnRType *UV = AttrIDGetUVAttrib(v->Attr, IP_ATTR_ID_UV);
            ASSERT_NE(UV, nullptr);
            double E[3], N[CAGD_MAX_PT_SIZE];
            CagdSrfEvalE3(Srf, UV[0], UV[1], E);
            EXPECT_LT(std::hypot(E[0] - v->Coord[0], std::hypot(E[1] - v->Coord[1], E[2] - v->Coord[2])), 1e-5);
            ASSERT_NE(CagdSrfNormalToData(Srf, UV[0], UV[1], true, N), nullptr);
            // The components of the normal start at index 1. Both vectors have unit length, so
            // this bound allows an angle of about 0.08 degrees.
            EXPECT_GT(Dot(&N[1], v->Normal), 1.0 - 1e-6);
        }
    /* Closed in U: the seam columns coincide. */
    double A[3], B[3];
    // Evaluates both ends of the u domain halfway along v.
    CagdSrfEvalE3(Srf, u0, 0.5 * (v0 + v1), A);
    CagdSrfEvalE3(Srf, u1, 0.5 * (v0 + v1), B);
    EXPECT_LT(std::hypot(A[0] - B[0], A[1] - B[1]), 1e-12);
    IPFreePolygonList(Pls);
    CagdSrfFree(Srf);
    // The rows still belong to the test after the surface was built from them, so they are freed
    // here as well.
    for (CagdCtlPtStruct *R : Rows)
        CagdCtlPtFreeList(R);
}

TEST(SurfaceTessellation, ClippingAtPolesDropsTheCellsAroundAZeroWeight)
{
    /* The rational patch x = -u^2 / (1 - 2u), y = v (quadratic in u, weights */
    /* 1, 0, -1): its weight 1 - 2u passes zero at u = 0.5, where x runs off  */
    /* to infinity (x <= 0 on the near side, x >= 1 on the far side).         */
    CagdSrfStruct *Srf = BzrSrfNew(3, 2, CAGD_PT_P3_TYPE);
    const double W[3] = {1, 0, -1};
    for (int j = 0; j < 2; j++)
        for (int i = 0; i < 3; i++) {
            int k = i + 3 * j;
            Srf->Points[0][k] = W[i];
            // Coordinates are premultiplied by the weight. The point i = 2 holds x = -1 with
            // weight -1, which stands for x = 1, and it is the one non-zero x entry in a row,
            // which gives the numerator -u^2.
            Srf->Points[1][k] = W[i] * i / 2.0;
            Srf->Points[2][k] = W[i] * j;
            Srf->Points[3][k] = 0;
        }
    // Polygon tallies by position: wholly on one side of the pole, reaching over it, or with a
    // vertex at or near infinity.
    struct Sides {
        int Near = 0, Far = 0, Across = 0, Infinite = 0;
    };
    // Tessellates with the clip switch set and counts where the polygons lie. The call that
    // restores the switch returns the value it replaces, which also proves that Clip was in force
    // during the run.
    auto Tessellate = [&](int Clip) {
        int Old = Cagd2PolyClipPolysAtPoles(Clip);
        IPPolygonStruct *Pls = IPSurface2Polygons(Srf, 0, 40, 0, 0, 0);
        EXPECT_EQ(Cagd2PolyClipPolysAtPoles(Old), Clip);
        Sides S;
        for (const IPPolygonStruct *Pl = Pls; Pl != NULL; Pl = Pl->Pnext) {
            bool Near = false, Far = false, Inf = false;
            for (const IPVertexStruct *v : Vertices(Pl)) {
                // Huge finite values count as infinite too, since rounding can leave a tiny weight
                // instead of zero. A NaN fails the two comparisons below and so shows up here
                // alone.
                Inf = Inf || !std::isfinite(v->Coord[0]) || std::fabs(v->Coord[0]) > 1e12;
                Near = Near || v->Coord[0] <= 0;
                Far = Far || v->Coord[0] >= 1;
            }
            S.Infinite += Inf;
            S.Across += Near && Far;
            S.Near += Near && !Far;
            S.Far += Far && !Near;
        }
        IPFreePolygonList(Pls);
        return S;
    };
    Sides Off = Tessellate(0), On = Tessellate(1);
    // Without clipping the pole must leave a trace; otherwise the zeros expected of the clipped
    // run would prove nothing.
    EXPECT_GT(Off.Across + Off.Infinite, 0);
    EXPECT_EQ(On.Across, 0);
    EXPECT_EQ(On.Infinite, 0);
    EXPECT_GT(On.Near, 0);
    EXPECT_GT(On.Far, 0);
    /* A polynomial surface loses nothing. */
    CagdSrfStruct *Sphere = UnitSphere();
    // The polynomial form has no weights that could pass zero, so the switch must not change the
    // polygon count.
    CagdSrfStruct *Plain = CagdCoerceSrfTo(Sphere, CAGD_PT_E3_TYPE, false);
    int Counts[2];
    for (int Clip = 0; Clip < 2; Clip++) {
        int Old = Cagd2PolyClipPolysAtPoles(Clip);
        IPPolygonStruct *Pls = IPSurface2Polygons(Plain, 0, 20, 0, 0, 0);
        Cagd2PolyClipPolysAtPoles(Old);
        Counts[Clip] = 0;
        for (const IPPolygonStruct *Pl = Pls; Pl != NULL; Pl = Pl->Pnext)
            Counts[Clip]++;
        IPFreePolygonList(Pls);
    }
    EXPECT_GT(Counts[0], 0);
    EXPECT_EQ(Counts[0], Counts[1]);
    CagdSrfFree(Plain);
    CagdSrfFree(Sphere);
    CagdSrfFree(Srf);
}

TEST(SurfaceTessellation, AbsurdFinenessAndBadRecordsAreContained)
{
    CagdSrfStruct *Srf = BumpySrf(7);
    IPPolygonStruct *Pls = IPSurface2Polygons(Srf, 0, 1e12, 0, 0, 0);
    int n = IPPolyListLen(Pls);
    EXPECT_GT(n, 0);
    // The limit is MaxSegsPerDir squared, 262144 cells. Here the 4 spans per direction at 128
    // segments each reach 512 exactly.
    EXPECT_LE(n, 512 * 512);
    IPFreePolygonList(Pls);
    Pls = IPSurface2Polygons(Srf, 0, 1e-12, 0, 0, 1); /* Tolerance far below reach. */
    EXPECT_LE(IPPolyListLen(Pls), 512 * 512);
    IPFreePolygonList(Pls);

    FatalMsgs Msgs;
    // Knot 5 lies strictly inside the vector (7 points of order 4 have 11 knots), so this breaks
    // the order in the middle and not at the repeated end knots.
    Srf->UKnotVector[5] = Srf->UKnotVector[6] + 1.0; /* Decreasing knots. */
    EXPECT_EQ(IPSurface2Polygons(Srf, 0, 10, 0, 0, 0), nullptr);
    // A NaN compares false with everything, so a check that merely looks for a knot greater than
    // its successor would let it through; it needs a case of its own.
    Srf->UKnotVector[5] = std::nan("");
    EXPECT_EQ(IPSurface2Polygons(Srf, 0, 10, 0, 0, 0), nullptr);
    // One report per rejected call.
    EXPECT_EQ(Msgs.Msgs().size(), 2u);
    CagdSrfFree(Srf);
}

TEST(CurveTessellation, PolylinesLieOnTheCurve)
{
    CagdPtStruct C = {NULL, NULL, {0, 0, 0}};
    CagdCrvStruct *Circle = BspCrvCreateCircle(&C, 2.0);
    for (int Method : {IP_CRV_APPROX_UNIFORM, IP_CRV_APPROX_TOLERANCE}) {
        const double Tol = 1e-3;
        IPPolygonStruct *Pl = IPCurve2Polylines(Circle, Method == IP_CRV_APPROX_UNIFORM ? 64 : Tol, Method);
        ASSERT_NE(Pl, nullptr);
        std::vector<const IPVertexStruct *> V = Vertices(Pl);
        // 64 uniform segments make 65 vertices. The tolerance run needs more: with radius 2 and a
        // sag of 0.001 a chord may span about 0.063 radians, so roughly 100 segments go round the
        // circle.
        EXPECT_GE(V.size(), 65u);
        double MaxSag = 0;
        for (size_t i = 0; i < V.size(); i++) {
            EXPECT_NEAR(std::hypot(V[i]->Coord[0], V[i]->Coord[1]), 2.0, 1e-12);
            // The first vertex has no edge before it, and no closing edge is needed because the
            // last vertex repeats the first.
            if (i > 0) {
                double m[3];
                for (int c = 0; c < 3; c++)
                    m[c] = (V[i]->Coord[c] + V[i - 1]->Coord[c]) / 2;
                MaxSag = std::max(MaxSag, 2.0 - Norm(m));
            }
        }
        /* The polyline closes where the circle does. */
        EXPECT_LT(std::hypot(V.front()->Coord[0] - V.back()->Coord[0], V.front()->Coord[1] - V.back()->Coord[1]),
                  1e-12);
        if (Method == IP_CRV_APPROX_TOLERANCE) {
            EXPECT_LE(MaxSag, Tol);
        }
        IPFreePolygonList(Pl);
    }
    CagdCrvFree(Circle);

    /* A linear curve gives exactly its control polygon. */
    CagdCrvStruct *Lin = BspCrvNew(4, 2, CAGD_PT_E2_TYPE);
    BspKnotUniformOpen(4, 2, Lin->KnotVector);
    const double P[4][2] = {{0, 0}, {1, 0}, {1, 1}, {3, 2}};
    for (int i = 0; i < 4; i++) {
        Lin->Points[1][i] = P[i][0];
        Lin->Points[2][i] = P[i][1];
    }
    IPPolygonStruct *Pl = IPCurve2Polylines(Lin, 50, IP_CRV_APPROX_UNIFORM);
    std::vector<const IPVertexStruct *> V = Vertices(Pl);
    // Order 2 with 4 points has three straight spans, and a straight span takes one segment
    // whatever the fineness, so 50 has no effect here.
    ASSERT_EQ(V.size(), 4u);
    for (int i = 0; i < 4; i++) {
        EXPECT_DOUBLE_EQ(V[i]->Coord[0], P[i][0]);
        EXPECT_DOUBLE_EQ(V[i]->Coord[1], P[i][1]);
        // The curve is planar, so z must come out as zero.
        EXPECT_DOUBLE_EQ(V[i]->Coord[2], 0.0);
    }
    IPFreePolygonList(Pl);
    CagdCrvFree(Lin);
}

TEST(ConvertFreeForm, ListsIsolinesMeshesAndUnsupportedKinds)
{
    CagdPtStruct C = {NULL, NULL, {0, 0, 0}};
    IPObjectStruct *Crv = IPGenCRVObject(BspCrvCreateCircle(&C, 1.0)), *Srf = IPGenSRFObject(BumpySrf(5));
    CagdSrfStruct *Small = BumpySrf(4);
    IPObjectStruct *Poly = IPGenPOLYObject(IPSurface2Polygons(Small, 0, 4, 0, 0, 0));
    CagdSrfFree(Small);
    IPSetObjectName(Srf, "bump");
    AttrSetObjectColor(Srf, 4);
    IPObjectStruct *List = IPGenLISTObject(Crv);
    IPListObjectAppend(List, Srf);
    IPListObjectAppend(List, Poly);

    IPFFCStateStruct St = IPFFCState;
    IPObjectStruct *Res = IPConvertFreeForm(List, &St);
    ASSERT_NE(Res, nullptr);
    // One result per list entry is expected, chained through Pnext in the order of the list.
    ASSERT_NE(Res->Pnext, nullptr);
    ASSERT_NE(Res->Pnext->Pnext, nullptr);
    EXPECT_EQ(Res->Pnext->Pnext->Pnext, nullptr);
    // A curve has no polygons to offer and gives a polyline even while surfaces are asked for as
    // polygons.
    EXPECT_TRUE(IP_IS_POLYLINE_OBJ(Res));
    const IPObjectStruct *SrfRes = Res->Pnext;
    EXPECT_TRUE(IP_IS_POLYGON_OBJ(SrfRes));
    EXPECT_STREQ(SrfRes->ObjName, "bump");
    EXPECT_EQ(AttrGetObjectColor(SrfRes), 4);
    EXPECT_GT(IPPolyListLen(SrfRes->U.Pl), 0);
    IPFreeObjectList(Res);

    /* Isolines: the counts asked for, plus the control mesh as polylines. */
    St.DumpObjsAsPolylines = 1;
    St.DrawFFMesh = 1;
    St.NumOfIsolines[0] = 3;
    St.NumOfIsolines[1] = 5;
    // The same surface object is converted a second time, so the first conversion must have left
    // it intact.
    Res = IPConvertFreeForm(Srf, &St);
    ASSERT_NE(Res, nullptr);
    EXPECT_TRUE(IP_IS_POLYLINE_OBJ(Res));
    // 3 isolines in one direction and 5 in the other make 8; the control mesh follows as a
    // separate object.
    EXPECT_EQ(IPPolyListLen(Res->U.Pl), 8);
    ASSERT_NE(Res->Pnext, nullptr);
    EXPECT_TRUE(IP_IS_POLYLINE_OBJ(Res->Pnext));
    EXPECT_EQ(IPPolyListLen(Res->Pnext->U.Pl), 10); /* 5 rows + 5 columns. */
    IPFreeObjectList(Res);

    FatalMsgs Msgs;
    // An object of the trimmed kind that holds no surface; it must be reported and give null.
    IPObjectStruct *Trim = IPAllocObject("t", IP_OBJ_TRIMSRF, NULL);
    EXPECT_EQ(IPConvertFreeForm(Trim, &IPFFCState), nullptr);
    ASSERT_EQ(Msgs.Msgs().size(), 1u);
    EXPECT_EQ(Msgs.Msgs()[0], "IPTrimSrf2Polygons: trimmed-surface object without a trimmed surface");
    IPFreeObject(Trim);
    // Freeing the list covers the curve, surface and polygon objects in it, so they are not freed
    // one by one.
    IPFreeObject(List);
}

/* Instances convert as the object they name in the state's instance     */
/* space, moved by their matrices (nested ones by the product), named and  */
/* coloured as the instance; one naming nothing, or instances naming each  */
/* other round, are reported and give nothing.                             */
TEST(ConvertFreeForm, InstancesAreTheObjectsTheyNameMoved)
{
    IPObjectStruct *Ball = IPGenSRFObject(UnitSphere());
    IPSetObjectName(Ball, "Ball");
    VrnMatType T1, T2;
    MatGenMatTrans(5, 0, 0, T1);
    MatGenMatTrans(0, 3, 0, T2);
    IPObjectStruct *Space = IPGenLISTObject(nullptr);
    // Makes an instance of the object called Of, moved by M, and appends it to Space, which frees
    // it in the end. Colour 3 lets the checks tell the instance's own colour from that of the
    // object it names.
    auto Instance = [&](const char *Name, const char *Of, VrnMatType M) {
        IPObjectStruct *I = IPGenINSTNCObject(Of, M);
        IPSetObjectName(I, Name);
        AttrSetObjectColor(I, 3);
        IPListObjectAppend(Space, I);
        return I;
    };
    IPListObjectAppend(Space, Ball);
    // Twice refers to Moved, which refers to Ball, so both shifts add up to (5, 3, 0). Loop names
    // Loop2 before that object exists; this works because names are looked up during the
    // conversion.
    const IPObjectStruct *Moved = Instance("Moved", "Ball", T1), *Twice = Instance("Twice", "Moved", T2),
                         *Dangling = Instance("Dangling", "Nowhere", T1), *Loop = Instance("Loop", "Loop2", T1);
    Instance("Loop2", "Loop", T1);
    // A null Message marks a case that must succeed, with Centre as the place the moved ball
    // should have. Centre is not read for the failing cases.
    struct Case {
        const IPObjectStruct *Inst;
        double Centre[3];
        const char *Message;
    } Cases[] = {
        {Moved, {5, 0, 0}, nullptr},
        {Twice, {5, 3, 0}, nullptr},
        {Dangling, {0, 0, 0}, "IPInstance2Polygons: no object named \"Nowhere\" to instance"},
        {Loop, {0, 0, 0}, "IPInstance2Polygons: instances of \"Loop2\" nest too deep"},
    };
    IPFFCStateStruct St = IPFFCState;
    St.InstanceSpace = Space;
    for (const Case &c : Cases) {
        // A fresh catcher per round empties the list, so a message belongs to the case at hand.
        FatalMsgs Msgs;
        IPObjectStruct *Res = IPConvertFreeForm(c.Inst, &St);
        if (c.Message != nullptr) {
            EXPECT_EQ(Res, nullptr) << c.Inst->ObjName;
            ASSERT_FALSE(Msgs.Msgs().empty()) << c.Inst->ObjName;
            // Looks at the last message and thereby accepts others reported before it.
            EXPECT_EQ(Msgs.Msgs().back(), c.Message);
            IPFreeObjectList(Res);
            continue;
        }
        ASSERT_NE(Res, nullptr) << c.Inst->ObjName;
        EXPECT_TRUE(Msgs.Msgs().empty());
        EXPECT_STREQ(Res->ObjName, c.Inst->ObjName);
        EXPECT_EQ(AttrGetObjectColor(Res), 3);
        double Worst = 0;
        int n = 0;
        for (const IPPolygonStruct *Pl = Res->U.Pl; Pl != nullptr; Pl = Pl->Pnext)
            for (const IPVertexStruct *v : Vertices(Pl)) {
                const double *p = v->Coord;
                // How far a vertex is from radius 1 about the expected centre, whichever side it
                // lies on.
                Worst = std::fmax(
                    Worst, std::fabs(std::hypot(p[0] - c.Centre[0], p[1] - c.Centre[1], p[2] - c.Centre[2]) - 1.0));
                n++;
            }
        // Worst starts at 0, so the check below would pass without any vertices; this rules that
        // out.
        EXPECT_GT(n, 20);
        EXPECT_LT(Worst, 1e-9) << c.Inst->ObjName;
        IPFreeObjectList(Res);
    }
    /* Without an instance space an instance names nothing.                */
    FatalMsgs Msgs;
    // Moved converted well above; the default state differs in having a null InstanceSpace, so the
    // lookup of Ball must fail.
    EXPECT_EQ(IPConvertFreeForm(Moved, &IPFFCState), nullptr);
    ASSERT_EQ(Msgs.Msgs().size(), 1u);
    EXPECT_EQ(Msgs.Msgs()[0], "IPInstance2Polygons: no object named \"Ball\" to instance");
    IPFreeObject(Space);
}

// An L of area 3 and outline 8, counter-clockwise, with its inward corner at (1, 1). Vertices are
// added at the head of the list, so the loop runs backwards to keep the order of P.
IPObjectStruct *LShape()
{
    const double P[6][3] = {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 1, 0}, {1, 2, 0}, {0, 2, 0}};
    IPVertexStruct *V = NULL;
    for (int i = 6; i-- > 0;) {
        V = IPAllocVertex2(V);
        for (int c = 0; c < 3; c++)
            V->Coord[c] = P[i][c];
    }
    IPPolygonStruct *Pl = IPAllocPolygon(0, V, NULL);
    IPUpdatePolyPlane(Pl);
    return IPGenPOLYObject(Pl);
}

TEST(GeomHelpers, TrianglesCoverANonConvexPolygon)
{
    IPObjectStruct *L = LShape();
    IPObjectStruct *T = GMConvertPolysToTriangles(L);
    ASSERT_NE(T, nullptr);
    // A simple polygon with n corners splits into n - 2 triangles, here 6 - 2.
    EXPECT_EQ(IPPolyListLen(T->U.Pl), 4);
    double Area = 0;
    for (const IPPolygonStruct *Pl = T->U.Pl; Pl != NULL; Pl = Pl->Pnext) {
        ASSERT_EQ(Vertices(Pl).size(), 3u);
        double A[3];
        AreaVec(Pl, A);
        EXPECT_GT(A[2], 0.0); /* Same orientation as the input. */
        Area += A[2];
        /* Every triangle's centroid lies inside the L. */
        double cx = 0, cy = 0;
        for (const IPVertexStruct *v : Vertices(Pl)) {
            cx += v->Coord[0] / 3;
            cy += v->Coord[1] / 3;
        }
        // The notch of the L is where x and y are both above 1. The area alone could not show a
        // triangle lying across it.
        EXPECT_FALSE(cx > 1 && cy > 1);
    }
    EXPECT_NEAR(Area, 3.0, 1e-12);
    /* The new diagonals are internal; the visible edges are the L's outline. */
    double Outline = 0;
    for (const IPPolygonStruct *Pl = T->U.Pl; Pl != NULL; Pl = Pl->Pnext) {
        std::vector<const IPVertexStruct *> V = Vertices(Pl);
        for (size_t k = 0; k < 3; k++)
            if (!(V[k]->Tags & IP_VRTX_INTERNAL_TAG))
                Outline +=
                    std::hypot(V[k]->Coord[0] - V[(k + 1) % 3]->Coord[0], V[k]->Coord[1] - V[(k + 1) % 3]->Coord[1]);
    }
    EXPECT_NEAR(Outline, 8.0, 1e-12);
    IPFreeObject(T);
    IPFreeObject(L);
}

TEST(GeomHelpers, BoundingBoxesAndTransforms)
{
    IPObjectStruct *Sphere = IPGenSRFObject(UnitSphere());
    GMBBBoxStruct B;
    GMBBComputeBboxObject(Sphere, &B);
    for (int c = 0; c < 3; c++) {
        // The test asks that the box holds the sphere and accepts a larger one.
        EXPECT_LE(B.Min[c], -1.0 + 1e-12);
        EXPECT_GE(B.Max[c], 1.0 - 1e-12);
    }
    IPObjectStruct *L = LShape();
    // Called without a box to fill, the function hands its result back by pointer, and the test
    // does not free it.
    const GMBBBoxStruct *BL = GMBBComputeBboxObject(L);
    EXPECT_DOUBLE_EQ(BL->Max[0], 2.0);
    EXPECT_DOUBLE_EQ(BL->Max[1], 2.0);
    EXPECT_DOUBLE_EQ(BL->Min[2], 0.0);

    /* A non-uniform scale: normals stay perpendicular to the moved surface. */
    IPObjectStruct *Pls = IPGenPOLYObject(IPSurface2Polygons(Sphere->U.Srfs, 0, 8, 0, 1, 0));
    VrnMatType S, T, M;
    MatGenMatScale(1, 2, 3, S);
    MatGenMatTrans(5, 0, 0, T);
    MatMultTwo4by4(M, S, T);
    IPObjectStruct *Moved = GMTransformObject(Pls, M);
    ASSERT_NE(Moved, nullptr);
    const IPPolygonStruct *A = Pls->U.Pl, *Bp = Moved->U.Pl;
    // Walks both lists in step; the two null checks after the loop make sure they have the same
    // length.
    for (; A != NULL && Bp != NULL; A = A->Pnext, Bp = Bp->Pnext) {
        std::vector<const IPVertexStruct *> VA = Vertices(A), VB = Vertices(Bp);
        ASSERT_EQ(VA.size(), VB.size());
        for (size_t k = 0; k < VA.size(); k++) {
            const double *p = VA[k]->Coord, *q = VB[k]->Coord;
            EXPECT_NEAR(q[0], p[0] + 5, 1e-12);
            EXPECT_NEAR(q[1], 2 * p[1], 1e-12);
            EXPECT_NEAR(q[2], 3 * p[2], 1e-12);
            /* On the ellipsoid (x-5)^2 + (y/2)^2 + (z/3)^2 = 1 the normal is */
            /* along ((x-5), y/4, z/9).                                       */
            double g[3] = {q[0] - 5, q[1] / 4, q[2] / 9}, gl = Norm(g);
            // For a point (x, y, z) of the unit sphere, g comes out as (x, y/2, z/3). A normal
            // scaled like a point would be (x, 2y, 3z) and fail here. Dividing by the length of g
            // leaves the cosine of the angle between them.
            EXPECT_NEAR(Dot(VB[k]->Normal, g) / gl, 1.0, 1e-9);
        }
    }
    EXPECT_EQ(A, nullptr);
    EXPECT_EQ(Bp, nullptr);
    IPFreeObject(Moved);
    IPFreeObject(Pls);
    IPFreeObject(L);
    IPFreeObject(Sphere);
}

} // namespace
