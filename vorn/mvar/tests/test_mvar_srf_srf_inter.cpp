/* Intersection curves of two surfaces: closed curves inside the domain,
 * level curves of a wavy graph against dense sampling of its heights, a
 * rational sphere, and the refusals. */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "vorn/bsp_lib.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_prim.h"
#include "vorn/cagd_records.h"
#include "vorn/mvar_inter.h"
#include "vorn/mvar_zeros.h"

namespace srf_srf_inter_tests {

using Pts = std::vector<std::array<double, 4>>;

std::vector<Pts> Polylines(MvarPolylineStruct *Pl)
{
    std::vector<Pts> R;
    for (const MvarPolylineStruct *l = Pl; l != nullptr; l = l->Pnext) {
        R.emplace_back();
        for (const MvarPtStruct *q = l->Pl; q != nullptr; q = q->Pnext) {
            EXPECT_EQ(q->Dim, 4);
            R.back().push_back({q->Pt[0], q->Pt[1], q->Pt[2], q->Pt[3]});
        }
    }
    MvarPolylineFreeList(Pl);
    return R;
}

std::array<double, 3> At(const CagdSrfStruct *S, double u, double v)
{
    std::array<double, 3> P;
    EXPECT_TRUE(CagdSrfEvalE3(S, u, v, P.data()));
    return P;
}

bool Closed(const Pts &P)
{
    return P.size() > 3 && P.front() == P.back();
}

/* The plane z = Z over [-2, 2]^2, (x, y) = (4 u - 2, 4 v - 2). */
CagdSrfStruct *PlaneAt(double Z)
{
    return CagdPrimPlaneSrf(-2, -2, 2, 2, Z);
}

/* A power-basis surface (x, y, z) = (2u - 1, 2v - 1, z(u, v)) from the   */
/* coefficients Z[i][j] of u^i v^j.                                        */
CagdSrfStruct *Graph(const std::vector<std::vector<double>> &Z)
{
    const int UL = static_cast<int>(Z.size()), VL = static_cast<int>(Z[0].size());
    CagdSrfStruct *S = PwrSrfNew(std::max(UL, 2), std::max(VL, 2), CAGD_PT_E3_TYPE);
    const int L = S->ULength;
    for (int c = 1; c <= 3; c++)
        std::fill(S->Points[c], S->Points[c] + S->ULength * S->VLength, 0.0);
    S->Points[1][0] = S->Points[2][0] = -1;
    S->Points[1][1] = S->Points[2][L] = 2;
    for (int i = 0; i < UL; i++)
        for (int j = 0; j < VL; j++)
            S->Points[3][i + L * j] = Z[i][j];
    return S;
}

TEST(MvarSrfSrfInter, ClosedCurvesInsideTheDomainAreFound)
{
    /* Level curves of bumps, away from the boundary, as closed forms of  */
    /* x and y: z = 1 - x^2 - y^2 at 1/2 (a circle); z = (x^2 - 1/4)^2 +    */
    /* y^2 at 1/25 (two ovals about x = -1/2 and x = 1/2); the first also */
    /* as a B-spline with interior knots and as a rational with weights.  */
    struct Case {
        const char *Name;
        std::function<CagdSrfStruct *()> Make;
        double Level;
        std::function<double(double, double)> F;
        int Loops;
    };
    const auto Circle = [](double x, double y) { return x * x + y * y - 0.5; };
    const std::vector<std::vector<double>> Bump = {{-1, 4, -4}, {4, 0, 0}, {-4, 0, 0}},
                                           Ovals = {
                                               {25.0 / 16, -4, 4}, {-6, 0, 0}, {22, 0, 0}, {-32, 0, 0}, {16, 0, 0}};
    const std::vector<Case> Cases = {
        {"circle", [&] { return Graph(Bump); }, 0.5, Circle, 1},
        {"ovals", [&] { return Graph(Ovals); }, 0.04,
         [](double x, double y) { return (x * x - 0.25) * (x * x - 0.25) + y * y - 0.04; }, 2},
        {"B-spline circle",
         [&] {
             CagdSrfStruct *P = Graph(Bump), *B = CagdCnvrtPwr2BzrSrf(P), *S = CagdCnvrtBzr2BspSrf(B);
             const double t[3] = {0.3, 0.5, 0.8};
             CagdSrfStruct *U = CagdSrfRefineAtParams(S, CAGD_CONST_U_DIR, false, t, 3),
                           *R = CagdSrfRefineAtParams(U, CAGD_CONST_V_DIR, false, t, 2);
             for (CagdSrfStruct *X : {P, B, S, U})
                 CagdSrfFree(X);
             return R;
         },
         0.5, Circle, 1},
        {"rational circle",
         [&] {
             /* The same surface, reparametrised by Moebius maps. */
             CagdSrfStruct *P = Graph(Bump), *B = CagdCnvrtPwr2BzrSrf(P),
                           *U = CagdSrfMoebiusTransform(B, 2.0, CAGD_CONST_U_DIR),
                           *R = CagdSrfMoebiusTransform(U, 0.6, CAGD_CONST_V_DIR);
             for (CagdSrfStruct *X : {P, B, U})
                 CagdSrfFree(X);
             return R;
         },
         0.5, Circle, 1},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Name);
        CagdSrfStruct *S = C.Make(), *Plane = PlaneAt(C.Level);
        ASSERT_NE(S, nullptr);
        const std::vector<Pts> Curves = Polylines(MvarSrfSrfInter(S, Plane, 0.01, 1e-3, 1e-12));
        ASSERT_EQ(static_cast<int>(Curves.size()), C.Loops);
        std::vector<double> Side;
        for (const Pts &P : Curves) {
            EXPECT_TRUE(Closed(P));
            double Turn = 0.0, MeanX = 0.0;
            for (size_t k = 0; k < P.size(); k++) {
                const auto A = At(S, P[k][0], P[k][1]), B = At(Plane, P[k][2], P[k][3]);
                for (int c = 0; c < 3; c++)
                    EXPECT_NEAR(A[c], B[c], 1e-11);
                EXPECT_NEAR(A[2], C.Level, 1e-11);
                EXPECT_NEAR(C.F(A[0], A[1]), 0.0, 1e-10);
                MeanX += A[0] / P.size();
                if (k > 0) {
                    const auto A0 = At(S, P[k - 1][0], P[k - 1][1]);
                    Turn += std::atan2(A0[0] * A[1] - A0[1] * A[0], A0[0] * A[0] + A0[1] * A[1]);
                }
            }
            /* Once around the circle's centre; the ovals lie one each side. */
            if (C.Loops == 1) {
                EXPECT_NEAR(std::fabs(Turn), 2 * M_PI, 1e-9);
            }
            Side.push_back(MeanX);
        }
        if (C.Loops == 2) {
            EXPECT_LT(Side[0] * Side[1], 0.0);
        }
        CagdSrfFree(S);
        CagdSrfFree(Plane);
    }
}

