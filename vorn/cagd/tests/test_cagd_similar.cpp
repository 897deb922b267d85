/* Shape comparison up to a planar similarity: shapes moved by a known
 * rotation, scale and translation are recognised in their other
 * representations (reversed, refined, raised, reparametrised, rational)
 * with the motion recovered; near misses and degenerate shapes are not. */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "cagd/tests/cagd_test_util.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_prim.h"
#include "vorn/cagd_records.h"
#include "vorn/cagd_similar.h"
#include "vorn/mat_lib.h"

namespace {

// A planar similarity: Deg is a rotation in degrees, Scale is one factor for both axes, and Tx, Ty
// is a shift applied last, so it is not itself scaled.
struct Motion {
    double Deg, Scale, Tx, Ty;
};

// Points are row vectors multiplied from the left, so R * S * T rotates about the origin, scales,
// then shifts. With {30, 2, 1, 2} the point (1, 0) goes to (0.866, 0.5), then (1.732, 1), then
// (2.732, 3). With T applied first, the recovered translation would no longer equal Tx, Ty.
void MotionMat(const Motion &M, VrnMatType Mat)
{
    VrnMatType R, S, T, RS;
    MatGenMatRotZ1(M.Deg * M_PI / 180, R);
    MatGenMatUnifScale(M.Scale, S);
    MatGenMatTrans(M.Tx, M.Ty, 0, T);
    MatMultTwo4by4(RS, R, S);
    MatMultTwo4by4(Mat, RS, T);
}

CagdCrvStruct *Wavy()
{
    /* A cubic B-spline with no symmetry, E3 with some height. */
    const double P[6][3] = {{0, 0, 0}, {1, 2, 0.5}, {2, -1, 0}, {3, 1, 1}, {4, 0.5, 0}, {5, 3, -1}};
    // Coordinates start at Points[1]; slot 0 is where rational types hold the weight. The caller
    // frees the curve.
    CagdCrvStruct *Crv = BspCrvNew(6, 4, CAGD_PT_E3_TYPE);
    BspKnotUniformOpen(6, 4, Crv->KnotVector);
    for (int i = 0; i < 6; i++)
        for (int c = 0; c < 3; c++)
            Crv->Points[c + 1][i] = P[i][c];
    return Crv;
}

// A quadratic by quadratic patch over a 4 by 3 mesh, with domain [0, 2] in U and [0, 1] in V. The
// caller frees it.
CagdSrfStruct *Dome()
{
    CagdSrfStruct *Srf = BspSrfNew(4, 3, 3, 3, CAGD_PT_E3_TYPE);
    BspKnotUniformOpen(4, 3, Srf->UKnotVector);
    BspKnotUniformOpen(3, 3, Srf->VKnotVector);
    for (int j = 0; j < 3; j++)
        for (int i = 0; i < 4; i++) {
            // U runs fastest in the mesh, so i = 1, j = 2 is entry 9.
            const int k = i + 4 * j;
            Srf->Points[1][k] = i + 0.3 * j * j;
            Srf->Points[2][k] = j * 1.5 + 0.2 * i * i;
            Srf->Points[3][k] = std::sin(i + j);
        }
    return Srf;
}

void ExpectMotion(const Motion &M, const CagdPType T, double Rot, double Scale, const char *Name)
{
    EXPECT_NEAR(Scale, M.Scale, 1e-10) << Name;
    // Angles are compared modulo a full turn, so -180 would pass for 180 here; the two range
    // checks below then pin the result to (-180, 180].
    EXPECT_NEAR(std::remainder(Rot - M.Deg, 360.0), 0.0, 1e-9) << Name;
    EXPECT_GT(Rot, -180.0) << Name;
    EXPECT_LE(Rot, 180.0) << Name;
    EXPECT_NEAR(T[0], M.Tx, 1e-10) << Name;
    EXPECT_NEAR(T[1], M.Ty, 1e-10) << Name;
    // The motion is planar, so the height of the translation must be written as an exact zero.
    EXPECT_EQ(T[2], 0.0) << Name;
}

} // namespace

