/* Incremental construction: lines, arcs, fillets and parabolas as the   */
/* plane geometry says they are, and the steps' refusals.                */
#include <cmath>
#include <vector>

#include "cagd_test_util.h"
#include "vorn/cagd_inc_cnstrct.h"

using namespace cagd_test;

namespace {

struct Step {
    int Op;
    std::vector<double> P;
};

/* Runs the steps on a new construction; returns it (the caller frees). */
CagdCrvIncCnstrctStruct *Build(const std::vector<Step> &Steps, CagdCrvStruct **Crv = nullptr)
{
    CagdCrvIncCnstrctStruct *S = nullptr;
    CagdCrvIncCnstrct(0, nullptr, 0, &S);
    for (const Step &s : Steps) {
        CagdCrvStruct *c = CagdCrvIncCnstrct(s.Op, s.P.data(), static_cast<int>(s.P.size()), &S);
        if (c != nullptr && Crv != nullptr)
            *Crv = c;
        else
            CagdCrvFree(c);
    }
    return S;
}

/* Largest |dist(C(t), O) - R| over samples of the curve's domain part [a, b]. */
double RadialError(const CagdCrvStruct *Crv, double a, double b, double Ox, double Oy, double R)
{
    double Worst = 0, P[3];
    for (int i = 0; i <= 200; i++) {
        CagdCrvEvalE3(Crv, a + (b - a) * i / 200, P);
        Worst = std::fmax(Worst, std::fabs(std::hypot(P[0] - Ox, P[1] - Oy) - R));
    }
    return Worst;
}

TEST(CagdIncCnstrct, LinesArcsAndParabolasAreTheirShapes)
{
    CagdCrvStruct *Sq = nullptr;
    CagdCrvIncCnstrctStruct *S = Build({{1, {0, 0}}, {2, {2}}, {3, {2}}, {4, {-2, 0}}, {20, {1}}, {19, {1, 2}}}, &Sq);
    ASSERT_NE(Sq, nullptr);
    EXPECT_EQ(CagdCrvIncCnstrctSize(S), 4);
    EXPECT_EQ(Sq->PType, CAGD_PT_E2_TYPE);
    double t0, t1, P[3];
    CagdCrvDomain(Sq, &t0, &t1);
    EXPECT_EQ(t0, 0);
    EXPECT_EQ(t1, 4);
    const double Corners[5][2] = {{0, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}};
    for (int k = 0; k <= 4; k++) {
        CagdCrvEvalE3(Sq, k, P);
        EXPECT_NEAR(P[0], Corners[k][0], 1e-12);
        EXPECT_NEAR(P[1], Corners[k][1], 1e-12);
    }
    CagdCrvFree(Sq);
    CagdCrvIncCnstrctFree(S);

    /* A tangent half turn of radius 1, then a tangent arc back to the start: */
    /* the unit circle.                                                       */
    CagdCrvStruct *Circ = nullptr;
    S = Build({{1, {1, 0}}, {12, {0, 1}}, {11, {1, 180}}, {9, {1, 0}}, {19, {0, 3}}}, &Circ);
    ASSERT_NE(Circ, nullptr);
    EXPECT_EQ(Circ->PType, CAGD_PT_P2_TYPE);
    EXPECT_LT(RadialError(Circ, 0, 2, 0, 0, 1), 1e-12);
    CagdCrvEvalE3(Circ, 1, P);
    EXPECT_NEAR(P[0], -1, 1e-12);
    CagdCrvFree(Circ);
    CagdCrvIncCnstrctFree(S);

    /* Three-point arc and an arc about a centre. */
    CagdCrvStruct *Arcs = nullptr;
    S = Build({{1, {1, 0}}, {13, {0, 1, -1, 0}}, {15, {0, 0, -90}}, {19, {0, 0}}}, &Arcs);
    ASSERT_NE(Arcs, nullptr);
    EXPECT_LT(RadialError(Arcs, 0, 2, 0, 0, 1), 1e-12);
    CagdCrvEvalE3(Arcs, 0.5, P);
    EXPECT_NEAR(P[1], 1, 1e-12); /* Through (0, 1): the upper half first. */
    CagdCrvEvalE3(Arcs, 2, P);
    EXPECT_NEAR(P[0], 0, 1e-12); /* Then a clockwise quarter from (-1, 0) up to (0, 1). */
    EXPECT_NEAR(P[1], 1, 1e-12);
    CagdCrvFree(Arcs);
    CagdCrvIncCnstrctFree(S);

    /* A fillet of radius 0.5 rounds the corner at (2, 0): the arc is tangent */
    /* to both lines and keeps R (sqrt 2 - 1) away from the corner.           */
    CagdCrvStruct *F = nullptr;
    S = Build({{16, {0.5}}, {1, {0, 0}}, {1, {2, 0}}, {1, {2, 2}}, {19, {0, 2}}}, &F);
    ASSERT_NE(F, nullptr);
    EXPECT_EQ(CagdCrvIncCnstrctSize(S), 3);
    EXPECT_LT(RadialError(F, 1, 2, 1.5, 0.5, 0.5), 1e-12);
    double Closest = 1e9;
    for (int i = 0; i <= 3000; i++) {
        CagdCrvEvalE3(F, 3.0 * i / 3000, P);
        Closest = std::fmin(Closest, std::hypot(P[0] - 2, P[1]));
    }
    EXPECT_NEAR(Closest, 0.5 * (std::sqrt(2.0) - 1), 1e-6);
    CagdCrvFree(F);
    CagdCrvIncCnstrctFree(S);

    /* The tangent parabola from (0, 0) along +X to (2, 1): the quadratic   */
    /* whose middle point is equally far from both ends on the tangent.     */
    CagdCrvStruct *Par = nullptr;
    S = Build({{1, {0, 0}}, {12, {1, 0}}, {14, {2, 1}}, {19, {0, 0}}}, &Par);
    ASSERT_NE(Par, nullptr);
    double D[2][3];
    CagdCrvEvalDerivsE3(Par, 0, 1, D);
    EXPECT_NEAR(D[1][1], 0, 1e-12);
    CagdCrvEvalDerivsE3(Par, 1, 1, D);
    EXPECT_NEAR(D[1][0] * 1.0 - D[1][1] * 0.75, 0, 1e-12); /* Along (0.75, 1). */
    CagdCrvEvalE3(Par, 0.5, P);
    EXPECT_NEAR(P[0], 0.25 * 0 + 0.5 * 1.25 + 0.25 * 2, 1e-12);
    CagdCrvFree(Par);
    CagdCrvIncCnstrctFree(S);
}

TEST(CagdIncCnstrct, RefusedStepsAddNothingAndSayWhy)
{
    const std::vector<std::vector<Step>> Cases = {
        {{9, {1, 1}}}, /* No start point. */
        {{1, {0, 0}}, {9, {1, 1}}}, /* No tangent yet. */
        {{1, {0, 0}}, {1, {0, 0}}}, /* Zero length. */
        {{1, {0, 0}}, {13, {1, 1, 2, 2}}}, /* Collinear three-point arc. */
        {{1, {0, 0}}, {12, {1, 0}}, {14, {-1, 1}}}, /* Parabola end behind the tangent. */
        {{1, {0, 0}}, {2, {}}}, /* A number missing. */
        {{1, {0, 0}}, {30, {}}}, /* No such step. */
        {{16, {1.1}}, {1, {0, 0}}, {1, {1, 0}}, {1, {1, 1}}}, /* Fillet too large: the corner stays. */
    };
    for (size_t k = 0; k < Cases.size(); k++) {
        CagdCrvIncCnstrctStruct *S = Build(Cases[k]);
        EXPECT_NE(CagdCrvIncCnstrctError(S), nullptr) << "case " << k;
        EXPECT_LE(CagdCrvIncCnstrctSize(S), k == 7 ? 2 : 0) << "case " << k;
        CagdCrvIncCnstrctFree(S);
    }
    /* Removing segments, and a curve of nothing. */
    CagdCrvIncCnstrctStruct *S = Build({{1, {0, 0}}, {2, {1}}, {3, {1}}, {17, {1}}});
    EXPECT_EQ(CagdCrvIncCnstrctSize(S), 1);
    EXPECT_EQ(CagdCrvIncCnstrctError(S), nullptr);
    const double One[2] = {1, 0};
    CagdCrvIncCnstrct(17, One, 1, &S);
    EXPECT_EQ(CagdCrvIncCnstrctSize(S), 0);
    EXPECT_EQ(CagdCrvIncCnstrct(19, One, 2, &S), nullptr);
    EXPECT_NE(CagdCrvIncCnstrctError(S), nullptr);
    CagdCrvIncCnstrctFree(S);
}

} // namespace
