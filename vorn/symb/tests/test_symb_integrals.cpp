/* Arc lengths, enclosed areas, volumes and moments against their closed */
/* forms, and the refusals of bad input.                                 */
#include <gtest/gtest.h>

#include "symb_test_shapes.h"
#include "vorn/cagd_prim.h"
#include "vorn/lib_errors.h"
#include "vorn/symb_lib.h"

using namespace symb_test;

namespace {

/* Counts the kernel's reports of a scope. */
struct Reports {
    // Static because the handler is a lambda without captures, passed as a plain function pointer,
    // so it cannot reach an instance. All scopes therefore share one counter, and opening a second
    // scope inside another clears the outer one's count.
    static inline int Count = 0;
    VornLibFatalErrorFuncType Old;
    // The setter returns the handler it replaces, which is kept in Old. The new handler returns to
    // its caller, so a refused call still comes back and its result can be checked.
    Reports() : Old(SymbSetFatalErrorFunc([](int) { Count++; })) { Count = 0; }
    // Putting the old handler back here also covers an ASSERT that leaves the test early.
    ~Reports() { SymbSetFatalErrorFunc(Old); }
};

// Builds a planar curve from Euclidean points, rational when W is given. A Bezier curve has Order
// control points, so P needs at least that many and any beyond them are not read; W needs one
// weight per control point. The caller frees the result.
CagdCrvStruct *Poly2(CagdGeomType G, int Order, const std::vector<std::array<double, 2>> &P,
                     const std::vector<double> &W = {})
{
    CagdCrvStruct *C = G == CAGD_CBEZIER_TYPE ? BzrCrvNew(Order, W.empty() ? CAGD_PT_E2_TYPE : CAGD_PT_P2_TYPE)
                                              : BspCrvNew(static_cast<int>(P.size()), Order,
                                                          W.empty() ? CAGD_PT_E2_TYPE : CAGD_PT_P2_TYPE);
    if (G == CAGD_CBSPLINE_TYPE)
        BspKnotUniformOpen(C->Length, Order, C->KnotVector);
    for (int i = 0; i < C->Length; i++) {
        const double w = W.empty() ? 1.0 : W[i];
        // Only the rational point type has a weight row, so Points[0] is left alone for E2.
        if (!W.empty())
            C->Points[0][i] = w;
        // Coordinates are stored multiplied by the weight: the point (3, 4) with weight 2 is held
        // as 2, 6, 8.
        C->Points[1][i] = w * P[i][0];
        C->Points[2][i] = w * P[i][1];
    }
    return C;
}

// Order 2 makes the curve the polyline through its points. The last point repeats the first to
// close it, and the counter-clockwise run makes its area +1.
CagdCrvStruct *Square()
{
    return Poly2(CAGD_CBSPLINE_TYPE, 2, {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}});
}

/* y = x^2 over [0, 1], x = t. */
CagdCrvStruct *Parabola()
{
    // x = 0.5 * 2t(1 - t) + t^2 = t, and only the last point adds to y, giving t^2.
    return Poly2(CAGD_CBEZIER_TYPE, 3, {{0, 0}, {0.5, 0}, {1, 1}});
}

double ParabolaLen(double x)
{
    // Integral of sqrt(1 + 4 x^2) from 0 to x; at x = 1 it is about 1.118 + 0.361 = 1.479.
    return 0.5 * x * std::sqrt(1 + 4 * x * x) + 0.25 * std::asinh(2 * x);
}

CagdSrfStruct *FlatSquare(double z)
{
    CagdSrfStruct *S = BzrSrfNew(2, 2, CAGD_PT_E3_TYPE);
    for (int k = 0; k < 4; k++) {
        // u runs fastest: k = 0, 1, 2, 3 gives (0, 0), (1, 0), (0, 1), (1, 1), so x = u and y = v.
        S->Points[1][k] = k % 2;
        S->Points[2][k] = k / 2;
        S->Points[3][k] = z;
    }
    return S;
}

CagdCrvStruct *UnitCircle()
{
    CagdPtStruct C{};
    return BspCrvCreateCircle(&C, 1.0);
}

} // namespace

