/* Shape tests on shapes of known kind (and near misses), the extreme    */
/* control-point values and the invariants of the corner-cutting morph.  */
#include <gtest/gtest.h>

#include "symb_test_shapes.h"
#include "vorn/cagd_prim.h"
#include "vorn/symb_lib.h"

using namespace symb_test;

namespace {

// Builds a planar B-spline with P as its control polygon. The open knots make the curve start and
// end at the first and last point. P needs at least Order points.
CagdCrvStruct *Poly2(const std::vector<std::array<double, 2>> &P, int Order)
{
    CagdCrvStruct *Crv = BspCrvNew(static_cast<int>(P.size()), Order, CAGD_PT_E2_TYPE);
    BspKnotUniformOpen(Crv->Length, Order, Crv->KnotVector);
    for (int i = 0; i < Crv->Length; i++) {
        Crv->Points[1][i] = P[i][0];
        Crv->Points[2][i] = P[i][1];
    }
    return Crv;
}

// The corners are stored with u running fastest: a to b is the edge at v = 0 and c to d the edge
// at v = 1. The sign of a normal along Su x Sv depends on this order.
CagdSrfStruct *Bilinear(const Vec3 &a, const Vec3 &b, const Vec3 &c, const Vec3 &d)
{
    CagdSrfStruct *Srf = BzrSrfNew(2, 2, CAGD_PT_E3_TYPE);
    const Vec3 *P[4] = {&a, &b, &c, &d};
    for (int i = 0; i < 4; i++)
        for (int k = 0; k < 3; k++)
            Srf->Points[k + 1][i] = (*P[i])[k];
    return Srf;
}

// Gives the control points, not points of the curve, as E3 positions, so that curves can be
// compared whatever their point type.
std::vector<Vec3> Polygon(const CagdCrvStruct *Crv)
{
    std::vector<Vec3> P(Crv->Length);
    for (int i = 0; i < Crv->Length; i++)
        CagdCoerceToE3(P[i].data(), Crv->Points, i, Crv->PType);
    return P;
}

double Dist(const Vec3 &a, const Vec3 &b)
{
    return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
}

double Length(const std::vector<Vec3> &P)
{
    double L = 0.0;
    // Written as i + 1 < size because size() - 1 would wrap round for an empty polygon; with fewer
    // than two points the length is 0.
    for (size_t i = 0; i + 1 < P.size(); i++)
        L += Dist(P[i], P[i + 1]);
    return L;
}

} // namespace

