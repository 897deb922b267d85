/* The applications of the zero solvers against closed forms: zeros of a
 * curve with their multiplicities, bisectors of planar curves, poles of
 * rational surfaces and cycles of the logistic map. */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/freeform_records.h"
#include "vorn/mvar_lib.h"
#include "vorn/mvar_zeros.h"
#include "vorn/vrn_base.h"
#include "zero_test_factors.h"

namespace {

struct AppCrvDel {
    void operator()(CagdCrvStruct *C) const { CagdCrvFree(C); }
};
struct AppSrfDel {
    void operator()(CagdSrfStruct *S) const { CagdSrfFreeList(S); }
};
struct AppMVDel {
    void operator()(MvarMVStruct *M) const { MvarMVFreeList(M); }
};
using AppCrv = std::unique_ptr<CagdCrvStruct, AppCrvDel>;
using AppSrf = std::unique_ptr<CagdSrfStruct, AppSrfDel>;
using AppMV = std::unique_ptr<MvarMVStruct, AppMVDel>;

/* The Bezier curve of E(Coeffs.size()) whose coordinate c has the power   */
/* coefficients Coeffs[c] (all of one length).                               */
AppCrv PowerCrv(const std::vector<std::vector<double>> &Coeffs)
{
    const int Len = static_cast<int>(Coeffs[0].size());
    AppMV P(MvarMVNew(1, MVAR_POWER_TYPE, static_cast<CagdPointType>(CAGD_PT_E1_TYPE + 2 * (Coeffs.size() - 1)), &Len));
    for (size_t c = 0; c < Coeffs.size(); c++)
        for (int i = 0; i < Len; i++)
            P->Points[c + 1][i] = Coeffs[c][i];
    AppMV B(MvarCnvrtPwr2BzrMV(P.get()));
    return AppCrv(MvarCnvrtMVToCrv(B.get()));
}

std::string AppFatal;

class ZeroAppsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AppFatal.clear();
        Old = VornSetFatalErrorFunc([](const char *Msg) { AppFatal += Msg; });
    }
    void TearDown() override { VornSetFatalErrorFunc(Old); }
    VornFatalErrorFuncType Old = nullptr;
};

TEST_F(ZeroAppsTest, CurveZerosComeInOrderWithTheirMultiplicities)
{
    struct Case {
        const char *Name;
        AppCrv Crv;
        int Axis, MaxMult;
        std::vector<std::pair<double, int>> Want;
        double Tol;
    };
    const std::vector<double> Lin = {0.0, 1.0, 0.0, 0.0};
    Case Cases[] = {
        {"three simple", PowerCrv({FactorsOf({0.2, 0.5, 0.9})}), 1, 3, {{0.2, 1}, {0.5, 1}, {0.9, 1}}, 1e-10},
        {"double and simple", PowerCrv({FactorsOf({0.3, 0.3, 0.7})}), 1, 3, {{0.3, 2}, {0.7, 1}}, 1e-5},
        {"multiplicity capped", PowerCrv({FactorsOf({0.3, 0.3, 0.7})}), 1, 1, {{0.3, 1}, {0.7, 1}}, 1e-5},
        {"y of a planar curve",
         PowerCrv({Lin, FactorsOf({0.25, 0.6, 0.8})}),
         2,
         2,
         {{0.25, 1}, {0.6, 1}, {0.8, 1}},
         1e-10},
        {"no zeros", PowerCrv({{1.0, 0.0, 1.0, 0.0}}), 1, 2, {}, 0.0},
    };
    for (const Case &C : Cases) {
        CagdPtStruct *Pts = CagdCrvZeroSet(C.Crv.get(), C.Axis, C.MaxMult, 1e-3, 1e-12);
        size_t k = 0;
        for (const CagdPtStruct *P = Pts; P != nullptr; P = P->Pnext, k++) {
            ASSERT_LT(k, C.Want.size()) << C.Name;
            EXPECT_NEAR(P->Pt[0], C.Want[k].first, C.Tol) << C.Name << " " << k;
            EXPECT_EQ(P->Pt[1], C.Want[k].second) << C.Name << " " << k;
        }
        EXPECT_EQ(k, C.Want.size()) << C.Name;
        CagdPtFreeList(Pts);
    }
    EXPECT_TRUE(AppFatal.empty()) << AppFatal;
    AppCrv Cubic = PowerCrv({FactorsOf({0.5})});
    EXPECT_EQ(CagdCrvZeroSet(Cubic.get(), 2, 1, 1e-3, 1e-12), nullptr);
    EXPECT_EQ(CagdCrvZeroSet(Cubic.get(), 1, 0, 1e-3, 1e-12), nullptr);
    EXPECT_NE(AppFatal.find("MVAR_LIB"), std::string::npos) << AppFatal;
}

/* Where the bisector scalar of two planar curves vanishes, the point where */
/* their normals meet is as far from one curve as from the other.          */
TEST_F(ZeroAppsTest, PlanarBisectorsAreEquidistantFromBothCurves)
{
    /* C1(t) = (t, 0); C2(s) = (s, 1 + s^2 / 2), and the parallel line     */
    /* (s, 1) whose bisector pairs t = s.                                   */
    AppCrv C1 = PowerCrv({{0, 1, 0}, {0, 0, 0}}), Par = PowerCrv({{0, 1, 0}, {1, 0, 0.5}}),
           Flat = PowerCrv({{0, 1, 0}, {1, 0, 0}});
    AppMV M1(MvarCnvrtCrvToMV(C1.get()));
    for (const CagdCrvStruct *C2 : {Par.get(), Flat.get()}) {
        AppMV M2(MvarCnvrtCrvToMV(C2));
        AppMV B(MvarMVsBisector(M1.get(), M2.get()));
        ASSERT_NE(B, nullptr) << AppFatal;
        ASSERT_EQ(B->Dim, 2);
        const MvarMVStruct *MVs[1] = {B.get()};
        const MvarZeroPrblmStruct P{MVs, 1, nullptr, 1e-3, 1e-12, 1e-3};
        MvarPolylineStruct *Pls = MvarMVsZeros1D(&P);
        ASSERT_NE(Pls, nullptr);
        int Count = 0;
        for (const MvarPolylineStruct *Pl = Pls; Pl != nullptr; Pl = Pl->Pnext)
            for (const MvarPtStruct *Q = Pl->Pl; Q != nullptr; Q = Q->Pnext, Count++) {
                const double t = Q->Pt[0], s = Q->Pt[1];
                if (C2 == Flat.get()) {
                    EXPECT_NEAR(t, s, 1e-9);
                    continue;
                }
                /* The normal of C1 at t is x = t; P = (t, y) on the normal of C2. */
                const double X2 = s, Y2 = 1 + s * s / 2, dX = 1, dY = s;
                if (std::fabs(dY) < 1e-3)
                    continue;
                const double y = Y2 - (t - X2) * dX / dY;
                EXPECT_NEAR(std::fabs(y), std::hypot(t - X2, y - Y2), 1e-8) << t << " " << s;
            }
        EXPECT_GT(Count, 20);
        MvarPolylineFreeList(Pls);
    }
    /* Curves of three coordinates have no bisector scalar. */
    AppCrv Space = PowerCrv({{0, 1}, {0, 0}, {1, 0}});
    AppMV M3(MvarCnvrtCrvToMV(Space.get()));
    EXPECT_EQ(MvarMVsBisector(M1.get(), M3.get()), nullptr);
    EXPECT_NE(AppFatal.find("Wrong dimension"), std::string::npos) << AppFatal;
}

