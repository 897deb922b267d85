/* Coercion between object kinds: multivariates keep the geometry of the  */
/* curves, surfaces and trivariates they come from (periodic directions    */
/* stay periodic), models take every surface of the object.               */
#include <gtest/gtest.h>

#include <cmath>

#include "vorn/bsp_lib.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/freeform_records.h"
#include "vorn/ip_coerce.h"
#include "vorn/ip_obj.h"
#include "vorn/mvar_lib.h"

namespace {

// Exercises IPCoerceObjectTo on freeform geometry, on chains of records and on points, vectors and
// control points. Each test builds an object, coerces it, and compares the result with the source
// or with values worked out by hand. Coercion leaves its input intact, so the tests reuse one
// source for several targets and free source and results separately.
TEST(CoerceKinds, PeriodicCurveBecomesTheSameMultivariate)
{
    CagdCrvStruct *Crv = BspPeriodicCrvNew(6, 4, true, CAGD_PT_E3_TYPE);
    for (int i = 0; i < 6; i++) {
        double a = 2 * M_PI * i / 6;
        // Slots 1 to 3 hold x, y and z; slot 0 is the weight's. The heights 0, 0.1, 0.4, 0.9, 1.6,
        // 2.5 grow unevenly, so a shifted or reversed order of points would change the evaluated
        // curve.
        Crv->Points[1][i] = std::cos(a);
        Crv->Points[2][i] = std::sin(a);
        Crv->Points[3][i] = 0.1 * i * i;
    }
    // The periodic curve repeats its first 4 - 1 points at the end, so the knots are made for 6 +
    // 4 - 1 = 9 points.
    BspKnotUniformPeriodic(6 + 4 - 1, 4, Crv->KnotVector);
    IPObjectStruct *C = IPGenCRVObject(Crv);
    IPObjectStruct *M = IPCoerceObjectTo(C, IP_OBJ_MULTIVAR);
    ASSERT_TRUE(M != nullptr && IP_IS_MVAR_OBJ(M));
    const MvarMVStruct *MV = M->U.MultiVars;
    EXPECT_EQ(MV->Dim, 1);
    EXPECT_TRUE(MV->Periodic[0]);
    double t0, t1, m0, m1;
    CagdCrvDomain(Crv, &t0, &t1);
    ASSERT_TRUE(MvarMVDomain(MV, &m0, &m1, 0));
    // Compared exactly, not within a tolerance: the domain must carry over without any rescaling.
    EXPECT_EQ(m0, t0);
    EXPECT_EQ(m1, t1);
    for (int k = 0; k <= 12; k++) {
        // Thirteen parameters including both ends of the domain. The multivariate's values start
        // with the weight slot, so m[c + 1] belongs to p[c].
        double p[3], t = t0 + (t1 - t0) * k / 12.0, m[CAGD_MAX_PT_SIZE];
        ASSERT_TRUE(CagdCrvEvalE3(Crv, t, p));
        ASSERT_NE(MvarMVEvalToData(MV, &t, m), nullptr);
        for (int c = 0; c < 3; c++)
            EXPECT_NEAR(m[c + 1], p[c], 1e-12) << k;
    }
    /* A multivariate of one dimension is no surface. */
    EXPECT_EQ(IPCoerceObjectTo(M, IP_OBJ_SURFACE), nullptr);
    // The refused coercion above must have left M usable for this way back.
    IPObjectStruct *Back = IPCoerceObjectTo(M, IP_OBJ_CURVE);
    ASSERT_TRUE(Back != nullptr && IP_IS_CRV_OBJ(Back));
    EXPECT_TRUE(Back->U.Crvs->Periodic);
    // The length counts the 6 distinct points, not the 9 that include the repeated ones.
    EXPECT_EQ(Back->U.Crvs->Length, 6);
    IPFreeObject(Back);
    IPFreeObject(M);
    IPFreeObject(C);
}

TEST(CoerceKinds, EveryRecordOfAChainIsConverted)
{
    CagdSrfStruct *A = BzrSrfNew(2, 2, CAGD_PT_E3_TYPE), *B = BzrSrfNew(2, 2, CAGD_PT_E3_TYPE);
    for (int i = 0; i < 4; i++) {
        // i % 2 runs along x and i / 2 along y, so A covers x from 0 to 1 and B covers x from 1 to
        // 2. For i = 3 the corners are (1, 1) and (2, 1).
        A->Points[1][i] = i % 2;
        A->Points[2][i] = i / 2;
        B->Points[1][i] = 1 + i % 2;
        B->Points[2][i] = i / 2;
    }
    // The object made from A holds both surfaces and frees them at the end, which is why the
    // trimmed surface further down is built on a copy of B.
    A->Pnext = B;
    IPObjectStruct *S = IPGenSRFObject(A);
    IPObjectStruct *M = IPCoerceObjectTo(S, IP_OBJ_MULTIVAR);
    ASSERT_TRUE(M != nullptr && M->U.MultiVars->Pnext != nullptr);
    // Exactly two records: the chain is neither cut short nor extended.
    EXPECT_EQ(M->U.MultiVars->Pnext->Pnext, nullptr);
    IPObjectStruct *T = IPCoerceObjectTo(S, IP_OBJ_TRIVAR);
    ASSERT_TRUE(T != nullptr && T->U.Trivars->Pnext != nullptr);
    /* Both patches in one model, sharing the edge x = 1. */
    IPObjectStruct *Mdl = IPCoerceObjectTo(S, IP_OBJ_MODEL);
    ASSERT_TRUE(Mdl != nullptr && IP_IS_MODEL_OBJ(Mdl));
    int Segs = 0, Shared = 0;
    for (const MdlTrimSegStruct *s = Mdl->U.Mdls->TrimSegList; s != nullptr; s = s->Pnext, Segs++)
        Shared += s->SrfSecond != nullptr;
    // Two patches with four edges each give 8, and the common edge is stored once, which leaves 7.
    EXPECT_EQ(Segs, 7);
    // Only a segment with a second surface joins two patches; the other six are outer boundary.
    EXPECT_EQ(Shared, 1);
    /* A trimmed surface without loops is bounded by its edges. */
    IPObjectStruct *TS = IPGenTRIMSRFObject(TrimSrfNew(CagdSrfCopy(B), nullptr, true));
    IPObjectStruct *TMdl = IPCoerceObjectTo(TS, IP_OBJ_MODEL);
    ASSERT_TRUE(TMdl != nullptr && IP_IS_MODEL_OBJ(TMdl));
    Segs = 0;
    for (const MdlTrimSegStruct *s = TMdl->U.Mdls->TrimSegList; s != nullptr; s = s->Pnext)
        Segs++;
    // With no neighbour to share an edge, the single patch keeps all four.
    EXPECT_EQ(Segs, 4);
    for (IPObjectStruct *o : {M, T, Mdl, TMdl, TS, S})
        IPFreeObject(o);
}

} // namespace