TEST(SymbShapes, CurvesOfKnownKinds)
{
    const CagdPtStruct O = {nullptr, nullptr, {1.0, -2.0, 0.0}};
    CagdCrvStruct *Circ = BspCrvCreateCircle(&O, 1.5), *Line = Poly2({{0, 0}, {1, 1}, {3, 3}}, 3),
                  *Bent = Poly2({{0, 0}, {1, 1.001}, {3, 3}}, 3), *Pt = Poly2({{2, 1}, {2, 1}, {2, 1}}, 2);
    CagdPType P;
    CagdVType V;
    CagdRType R;
    ASSERT_TRUE(SymbIsLineCrv(Line, P, V, 1e-9));
    // The direction comes back as a unit vector: (3, 3) becomes (sqrt 0.5, sqrt 0.5).
    EXPECT_NEAR(V[0], std::sqrt(0.5), 1e-15);
    EXPECT_NEAR(V[1], std::sqrt(0.5), 1e-15);
    // The middle point (1, 1.001) lies about 0.0007 off the line x = y, between the two
    // tolerances, so the same curve fails at 1e-6 and passes at 1e-2.
    EXPECT_FALSE(SymbIsLineCrv(Bent, P, V, 1e-6));
    EXPECT_TRUE(SymbIsLineCrv(Bent, P, V, 1e-2));
    EXPECT_FALSE(SymbIsLineCrv(Pt, P, V, 1e-9)); /* A point is no line. */
    EXPECT_FALSE(SymbIsLineCrv(Circ, P, V, 1e-3));
    ASSERT_TRUE(SymbIsCircularCrv(Circ, P, &R, 1e-9));
    EXPECT_NEAR(R, 1.5, 1e-12);
    EXPECT_NEAR(P[0], 1.0, 1e-12);
    EXPECT_NEAR(P[1], -2.0, 1e-12);
    EXPECT_FALSE(SymbIsCircularCrv(Line, P, &R, 1e-6));
    CagdCrvStruct *Ellipse = CagdCrvCopy(Circ);
    // Stretching y by one percent while the weights stay put turns the circle into an ellipse with
    // semi-axes 1.5 and 1.515, a near miss for the circle test.
    for (int i = 0; i < Ellipse->Length; i++)
        Ellipse->Points[2][i] *= 1.01;
    EXPECT_FALSE(SymbIsCircularCrv(Ellipse, P, &R, 1e-6));
    CagdCtlPtStruct Val;
    ASSERT_TRUE(SymbIsConstCrv(Pt, &Val, 1e-9));
    EXPECT_EQ(Val.PtType, CAGD_PT_E2_TYPE);
    EXPECT_EQ(Val.Coords[1], 2.0);
    EXPECT_EQ(Val.Coords[2], 1.0);
    EXPECT_FALSE(SymbIsConstCrv(Line, &Val, 1e-9));
    /* Mixed-sign weights lose the convex hull: no answer from points. */
    CagdCrvStruct *Mixed = CagdCoerceCrvTo(Line, CAGD_PT_P2_TYPE, false);
    // With weight -1 the middle point (1, 1) projects to (-1, -1), still on the line x = y. The
    // control points therefore remain collinear, and only the sign of the weight can cause the
    // refusal.
    Mixed->Points[0][1] = -1.0;
    EXPECT_FALSE(SymbIsLineCrv(Mixed, P, V, 1e-9));
    for (CagdCrvStruct *c : {Circ, Line, Bent, Pt, Ellipse, Mixed})
        CagdCrvFree(c);
}