/* A bilinear rational surface whose weights are the bilinear function W. */
AppSrf WeightedSrf(double w00, double w10, double w01, double w11)
{
    AppSrf S(BzrSrfNew(2, 2, CAGD_PT_P3_TYPE));
    const double W[4] = {w00, w10, w01, w11};
    for (int i = 0; i < 4; i++) {
        S->Points[0][i] = W[i];
        S->Points[1][i] = W[i] * (i % 2);
        S->Points[2][i] = W[i] * (i / 2);
        S->Points[3][i] = W[i];
    }
    return S;
}

TEST_F(ZeroAppsTest, SurfacesSplitAtTheirPolesIntoPiecesWithoutPoles)
{
    /* W = u - 1/2 vanishes along u = 1/2: two pieces, a band of Tol cut out. */
    AppSrf Line = WeightedSrf(-0.5, 0.5, -0.5, 0.5);
    AppSrf Pieces(CagdSrfSubdivAtPoles(Line.get(), 0.01));
    ASSERT_NE(Pieces, nullptr) << AppFatal;
    ASSERT_NE(Pieces->Pnext, nullptr);
    ASSERT_EQ(Pieces->Pnext->Pnext, nullptr);
    const double WantU[2][2] = {{0.0, 0.49}, {0.51, 1.0}};
    int k = 0;
    for (const CagdSrfStruct *P = Pieces.get(); P != nullptr; P = P->Pnext, k++) {
        double u0, u1, v0, v1;
        CagdSrfDomain(P, &u0, &u1, &v0, &v1);
        EXPECT_NEAR(u0, WantU[k][0], 1e-12);
        EXPECT_NEAR(u1, WantU[k][1], 1e-12);
        EXPECT_FALSE(CagdPointsHasPoles(P->Points, P->ULength * P->VLength)) << k;
        /* A piece is the surface over its domain: x = u / (2u - 1) there. */
        CagdRType E3[3];
        const double u = 0.5 * (u0 + u1);
        CagdSrfEvalE3(P, u, 0.3, E3);
        EXPECT_NEAR(E3[0], u / (2 * u - 1), 1e-12);
    }
    /* W = u + v - 1 vanishes along a diagonal: the pieces cover the domain */
    /* away from it and none has a pole.                                     */
    AppSrf Diag = WeightedSrf(-1.0, 0.0, 0.0, 1.0);
    AppSrf DPieces(CagdSrfSubdivAtPoles(Diag.get(), 0.02));
    ASSERT_NE(DPieces, nullptr) << AppFatal;
    const double Far[2][2] = {{0.1, 0.2}, {0.8, 0.9}};
    bool Covered[2] = {false, false};
    for (const CagdSrfStruct *P = DPieces.get(); P != nullptr; P = P->Pnext) {
        EXPECT_FALSE(CagdPointsHasPoles(P->Points, P->ULength * P->VLength));
        double u0, u1, v0, v1;
        CagdSrfDomain(P, &u0, &u1, &v0, &v1);
        for (int f = 0; f < 2; f++)
            Covered[f] = Covered[f] || (Far[f][0] >= u0 && Far[f][0] <= u1 && Far[f][1] >= v0 && Far[f][1] <= v1);
        /* No piece reaches the pole line further than Tol across. */
        EXPECT_TRUE(u1 + v1 < 1.0 + 1e-12 || u0 + v0 > 1.0 - 1e-12) << u0 << " " << u1 << " " << v0 << " " << v1;
    }
    EXPECT_TRUE(Covered[0] && Covered[1]);
    /* The pole curve itself, u = 1/2 from v = 0 to v = 1. */
    MvarPolylineStruct *Poles = MvarRationalSrfsPoles(Line.get(), 0.01, 1e-12);
    ASSERT_NE(Poles, nullptr) << AppFatal;
    EXPECT_EQ(Poles->Pnext, nullptr);
    int n = 0;
    double VMin = 1, VMax = 0;
    for (const MvarPtStruct *Q = Poles->Pl; Q != nullptr; Q = Q->Pnext, n++) {
        EXPECT_NEAR(Q->Pt[0], 0.5, 1e-10);
        VMin = std::min(VMin, Q->Pt[1]);
        VMax = std::max(VMax, Q->Pt[1]);
    }
    EXPECT_GT(n, 2);
    EXPECT_NEAR(VMin, 0, 1e-12);
    EXPECT_NEAR(VMax, 1, 1e-12);
    MvarPolylineFreeList(Poles);
    /* A polynomial surface has no poles and stays whole. */
    AppSrf Poly(BzrSrfNew(2, 2, CAGD_PT_E3_TYPE));
    for (int c = 1; c <= 3; c++)
        for (int i = 0; i < 4; i++)
            Poly->Points[c][i] = i;
    EXPECT_EQ(MvarRationalSrfsPoles(Poly.get(), 0.01, 1e-12), nullptr);
    AppSrf Whole(CagdSrfSubdivAtPoles(Poly.get(), 0.01));
    ASSERT_NE(Whole, nullptr);
    EXPECT_EQ(Whole->Pnext, nullptr);
    EXPECT_TRUE(AppFatal.empty()) << AppFatal;
}

/* The logistic map x -> r x (1 - x) at r = 3.2 has the one 2-cycle        */
/* (r + 1 -+ sqrt((r - 3)(r + 1))) / 2r; its fixed points 0 and 1 - 1/r are */
/* of period 1 and left out.                                                 */
TEST_F(ZeroAppsTest, ControlCyclesAreTheLogisticMapsCycles)
{
    const double r = 3.2, q = std::sqrt((r - 3) * (r + 1));
    AppCrv Map = PowerCrv({{0, 1, 0}, {0, r, -r}});
    MvarPtStruct *Cycles = MvarCtrlComputeCrvNCycle(Map.get(), 2, 1e-3, 1e-12);
    ASSERT_NE(Cycles, nullptr) << AppFatal;
    EXPECT_EQ(Cycles->Pnext, nullptr);
    ASSERT_EQ(Cycles->Dim, 2);
    EXPECT_NEAR(Cycles->Pt[0], (r + 1 - q) / (2 * r), 1e-10);
    EXPECT_NEAR(Cycles->Pt[1], (r + 1 + q) / (2 * r), 1e-10);
    MvarPtFreeList(Cycles);
    /* Below r = 3 there is no 2-cycle; a 1-cycle is not asked for. */
    AppCrv Tame = PowerCrv({{0, 1, 0}, {0, 2.5, -2.5}});
    EXPECT_EQ(MvarCtrlComputeCrvNCycle(Tame.get(), 2, 1e-3, 1e-12), nullptr);
    EXPECT_TRUE(AppFatal.empty()) << AppFatal;
    EXPECT_EQ(MvarCtrlComputeCrvNCycle(Tame.get(), 1, 1e-3, 1e-12), nullptr);
    EXPECT_NE(AppFatal.find("MVAR_LIB"), std::string::npos) << AppFatal;
}