/* A bicubic B-spline graph (u, v, f(u, v)) over [0, 1]^2: 6 x 6 heights   */
/* +-1 as on a chess board, control x and y at the Greville abscissae.     */
CagdSrfStruct *Waves()
{
    CagdSrfStruct *S = BspSrfNew(6, 6, 4, 4, CAGD_PT_E3_TYPE);
    const double KV[10] = {0, 0, 0, 0, 1.0 / 3, 2.0 / 3, 1, 1, 1, 1};
    std::copy(KV, KV + 10, S->UKnotVector);
    std::copy(KV, KV + 10, S->VKnotVector);
    const double G[6] = {0, 1.0 / 9, 1.0 / 3, 2.0 / 3, 8.0 / 9, 1};
    for (int j = 0; j < 6; j++)
        for (int i = 0; i < 6; i++) {
            S->Points[1][i + 6 * j] = G[i];
            S->Points[2][i + 6 * j] = G[j];
            S->Points[3][i + 6 * j] = (i + j) % 2 ? -1.0 : 1.0;
        }
    return S;
}

TEST(MvarSrfSrfInter, LevelCurvesOfWavesMissNoCrossingOfDenseSampling)
{
    CagdSrfStruct *S = Waves(), *Plane = PlaneAt(0.02);
    ASSERT_NEAR(At(S, 0.3, 0.7)[0], 0.3, 1e-12); /* x = u and y = v. */
    const std::vector<Pts> Curves = Polylines(MvarSrfSrfInter(S, Plane, 0.01, 1e-3, 1e-12));
    int Loops = 0, Open = 0;
    for (const Pts &P : Curves) {
        ASSERT_GT(P.size(), 1u);
        for (const auto &q : P) {
            const auto A = At(S, q[0], q[1]), B = At(Plane, q[2], q[3]);
            for (int c = 0; c < 3; c++)
                EXPECT_NEAR(A[c], B[c], 1e-11);
        }
        if (Closed(P)) {
            Loops++;
        } else {
            /* An open curve ends on the boundary of the wave's domain. */
            Open++;
            for (const auto *q : {&P.front(), &P.back()})
                EXPECT_TRUE(std::min({(*q)[0], (*q)[1], 1 - (*q)[0], 1 - (*q)[1]}) == 0.0);
        }
    }
    EXPECT_GE(Loops, 4);
    EXPECT_GE(Open, 2);
    /* Every sign change of f - 0.02 along the lines of a 300 x 300 grid, */
    /* found by bisection, lies on a curve (within the polylines' chords). */
    const int n = 300;
    auto f = [&](double u, double v) { return At(S, u, v)[2] - 0.02; };
    auto Dist = [&](double u, double v) {
        double Best = HUGE_VAL;
        for (const Pts &P : Curves)
            for (size_t k = 0; k + 1 < P.size(); k++) {
                const double dx = P[k + 1][0] - P[k][0], dy = P[k + 1][1] - P[k][1], L = dx * dx + dy * dy;
                const double t = L > 0 ? std::clamp(((u - P[k][0]) * dx + (v - P[k][1]) * dy) / L, 0.0, 1.0) : 0;
                Best = std::min(Best, std::hypot(P[k][0] + t * dx - u, P[k][1] + t * dy - v));
            }
        return Best;
    };
    int Crossings = 0;
    double Worst = 0.0;
    for (int Line = 0; Line <= n; Line++)
        for (int Dir = 0; Dir < 2; Dir++) {
            const double c = static_cast<double>(Line) / n;
            auto g = [&](double t) { return Dir == 0 ? f(t, c) : f(c, t); };
            double Prev = g(0);
            for (int k = 1; k <= n; k++) {
                const double t1 = static_cast<double>(k) / n, Next = g(t1);
                if ((Prev < 0) != (Next < 0)) {
                    double Lo = t1 - 1.0 / n, Hi = t1;
                    for (int It = 0; It < 50; It++) {
                        const double Mid = 0.5 * (Lo + Hi);
                        ((g(Mid) < 0) == (Prev < 0) ? Lo : Hi) = Mid;
                    }
                    const double t = 0.5 * (Lo + Hi);
                    Worst = std::max(Worst, Dir == 0 ? Dist(t, c) : Dist(c, t));
                    Crossings++;
                }
                Prev = Next;
            }
        }
    EXPECT_GT(Crossings, 1000);
    EXPECT_LT(Worst, 1e-3);
    CagdSrfFree(S);
    CagdSrfFree(Plane);
}

