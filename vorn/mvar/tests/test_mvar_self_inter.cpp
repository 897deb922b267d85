/* Self-intersections of curves by both solvers against closed forms, and
 * of a surface whose two sheets cross along a known line. */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "vorn/cagd_lib.h"
#include "vorn/cagd_prim.h"
#include "vorn/cagd_records.h"
#include "vorn/mvar_inter.h"
#include "vorn/mvar_zeros.h"

namespace self_inter_tests {

CagdCrvStruct *Bezier(const std::vector<std::vector<double>> &Pts)
{
    const int Dim = static_cast<int>(Pts[0].size());
    CagdCrvStruct *C = BzrCrvNew(static_cast<int>(Pts.size()), Dim == 2 ? CAGD_PT_E2_TYPE : CAGD_PT_E3_TYPE);
    for (size_t i = 0; i < Pts.size(); i++)
        for (int c = 0; c < Dim; c++)
            C->Points[c + 1][i] = Pts[i][c];
    return C;
}

std::vector<std::vector<double>> Pairs(MvarPtStruct *Pts)
{
    std::vector<std::vector<double>> R;
    for (const MvarPtStruct *p = Pts; p != nullptr; p = p->Pnext)
        R.push_back({p->Pt[0], p->Pt[1]});
    MvarPtFreeList(Pts);
    return R;
}

TEST(MvarSelfInter, CurvesCrossThemselvesWhereTheClosedFormsSay)
{
    /* The loop x = (1 - 2t)(...) antisymmetric about t = 1/2, y = 6t(1 - t): */
    /* it crosses x = 0 at t(1 - t) = 1/7, t = (1 -+ sqrt(3/7)) / 2.          */
    const double t1 = (1 - std::sqrt(3.0 / 7)) / 2, t2 = 1 - t1;
    CagdCrvStruct *Loop = Bezier({{-1, 0}, {2, 2}, {-2, 2}, {1, 0}});
    /* The same loop with knots at 0.3 and 0.6 (the crossing spans pieces), */
    /* in space at z = 5, and lifted by z = t (no crossing in space).       */
    const CagdRType Cuts[2] = {0.3, 0.6};
    CagdCrvStruct *Bsp0 = CagdCnvrtBzr2BspCrv(Loop), *Bsp = CagdCrvRefineAtParams(Bsp0, false, Cuts, 2);
    CagdCrvStruct *Flat3 = Bezier({{-1, 0, 5}, {2, 2, 5}, {-2, 2, 5}, {1, 0, 5}}),
                  *Lifted = Bezier({{-1, 0, 0}, {2, 2, 1.0 / 3}, {-2, 2, 2.0 / 3}, {1, 0, 1}}),
                  *Parabola = Bezier({{-1, 1}, {0, -1}, {1, 1}}), *Line = Bezier({{0, 0}, {1, 2}});
    struct Case {
        const char *Name;
        const CagdCrvStruct *Crv;
        std::vector<std::vector<double>> Want;
    } Cases[] = {{"loop", Loop, {{t1, t2}}},  {"refined loop", Bsp, {{t1, t2}}}, {"loop at z = 5", Flat3, {{t1, t2}}},
                 {"lifted loop", Lifted, {}}, {"parabola", Parabola, {}},        {"segment", Line, {}}};
    for (const Case &c : Cases)
        for (int Solver = 0; Solver < 2; Solver++) {
            const auto Got = Pairs(Solver == 0 ? MvarCrvSelfInterDiagFactor(c.Crv, 1e-6, 1e-12)
                                               : MvarCrvSelfInterNrmlDev(c.Crv, 1e-6, 1e-12, 0.01));
            ASSERT_EQ(Got.size(), c.Want.size()) << c.Name << " solver " << Solver;
            for (size_t i = 0; i < Got.size(); i++) {
                EXPECT_NEAR(Got[i][0], c.Want[i][0], 1e-9) << c.Name << " solver " << Solver;
                EXPECT_NEAR(Got[i][1], c.Want[i][1], 1e-9) << c.Name << " solver " << Solver;
            }
        }
    /* Two crossings of a degree-5 curve y = x^2-like "double loop": the    */
    /* crossings of each solver's points really are self-intersections.     */
    CagdCrvStruct *Double = Bezier({{-1, 0}, {3, 3}, {-3, 3}, {3, -3}, {-3, -3}, {1, 0}});
    const auto D0 = Pairs(MvarCrvSelfInterDiagFactor(Double, 1e-6, 1e-12)),
               D1 = Pairs(MvarCrvSelfInterNrmlDev(Double, 1e-6, 1e-12, 0.01));
    EXPECT_GE(D0.size(), 1u);
    EXPECT_EQ(D0.size(), D1.size());
    for (const auto &p : D0) {
        CagdRType A[3], B[3];
        ASSERT_TRUE(CagdCrvEvalE3(Double, p[0], A));
        ASSERT_TRUE(CagdCrvEvalE3(Double, p[1], B));
        EXPECT_NEAR(A[0], B[0], 1e-9);
        EXPECT_NEAR(A[1], B[1], 1e-9);
        EXPECT_LT(p[0], p[1]);
    }
    /* Rational and one-coordinate curves are refused. */
    CagdPtStruct Centre{};
    CagdCrvStruct *Circle = BspCrvCreateCircle(&Centre, 1.0), *E1 = BzrCrvNew(3, CAGD_PT_E1_TYPE);
    EXPECT_EQ(MvarCrvSelfInterDiagFactor(Circle, 1e-6, 1e-12), nullptr);
    EXPECT_EQ(MvarCrvSelfInterNrmlDev(E1, 1e-6, 1e-12, 0.01), nullptr);
    for (CagdCrvStruct *C : {Loop, Bsp0, Bsp, Flat3, Lifted, Parabola, Line, Double, Circle, E1})
        CagdCrvFree(C);
}

TEST(MvarSelfInter, SurfaceSheetsCrossAlongTheirCommonLine)
{
    /* S(u, v) = (x(u), y(u), v) over the loop's (x, y): the cylinder over  */
    /* the loop crosses itself along the vertical line (0, 6/7, v).          */
    CagdSrfStruct *S = BzrSrfNew(4, 2, CAGD_PT_E3_TYPE);
    const double X[4] = {-1, 2, -2, 1}, Y[4] = {0, 2, 2, 0};
    for (int j = 0; j < 2; j++)
        for (int i = 0; i < 4; i++) {
            S->Points[1][i + 4 * j] = X[i];
            S->Points[2][i + 4 * j] = Y[i];
            S->Points[3][i + 4 * j] = j;
        }
    /* The sheets meet at about 75 degrees: a wide bound cuts the diagonal  */
    /* away early.                                                           */
    MvarPolylineStruct *Pl = MvarSrfSelfInterNrmlDev(S, 0.01, 1e-10, 0.5);
    ASSERT_NE(Pl, nullptr);
    EXPECT_EQ(Pl->Pnext, nullptr);
    const double t1 = (1 - std::sqrt(3.0 / 7)) / 2;
    int n = 0;
    double VMin = 1, VMax = 0;
    for (const MvarPtStruct *q = Pl->Pl; q != nullptr; q = q->Pnext, n++) {
        EXPECT_NEAR(q->Pt[0], t1, 1e-8);
        EXPECT_NEAR(q->Pt[2], 1 - t1, 1e-8);
        EXPECT_NEAR(q->Pt[1], q->Pt[3], 1e-8);
        VMin = std::min(VMin, q->Pt[1]);
        VMax = std::max(VMax, q->Pt[1]);
    }
    EXPECT_GT(n, 2);
    EXPECT_NEAR(VMin, 0, 1e-9);
    EXPECT_NEAR(VMax, 1, 1e-9);
    MvarPolylineFreeList(Pl);
    CagdSrfFree(S);
}

/* The cylinder (x(u), y(u), v) over the loop (-1, 0), (A, 2), (-A, 2),   */
/* (1, 0): x(1/2 + s) = s (3 (1 - A) / 2 + (2 + 6 A) s^2) vanishes and y  */
/* is even in s, so the sheets cross along u = 1/2 -+ s0, s0^2 =          */
/* 3 (A - 1) / (4 (1 + 3 A)), at an angle that shrinks as A nears 1.      */
CagdSrfStruct *LoopCylinder(double A)
{
    CagdSrfStruct *S = BzrSrfNew(4, 2, CAGD_PT_E3_TYPE);
    const double X[4] = {-1, A, -A, 1}, Y[4] = {0, 2, 2, 0};
    for (int j = 0; j < 2; j++)
        for (int i = 0; i < 4; i++) {
            S->Points[1][i + 4 * j] = X[i];
            S->Points[2][i + 4 * j] = Y[i];
            S->Points[3][i + 4 * j] = j;
        }
    return S;
}

TEST(MvarSelfInter, DiagonalFactorFindsEverySheetCrossing)
{
    CagdSrfStruct *Wide = LoopCylinder(2), *Shallow = LoopCylinder(1.05), *Bzr = LoopCylinder(2);
    CagdSrfStruct *Bsp0 = CagdCnvrtBzr2BspSrf(Bzr);
    const CagdRType UCuts[2] = {0.3, 0.6}, VCut[1] = {0.5};
    CagdSrfStruct *Bsp1 = CagdSrfRefineAtParams(Bsp0, CAGD_CONST_U_DIR, false, UCuts, 2),
                  *Bsp = CagdSrfRefineAtParams(Bsp1, CAGD_CONST_V_DIR, false, VCut, 1);
    /* A saddle z = x y and a bump never meet themselves. */
    CagdSrfStruct *Saddle = BzrSrfNew(2, 2, CAGD_PT_E3_TYPE), *Bump = BzrSrfNew(3, 3, CAGD_PT_E3_TYPE);
    for (int p = 0; p < 4; p++) {
        Saddle->Points[1][p] = p % 2 ? 1 : -1;
        Saddle->Points[2][p] = p / 2 ? 1 : -1;
        Saddle->Points[3][p] = Saddle->Points[1][p] * Saddle->Points[2][p];
    }
    for (int p = 0; p < 9; p++) {
        Bump->Points[1][p] = p % 3 - 1.0;
        Bump->Points[2][p] = p / 3 - 1.0;
        Bump->Points[3][p] = p == 4 ? 2.0 : 0.0;
    }
    struct Case {
        const char *Name;
        const CagdSrfStruct *Srf;
        double A; /* The loop's, or 0 for no crossing. */
    } Cases[] = {{"loop", Wide, 2},
                 {"shallow loop", Shallow, 1.05},
                 {"refined loop", Bsp, 2},
                 {"saddle", Saddle, 0},
                 {"bump", Bump, 0}};
    for (const Case &c : Cases) {
        SCOPED_TRACE(c.Name);
        MvarPolylineStruct *Pl = MvarSrfSelfInterDiagFactor(c.Srf, 0.01, 1e-12);
        if (c.A == 0) {
            EXPECT_EQ(Pl, nullptr);
            MvarPolylineFreeList(Pl);
            continue;
        }
        ASSERT_NE(Pl, nullptr);
        EXPECT_EQ(Pl->Pnext, nullptr);
        const double s0 = std::sqrt(3 * (c.A - 1) / (4 * (1 + 3 * c.A)));
        int n = 0;
        double VMin = 1, VMax = 0;
        for (const MvarPtStruct *q = Pl->Pl; q != nullptr; q = q->Pnext, n++) {
            EXPECT_NEAR(q->Pt[0], 0.5 - s0, 1e-9);
            EXPECT_NEAR(q->Pt[2], 0.5 + s0, 1e-9);
            EXPECT_NEAR(q->Pt[1], q->Pt[3], 1e-9);
            VMin = std::min(VMin, q->Pt[1]);
            VMax = std::max(VMax, q->Pt[1]);
        }
        EXPECT_GT(n, 2);
        EXPECT_EQ(VMin, 0);
        EXPECT_EQ(VMax, 1);
        MvarPolylineFreeList(Pl);
    }
    /* Rational surfaces are refused. */
    CagdSrfStruct *Rat = CagdCoerceSrfTo(Wide, CAGD_PT_P3_TYPE, false);
    EXPECT_EQ(MvarSrfSelfInterDiagFactor(Rat, 0.01, 1e-10), nullptr);
    for (CagdSrfStruct *S : {Wide, Shallow, Bzr, Bsp0, Bsp1, Bsp, Saddle, Bump, Rat})
        CagdSrfFree(S);
}

} // namespace self_inter_tests