/* The line from P to Q as a Bezier curve of E(P.size()). */
AppCrv Segment(const std::vector<double> &P, const std::vector<double> &Q)
{
    std::vector<std::vector<double>> Coeffs;
    for (size_t c = 0; c < P.size(); c++)
        Coeffs.push_back({P[c], Q[c] - P[c]});
    return PowerCrv(Coeffs);
}

/* Fagnano: the one 3-periodic billiard path of an acute triangle runs     */
/* through the feet of its altitudes; between the parabolas               */
/* y = -1.5 + x^2/2 and y = 1.5 - x^2/2 over [-0.8, 0.8] the only 2-trap is */
/* their common normal x = 0.                                              */
TEST_F(ZeroAppsTest, RayTrapsAreTheClassicalPeriodicPaths)
{
    const std::vector<double> A = {0, 0}, B = {1, 0}, C = {0.4, 0.8};
    AppCrv BC = Segment(B, C), CA = Segment(C, A), AB = Segment(A, B);
    BC->Pnext = CA.get();
    CA->Pnext = AB.get();
    const std::vector<double> *Side[3][2] = {{&B, &C}, {&C, &A}, {&A, &B}}, *Opp[3] = {&A, &B, &C};
    double Foot[3];
    for (int k = 0; k < 3; k++) {
        const std::vector<double> &P0 = *Side[k][0], &P1 = *Side[k][1], &O = *Opp[k];
        const double d[2] = {P1[0] - P0[0], P1[1] - P0[1]};
        Foot[k] = ((O[0] - P0[0]) * d[0] + (O[1] - P0[1]) * d[1]) / (d[0] * d[0] + d[1] * d[1]);
    }
    for (const CagdBType Extra : {0, 1}) {
        MvarPtStruct *Traps = MvarComputeRayTraps(BC.get(), 0, 1e-3, 1e-12, Extra);
        ASSERT_NE(Traps, nullptr) << AppFatal;
        EXPECT_EQ(Traps->Pnext, nullptr);
        ASSERT_EQ(Traps->Dim, 3);
        for (int k = 0; k < 3; k++)
            EXPECT_NEAR(Traps->Pt[k], Foot[k], 1e-9) << Extra << " " << k;
        MvarPtFreeList(Traps);
    }
    /* Counter-clockwise sides have their inward normal at (-y', x'):     */
    /* orientation 1 keeps the trap, -1 drops it.                           */
    MvarPtStruct *In = MvarComputeRayTraps(BC.get(), 1, 1e-3, 1e-12, 1);
    EXPECT_NE(In, nullptr);
    MvarPtFreeList(In);
    EXPECT_EQ(MvarComputeRayTraps(BC.get(), -1, 1e-3, 1e-12, 1), nullptr);
    BC->Pnext = CA->Pnext = nullptr;

    AppCrv Low = PowerCrv({{-0.8, 1.6, 0}, {-1.18, -1.28, 1.28}}),
           High = PowerCrv({{-0.8, 1.6, 0}, {1.18, 1.28, -1.28}});
    Low->Pnext = High.get();
    MvarPtStruct *Two = MvarComputeRayTraps(Low.get(), 0, 1e-3, 1e-12, 0);
    Low->Pnext = nullptr;
    ASSERT_NE(Two, nullptr) << AppFatal;
    EXPECT_EQ(Two->Pnext, nullptr);
    EXPECT_NEAR(Two->Pt[0], 0.5, 1e-10);
    EXPECT_NEAR(Two->Pt[1], 0.5, 1e-10);
    MvarPtFreeList(Two);
    EXPECT_TRUE(AppFatal.empty()) << AppFatal;
    /* One curve makes no trap. */
    EXPECT_EQ(MvarComputeRayTraps(Low.get(), 0, 1e-3, 1e-12, 0), nullptr);
    EXPECT_NE(AppFatal.find("Wrong dimension"), std::string::npos) << AppFatal;
}

/* (u, v, h) with h = (u - 1/2)^3 - (u - 1/2)(v - 0.3) seen along x: the    */
/* silhouette h_u = 0 carries zero radial curvature where h_uu = 0 too.    */
TEST_F(ZeroAppsTest, RadialCurvatureVanishesOnTheSilhouetteAtItsCusp)
{
    const int Len[2] = {4, 2};
    AppMV P(MvarMVNew(2, MVAR_POWER_TYPE, CAGD_PT_E3_TYPE, Len));
    for (int i = 0; i < 8; i++)
        for (int c = 1; c <= 3; c++)
            P->Points[c][i] = 0.0;
    const auto At = [&](int i, int j) { return i + 4 * j; };
    P->Points[1][At(1, 0)] = 1;
    P->Points[2][At(0, 1)] = 1;
    /* u^3 - 1.5 u^2 + 0.75 u - 0.125 - (u - 0.5)(v - 0.3). */
    const double H[4][2] = {{-0.125 - 0.15, 0.5}, {0.75 + 0.3, -1}, {-1.5, 0}, {1, 0}};
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 2; j++)
            P->Points[3][At(i, j)] = H[i][j];
    AppMV B(MvarCnvrtPwr2BzrMV(P.get()));
    AppSrf S(MvarCnvrtMVToSrf(B.get()));
    const CagdVType Along = {1, 0, 0}, Down = {0, 0, 1};
    MvarPtStruct *Cusps = MvarSrfRadialCurvature(S.get(), Along, 1e-3, 1e-12);
    ASSERT_NE(Cusps, nullptr) << AppFatal;
    EXPECT_EQ(Cusps->Pnext, nullptr);
    EXPECT_NEAR(Cusps->Pt[0], 0.5, 1e-10);
    EXPECT_NEAR(Cusps->Pt[1], 0.3, 1e-10);
    MvarPtFreeList(Cusps);
    /* Seen from above the graph has no silhouette. */
    EXPECT_EQ(MvarSrfRadialCurvature(S.get(), Down, 1e-3, 1e-12), nullptr);
    EXPECT_TRUE(AppFatal.empty()) << AppFatal;
}

