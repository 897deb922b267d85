/* Adaptive isocurves against their promise: every surface point lies
 * within Eps of an isocurve; full isocurves span the domain and partial
 * ones are no longer; single paths run to and fro; minimum levels, weight
 * points and the skew measure change the count as they should; the
 * rectangles tile the domain; bad input is refused. */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "vorn/bsp_lib.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_prim.h"
#include "vorn/cagd_records.h"
#include "vorn/ip_obj.h"
#include "vorn/lib_errors.h"
#include "vorn/symb_adap_iso.h"

namespace {

using Pt = std::array<double, 3>;

CagdSrfStruct *Bumpy()
{
    CagdSrfStruct *Srf = BspSrfNew(6, 5, 4, 3, CAGD_PT_E3_TYPE);
    BspKnotUniformOpen(6, 4, Srf->UKnotVector);
    BspKnotUniformOpen(5, 3, Srf->VKnotVector);
    for (int j = 0; j < 5; j++)
        for (int i = 0; i < 6; i++) {
            Srf->Points[1][i + 6 * j] = i;
            Srf->Points[2][i + 6 * j] = j * (1 + 0.2 * i);
            Srf->Points[3][i + 6 * j] = std::sin(1.7 * i) * std::cos(0.9 * j);
        }
    return Srf;
}

CagdSrfStruct *Flat()
{
    return CagdPrimPlaneSrf(0, 0, 2, 1, 0);
}

std::vector<CagdCrvStruct *> Curves(CagdCrvStruct *Chain)
{
    std::vector<CagdCrvStruct *> V;
    for (CagdCrvStruct *c = Chain; c != nullptr; c = c->Pnext)
        V.push_back(c);
    return V;
}

/* Dense samples of the curves: the distance to the nearest sample bounds */
/* the distance to the curves from above.                                */
std::vector<Pt> CurveSamples(const std::vector<CagdCrvStruct *> &Crvs)
{
    std::vector<Pt> S;
    for (const CagdCrvStruct *c : Crvs) {
        double t0, t1;
        CagdCrvDomain(c, &t0, &t1);
        for (int i = 0; i <= 1500; i++) {
            Pt P;
            CagdCrvEvalE3(c, t0 + (t1 - t0) * i / 1500, P.data());
            S.push_back(P);
        }
    }
    return S;
}

/* How many of a grid of surface points have no curve sample within Eps */
/* (the samples sorted by x, each point searching its x window).         */
int PointsBeyond(const CagdSrfStruct *Srf, std::vector<Pt> S, double Eps)
{
    std::sort(S.begin(), S.end());
    double U0, U1, V0, V1;
    CagdSrfDomain(Srf, &U0, &U1, &V0, &V1);
    int Beyond = 0;
    for (int i = 0; i <= 70; i++)
        for (int j = 0; j <= 70; j++) {
            Pt P;
            CagdSrfEvalE3(Srf, U0 + (U1 - U0) * (i + 0.37 * (j % 3)) / 71, V0 + (V1 - V0) * j / 70, P.data());
            bool Near = false;
            for (auto q = std::lower_bound(S.begin(), S.end(), Pt{P[0] - Eps, -1e300, -1e300});
                 q != S.end() && (*q)[0] <= P[0] + Eps && !Near; ++q)
                Near = std::hypot(P[0] - (*q)[0], P[1] - (*q)[1], P[2] - (*q)[2]) <= Eps;
            Beyond += Near ? 0 : 1;
        }
    return Beyond;
}

double Length(const std::vector<CagdCrvStruct *> &Crvs)
{
    double L = 0;
    const std::vector<Pt> S = CurveSamples(Crvs);
    for (size_t k = 0; k + 1 < S.size(); k++)
        if ((k + 1) % 1501 != 0)
            L += std::sqrt((S[k + 1][0] - S[k][0]) * (S[k + 1][0] - S[k][0]) +
                           (S[k + 1][1] - S[k][1]) * (S[k + 1][1] - S[k][1]) +
                           (S[k + 1][2] - S[k][2]) * (S[k + 1][2] - S[k][2]));
    return L;
}

int SymbErrors = 0;
void Hook(int)
{
    SymbErrors++;
}

} // namespace

