/* Scalar splits of curves, surfaces and multivariates, merged back: the  */
/* round trip is the identity, and the scalars hold the coordinates.      */
#include <gtest/gtest.h>

#include <cmath>

#include "vorn/bsp_lib.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/freeform_records.h"
#include "vorn/lib_errors.h"
#include "vorn/mvar_lib.h"
#include "vorn/symb_lib.h"

namespace {

// Index 0 holds the weights, so the loop starts there only for rational types. The weights 1.0,
// 1.1, 1.2 and so on stay positive, and adding c to the sine's argument gives each axis its own
// values, so a swap of axes in a split or merge would show.
void Fill(CagdRType *const *Points, CagdPointType PType, int n)
{
    for (int c = CAGD_IS_RATIONAL_PT(PType) ? 0 : 1; c <= CAGD_NUM_OF_PT_COORD(PType); c++)
        for (int i = 0; i < n; i++)
            Points[c][i] = c == 0 ? 1.0 + 0.1 * i : std::sin(1.3 * i + c);
}

TEST(SymbScalars, CurvesAndSurfacesSplitAndMergeBack)
{
    for (CagdPointType PT : {CAGD_PT_E1_TYPE, CAGD_PT_E2_TYPE, CAGD_PT_P2_TYPE, CAGD_PT_E3_TYPE, CAGD_PT_P3_TYPE}) {
        CagdCrvStruct *Crv = BspPeriodicCrvNew(6, 3, 1, PT);
        // Order 3 makes 2 control points wrap round, so the knots are laid out for 6 + 2 = 8
        // points.
        BspKnotUniformPeriodic(6 + 2, 3, Crv->KnotVector);
        Fill(Crv->Points, PT, 6);
        CagdCrvStruct *S[4];
        SymbCrvSplitScalar(Crv, &S[0], &S[1], &S[2], &S[3]);
        const int n = CAGD_NUM_OF_PT_COORD(PT);
        EXPECT_EQ(S[0] != nullptr, CAGD_IS_RATIONAL_PT(PT) != 0);
        for (int c = 0; c < 4; c++) {
            // Slot 0 is filled for a rational curve only, slots 1 to n for its coordinates: E2
            // fills 1 and 2, P2 fills 0, 1 and 2.
            EXPECT_EQ(S[c] != nullptr, c == 0 ? CAGD_IS_RATIONAL_PT(PT) != 0 : c <= n) << PT << " " << c;
            if (S[c] == nullptr)
                continue;
            EXPECT_EQ(S[c]->PType, CAGD_PT_E1_TYPE);
            EXPECT_TRUE(S[c]->Periodic);
            // A scalar keeps its values in Points[1] whichever axis it came from, the weights
            // included.
            for (int i = 0; i < 6; i++)
                EXPECT_EQ(S[c]->Points[1][i], Crv->Points[c][i]);
        }
        // Empty slots go in as null, so the merge must recover the point type from which slots are
        // set. Tolerance 0.0 demands bit-equal values.
        CagdCrvStruct *Back = SymbCrvMergeScalar(S[0], S[1], S[2], S[3]);
        EXPECT_TRUE(CagdCrvsSame(Back, Crv, 0.0)) << PT;
        for (CagdCrvStruct *c : {S[0], S[1], S[2], S[3], Back, Crv})
            CagdCrvFree(c);

        CagdSrfStruct *Srf = BspSrfNew(4, 3, 3, 2, PT);
        BspKnotUniformOpen(4, 3, Srf->UKnotVector);
        BspKnotUniformOpen(3, 2, Srf->VKnotVector);
        // 12 is the whole 4 by 3 control mesh.
        Fill(Srf->Points, PT, 12);
        CagdSrfStruct *T[4];
        SymbSrfSplitScalar(Srf, &T[0], &T[1], &T[2], &T[3]);
        CagdSrfStruct *SBack = SymbSrfMergeScalar(T[0], T[1], T[2], T[3]);
        EXPECT_TRUE(CagdSrfsSame(SBack, Srf, 0.0)) << PT;
        for (CagdSrfStruct *s : {T[0], T[1], T[2], T[3], SBack, Srf})
            CagdSrfFree(s);
    }
}

// The error handler receives no user data, so the count has to live outside the test.
int Errors = 0;
// Returns to its caller, which lets a refused merge carry on and give back null.
void Count(int)
{
    Errors++;
}

TEST(SymbScalars, MergesOfDifferentGeometriesAreRefused)
{
    CagdCrvStruct *A = BspCrvNew(4, 3, CAGD_PT_E1_TYPE), *B = BspCrvNew(4, 3, CAGD_PT_E1_TYPE),
                  *C = BzrCrvNew(4, CAGD_PT_E1_TYPE), *E2 = BspCrvNew(4, 3, CAGD_PT_E2_TYPE);
    // A and B share length, order and point type and differ in their knots alone, so the first
    // refusal can come only from the knot comparison.
    BspKnotUniformOpen(4, 3, A->KnotVector);
    BspKnotUniformFloat(4, 3, B->KnotVector);
    BspKnotUniformOpen(4, 3, E2->KnotVector);
    VornLibFatalErrorFuncType Old = SymbSetFatalErrorFunc(Count);
    Errors = 0;
    EXPECT_EQ(SymbCrvMergeScalar(nullptr, A, B, nullptr), nullptr); /* Other knots. */
    EXPECT_EQ(SymbCrvMergeScalar(nullptr, A, C, nullptr), nullptr); /* Other kind. */
    EXPECT_EQ(SymbCrvMergeScalar(nullptr, A, E2, nullptr), nullptr); /* Not a scalar. */
    EXPECT_EQ(SymbCrvMergeScalar(nullptr, A, nullptr, A), nullptr); /* Z without Y. */
    // Weights with no X coordinate make no point type.
    EXPECT_EQ(SymbCrvMergeScalar(A, nullptr, nullptr, nullptr), nullptr);
    // One report for each of the five refused merges.
    EXPECT_EQ(Errors, 5);
    // The handler is process-wide; left in place, it would swallow fatal errors of later tests.
    SymbSetFatalErrorFunc(Old);
    for (CagdCrvStruct *c : {A, B, C, E2})
        CagdCrvFree(c);
}

TEST(SymbScalars, MultivariatesSplitMergeAndReportDomains)
{
    const int Lengths[3] = {3, 4, 2}, Orders[3] = {3, 2, 2};
    MvarMVStruct *MV = MvarBspMVNew(3, Lengths, Orders, CAGD_PT_P3_TYPE);
    BspKnotUniformOpen(3, 3, MV->KnotVectors[0]);
    BspKnotUniformOpen(4, 2, MV->KnotVectors[1]);
    // Length 2 and order 2 need four knots; the doubled ends -1.5 and 2.5 give a domain that does
    // not start at 0.
    for (int i = 0; i < 4; i++)
        MV->KnotVectors[2][i] = i < 2 ? -1.5 : 2.5;
    Fill(MV->Points, MV->PType, MvarMVNumCtlPts(MV));
    MvarMVStruct *S[MVAR_MAX_SCALARS];
    MvarMVSplitScalar(MV, S);
    // P3 fills slots 0 to 3, and the slots above must be null.
    for (int c = 0; c < MVAR_MAX_SCALARS; c++)
        EXPECT_EQ(S[c] != nullptr, c <= 3) << c;
    MvarMVStruct *Back = MvarMVMergeScalar(S);
    ASSERT_NE(Back, nullptr);
    EXPECT_EQ(Back->PType, CAGD_PT_P3_TYPE);
    for (int c = 0; c <= 3; c++)
        for (int i = 0; i < MvarMVNumCtlPts(MV); i++)
            EXPECT_EQ(Back->Points[c][i], MV->Points[c][i]);
    CagdRType Min[3], Max[3], m, M;
    // Direction -1 fills the arrays for all three axes; a direction from 0 up writes a single
    // pair.
    ASSERT_TRUE(MvarMVDomain(MV, Min, Max, -1));
    // The second axis has 4 points of order 2, hence open knots 0, 0, 1, 2, 3, 3 and the domain
    // [0, 3].
    const CagdRType Want[3][2] = {{0, 1}, {0, 3}, {-1.5, 2.5}};
    for (int d = 0; d < 3; d++) {
        EXPECT_EQ(Min[d], Want[d][0]);
        EXPECT_EQ(Max[d], Want[d][1]);
        ASSERT_TRUE(MvarMVDomain(MV, &m, &M, d));
        EXPECT_EQ(m, Want[d][0]);
        EXPECT_EQ(M, Want[d][1]);
    }
    for (int c = 0; c < MVAR_MAX_SCALARS; c++)
        MvarMVFree(S[c]);
    MvarMVFree(Back);
    MvarMVFree(MV);
}

} // namespace