/* Three parallel lines along z through A, B, C: their trisector is the     */
/* line along z through the circumcentre (0.5, 0.25) of A, B, C.             */
TEST_F(ZeroAppsTest, TrisectorOfParallelLinesIsTheAxisThroughTheCircumcentre)
{
    AppCrv L1 = Segment({0, 0, 0}, {0, 0, 1}), L2 = Segment({1, 0, 0}, {1, 0, 1}),
           L3 = Segment({0.4, 0.8, 0}, {0.4, 0.8, 1});
    AppMV M1(MvarCnvrtCrvToMV(L1.get())), M2(MvarCnvrtCrvToMV(L2.get())), M3(MvarCnvrtCrvToMV(L3.get()));
    const CagdPType Min = {-1, -1, -1}, Max = {1, 1, 2};
    MvarPolylineStruct *Tri = MvarTrisectorCrvs(M1.get(), M2.get(), M3.get(), 0.02, 1e-2, 1e-10, Min, Max);
    ASSERT_NE(Tri, nullptr) << AppFatal;
    EXPECT_EQ(Tri->Pnext, nullptr);
    int n = 0;
    double ZMin = 1, ZMax = 0;
    for (const MvarPtStruct *Q = Tri->Pl; Q != nullptr; Q = Q->Pnext, n++) {
        ASSERT_EQ(Q->Dim, 3);
        EXPECT_NEAR(Q->Pt[0], 0.5, 1e-8);
        EXPECT_NEAR(Q->Pt[1], 0.25, 1e-8);
        ZMin = std::min(ZMin, Q->Pt[2]);
        ZMax = std::max(ZMax, Q->Pt[2]);
    }
    EXPECT_GT(n, 10);
    EXPECT_NEAR(ZMin, 0, 1e-8);
    EXPECT_NEAR(ZMax, 1, 1e-8);
    MvarPolylineFreeList(Tri);
    EXPECT_TRUE(AppFatal.empty()) << AppFatal;
}

/* sum c x^e (exponents e, one per unknown) on [0, 1]^n in the power basis. */
using AppTerm = std::pair<std::vector<int>, double>;
AppMV PolyN(int n, const std::vector<AppTerm> &Terms)
{
    std::vector<int> Len(n, 1);
    for (const auto &[e, c] : Terms)
        for (int d = 0; d < n; d++)
            Len[d] = std::max(Len[d], e[d] + 1);
    AppMV MV(MvarMVNew(n, MVAR_POWER_TYPE, CAGD_PT_E1_TYPE, Len.data()));
    int Size = 1;
    for (int l : Len)
        Size *= l;
    std::fill(MV->Points[1], MV->Points[1] + Size, 0.0);
    for (const auto &[e, c] : Terms)
        MV->Points[1][MvarGetPointsMeshIndices(MV.get(), e.data())] += c;
    return MV;
}

/* The linear function sum a_d x_d + k of n unknowns. */
AppMV LinearN(const std::vector<double> &a, double k)
{
    const int n = static_cast<int>(a.size());
    std::vector<AppTerm> T = {{std::vector<int>(n, 0), k}};
    for (int d = 0; d < n; d++) {
        T.emplace_back(std::vector<int>(n, 0), a[d]);
        T.back().first[d] = 1;
    }
    return PolyN(n, T);
}

/* sum x_d^2 - r^2 of n unknowns. */
AppMV SphereN(int n, double r)
{
    std::vector<AppTerm> T = {{std::vector<int>(n, 0), -r * r}};
    for (int d = 0; d < n; d++) {
        T.emplace_back(std::vector<int>(n, 0), 1.0);
        T.back().first[d] = 2;
    }
    return PolyN(n, T);
}

using AppFn = std::function<double(const double *)>;

double TriangleArea(const MvarTriangleStruct *T)
{
    double aa = 0, bb = 0, ab = 0;
    for (int d = 0; d < T->Dim; d++) {
        const double a = T->Vrtcs[1][d] - T->Vrtcs[0][d], b = T->Vrtcs[2][d] - T->Vrtcs[0][d];
        aa += a * a;
        bb += b * b;
        ab += a * b;
    }
    return 0.5 * std::sqrt(std::max(0.0, aa * bb - ab * ab));
}

