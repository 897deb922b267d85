/* Offsets, shells and Jacobian improvement against the geometry they are */
/* defined by: distances to the exact offset, the boundaries the walls    */
/* join, and meshes that are or converge to harmonic ones.                */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "vorn/bsp_lib.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_prim.h"
#include "vorn/cagd_records.h"
#include "vorn/symb_curves.h"
#include "vorn/symb_lib.h"

namespace {

/* The bicubic Bezier patch z = 0.3 sin(pi x) cos(pi y / 2) sampled into  */
/* its control mesh over [0, 1]^2 (x = u, y = v).                          */
CagdSrfStruct *WavyPatch()
{
    CagdSrfStruct *Srf = BzrSrfNew(4, 4, CAGD_PT_E3_TYPE);
    for (int j = 0; j < 4; j++)
        for (int i = 0; i < 4; i++) {
            Srf->Points[1][i + 4 * j] = i / 3.0;
            Srf->Points[2][i + 4 * j] = j / 3.0;
            Srf->Points[3][i + 4 * j] = 0.3 * std::sin(M_PI * i / 3.0) * std::cos(M_PI * j / 6.0);
        }
    return Srf;
}

/* S(u, v) + d N(u, v) / |N(u, v)|, N = Su x Sv from the derivatives. */
void ExactOffset(const CagdSrfStruct *Srf, double u, double v, double d, double P[3])
{
    CagdRType Su[3], Sv[3];
    CagdSrfEvalE3(Srf, u, v, P);
    CagdSrfEvalPartialN(Srf, u, v, 1, 0, Su);
    CagdSrfEvalPartialN(Srf, u, v, 0, 1, Sv);
    const double N[3] = {Su[1] * Sv[2] - Su[2] * Sv[1], Su[2] * Sv[0] - Su[0] * Sv[2], Su[0] * Sv[1] - Su[1] * Sv[0]};
    const double Len = std::sqrt(N[0] * N[0] + N[1] * N[1] + N[2] * N[2]);
    for (int i = 0; i < 3; i++)
        P[i] += d * N[i] / Len;
}

TEST(SymbSrfOffset, StaysWithinItsToleranceOfTheExactOffsetEverywhere)
{
    CagdSrfStruct *Srf = WavyPatch();
    struct {
        double Dist, Tol;
    } Cases[] = {{0.1, 0.1}, {0.1, 1e-3}, {-0.2, 1e-4}};
    for (const auto &c : Cases) {
        CagdSrfStruct *Off = SymbSrfSubdivOffset(Srf, c.Dist, c.Tol);
        ASSERT_NE(Off, nullptr) << c.Dist << " " << c.Tol;
        EXPECT_EQ(Off->PType, CAGD_PT_E3_TYPE);
        double u0, u1, v0, v1;
        CagdSrfDomain(Off, &u0, &u1, &v0, &v1);
        EXPECT_DOUBLE_EQ(u0, 0.0);
        EXPECT_DOUBLE_EQ(u1, 1.0);
        /* Points the fit never saw: an irrational stride over the domain. */
        double Worst = 0.0;
        for (int k = 0; k < 2000; k++) {
            const double u = std::fmod(k * 0.6180339887498949, 1.0), v = std::fmod(k * 0.7548776662466927, 1.0);
            double Want[3], Got[3];
            ExactOffset(Srf, u, v, c.Dist, Want);
            CagdSrfEvalE3(Off, u, v, Got);
            Worst = std::max(Worst, std::hypot(Want[0] - Got[0], Want[1] - Got[1], Want[2] - Got[2]));
        }
        EXPECT_LE(Worst, c.Tol) << c.Dist << " " << c.Tol;
        CagdSrfFree(Off);
    }
    CagdSrfFree(Srf);
}

TEST(SymbSrfOffset, OffsetsACylinderToTheCoaxialOneAndRefusesBadInput)
{
    const CagdVType Centre = {0, 0, 0};
    CagdSrfStruct *Cyl = CagdPrimCylinderSrf(Centre, 1.0, 2.0, true, CAGD_PRIM_CAPS_NONE);
    ASSERT_NE(Cyl, nullptr);
    CagdSrfStruct *Off = SymbSrfSubdivOffset(Cyl, 0.25, 1e-5);
    ASSERT_NE(Off, nullptr);
    double u0, u1, v0, v1;
    CagdSrfDomain(Off, &u0, &u1, &v0, &v1);
    /* The normal's side decides the radius: 1.25 or 0.75, the same at    */
    /* every point.                                                        */
    double P[3];
    CagdSrfEvalE3(Off, (u0 + u1) / 2, (v0 + v1) / 2, P);
    const double Radius = std::hypot(P[0], P[1]);
    EXPECT_TRUE(std::fabs(Radius - 1.25) < 1e-4 || std::fabs(Radius - 0.75) < 1e-4) << Radius;
    for (int k = 0; k < 500; k++) {
        const double u = u0 + (u1 - u0) * std::fmod(k * 0.618034, 1.0),
                     v = v0 + (v1 - v0) * std::fmod(k * 0.754878, 1.0);
        CagdSrfEvalE3(Off, u, v, P);
        EXPECT_NEAR(std::hypot(P[0], P[1]), Radius, 1e-5);
        EXPECT_GE(P[2], -1e-5);
        EXPECT_LE(P[2], 2.0 + 1e-5);
    }
    CagdSrfFree(Off);
    EXPECT_EQ(SymbSrfSubdivOffset(Cyl, 0.1, 0.0), nullptr);
    EXPECT_EQ(SymbSrfSubdivOffset(nullptr, 0.1, 0.1), nullptr);
    CagdSrfFree(Cyl);
}

TEST(SymbSrfShell, WallsJoinTheMatchingBoundariesOfTheTwoSurfaces)
{
    CagdSrfStruct *Srf = WavyPatch();
    CagdSrfStruct *Low = SymbSrfSubdivOffset(Srf, -0.01, 1e-6), *High = SymbSrfSubdivOffset(Srf, 0.01, 1e-6);
    ASSERT_NE(Low, nullptr);
    ASSERT_NE(High, nullptr);
    CagdSrfStruct *Walls = SymbSrfCloseParallelSrfs2Shell(Low, High);
    ASSERT_NE(Walls, nullptr);
    /* v = 0, u = 1, v = 1, u = 0: each wall's two boundaries across the  */
    /* ruling are the two surfaces' boundary curves, the first two run    */
    /* backwards.                                                           */
    const struct {
        double Fixed;
        bool FixesU, Backwards;
    } Bounds[4] = {{0, false, true}, {1, true, true}, {1, false, false}, {0, true, false}};
    int n = 0;
    for (CagdSrfStruct *W = Walls; W != nullptr; W = W->Pnext, n++) {
        ASSERT_LT(n, 4);
        double u0, u1, v0, v1;
        CagdSrfDomain(W, &u0, &u1, &v0, &v1);
        for (int k = 0; k <= 10; k++) {
            const double t = u0 + (u1 - u0) * k / 10.0, s = Bounds[n].Backwards ? 1.0 - k / 10.0 : k / 10.0;
            const double a = Bounds[n].FixesU ? Bounds[n].Fixed : s, b = Bounds[n].FixesU ? s : Bounds[n].Fixed;
            double Got0[3], Got1[3], Want0[3], Want1[3];
            CagdSrfEvalE3(W, t, v0, Got0);
            CagdSrfEvalE3(W, t, v1, Got1);
            CagdSrfEvalE3(Low, a, b, Want0);
            CagdSrfEvalE3(High, a, b, Want1);
            for (int c = 0; c < 3; c++) {
                EXPECT_NEAR(Got0[c], Want0[c], 1e-9) << "wall " << n;
                EXPECT_NEAR(Got1[c], Want1[c], 1e-9) << "wall " << n;
            }
        }
    }
    EXPECT_EQ(n, 4);
    CagdSrfFreeList(Walls);
    CagdSrfFree(Low);
    CagdSrfFree(High);
    CagdSrfFree(Srf);
}

TEST(SymbSrfJacobianImprove, KeepsTheBoundaryAndMovesTheMeshTowardsTheHarmonicOne)
{
    /* A 5 x 5 mesh of the unit square, regular (harmonic) but for one     */
    /* interior point pulled far off.                                      */
    CagdSrfStruct *Srf = BspSrfNew(5, 5, 3, 3, CAGD_PT_E2_TYPE);
    BspKnotUniformOpen(5, 3, Srf->UKnotVector);
    BspKnotUniformOpen(5, 3, Srf->VKnotVector);
    for (int j = 0; j < 5; j++)
        for (int i = 0; i < 5; i++) {
            Srf->Points[1][i + 5 * j] = i / 4.0;
            Srf->Points[2][i + 5 * j] = j / 4.0;
        }
    CagdSrfStruct *Same = SymbSrfJacobianImprove(Srf, 0.0, 20);
    ASSERT_NE(Same, nullptr);
    for (int i = 0; i < 25; i++) {
        EXPECT_NEAR(Same->Points[1][i], Srf->Points[1][i], 1e-15);
        EXPECT_NEAR(Same->Points[2][i], Srf->Points[2][i], 1e-15);
    }
    Srf->Points[1][1 + 5 * 1] = 0.9;
    Srf->Points[2][1 + 5 * 1] = 0.8;
    CagdSrfStruct *Better = SymbSrfJacobianImprove(Srf, 0.0, 200);
    ASSERT_NE(Better, nullptr);
    for (int j = 0; j < 5; j++)
        for (int i = 0; i < 5; i++) {
            const bool Boundary = i == 0 || j == 0 || i == 4 || j == 4;
            const int At = i + 5 * j;
            EXPECT_NEAR(Better->Points[1][At], Boundary ? Srf->Points[1][At] : i / 4.0, Boundary ? 0.0 : 1e-9);
            EXPECT_NEAR(Better->Points[2][At], Boundary ? Srf->Points[2][At] : j / 4.0, Boundary ? 0.0 : 1e-9);
        }
    CagdSrfFree(Same);
    CagdSrfFree(Better);
    CagdSrfFree(Srf);
}

/* Curve offsets against their geometry: a circle's offset is the circle */
/* of the radius less (to the left of a counter-clockwise run) or more;   */
/* a right angle's inner offset is the two shifted legs with a bridge;     */
/* a given normal shifts a space curve rigidly.                             */
TEST(SymbCrvOffset, LiesOnTheExactOffsetWithinTheTolerance)
{
    CagdCrvStruct *Unit = BspCrvCreateUnitCircle(), *Circle = CagdCoerceCrvTo(Unit, CAGD_PT_P2_TYPE, false);
    CagdCrvFree(Unit);
    ASSERT_NE(Circle, nullptr);
    struct {
        double Dist, Tol;
        bool Bezier;
    } Cases[] = {{0.25, 1e-3, false}, {0.25, 1e-6, true}, {-0.5, 1e-5, false}};
    for (const auto &c : Cases) {
        CagdCrvStruct *Off = SymbCrvAdapOffset(Circle, c.Dist, c.Tol, nullptr, c.Bezier);
        ASSERT_NE(Off, nullptr) << c.Dist;
        EXPECT_EQ(Off->PType, CAGD_PT_E2_TYPE);
        double t0, t1, Worst = 0.0;
        CagdCrvDomain(Off, &t0, &t1);
        for (int k = 0; k <= 3000; k++) {
            double P[3];
            ASSERT_TRUE(CagdCrvEvalE3(Off, t0 + (t1 - t0) * k / 3000.0, P));
            Worst = std::max(Worst, std::fabs(std::hypot(P[0], P[1]) - (1.0 + c.Dist)));
        }
        EXPECT_LT(Worst, c.Tol) << c.Dist << " " << c.Tol;
        CagdCrvFree(Off);
    }
    EXPECT_EQ(SymbCrvAdapOffset(Circle, 0.1, 0.0, nullptr, false), nullptr);
    CagdCrvFree(Circle);

    /* (0, 1) -> (0, 0) -> (1, 0): the left side (a negative distance) is */
    /* the inner one, x = 0.1 down to the bridge from (0.1, 0) to (0, 0.1), */
    /* then y = 0.1.                                                         */
    CagdCrvStruct *Corner = BspCrvNew(3, 2, CAGD_PT_E2_TYPE);
    const double Pts[3][2] = {{0, 1}, {0, 0}, {1, 0}};
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 2; j++)
            Corner->Points[j + 1][i] = Pts[i][j];
    BspKnotUniformOpen(3, 2, Corner->KnotVector);
    CagdCrvStruct *Off = SymbCrvAdapOffset(Corner, -0.1, 1e-9, nullptr, false);
    ASSERT_NE(Off, nullptr);
    double t0, t1, Worst = 0.0;
    CagdCrvDomain(Off, &t0, &t1);
    for (int k = 0; k <= 1000; k++) {
        double P[3];
        CagdCrvEvalE3(Off, t0 + (t1 - t0) * k / 1000.0, P);
        const double Leg1 = std::fabs(P[0] - 0.1) + std::max(0.0, -P[1]),
                     Leg2 = std::fabs(P[1] - 0.1) + std::max(0.0, -P[0]),
                     Bridge = std::fabs(P[0] + P[1] - 0.1) + std::max(0.0, -P[0]) + std::max(0.0, -P[1]);
        Worst = std::max(Worst, std::min({Leg1, Leg2, Bridge}));
    }
    EXPECT_LT(Worst, 1e-9);
    double S[3], E[3];
    CagdCrvEvalE3(Off, t0, S);
    CagdCrvEvalE3(Off, t1, E);
    EXPECT_NEAR(S[0], 0.1, 1e-12);
    EXPECT_NEAR(S[1], 1.0, 1e-12);
    EXPECT_NEAR(E[0], 1.0, 1e-12);
    EXPECT_NEAR(E[1], 0.1, 1e-12);
    CagdCrvFree(Off);
    CagdCrvFree(Corner);