TEST(SymbArcLen, BothQuadraturesAndTheArcLengthCurveMeetTheClosedForms)
{
    const struct {
        const char *Name;
        CagdCrvStruct *Crv;
        double Len;
    } Cases[] = {
        {"segment", Poly2(CAGD_CBEZIER_TYPE, 2, {{0, 0}, {3, 4}}), 5.0},
        {"quarter circle", BzrQuarterCircle(), M_PI / 2},
        {"unit circle", UnitCircle(), 2 * M_PI},
        {"parabola", Parabola(), ParabolaLen(1.0)},
        {"square", Square(), 4.0},
    };
    for (const auto &c : Cases) {
        EXPECT_NEAR(SymbCrvArcLen(c.Crv, 1e-10), c.Len, 1e-10) << c.Name;
        EXPECT_NEAR(SymbCrvArcLen2(c.Crv, 1e-10), c.Len, 1e-10) << c.Name;
        for (int Order : {2, 3, 4, 6}) {
            CagdCrvStruct *S = SymbCrvArcLenCrv(c.Crv, 1e-7, Order);
            ASSERT_NE(S, nullptr) << c.Name;
            EXPECT_EQ(S->Order, Order);
            CagdRType t0, t1;
            // The arc length curve is evaluated at the source curve's own end parameters, so it
            // must keep that domain.
            CagdCrvDomain(c.Crv, &t0, &t1);
            EXPECT_NEAR(ScalarAt(S, t1), c.Len, 1e-7) << c.Name << " order " << Order;
            EXPECT_NEAR(ScalarAt(S, t0), 0.0, 1e-15) << c.Name;
            CagdCrvFree(S);
        }
        CagdCrvFree(c.Crv);
    }
    /* Along the parabola s(t) is known everywhere. */
    CagdCrvStruct *P = Parabola(), *S = SymbCrvArcLenCrv(P, 1e-8, 4);
    ASSERT_NE(S, nullptr);
    // The step 1/16 is exact in binary, so the loop reaches t = 1 itself.
    for (double t = 0.0; t <= 1.0; t += 0.0625)
        EXPECT_NEAR(ScalarAt(S, t), ParabolaLen(t), 1e-8) << t;
    CagdCrvFree(S);
    CagdCrvFree(P);
}

TEST(SymbArcLen, BadToleranceOrderOrCurveIsRefused)
{
    Reports R;
    CagdCrvStruct *Q = BzrQuarterCircle();
    // A length cannot be negative, so a negative result marks failure, apart from the valid 0 of a
    // point curve below.
    EXPECT_LT(SymbCrvArcLen(Q, 0.0), 0.0);
    EXPECT_LT(SymbCrvArcLen2(Q, -1.0), 0.0);
    EXPECT_LT(SymbCrvArcLen(nullptr, 1e-6), 0.0);
    EXPECT_EQ(SymbCrvArcLenCrv(Q, 1e-6, 1), nullptr);
    EXPECT_EQ(SymbCrvArcLenCrv(Q, 0.0, 3), nullptr);
    EXPECT_EQ(R.Count, 4); /* The missing curve is the curve library's report. */
    /* A curve that stays at one point has length 0. */
    CagdCrvStruct *Dot = Poly2(CAGD_CBEZIER_TYPE, 3, {{1, 1}, {1, 1}, {1, 1}});
    EXPECT_EQ(SymbCrvArcLen(Dot, 1e-8), 0.0);
    CagdCrvFree(Dot);
    CagdCrvFree(Q);
}

TEST(SymbArea, EnclosedAreasAreSignedByTheTurn)
{
    CagdCrvStruct *Sq = Square(), *Rev = CagdCrvReverse(Sq), *Circle = UnitCircle();
    /* Triangle under the parabola closed by its chord: 1/2 - 1/3. */
    CagdCrvStruct *P = Parabola();
    const struct {
        const char *Name;
        const CagdCrvStruct *Crv;
        double Area;
    } Cases[] = {
        {"square", Sq, 1.0}, {"reversed square", Rev, -1.0}, {"circle", Circle, M_PI}, {"parabola", P, 1.0 / 6}};
    for (const auto &c : Cases) {
        CagdCrvStruct *A = SymbCrvEnclosedArea(c.Crv);
        ASSERT_NE(A, nullptr) << c.Name;
        CagdRType t0, t1;
        CagdCrvDomain(A, &t0, &t1);
        // The field accumulates area along the curve, so the whole area is its value at the end of
        // the domain.
        EXPECT_NEAR(ScalarAt(A, t1), c.Area, 1e-11) << c.Name;
        EXPECT_NEAR(ScalarAt(A, t0), 0.0, 1e-15) << c.Name;
        CagdCrvFree(A);
    }
    /* Part way: the sector of the circle's first quarter. */
    CagdCrvStruct *Q = BzrQuarterCircle(), *A = SymbCrvEnclosedArea(Q);
    // The sector is measured from the origin; closing the arc by its chord would give pi / 4 - 1/2
    // instead.
    EXPECT_NEAR(ScalarAt(A, 1.0), M_PI / 4, 1e-11);
    CagdCrvFree(A);
    CagdCrvFree(Q);
    Reports R;
    CagdCrvStruct *Bent = BzrCrvNew(2, CAGD_PT_E3_TYPE);
    Bent->Points[3][1] = 1.0;
    EXPECT_EQ(SymbCrvEnclosedArea(Bent), nullptr);
    EXPECT_EQ(R.Count, 1);
    for (CagdCrvStruct *C : {Sq, Rev, Circle, P, Bent})
        CagdCrvFree(C);
}