TEST(SymbAdapIso, EverySurfacePointLiesWithinEpsOfAnIsocurve)
{
    const CagdVType Cntr = {0, 0, 0};
    CagdSrfStruct *Srfs[2] = {Bumpy(), CagdPrimSphereSrf(Cntr, 1.5, 1)};
    SymbAdapIsoExtractCtxStruct *Ctx = SymbAdapIsoExtractInit();
    for (const CagdSrfStruct *Srf : Srfs)
        for (CagdSrfDirType Dir : {CAGD_CONST_U_DIR, CAGD_CONST_V_DIR})
            for (int Full = 0; Full < 2; Full++)
                for (double Eps : {0.2, 0.05}) {
                    CagdCrvStruct *Chain = SymbAdapIsoExtract(Ctx, Srf, nullptr, nullptr, Dir, Eps, Full, 0);
                    ASSERT_NE(Chain, nullptr);
                    const std::vector<CagdCrvStruct *> Crvs = Curves(Chain);
                    EXPECT_GE(Crvs.size(), 3u);
                    EXPECT_EQ(PointsBeyond(Srf, CurveSamples(Crvs), Eps), 0)
                        << Dir << " full " << Full << " eps " << Eps;
                    CagdCrvFreeList(Chain);
                }
    SymbAdapIsoExtractFree(Ctx);
    for (CagdSrfStruct *s : Srfs)
        CagdSrfFree(s);
}

TEST(SymbAdapIso, FullIsocurvesSpanTheDomainAndPartialOnesAreShorter)
{
    CagdSrfStruct *Srf = Bumpy();
    double U0, U1, V0, V1;
    CagdSrfDomain(Srf, &U0, &U1, &V0, &V1);
    CagdCrvStruct *Full = SymbAdapIsoExtract(nullptr, Srf, nullptr, nullptr, CAGD_CONST_U_DIR, 0.03, 1, 0);
    CagdCrvStruct *Part = SymbAdapIsoExtract(nullptr, Srf, nullptr, nullptr, CAGD_CONST_U_DIR, 0.03, 0, 0);
    ASSERT_NE(Full, nullptr);
    ASSERT_NE(Part, nullptr);
    for (const CagdCrvStruct *c : Curves(Full)) {
        double t0, t1;
        CagdCrvDomain(c, &t0, &t1);
        EXPECT_EQ(t0, V0);
        EXPECT_EQ(t1, V1);
    }
    bool AnyPartial = false;
    for (const CagdCrvStruct *c : Curves(Part)) {
        double t0, t1;
        CagdCrvDomain(c, &t0, &t1);
        AnyPartial = AnyPartial || t0 > V0 || t1 < V1;
    }
    EXPECT_TRUE(AnyPartial);
    EXPECT_LT(Length(Curves(Part)), Length(Curves(Full)));
    CagdCrvFreeList(Full);
    CagdCrvFreeList(Part);
    CagdSrfFree(Srf);
}

TEST(SymbAdapIso, LevelsWeightsAndPathsShapeTheExtraction)
{
    CagdSrfStruct *Plane = Flat(), *Srf = Bumpy();
    SymbAdapIsoExtractCtxStruct *Ctx = SymbAdapIsoExtractInit();
    /* A plane 2 wide needs only its boundaries for Eps 1.5 (its middle is 1 */
    /* from both); three forced levels give 2^3 + 1                          */
    /* evenly spaced curves, and a single path alternates their directions. */
    CagdCrvStruct *Two = SymbAdapIsoExtract(Ctx, Plane, nullptr, nullptr, CAGD_CONST_U_DIR, 1.5, 1, 0);
    EXPECT_EQ(CagdListLength(Two), 2);
    SymbAdapIsoSetExtractMinLevel(Ctx, 3);
    CagdCrvStruct *Nine = SymbAdapIsoExtract(Ctx, Plane, nullptr, nullptr, CAGD_CONST_U_DIR, 1.5, 1, 1);
    ASSERT_EQ(CagdListLength(Nine), 9);
    int k = 0;
    for (const CagdCrvStruct *c : Curves(Nine)) {
        double t0, t1, P[3], Q[3];
        CagdCrvDomain(c, &t0, &t1);
        CagdCrvEvalE3(c, t0, P);
        CagdCrvEvalE3(c, t1, Q);
        EXPECT_NEAR(P[0], 2.0 * k / 8, 1e-12); /* x = u on the plane. */
        EXPECT_EQ(P[1] < Q[1], k % 2 == 0) << k;
        k++;
    }
    SymbAdapIsoSetExtractMinLevel(Ctx, 0);
    /* A weight point asks for more curves about it. */
    CagdCrvStruct *Plain = SymbAdapIsoExtract(Ctx, Srf, nullptr, nullptr, CAGD_CONST_V_DIR, 0.1, 1, 0);
    const CagdPType W = {2.5, 2.5, 0};
    SymbAdapIsoSetWeightPt(Ctx, W, 6.0, 0.7);
    CagdCrvStruct *Weighted = SymbAdapIsoExtract(Ctx, Srf, nullptr, nullptr, CAGD_CONST_V_DIR, 0.1, 1, 0);
    EXPECT_GT(CagdListLength(Weighted), CagdListLength(Plain));
    SymbAdapIsoExtractFree(Ctx);
    /* The skew measure discounts the part along the isocurves: never more */
    /* curves than the Euclidean one.                                       */
    CagdCrvStruct *Skew =
        SymbAdapIsoExtract(nullptr, Srf, nullptr, SymbAdapIsoSkewDistSqr, CAGD_CONST_V_DIR, 0.1, 1, 0);
    EXPECT_LE(CagdListLength(Skew), CagdListLength(Plain));
    EXPECT_GE(CagdListLength(Skew), 2);
    for (CagdCrvStruct *c : {Two, Nine, Plain, Weighted, Skew})
        CagdCrvFreeList(c);
    CagdSrfFree(Plane);
    CagdSrfFree(Srf);
}

