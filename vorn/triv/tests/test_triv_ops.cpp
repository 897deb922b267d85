/* Structural operations, compatibility and morphing of trivariates: each
 * answer is checked point by point against the input's own values at the
 * parameters the operation maps to (reversal, regions, halves, refinement,
 * degree raising keep the function), derivatives against central
 * differences. */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "vorn/bsp_lib.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/freeform_records.h"
#include "vorn/lib_errors.h"
#include "vorn/triv_eval.h"
#include "vorn/triv_lib.h"

namespace {

using Pt3 = std::array<double, 3>;

/* A rational B-spline trivariate of orders (3, 4, 2) with interior knots */
/* in u and w and scattered points and weights; domains [0, 2] x [1, 3] x  */
/* [0, 1].                                                                  */
TrivTVStruct *ScatteredBspTV()
{
    // Lengths (5, 4, 3) with orders (3, 4, 2) need length + order knots, so 8, 8 and 5 values are
    // copied below. With v's length equal to its order, v is a single span without interior knots.
    TrivTVStruct *TV = TrivBspTVNew(5, 4, 3, 3, 4, 2, CAGD_PT_P3_TYPE);
    const double U[] = {0, 0, 0, 0.5, 1.3, 2, 2, 2}, V[] = {1, 1, 1, 1, 3, 3, 3, 3}, W[] = {0, 0, 0.4, 1, 1};
    std::copy(U, U + 8, TV->UKnotVector);
    std::copy(V, V + 8, TV->VKnotVector);
    std::copy(W, W + 5, TV->WKnotVector);
    // The weights stay within 0.7 to 1.3, so the rational denominator cannot reach zero anywhere
    // in the domain. Points 1 to 3 hold the coordinates already multiplied by the weight.
    for (int p = 0; p < 5 * 4 * 3; p++) {
        TV->Points[0][p] = 1.0 + 0.3 * std::sin(1.7 * p);
        for (int c = 1; c <= 3; c++)
            TV->Points[c][p] = std::cos(0.9 * p * c + c) * 2.0;
    }
    return TV;
}

// The Euclidean point at (u, v, w). A failed evaluation is recorded without stopping the test,
// since a fatal assertion cannot be used in a function that returns a value.
Pt3 Eval(const TrivTVStruct *TV, double u, double v, double w)
{
    Pt3 P{};
    EXPECT_TRUE(TrivTVEvalE3(TV, u, v, w, P.data()));
    return P;
}

// What names the operation being checked, as many callers share this comparison.
void ExpectNear(const Pt3 &A, const Pt3 &B, double Tol, const char *What)
{
    for (int c = 0; c < 3; c++)
        EXPECT_NEAR(A[c], B[c], Tol) << What << " coordinate " << c;
}

/* R(p) against T(Map(p)) at 100 points of R's domain. */
void ExpectSameFunction(const TrivTVStruct *R, const TrivTVStruct *T, const std::function<Pt3(const Pt3 &)> &Map,
                        const char *What, double Tol = 1e-12)
{
    // A fatal failure in here returns from this helper only; the calling test carries on.
    ASSERT_NE(R, nullptr) << What;
    double Lo[3], Hi[3];
    ASSERT_TRUE(TrivTVDomain(R, &Lo[0], &Hi[0], &Lo[1], &Hi[1], &Lo[2], &Hi[2]));
    for (int k = 0; k < 100; k++) {
        Pt3 p;
        // The sine lands in [-1, 1], so p[d] stays within [Lo, Hi], and the shift by 2.1 d keeps
        // the three parameters from moving together. For k = 0, d = 0 it is the middle of the
        // range, u = 1 on [0, 2]. The points are the same in every run.
        for (int d = 0; d < 3; d++)
            p[d] = Lo[d] + (Hi[d] - Lo[d]) * (0.5 + 0.5 * std::sin(1.3 * k + 2.1 * d));
        const Pt3 q = Map(p);
        ExpectNear(Eval(R, p[0], p[1], p[2]), Eval(T, q[0], q[1], q[2]), Tol, What);
    }
}

const auto Same = [](const Pt3 &p) { return p; };

TEST(TrivStructure, EditsKeepTheFunctionAtTheMappedParameters)
{
    TrivTVStruct *T = ScatteredBspTV();
    TrivTVStruct *Rev = TrivTVReverseDir(T, CAGD_CONST_U_DIR);
    ExpectSameFunction(
        Rev, T,
        [](const Pt3 &p) {
            // u runs over [0, 2], so reversal sends u to 0 + 2 - u: the result at 0.5 is the input
            // at 1.5.
            return Pt3{2 - p[0], p[1], p[2]};
        },
        "reverse u");
    TrivTVStruct *Swap = TrivTVReverse2Dirs(T, CAGD_CONST_U_DIR, CAGD_CONST_W_DIR);
    ExpectSameFunction(
        Swap, T,
        [](const Pt3 &p) {
            // The result's u is the input's w and the reverse, so its domain is [0, 1] x [1, 3] x
            // [0, 2].
            return Pt3{p[2], p[1], p[0]};
        },
        "swap u and w");
    // Order and length move along with the direction: u now has w's order 2, and w has u's 5
    // points.
    EXPECT_EQ(Swap->UOrder, 2);
    EXPECT_EQ(Swap->WLength, 5);
    // The ends are given in descending order on purpose; the region must still come out with the
    // domain [1.4, 2.6], as checked below.
    TrivTVStruct *Region = TrivTVRegionFromTV(T, 2.6, 1.4, CAGD_CONST_V_DIR);
    ExpectSameFunction(Region, T, Same, "region");
    double a, b, c, d, e, f;
    TrivTVDomain(Region, &a, &b, &c, &d, &e, &f);
    EXPECT_NEAR(c, 1.4, 1e-14);
    EXPECT_NEAR(d, 2.6, 1e-14);
    TrivTVStruct *Halves = TrivTVSubdivAtParam(T, 0.7, CAGD_CONST_W_DIR);
    // The two halves come as a list linked through Pnext, so both links are checked before they
    // are read. Each half keeps the parameters of its own part of w, hence the unchanged map.
    ASSERT_NE(Halves, nullptr);
    ASSERT_NE(Halves->Pnext, nullptr);
    ExpectSameFunction(Halves, T, Same, "first half");
    ExpectSameFunction(Halves->Pnext, T, Same, "second half");
    // 1.3 is already a knot of u, so inserting it raises its multiplicity, while 0.25 and 1.7 are
    // new. Each inserted knot adds one control point per row: 5 + 3 = 8.
    const double Knots[] = {0.25, 1.3, 1.7};
    TrivTVStruct *Refined = TrivTVRefineAtParams(T, CAGD_CONST_U_DIR, false, Knots, 3);
    ExpectSameFunction(Refined, T, Same, "refined");
    EXPECT_EQ(Refined->ULength, 8);
    // The last argument is the order to reach, not the number of raises: w goes from order 2 to 4.
    TrivTVStruct *Raised = TrivTVDegreeRaiseN(T, CAGD_CONST_W_DIR, 4);
    ExpectSameFunction(Raised, T, Same, "raised");
    EXPECT_EQ(Raised->WOrder, 4);
    // Halves owns a second trivariate through Pnext, so the whole list is freed, which also suits
    // the single ones.
    for (TrivTVStruct *R : {Rev, Swap, Region, Halves, Refined, Raised})
        TrivTVFreeList(R);
    TrivTVFree(T);
}

TEST(TrivStructure, BezierBecomesAnEqualBSplineOverTheUnitCube)
{
    // Orders (3, 2, 4) give 3 * 2 * 4 = 24 control points, all filled below.
    TrivTVStruct *Bzr = TrivBzrTVNew(3, 2, 4, CAGD_PT_E3_TYPE);
    for (int p = 0; p < 24; p++)
        for (int c = 1; c <= 3; c++)
            Bzr->Points[c][p] = std::sin(p * c + 0.3);
    TrivTVStruct *Bsp = TrivCnvrtBzr2BspTV(Bzr);
    ASSERT_NE(Bsp, nullptr);
    EXPECT_EQ(Bsp->GType, TRIV_TVBSPLINE_TYPE);
    // The parameters are drawn from the B-spline's own domain and handed unchanged to the Bezier,
    // so a domain other than the unit cube would show up as a mismatch.
    ExpectSameFunction(Bsp, Bzr, Same, "B-spline form");
    TrivTVFree(Bsp);
    TrivTVFree(Bzr);
}

TEST(TrivStructure, DerivativesMatchCentralDifferences)
{
    TrivTVStruct *T = ScatteredBspTV();
    const CagdSrfDirType Dirs[3] = {CAGD_CONST_U_DIR, CAGD_CONST_V_DIR, CAGD_CONST_W_DIR};
    for (int d = 0; d < 3; d++) {
        TrivTVStruct *D = TrivTVDerive(T, Dirs[d]);
        ASSERT_NE(D, nullptr);
        /* Away from the knots, where the function is smooth. */
        const Pt3 Params[] = {{0.3, 1.5, 0.2}, {1.0, 2.2, 0.7}, {1.6, 2.8, 0.55}};
        for (const Pt3 &p : Params) {
            // The difference quotient's error shrinks with h^2 while rounding grows as 1 / h; at
            // 1e-5 both stay far below the tolerance of 1e-5.
            const double h = 1e-5;
            Pt3 Plus = p, Minus = p;
            Plus[d] += h;
            Minus[d] -= h;
            const Pt3 A = Eval(T, Plus[0], Plus[1], Plus[2]), B = Eval(T, Minus[0], Minus[1], Minus[2]);
            CagdRType R[CAGD_MAX_PT_SIZE];
            ASSERT_NE(TrivTVEvalToData(D, p[0], p[1], p[2], R), nullptr);
            // The derivative of a rational trivariate carries its own weight in R[0] and must be
            // divided by it, since the differences are taken between Euclidean points.
            const Pt3 Got =
                CAGD_IS_RATIONAL_PT(D->PType) ? Pt3{R[1] / R[0], R[2] / R[0], R[3] / R[0]} : Pt3{R[1], R[2], R[3]};
            ExpectNear(Got, Pt3{(A[0] - B[0]) / (2 * h), (A[1] - B[1]) / (2 * h), (A[2] - B[2]) / (2 * h)}, 1e-5,
                       "derivative");
        }
        TrivTVFree(D);
    }
    TrivTVFree(T);
}

TEST(TrivStructure, MeshLayersEditsAndBoundaryFaces)
{
    TrivTVStruct *T = ScatteredBspTV();
    /* Layer 2 of v: the points of index i + 2 ULength + k UVPlane. */
    CagdSrfStruct *Layer = TrivSrfFromMesh(T, 2, CAGD_CONST_V_DIR);
    ASSERT_NE(Layer, nullptr);
    ASSERT_EQ(Layer->ULength, 5);
    ASSERT_EQ(Layer->VLength, 3);
    // The layer's u is the input's u and its v is the input's w. For i = 1, k = 1, point 6 of the
    // layer is point 1 + 10 + 20 = 31 of T. Weights are compared too, and exactly, because the
    // points are only copied.
    for (int k = 0; k < 3; k++)
        for (int i = 0; i < 5; i++)
            for (int c = 0; c <= 3; c++)
                EXPECT_EQ(Layer->Points[c][i + 5 * k], T->Points[c][i + 2 * 5 + k * 20]);
    CagdSrfFree(Layer);

    // A Euclidean point is written into a rational mesh, so it must arrive with weight 1 and
    // coordinates 7, 8, 9.
    CagdCtlPtStruct Pt{};
    Pt.PtType = CAGD_PT_E3_TYPE;
    Pt.Coords[1] = 7, Pt.Coords[2] = 8, Pt.Coords[3] = 9;
    TrivTVStruct *Edited = TrivEditSingleTVPt(T, &Pt, 1, 3, 2, true);
    ASSERT_NE(Edited, nullptr);
    // Index (1, 3, 2) in the mesh is 1 + 15 + 40 = 56; the other 59 points must equal those of T.
    const int At = 1 + 3 * 5 + 2 * 20;
    for (int p = 0; p < 60; p++)
        for (int c = 0; c <= 3; c++)
            EXPECT_EQ(Edited->Points[c][p], p == At ? (c == 0 ? 1.0 : 6.0 + c) : T->Points[c][p]) << p;
    CagdCtlPtStruct Read{};
    // With the last argument false the point is read into Read, in the trivariate's own type, and
    // the null result does not mean failure.
    EXPECT_EQ(TrivEditSingleTVPt(Edited, &Read, 1, 3, 2, false), nullptr);
    EXPECT_EQ(Read.PtType, CAGD_PT_P3_TYPE);
    EXPECT_EQ(Read.Coords[3], 9.0);
    TrivTVFree(Edited);

    CagdSrfStruct *Faces[6];
    ASSERT_TRUE(TrivBndrySrfsFromTVToData(T, false, Faces));
    /* Face f lies on the f-th end of its direction, over the two others. */
    const double Lim[3][2] = {{0, 2}, {1, 3}, {0, 1}};
    for (int f = 0; f < 6; f++) {
        // Two faces per direction, minimum end first; a and b are the other two directions in
        // ascending order. Face 3 has d = 1, so v = 3, and its surface parameters are u and w.
        const int d = f / 2, a = d == 0 ? 1 : 0, b = d == 2 ? 1 : 2;
        for (double s : {0.2, 0.7})
            for (double t : {0.1, 0.9}) {
                Pt3 p;
                p[d] = Lim[d][f % 2];
                // s and t are fractions of the range: s = 0.2 over u in [0, 2] gives 0.4.
                p[a] = Lim[a][0] + s * (Lim[a][1] - Lim[a][0]);
                p[b] = Lim[b][0] + t * (Lim[b][1] - Lim[b][0]);
                Pt3 q;
                CagdSrfEvalE3(Faces[f], p[a], p[b], q.data());
                ExpectNear(q, Eval(T, p[0], p[1], p[2]), 1e-12, "face");
            }
        CagdSrfFree(Faces[f]);
    }
    TrivTVFree(T);
}

TEST(TrivStructure, CompatibleTrivariatesShareTheirShapeAndMorphPointWise)
{
    TrivTVStruct *A = ScatteredBspTV(), *B = TrivBzrTVNew(2, 3, 2, CAGD_PT_E3_TYPE);
    for (int p = 0; p < 12; p++)
        for (int c = 1; c <= 3; c++)
            B->Points[c][p] = std::cos(p + c);
    // The call below works on A and B through their addresses, so copies keep the original
    // functions for comparison.
    TrivTVStruct *A0 = TrivTVCopy(A), *B0 = TrivTVCopy(B);
    ASSERT_TRUE(TrivMakeTVsCompatible(&A, &B, true, true, true, true, true, true));
    EXPECT_EQ(A->PType, B->PType);
    EXPECT_EQ(A->ULength, B->ULength);
    EXPECT_EQ(A->VOrder, B->VOrder);
    EXPECT_EQ(A->WLength, B->WLength);
    ExpectSameFunction(A, A0, Same, "first kept");
    /* B's unit domain now spans A's. */
    ExpectSameFunction(
        B, B0,
        [](const Pt3 &p) {
            // A's corner (2, 3, 1) maps to (1, 1, 1), the far corner of B's former unit cube.
            return Pt3{p[0] / 2, (p[1] - 1) / 2, p[2]};
        },
        "second kept");
    TrivTVStruct *M = TrivTwoTVsMorphing(A, B, 0.25);
    ASSERT_NE(M, nullptr);
    for (const Pt3 &p : {Pt3{0.3, 1.2, 0.4}, Pt3{1.9, 2.5, 0.8}}) {
        CagdRType Ra[CAGD_MAX_PT_SIZE], Rb[CAGD_MAX_PT_SIZE], Rm[CAGD_MAX_PT_SIZE];
        TrivTVEvalToData(A, p[0], p[1], p[2], Ra);
        TrivTVEvalToData(B, p[0], p[1], p[2], Rb);
        TrivTVEvalToData(M, p[0], p[1], p[2], Rm);
        // Once the bases agree, blending control points blends the homogeneous coordinates, weight
        // included. The projected Euclidean points would not blend linearly in general, so R[0] to
        // R[3] are compared undivided.
        for (int c = 0; c <= 3; c++)
            EXPECT_NEAR(Rm[c], 0.75 * Ra[c] + 0.25 * Rb[c], 1e-12);
    }
    /* Incompatible ones are refused. */
    EXPECT_EQ(TrivTwoTVsMorphing(A0, B0, 0.5), nullptr);
    for (TrivTVStruct *T : {A, B, A0, B0, M})
        TrivTVFree(T);
}

TEST(TrivStructure, BadDirectionsIndicesAndRecordsAreRefused)
{
    std::vector<int> Codes;
    // The handler must be a plain function pointer, so its lambda cannot capture Codes; it reaches
    // the vector through this static pointer.
    static std::vector<int> *Sink;
    Sink = &Codes;
    // The handler records the code and returns, which lets each refused call go on to its null
    // result.
    const VornLibFatalErrorFuncType Old = TrivSetFatalErrorFunc([](int Code) { Sink->push_back(Code); });
    TrivTVStruct *T = ScatteredBspTV();
    const CagdSrfDirType Bad = static_cast<CagdSrfDirType>(1304);
    EXPECT_EQ(TrivTVDegreeRaiseN(T, Bad, 5), nullptr);
    EXPECT_EQ(TrivTVReverseDir(T, Bad), nullptr);
    EXPECT_EQ(TrivTVSubdivAtParam(T, 0.5, Bad), nullptr);
    // T has 4 layers in v, numbered 0 to 3, so 4 is the first index out of range; so is 5 for u
    // below.
    EXPECT_EQ(TrivSrfFromMesh(T, 4, CAGD_CONST_V_DIR), nullptr);
    CagdCtlPtStruct Pt{};
    Pt.PtType = CAGD_PT_E3_TYPE;
    EXPECT_EQ(TrivEditSingleTVPt(T, &Pt, 5, 0, 0, true), nullptr);
    EXPECT_EQ(TrivTVDerive(nullptr, CAGD_CONST_U_DIR), nullptr);
    // Comparing the whole vector checks that each call reported exactly once, and in call order.
    EXPECT_EQ(Codes, (std::vector<int>{LIB_ERR_DIR_NOT_VALID, LIB_ERR_DIR_NOT_VALID, LIB_ERR_DIR_NOT_VALID,
                                       LIB_ERR_INVALID_INDEX, LIB_ERR_INVALID_INDEX, LIB_ERR_NULL_ARGUMENT}));
    // The handler is put back before Codes goes out of scope, as Sink would otherwise point to a
    // destroyed vector.
    TrivSetFatalErrorFunc(Old);
    TrivTVFree(T);
}

} // namespace