TEST(SymbShapes, SurfacesOfKnownKinds)
{
    const CagdVType C = {0.5, 0.0, -1.0};
    CagdSrfStruct *Sp = CagdPrimSphereSrf(C, 2.0, true),
                  *Cyl = CagdPrimCylinderSrf(C, 1.0, 3.0, true, CAGD_PRIM_CAPS_NONE);
    CagdSrfStruct *Plane = Bilinear({0, 0, 1}, {1, 0, 1}, {0, 1, 2}, {1, 1, 2});
    // The patch z = x y: its four corners are not coplanar, yet its iso lines are straight.
    CagdSrfStruct *Twist = Bilinear({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 1});
    CagdPType P;
    CagdVType V;
    CagdRType R, Pl[4];
    ASSERT_TRUE(SymbIsSphericalSrf(Sp, P, &R, 1e-9));
    EXPECT_NEAR(R, 2.0, 1e-12);
    for (int c = 0; c < 3; c++)
        EXPECT_NEAR(P[c], C[c], 1e-12);
    EXPECT_FALSE(SymbIsSphericalSrf(Cyl, P, &R, 1e-6));
    ASSERT_TRUE(SymbIsPlanarSrf(Plane, Pl, 1e-12));
    /* The plane z = 1 + y: (0, -1, 1) / sqrt 2 along Su x Sv. */
    EXPECT_NEAR(Pl[0], 0.0, 1e-15);
    EXPECT_NEAR(Pl[1], -std::sqrt(0.5), 1e-15);
    EXPECT_NEAR(Pl[2], std::sqrt(0.5), 1e-15);
    // The offset makes the corner (0, 0, 1) satisfy the plane equation: sqrt 0.5 * 1 + Pl[3] = 0.
    EXPECT_NEAR(Pl[3], -std::sqrt(0.5), 1e-15);
    EXPECT_FALSE(SymbIsPlanarSrf(Twist, Pl, 1e-6));
    /* Ruled and developable: the twisted patch is ruled only, the        */
    /* cylinder both, the sphere neither.                                  */
    CagdCrvStruct *C1, *C2;
    ASSERT_TRUE(SymbIsRuledSrf(Twist, &C1, &C2, 1e-9));
    // The two curves are the rails at v = 0 and v = 1, so at parameter 1 they reach the corners b
    // = (1, 0, 0) and d = (1, 1, 1). The caller owns both and frees them before the pointers are
    // reused.
    EXPECT_LE(Dist(CrvAt(C1, 1.0), {1, 0, 0}) + Dist(CrvAt(C2, 1.0), {1, 1, 1}), 1e-15);
    CagdCrvFree(C1);
    CagdCrvFree(C2);
    // Its Gaussian curvature is negative (-1 at the origin), while a developable surface needs
    // zero.
    EXPECT_FALSE(SymbIsDevelopSrf(Twist, 1e-6));
    ASSERT_TRUE(SymbIsRuledSrf(Cyl, &C1, &C2, 1e-9));
    CagdCrvFree(C1);
    CagdCrvFree(C2);
    EXPECT_TRUE(SymbIsDevelopSrf(Cyl, 1e-9));
    EXPECT_FALSE(SymbIsRuledSrf(Sp, &C1, &C2, 1e-6));
    // A refusal leaves the output null, so there is nothing to free.
    EXPECT_EQ(C1, nullptr);
    EXPECT_FALSE(SymbIsDevelopSrf(Sp, 1e-6));
    /* The cylinder is an extrusion along z by its height, and a surface  */
    /* of revolution about the z axis through C; so is the sphere.         */
    CagdCrvStruct *Crv;
    ASSERT_TRUE(SymbIsExtrusionSrf(Cyl, &Crv, V, 1e-9));
    // Only the size is checked, as the extrusion may run up or down the axis.
    EXPECT_NEAR(std::fabs(V[2]), 3.0, 1e-12);
    EXPECT_NEAR(std::hypot(V[0], V[1]), 0.0, 1e-12);
    CagdCrvFree(Crv);
    EXPECT_FALSE(SymbIsExtrusionSrf(Sp, &Crv, V, 1e-6));
    for (CagdSrfStruct *S : {Sp, Cyl}) {
        ASSERT_TRUE(SymbIsSrfOfRevSrf(S, &Crv, P, V, 1e-9));
        EXPECT_NEAR(std::fabs(V[2]), 1.0, 1e-9);
        // P may be any point on the axis, so its z is not compared; likewise the axis direction
        // may have either sign.
        EXPECT_NEAR(P[0], C[0], 1e-9);
        EXPECT_NEAR(P[1], C[1], 1e-9);
        CagdCrvFree(Crv);
    }
    EXPECT_FALSE(SymbIsSrfOfRevSrf(Twist, &Crv, P, V, 1e-6));
    for (CagdSrfStruct *S : {Sp, Cyl, Plane, Twist})
        CagdSrfFree(S);
}

TEST(SymbShapes, ExtremeControlPointValues)
{
    CagdCrvStruct *Crv = BspCrvNew(3, 3, CAGD_PT_P2_TYPE);
    const double W[3] = {1, 0.5, 2}, X[3] = {3, -1, 4}, Y[3] = {0, 7, -2};
    for (int i = 0; i < 3; i++) {
        Crv->Points[0][i] = W[i];
        Crv->Points[1][i] = X[i];
        Crv->Points[2][i] = Y[i];
    }
    CagdRType Min[CAGD_MAX_PT_SIZE], Max[CAGD_MAX_PT_SIZE];
    SymbExtremumCntPtValsToData(Crv->Points, 3, true, Min);
    SymbExtremumCntPtValsToData(Crv->Points, 3, false, Max);
    // The extremes are taken over the stored values, with no division by the weights: X = -1 with
    // weight 0.5 counts as -1, not as the projected -2.
    const double WantMin[3] = {0.5, -1, -2}, WantMax[3] = {2, 4, 7};
    for (int c = 0; c < 3; c++) {
        EXPECT_EQ(Min[c], WantMin[c]);
        EXPECT_EQ(Max[c], WantMax[c]);
    }
    // A P2 curve has no z axis, and its slot reads 0.
    EXPECT_EQ(Min[3], 0.0);
    CagdCrvFree(Crv);
}

