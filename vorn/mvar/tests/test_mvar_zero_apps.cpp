/* The applications of the zero solvers against closed forms: zeros of a
 * curve with their multiplicities, bisectors of planar curves, poles of
 * rational surfaces and cycles of the logistic map. */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <memory>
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

/* sum c A^i B^j C^k on [0, 1]^3 in the power basis. */
AppMV Poly3(const std::vector<std::array<double, 4>> &Terms)
{
    const int Len[3] = {3, 3, 3};
    AppMV MV(MvarMVNew(3, MVAR_POWER_TYPE, CAGD_PT_E1_TYPE, Len));
    for (int k = 0; k < 27; k++)
        MV->Points[1][k] = 0.0;
    for (const auto &[i, j, k, c] : Terms) {
        const int Idx[3] = {static_cast<int>(i), static_cast<int>(j), static_cast<int>(k)};
        MV->Points[1][MvarGetPointsMeshIndices(MV.get(), Idx)] += c;
    }
    return MV;
}

/* The plane A + B + C = 1 and the sphere of radius 1/2 about the origin, */
/* cut by the unit cube: triangles on them of the closed-form area.        */
TEST_F(ZeroAppsTest, SurfacesOfZerosAreTriangulatedOnTheSurface)
{
    AppMV Plane = Poly3({{{1, 0, 0, 1}}, {{0, 1, 0, 1}}, {{0, 0, 1, 1}}, {{0, 0, 0, -1}}});
    AppMV Sphere = Poly3({{{2, 0, 0, 1}}, {{0, 2, 0, 1}}, {{0, 0, 2, 1}}, {{0, 0, 0, -0.25}}});
    const double Pi = std::acos(-1.0);
    struct Case {
        const char *Name;
        const MvarMVStruct *MV;
        std::function<double(const double *)> F;
        double Area, AreaTol;
    } Cases[] = {
        {"plane", Plane.get(), [](const double *p) { return p[0] + p[1] + p[2] - 1; }, std::sqrt(3.0) / 2, 1e-9},
        {"sphere", Sphere.get(), [](const double *p) { return p[0] * p[0] + p[1] * p[1] + p[2] * p[2] - 0.25; }, Pi / 8,
         0.01},
    };
    for (const Case &C : Cases) {
        const MvarMVStruct *MVs[1] = {C.MV};
        const MvarZeroPrblmStruct P{MVs, 1, nullptr, 0.1, 1e-12, 0.02};
        MvarZeroSolutionStruct *Sol = MvarMVsZeros2D(&P);
        ASSERT_NE(Sol, nullptr) << C.Name << AppFatal;
        EXPECT_EQ(Sol->Kind, MVAR_ZER_SLTN_TRIANGLES);
        double Area = 0;
        int n = 0;
        for (const MvarTriangleStruct *T = Sol->Trs; T != nullptr; T = T->Pnext, n++) {
            double e[2][3];
            for (int k = 0; k < 3; k++) {
                EXPECT_NEAR(C.F(T->Vrtcs[k]), 0, 1e-8) << C.Name;
                for (int d = 0; d < 3; d++)
                    EXPECT_TRUE(T->Vrtcs[k][d] >= 0 && T->Vrtcs[k][d] <= 1) << C.Name;
            }
            for (int k = 0; k < 2; k++)
                for (int d = 0; d < 3; d++)
                    e[k][d] = T->Vrtcs[k + 1][d] - T->Vrtcs[0][d];
            Area += 0.5 * std::hypot(e[0][1] * e[1][2] - e[0][2] * e[1][1], e[0][2] * e[1][0] - e[0][0] * e[1][2],
                                     e[0][0] * e[1][1] - e[0][1] * e[1][0]);
        }
        EXPECT_GT(n, 100) << C.Name;
        EXPECT_NEAR(Area, C.Area, C.AreaTol * C.Area) << C.Name;
        MvarZeroSolverSolutionFree(Sol, true);
    }
    EXPECT_TRUE(AppFatal.empty()) << AppFatal;
    /* Surfaces of zeros in more unknowns are not traced (yet): said so. */
    AppMV Four(MvarPromoteMVToMV2(Plane.get(), 4, 0));
    const MvarMVStruct *MVs[2] = {Four.get(), Four.get()};
    const MvarZeroPrblmStruct P{MVs, 2, nullptr, 0.1, 1e-12, 0.02};
    EXPECT_EQ(MvarMVsZeros2D(&P), nullptr);
    EXPECT_NE(AppFatal.find("three unknowns"), std::string::npos) << AppFatal;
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

} // namespace
