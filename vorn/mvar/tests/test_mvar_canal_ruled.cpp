/* Canal and ruled surfaces meeting, and curves compared, against closed
 * forms: two crossing pipes, two crossing planes, overlapping segments. */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/symb_ff_inter.h"

namespace canal_ruled_tests {

// A linear Bezier curve from A to B, which the caller frees. Euclidean point types lie two apart,
// so one number gives E1 and three give E3. B needs at least as many numbers as A. Equal
// one-number ends make a constant function, used below as a pipe radius.
CagdCrvStruct *Segment(const std::vector<double> &A, const std::vector<double> &B)
{
    const int Dim = static_cast<int>(A.size());
    CagdCrvStruct *C = BzrCrvNew(2, static_cast<CagdPointType>(CAGD_PT_E1_TYPE + 2 * (Dim - 1)));
    for (int c = 0; c < Dim; c++) {
        C->Points[c + 1][0] = A[c];
        C->Points[c + 1][1] = B[c];
    }
    return C;
}

// Length of a Pnext-linked list, 0 for null.
int Count(const CagdCrvStruct *C)
{
    int n = 0;
    for (; C != nullptr; C = C->Pnext)
        n++;
    return n;
}

TEST(SymbCanalRuled, CrossingPipesMeetInTheirSteinmetzCurves)
{
    /* Radius-0.5 pipes along x and y: y^2 + z^2 = x^2 + z^2 = 1/4. */
    CagdCrvStruct *X = Segment({-1, 0, 0}, {1, 0, 0}), *Y = Segment({0, -1, 0}, {0, 1, 0}), *R = Segment({0.5}, {0.5});
    CagdCrvStruct *E1, *E2, *C = SymbRingRingIntersection(X, R, Y, R, 0.05, &E1, &E2);
    ASSERT_NE(C, nullptr);
    EXPECT_EQ(Count(C), Count(E1));
    EXPECT_EQ(Count(C), Count(E2));
    // On both pipes x^2 = y^2 = 1/4 - z^2, so |x| peaks at 0.5 where z = 0. The maximum shows that
    // the curves reach that far, and is checked more loosely because sampled points may miss the
    // peak itself.
    double XMax = 0;
    int n = 0;
    // The three lists run in step: point i of c, s and t describes the same place in space, on the
    // first spine and on the second. For example (0.3, 0.3, 0.4) belongs to s = t = 0.65.
    for (const CagdCrvStruct *c = C, *s = E1, *t = E2; c != nullptr; c = c->Pnext, s = s->Pnext, t = t->Pnext) {
        ASSERT_EQ(c->PType, CAGD_PT_E3_TYPE);
        ASSERT_EQ(c->Length, s->Length);
        for (int i = 0; i < c->Length; i++, n++) {
            const double x = c->Points[1][i], y = c->Points[2][i], z = c->Points[3][i];
            EXPECT_NEAR(y * y + z * z, 0.25, 1e-6);
            EXPECT_NEAR(x * x + z * z, 0.25, 1e-6);
            /* The rings through the point: x = 2s - 1, y = 2t - 1. */
            EXPECT_NEAR(s->Points[1][i], (x + 1) / 2, 1e-6);
            EXPECT_NEAR(t->Points[1][i], (y + 1) / 2, 1e-6);
            XMax = std::max(XMax, std::fabs(x));
        }
    }
    // Guards against a result with too few points to make the checks above meaningful.
    EXPECT_GT(n, 50);
    EXPECT_NEAR(XMax, 0.5, 1e-3);
    CagdCrvFreeList(C);
    CagdCrvFreeList(E1);
    CagdCrvFreeList(E2);
    /* The zero-set function: 16 * 256^2 (x^2 - y^2)^2 at x = 2s - 1, y = 2t - 1. */
    CagdSrfStruct *F = SymbRingRingZeroSetFunc(X, R, Y, R);
    ASSERT_NE(F, nullptr);
    // Steps of 0.125 are exact in binary, so the loops do reach 1.
    for (double s = 0; s <= 1; s += 0.125)
        for (double t = 0; t <= 1; t += 0.125) {
            CagdRType V[CAGD_MAX_PT_SIZE];
            CagdSrfEvalToData(F, s, t, V);
            const double x = 2 * s - 1, y = 2 * t - 1;
            // Being a square, the function touches zero on x = y and x = -y without changing sign.
            // At s = 1, t = 0.5 it is 1048576, so the tolerance is about 1e-12 relative to the
            // largest values.
            EXPECT_NEAR(V[1], 1048576 * (x * x - y * y) * (x * x - y * y), 1e-6);
        }
    CagdSrfFree(F);
    /* Pipes apart: no curves; rational spines are refused. */
    CagdCrvStruct *Far = Segment({0, -1, 3}, {0, 1, 3}), *Rat = CagdCoerceCrvTo(X, CAGD_PT_P3_TYPE, false);
    // The spines are 3 apart and the radii add up to 1. The parameter list must come back null
    // too, not left over from the call above.
    EXPECT_EQ(SymbRingRingIntersection(X, R, Far, R, 0.01, &E1, &E2), nullptr);
    EXPECT_EQ(E1, nullptr);
    EXPECT_EQ(SymbRingRingIntersection(Rat, R, Y, R, 0.01, &E1, &E2), nullptr);
    EXPECT_EQ(SymbRingRingZeroSetFunc(Rat, R, Y, R), nullptr);
    for (CagdCrvStruct *c : {X, Y, R, Far, Rat})
        CagdCrvFree(c);
}

// The second parameter of each surface runs along the ruling, from the first curve of its pair to
// the second. On the common line x = 0.25 gives s = 0.625 on the first surface, and z = 0 gives
// 0.5 along the rulings of the second. The point y = 0.5 therefore has parameters (0.625, 0.75)
// and (0.75, 0.5).
TEST(SymbCanalRuled, RuledPlanesMeetInTheirLine)
{
    /* z = 0 ruled along y at x = 2s - 1; x = .25 ruled along z at y = 2t - 1. */
    CagdCrvStruct *C1 = Segment({-1, -1, 0}, {1, -1, 0}), *C2 = Segment({-1, 1, 0}, {1, 1, 0}),
                  *C3 = Segment({0.25, -1, -1}, {0.25, 1, -1}), *C4 = Segment({0.25, -1, 1}, {0.25, 1, 1});
    CagdCrvStruct *E1, *E2, *C = SymbRuledRuledIntersection(C1, C2, C3, C4, 0.01, &E1, &E2);
    ASSERT_NE(C, nullptr);
    EXPECT_EQ(C->Pnext, nullptr);
    ASSERT_EQ(C->Length, E1->Length);
    ASSERT_EQ(C->Length, E2->Length);
    // Starts outside [-1, 1] so that any point replaces both; the final range shows that the line
    // spans the whole width.
    double YMin = 9, YMax = -9;
    for (int i = 0; i < C->Length; i++) {
        const double y = C->Points[2][i];
        EXPECT_NEAR(C->Points[1][i], 0.25, 1e-9);
        EXPECT_NEAR(C->Points[3][i], 0, 1e-9);
        EXPECT_NEAR(E1->Points[1][i], 0.625, 1e-9);
        EXPECT_NEAR(E1->Points[2][i], (y + 1) / 2, 1e-9);
        EXPECT_NEAR(E2->Points[1][i], (y + 1) / 2, 1e-9);
        EXPECT_NEAR(E2->Points[2][i], 0.5, 1e-9);
        YMin = std::min(YMin, y);
        YMax = std::max(YMax, y);
    }
    EXPECT_NEAR(YMin, -1, 1e-9);
    EXPECT_NEAR(YMax, 1, 1e-9);
    for (CagdCrvStruct *c : {C, E1, E2})
        CagdCrvFreeList(c);
    /* Rulings s and t are coplanar where [C2 - C1, C4 - C3, C3 - C1] = 5 - 8 s. */
    CagdSrfStruct *F = SymbRuledRuledZeroSetFunc(C1, C2, C3, C4);
    ASSERT_NE(F, nullptr);
    for (double s = 0; s <= 1; s += 0.25)
        for (double t = 0; t <= 1; t += 0.25) {
            CagdRType V[CAGD_MAX_PT_SIZE];
            CagdSrfEvalToData(F, s, t, V);
            // C2 - C1 = (0, 2, 0) and C4 - C3 = (0, 0, 2) have cross product (4, 0, 0), and C3 -
            // C1 has x = 1.25 - 2s, hence 5 - 8s whatever t is. It vanishes at s = 0.625, the
            // parameter found above.
            EXPECT_NEAR(V[1], 5 - 8 * s, 1e-12);
        }
    CagdSrfFree(F);
    for (CagdCrvStruct *c : {C1, C2, C3, C4})
        CagdCrvFree(c);
}

TEST(SymbCrvsCompare, CodesAndCommonArcs)
{
    // A cubic that crosses itself at (0, 6/7), so one point there has two parameters and nearness
    // alone does not settle which one matches.
    CagdCrvStruct *Loop = BzrCrvNew(4, CAGD_PT_E2_TYPE);
    const double LX[4] = {-1, 2, -2, 1}, LY[4] = {0, 2, 2, 0};
    for (int i = 0; i < 4; i++) {
        Loop->Points[1][i] = LX[i];
        Loop->Points[2][i] = LY[i];
    }
    CagdCrvStruct *Raised = CagdCrvDegreeRaiseN(Loop, 6);
    struct Case {
        const char *Name;
        CagdCrvStruct *A, *B;
        SymbCrvsCompareType Code;
        // Start and end of the common arc on A, then on B. For the overlapping pair A is x = 2t
        // and B is x = 1 + 2t, so the shared [1, 2] is 0.5 to 1 on A and 0 to 0.5 on B. A reversed
        // B gives a falling range, 1 to 0. A curve lying wholly inside a longer one still counts
        // as overlapping, and sharing a single point counts as apart.
        double Want[4];
    } Cases[] = {
        {"overlapping", Segment({0, 0}, {2, 0}), Segment({1, 0}, {3, 0}), SYMB_CRVS_OVERLAP, {0.5, 1, 0, 0.5}},
        {"reversed", Segment({0, 0}, {2, 0}), Segment({2, 0}, {0, 0}), SYMB_CRVS_SAME, {0, 1, 1, 0}},
        {"part of the other",
         Segment({0.5, 0}, {1.5, 0}),
         Segment({0, 0}, {2, 0}),
         SYMB_CRVS_OVERLAP,
         {0, 1, 0.25, 0.75}},
        {"crossing", Segment({0, 0}, {2, 2}), Segment({0, 2}, {2, 0}), SYMB_CRVS_APART, {0, 0, 0, 0}},
        {"parallel", Segment({0, 0}, {2, 0}), Segment({0, 1}, {2, 1}), SYMB_CRVS_APART, {0, 0, 0, 0}},
        {"touching ends", Segment({0, 0}, {1, 0}), Segment({1, 0}, {2, 1}), SYMB_CRVS_APART, {0, 0, 0, 0}},
    };
    for (Case &c : Cases) {
        // Left unset on purpose: for curves that are apart the comparison itself has to write the
        // four zeros.
        CagdRType V[4];
        EXPECT_EQ(SymbCrvsCompare(c.A, c.B, 1e-6, &V[0], &V[1], &V[2], &V[3]), c.Code) << c.Name;
        for (int k = 0; k < 4; k++)
            EXPECT_NEAR(V[k], c.Want[k], 1e-9) << c.Name << " " << k;
        // The table's segments are made afresh for each row, so each row frees its own pair.
        CagdCrvFree(c.A);
        CagdCrvFree(c.B);
    }
    /* The same loop of a higher degree (another representation). */
    CagdRType V[4];
    EXPECT_EQ(SymbCrvsCompare(Loop, Raised, 1e-6, &V[0], &V[1], &V[2], &V[3]), SYMB_CRVS_SAME);
    // Raising the degree changes the control points but not the parametrization, so both ranges
    // are the full 0 to 1 in the same direction.
    EXPECT_NEAR(V[0], 0, 1e-9);
    EXPECT_NEAR(V[1], 1, 1e-9);
    EXPECT_NEAR(V[2], 0, 1e-9);
    EXPECT_NEAR(V[3], 1, 1e-9);
    // A missing curve or a zero tolerance gives the code for apart, even for curves that were the
    // same just above.
    EXPECT_EQ(SymbCrvsCompare(Loop, nullptr, 1e-6, &V[0], &V[1], &V[2], &V[3]), SYMB_CRVS_APART);
    EXPECT_EQ(SymbCrvsCompare(Loop, Raised, 0, &V[0], &V[1], &V[2], &V[3]), SYMB_CRVS_APART);
    CagdCrvFree(Loop);
    CagdCrvFree(Raised);
}

} // namespace canal_ruled_tests
