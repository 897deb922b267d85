/* Circles tangent to two curves of a radius and to three curves, checked
 * against the geometry: distances from the centres to the curves, measured
 * by the textbook evaluation, and the circles known in closed form. */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "cagd/tests/cagd_test_util.h"
#include "vorn/cagd_prim.h"
#include "vorn/cagd_records.h"
#include "vorn/lib_errors.h"
#include "vorn/mvar_lib.h"
#include "vorn/mvar_zeros.h"

namespace {

using cagd_test::RefCrvE3;

CagdCrvStruct *Segment(double x0, double y0, double x1, double y1)
{
    CagdCrvStruct *C = BzrCrvNew(2, CAGD_PT_E2_TYPE);
    C->Points[1][0] = x0;
    C->Points[2][0] = y0;
    C->Points[1][1] = x1;
    C->Points[2][1] = y1;
    return C;
}

/* The circle of radius 1 about (cx, 0) as four cubic quarter turns of  */
/* handles 4/3 tan(pi/8), over the domain [0, 4].                         */
CagdCrvStruct *CubicCircle(double cx)
{
    CagdCrvStruct *C = BspCrvNew(13, 4, CAGD_PT_E2_TYPE);
    const double KV[17] = {0, 0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 4}, k = 4.0 / 3 * std::tan(M_PI / 8);
    std::copy(KV, KV + 17, C->KnotVector);
    for (int q = 0; q <= 4; q++) {
        const double a = q * M_PI / 2, c = std::cos(a), s = std::sin(a);
        const double Pts[3][2] = {{cx + c, s}, {cx + c - k * s, s + k * c}, {cx + c + k * s, s - k * c}};
        /* Each joint: the handle before, the joint, the handle after. */
        for (int j = -1; j <= 1; j++) {
            const int i = 3 * q + j;
            if (i < 0 || i > 12)
                continue;
            const double *P = j == 0 ? Pts[0] : j == 1 ? Pts[1] : Pts[2];
            C->Points[1][i] = P[0];
            C->Points[2][i] = P[1];
        }
    }
    return C;
}

/* The distance from (x, y) to the curve: dense samples by the textbook   */
/* evaluation, refined by golden section about the best.                   */
double DistToCrv(const CagdCrvStruct *Crv, double x, double y)
{
    double t0, t1;
    CagdCrvDomain(Crv, &t0, &t1);
    auto D = [&](double t) {
        double P[3];
        RefCrvE3(Crv, std::clamp(t, t0, t1), P);
        return std::hypot(P[0] - x, P[1] - y);
    };
    const int N = 4000;
    int Best = 0;
    for (int k = 1; k <= N; k++)
        if (D(t0 + (t1 - t0) * k / N) < D(t0 + (t1 - t0) * Best / N))
            Best = k;
    double Lo = t0 + (t1 - t0) * (Best - 1) / N, Hi = t0 + (t1 - t0) * (Best + 1) / N;
    for (int It = 0; It < 200; It++) {
        const double a = Lo + (Hi - Lo) / 3, b = Hi - (Hi - Lo) / 3;
        if (D(a) < D(b))
            Hi = b;
        else
            Lo = a;
    }
    return D((Lo + Hi) / 2);
}

TEST(CircTanTo2Crvs, CirclesOfARadiusTouchBothCurvesAtTheirParameters)
{
    /* Two crossing lines (the centres (+-1, +-1)) and two polynomial       */
    /* circles of radius 1, 2.5 apart (the centres near (1.25, +-0.829)). */
    CagdPtStruct O = {}, Q = {};
    Q.Pt[0] = 2.5;
    struct Case {
        CagdCrvStruct *C1, *C2;
        double R;
        std::vector<std::array<double, 2>> Centres;
        double Near;
    } Cases[] = {
        {Segment(-5, 0, 5, 0), Segment(0, -5, 0, 5), 1.0, {{-1, -1}, {-1, 1}, {1, -1}, {1, 1}}, 1e-9},
        {BspCrvCreatePCircle(&O, 1.0),
         BspCrvCreatePCircle(&Q, 1.0),
         0.5,
         {{1.25, -std::sqrt(1.5 * 1.5 - 1.25 * 1.25)}, {1.25, std::sqrt(1.5 * 1.5 - 1.25 * 1.25)}},
         2e-3},
        /* Curves of several pieces over [0, 4]. */
        {CubicCircle(0),
         CubicCircle(2.5),
         0.5,
         {{1.25, -std::sqrt(1.5 * 1.5 - 1.25 * 1.25)}, {1.25, std::sqrt(1.5 * 1.5 - 1.25 * 1.25)}},
         2e-3},
    };
    for (Case &c : Cases) {
        MvarPtStruct *Sols = MvarCircTanTo2Crvs(c.C1, c.C2, c.R, 1e-3);
        std::vector<std::array<double, 2>> Got;
        for (MvarPtStruct *S = Sols; S != nullptr; S = S->Pnext) {
            ASSERT_EQ(S->Dim, 4);
            const double x = S->Pt[2], y = S->Pt[3];
            /* Tangent to both: the curves' nearest points at the radius,   */
            /* found at the solution's parameters.                           */
            EXPECT_NEAR(DistToCrv(c.C1, x, y), c.R, 1e-9);
            EXPECT_NEAR(DistToCrv(c.C2, x, y), c.R, 1e-9);
            double P1[3], P2[3];
            RefCrvE3(c.C1, S->Pt[0], P1);
            RefCrvE3(c.C2, S->Pt[1], P2);
            EXPECT_NEAR(std::hypot(P1[0] - x, P1[1] - y), c.R, 1e-9);
            EXPECT_NEAR(std::hypot(P2[0] - x, P2[1] - y), c.R, 1e-9);
            Got.push_back({x, y});
        }
        MvarPtFreeList(Sols);
        /* Each expected centre found, once. */
        ASSERT_EQ(Got.size(), c.Centres.size());
        for (const auto &E : c.Centres) {
            double Best = HUGE_VAL;
            for (const auto &G : Got)
                Best = std::min(Best, std::hypot(G[0] - E[0], G[1] - E[1]));
            EXPECT_LT(Best, c.Near) << E[0] << " " << E[1];
        }
        CagdCrvFree(c.C1);
        CagdCrvFree(c.C2);
    }
}

TEST(CircTanTo2Crvs, NoCircleOrBadInputGivesNoList)
{
    CagdCrvStruct *A = Segment(0, 0, 1, 0), *B = Segment(0, 10, 1, 10);
    EXPECT_EQ(MvarCircTanTo2Crvs(A, B, 1.0, 1e-3), nullptr);
    static std::vector<int> Codes;
    VornLibFatalErrorFuncType Old = MvarSetFatalErrorFunc([](int Code) { Codes.push_back(Code); });
    EXPECT_EQ(MvarCircTanTo2Crvs(A, B, 0.0, 1e-3), nullptr);
    CagdPtStruct O = {};
    CagdCrvStruct *Rat = BspCrvCreateCircle(&O, 1.0);
    EXPECT_EQ(MvarCircTanTo2Crvs(A, Rat, 1.0, 1e-3), nullptr);
    MvarSetFatalErrorFunc(Old);
    EXPECT_EQ(Codes, (std::vector<int>{LIB_ERR_PARAM_OUT_DOMAIN, LIB_ERR_RATIONAL_NO_SUPPORT}));
    CagdCrvFree(A);
    CagdCrvFree(B);
    CagdCrvFree(Rat);
}

/* The solver's settings as a caller sets them, restored at the end.       */
struct Skel2DSettingsScope {
    Skel2DSettingsScope()
    {
        Sub = MvarSkel2DSetMZeroTols(0.001, 1e-10);
        Eps = MvarSkel2DSetEpsilon(1e-10);
        Fine = MvarSkel2DSetFineNess(300.0);
        Ext = MvarSkel2DSetOuterExtent(100.0);
    }
    ~Skel2DSettingsScope()
    {
        MvarSkel2DSetEpsilon(Eps);
        MvarSkel2DSetFineNess(Fine);
        MvarSkel2DSetOuterExtent(Ext);
        MvarSkel2DSetMZeroTols(Sub, 1e-10);
    }
    double Sub, Eps, Fine, Ext;
};

TEST(Skel2DInter3Prims, TheCirclesTangentToThreeLinesAreTheInAndExcircles)
{
    /* The lines of the sides of the right triangle (0, 0), (4, 0), (0, 3): */
    /* the incircle of radius 1 and the excircles of radii 2, 3 and 6.      */
    CagdCrvStruct *L[3] = {Segment(-20, 0, 20, 0), Segment(0, -20, 0, 20), Segment(20, -12, -12, 12)};
    MvarSkel2DPrimStruct P[3] = {};
    for (int i = 0; i < 3; i++) {
        P[i].Type = MVAR_SK2D_PRIM_CRV;
        P[i].Crv = L[i];
    }
    std::vector<double> Radii;
    {
        Skel2DSettingsScope Scope;
        MvarSkel2DInter3PrimsStruct *Sols = MvarSkel2DInter3Prims(&P[0], &P[1], &P[2]);
        for (MvarSkel2DInter3PrimsStruct *S = Sols; S != nullptr; S = S->Pnext) {
            const double x = S->EquadistPoint[0], y = S->EquadistPoint[1];
            const double R = std::hypot(x - S->PosPrim1[0], y - S->PosPrim1[1]);
            for (const CagdCrvStruct *C : L)
                EXPECT_NEAR(DistToCrv(C, x, y), R, 1e-9);
            const double *Pos[3] = {S->PosPrim1, S->PosPrim2, S->PosPrim3};
            for (const double *T : Pos)
                EXPECT_NEAR(std::hypot(x - T[0], y - T[1]), R, 1e-9);
            Radii.push_back(R);
        }
        MvarSkel2DInter3PrimsFreeList(Sols);
    }
    std::sort(Radii.begin(), Radii.end());
    ASSERT_EQ(Radii.size(), 4u);
    const double Known[4] = {1, 2, 3, 6};
    for (int i = 0; i < 4; i++)
        EXPECT_NEAR(Radii[i], Known[i], 1e-9);
    for (CagdCrvStruct *C : L)
        CagdCrvFree(C);
}

TEST(Skel2DInter3Prims, SettersGiveThePreviousValues)
{
    const double Sub = MvarSkel2DSetMZeroTols(0.5, 1e-8);
    EXPECT_EQ(MvarSkel2DSetMZeroTols(Sub, 1e-10), 0.5);
    const double Eps = MvarSkel2DSetEpsilon(0.25);
    EXPECT_EQ(MvarSkel2DSetEpsilon(Eps), 0.25);
    const double Ext = MvarSkel2DSetOuterExtent(7.0);
    EXPECT_EQ(MvarSkel2DSetOuterExtent(Ext), 7.0);
    const double Fine = MvarSkel2DSetFineNess(3.0);
    EXPECT_EQ(MvarSkel2DSetFineNess(Fine), 3.0);
}

} // namespace