    /* A cubic in space offset along +Z by 0.3: C(t) + (0, 0, 0.3). */
    CagdCrvStruct *Space = BzrCrvNew(4, CAGD_PT_E3_TYPE);
    for (int i = 0; i < 4; i++) {
        Space->Points[1][i] = i;
        Space->Points[2][i] = (i % 2) * 2.0;
        Space->Points[3][i] = 0.5 * i * i;
    }
    CagdCrvStruct *Up = SymbCrvAdapOffset(
        Space, 0.3, 1e-8,
        [](const CagdCrvStruct *, CagdRType, CagdRType N[3]) -> CagdBType {
            N[0] = N[1] = 0.0;
            N[2] = 2.0;
            return true;
        },
        false);
    ASSERT_NE(Up, nullptr);
    for (int k = 0; k <= 100; k++) {
        double P[3], Q[3];
        CagdCrvEvalE3(Space, k / 100.0, P);
        CagdCrvEvalE3(Up, k / 100.0, Q);
        EXPECT_NEAR(Q[0], P[0], 1e-8);
        EXPECT_NEAR(Q[1], P[1], 1e-8);
        EXPECT_NEAR(Q[2], P[2] + 0.3, 1e-8);
    }
    CagdCrvFree(Up);
    CagdCrvFree(Space);
}

} // namespace
