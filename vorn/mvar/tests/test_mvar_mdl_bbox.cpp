/* The box of model faces over their trimmed regions against boxes known in
 * closed form: a sphere, a bulging patch whose control points overshoot
 * it, and that patch trimmed to a disk, whose extremes lie on the disk. */
#include <gtest/gtest.h>

#include <cmath>

#include "mdl/tests/mdl_fixtures.h"
#include "vorn/cagd_prim.h"
#include "vorn/cagd_records.h"
#include "vorn/freeform_records.h"
#include "vorn/geom_lib.h"
#include "vorn/ip_obj.h"
#include "vorn/lib_errors.h"
#include "vorn/mdl_lib.h"
#include "vorn/mvar_lib.h"

namespace {

constexpr double Tol = 1e-5;

void ExpectBox(const MdlModelStruct *Mdl, const double Min[3], const double Max[3])
{
    GMBBBoxStruct Box;
    ASSERT_EQ(MvarMdlTrimSrfListPreciseBBox(Mdl->TrimSrfList, &Box, Tol), &Box);
    EXPECT_EQ(Box.Dim, 3);
    for (int c = 0; c < 3; c++) {
        /* Outside the exact box, by the tolerance at most. */
        EXPECT_LE(Box.Min[c], Min[c] + 1e-12) << c;
        EXPECT_GE(Box.Min[c], Min[c] - Tol) << c;
        EXPECT_GE(Box.Max[c], Max[c] - 1e-12) << c;
        EXPECT_LE(Box.Max[c], Max[c] + Tol) << c;
    }
}

/* The patch (u, v, 0.5 + 1.6 u (1 - u)) over [0, 1]^2: its control      */
/* points reach z = 1.3, the patch only 0.9.                              */
CagdSrfStruct *Bulge()
{
    CagdSrfStruct *Srf = BzrSrfNew(3, 2, CAGD_PT_E3_TYPE);
    for (int j = 0; j < 2; j++)
        for (int i = 0; i < 3; i++) {
            Srf->Points[1][i + 3 * j] = i / 2.0;
            Srf->Points[2][i + 3 * j] = j;
            Srf->Points[3][i + 3 * j] = i == 1 ? 1.3 : 0.5;
        }
    return Srf;
}

TEST(MvarMdlBBox, ASpheresModelIsBoxedByItsRadius)
{
    const CagdVType Centre = {1, 2, 3};
    CagdSrfStruct *Sphere = CagdPrimSphereSrf(Centre, 2, true);
    MdlModelStruct *Mdl = MdlCnvrtSrf2Mdl(Sphere);
    ASSERT_NE(Mdl, nullptr);
    const double Min[3] = {-1, 0, 1}, Max[3] = {3, 4, 5};
    ExpectBox(Mdl, Min, Max);
    MdlModelFree(Mdl);
    CagdSrfFree(Sphere);
}

TEST(MvarMdlBBox, TheBoxIsOfThePatchNotOfItsControlPoints)
{
    CagdSrfStruct *Srf = Bulge();
    MdlModelStruct *Mdl = MdlCnvrtSrf2Mdl(Srf);
    IPObjectStruct *Obj = IPGenMODELObject(MdlModelCopy(Mdl));
    GMBBBoxStruct Hull;
    GMBBComputeBboxObject(Obj, &Hull);
    EXPECT_NEAR(Hull.Max[2], 1.3, 1e-12);
    const double Min[3] = {0, 0, 0.5}, Max[3] = {1, 1, 0.9};
    ExpectBox(Mdl, Min, Max);
    IPFreeObject(Obj);
    MdlModelFree(Mdl);
    CagdSrfFree(Srf);
}

/* Trimmed to the UV disk about (0.25, 0.5) of radius 0.2: u in [0.05,   */
/* 0.45], where z rises from 0.576 to 0.896.                               */
TEST(MvarMdlBBox, ATrimmedFaceIsBoxedOverItsRegion)
{
    TrimCrvSegStruct *Seg = TrimCrvSegNew(mdl_fixtures::UVArc(0.25, 0.5, 0.2, 0, 4), nullptr);
    TrimSrfStruct *Disk = TrimSrfNew(Bulge(), TrimCrvNew(Seg), true);
    MdlModelStruct *Mdl = MdlCnvrtTrimmedSrf2Mdl(Disk, true);
    ASSERT_NE(Mdl, nullptr);
    const double Min[3] = {0.05, 0.3, 0.5 + 1.6 * 0.05 * 0.95}, Max[3] = {0.45, 0.7, 0.5 + 1.6 * 0.45 * 0.55};
    ExpectBox(Mdl, Min, Max);
    MdlModelFree(Mdl);
    TrimSrfFree(Disk);
}

TEST(MvarMdlBBox, NoFacesOrNoToleranceIsRefused)
{
    int Errors = 0;
    static int *Count = &Errors;
    VornLibFatalErrorFuncType Prev = MvarSetFatalErrorFunc([](int) { ++*Count; });
    CagdSrfStruct *Srf = Bulge();
    MdlModelStruct *Mdl = MdlCnvrtSrf2Mdl(Srf);
    GMBBBoxStruct Box;
    EXPECT_EQ(MvarMdlTrimSrfListPreciseBBox(nullptr, &Box, Tol), nullptr);
    EXPECT_EQ(MvarMdlTrimSrfListPreciseBBox(Mdl->TrimSrfList, &Box, 0), nullptr);
    EXPECT_EQ(Errors, 2);
    MvarSetFatalErrorFunc(Prev);
    MdlModelFree(Mdl);
    CagdSrfFree(Srf);
}

} // namespace
