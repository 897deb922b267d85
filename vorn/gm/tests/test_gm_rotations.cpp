/*
 * Checks matrices for rotations, quaternions, direction changes and triangle maps by applying them
 * to points with known images or by comparing them with the same rotation built another way.
 * Points are row vectors (p * M), so in a product the left factor acts first, and the helpers for
 * applying and composing matrices follow that order. Where several angle triples describe one
 * rotation, the tests compare the rebuilt matrices and not the angles. The last test moves an
 * object list both by copy and in place and holds the results against a product written out by
 * hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/geom_lib.h"
#include "vorn/ip_obj.h"
#include "vorn/mat_lib.h"

namespace {

void Apply(const VrnMatType M, double x, double y, double z, VrnPtType Out)
{
    VrnPtType p = {x, y, z};
    MatMultPtby4by4(Out, p, M);
}

// Turns about x first, then y, then z, with angles in radians. M is both the result and the left
// factor of each product, so this relies on MatMultTwo4by4 allowing them to be the same matrix.
void ComposeXYZ(double a, double b, double c, VrnMatType M)
{
    VrnMatType B, C;
    MatGenMatRotX1(a, M);
    MatGenMatRotY1(b, B);
    MatGenMatRotZ1(c, C);
    MatMultTwo4by4(M, M, B);
    MatMultTwo4by4(M, M, C);
}

} // namespace

TEST(GmRotations, RotationAboutAnAxis)
{
    VrnMatType M;
    // The axis has length 2 to show that it need not be a unit vector. The angle here is in
    // degrees, unlike in ComposeXYZ.
    const VrnVecType Z = {0, 0, 2};
    GMGenMatrixRotVec(Z, 90, M);
    VrnPtType q;
    Apply(M, 1, 0, 0, q);
    // A quarter turn about z takes x to +y, which settles the sense of rotation; the cosine check
    // further down could not.
    EXPECT_NEAR(q[0], 0, 1e-15);
    EXPECT_NEAR(q[1], 1, 1e-15);

    const VrnVecType Axis = {1, 2, -2};
    GMGenMatrixRotVec(Axis, 73, M);
    // A point on the axis must stay where it is.
    Apply(M, 1, 2, -2, q);
    EXPECT_NEAR(q[0], 1, 1e-14);
    EXPECT_NEAR(q[1], 2, 1e-14);
    EXPECT_NEAR(q[2], -2, 1e-14);
    Apply(M, 2, -1, 0, q); /* Perpendicular to the axis: turned by 73 degrees, length kept. */
    EXPECT_NEAR(q[0] * q[0] + q[1] * q[1] + q[2] * q[2], 5, 1e-13);
    // The dot product of the turned and the original vector, divided by the squared length 5, is
    // the cosine of the angle.
    EXPECT_NEAR((q[0] * 2 - q[1]) / 5, std::cos(73 * M_PI / 180), 1e-13);
    // A determinant of 1 rules out a mirror image or a change of scale.
    EXPECT_NEAR(MatDetMatrix(M), 1, 1e-13);

    const VrnVecType Zero = {0, 0, 0};
    // A zero axis gives no direction to turn about, so the result is the unit matrix.
    GMGenMatrixRotVec(Zero, 45, M);
    EXPECT_TRUE(MatIsUnitMatrix(M, 1e-15));
}

