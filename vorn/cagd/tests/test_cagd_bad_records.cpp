/* Records of the right shape but unusable data are refused by evaluation, */
/* derivatives, tangents, tessellation, the structural, symbolic and      */
/* fitting operations alike, each through the error hook, instead of      */
/* returning garbage as success.                                           */
#include <cmath>
#include <functional>
#include <limits>

#include "cagd_test_util.h"
#include "vorn/bsp_fit.h"
#include "vorn/cagd_records.h"
#include "vorn/ip_convert.h"
#include "vorn/ip_obj.h"
#include "vorn/symb_lib.h"

using namespace cagd_test;

namespace {

const double NaN = std::numeric_limits<double>::quiet_NaN(), Inf = std::numeric_limits<double>::infinity();

/* A sound open cubic (rational when asked) to be spoiled by one case. */
CagdCrvStruct *GoodCrv(bool Rational)
{
    CagdCrvStruct *Crv = BspCrvNew(5, 4, Rational ? CAGD_PT_P3_TYPE : CAGD_PT_E3_TYPE);
    BspKnotUniformOpen(5, 4, Crv->KnotVector);
    for (int i = 0; i < 5; i++)
        for (int c = Rational ? 0 : 1; c <= 3; c++)
            Crv->Points[c][i] = c == 0 ? 1.0 : std::sin(i + c);
    return Crv;
}

CagdSrfStruct *GoodSrf(bool Rational)
{
    CagdSrfStruct *Srf = BspSrfNew(4, 5, 3, 4, Rational ? CAGD_PT_P3_TYPE : CAGD_PT_E3_TYPE);
    BspKnotUniformOpen(4, 3, Srf->UKnotVector);
    BspKnotUniformOpen(5, 4, Srf->VKnotVector);
    for (int i = 0; i < 20; i++)
        for (int c = Rational ? 0 : 1; c <= 3; c++)
            Srf->Points[c][i] = c == 0 ? 1.0 : std::cos(i * c);
    return Srf;
}

struct BadCase {
    const char *Name;
    bool Rational;
    /* Spoils a knot vector (Len knots) or the points (n per coordinate). */
    std::function<void(CagdRType *KV, int Len, CagdRType **Points, int n)> Spoil;
};

const BadCase Cases[] = {
    {"decreasing knots", false,
     [](CagdRType *KV, int, CagdRType **, int) {
         std::swap(KV[3], KV[5]);
         KV[4] = 0.5;
     }},
    {"NaN knot", false, [](CagdRType *KV, int, CagdRType **, int) { KV[4] = NaN; }},
    {"NaN first knot", false, [](CagdRType *KV, int, CagdRType **, int) { KV[0] = NaN; }},
    {"empty domain", false,
     [](CagdRType *KV, int Len, CagdRType **, int) {
         for (int i = 0; i < Len; i++)
             KV[i] = 1.0;
     }},
    {"NaN control point", false, [](CagdRType *, int, CagdRType **P, int n) { P[2][n / 2] = NaN; }},
    {"infinite control point", true, [](CagdRType *, int, CagdRType **P, int) { P[1][0] = Inf; }},
    {"all weights zero", true,
     [](CagdRType *, int, CagdRType **P, int n) {
         for (int i = 0; i < n; i++)
             P[0][i] = 0.0;
     }},
};

/* A use that gives a new record (or a chain) succeeds when it gives one. */
template <typename T, typename FreeF> bool Gives(T *Rec, FreeF Free)
{
    Free(Rec);
    return Rec != nullptr;
}

bool GivesCrv(CagdCrvStruct *Crv)
{
    return Gives(Crv, CagdCrvFreeList);
}

bool GivesSrf(CagdSrfStruct *Srf)
{
    return Gives(Srf, CagdSrfFreeList);
}

/* Every use fails and reports through the hook. */
void ExpectRefused(const char *Name, const std::function<bool()> *Uses, size_t n)
{
    for (size_t k = 0; k < n; k++) {
        ErrorCounter Errors;
        EXPECT_FALSE(Uses[k]()) << Name << ", use " << k;
        EXPECT_GE(Errors.Errors(), 1) << Name << ", use " << k;
    }
}

TEST(CagdBadRecords, CurvesAreRefusedEverywhere)
{
    for (const BadCase &B : Cases) {
        CagdCrvStruct *Crv = GoodCrv(B.Rational);
        B.Spoil(Crv->KnotVector, Crv->Length + Crv->Order, Crv->Points, Crv->Length);
        const double t = 0.7;
        CagdRType R[CAGD_MAX_PT_SIZE], D[4][3];
        const std::function<bool()> Uses[] = {
            [&] { return CagdCrvEvalToData(Crv, t, R) != nullptr; },
            [&] { return CagdCrvEvalE3(Crv, t, D[0]) != 0; },
            [&] { return CagdCrvEvalDerivsE3(Crv, t, 2, D) != 0; },
            [&] { return CagdCrvEvalDerivsN(Crv, t, 3, D) != 0; },
            [&] { return CagdCrvTangentToData(Crv, t, 1, R) != nullptr; },
            [&] {
                IPPolygonStruct *Pl = IPCurve2Polylines(Crv, 16, 0);
                IPFreePolygonList(Pl);
                return Pl != nullptr;
            },
            [&] { return GivesCrv(CagdCrvRefineAtParams(Crv, false, &t, 1)); },
            [&] { return GivesCrv(CagdCrvSubdivAtParam(Crv, t)); },
            [&] { return GivesCrv(CagdCrvRegionFromCrv(Crv, 0.2, t)); },
            [&] { return GivesCrv(CagdCrvDegreeRaiseN(Crv, 5)); },
            [&] { return GivesCrv(CagdCrvDegreeReduce(Crv)); },
            [&] { return GivesCrv(CagdCrvDerive(Crv)); },
            [&] { return GivesCrv(CagdCrvReverse(Crv)); },
            [&] { return GivesCrv(CagdCnvrtBsp2BzrCrv(Crv)); },
            [&] { return GivesCrv(SymbCrvAdd(Crv, Crv)); },
            [&] { return GivesCrv(SymbCrv3DCurvatureSqr(Crv)); },
            [&] { return GivesCrv(BspCrvFitLstSqr(Crv, 3, 4, false, CAGD_UNIFORM_PARAM, false, true, D[0])); },
        };
        ExpectRefused(B.Name, Uses, sizeof(Uses) / sizeof(Uses[0]));
        CagdCrvFree(Crv);
    }
}

TEST(CagdBadRecords, SurfacesAreRefusedEverywhere)
{
    for (const BadCase &B : Cases) {
        CagdSrfStruct *Srf = GoodSrf(B.Rational);
        B.Spoil(Srf->VKnotVector, Srf->VLength + Srf->VOrder, Srf->Points, Srf->ULength * Srf->VLength);
        const double u = 0.4, v = 0.6;
        CagdRType R[CAGD_MAX_PT_SIZE], D[6][3];
        const std::function<bool()> Uses[] = {
            [&] { return CagdSrfEvalToData(Srf, u, v, R) != nullptr; },
            [&] { return CagdSrfEvalDerivsE3(Srf, u, v, 2, D) != 0; },
            [&] { return CagdSrfEvalPartialN(Srf, u, v, 1, 2, D[0]) != 0; },
            [&] { return CagdSrfNormalToData(Srf, u, v, 1, R) != nullptr; },
            [&] {
                IPPolygonStruct *Pl = IPSurface2Polygons(Srf, 0, 8, 0, 1, 0);
                IPFreePolygonList(Pl);
                return Pl != nullptr;
            },
            [&] { return GivesSrf(CagdSrfRefineAtParams(Srf, CAGD_CONST_U_DIR, false, &u, 1)); },
            [&] { return GivesSrf(CagdSrfSubdivAtParam(Srf, v, CAGD_CONST_V_DIR)); },
            [&] { return GivesSrf(CagdSrfDegreeRaiseN(Srf, 4, 5)); },
            [&] { return GivesSrf(SymbSrfNormalSrf(Srf)); },
            [&] { return GivesSrf(BspSrfFitLstSqr(Srf, 3, 3, 4, 4, CAGD_UNIFORM_PARAM, D[0])); },
        };
        ExpectRefused(B.Name, Uses, sizeof(Uses) / sizeof(Uses[0]));
        CagdSrfFree(Srf);
    }
}

} // namespace
