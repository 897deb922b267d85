/* Records of the right shape but unusable data are refused by evaluation, */
/* derivatives, tangents, tessellation, the structural, symbolic and      */
/* fitting operations alike, each through the error hook, instead of      */
/* returning garbage as success. A point evaluation reads only the knots  */
/* and control points of its span: a fault elsewhere is refused where the */
/* record enters - the data-file reader and every operation on the whole  */
/* record - and leaves the point's result as the sound record's.          */
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <unistd.h>

#include "cagd_test_util.h"
#include "vorn/bsp_fit.h"
#include "vorn/cagd_records.h"
#include "vorn/ip_convert.h"
#include "vorn/ip_files.h"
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
    /* The spoiled knot or point lies in what a point evaluation at the     */
    /* tests' parameters reads (t = 0.7; u = 0.4, v = 0.6: the first span   */
    /* of each direction).                                                  */
    bool Read;
    /* Spoils a knot vector (Len knots) or the points (n per coordinate). */
    std::function<void(CagdRType *KV, int Len, CagdRType **Points, int n)> Spoil;
};

const BadCase Cases[] = {
    {"decreasing knots", false, true,
     [](CagdRType *KV, int, CagdRType **, int) {
         std::swap(KV[3], KV[5]);
         KV[4] = 0.5;
     }},
    {"NaN knot", false, true, [](CagdRType *KV, int, CagdRType **, int) { KV[4] = NaN; }},
    /* An end knot of full multiplicity is read by no evaluation. */
    {"NaN first knot", false, false, [](CagdRType *KV, int, CagdRType **, int) { KV[0] = NaN; }},
    /* Beyond the first span's knots: a span search must not be misled. */
    {"decreasing knot beyond the span", false, false, [](CagdRType *KV, int, CagdRType **, int) { KV[7] = -5.0; }},
    {"NaN knots everywhere", false, true,
     [](CagdRType *KV, int Len, CagdRType **, int) {
         for (int i = 0; i < Len; i++)
             KV[i] = NaN;
     }},
    {"infinite domain start", false, true, [](CagdRType *KV, int, CagdRType **, int) { KV[3] = -Inf; }},
    {"empty domain", false, true,
     [](CagdRType *KV, int Len, CagdRType **, int) {
         for (int i = 0; i < Len; i++)
             KV[i] = 1.0;
     }},
    {"NaN control point", false, true, [](CagdRType *, int, CagdRType **P, int n) { P[2][n / 2] = NaN; }},
    {"infinite control point", true, true, [](CagdRType *, int, CagdRType **P, int) { P[1][0] = Inf; }},
    {"all weights zero", true, true,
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

/* A point evaluation of a record into Out (at most MaxOut values). */
constexpr int MaxOut = 64;
template <typename Rec> using PointUse = std::function<bool(const Rec *, CagdRType *Out)>;

/* Point uses refuse a record spoiled where they read; spoiled elsewhere   */
/* they give exactly the sound record's result, with no report.            */
template <typename Rec>
void ExpectPointUses(const BadCase &B, const Rec *Spoiled, const Rec *Sound, const PointUse<Rec> *Uses, size_t n)
{
    for (size_t k = 0; k < n; k++) {
        CagdRType Got[MaxOut] = {0}, Want[MaxOut] = {0};
        ErrorCounter Errors;
        const bool Ok = Uses[k](Spoiled, Got);
        if (B.Read) {
            EXPECT_FALSE(Ok) << B.Name << ", point use " << k;
            EXPECT_GE(Errors.Errors(), 1) << B.Name << ", point use " << k;
            continue;
        }
        EXPECT_TRUE(Ok) << B.Name << ", point use " << k;
        EXPECT_EQ(Errors.Errors(), 0) << B.Name << ", point use " << k;
        EXPECT_TRUE(Uses[k](Sound, Want)) << B.Name << ", point use " << k;
        EXPECT_EQ(std::memcmp(Got, Want, sizeof Got), 0) << B.Name << ", point use " << k;
    }
}

/* Where records enter from files: reading a binary data file that holds  */
/* the record (every double as it is) reports it, naming the file - the    */
/* file refused for knots out of order, else the record kept as unusable.  */
void ExpectReportedOnRead(const char *Name, IPObjectStruct *Obj)
{
    static std::string Reports;
    const std::string Path =
        (std::filesystem::temp_directory_path() / ("cagd_bad_" + std::to_string(::getpid()) + ".vbd")).string();
    ASSERT_TRUE(IPPutObjectToFile3(Path.c_str(), Obj, 0)) << Name;
    IPFreeObject(Obj);
    Reports.clear();
    VornPrintFuncType OldWarn = VornSetWarningMsgFunc([](const char *m) { Reports += m; });
    VornFatalErrorFuncType OldFatal = VornSetFatalErrorFunc([](const char *m) { Reports += m; });
    const char *File = Path.c_str();
    IPObjectStruct *Back = IPGetDataFiles(&File, 1, false, false);
    VornSetWarningMsgFunc(OldWarn);
    VornSetFatalErrorFunc(OldFatal);
    IPHasError(nullptr);
    IPFreeObject(Back);
    std::filesystem::remove(Path);
    EXPECT_NE(Reports.find("Data file \"" + Path + "\""), std::string::npos) << Name << ": " << Reports;
}

TEST(CagdBadRecords, CurvesAreRefusedEverywhere)
{
    static const double t = 0.7;
    typedef CagdRType(*Rows)[3];
    const PointUse<CagdCrvStruct> PointUses[] = {
        [](const CagdCrvStruct *C, CagdRType *Out) { return CagdCrvEvalToData(C, t, Out) != nullptr; },
        [](const CagdCrvStruct *C, CagdRType *Out) { return CagdCrvEvalE3(C, t, Out) != 0; },
        [](const CagdCrvStruct *C, CagdRType *Out) { return CagdCrvEvalDerivsE3(C, t, 2, Rows(Out)) != 0; },
        [](const CagdCrvStruct *C, CagdRType *Out) { return CagdCrvEvalDerivsN(C, t, 3, Rows(Out)) != 0; },
        [](const CagdCrvStruct *C, CagdRType *Out) { return CagdCrvTangentToData(C, t, 1, Out) != nullptr; },
    };
    for (const BadCase &B : Cases) {
        CagdCrvStruct *Crv = GoodCrv(B.Rational), *Sound = GoodCrv(B.Rational);
        B.Spoil(Crv->KnotVector, Crv->Length + Crv->Order, Crv->Points, Crv->Length);
        ExpectPointUses(B, Crv, Sound, PointUses, std::size(PointUses));
        CagdRType D[4][3];
        const std::function<bool()> Uses[] = {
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
        ExpectReportedOnRead(B.Name, IPGenCrvObject("c", CagdCrvCopy(Crv), nullptr));
        CagdCrvFree(Crv);
        CagdCrvFree(Sound);
    }
}

TEST(CagdBadRecords, SurfacesAreRefusedEverywhere)
{
    static const double u = 0.4, v = 0.6;
    typedef CagdRType(*Rows)[3];
    const PointUse<CagdSrfStruct> PointUses[] = {
        [](const CagdSrfStruct *S, CagdRType *Out) { return CagdSrfEvalToData(S, u, v, Out) != nullptr; },
        [](const CagdSrfStruct *S, CagdRType *Out) { return CagdSrfEvalDerivsE3(S, u, v, 2, Rows(Out)) != 0; },
        [](const CagdSrfStruct *S, CagdRType *Out) { return CagdSrfEvalPartialN(S, u, v, 1, 2, Out) != 0; },
        [](const CagdSrfStruct *S, CagdRType *Out) { return CagdSrfNormalToData(S, u, v, 1, Out) != nullptr; },
    };
    for (const BadCase &B : Cases) {
        CagdSrfStruct *Srf = GoodSrf(B.Rational), *Sound = GoodSrf(B.Rational);
        B.Spoil(Srf->VKnotVector, Srf->VLength + Srf->VOrder, Srf->Points, Srf->ULength * Srf->VLength);
        ExpectPointUses(B, Srf, Sound, PointUses, std::size(PointUses));
        CagdRType D[6][3];
        const std::function<bool()> Uses[] = {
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
        ExpectReportedOnRead(B.Name, IPGenSrfObject("s", CagdSrfCopy(Srf), nullptr));
        CagdSrfFree(Srf);
        CagdSrfFree(Sound);
    }
}

} // namespace
