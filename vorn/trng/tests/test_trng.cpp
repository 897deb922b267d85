/*
 * Checks triangular patches against results obtained independently: a direct Bernstein sum, finite
 * differences, the exact area of a flat triangle and a degree-raised cubic. Most cases build a
 * patch with ScatteredPatch or Flat, evaluate or tessellate it through the library, and free it at
 * the end of the test. The error case swaps in a hook that records codes in a global vector, and
 * puts the former handler back afterwards. Expected counts of polygons, edges and lines follow
 * from the resolution and the patch order.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "vorn/freeform_records.h"
#include "vorn/ip_convert.h"
#include "vorn/ip_obj.h"
#include "vorn/lib_errors.h"
#include "vorn/trng_lib.h"

namespace {

double Fact(int n)
{
    return n <= 1 ? 1.0 : n * Fact(n - 1);
}

/* Direct Bernstein sum of a patch of degree n (homogeneous coordinates). */
void Bernstein(const TrngTriangSrfStruct *T, double u, double v, double H[4])
{
    // Order is one more than the degree, so an order 3 patch is quadratic.
    const int n = T->Order - 1;
    const bool Rat = T->PType == CAGD_PT_P3_TYPE;
    const double w = 1.0 - u - v;
    for (int c = 0; c < 4; c++)
        H[c] = 0.0;
    for (int i = 0; i <= n; i++)
        for (int j = 0; i + j <= n; j++) {
            const int k = n - i - j, p = TrngMeshIndex(n, i, j);
            // The factor is the multinomial n! / (i! j! k!): for n = 2 and i = j = 1 the term is
            // 2uv. As pow(0, 0) is 1, the corner samples keep exactly one term.
            const double B = Fact(n) / (Fact(i) * Fact(j) * Fact(k)) * std::pow(u, i) * std::pow(v, j) * std::pow(w, k);
            // Without weights the basis functions sum to one, so H[0] comes out as 1 and dividing
            // by it is harmless.
            H[0] += B * (Rat ? T->Points[0][p] : 1.0);
            for (int c = 1; c <= 3; c++)
                H[c] += B * T->Points[c][p];
        }
}

// The values come from sines and cosines of the point index, so every run sees the same irregular
// patch. Weights stay between 0.6 and 1.4, which keeps the denominator positive. The caller frees
// the patch.
TrngTriangSrfStruct *ScatteredPatch(int Order, CagdPointType PType)
{
    TrngTriangSrfStruct *T = TrngTriSrfNew(TRNG_TRISRF_BEZIER_TYPE, PType, Order);
    for (int p = 0; p < TrngTriSrfNumCtlPts(T); p++) {
        if (PType == CAGD_PT_P3_TYPE)
            T->Points[0][p] = 1.0 + 0.4 * std::sin(2.1 * p);
        for (int c = 1; c <= 3; c++)
            T->Points[c][p] = std::cos(1.3 * p + 0.7 * c) * (c == 3 ? 0.5 : 2.0);
    }
    return T;
}

// The three corners, two interior points, a point on the edge u + v = 1 and the centroid.
const double Samples[][2] = {{0, 0}, {1, 0}, {0, 1}, {0.2, 0.3}, {0.6, 0.1}, {0.25, 0.75}, {1.0 / 3, 1.0 / 3}};

TEST(TrngEval, QuadraticAndRationalCubicMatchTheBernsteinSum)
{
    for (auto [Order, PType] : {std::pair{3, CAGD_PT_E3_TYPE}, std::pair{4, CAGD_PT_P3_TYPE}}) {
        TrngTriangSrfStruct *T = ScatteredPatch(Order, PType);
        for (const auto &s : Samples) {
            double H[4];
            Bernstein(T, s[0], s[1], H);
            CagdRType R[CAGD_MAX_PT_SIZE], E[3];
            ASSERT_NE(TrngTriSrfEvalToData(T, s[0], s[1], R), nullptr);
            TrngTriSrfEvalE3(T, s[0], s[1], E, nullptr);
            // R is compared in homogeneous form and E after division by the weight, so both
            // evaluators are tested against the same sum.
            for (int c = 1; c <= 3; c++) {
                EXPECT_NEAR(R[c], H[c], 1e-12) << "order " << Order;
                EXPECT_NEAR(E[c - 1], H[c] / H[0], 1e-12) << "order " << Order;
            }
            // For a patch without weights the evaluator leaves R[0] unwritten, so it may only be
            // read in the rational case.
            if (PType == CAGD_PT_P3_TYPE) {
                EXPECT_NEAR(R[0], H[0], 1e-12);
            }
        }
        TrngTriSrfFree(T);
    }
}

