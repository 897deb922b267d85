/* Surface intersections across creases, against the closed form of a roof
 * cut by a slanted plane; the list forms of polylines. */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "vorn/bsp_lib.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/ip_obj.h"
#include "vorn/mvar_inter.h"
#include "vorn/mvar_zeros.h"
#include "vorn/vrn_base.h"

namespace srf_inter_tests {

/* z = 1 - |x| over x = u - 1 in [-1, 1], y = 2 v - 1: quadratic in u with  */
/* a double knot at the ridge u = 1, where the surface is only C0.          */
CagdSrfStruct *Roof()
{
    // Five by two control points of orders 3 and 2, which calls for 5 + 3 = 8 knots in u and 2 + 2
    // = 4 in v.
    CagdSrfStruct *S = BspSrfNew(5, 2, 3, 2, CAGD_PT_E3_TYPE);
    const double UKV[8] = {0, 0, 0, 1, 1, 2, 2, 2}, VKV[4] = {0, 0, 1, 1};
    std::copy(UKV, UKV + 8, S->UKnotVector);
    std::copy(VKV, VKV + 4, S->VKnotVector);
    // Either side of the ridge is a quadratic piece with evenly spaced control points, hence
    // straight; they share the third point, x = 0, z = 1. At u = 0.5, x = -1/4 - 0.5/2 + 0 = -0.5
    // and z = 0.5/2 + 1/4 = 0.5.
    const double X[5] = {-1, -0.5, 0, 0.5, 1}, Z[5] = {0, 0.5, 1, 0.5, 0};
    for (int j = 0; j < 2; j++)
        for (int i = 0; i < 5; i++) {
            S->Points[1][i + 5 * j] = X[i];
            S->Points[2][i + 5 * j] = 2.0 * j - 1.0;
            S->Points[3][i + 5 * j] = Z[i];
        }
    return S;
}

/* A bilinear patch from its corners (u, v) = 00, 10, 01, 11. */
CagdSrfStruct *Bilinear(const std::vector<std::vector<double>> &Corners)
{
    // The index p runs through u first, which is why the corners are given in the order 00, 10,
    // 01, 11.
    CagdSrfStruct *S = BzrSrfNew(2, 2, CAGD_PT_E3_TYPE);
    for (int p = 0; p < 4; p++)
        for (int c = 0; c < 3; c++)
            S->Points[c + 1][p] = Corners[p][c];
    return S;
}

TEST(MvarSrfInter, CreasedSurfacesGiveOneJoinedCurve)
{
    /* The plane y = z - 0.5 meets the roof in y = 0.5 - |x|, a V over the  */
    /* ridge, from (-1, -0.5, 0) through (0, 0.5, 1) to (1, -0.5, 0).       */
    CagdSrfStruct *R = Roof(), *P = Bilinear({{-2, -1.5, -1}, {2, -1.5, -1}, {-2, 1.5, 2}, {2, 1.5, 2}});
    MvarPolylineStruct *Pl = MvarSrfSrfInterDisc(R, P, 0.01, 1e-6, 1e-12);
    ASSERT_NE(Pl, nullptr);
    // The crease splits the roof into two smooth halves, yet the answer must be one polyline, not
    // one for each half.
    EXPECT_EQ(Pl->Pnext, nullptr);
    int n = 0, AtRidge = 0;
    double UFirst = 0, ULast = 0, UPrev = -1;
    // The curve may be traced from either end, so the first vertex decides whether u should rise
    // or fall.
    bool Monotone = true, Rising = Pl->Pl->Pt[0] < 1;
    for (const MvarPtStruct *q = Pl->Pl; q != nullptr; q = q->Pnext, n++) {
        // A vertex holds the parameters on both surfaces: (u, v) on the roof, then (u, v) on the
        // plane.
        ASSERT_EQ(q->Dim, 4);
        CagdRType A[3], B[3];
        ASSERT_TRUE(CagdSrfEvalE3(R, q->Pt[0], q->Pt[1], A));
        ASSERT_TRUE(CagdSrfEvalE3(P, q->Pt[2], q->Pt[3], B));
        for (int c = 0; c < 3; c++)
            EXPECT_NEAR(A[c], B[c], 1e-9);
        EXPECT_NEAR(A[1], 0.5 - std::fabs(A[0]), 1e-9);
        EXPECT_NEAR(A[2], 1 - std::fabs(A[0]), 1e-9);
        // Counts the vertices on the ridge. Exactly one is wanted: none would mean that the corner
        // of the V was cut off, two that the halves were joined with a repeated vertex.
        AtRidge += std::fabs(q->Pt[0] - 1) < 1e-9;
        if (n > 0)
            Monotone = Monotone && (Rising ? q->Pt[0] > UPrev : q->Pt[0] < UPrev);
        UPrev = q->Pt[0];
        (n == 0 ? UFirst : ULast) = q->Pt[0];
    }
    EXPECT_GT(n, 20);
    EXPECT_EQ(AtRidge, 1);
    EXPECT_TRUE(Monotone);
    // The ends lie on opposite borders of the roof, u = 0 and u = 2.
    EXPECT_NEAR(std::fabs(ULast - UFirst), 2, 1e-9);
    MvarPolylineFreeList(Pl);

    /* Surfaces without creases are traced as by MvarSrfSrfInter. */
    CagdSrfStruct *Z = Bilinear({{-1, -1, 0}, {1, -1, 0}, {-1, 1, 0}, {1, 1, 0}}),
                  *X = Bilinear({{.25, -1, -1}, {.25, 1, -1}, {.25, -1, 1}, {.25, 1, 1}});
    MvarPolylineStruct *A = MvarSrfSrfInterDisc(Z, X, 0.01, 1e-3, 1e-10), *B = MvarSrfSrfInter(Z, X, 0.01, 1e-3, 1e-10);
    ASSERT_NE(A, nullptr);
    ASSERT_NE(B, nullptr);
    const MvarPtStruct *a = A->Pl, *b = B->Pl;
    // Compared with exact equality, since without a crease both calls should take the same steps;
    // the check after the loop makes sure neither polyline is longer.
    for (; a != nullptr && b != nullptr; a = a->Pnext, b = b->Pnext)
        for (int d = 0; d < 4; d++)
            EXPECT_EQ(a->Pt[d], b->Pt[d]);
    EXPECT_TRUE(a == nullptr && b == nullptr);
    MvarPolylineFreeList(A);
    MvarPolylineFreeList(B);

    /* Bad input: a missing surface, planar surfaces; coincident surfaces */
    /* end (the solver's limits) with an answer.                           */
    CagdSrfStruct *Z2 = CagdCoerceSrfTo(Z, CAGD_PT_E2_TYPE, false);
    EXPECT_EQ(MvarSrfSrfInterDisc(nullptr, Z, 0.01, 1e-3, 1e-10), nullptr);
    EXPECT_EQ(MvarSrfSrfInterDisc(Z2, R, 0.01, 1e-3, 1e-10), nullptr);
    // The roof against itself meets in an area, not a curve, so no particular answer is expected:
    // null passes, and any vertices returned must be finite.
    MvarPolylineStruct *Same = MvarSrfSrfInterDisc(R, R, 0.05, 1e-2, 1e-10);
    for (const MvarPolylineStruct *s = Same; s != nullptr; s = s->Pnext)
        for (const MvarPtStruct *q = s->Pl; q != nullptr; q = q->Pnext)
            for (int d = 0; d < 4; d++)
                EXPECT_TRUE(std::isfinite(q->Pt[d]));
    MvarPolylineFreeList(Same);
    for (CagdSrfStruct *S : {R, P, Z, X, Z2})
        CagdSrfFree(S);
}

TEST(MvarSrfInter, PolylinesBecomeListsOfControlPoints)
{
    MvarPolylineStruct *Pl = nullptr;
    // Both loops run backwards because polylines and points are put at the head of their lists,
    // which leaves them in ascending order. Polyline k gets k + 1 points, and the values tell
    // where they belong: k = 2, i = 1, d = 3 gives 21.3.
    for (int k = 2; k >= 1; k--) {
        // The block comes from VornMalloc without a constructor, so the whole record is assigned
        // before use.
        auto *N = static_cast<MvarPolylineStruct *>(VornMalloc(sizeof(MvarPolylineStruct)));
        *N = MvarPolylineStruct{Pl, nullptr, nullptr};
        Pl = N;
        for (int i = k; i >= 0; i--) {
            MvarPtStruct *P = MvarPtNew(4);
            for (int d = 0; d < 4; d++)
                P->Pt[d] = 10 * k + i + 0.1 * d;
            P->Pnext = Pl->Pl;
            Pl->Pl = P;
        }
    }
    IPObjectStruct *L = MvarCnvrtMVPolysToCtlPts(Pl);
    ASSERT_EQ(IPListObjectLength(L), 2);
    for (int k = 1; k <= 2; k++) {
        // Polyline k sits at index k - 1, so the order of the chain is checked along with its
        // contents.
        const IPObjectStruct *Inner = IPListObjectGet(L, k - 1);
        ASSERT_EQ(IPListObjectLength(Inner), k + 1);
        for (int i = 0; i <= k; i++) {
            const IPObjectStruct *C = IPListObjectGet(Inner, i);
            ASSERT_EQ(C->ObjType, IP_OBJ_CTLPT);
            EXPECT_EQ(C->U.CtlPt.PtType, CAGD_PT_E4_TYPE);
            // Coordinates start at Coords[1], hence d + 1. Exact comparison works because the
            // expected value is computed by the same expression as the stored one.
            for (int d = 0; d < 4; d++)
                EXPECT_EQ(C->U.CtlPt.Coords[d + 1], 10 * k + i + 0.1 * d);
        }
    }
    IPFreeObject(L);
    MvarPolylineFreeList(Pl);
    // A null chain gives a list object of length 0, not null, and the caller still has to free it.
    IPObjectStruct *Empty = MvarCnvrtMVPolysToCtlPts(nullptr);
    EXPECT_EQ(IPListObjectLength(Empty), 0);
    IPFreeObject(Empty);
}

} // namespace srf_inter_tests