/* Surfaces of zeros in two to five unknowns, cut by the unit cube and    */
/* by inequalities: triangles on the zero set, of the closed-form area.    */
/*   planes A + B + C = 1 (sqrt 3 / 2; half of it where A > 1/2 is the      */
/*   triangle of a quarter of it), and in four unknowns with A = B          */
/*   (A, A, C, 1 - 2A - C over 2A + C <= 1: 2 sqrt 2 / 4), in five with     */
/*   A = B, C = D (sqrt 20 / 8);                                              */
/*   spheres: of radius 1/2 in three unknowns (pi / 8), the unit sphere      */
/*   with D = 1/2 (an octant of radius sqrt 3 / 2: 3 pi / 8) and with A = B  */
/*   (isometric to the unit sphere's octant: pi / 2);                         */
/*   the region A^2 + B^2 < 1/4 of the unit square (pi / 16), no equality.  */
TEST_F(ZeroAppsTest, SurfacesOfZerosAreTriangulatedOnTheSurface)
{
    const double Pi = std::acos(-1.0);
    AppMV Plane3 = LinearN({1, 1, 1}, -1), Half = LinearN({1, 0, 0}, -0.5), Sphere3 = SphereN(3, 0.5);
    AppMV Plane4 = LinearN({1, 1, 1, 1}, -1), Diag4 = LinearN({1, -1, 0, 0}, 0), Sphere4 = SphereN(4, 1),
          Level4 = LinearN({0, 0, 0, 1}, -0.5);
    AppMV Plane5 = LinearN({1, 1, 1, 1, 1}, -1), AB5 = LinearN({1, -1, 0, 0, 0}, 0), CD5 = LinearN({0, 0, 1, -1, 0}, 0);
    AppMV Disk = SphereN(2, 0.5);
    const auto Sum = [](int n, double k) {
        return [n, k](const double *p) { return std::accumulate(p, p + n, 0.0) + k; };
    };
    const auto Sq = [](int n, double r) {
        return [n, r](const double *p) { return std::inner_product(p, p + n, p, 0.0) - r * r; };
    };
    const AppFn AEqB = [](const double *p) { return p[0] - p[1]; };
    const MvarConstraintType Z = MVAR_CNSTRNT_ZERO, Neg = MVAR_CNSTRNT_NEGATIVE, Pos = MVAR_CNSTRNT_POSITIVE;
    struct Case {
        const char *Name;
        std::vector<const MvarMVStruct *> MVs;
        std::vector<MvarConstraintType> Types;
        std::vector<AppFn> Eqs, Ins; /* Ins hold > 0. */
        double Step, Area, AreaTol;
    } Cases[] = {
        {"plane", {Plane3.get()}, {}, {Sum(3, -1)}, {}, 0.05, std::sqrt(3.0) / 2, 1e-9},
        {"sphere", {Sphere3.get()}, {}, {Sq(3, 0.5)}, {}, 0.02, Pi / 8, 0.01},
        {"plane where A > 1/2",
         {Plane3.get(), Half.get()},
         {Z, Pos},
         {Sum(3, -1)},
         {[](const double *p) { return p[0] - 0.5; }},
         0.02,
         std::sqrt(3.0) / 8,
         1e-9},
        {"two planes in four unknowns",
         {Plane4.get(), Diag4.get()},
         {},
         {Sum(4, -1), AEqB},
         {},
         0.05,
         std::sqrt(2.0) / 2,
         1e-9},
        {"sphere and level in four unknowns",
         {Sphere4.get(), Level4.get()},
         {},
         {Sq(4, 1), [](const double *p) { return p[3] - 0.5; }},
         {},
         0.05,
         3 * Pi / 8,
         0.01},
        {"sphere and diagonal in four unknowns",
         {Sphere4.get(), Diag4.get()},
         {},
         {Sq(4, 1), AEqB},
         {},
         0.05,
         Pi / 2,
         0.01},
        {"three planes in five unknowns",
         {Plane5.get(), AB5.get(), CD5.get()},
         {},
         {Sum(5, -1), AEqB, [](const double *p) { return p[2] - p[3]; }},
         {},
         0.1,
         std::sqrt(20.0) / 8,
         1e-9},
        {"disk",
         {Disk.get()},
         {Neg},
         {},
         {[](const double *p) { return 0.25 - p[0] * p[0] - p[1] * p[1]; }},
         0.02,
         Pi / 16,
         1e-3},
    };
    for (const Case &C : Cases) {
        const int n = C.MVs[0]->Dim;
        const MvarZeroPrblmStruct P{
            C.MVs.data(), static_cast<int>(C.MVs.size()), C.Types.empty() ? nullptr : C.Types.data(), 0.1, 1e-12,
            C.Step};
        MvarZeroSolutionStruct *Sol = MvarMVsZeros2D(&P);
        ASSERT_NE(Sol, nullptr) << C.Name << AppFatal;
        EXPECT_EQ(Sol->Kind, MVAR_ZER_SLTN_TRIANGLES);
        double Area = 0;
        int Count = 0;
        for (const MvarTriangleStruct *T = Sol->Trs; T != nullptr; T = T->Pnext, Count++) {
            ASSERT_EQ(T->Dim, n) << C.Name;
            for (const CagdRType *V : T->Vrtcs) {
                for (const AppFn &F : C.Eqs)
                    EXPECT_NEAR(F(V), 0, 1e-8) << C.Name;
                for (const AppFn &F : C.Ins)
                    EXPECT_GT(F(V), -1e-8) << C.Name;
                for (int d = 0; d < n; d++)
                    EXPECT_TRUE(V[d] >= 0 && V[d] <= 1) << C.Name;
            }
            Area += TriangleArea(T);
        }
        EXPECT_GT(Count, 20) << C.Name;
        EXPECT_NEAR(Area, C.Area, C.AreaTol * C.Area) << C.Name;
        MvarZeroSolverSolutionFree(Sol, true);
    }
    EXPECT_TRUE(AppFatal.empty()) << AppFatal;
    /* Seven unknowns are more than the solver takes: said so. */
    std::vector<AppMV> Seven;
    std::vector<const MvarMVStruct *> MVs;
    for (int k = 0; k < 5; k++) {
        std::vector<double> a(7, 0.0);
        a[k] = 1;
        Seven.push_back(LinearN(a, -0.5));
        MVs.push_back(Seven.back().get());
    }
    const MvarZeroPrblmStruct P{MVs.data(), 5, nullptr, 0.1, 1e-12, 0.1};
    EXPECT_EQ(MvarMVsZeros2D(&P), nullptr);
    EXPECT_NE(AppFatal.find("at most 6 unknowns"), std::string::npos) << AppFatal;
}

/* Sets a zero-solver setting for a scope. */
class ZeroSettingGuard {
public:
    ZeroSettingGuard(int (*Set)(int), int Value) : Set(Set), Old(Set(Value)) {}
    ~ZeroSettingGuard() { Set(Old); }

private:
    int (*Set)(int);
    int Old;
};

/* The settings give the plane's surface of zeros as its triangles'       */
/* outlines or as their distinct corners: the same corners either way.    */
TEST_F(ZeroAppsTest, SurfacesOfZerosComeAsOutlinesOrCornersWhenAsked)
{
    AppMV Plane = LinearN({1, 1, 1}, -1);
    const MvarMVStruct *MVs[1] = {Plane.get()};
    const MvarZeroPrblmStruct P{MVs, 1, nullptr, 0.1, 1e-12, 0.1};
    MvarZeroSolutionStruct *Trs = MvarMVsZeros2D(&P);
    ASSERT_NE(Trs, nullptr) << AppFatal;
    std::vector<std::vector<double>> Corners;
    int NumTrs = 0;
    for (const MvarTriangleStruct *T = Trs->Trs; T != nullptr; T = T->Pnext, NumTrs++)
        for (const CagdRType *V : T->Vrtcs)
            Corners.emplace_back(V, V + 3);
    MvarZeroSolverSolutionFree(Trs, true);
    std::sort(Corners.begin(), Corners.end());
    ASSERT_GT(NumTrs, 10);
    {
        ZeroSettingGuard Outlines(MvarMVsZeros2DPolylines, 1);
        MvarZeroSolutionStruct *Sol = MvarMVsZeros2D(&P);
        ASSERT_NE(Sol, nullptr);
        EXPECT_EQ(Sol->Kind, MVAR_ZER_SLTN_POLYLINES);
        int n = 0;
        for (const MvarPolylineStruct *Pl = Sol->Polys; Pl != nullptr; Pl = Pl->Pnext, n++) {
            std::vector<std::vector<double>> Pts;
            for (const MvarPtStruct *Q = Pl->Pl; Q != nullptr; Q = Q->Pnext)
                Pts.emplace_back(Q->Pt, Q->Pt + Q->Dim);
            ASSERT_EQ(Pts.size(), 4u);
            EXPECT_EQ(Pts.front(), Pts.back());
            for (const auto &p : Pts)
                EXPECT_TRUE(std::binary_search(Corners.begin(), Corners.end(), p));
        }
        EXPECT_EQ(n, NumTrs);
        MvarZeroSolverSolutionFree(Sol, true);
    }
    {
        ZeroSettingGuard Only(MvarMVsZeros2DCornersOnly, 1);
        MvarZeroSolutionStruct *Sol = MvarMVsZeros2D(&P);
        ASSERT_NE(Sol, nullptr);
        EXPECT_EQ(Sol->Kind, MVAR_ZER_SLTN_POINTS);
        std::vector<std::vector<double>> Pts;
        for (const MvarPtStruct *Q = Sol->Pts; Q != nullptr; Q = Q->Pnext)
            Pts.emplace_back(Q->Pt, Q->Pt + Q->Dim);
        MvarZeroSolverSolutionFree(Sol, true);
        /* Distinct, in lexicographic order, and every corner among them.  */
        EXPECT_TRUE(std::is_sorted(Pts.begin(), Pts.end()));
        for (size_t k = 1; k < Pts.size(); k++) {
            double D = 0;
            for (int d = 0; d < 3; d++)
                D = std::max(D, std::fabs(Pts[k][d] - Pts[k - 1][d]));
            EXPECT_GT(D, 1e-6) << k;
        }
        for (const auto &c : Corners)
            EXPECT_TRUE(std::any_of(Pts.begin(), Pts.end(), [&](const std::vector<double> &p) {
                return std::fabs(p[0] - c[0]) + std::fabs(p[1] - c[1]) + std::fabs(p[2] - c[2]) < 1e-9;
            }));
        EXPECT_LT(Pts.size(), Corners.size());
    }
    EXPECT_TRUE(AppFatal.empty()) << AppFatal;
}

