/* Curves cut at their intersections, lower envelopes and the arrangement */
/* operations, against the circles, lines and squares they are made of.   */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "vorn/attribut.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_prim.h"
#include "vorn/cagd_records.h"
#include "vorn/crv_arrangement.h"
#include "vorn/geom_lib.h"
#include "vorn/ip_obj.h"

namespace crv_arngmnt_tests {

CagdCrvStruct *Circle(double x, double y, double r)
{
    CagdPtStruct Centre{};
    Centre.Pt[0] = x;
    Centre.Pt[1] = y;
    return BspCrvCreateCircle(&Centre, r);
}

/* A polyline (linear B-spline) through the points. */
CagdCrvStruct *Polyline(const std::vector<std::pair<double, double>> &Pts)
{
    const int n = static_cast<int>(Pts.size());
    CagdCrvStruct *C = BspCrvNew(n, 2, CAGD_PT_E2_TYPE);
    for (int i = 0; i < n; i++) {
        C->Points[1][i] = Pts[i].first;
        C->Points[2][i] = Pts[i].second;
    }
    for (int i = 0; i < n + 2; i++)
        C->KnotVector[i] = i == 0 ? 0 : i >= n + 1 ? n - 1 : i - 1;
    return C;
}

CagdCrvStruct *Reversed(CagdCrvStruct *C)
{
    CagdCrvStruct *R = CagdCrvReverse(C);
    CagdCrvFree(C);
    return R;
}

CagdCrvStruct *ChainOf(std::vector<CagdCrvStruct *> C)
{
    for (std::size_t i = 0; i + 1 < C.size(); i++)
        C[i]->Pnext = C[i + 1];
    return C.empty() ? nullptr : C[0];
}

std::vector<const CagdCrvStruct *> Items(const CagdCrvStruct *C)
{
    std::vector<const CagdCrvStruct *> R;
    for (; C != nullptr; C = C->Pnext)
        R.push_back(C);
    return R;
}

std::pair<double, double> At(const CagdCrvStruct *C, double t)
{
    CagdRType E[3];
    EXPECT_TRUE(CagdCrvEvalE3(C, t, E));
    return {E[0], E[1]};
}

std::pair<double, double> End(const CagdCrvStruct *C, int e)
{
    CagdRType Lo, Hi;
    CagdCrvDomain(C, &Lo, &Hi);
    return At(C, e == 0 ? Lo : Hi);
}

const double Lens = 2.0 * M_PI / 3.0 - std::sqrt(3.0) / 2.0;

TEST(CrvArrangement, IntersectionParametersAndPiecesOfCirclesAndALine)
{
    /* Unit circles about (0, 0) and (1, 0) and the x axis from -2 to 3:  */
    /* the circles meet at (0.5, +-0.866), the axis each at its two ends. */
    CagdCrvStruct *In = ChainOf({Circle(0, 0, 1), Circle(1, 0, 1), Polyline({{-2, 0}, {3, 0}})});
    CagdCrvStruct *Whole = CagdCrvCrvInterArrangment(In, 0, 1e-8);
    const auto W = Items(Whole);
    ASSERT_EQ(W.size(), 3u);
    const auto All = Items(In);
    for (std::size_t i = 0; i < 3; i++) {
        auto *P = static_cast<CagdPtStruct *>(AttrIDGetRefPtrAttrib(W[i]->Attr, CAGD_CRV_INTER_PARAMS_ATTR));
        EXPECT_EQ(CagdListLength(P), 4) << i;
        for (const CagdPtStruct *p = P; p != nullptr; p = p->Pnext) {
            const auto a = At(W[i], p->Pt[0]), b = At(All[static_cast<int>(p->Pt[1])], p->Pt[2]);
            EXPECT_NEAR(a.first, b.first, 1e-9);
            EXPECT_NEAR(a.second, b.second, 1e-9);
        }
        AttrIDFreeOneAttribute(&const_cast<CagdCrvStruct *>(W[i])->Attr, CAGD_CRV_INTER_PARAMS_ATTR);
        CagdPtFreeList(P);
    }
    CagdCrvFreeList(Whole);
    /* Cut: the axis in five pieces, ending at x = -1, 0, 1, 2. */
    CagdCrvStruct *Cut = CagdCrvCrvInterArrangment(In, 1, 1e-8);
    std::vector<double> Xs;
    for (const CagdCrvStruct *c : Items(Cut))
        if (c->Length == 2)
            Xs.push_back(End(c, 1).first);
    ASSERT_EQ(Xs.size(), 5u);
    const double Want[] = {-1, 0, 1, 2, 3};
    for (int i = 0; i < 5; i++)
        EXPECT_NEAR(Xs[i], Want[i], 1e-9);
    CagdCrvFreeList(Cut);
    CagdCrvFreeList(In);
}

TEST(CrvArrangement, LowerEnvelopesOfLinesAndCircles)
{
    /* y = x and y = -x over [-1, 1]: y = x left of 0, y = -x right of it. */
    CagdCrvStruct *V = ChainOf({Polyline({{-1, -1}, {1, 1}}), Polyline({{-1, 1}, {1, -1}})});
    CagdCrvStruct *E = SymbCrvsLowerEnvelop(V, nullptr, 1e-8);
    const auto P = Items(E);
    ASSERT_EQ(P.size(), 2u);
    EXPECT_NEAR(End(P[0], 0).first, -1, 1e-9);
    EXPECT_NEAR(End(P[0], 0).second, -1, 1e-9);
    EXPECT_NEAR(End(P[1], 1).first, 1, 1e-9);
    EXPECT_NEAR(End(P[1], 1).second, -1, 1e-9);
    for (const CagdCrvStruct *c : P)
        EXPECT_NEAR(std::min(End(c, 0).first, End(c, 1).first), c == P[0] ? -1 : 0, 1e-9);
    CagdCrvFreeList(E);
    CagdCrvFreeList(V);
    /* Of two concentric circles the lower envelope is the outer one's  */
    /* lower half, about their centre the inner one all round.          */
    CagdCrvStruct *C = ChainOf({Circle(0, 0, 1), Circle(0, 0, 2)});
    const CagdRType O[2] = {0, 0};
    for (int Radial = 0; Radial < 2; Radial++) {
        CagdCrvStruct *L = SymbCrvsLowerEnvelop(C, Radial ? O : nullptr, 1e-8);
        double Sweep = 0.0;
        for (const CagdCrvStruct *c : Items(L)) {
            CagdRType Lo, Hi;
            CagdCrvDomain(c, &Lo, &Hi);
            for (int k = 0; k <= 8; k++) {
                const auto p = At(c, Lo + (Hi - Lo) * k / 8);
                if (Radial)
                    EXPECT_NEAR(std::hypot(p.first, p.second), 1.0, 1e-9);
                else
                    EXPECT_NEAR(p.second, -std::sqrt(std::max(0.0, 4 - p.first * p.first)), 1e-9);
            }
            const auto a = End(c, 0), b = End(c, 1);
            Sweep +=
                Radial
                    ? std::fabs(std::remainder(std::atan2(b.second, b.first) - std::atan2(a.second, a.first), 2 * M_PI))
                    : std::fabs(b.first - a.first);
        }
        EXPECT_NEAR(Sweep, Radial ? 2 * M_PI : 4.0, 1e-6) << Radial;
        CagdCrvFreeList(L);
    }
    CagdCrvFreeList(C);
}

/* The record's curves, a helper to run an operation and free its input. */
UserCrvArngmntStruct *Step(UserCrvArngmntStruct *Arr, int Op, std::vector<double> Nums, void *First = nullptr)
{
    std::vector<void *> P;
    if (First != nullptr)
        P.push_back(First);
    for (double &n : Nums)
        P.push_back(&n);
    UserCrvArngmntStruct *R = UserCrvArngmnt(Op, Arr, P.data());
    if (Arr != nullptr && R != Arr)
        UserCrvArngmntFree(Arr);
    return R;
}

UserCrvArngmntStruct *Create(std::vector<CagdCrvStruct *> C, double Mask = 0)
{
    IPObjectStruct *O = IPGenCRVObject(ChainOf(C));
    UserCrvArngmntStruct *A = Step(nullptr, 1, {0.01, 0.01, 1, Mask}, O);
    IPFreeObject(O);
    return A;
}

std::vector<double> LoopAreas(const IPObjectStruct *L)
{
    std::vector<double> A;
    for (int i = 0; i < IPListObjectLength(L); i++)
        A.push_back(SymbCrvEnclosedAreaEval(IPListObjectGet(L, i)->U.Crvs));
    std::sort(A.begin(), A.end());
    return A;
}

TEST(CrvArrangement, TwoCirclesAndAHangingSegmentGiveTheirThreeFaces)
{
    /* As the loops of an arrangement are extracted: create, cut at the   */
    /* intersections, drop hanging curves, orient, trace the faces: the  */
    /* lens and the two crescents pi - lens; the segment out of the second */
    /* circle's end point (added by 8, snapped onto it) hangs and goes.    */
    UserCrvArngmntStruct *A = Create({Circle(0, 0, 1), Circle(1, 0, 1)}, 7);
    ASSERT_NE(A, nullptr);
    IPObjectStruct *Seg = IPGenCRVObject(Polyline({{2.005, 0}, {4, 0}}));
    A = Step(A, 8, {0.01}, Seg);
    IPFreeObject(Seg);
    ASSERT_NE(A, nullptr);
    EXPECT_EQ(CagdListLength(A->CagdCrvs), 3);
    EXPECT_NEAR(End(A->CagdCrvs->Pnext->Pnext, 0).first, 2, 1e-9); /* snapped onto the circle */
    A = Step(A, 7, {1e-6});
    A = Step(A, 11, {1});
    ASSERT_NE(A, nullptr);
    for (const CagdCrvStruct *c : Items(A->CagdCrvs))
        EXPECT_NE(c->Length, 2); /* the segment is gone */
    EXPECT_EQ(Step(A, 12, {}), A);
    A = Step(A, 14, {2, 0.01, 0});
    ASSERT_NE(A, nullptr);
    ASSERT_NE(A->Output, nullptr);
    const std::vector<double> Areas = LoopAreas(IPListObjectGet(A->Output, 0));
    ASSERT_EQ(Areas.size(), 3u);
    EXPECT_NEAR(Areas[0], Lens, 1e-6);
    EXPECT_NEAR(Areas[1], M_PI - Lens, 1e-6);
    EXPECT_NEAR(Areas[2], M_PI - Lens, 1e-6);
    EXPECT_EQ(IPListObjectLength(IPListObjectGet(A->Output, 1)), 0);
    EXPECT_EQ(UserCrvArngmnt(15, A, nullptr), nullptr);
}

TEST(CrvArrangement, EditingOperationsOnSmallArrangements)
{
    const auto Count = [](UserCrvArngmntStruct *A) { return A != nullptr ? CagdListLength(A->CagdCrvs) : -1; };
    /* 2: a circle and its reverse are one. 4: a point-like curve goes. */
    UserCrvArngmntStruct *A = Create({Circle(0, 0, 1), Reversed(Circle(0, 0, 1)), Polyline({{0, 0}, {1, 0}})});
    A = Step(A, 2, {});
    EXPECT_EQ(Count(A), 2);
    UserCrvArngmntFree(A);
    A = Create({Circle(0, 0, 1), Polyline({{3, 3}, {3.001, 3}})});
    A = Step(A, 4, {0.01});
    EXPECT_EQ(Count(A), 1);
    UserCrvArngmntFree(A);
    /* 3: ends 0.002 apart meet at their mean. 9: the two then merge. */
    A = Create({Polyline({{0, 0}, {1, 0}}), Polyline({{1.002, 0}, {1, 1}})});
    A = Step(A, 3, {0.01, 0});
    ASSERT_EQ(Count(A), 2);
    EXPECT_NEAR(End(A->CagdCrvs, 1).first, 1.001, 1e-12);
    EXPECT_NEAR(End(A->CagdCrvs->Pnext, 0).first, 1.001, 1e-12);
    A = Step(A, 9, {1e-6});
    ASSERT_EQ(Count(A), 1);
    EXPECT_NEAR(End(A->CagdCrvs, 0).first, 0, 1e-12);
    EXPECT_NEAR(End(A->CagdCrvs, 1).second, 1, 1e-12);
    /* 13: reversed. 5: an L cut at its corner. 10: out of range refused. */
    A = Step(A, 13, {0});
    ASSERT_EQ(Count(A), 1);
    EXPECT_NEAR(End(A->CagdCrvs, 0).second, 1, 1e-12);
    A = Step(A, 5, {10, 1e-6});
    EXPECT_EQ(Count(A), 2);
    EXPECT_EQ(UserCrvArngmnt(10, A, nullptr), nullptr);
    double Index = 2;
    void *P[1] = {&Index};
    EXPECT_EQ(UserCrvArngmnt(10, A, P), nullptr);
    A = Step(A, 10, {1});
    EXPECT_EQ(Count(A), 1);
    UserCrvArngmntFree(A);
    /* 6 closes a square's last gap; 14 of type 1 gives it as one loop of */
    /* area 1, lifted by nothing, and no open piece.                      */
    A = Create({Polyline({{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0.005}})});
    A = Step(A, 6, {0.01});
    ASSERT_EQ(Count(A), 1);
    EXPECT_NEAR(End(A->CagdCrvs, 1).second, 0, 1e-12);
    A = Step(A, 14, {1, 0.01, 0});
    ASSERT_NE(A, nullptr);
    const std::vector<double> Areas = LoopAreas(IPListObjectGet(A->Output, 0));
    ASSERT_EQ(Areas.size(), 1u);
    EXPECT_NEAR(std::fabs(Areas[0]), 1, 1e-9);
    UserCrvArngmntFree(A);
}

TEST(CrvArrangement, CreationRefusesWhatSpansNoPlane)
{
    /* A straight segment is collinear; a helix-like 3-D polyline leaves */
    /* any plane by more than the tolerance; unknown operations fail.    */
    EXPECT_EQ(Create({Polyline({{0, 0}, {1, 1}})}), nullptr);
    CagdCrvStruct *Bent = BspCrvNew(4, 2, CAGD_PT_E3_TYPE);
    const double Pts[4][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 1}};
    for (int i = 0; i < 4; i++)
        for (int k = 0; k < 3; k++)
            Bent->Points[k + 1][i] = Pts[i][k];
    for (int i = 0; i < 6; i++)
        Bent->KnotVector[i] = i == 0 ? 0 : i >= 5 ? 3 : i - 1;
    EXPECT_EQ(Create({Bent}), nullptr);
    EXPECT_EQ(UserCrvArngmnt(16, nullptr, nullptr), nullptr);
    EXPECT_EQ(UserCrvArngmnt(7, nullptr, nullptr), nullptr);
}

} // namespace crv_arngmnt_tests