TEST(GmRotations, QuaternionsAndAnglesAgreeWithMatrices)
{
    // The angles have mixed signs, come close to half a turn (3.0, -3.0) and to a quarter turn in
    // y (-1.4), and include no rotation at all.
    const double Cases[][3] = {{0.1, 0.2, 0.3}, {-1.2, 0.7, 2.9}, {3.0, -1.4, -3.0}, {0, 0, 0}};
    for (auto &c : Cases) {
        VrnMatType M, FromQ;
        ComposeXYZ(c[0], c[1], c[2], M);
        double q[4];
        GMQuatRotationToQuat(c[0], c[1], c[2], q);
        EXPECT_NEAR(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3], 1, 1e-14);
        GMQuatToMat(q, FromQ);
        for (int i = 0; i < 4; i++)
            for (int j = 0; j < 4; j++)
                EXPECT_NEAR(FromQ[i][j], M[i][j], 1e-13);
        /* Angles recovered from a scaled, translated copy rebuild the rotation. */
        VrnMatType S, T, Full, Back;
        // The scale 2.5 and the shift must drop out when the angles are read back.
        MatGenMatUnifScale(2.5, S);
        MatGenMatTrans(1, 2, 3, T);
        MatMultTwo4by4(Full, M, S);
        MatMultTwo4by4(Full, Full, T);
        VrnVecType Angles;
        ASSERT_TRUE(GMQuatMatrixToAngles(Full, Angles));
        // Different angles can give the same rotation, for example (a + pi, pi - b, c + pi) for
        // (a, b, c), so the matrices are compared. Only the 3 x 3 part counts, as Back has no
        // shift.
        ComposeXYZ(Angles[0], Angles[1], Angles[2], Back);
        for (int i = 0; i < 3; i++)
            for (int j = 0; j < 3; j++)
                EXPECT_NEAR(Back[i][j], M[i][j], 1e-12);
    }
    /* Gimbal lock: y at a quarter turn still rebuilds the same matrix. */
    VrnMatType G, Back;
    // With y at a quarter turn the x and z turns act about one axis, so only their combination can
    // be recovered, not 0.4 and 0.9 themselves. The margin is wider here, 1e-9.
    ComposeXYZ(0.4, M_PI / 2, 0.9, G);
    VrnVecType Angles;
    ASSERT_TRUE(GMQuatMatrixToAngles(G, Angles));
    ComposeXYZ(Angles[0], Angles[1], Angles[2], Back);
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++)
            EXPECT_NEAR(Back[i][j], G[i][j], 1e-9);
    VrnMatType Zero = {{0}};
    // A zero matrix holds no rotation, so no angles can be read from it.
    EXPECT_FALSE(GMQuatMatrixToAngles(Zero, Angles));
}

TEST(GmRotations, DistanceFromPointToLine)
{
    const VrnPtType P = {3, 4, 7}, L = {0, 0, 1};
    const VrnVecType D = {0, 0, 5};
    // The line runs along z, so only x and y count: sqrt(9 + 16) = 5. The direction has length 5
    // and must not scale the result.
    EXPECT_NEAR(GMDistPointLine(P, L, D), 5, 1e-15);
    // On the line but behind its base point L, since the line runs on both ways.
    const VrnPtType On = {0, 0, -9};
    EXPECT_NEAR(GMDistPointLine(On, L, D), 0, 1e-15);
}