/* The bisector of the line (x, 0, h) and the plane z = 0 is the parabolic */
/* cylinder z = (y^2 + h^2) / 2h: its points are as far from both.         */
TEST_F(ZeroAppsTest, CurveSurfaceBisectorIsTheParabolicCylinder)
{
    const double h = 0.5;
    AppCrv Line = Segment({-1, 0, h}, {1, 0, h});
    const int Len[2] = {2, 2};
    AppMV Plane(MvarMVNew(2, MVAR_BEZIER_TYPE, CAGD_PT_E3_TYPE, Len));
    for (int i = 0; i < 4; i++) {
        Plane->Points[1][i] = i % 2 == 0 ? -1 : 1;
        Plane->Points[2][i] = i / 2 == 0 ? -1 : 1;
        Plane->Points[3][i] = 0;
    }
    AppMV L(MvarCnvrtCrvToMV(Line.get()));
    MvarZeroSolutionStruct *Sol = MvarCrvSrfBisectorApprox(L.get(), Plane.get(), 0.05, 1e-12);
    ASSERT_NE(Sol, nullptr) << AppFatal;
    ASSERT_EQ(Sol->Kind, MVAR_ZER_SLTN_TRIANGLES);
    int n = 0;
    for (const MvarTriangleStruct *T = Sol->Trs; T != nullptr; T = T->Pnext)
        for (const CagdRType *P : T->Vrtcs) {
            EXPECT_NEAR(std::hypot(P[1], P[2] - h), std::fabs(P[2]), 1e-6) << P[0] << " " << P[1] << " " << P[2];
            EXPECT_NEAR(P[2], (P[1] * P[1] + h * h) / (2 * h), 1e-6);
            n++;
        }
    EXPECT_GT(n, 100);
    MvarZeroSolverSolutionFree(Sol, true);
    EXPECT_TRUE(AppFatal.empty()) << AppFatal;
}

/* The paraboloids z = -+(1.5 - (x^2 + y^2) / 2) have double normals along */
/* their axis and between the circles x^2 + y^2 = 1 of each; over          */
/* [-0.5, 0.5]^2 only the axis traps a ray.                                */
TEST_F(ZeroAppsTest, RayTrapsBetweenSurfacesRunAlongTheCommonNormal)
{
    AppSrf Caps[2];
    for (int s = 0; s < 2; s++) {
        const double Sign = s == 0 ? -1 : 1;
        const int Len[2] = {3, 3};
        AppMV P(MvarMVNew(2, MVAR_POWER_TYPE, CAGD_PT_E3_TYPE, Len));
        for (int c = 1; c <= 3; c++)
            for (int i = 0; i < 9; i++)
                P->Points[c][i] = 0;
        /* x = u - 0.5, y = v - 0.5, (x^2 + y^2) / 2 in u and v. */
        P->Points[1][0] = -0.5;
        P->Points[1][1] = 1;
        P->Points[2][0] = -0.5;
        P->Points[2][3] = 1;
        P->Points[3][0] = Sign * 1.5 - Sign * 0.25;
        P->Points[3][1] = P->Points[3][3] = Sign * 0.5;
        P->Points[3][2] = P->Points[3][6] = -Sign * 0.5;
        AppMV B(MvarCnvrtPwr2BzrMV(P.get()));
        Caps[s].reset(MvarCnvrtMVToSrf(B.get()));
    }
    Caps[0]->Pnext = Caps[1].get();
    MvarPtStruct *Traps = MvarComputeRayTraps3D(Caps[0].get(), 0, 1e-3, 1e-12, 0);
    Caps[0]->Pnext = nullptr;
    ASSERT_NE(Traps, nullptr) << AppFatal;
    EXPECT_EQ(Traps->Pnext, nullptr);
    ASSERT_EQ(Traps->Dim, 4);
    for (int k = 0; k < 4; k++)
        EXPECT_NEAR(Traps->Pt[k], 0.5, 1e-9) << k;
    MvarPtFreeList(Traps);
    EXPECT_TRUE(AppFatal.empty()) << AppFatal;
}

/* The bivariate of the power polynomials Coords[c] (degree at most 2 in  */
/* u and v, terms {{i, j}, c}) in Bezier form, E(Coords.size()).            */
AppMV QuadSrf(const std::vector<std::vector<AppTerm>> &Coords)
{
    const int Len[2] = {3, 3};
    AppMV P(MvarMVNew(2, MVAR_POWER_TYPE, static_cast<CagdPointType>(CAGD_PT_E1_TYPE + 2 * (Coords.size() - 1)), Len));
    for (size_t c = 0; c < Coords.size(); c++) {
        std::fill(P->Points[c + 1], P->Points[c + 1] + 9, 0.0);
        for (const auto &[e, k] : Coords[c])
            P->Points[c + 1][MvarGetPointsMeshIndices(P.get(), e.data())] += k;
    }
    return AppMV(MvarCnvrtPwr2BzrMV(P.get()));
}

/* x = 2u - 1 and y = 2v - 1. */
const std::vector<AppTerm> SquareX = {{{0, 0}, -1}, {{1, 0}, 2}}, SquareY = {{{0, 0}, -1}, {{0, 1}, 2}};

/* The distance from P to the paraboloid z = 1 + (x^2 + y^2) / 2 below it:  */
/* Newton's method on the squared distance from (x, y) = (Px, Py).         */
double BelowBowlDistance(const double *P)
{
    double x = P[0], y = P[1];
    for (int i = 0; i < 50; i++) {
        const double h = 1 + (x * x + y * y) / 2 - P[2];
        const double gx = (x - P[0]) + h * x, gy = (y - P[1]) + h * y;
        const double a = 1 + x * x + h, b = x * y, d = 1 + y * y + h, Det = a * d - b * b;
        x -= (d * gx - b * gy) / Det;
        y -= (a * gy - b * gx) / Det;
    }
    return std::hypot(x - P[0], y - P[1], 1 + (x * x + y * y) / 2 - P[2]);
}