TEST(MvarSrfSrfInter, RationalSphereMeetsAPlaneInItsCircle)
{
    const CagdVType O = {0, 0, 0};
    CagdSrfStruct *Sphere = CagdPrimSphereSrf(O, 1.0, true), *Plane = PlaneAt(0.5);
    const std::vector<Pts> Curves = Polylines(MvarSrfSrfInter(Sphere, Plane, 0.01, 1e-3, 1e-12));
    ASSERT_FALSE(Curves.empty());
    double Turn = 0.0;
    for (const Pts &P : Curves)
        for (size_t k = 0; k < P.size(); k++) {
            const auto A = At(Sphere, P[k][0], P[k][1]), B = At(Plane, P[k][2], P[k][3]);
            for (int c = 0; c < 3; c++)
                EXPECT_NEAR(A[c], B[c], 1e-11);
            EXPECT_NEAR(A[0] * A[0] + A[1] * A[1], 0.75, 1e-11);
            if (k > 0) {
                const auto A0 = At(Sphere, P[k - 1][0], P[k - 1][1]);
                Turn += std::atan2(A0[0] * A[1] - A0[1] * A[0], A0[0] * A[0] + A0[1] * A[1]);
            }
        }
    /* Between them the polylines go once around (pieces meet at seams). */
    EXPECT_NEAR(std::fabs(Turn), 2 * M_PI, 1e-9);
    CagdSrfFree(Sphere);
    CagdSrfFree(Plane);
}