TEST(GmRotations, DirectionsTurnOntoEachOther)
{
    // Hides the helper of the same name in this test and uses the vector product, because these
    // are directions and not points.
    auto Apply = [](const VrnMatType M, const VrnVecType V, VrnVecType R) { MatMultVecby4by4(R, V, M); };
    // Every pair is tried, so the list covers a direction onto itself, exact opposites (0, 0, 1)
    // and (0, 0, -2), where the turning axis is not unique, and a near opposite with y = 1e-3.
    const VrnVecType Dirs[] = {{0, 0, 1}, {0, 0, -2}, {1, 2, 3}, {-3, 0.5, 0}, {0, 1e-3, -1}};
    for (const auto &A : Dirs)
        for (const auto &B : Dirs) {
            VrnMatType M;
            ASSERT_TRUE(GMGenMatrixRotV2V(A, B, M));
            VrnVecType R, UB;
            Apply(M, A, R);
            const double LA = std::sqrt(GMVecDotProd(A, A)), LB = std::sqrt(GMVecDotProd(B, B));
            for (int c = 0; c < 3; c++) {
                UB[c] = B[c] / LB;
                // A rotation keeps the length, so R divided by the length of A must be the unit
                // vector of B.
                EXPECT_NEAR(R[c] / LA, UB[c], 1e-12);
            }
            EXPECT_NEAR(MatDetMatrix(M), 1.0, 1e-12);
        }
    /* Z onto a direction, and X onto the part of the second normal to it. */
    const VrnVecType Z = {0, 0, 1}, X = {1, 0, 0}, D = {0, 3, 0}, D2 = {2, 5, 1};
    VrnMatType M;
    VrnVecType R;
    ASSERT_TRUE(GMGenMatrixZ2Dir(D, M));
    Apply(M, Z, R);
    EXPECT_NEAR(R[1], 1, 1e-12);
    ASSERT_TRUE(GMGenMatrixZ2Dir2(D, D2, M));
    Apply(M, Z, R);
    EXPECT_NEAR(R[1], 1, 1e-12);
    Apply(M, X, R);
    // Taking the part along D = (0, 3, 0) out of D2 = (2, 5, 1) leaves (2, 0, 1), of length sqrt
    // 5.
    EXPECT_NEAR(R[0], 2 / std::sqrt(5.0), 1e-12);
    EXPECT_NEAR(R[1], 0, 1e-12);
    EXPECT_NEAR(R[2], 1 / std::sqrt(5.0), 1e-12);
    // A second direction parallel to the first leaves nothing normal to it, so X has no target.
    EXPECT_FALSE(GMGenMatrixZ2Dir2(D, D, M));
}

TEST(GmRotations, ThreePointsMapOntoTheUnitEquilateralTriangle)
{
    const VrnPtType P1 = {1, 2, 3}, P2 = {4, -1, 0}, P3 = {0, 5, 7};
    VrnMatType M;
    // The three sides differ in length, so a rotation with uniform scale could not do this; the
    // matrix has to stretch the triangle as well.
    ASSERT_TRUE(GMGenMatrix3Pts2EqltrlTri(P1, P2, P3, M));
    const VrnPtType Want[3] = {{0, 0, 0}, {1, 0, 0}, {0.5, std::sqrt(3.0) / 2, 0}};
    const VrnRType *Src[3] = {P1, P2, P3};
    for (int k = 0; k < 3; k++) {
        VrnPtType R;
        MatMultPtby4by4(R, Src[k], M);
        for (int c = 0; c < 3; c++)
            EXPECT_NEAR(R[c], Want[k][c], 1e-12) << k;
    }
    const VrnPtType Q = {2, 4, 6};
    // The first and third points are the same, so the points span no plane and the call must fail.
    EXPECT_FALSE(GMGenMatrix3Pts2EqltrlTri(P1, Q, P1, M));
}