/* The bisector of the planes z = 0 and z = 1 is z = 1/2; that of z = 0 and */
/* the paraboloid z = 1 + (x^2 + y^2) / 2 (x, y in [-1, 1]) holds points   */
/* as far above the plane as from the paraboloid.                          */
TEST_F(ZeroAppsTest, SurfaceSurfaceBisectorsAreEquidistantFromBoth)
{
    AppMV Low = QuadSrf({SquareX, SquareY, {}}), High = QuadSrf({SquareX, SquareY, {{{0, 0}, 1}}});
    /* 1 + (x^2 + y^2) / 2 = 2 - 2u + 2u^2 - 2v + 2v^2. */
    AppMV Bowl = QuadSrf({SquareX, SquareY, {{{0, 0}, 2}, {{1, 0}, -2}, {{2, 0}, 2}, {{0, 1}, -2}, {{0, 2}, 2}}});
    struct Case {
        const char *Name;
        const MvarMVStruct *Other;
        AppFn Err;
    } Cases[] = {
        {"parallel planes", High.get(), [](const double *P) { return P[2] - 0.5; }},
        {"plane and paraboloid", Bowl.get(), [](const double *P) { return BelowBowlDistance(P) - P[2]; }},
    };
    for (const Case &C : Cases) {
        MvarZeroSolutionStruct *Sol = MvarSrfSrfBisectorApprox(Low.get(), C.Other, 0.1, 1e-12);
        ASSERT_NE(Sol, nullptr) << C.Name << AppFatal;
        ASSERT_EQ(Sol->Kind, MVAR_ZER_SLTN_TRIANGLES);
        int n = 0;
        for (const MvarTriangleStruct *T = Sol->Trs; T != nullptr; T = T->Pnext) {
            ASSERT_EQ(T->Dim, 3);
            for (const CagdRType *P : T->Vrtcs) {
                EXPECT_NEAR(C.Err(P), 0, 1e-6) << C.Name << ": " << P[0] << " " << P[1] << " " << P[2];
                /* Above the plane's domain, on its normals. */
                EXPECT_LE(std::max(std::fabs(P[0]), std::fabs(P[1])), 1 + 1e-9) << C.Name;
                EXPECT_GT(P[2], 0) << C.Name;
                n++;
            }
        }
        EXPECT_GT(n, 100) << C.Name;
        MvarZeroSolverSolutionFree(Sol, true);
    }
    EXPECT_TRUE(AppFatal.empty()) << AppFatal;
    /* A curve in place of a surface is refused. */
    AppCrv Line = Segment({0, 0, 0}, {1, 0, 0});
    AppMV L(MvarCnvrtCrvToMV(Line.get()));
    EXPECT_EQ(MvarSrfSrfBisectorApprox(Low.get(), L.get(), 0.05, 1e-12), nullptr);
    EXPECT_NE(AppFatal.find("Wrong dimension"), std::string::npos) << AppFatal;
}

/* The map (x1, x2) -> (3.2 x1 (1 - x1), 3.3 x2 (1 - x2)) drawn as the     */
/* surface (u, v, 3.2 u (1 - u), 3.3 v (1 - v)): its 2-cycles pair each    */
/* coordinate's fixed points 0, 1 - 1/r or its 2-cycle (either phase), not */
/* both fixed: 12 sequences, 6 cycles, each started at its smaller point. */
TEST_F(ZeroAppsTest, ControlCyclesOfASurfaceMapPairTheCoordinatesCycles)
{
    const double r[2] = {3.2, 3.3};
    std::vector<std::vector<double>> Paths[2];
    for (int k = 0; k < 2; k++) {
        const double q = std::sqrt((r[k] - 3) * (r[k] + 1)), a = (r[k] + 1 - q) / (2 * r[k]),
                     b = (r[k] + 1 + q) / (2 * r[k]), f = 1 - 1 / r[k];
        Paths[k] = {{0, 0}, {f, f}, {a, b}, {b, a}};
    }
    std::vector<std::vector<double>> Want;
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++) {
            if (i < 2 && j < 2)
                continue;
            const std::vector<double> t = {Paths[0][i][0], Paths[1][j][0], Paths[0][i][1], Paths[1][j][1]};
            if (std::lexicographical_compare(t.begin(), t.begin() + 2, t.begin() + 2, t.end()))
                Want.push_back(t);
        }
    std::sort(Want.begin(), Want.end());
    ASSERT_EQ(Want.size(), 6u);
    AppMV MV =
        QuadSrf({{{{1, 0}, 1}}, {{{0, 1}, 1}}, {{{1, 0}, r[0]}, {{2, 0}, -r[0]}}, {{{0, 1}, r[1]}, {{0, 2}, -r[1]}}});
    AppSrf Map(MvarCnvrtMVToSrf(MV.get()));
    MvarPtStruct *Cycles = MvarCtrlComputeSrfNCycle(Map.get(), 2, 1e-3, 1e-12);
    size_t k = 0;
    for (const MvarPtStruct *P = Cycles; P != nullptr; P = P->Pnext, k++) {
        ASSERT_LT(k, Want.size()) << AppFatal;
        ASSERT_EQ(P->Dim, 4);
        for (int d = 0; d < 4; d++)
            EXPECT_NEAR(P->Pt[d], Want[k][d], 1e-9) << k << " " << d;
    }
    EXPECT_EQ(k, Want.size());
    MvarPtFreeList(Cycles);
    EXPECT_TRUE(AppFatal.empty()) << AppFatal;
    /* A surface of three coordinates draws no map of the plane. */
    AppMV Flat = QuadSrf({{{{1, 0}, 1}}, {{{0, 1}, 1}}, {{{1, 0}, 1}}});
    AppSrf F(MvarCnvrtMVToSrf(Flat.get()));
    EXPECT_EQ(MvarCtrlComputeSrfNCycle(F.get(), 2, 1e-3, 1e-12), nullptr);
    EXPECT_NE(AppFatal.find("MVAR_LIB"), std::string::npos) << AppFatal;
}