// Each shape is moved, rewritten by a variant and compared with the unmoved shape, which makes 2 *
// 4 * 5 = 40 matches.
TEST(CagdSimilar, CurvesAreRecognisedInOtherRepresentations)
{
    // The set covers growing, shrinking and unit scale, a negative angle, and 180, which sits on
    // the closed end of the angle range.
    const Motion Motions[] = {{30, 2, 1, 2}, {-135, 0.5, -3, 0}, {180, 1, 0, 0}, {90, 3.5, 2.5, -7}};
    const struct {
        const char *Name;
        std::function<CagdCrvStruct *(const CagdCrvStruct *)> Make;
    } Variants[] = {
        {"as moved", [](const CagdCrvStruct *c) { return CagdCrvCopy(c); }},
        {"reversed", [](const CagdCrvStruct *c) { return CagdCrvReverse(c); }},
        {"refined",
         [](const CagdCrvStruct *c) {
             double t0, t1;
             CagdCrvDomain(c, &t0, &t1);
             const double t[2] = {t0 + 0.12 * (t1 - t0), t0 + 0.93 * (t1 - t0)};
             // The two new knots lie at 12% and 93% of the domain, so the result has more control
             // points than the original and cannot be matched point by point.
             return CagdCrvRefineAtParams(c, 0, t, 2);
         }},
        {"raised", [](const CagdCrvStruct *c) { return CagdCrvDegreeRaiseN(c, 6); }},
        {"other domain", [](const CagdCrvStruct *c) { return CagdCrvSetDomain(CagdCrvCopy(c), 2.0, 7.0); }},
    };
    CagdPtStruct Cntr = {};
    // The centre is off the origin, so the rotation moves it too: {30, 2, 1, 2} takes (0.5, 0) to
    // (1.866, 2.5).
    Cntr.Pt[0] = 0.5;
    CagdCrvStruct *Shapes[2] = {Wavy(), BspCrvCreateCircle(&Cntr, 2.0)};
    for (CagdCrvStruct *Shape : Shapes)
        for (const Motion &M : Motions)
            for (const auto &V : Variants) {
                VrnMatType Mat;
                MotionMat(M, Mat);
                CagdCrvStruct *Moved = CagdCrvCopy(Shape);
                CagdCrvMatTransform(Moved, Mat);
                CagdCrvStruct *Other = V.Make(Moved);
                ASSERT_NE(Other, nullptr) << V.Name;
                // Start values that no motion in the table produces, so an output left unset fails
                // in ExpectMotion.
                CagdPType T = {9, 9, 9};
                CagdRType Rot = 999, Scale = -1;
                ASSERT_TRUE(CagdCrvsSameUptoRigidScl2D(Shape, Other, T, &Rot, &Scale, 1e-9)) << V.Name << " " << M.Deg;
                /* A circle's rotation is only defined up to its own          */
                /* parametrisation: every variant keeps the circle's start.    */
                ExpectMotion(M, T, Rot, Scale, V.Name);
                CagdCrvFree(Moved);
                CagdCrvFree(Other);
            }
    for (CagdCrvStruct *c : Shapes)
        CagdCrvFree(c);
}

