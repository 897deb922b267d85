/* Coercion between object kinds: multivariates keep the geometry of the  */
/* curves, surfaces and trivariates they come from (periodic ones in their */
/* floating form), models take every surface of the object.               */
#include <gtest/gtest.h>

#include <cmath>

#include "../../mdl/tests/tensor_ref.h"
#include "vorn/bsp_lib.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/freeform_records.h"
#include "vorn/ip_coerce.h"
#include "vorn/ip_obj.h"

namespace {

std::vector<tensor_ref::Dir> MVDirs(const MvarMVStruct *MV)
{
    std::vector<tensor_ref::Dir> D;
    for (int d = 0; d < MV->Dim; d++)
        D.push_back({MV->Lengths[d], MV->Orders[d], MV->GType == MVAR_BSPLINE_TYPE ? MV->KnotVectors[d] : nullptr,
                     MV->SubSpaces[d]});
    return D;
}

TEST(CoerceKinds, PeriodicCurveBecomesTheSameMultivariate)
{
    CagdCrvStruct *Crv = BspPeriodicCrvNew(6, 4, true, CAGD_PT_E3_TYPE);
    for (int i = 0; i < 6; i++) {
        double a = 2 * M_PI * i / 6;
        Crv->Points[1][i] = std::cos(a);
        Crv->Points[2][i] = std::sin(a);
        Crv->Points[3][i] = 0.1 * i * i;
    }
    BspKnotUniformPeriodic(6 + 4 - 1, 4, Crv->KnotVector);
    IPObjectStruct *C = IPGenCRVObject(Crv);
    IPObjectStruct *M = IPCoerceObjectTo(C, IP_OBJ_MULTIVAR);
    ASSERT_TRUE(M != nullptr && IP_IS_MVAR_OBJ(M));
    const MvarMVStruct *MV = M->U.MultiVars;
    EXPECT_EQ(MV->Dim, 1);
    double t0, t1;
    CagdCrvDomain(Crv, &t0, &t1);
    for (int k = 0; k <= 12; k++) {
        double p[3], r = k / 12.0;
        ASSERT_TRUE(CagdCrvEvalE3(Crv, t0 + (t1 - t0) * r, p));
        auto m = tensor_ref::Eval(MVDirs(MV), MV->Points, MV->PType, {r});
        for (int c = 0; c < 3; c++)
            EXPECT_NEAR(m[c], p[c], 1e-12) << k;
    }
    /* A multivariate of one dimension is no surface. */
    EXPECT_EQ(IPCoerceObjectTo(M, IP_OBJ_SURFACE), nullptr);
    IPObjectStruct *Back = IPCoerceObjectTo(M, IP_OBJ_CURVE);
    ASSERT_TRUE(Back != nullptr && IP_IS_CRV_OBJ(Back));
    IPFreeObject(Back);
    IPFreeObject(M);
    IPFreeObject(C);
}

TEST(CoerceKinds, EveryRecordOfAChainIsConverted)
{
    CagdSrfStruct *A = BzrSrfNew(2, 2, CAGD_PT_E3_TYPE), *B = BzrSrfNew(2, 2, CAGD_PT_E3_TYPE);
    for (int i = 0; i < 4; i++) {
        A->Points[1][i] = i % 2;
        A->Points[2][i] = i / 2;
        B->Points[1][i] = 1 + i % 2;
        B->Points[2][i] = i / 2;
    }
    A->Pnext = B;
    IPObjectStruct *S = IPGenSRFObject(A);
    IPObjectStruct *M = IPCoerceObjectTo(S, IP_OBJ_MULTIVAR);
    ASSERT_TRUE(M != nullptr && M->U.MultiVars->Pnext != nullptr);
    EXPECT_EQ(M->U.MultiVars->Pnext->Pnext, nullptr);
    IPObjectStruct *T = IPCoerceObjectTo(S, IP_OBJ_TRIVAR);
    ASSERT_TRUE(T != nullptr && T->U.Trivars->Pnext != nullptr);
    /* Both patches in one model, sharing the edge x = 1. */
    IPObjectStruct *Mdl = IPCoerceObjectTo(S, IP_OBJ_MODEL);
    ASSERT_TRUE(Mdl != nullptr && IP_IS_MODEL_OBJ(Mdl));
    int Segs = 0, Shared = 0;
    for (const MdlTrimSegStruct *s = Mdl->U.Mdls->TrimSegList; s != nullptr; s = s->Pnext, Segs++)
        Shared += s->SrfSecond != nullptr;
    EXPECT_EQ(Segs, 7);
    EXPECT_EQ(Shared, 1);
    /* A trimmed surface without loops is bounded by its edges. */
    IPObjectStruct *TS = IPGenTRIMSRFObject(TrimSrfNew(CagdSrfCopy(B), nullptr, true));
    IPObjectStruct *TMdl = IPCoerceObjectTo(TS, IP_OBJ_MODEL);
    ASSERT_TRUE(TMdl != nullptr && IP_IS_MODEL_OBJ(TMdl));
    Segs = 0;
    for (const MdlTrimSegStruct *s = TMdl->U.Mdls->TrimSegList; s != nullptr; s = s->Pnext)
        Segs++;
    EXPECT_EQ(Segs, 4);
    for (IPObjectStruct *o : {M, T, Mdl, TMdl, TS, S})
        IPFreeObject(o);
}

} // namespace