/* The points equidistant from three planar lines along their normals are */
/* the centres of the circles touching all three: the incentre of their   */
/* triangle, and with the lines long enough its three excentres.          */
TEST_F(ZeroAppsTest, TrisectorOfPlanarLinesIsTheirTrianglesIncentreAndExcentres)
{
    const std::vector<double> A = {0, 0}, B = {1, 0}, C = {0.4, 0.8};
    const auto Len = [](const std::vector<double> &P, const std::vector<double> &Q) {
        return std::hypot(P[0] - Q[0], P[1] - Q[1]);
    };
    const double a = Len(B, C), b = Len(C, A), c = Len(A, B);
    /* (wa A + wb B + wc C) / (wa + wb + wc), one weight negated for an    */
    /* excentre.                                                            */
    const auto Centre = [&](double sa, double sb, double sc) {
        const double W = sa * a + sb * b + sc * c;
        return std::vector<double>{(sa * a * A[0] + sb * b * B[0] + sc * c * C[0]) / W,
                                   (sa * a * A[1] + sb * b * B[1] + sc * c * C[1]) / W};
    };
    const auto Stretch = [](const std::vector<double> &P, const std::vector<double> &Q, double s0, double s1) {
        return Segment({P[0] + s0 * (Q[0] - P[0]), P[1] + s0 * (Q[1] - P[1])},
                       {P[0] + s1 * (Q[0] - P[0]), P[1] + s1 * (Q[1] - P[1])});
    };
    struct Case {
        const char *Name;
        double s0, s1;
        std::vector<std::vector<double>> Want;
    } Cases[] = {
        {"sides", 0, 1, {Centre(1, 1, 1)}},
        {"lines", -3, 4, {Centre(1, 1, 1), Centre(-1, 1, 1), Centre(1, -1, 1), Centre(1, 1, -1)}},
    };
    const CagdPType Min = {-2, -2, 0}, Max = {2, 2, 1};
    for (const Case &K : Cases) {
        AppCrv L1 = Stretch(B, C, K.s0, K.s1), L2 = Stretch(C, A, K.s0, K.s1), L3 = Stretch(A, B, K.s0, K.s1);
        AppMV M1(MvarCnvrtCrvToMV(L1.get())), M2(MvarCnvrtCrvToMV(L2.get())), M3(MvarCnvrtCrvToMV(L3.get()));
        MvarPolylineStruct *Tri = MvarTrisectorCrvs(M1.get(), M2.get(), M3.get(), 0.1, 1e-3, 1e-12, Min, Max);
        std::vector<std::vector<double>> Got;
        for (const MvarPolylineStruct *Pl = Tri; Pl != nullptr; Pl = Pl->Pnext) {
            ASSERT_NE(Pl->Pl, nullptr);
            EXPECT_EQ(Pl->Pl->Pnext, nullptr) << K.Name;
            ASSERT_EQ(Pl->Pl->Dim, 2) << K.Name;
            Got.emplace_back(Pl->Pl->Pt, Pl->Pl->Pt + 2);
        }
        MvarPolylineFreeList(Tri);
        ASSERT_EQ(Got.size(), K.Want.size()) << K.Name << AppFatal;
        for (const auto &W : K.Want)
            EXPECT_TRUE(std::any_of(Got.begin(), Got.end(),
                                    [&](const std::vector<double> &g) {
                                        return std::fabs(g[0] - W[0]) < 1e-8 && std::fabs(g[1] - W[1]) < 1e-8;
                                    }))
                << K.Name << " " << W[0] << " " << W[1];
    }
    EXPECT_TRUE(AppFatal.empty()) << AppFatal;
}

/* S = (u / (2u - 1), v, 1) (weight u - 1/2): |S| <= 2 where               */
/* u <= k / (1 + 2k) or u >= k / (2k - 1), k = sqrt(3 - v^2). Two trimmed  */
/* pieces of those areas, bounded by |S| = 2 and the domain's edges.       */
TEST_F(ZeroAppsTest, SurfacesTrimmedAwayFromTheirPolesStayWithinReach)
{
    AppSrf Line = WeightedSrf(-0.5, 0.5, -0.5, 0.5);
    const auto Reach = [](double u, double v) { return std::hypot(u / (2 * u - 1), v, 1.0); };
    /* Simpson's rule over v of the two pieces' widths in u. */
    double Want[2] = {0, 0};
    const int N = 1000;
    for (int i = 0; i <= N; i++) {
        const double v = double(i) / N, k = std::sqrt(3 - v * v), w = (i == 0 || i == N) ? 1 : (i % 2 ? 4 : 2);
        Want[0] += w * k / (1 + 2 * k) / (3.0 * N);
        Want[1] += w * (1 - k / (2 * k - 1)) / (3.0 * N);
    }
    TrimSrfStruct *Pieces = MvarSrfSplitPoleParams(Line.get(), 0.01, 1e-12, 2.0);
    ASSERT_NE(Pieces, nullptr) << AppFatal;
    int k = 0;
    for (const TrimSrfStruct *T = Pieces; T != nullptr; T = T->Pnext, k++) {
        ASSERT_LT(k, 2);
        ASSERT_NE(T->TrimCrvList, nullptr);
        EXPECT_EQ(T->TrimCrvList->Pnext, nullptr) << "no holes";
        const CagdCrvStruct *Loop = T->TrimCrvList->TrimCrvSegList->UVCrv;
        double Area = 0;
        for (int i = 0; i + 1 < Loop->Length; i++) {
            const double u = Loop->Points[1][i], v = Loop->Points[2][i], u1 = Loop->Points[1][i + 1],
                         v1 = Loop->Points[2][i + 1];
            Area += 0.5 * (u * v1 - u1 * v);
            const bool Edge = std::min({u, v, 1 - u, 1 - v}) < 1e-12;
            if (!Edge)
                EXPECT_NEAR(Reach(u, v), 2, 1e-8) << u << " " << v;
        }
        EXPECT_NEAR(Area, Want[k], 1e-5) << k;
        /* The piece's surface spans its loop, keeps the parameters and has */
        /* no pole.                                                          */
        double u0, u1, v0, v1;
        CagdSrfDomain(T->Srf, &u0, &u1, &v0, &v1);
        EXPECT_NEAR(k == 0 ? u0 : u1, k == 0 ? 0 : 1, 1e-12);
        EXPECT_TRUE(k == 0 ? u1 < 0.5 : u0 > 0.5) << u0 << " " << u1;
        EXPECT_FALSE(CagdPointsHasPoles(T->Srf->Points, T->Srf->ULength * T->Srf->VLength));
        CagdRType E3[3];
        CagdSrfEvalE3(T->Srf, k == 0 ? 0.2 : 0.9, 0.5, E3);
        EXPECT_NEAR(std::hypot(E3[0], E3[1], E3[2]), Reach(k == 0 ? 0.2 : 0.9, 0.5), 1e-12);
    }
    EXPECT_EQ(k, 2);
    TrimSrfFreeList(Pieces);
    EXPECT_TRUE(AppFatal.empty()) << AppFatal;
    /* Beyond reach everywhere (|S| >= 1): nothing, quietly. */
    EXPECT_EQ(MvarSrfSplitPoleParams(Line.get(), 0.01, 1e-12, 0.5), nullptr);
    EXPECT_TRUE(AppFatal.empty()) << AppFatal;
    /* A polynomial surface or no reach: refused. */
    AppSrf Poly(BzrSrfNew(2, 2, CAGD_PT_E3_TYPE));
    for (int c = 1; c <= 3; c++)
        for (int i = 0; i < 4; i++)
            Poly->Points[c][i] = i;
    EXPECT_EQ(MvarSrfSplitPoleParams(Poly.get(), 0.01, 1e-12, 2.0), nullptr);
    EXPECT_NE(AppFatal.find("MVAR_LIB"), std::string::npos) << AppFatal;
    AppFatal.clear();
    EXPECT_EQ(MvarSrfSplitPoleParams(Line.get(), 0.01, 1e-12, 0.0), nullptr);
    EXPECT_NE(AppFatal.find("MVAR_LIB"), std::string::npos) << AppFatal;
}

} // namespace
