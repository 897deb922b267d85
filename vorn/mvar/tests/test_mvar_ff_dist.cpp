/* Distances between two free-forms, Hausdorff distances and antipodal
 * points, against closed forms. */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "vorn/bsp_lib.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_prim.h"
#include "vorn/cagd_records.h"
#include "vorn/mvar_dist.h"
#include "vorn/mvar_lib.h"
#include "vorn/mvar_zeros.h"

#include "mvar_test_samples.h"

namespace ff_dist_tests {

// Builds the linear Bezier curve from a to b. The vectors are taken by value and padded with
// zeros, so {0, 0} gives a planar end at z = 0. The point type stays E3 in either case, and
// coordinate c goes to Points[c + 1].
CagdCrvStruct *Segment(std::vector<double> a, std::vector<double> b)
{
    CagdCrvStruct *C = BzrCrvNew(2, CAGD_PT_E3_TYPE);
    a.resize(3, 0.0);
    b.resize(3, 0.0);
    for (int c = 0; c < 3; c++) {
        C->Points[c + 1][0] = a[c];
        C->Points[c + 1][1] = b[c];
    }
    return C;
}

/* The curve as a B-spline over [0, Len]. */
CagdCrvStruct *Reparam(CagdCrvStruct *Crv, double Len)
{
    CagdCrvStruct *B = CagdCnvrtBzr2BspCrv(Crv);
    // Takes over its argument and frees it, so calls can be nested as Reparam(Segment(...), 4.0)
    // and the caller owns only the result.
    CagdCrvFree(Crv);
    // The knot vector has Length + Order entries and all must move together. The map is affine, so
    // the shape stays and only the parameter scales: t = 0.5 becomes 2 for Len = 4.
    BspKnotAffineTrans2(B->KnotVector, B->Length + B->Order, 0.0, Len);
    return B;
}

/* Q(t) = (2t, 4t - 4t^2) moved up by Dy. */
CagdCrvStruct *Parabola(double Dy)
{
    // The control points (0, 0), (1, 2), (2, 0) weighted by the Bernstein basis give y = 2 * 2t(1
    // - t) = 4t - 4t^2, so the apex at t = 0.5 is (1, 1) and not the control height 2.
    CagdCrvStruct *C = BzrCrvNew(3, CAGD_PT_E2_TYPE);
    const double x[3] = {0, 1, 2}, y[3] = {0, 2, 0};
    for (int i = 0; i < 3; i++) {
        C->Points[1][i] = x[i];
        C->Points[2][i] = y[i] + Dy;
    }
    return C;
}

/* The plane patch (2u - 1, 2v - 1, z) over [0, 1]^2. */
CagdSrfStruct *Plane(double z)
{
    CagdSrfStruct *S = BzrSrfNew(2, 2, CAGD_PT_E3_TYPE);
    for (int j = 0; j < 2; j++)
        for (int i = 0; i < 2; i++) {
            // The u index runs fastest, with a stride of 2 to the next v row. Index i = 0, 1 gives
            // x = -1, 1.
            S->Points[1][i + 2 * j] = 2.0 * i - 1.0;
            S->Points[2][i + 2 * j] = 2.0 * j - 1.0;
            S->Points[3][i + 2 * j] = z;
        }
    return S;
}

std::vector<double> At(const CagdCrvStruct *C, double t)
{
    CagdRType R[CAGD_MAX_PT_SIZE], E[3];
    CagdCrvEvalToData(C, t, R);
    // The evaluated data is in the curve's own point type. Coercing it brings rational circles and
    // E2 parabolas to the same plain x, y, z that Dist compares.
    CagdCoerceToE3(E, R, -1, C->PType);
    return {E[0], E[1], E[2]};
}

std::vector<double> At(const CagdSrfStruct *S, double u, double v)
{
    CagdRType R[CAGD_MAX_PT_SIZE], E[3];
    CagdSrfEvalToData(S, u, v, R);
    CagdCoerceToE3(E, R, -1, S->PType);
    return {E[0], E[1], E[2]};
}

// Both vectors need three entries, which At supplies; a literal point must spell out its z too.
double Dist(const std::vector<double> &a, const std::vector<double> &b)
{
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

TEST(MinimalDist, CurvePairsAtClosedFormDistances)
{
    struct Case {
        const char *Name;
        CagdCrvStruct *C1, *C2;
        bool Min;
        double Dist;
    };
    // The circle reaches x = 1, so the segment at x = 3 is 2 away. The farthest case asks for the
    // maximum: (0, 0) to (1, 1) is sqrt(2). The last case swaps the operands and stretches the
    // segment's domain, so parameters returned in the wrong order or over [0, 1] would miss the
    // distance.
    Case Cases[] = {
        {"skew segments", Segment({0, 0, 0}, {1, 0, 0}), Segment({0.5, -1, 1}, {0.5, 1, 1}), true, 1.0},
        {"crossing segments", Segment({0, 0}, {2, 2}), Segment({0, 2}, {2, 0}), true, 0.0},
        {"circle and a segment", BspCrvCreateUnitCircle(), Segment({3, -1}, {3, 1}), true, 2.0},
        {"farthest ends", Segment({0, 0}, {1, 0}), Segment({0, 1}, {1, 1}), false, std::sqrt(2.0)},
        {"segment on [0, 4] and circle", Reparam(Segment({3, -1}, {3, 1}), 4.0), BspCrvCreateUnitCircle(), true, 2.0},
    };
    for (Case &K : Cases) {
        // No distance is negative, so an output left unwritten fails the check below.
        CagdRType D = -1.0;
        MvarPtStruct *P = MvarCrvCrvMinimalDist(K.C1, K.C2, &D, K.Min, 1e-10);
        ASSERT_NE(P, nullptr) << K.Name;
        ASSERT_EQ(P->Dim, 2);
        EXPECT_NEAR(D, K.Dist, 1e-9) << K.Name;
        // Evaluating both curves at the returned parameters checks the location independently of
        // D.
        EXPECT_NEAR(Dist(At(K.C1, P->Pt[0]), At(K.C2, P->Pt[1])), K.Dist, 1e-9) << K.Name;
        MvarPtFree(P);
        CagdCrvFree(K.C1);
        CagdCrvFree(K.C2);
    }
}

TEST(MinimalDist, CurveSurfaceAndSurfacePairs)
{
    CagdSrfStruct *Pl = Plane(0.0);
    CagdCrvStruct *Seg = Segment({0.25, 0.5, 2}, {0.5, 0.5, 3});
    CagdRType D = 0.0;
    // The solution holds the surface's u, v and then the curve's t. The segment is lowest at its
    // start (0.25, 0.5, 2), so the minimum lies at the domain end t = 0, with u = (0.25 + 1) / 2 =
    // 0.625 and v = (0.5 + 1) / 2 = 0.75.
    MvarPtStruct *P = MvarCrvSrfMinimalDist(Pl, Seg, &D);
    ASSERT_NE(P, nullptr);
    ASSERT_EQ(P->Dim, 3);
    EXPECT_NEAR(D, 2.0, 1e-9);
    EXPECT_NEAR(P->Pt[0], 0.625, 1e-9);
    EXPECT_NEAR(P->Pt[1], 0.75, 1e-9);
    EXPECT_NEAR(P->Pt[2], 0.0, 1e-9);
    MvarPtFree(P);

    /* A sphere beside the patch's edge x = 1: nearest at its equator. */
    const CagdVType Centre = {2.5, 0, 0};
    CagdSrfStruct *Sph = CagdPrimSphereSrf(Centre, 1.0, true);
    P = MvarSrfSrfMinimalDist(Pl, Sph, &D);
    ASSERT_NE(P, nullptr);
    ASSERT_EQ(P->Dim, 4);
    EXPECT_NEAR(D, 0.5, 1e-9);
    // Points are compared, not parameters, and less sharply than D: along the edge the distance
    // changes only to second order near its minimum.
    EXPECT_NEAR(Dist(At(Pl, P->Pt[0], P->Pt[1]), {1, 0, 0}), 0.0, 1e-6);
    EXPECT_NEAR(Dist(At(Sph, P->Pt[2], P->Pt[3]), {1.5, 0, 0}), 0.0, 1e-6);
    MvarPtFree(P);
    CagdSrfFree(Pl);
    CagdSrfFree(Sph);
    CagdCrvFree(Seg);
}

TEST(MinimalDist, DistanceFunctionsAreTheSquaredDistanceAndTheDifference)
{
    const CagdVType Centre = {0.5, 0.2, 1};
    CagdSrfStruct *Sph = CagdPrimSphereSrf(Centre, 0.7, true), *Pl = Plane(-1.0);
    /* The curve on [0, 4], the surfaces on [0, 1]^2. */
    CagdCrvStruct *Q = Reparam(Parabola(0.3), 4.0);
    // The last argument selects the scalar squared distance (1) or the vector difference, curve
    // minus surface (0).
    MvarMVStruct *CS = MvarMVDistCrvSrf(Q, Sph, 1), *CSv = MvarMVDistCrvSrf(Q, Sph, 0),
                 *SS = MvarMVDistSrfSrf(Pl, Sph, 1);
    ASSERT_TRUE(CS != nullptr && CSv != nullptr && SS != nullptr);
    EXPECT_EQ(CS->Dim, 3);
    EXPECT_EQ(SS->Dim, 4);
    for (const auto &s : MvarTestSamples(4, 20)) {
        CagdRType R[CAGD_MAX_PT_SIZE];
        // The samples lie in the unit cube, so only the curve's parameter is scaled to its domain
        // [0, 4].
        const double t[3] = {4.0 * s[0], s[1], s[2]};
        const std::vector<double> c = At(Q, t[0]), p = At(Sph, s[1], s[2]), q = At(Pl, s[0], s[3]);
        MvarMVEvalToData(CS, t, R);
        // The sphere makes the result rational, so R[0] is the weight and must be divided out.
        EXPECT_NEAR(R[1] / R[0], Dist(c, p) * Dist(c, p), 1e-10);
        MvarMVEvalToData(CSv, t, R);
        for (int k = 0; k < 3; k++)
            EXPECT_NEAR(R[k + 1] / R[0], c[k] - p[k], 1e-10);
        // The first operand's parameters come first: the plane's s[0], s[3], then the sphere's
        // s[1], s[2], matching q and p above.
        const double uv[4] = {s[0], s[3], s[1], s[2]};
        MvarMVEvalToData(SS, uv, R);
        EXPECT_NEAR(R[1] / R[0], Dist(q, p) * Dist(q, p), 1e-10);
    }
    MvarMVFree(CS);
    MvarMVFree(CSv);
    MvarMVFree(SS);
    CagdSrfFree(Sph);
    CagdSrfFree(Pl);
    CagdCrvFree(Q);
}

TEST(Hausdorff, OneAndTwoSidedDistancesOfClosedForms)
{
    MvarHFDistParamStruct P1, P2;
    CagdCrvStruct *A = Segment({0, 0}, {1, 0}), *B = Segment({0, 1}, {1, 1}), *Long = Segment({-1, 0}, {2, 0});
    EXPECT_NEAR(MvarHFDistCrvCrvC1(A, B, &P1, &P2, 1e-8), 1.0, 1e-7);
    EXPECT_EQ(P1.ManifoldDim, 1);
    EXPECT_EQ(P1.NumOfParams, 1);
    EXPECT_NEAR(Dist(At(A, P1.T[0]), At(B, P2.T[0])), 1.0, 1e-7);
    /* The short segment lies on the long one, not the other way round. */
    EXPECT_NEAR(MvarHFDistFromCrvToCrvC1(A, Long, &P1, &P2, 1e-8), 0.0, 1e-7);
    EXPECT_NEAR(MvarHFDistFromCrvToCrvC1(Long, A, &P1, &P2, 1e-8), 1.0, 1e-7);
    // Both ends of the long segment, x = -1 and x = 2, are 1 away from the short one. Either is a
    // valid answer, and both lie 1.5 from x = 0.5.
    EXPECT_NEAR(std::fabs(At(Long, P1.T[0])[0] - 0.5), 1.5, 1e-6);
    // The two-sided distance is the larger of the directed ones, here max(0, 1).
    EXPECT_NEAR(MvarHFDistCrvCrvC1(A, Long, &P1, &P2, 1e-8), 1.0, 1e-7);

    CagdCrvStruct *Q = Parabola(0.0), *Q1 = Parabola(0.1);
    // Each point has its shifted twin 0.1 away, which bounds the distance, and the apexes (1, 1)
    // and (1, 1.1) attain it.
    EXPECT_NEAR(MvarHFDistCrvCrvC1(Q, Q1, &P1, &P2, 1e-8), 0.1, 1e-6);
    const double Sampled = SymbHausDistBySamplesCrvCrv(Q, Q1, 100, 100);
    EXPECT_LE(Sampled, 0.1 + 1e-9);
    EXPECT_GE(Sampled, 0.1 - 1e-3);

    /* A segment above the plane patch [-1, 1]^2: 1 from it, while the     */
    /* patch's corner (-1, -1, 0) is sqrt(3) from the segment's end.        */
    const CagdVType Above = {0, 0, 3};
    CagdSrfStruct *Pl = Plane(0.0), *Sph = CagdPrimSphereSrf(Above, 1.0, true);
    CagdCrvStruct *Seg = Segment({0, 0, 1}, {0.5, 0, 1});
    EXPECT_NEAR(MvarHFDistFromCrvToSrfC1(Seg, Pl, &P1, &P2), 1.0, 1e-5);
    EXPECT_EQ(P2.ManifoldDim, 2);
    EXPECT_NEAR(MvarHFDistFromSrfToCrvC1(Pl, Seg, &P1, &P2), std::sqrt(3.0), 1e-5);
    EXPECT_NEAR(MvarHFDistSrfCrvC1(Pl, Seg, &P1, &P2), std::sqrt(3.0), 1e-5);
    EXPECT_EQ(P1.ManifoldDim, 2);
    // Corners (-1, -1) and (-1, 1) tie, so only |x| = 1 is asked for.
    EXPECT_NEAR(std::fabs(At(Pl, P1.UV[0][0], P1.UV[0][1])[0]), 1.0, 1e-4);
    /* The unit sphere about (0, 0, 3) and the patch: its top is 4 above   */
    /* the patch, the patch's corners sqrt(11) - 1 from the sphere.         */
    EXPECT_NEAR(MvarHFDistSrfSrfC1(Pl, Sph, &P1, &P2), 4.0, 1e-5);
    // Height is flat at the sphere's top: a point 1e-2 off it is only about 5e-5 lower, so the
    // location is much less sharp than the distance.
    EXPECT_NEAR(Dist(At(Sph, P2.UV[0][0], P2.UV[0][1]), {0, 0, 4}), 0.0, 1e-2);
    // From the patch alone the farthest points are its corners: (1, 1, 0) is sqrt(1 + 1 + 9) from
    // the centre, less the radius 1, about 2.32. The 4 above comes from the other direction.
    EXPECT_NEAR(MvarHFDistFromSrfToSrfC1(Pl, Sph, &P1, &P2), std::sqrt(11.0) - 1.0, 1e-5);
    const double SampledSrf = SymbHausDistBySamplesCrvSrf(Seg, Pl, 10, 10);
    EXPECT_NEAR(SampledSrf, std::sqrt(3.0), 1e-9); /* The corners are samples. */
    // This exact value needs the patch's middle (0.5, 0.5) among the samples; four even steps from
    // end to end would skip it.
    EXPECT_NEAR(SymbHausDistBySamplesSrfSrf(Pl, Sph, 5, 5), 4.0, 1e-9);

    for (CagdCrvStruct *C : {A, B, Long, Q, Q1, Seg})
        CagdCrvFree(C);
    CagdSrfFree(Pl);
    CagdSrfFree(Sph);
}

TEST(Antipodal, TheAxesOfAnEllipseAndNoneOfASegment)
{
    /* x^2 / 4 + y^2 = 1: the pairs (+-2, 0) and (0, +-1). */
    CagdCrvStruct *E = BspCrvCreateUnitCircle();
    // Only the x numerators are scaled. The weights stay, so the curve's x doubles exactly and the
    // circle becomes the ellipse.
    for (int i = 0; i < E->Length; i++)
        E->Points[1][i] *= 2.0;
    MvarPtStruct *Pts = MvarCrvAntipodalPoints(E, 1e-6, 1e-10);
    std::vector<double> D;
    for (const MvarPtStruct *p = Pts; p != nullptr; p = p->Pnext) {
        ASSERT_EQ(p->Dim, 3);
        // Each solution is (t1, t2, distance). The strict order rules out the trivial t1 = t2 and
        // a pair repeated with its ends swapped.
        EXPECT_LT(p->Pt[0], p->Pt[1]);
        const std::vector<double> a = At(E, p->Pt[0]), b = At(E, p->Pt[1]);
        EXPECT_NEAR(Dist(a, b), p->Pt[2], 1e-9);
        /* Opposite ends of an axis. */
        EXPECT_NEAR(a[0] + b[0], 0.0, 1e-8);
        EXPECT_NEAR(a[1] + b[1], 0.0, 1e-8);
        D.push_back(p->Pt[2]);
    }
    // Sorting makes the check independent of the order in which the pairs are returned: the minor
    // axis 2, then the major axis 4.
    std::sort(D.begin(), D.end());
    ASSERT_EQ(D.size(), 2u);
    EXPECT_NEAR(D[0], 2.0, 1e-6);
    EXPECT_NEAR(D[1], 4.0, 1e-6);
    MvarPtFreeList(Pts);
    CagdCrvFree(E);

    /* A segment has no pair whose chord is normal at both ends. */
    CagdCrvStruct *Seg = Segment({0, 0}, {1, 0});
    EXPECT_EQ(MvarCrvAntipodalPoints(Seg, 1e-6, 1e-10), nullptr);
    CagdCrvFree(Seg);
}

} // namespace ff_dist_tests