TEST(SymbVolume, VolumesAndMomentsMeetTheClosedForms)
{
    CagdSrfStruct *Flat = FlatSquare(2.0), *Bowl = Paraboloid();
    CagdVType O = {0, 0, 0};
    CagdSrfStruct *Sphere = CagdPrimSphereSrf(O, 1.0, true), *Inside = CagdSrfReverse(Sphere);
    EXPECT_NEAR(SymbSrfVolume1(Flat), 2.0, 1e-13);
    EXPECT_NEAR(SymbSrfVolume1(Bowl), 8.0 / 3, 1e-13);
    // The sign depends on which way the sphere's normals point, so only the size is compared with
    // the closed form, and V then serves as the signed reference.
    const double V = SymbSrfVolume2(Sphere);
    EXPECT_NEAR(std::fabs(V), 4 * M_PI / 3, 1e-9);
    EXPECT_NEAR(SymbSrfVolume2(Inside), -V, 1e-9);
    /* A closed surface bounds the same volume seen from z = 0. */
    EXPECT_NEAR(SymbSrfVolume1(Sphere), V, 1e-9);
    // Axes 1, 2, 3 are x, y, z, and A2 = 0 marks a first moment. For the flat square at height 2,
    // z gives 2^2 / 2 = 2 and xz gives 1/2 * 2 = 1.
    const struct {
        const char *Name;
        const CagdSrfStruct *Srf;
        int A1, A2;
        double Want;
    } Moments[] = {
        {"flat x", Flat, 1, 0, 1.0},        {"flat xx", Flat, 1, 1, 2.0 / 3}, {"flat z", Flat, 3, 0, 2.0},
        {"flat zz", Flat, 3, 3, 8.0 / 3},   {"flat xz", Flat, 1, 3, 1.0},     {"bowl z", Bowl, 3, 0, 56.0 / 45},
        {"bowl xx", Bowl, 1, 1, 56.0 / 45}, {"bowl xy", Bowl, 1, 2, 0.0},     {"bowl x", Bowl, 1, 0, 0.0},
    };
    for (const auto &m : Moments) {
        const double Got = m.A2 == 0 ? SymbSrfFirstMoment(m.Srf, m.A1) : SymbSrfSecondMoment(m.Srf, m.A1, m.A2);
        EXPECT_NEAR(Got, m.Want, 1e-12) << m.Name;
    }
    /* The integrated forms hold the numbers at the domain's far corner. */
    CagdSrfStruct *Vol = SymbSrfVolume1Srf(Bowl, true), *M = SymbSrfSecondMomentSrf(Bowl, 1, 1, true);
    ASSERT_NE(Vol, nullptr);
    ASSERT_NE(M, nullptr);
    EXPECT_NEAR(ScalarAt(Vol, 1, 1), 8.0 / 3, 1e-12);
    EXPECT_NEAR(ScalarAt(M, 1, 1), 56.0 / 45, 1e-12);
    EXPECT_NEAR(ScalarAt(Vol, 0, 0), 0.0, 1e-15);
    CagdSrfStruct *F = SymbSrfVolume2Srf(Sphere, false);
    ASSERT_NE(F, nullptr);
    EXPECT_TRUE(CAGD_IS_RATIONAL_PT(F->PType));
    for (CagdSrfStruct *S : {Vol, M, F})
        CagdSrfFree(S);
    Reports R;
    EXPECT_EQ(SymbSrfVolume2Srf(Sphere, true), nullptr); /* No polynomial integral. */
    // The moment comes back as a plain number, so a refused axis yields 0, which is also a valid
    // moment; the report tells them apart.
    EXPECT_EQ(SymbSrfFirstMoment(Flat, 4), 0.0);
    EXPECT_EQ(SymbSrfSecondMomentSrf(Flat, 1, 0, true), nullptr);
    // Only a minimum is held, so a refusal may report more than once.
    EXPECT_GE(R.Count, 2);
    for (CagdSrfStruct *S : {Flat, Bowl, Sphere, Inside})
        CagdSrfFree(S);
}
