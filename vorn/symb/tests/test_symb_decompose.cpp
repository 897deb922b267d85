/* Decomposition of polynomial curves: every answer composes back to the
 * input, and curves of prime degree or without an inner factor give none. */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/symb_curves.h"

namespace decompose_tests {

CagdCrvStruct *Bezier(const std::vector<std::vector<double>> &Pts, CagdPointType PType)
{
    CagdCrvStruct *C = BzrCrvNew(static_cast<int>(Pts.size()), PType);
    for (size_t i = 0; i < Pts.size(); i++)
        for (size_t c = 0; c < Pts[i].size(); c++)
            C->Points[c + 1][i] = Pts[i][c];
    if (CAGD_IS_RATIONAL_PT(PType))
        std::fill(C->Points[0], C->Points[0] + C->Length, 1.0);
    return C;
}

double Deviation(const CagdCrvStruct *A, const CagdCrvStruct *B)
{
    double Max = 0.0;
    for (int i = 0; i <= 200; i++) {
        CagdRType Ra[CAGD_MAX_PT_SIZE], Rb[CAGD_MAX_PT_SIZE];
        CagdCrvEvalToData(A, i / 200.0, Ra);
        CagdCrvEvalToData(B, i / 200.0, Rb);
        for (int c = 1; c <= CAGD_NUM_OF_PT_COORD(A->PType); c++)
            Max = std::max(Max, std::fabs(Ra[c] - Rb[c]));
    }
    return Max;
}

TEST(SymbDecompose, CompositionsComeApartIntoLowerDegrees)
{
    /* Q(t) = (2t, 4t - 4t^2) after t -> t^2, and a planar cubic after a */
    /* quadratic that is not monotone over [0, 1].                         */
    CagdCrvStruct *Q = Bezier({{0, 0}, {1, 2}, {2, 0}}, CAGD_PT_E2_TYPE),
                  *Sq = Bezier({{0}, {0}, {1}}, CAGD_PT_E1_TYPE),
                  *Cubic = Bezier({{0, 1, 0}, {1, -2, 3}, {3, 1, -1}, {-1, 2, 2}}, CAGD_PT_E3_TYPE),
                  *Bump = Bezier({{0.2}, {1.4}, {0.1}}, CAGD_PT_E1_TYPE);
    for (auto [A, B] : {std::pair{Q, Sq}, std::pair{Cubic, Bump}}) {
        CagdCrvStruct *C = SymbComposeCrvCrv(A, B);
        ASSERT_NE(C, nullptr);
        CagdCrvStruct *D = SymbDecomposeCrvCrv(C);
        ASSERT_NE(D, nullptr);
        ASSERT_NE(D->Pnext, nullptr);
        EXPECT_EQ(D->Pnext->Pnext, nullptr);
        EXPECT_LT(D->Order, C->Order);
        EXPECT_LT(D->Pnext->Order, C->Order);
        EXPECT_EQ(D->Pnext->PType, CAGD_PT_E1_TYPE);
        CagdCrvStruct *Back = SymbComposeCrvCrv(D, D->Pnext);
        EXPECT_LT(Deviation(Back, C), 1e-10);
        CagdCrvFree(Back);
        CagdCrvFreeList(D);
        CagdCrvFree(C);
    }
    for (CagdCrvStruct *C : {Q, Sq, Cubic, Bump})
        CagdCrvFree(C);
}

TEST(SymbDecompose, CurvesWithoutADecompositionGiveNone)
{
    /* Degree 3 is prime; this quartic's t^3 and t^1 terms do not fit one  */
    /* inner quadratic; a rational curve is not decomposed.                 */
    CagdCrvStruct *Cubic = Bezier({{0, 0}, {1, 2}, {2, -1}, {3, 1}}, CAGD_PT_E2_TYPE),
                  *Quartic = Bezier({{0, 0}, {1, 0.5}, {0, 2}, {2, 1}, {1, 3}}, CAGD_PT_E2_TYPE),
                  *Rational = Bezier({{0, 0}, {1, 1}, {2, 0}}, CAGD_PT_P2_TYPE);
    for (int i = 0; i < 3; i++)
        Rational->Points[0][i] = i == 1 ? 0.5 : 1.0;
    for (CagdCrvStruct *C : {Cubic, Quartic, Rational}) {
        EXPECT_EQ(SymbDecomposeCrvCrv(C), nullptr);
        CagdCrvFree(C);
    }
}

} // namespace decompose_tests