TEST(CagdSimilar, NearMissesAndDegenerateShapesDoNotMatch)
{
    CagdCrvStruct *Crv = Wavy();
    const Motion M = {30, 2, 1, 2};
    VrnMatType Mat;
    MotionMat(M, Mat);
    CagdCrvStruct *Moved = CagdCrvCopy(Crv);
    CagdCrvMatTransform(Moved, Mat);
    // One control point of the moved copy is shifted by 1e-4, above the first tolerance of 1e-6
    // and below the later one of 1e-3. The recovered motion is then approximate, hence the wider
    // bounds on it.
    Moved->Points[2][3] += 1e-4;
    CagdPType T;
    CagdRType Rot = 999, Scale = 999;
    EXPECT_FALSE(CagdCrvsSameUptoRigidScl2D(Crv, Moved, T, &Rot, &Scale, 1e-6));
    EXPECT_EQ(Rot, 999.0); /* Outputs only on a match. */
    EXPECT_TRUE(CagdCrvsSameUptoRigidScl2D(Crv, Moved, T, &Rot, &Scale, 1e-3));
    EXPECT_NEAR(Rot, 30, 1e-2);
    EXPECT_NEAR(Scale, 2, 1e-4);

    CagdCrvStruct *Stretched = CagdCrvCopy(Crv);
    // Doubling y alone cannot be undone by one uniform scale and a rotation.
    const CagdRType Stretch[3] = {1, 2, 1};
    CagdCrvScale(Stretched, Stretch);
    EXPECT_FALSE(CagdCrvsSameUptoRigidScl2D(Crv, Stretched, T, &Rot, &Scale, 1e-6));

    /* Rational weights that are not proportional describe another shape. */
    CagdCrvStruct *Rat = CagdCoerceCrvTo(Crv, CAGD_PT_P2_TYPE, 0), *Rat2 = CagdCrvCopy(Rat);
    // Weight and weighted coordinates grow together, so the control point stays in place while its
    // pull on the curve triples.
    for (int c = 0; c < 3; c++)
        Rat2->Points[c][2] *= 3;
    // Rat was coerced to a planar type and has no heights, yet it matches the E3 curve: the
    // comparison ignores z.
    EXPECT_TRUE(CagdCrvsSameUptoRigidScl2D(Crv, Rat, T, &Rot, &Scale, 1e-9));
    EXPECT_FALSE(CagdCrvsSameUptoRigidScl2D(Rat, Rat2, T, &Rot, &Scale, 1e-6));

    // In the plane every control point becomes (1, 1), though the heights still differ. A single
    // point fixes neither angle nor scale, so even the comparison with itself must fail.
    CagdCrvStruct *Dot = CagdCrvCopy(Crv);
    for (int i = 0; i < Dot->Length; i++)
        Dot->Points[1][i] = Dot->Points[2][i] = 1.0;
    EXPECT_FALSE(CagdCrvsSameUptoRigidScl2D(Dot, Dot, T, &Rot, &Scale, 1e-6));
    for (CagdCrvStruct *c : {Crv, Moved, Stretched, Rat, Rat2, Dot})
        CagdCrvFree(c);
}

TEST(CagdSimilar, SurfacesMatchWhateverWayTheirDomainsLie)
{
    const Motion M = {-60, 1.5, 4, -1};
    const struct {
        const char *Name;
        std::function<CagdSrfStruct *(const CagdSrfStruct *)> Make;
    } Variants[] = {
        {"as moved", [](const CagdSrfStruct *s) { return CagdSrfCopy(s); }},
        {"u reversed", [](const CagdSrfStruct *s) { return CagdSrfReverseDir(s, CAGD_CONST_U_DIR); }},
        {"v reversed", [](const CagdSrfStruct *s) { return CagdSrfReverseDir(s, CAGD_CONST_V_DIR); }},
        {"swapped", [](const CagdSrfStruct *s) { return CagdSrfReverse2(s); }},
        {"refined",
         [](const CagdSrfStruct *s) {
             // Lies inside the V domain [0, 1], so the insertion adds a row to the mesh.
             const double t[1] = {0.4};
             return CagdSrfRefineAtParams(s, CAGD_CONST_V_DIR, 0, t, 1);
         }},
    };
    CagdSrfStruct *Srf = Dome();
    for (const auto &V : Variants) {
        VrnMatType Mat;
        MotionMat(M, Mat);
        CagdSrfStruct *Moved = CagdSrfCopy(Srf);
        CagdSrfMatTransform(Moved, Mat);
        CagdSrfStruct *Other = V.Make(Moved);
        ASSERT_NE(Other, nullptr) << V.Name;
        CagdPType T;
        CagdRType Rot, Scale;
        // Rot and Scale start uninitialised and are filled on a match, so the test must stop here
        // on failure before ExpectMotion reads them.
        ASSERT_TRUE(CagdSrfsSameUptoRigidScl2D(Srf, Other, T, &Rot, &Scale, 1e-9)) << V.Name;
        ExpectMotion(M, T, Rot, Scale, V.Name);
        // The same record is spoilt after it matched, so the failure below comes from this one
        // point. Each variant has at least 12 control points, so index 5 exists.
        Other->Points[1][5] += 1e-3;
        EXPECT_FALSE(CagdSrfsSameUptoRigidScl2D(Srf, Other, T, &Rot, &Scale, 1e-6)) << V.Name;
        CagdSrfFree(Moved);
        CagdSrfFree(Other);
    }
    CagdSrfFree(Srf);
}