TEST(SymbAdapIso, RectanglesTileTheDomain)
{
    CagdSrfStruct *Srf = Bumpy();
    double U0, U1, V0, V1;
    CagdSrfDomain(Srf, &U0, &U1, &V0, &V1);
    for (int Full = 0; Full < 2; Full++) {
        IPObjectStruct *Outlines = SymbAdapIsoExtractRectRgns(nullptr, Srf, CAGD_CONST_U_DIR, 0.05, 0, Full);
        IPObjectStruct *Regions = SymbAdapIsoExtractRectRgns(nullptr, Srf, CAGD_CONST_U_DIR, 0.05, 1, Full);
        ASSERT_NE(Outlines, nullptr);
        ASSERT_NE(Regions, nullptr);
        double Area = 0;
        int Count = 0;
        for (const IPPolygonStruct *Pl = Outlines->U.Pl; Pl != nullptr; Pl = Pl->Pnext, Count++) {
            double Lo[2] = {1e300, 1e300}, Hi[2] = {-1e300, -1e300};
            for (const IPVertexStruct *V = Pl->PVertex; V != nullptr; V = V->Pnext)
                for (int c = 0; c < 2; c++) {
                    Lo[c] = std::fmin(Lo[c], V->Coord[c]);
                    Hi[c] = std::fmax(Hi[c], V->Coord[c]);
                }
            EXPECT_GE(Lo[0], U0);
            EXPECT_LE(Hi[0], U1);
            EXPECT_GE(Lo[1], V0);
            EXPECT_LE(Hi[1], V1);
            Area += (Hi[0] - Lo[0]) * (Hi[1] - Lo[1]);
        }
        EXPECT_NEAR(Area, (U1 - U0) * (V1 - V0), 1e-9);
        EXPECT_GT(Count, 2);
        ASSERT_EQ(IPListObjectLength(Regions), Count);
        for (int i = 0; i < Count; i++)
            EXPECT_EQ(IPListObjectGet(Regions, i)->ObjType, IP_OBJ_SURFACE);
        IPFreeObject(Outlines);
        IPFreeObject(Regions);
    }
    CagdSrfFree(Srf);
}

TEST(SymbAdapIso, BadInputIsRefused)
{
    SymbErrors = 0;
    VornLibFatalErrorFuncType Old = SymbSetFatalErrorFunc(Hook);
    CagdSrfStruct *Srf = Flat();
    SymbAdapIsoExtractCtxStruct *Ctx = SymbAdapIsoExtractInit();
    EXPECT_EQ(SymbAdapIsoExtract(Ctx, Srf, nullptr, nullptr, CAGD_CONST_U_DIR, 0.0, 1, 0), nullptr);
    EXPECT_EQ(SymbAdapIsoExtract(Ctx, Srf, nullptr, nullptr, CAGD_CONST_W_DIR, 0.1, 1, 0), nullptr);
    EXPECT_EQ(SymbAdapIsoExtract(Ctx, nullptr, nullptr, nullptr, CAGD_CONST_U_DIR, 0.1, 1, 0), nullptr);
    EXPECT_EQ(SymbAdapIsoExtractRectRgns(Ctx, Srf, CAGD_CONST_V_DIR, -1.0, 1, 1), nullptr);
    const CagdPType W = {0, 0, 0};
    SymbAdapIsoSetWeightPt(Ctx, W, 0.0, 1.0);
    EXPECT_EQ(SymbErrors, 5);
    SymbSetFatalErrorFunc(Old);
    /* The refused weight point was not set: the plane keeps its two curves. */
    CagdCrvStruct *Two = SymbAdapIsoExtract(Ctx, Srf, nullptr, nullptr, CAGD_CONST_U_DIR, 1.5, 1, 0);
    EXPECT_EQ(CagdListLength(Two), 2);
    CagdCrvFreeList(Two);
    SymbAdapIsoExtractFree(Ctx);
    CagdSrfFree(Srf);
}
