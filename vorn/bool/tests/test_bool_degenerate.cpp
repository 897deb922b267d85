/* Triangles with corners on a coarse lattice: shared vertices, vertices on
 * other planes, coplanar and touching pairs everywhere. Whatever comes out
 * must lie on both inputs, have no empty pieces and not depend on the order
 * of the inputs. */
#include <random>

#include "bool_fixtures.h"
#include "vorn/bool_lib.h"

namespace {

using Tri = std::array<Pt3, 3>;

// Clamps the projection of p onto the line to [0, 1], so beyond an end the distance is to that
// end. Coinciding ends give uu = 0, and s = 0 then measures to a instead of dividing by zero.
double DistPtSeg(const Pt3 &p, const Pt3 &a, const Pt3 &b)
{
    Pt3 u{b[0] - a[0], b[1] - a[1], b[2] - a[2]}, v{p[0] - a[0], p[1] - a[1], p[2] - a[2]};
    double uu = u[0] * u[0] + u[1] * u[1] + u[2] * u[2];
    double s = uu > 0 ? std::clamp((u[0] * v[0] + u[1] * v[1] + u[2] * v[2]) / uu, 0.0, 1.0) : 0;
    return Dist(p, {a[0] + s * u[0], a[1] + s * u[1], a[2] + s * u[2]});
}

/* Distance of p from the (solid) triangle t. */
double DistPtTri(const Pt3 &p, const Tri &t)
{
    Pt3 e1{t[1][0] - t[0][0], t[1][1] - t[0][1], t[1][2] - t[0][2]};
    Pt3 e2{t[2][0] - t[0][0], t[2][1] - t[0][1], t[2][2] - t[0][2]};
    Pt3 n{e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2], e1[0] * e2[1] - e1[1] * e2[0]};
    double nn = n[0] * n[0] + n[1] * n[1] + n[2] * n[2];
    // Taken before the area test because lattice corners may coincide or be collinear: such a
    // triangle has no usable normal and is just its edges.
    double Best = std::min({DistPtSeg(p, t[0], t[1]), DistPtSeg(p, t[1], t[2]), DistPtSeg(p, t[2], t[0])});
    if (!(nn > 0))
        return Best;
    Pt3 w{p[0] - t[0][0], p[1] - t[0][1], p[2] - t[0][2]};
    // h counts lengths of the unnormalized n, so h * n is the offset from the plane and the
    // distance is |h| * sqrt(nn). For (0,0,0), (2,0,0), (0,2,0) and p = (0.5, 0.5, 1): n =
    // (0,0,4), nn = 16, h = 0.25, distance 1.
    double h = (w[0] * n[0] + w[1] * n[1] + w[2] * n[2]) / nn;
    Pt3 q{w[0] - h * n[0], w[1] - h * n[1], w[2] - h * n[2]};
    /* Barycentric coordinates of the foot q in the triangle's plane. */
    auto Cross = [](const Pt3 &a, const Pt3 &b) {
        return Pt3{a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
    };
    auto Dot = [](const Pt3 &a, const Pt3 &b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; };
    // Weights of e1 and e2 in q; in the example above both are 0.25, so the foot is inside.
    double b1 = Dot(Cross(q, e2), n) / nn, b2 = Dot(Cross(e1, q), n) / nn;
    if (b1 >= 0 && b2 >= 0 && b1 + b2 <= 1)
        return std::fabs(h) * std::sqrt(nn);
    // With the foot outside, the nearest point of the triangle is on its border.
    return Best;
}

// Corners are linked from last to first, which keeps their order; the polygons end up in the
// reverse order of Tris.
IPPolygonStruct *ToPolys(const std::vector<Tri> &Tris)
{
    IPPolygonStruct *Pls = nullptr;
    for (const Tri &t : Tris) {
        IPVertexStruct *V = nullptr;
        for (int i = 2; i >= 0; i--) {
            V = IPAllocVertex2(V);
            for (int k = 0; k < 3; k++)
                V->Coord[k] = t[i][k];
        }
        Pls = IPAllocPolygon(0, V, Pls);
    }
    return Pls;
}

// Coordinates are 0, 0.5, 1, 1.5 or 2, all exact in doubles. Triangles without area are not
// filtered out.
std::vector<Tri> RandomTris(std::mt19937 &Rng, int n)
{
    std::uniform_int_distribution<int> Coord(0, 4);
    std::vector<Tri> r(static_cast<std::size_t>(n));
    for (Tri &t : r)
        for (Pt3 &p : t)
            for (double &c : p)
                c = 0.5 * Coord(Rng);
    return r;
}

// An empty list passes, so the caller must count the rounds that gave curves.
void CheckOnBoth(const IPPolygonStruct *R, const std::vector<Tri> &A, const std::vector<Tri> &B)
{
    for (const IPPolygonStruct *Pl = R; Pl != nullptr; Pl = Pl->Pnext) {
        std::vector<Pt3> P = Points(Pl);
        ASSERT_GE(P.size(), 2u);
        for (std::size_t i = 0; i < P.size(); i++) {
            if (i > 0) {
                // Only successive points are compared, so a closed polyline may repeat its first
                // point at the end.
                EXPECT_GT(Dist(P[i - 1], P[i]), 1e-9);
            }
            double da = 1e300, db = 1e300;
            for (const Tri &t : A)
                da = std::min(da, DistPtTri(P[i], t));
            for (const Tri &t : B)
                db = std::min(db, DistPtTri(P[i], t));
            EXPECT_LT(da, 1e-9);
            EXPECT_LT(db, 1e-9);
        }
    }
}

TEST(BoolDegenerate, LatticeTrianglesStayOnBothInputs)
{
    std::mt19937 Rng(20261215);
    int WithCurves = 0;
    for (int Round = 0; Round < 150; Round++) {
        SCOPED_TRACE("round " + std::to_string(Round));
        std::vector<Tri> A = RandomTris(Rng, 12), B = RandomTris(Rng, 12);
        PolyListHolder PA(ToPolys(A)), PB(ToPolys(B));
        PolyListHolder R1(BoolInterPolyPoly(PA.Pl, PB.Pl)), R2(BoolInterPolyPoly(PB.Pl, PA.Pl));
        CheckOnBoth(R1.Pl, A, B);
        // Total lengths are compared, which leaves the order and direction of the polylines free.
        EXPECT_NEAR(Length(R1.Pl), Length(R2.Pl), 1e-9);
        WithCurves += R1.Pl != nullptr;

        /* Both as one object: every crossing found lies on two of its triangles. */
        std::vector<Tri> All = A;
        All.insert(All.end(), B.begin(), B.end());
        // Built from new polygons, since PA and PB still own and free theirs.
        ObjHolder M(IPGenPOLYObject(ToPolys(All)));
        ObjHolder S(BooleanSELF(M.P));
        if (S.P != nullptr)
            for (const IPPolygonStruct *Pl = S.P->U.Pl; Pl != nullptr; Pl = Pl->Pnext)
                for (const Pt3 &p : Points(Pl)) {
                    int On = 0;
                    for (const Tri &t : All)
                        On += DistPtTri(p, t) < 1e-9;
                    EXPECT_GE(On, 2);
                }
    }
    /* The lattice is coarse enough that most rounds do cross. */
    EXPECT_GT(WithCurves, 100);
}

} // namespace