TEST(TrngEval, NormalIsTheCrossProductOfFiniteDifferences)
{
    TrngTriangSrfStruct *T = ScatteredPatch(4, CAGD_PT_P3_TYPE);
    // Central differences err by about h squared, and rounding adds roughly 1e-10, both well below
    // the 1e-6 tolerance. The two sample points lie inside the triangle, so a step of h does not
    // meet the clamping at its edges.
    const double h = 1e-6;
    for (const auto &s : {std::array<double, 2>{0.2, 0.3}, std::array<double, 2>{0.5, 0.1}}) {
        CagdRType P[3], N[3], A[3], B[3], C[3], D[3];
        ASSERT_TRUE(TrngTriSrfEvalE3(T, s[0], s[1], P, N));
        TrngTriSrfEvalE3(T, s[0] + h, s[1], A, nullptr);
        TrngTriSrfEvalE3(T, s[0] - h, s[1], B, nullptr);
        TrngTriSrfEvalE3(T, s[0], s[1] + h, C, nullptr);
        TrngTriSrfEvalE3(T, s[0], s[1] - h, D, nullptr);
        double Su[3], Sv[3], X[3];
        for (int c = 0; c < 3; c++) {
            Su[c] = (A[c] - B[c]) / (2 * h);
            Sv[c] = (C[c] - D[c]) / (2 * h);
        }
        // The order is u partial cross v partial; swapping them would flip the expected sign.
        X[0] = Su[1] * Sv[2] - Su[2] * Sv[1];
        X[1] = Su[2] * Sv[0] - Su[0] * Sv[2];
        X[2] = Su[0] * Sv[1] - Su[1] * Sv[0];
        const double Len = std::sqrt(X[0] * X[0] + X[1] * X[1] + X[2] * X[2]);
        for (int c = 0; c < 3; c++)
            EXPECT_NEAR(N[c], X[c] / Len, 1e-6);
    }
    TrngTriSrfFree(T);
}

/* A linear patch: corner u = 1 at A, v = 1 at B, w = 1 at C. */
TrngTriangSrfStruct *Flat(const double A[3], const double B[3], const double C[3])
{
    TrngTriangSrfStruct *T = TrngTriSrfNew(TRNG_TRISRF_BEZIER_TYPE, CAGD_PT_E3_TYPE, 2);
    // TrngMeshIndex(1, i, j) is 0 for (1, 0), 1 for (0, 0) and 2 for (0, 1), which is why C stands
    // before B.
    const double *Corner[3] = {A, C, B}; /* Indices of (1,0,0), (0,0,1), (0,1,0). */
    for (int p = 0; p < 3; p++)
        for (int c = 0; c < 3; c++)
            T->Points[c + 1][p] = Corner[p][c];
    return T;
}

double TriArea(const IPPolygonStruct *Pl)
{
    // Uses just the first three vertices, so the polygon has to be a triangle.
    const IPVertexStruct *V0 = Pl->PVertex, *V1 = V0->Pnext, *V2 = V1->Pnext;
    double e1[3], e2[3];
    for (int c = 0; c < 3; c++) {
        e1[c] = V1->Coord[c] - V0->Coord[c];
        e2[c] = V2->Coord[c] - V0->Coord[c];
    }
    const double x = e1[1] * e2[2] - e1[2] * e2[1], y = e1[2] * e2[0] - e1[0] * e2[2],
                 z = e1[0] * e2[1] - e1[1] * e2[0];
    return 0.5 * std::sqrt(x * x + y * y + z * z);
}