TEST(MvarSrfSrfInter, SurfacesThatTouchAtAPointGiveItAlone)
{
    /* Graphs over (x, y) = (2u - 1, 2v - 1) against the plane z = 0 (at   */
    /* (4u - 2, 4v - 2)) or against each other: z = (x - a)^2 + b (y - c)^2 */
    /* as power coefficients; Want the touching point, or none (Touch     */
    /* false) where the surfaces miss or cross through it.                 */
    const auto Bowl = [](double a, double b, double c, double Lift) {
        const double p = 1 + a, q = 1 + c;
        return Graph({{p * p + b * q * q + Lift, -4 * b * q, 4 * b}, {-4 * p, 0, 0}, {4, 0, 0}});
    };
    struct Case {
        const char *Name;
        CagdSrfStruct *A, *B;
        bool Touch;
        std::array<double, 4> Want;
    } Cases[] = {
        {"bowl on the plane", Bowl(0, 1, 0, 0), PlaneAt(0), true, {0.5, 0.5, 0.5, 0.5}},
        {"shifted narrow bowl", Bowl(0.3, 2, -0.2, 0), PlaneAt(0), true, {0.65, 0.4, 0.575, 0.45}},
        {"bowl on a dome", Bowl(0, 1, 0, 0), Graph({{-1, 2, -2}, {2, 0, 0}, {-2, 0, 0}}), true, {0.5, 0.5, 0.5, 0.5}},
        {"bowl above the plane", Bowl(0, 1, 0, 0.1), PlaneAt(0), false, {}},
        {"saddle through the plane", Graph({{0, 4, -4}, {-4, 0, 0}, {4, 0, 0}}), PlaneAt(0), false, {}},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Name);
        const std::vector<Pts> Curves = Polylines(MvarSrfSrfInter(C.A, C.B, 0.01, 1e-3, 1e-10));
        int Alone = 0;
        for (const Pts &P : Curves) {
            for (const auto &x : P) {
                const auto A = At(C.A, x[0], x[1]), B = At(C.B, x[2], x[3]);
                for (int c = 0; c < 3; c++)
                    EXPECT_NEAR(A[c], B[c], 1e-10);
            }
            if (P.size() != 1)
                continue;
            Alone++;
            for (int d = 0; d < 4; d++)
                EXPECT_NEAR(P[0][d], C.Want[d], 1e-9) << d;
        }
        EXPECT_EQ(Alone, C.Touch ? 1 : 0);
        if (C.Touch) {
            EXPECT_EQ(Curves.size(), 1u);
        }
        CagdSrfFree(C.A);
        CagdSrfFree(C.B);
    }
}

TEST(MvarSrfSrfInter, BadInputIsRefused)
{
    CagdSrfStruct *Plane = PlaneAt(0), *Flat = CagdCoerceSrfTo(Plane, CAGD_PT_E2_TYPE, false),
                  *Bent = CagdCoerceSrfTo(Plane, CAGD_PT_P3_TYPE, false);
    Bent->Points[0][1] = -1.0; /* A negative weight. */
    struct Case {
        const CagdSrfStruct *A, *B;
        double Step, SubdivTol, NumTol;
    };
    const std::vector<Case> Cases = {{nullptr, Plane, 0.01, 1e-3, 1e-10}, {Flat, Plane, 0.01, 1e-3, 1e-10},
                                     {Bent, Plane, 0.01, 1e-3, 1e-10},    {Plane, Plane, 0, 1e-3, 1e-10},
                                     {Plane, Plane, 0.01, -1, 1e-10},     {Plane, Plane, 0.01, 1e-3, NAN}};
    for (const Case &C : Cases)
        EXPECT_EQ(MvarSrfSrfInter(C.A, C.B, C.Step, C.SubdivTol, C.NumTol), nullptr);
    for (CagdSrfStruct *S : {Plane, Flat, Bent})
        CagdSrfFree(S);
}

} // namespace srf_srf_inter_tests