// Runs a table of small conversions, each with its expected kind and coordinates. To add a case,
// supply a maker, a target and the wanted values; the loop does the freeing.
TEST(CoerceKinds, PointsVectorsAndControlPointsConvertAmongThemselves)
{
    struct Case {
        const char *Name;
        // A function rather than an object, so each case gets a fresh input that the loop can
        // free. The lambdas in the table must capture nothing to convert to this pointer type.
        IPObjectStruct *(*Make)();
        int Target;
        IPObjType Kind; /* IP_OBJ_UNDEF: refused. */
        double Want[4]; /* x, y, z; control points: weight first. */
    };
    // Shared by three cases. The weight 2 divides the rest, so (2, 4, 6) becomes the point (1, 2,
    // 3), while the control point case keeps all four numbers undivided.
    static IPObjectStruct *(*const P3)() = [] {
        CagdRType C[CAGD_MAX_PT_SIZE] = {2, 2, 4, 6};
        return IPGenCTLPTObject(CAGD_PT_P3_TYPE, C);
    };
    const Case Cases[] = {
        {"P3 to point", P3, IP_OBJ_POINT, IP_OBJ_POINT, {1, 2, 3}},
        {"P3 to vector", P3, IP_OBJ_VECTOR, IP_OBJ_VECTOR, {1, 2, 3}},
        {"E2 to point",
         [] {
             // The type is not rational, so the 0 in the weight slot must not be divided by. The
             // missing z becomes 0.
             CagdRType C[CAGD_MAX_PT_SIZE] = {0, 1.5, -2};
             return IPGenCTLPTObject(CAGD_PT_E2_TYPE, C);
         },
         IP_OBJ_POINT,
         IP_OBJ_POINT,
         {1.5, -2, 0}},
        {"E1 to point",
         [] {
             CagdRType C[CAGD_MAX_PT_SIZE] = {0, 7};
             return IPGenCTLPTObject(CAGD_PT_E1_TYPE, C);
         },
         IP_OBJ_POINT,
         IP_OBJ_POINT,
         {7, 0, 0}},
        {"P1 to vector",
         [] {
             // Weight 4 and coordinate 2 give x = 2 / 4 = 0.5; the absent coordinates become 0.
             CagdRType C[CAGD_MAX_PT_SIZE] = {4, 2};
             return IPGenCTLPTObject(CAGD_PT_P1_TYPE, C);
         },
         IP_OBJ_VECTOR,
         IP_OBJ_VECTOR,
         {0.5, 0, 0}},
        {"vector to point", [] { return IPGenVECObject(1, -1, 2); }, IP_OBJ_POINT, IP_OBJ_POINT, {1, -1, 2}},
        {"point to vector", [] { return IPGenPTObject(3, 4, 5); }, IP_OBJ_VECTOR, IP_OBJ_VECTOR, {3, 4, 5}},
        {"point to control point", [] { return IPGenPTObject(3, 4, 5); }, IP_OBJ_CTLPT, IP_OBJ_CTLPT, {1, 3, 4, 5}},
        {"P3 to control point", P3, IP_OBJ_CTLPT, IP_OBJ_CTLPT, {2, 2, 4, 6}},
        {"zero weight to point",
         [] {
             // A zero weight has no Euclidean point to divide out, so a null result is expected
             // instead of infinities.
             CagdRType C[CAGD_MAX_PT_SIZE] = {0, 1, 2, 3};
             return IPGenCTLPTObject(CAGD_PT_P3_TYPE, C);
         },
         IP_OBJ_POINT,
         IP_OBJ_UNDEF,
         {}},
    };
    for (const Case &c : Cases) {
        IPObjectStruct *In = c.Make(), *Out = IPCoerceObjectTo(In, c.Target);
        if (c.Kind == IP_OBJ_UNDEF) {
            EXPECT_EQ(Out, nullptr) << c.Name;
        } else {
            ASSERT_NE(Out, nullptr) << c.Name;
            ASSERT_EQ(Out->ObjType, c.Kind) << c.Name;
            // The three kinds keep their numbers in different union members, so the kind must be
            // asserted before this pointer is chosen.
            const double *Got = c.Kind == IP_OBJ_POINT    ? Out->U.Pt
                                : c.Kind == IP_OBJ_VECTOR ? Out->U.Vec
                                                          : Out->U.CtlPt.Coords;
            // Control points compare the weight slot too: a plain point must arrive with 1 there,
            // as in {1, 3, 4, 5}.
            for (int i = 0; i < (c.Kind == IP_OBJ_CTLPT ? 4 : 3); i++)
                EXPECT_DOUBLE_EQ(Got[i], c.Want[i]) << c.Name << " " << i;
            if (c.Kind == IP_OBJ_CTLPT) { /* A point comes as E3, a control point keeps its type. */
                EXPECT_EQ(Out->U.CtlPt.PtType, In->ObjType == IP_OBJ_CTLPT ? In->U.CtlPt.PtType : CAGD_PT_E3_TYPE);
            }
            IPFreeObject(Out);
        }
        // Refused inputs are freed here as well, since a failed coercion does not consume them.
        IPFreeObject(In);
    }
}