TEST(TrngTess, FlatPatchGivesTheTrianglesExactAreaOnItsPlane)
{
    const double A[3] = {1, 0, 2}, B[3] = {-1, 3, 1}, C[3] = {0, -1, 0};
    TrngTriangSrfStruct *T = Flat(A, B, C);
    double e1[3], e2[3], n[3];
    for (int c = 0; c < 3; c++) {
        // On a linear patch the partials are A - C along u and B - C along v, so their cross
        // product fixes the normal's sign as well as its direction.
        e1[c] = A[c] - C[c];
        e2[c] = B[c] - C[c];
    }
    n[0] = e1[1] * e2[2] - e1[2] * e2[1];
    n[1] = e1[2] * e2[0] - e1[0] * e2[2];
    n[2] = e1[0] * e2[1] - e1[1] * e2[0];
    const double Len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    for (int Res : {1, 4, 7}) {
        IPPolygonStruct *Pls = TrngTriSrf2Polygons(T, Res, 1);
        ASSERT_NE(Pls, nullptr);
        // Res divisions per side cut the triangle into Res * Res pieces: 1, 16 and 49 here.
        EXPECT_EQ(IPPolyListLen(Pls), Res * Res);
        double Area = 0.0;
        int Boundary = 0;
        for (const IPPolygonStruct *Pl = Pls; Pl != nullptr; Pl = Pl->Pnext) {
            Area += TriArea(Pl);
            for (int c = 0; c < 3; c++)
                EXPECT_NEAR(Pl->Plane[c], n[c] / Len, 1e-12);
            const IPVertexStruct *V = Pl->PVertex;
            for (int k = 0; k < 3; k++, V = V->Pnext) {
                const double d =
                    (V->Coord[0] - C[0]) * n[0] + (V->Coord[1] - C[1]) * n[1] + (V->Coord[2] - C[2]) * n[2];
                EXPECT_NEAR(d / Len, 0.0, 1e-12);
                ASSERT_TRUE(V->Tags & IP_VRTX_NORMAL_TAG);
                EXPECT_NEAR(V->Normal[2], n[2] / Len, 1e-12);
                // A vertex's tag describes an edge, so untagged vertices count outer edges: at Res
                // 4 the 16 triangles have 48 edge sides, of which 12 lie on the border.
                Boundary += (V->Tags & IP_VRTX_INTERNAL_TAG) ? 0 : 1;
            }
        }
        // Len is the area of the parallelogram on the two sides, so the triangle has half of it.
        EXPECT_NEAR(Area, Len / 2.0, 1e-12);
        EXPECT_EQ(Boundary, 3 * Res); /* Only the outer edges are not internal. */
        IPFreePolygonList(Pls);
    }
    TrngTriSrfFree(T);
}

TEST(TrngTess, IsolinesAndNetRunOnTheirLines)
{
    TrngTriangSrfStruct *T = ScatteredPatch(3, CAGD_PT_E3_TYPE);
    const int Num[3] = {3, 2, 4};
    IPPolygonStruct *Plls = TrngTriSrf2Polylines(T, Num, 8);
    ASSERT_NE(Plls, nullptr);
    // The requested lines add up: 3 + 2 + 4 = 9.
    EXPECT_EQ(IPPolyListLen(Plls), 9);
    /* The first line is u = 0 from v = 1 down to v = 0 (sampled evenly). */
    const IPVertexStruct *V = Plls->PVertex;
    // Eight steps mean nine vertices, so the loop includes s = 8 and asserts that each vertex
    // exists before reading it.
    for (int s = 0; s <= 8; s++, V = V->Pnext) {
        ASSERT_NE(V, nullptr);
        CagdRType E[3];
        TrngTriSrfEvalE3(T, 0.0, 1.0 - s / 8.0, E, nullptr);
        for (int c = 0; c < 3; c++)
            EXPECT_NEAR(V->Coord[c], E[c], 1e-12);
    }
    IPFreePolygonList(Plls);
    IPPolygonStruct *Net = TrngTriSrf2CtrlMesh(T);
    // A quadratic net has rows of 3, 2 and 1 points in each direction, and the single point makes
    // no line.
    EXPECT_EQ(IPPolyListLen(Net), 6); /* Rows of constant i, j and k: 2 + 2 + 2. */
    IPFreePolygonList(Net);
    TrngTriSrfFree(T);
}

/* A Gregory patch whose pairs coincide is the cubic it was made from. */
TEST(TrngGregory, CoincidentPairsGiveTheCubicBack)
{
    TrngTriangSrfStruct *Cubic = ScatteredPatch(4, CAGD_PT_E3_TYPE);
    TrngTriangSrfStruct *G = TrngTriSrfNew(TRNG_TRISRF_GREGORY_TYPE, CAGD_PT_E3_TYPE, 4);
    ASSERT_NE(G, nullptr);
    auto P = [&](int i, int j, int c) { return Cubic->Points[c][TrngMeshIndex(3, i, j)]; };
    // q numbers the nine boundary points in mesh order. Skipping the interior point (1, 1) moves
    // the later ones down by one, so TrngMeshIndex cannot give their place.
    int q = 0;
    for (int i = 3; i >= 0; i--)
        for (int j = 0; j <= 3 - i; j++) {
            if (i == 1 && j == 1)
                continue;
            for (int c = 1; c <= 3; c++)
                G->Points[c][q] = P(i, j, c);
            q++;
        }
    /* The raised cubic's interior point next to corner u is               */
    /* (2 P111 + P201 + P210) / 4, and likewise at v and w.                  */
    const int Near[3][2][2] = {{{2, 0}, {2, 1}}, {{0, 2}, {1, 2}}, {{0, 1}, {1, 0}}};
    for (int Corner = 0; Corner < 3; Corner++)
        for (int c = 1; c <= 3; c++) {
            const double Q = (2 * P(1, 1, c) + P(Near[Corner][0][0], Near[Corner][0][1], c) +
                              P(Near[Corner][1][0], Near[Corner][1][1], c)) /
                             4.0;
            // The interior pairs follow the boundary points: slots 9 and 10 for corner u, 11 and
            // 12 for v, 13 and 14 for w. Equal members remove the dependence on the parameters
            // that sets a Gregory patch apart.
            G->Points[c][9 + 2 * Corner] = G->Points[c][10 + 2 * Corner] = Q;
        }
    TrngTriangSrfStruct *Bzr = TrngCnvrtGregory2BzrTriSrf(G);
    ASSERT_NE(Bzr, nullptr);
    EXPECT_EQ(Bzr->GType, TRNG_TRISRF_BEZIER_TYPE);
    // Order 5 is degree 4, one above the cubic, so the comparison below is between shapes and not
    // between control points.
    EXPECT_EQ(Bzr->Order, 5);
    for (const auto &s : Samples) {
        CagdRType A[3], B[3], C[3];
        TrngTriSrfEvalE3(Cubic, s[0], s[1], A, nullptr);
        TrngTriSrfEvalE3(Bzr, s[0], s[1], B, nullptr);
        TrngTriSrfEvalE3(G, s[0], s[1], C, nullptr);
        for (int c = 0; c < 3; c++) {
            EXPECT_NEAR(A[c], B[c], 1e-12);
            EXPECT_NEAR(A[c], C[c], 1e-12);
        }
    }
    TrngTriSrfFree(Bzr);
    TrngTriSrfFree(G);
    TrngTriSrfFree(Cubic);
}