/* An object list moved in place by a turn, a scale and a shift (p * M,  */
/* written out by hand): the vertices of its polyline, its point and the */
/* points of its rational quarter circle (an affine map commutes with    */
/* rational evaluation); the same object comes back, and as the copying  */
/* transform moves a copy. No matrix changes nothing.                     */
TEST(GmRotations, ObjectsMoveInPlaceAsTheirCopiesDo)
{
    VrnMatType R, S, T, M;
    MatGenMatRotZ1(0.7, R);
    MatGenMatUnifScale(1.5, S);
    MatGenMatTrans(1, -2, 0.5, T);
    // The turn acts first, then the scale, then the shift, so the shift itself is not scaled.
    MatMultTwo4by4(M, R, S);
    MatMultTwo4by4(M, M, T);
    // Needs no division by a fourth coordinate, because a turn, a scale and a shift leave it at 1.
    auto ByHand = [&M](const double *p) {
        std::array<double, 3> q;
        for (int c = 0; c < 3; c++)
            q[c] = p[0] * M[0][c] + p[1] * M[1][c] + p[2] * M[2][c] + M[3][c];
        return q;
    };
    IPVertexStruct *V2 = IPAllocVertex2(nullptr), *V1 = IPAllocVertex2(V2);
    const double A[3] = {1, 2, 3}, B[3] = {-0.5, 0.25, 4}, C[3] = {0.3, 0.2, 0.1};
    std::copy(A, A + 3, V1->Coord);
    std::copy(B, B + 3, V2->Coord);
    // Points[0] holds the weights and the other rows the coordinates already multiplied by them.
    // The control points are (1, 0), (1, 1) and (0, 1) at z = 0.5, so the middle one is stored as
    // (w, w, 0.5 w).
    CagdCrvStruct *Arc = BzrCrvNew(3, CAGD_PT_P3_TYPE);
    const double w = std::sqrt(0.5), W[3] = {1, w, 1}, X[3] = {1, w, 0}, Y[3] = {0, w, 1};
    for (int i = 0; i < 3; i++) {
        Arc->Points[0][i] = W[i];
        Arc->Points[1][i] = X[i];
        Arc->Points[2][i] = Y[i];
        Arc->Points[3][i] = W[i] * 0.5;
    }
    // The object gets a copy of the curve, so Arc stays unmoved and supplies the positions from
    // before the transform.
    IPObjectStruct *Line = IPGenPOLYLINEObject(IPAllocPolygon(0, V1, nullptr)), *Pt = IPGenPTObject(C[0], C[1], C[2]),
                   *Crv = IPGenCRVObject(CagdCrvCopy(Arc));
    IPObjectStruct *List = IPGenLISTObject(nullptr);
    for (IPObjectStruct *O : {Line, Pt, Crv})
        IPListObjectAppend(List, O);
    // Must come before the move in place, or the copy would be transformed twice.
    IPObjectStruct *Copy = GMTransformObject(List, M);
    // A null matrix gives back the same object, and the vertex must keep its exact value.
    EXPECT_EQ(GMTransformObjectInPlace(List, nullptr), List);
    EXPECT_EQ(Line->U.Pl->PVertex->Coord[0], A[0]);
    ASSERT_EQ(GMTransformObjectInPlace(List, M), List);
    for (int c = 0; c < 3; c++) {
        EXPECT_NEAR(Line->U.Pl->PVertex->Coord[c], ByHand(A)[c], 1e-14);
        EXPECT_NEAR(Line->U.Pl->PVertex->Pnext->Coord[c], ByHand(B)[c], 1e-14);
        EXPECT_NEAR(Pt->U.Pt[c], ByHand(C)[c], 1e-14);
        // Compared for exact equality, so both ways must give the same rounding for a point.
        EXPECT_EQ(IPListObjectGet(Copy, 1)->U.Pt[c], Pt->U.Pt[c]);
    }
    for (double t : {0.0, 0.3, 0.77, 1.0}) {
        CagdRType Was[CAGD_MAX_PT_SIZE], Now[CAGD_MAX_PT_SIZE], Copied[CAGD_MAX_PT_SIZE], E[3], F[3], G[3];
        CagdCrvEvalToData(Arc, t, Was);
        CagdCrvEvalToData(Crv->U.Crvs, t, Now);
        CagdCrvEvalToData(IPListObjectGet(Copy, 2)->U.Crvs, t, Copied);
        // Evaluation gives weighted coordinates; converting to E3 divides the weight out, which
        // has to happen before ByHand is applied.
        CagdCoerceToE3(E, Was, -1, Arc->PType);
        CagdCoerceToE3(F, Now, -1, Arc->PType);
        CagdCoerceToE3(G, Copied, -1, Arc->PType);
        for (int c = 0; c < 3; c++) {
            EXPECT_NEAR(F[c], ByHand(E)[c], 1e-14) << t;
            EXPECT_NEAR(G[c], F[c], 1e-14) << t;
        }
    }
    CagdCrvFree(Arc);
    IPFreeObject(Copy);
    // Frees the polyline, the point and the curve along with the list that holds them.
    IPFreeObject(List);
}