TEST(SymbMorph, CornerCutChainsKeepTheirInvariants)
{
    CagdCrvStruct *A = Poly2({{0, 0}, {1, 2}, {2, -1}, {3, 0}}, 4), *B = Poly2({{0, 1}, {1, -2}, {3, 1}, {4, 3}}, 4);
    const auto PA = Polygon(A), PB = Polygon(B);
    // Move is the longest path of a control point from A to B. Here the second point decides,
    // going from (1, 2) to (1, -2), so Move is 4.
    double Move = 0.0;
    for (size_t i = 0; i < PA.size(); i++)
        Move = std::max(Move, Dist(PA[i], PB[i]));
    for (int SameLength = 0; SameLength <= 1; SameLength++)
        for (double MinDist : {0.5, 0.13, 10.0}) {
            CagdCrvStruct *Chain = SymbTwoCrvsMorphingCornerCut(A, B, MinDist, SameLength, false);
            ASSERT_NE(Chain, nullptr);
            // The vector only borrows the curves of the chain, so the list must be freed after the
            // last use of C.
            std::vector<const CagdCrvStruct *> C;
            for (const CagdCrvStruct *c = Chain; c != nullptr; c = c->Pnext)
                C.push_back(c);
            EXPECT_EQ(Polygon(C.front()), PA);
            EXPECT_EQ(Polygon(C.back()), PB);
            /* Without scaling, the fewest uniform steps within the bound. */
            if (!SameLength) {
                // The chain includes both ends, so it has one curve more than steps. With Move =
                // 4, a bound of 0.5 gives 8 steps, 0.13 gives 31, and 10 gives the minimum of 1.
                EXPECT_EQ(static_cast<int>(C.size()) - 1, std::max(1, static_cast<int>(std::ceil(Move / MinDist))));
            }
            for (size_t k = 1; k < C.size(); k++) {
                const auto P0 = Polygon(C[k - 1]), P1 = Polygon(C[k]);
                // The bound holds for each control point between neighbours, also when scaling
                // changes the steps; the factor only allows for rounding.
                for (size_t i = 0; i < P0.size(); i++)
                    EXPECT_LE(Dist(P0[i], P1[i]), MinDist * (1 + 1e-12)) << MinDist << " " << k;
                if (SameLength) {
                    const double t = static_cast<double>(k) / (C.size() - 1);
                    // With SameLength the control polygon's length, not that of the curve, must go
                    // linearly from A's to B's along the chain.
                    EXPECT_NEAR(Length(P1), (1 - t) * Length(PA) + t * Length(PB), 1e-12);
                }
            }
            CagdCrvFreeList(Chain);
        }
    /* A translate changes no edge direction: filtering keeps the ends. */
    CagdCrvStruct *T = CagdCrvCopy(A);
    // Shifts x alone by 5. At a bound of 0.5 the unfiltered chain would take 10 steps, so a result
    // of just two curves shows that the filter dropped those between.
    for (int i = 0; i < T->Length; i++)
        T->Points[1][i] += 5.0;
    CagdCrvStruct *F = SymbTwoCrvsMorphingCornerCut(A, T, 0.5, false, true);
    ASSERT_NE(F, nullptr);
    ASSERT_NE(F->Pnext, nullptr);
    EXPECT_EQ(F->Pnext->Pnext, nullptr);
    EXPECT_EQ(Polygon(F->Pnext), Polygon(T));
    CagdCrvFreeList(F);
    /* Genuine shape change survives the filter. */
    CagdCrvStruct *G = SymbTwoCrvsMorphingCornerCut(A, B, 0.5, false, true),
                  *U = SymbTwoCrvsMorphingCornerCut(A, B, 0.5, false, false);
    int nG = 0, nU = 0;
    for (const CagdCrvStruct *c = G; c != nullptr; c = c->Pnext)
        nG++;
    for (const CagdCrvStruct *c = U; c != nullptr; c = c->Pnext)
        nU++;
    // Equal counts mean that the filter removed no curve from this chain.
    EXPECT_EQ(nG, nU);
    CagdCrvFreeList(G);
    CagdCrvFreeList(U);
    /* Incompatible curves: no chain. */
    CagdCrvStruct *D = Poly2({{0, 0}, {1, 1}, {2, 0}}, 3);
    // D has 3 control points of order 3 against A's 4 of order 4, so their points cannot be
    // paired.
    EXPECT_EQ(SymbTwoCrvsMorphingCornerCut(A, D, 0.5, false, false), nullptr);
    for (CagdCrvStruct *c : {A, B, T, D})
        CagdCrvFree(c);
}