std::vector<int> GlblCodes;
void Hook(int Code)
{
    // Recording and returning lets the call under test go on to its own failure result.
    GlblCodes.push_back(Code);
}

TEST(TrngEval, UnsupportedRecordsAndOutsideParametersAreReported)
{
    VornLibFatalErrorFuncType Old = TrngSetFatalErrorFunc(Hook);
    GlblCodes.clear();
    // Length 4 with order 3 is more than a single patch, which the evaluator and the tessellator
    // both refuse with one report each.
    TrngTriangSrfStruct *Multi = TrngBspTriSrfNew(4, 3, CAGD_PT_E3_TYPE);
    CagdRType R[CAGD_MAX_PT_SIZE];
    EXPECT_EQ(TrngTriSrfEvalToData(Multi, 0.2, 0.2, R), nullptr);
    EXPECT_EQ(TrngTriSrf2Polygons(Multi, 4, 0), nullptr);
    ASSERT_EQ(GlblCodes.size(), 2u);
    EXPECT_EQ(GlblCodes[0], LIB_ERR_NOT_IMPLEMENTED);
    TrngTriSrfFree(Multi);

    const double A[3] = {1, 0, 0}, B[3] = {0, 1, 0}, C[3] = {0, 0, 0};
    TrngTriangSrfStruct *T = Flat(A, B, C);
    CagdRType E[3];
    // The point is reported once, yet evaluation goes on: (2, 2) is divided by its sum 4 to give
    // (0.5, 0.5), halfway between A and B.
    EXPECT_TRUE(TrngTriSrfEvalE3(T, 2.0, 2.0, E, nullptr));
    EXPECT_EQ(GlblCodes.size(), 3u);
    EXPECT_NEAR(E[0], 0.5, 1e-12); /* Clamped onto the edge u + v = 1. */
    EXPECT_NEAR(E[1], 0.5, 1e-12);
    TrngTriSrfFree(T);
    TrngSetFatalErrorFunc(Old);
}

} // namespace

TEST(TrngDomain, BarycentricDomainsOfEveryKind)
{
    TrngTriangSrfStruct *Bzr = TrngTriSrfNew(TRNG_TRISRF_BEZIER_TYPE, CAGD_PT_E3_TYPE, 3),
                        *Bsp = TrngBspTriSrfNew(3, 3, CAGD_PT_E3_TYPE);
    // With order 3 and length 3 the domain runs from knot 2 to knot 3, that is from 2 to 5.
    const CagdRType KV[6] = {2, 2, 2, 5, 5, 5};
    for (int i = 0; i < 6; i++)
        Bsp->KnotVector[i] = KV[i];
    CagdRType D[6];
    ASSERT_TRUE(TrngTriSrfDomain(Bzr, &D[0], &D[1], &D[2], &D[3], &D[4], &D[5]));
    for (int k = 0; k < 6; k++)
        EXPECT_EQ(D[k], k % 2);
    // Null outputs are allowed and skipped.
    ASSERT_TRUE(TrngTriSrfDomain(Bsp, &D[0], &D[1], nullptr, nullptr, &D[4], &D[5]));
    EXPECT_EQ(D[0], 2);
    EXPECT_EQ(D[1], 5);
    EXPECT_EQ(D[5], 5);
    TrngTriSrfFree(Bzr);
    TrngTriSrfFree(Bsp);
}
