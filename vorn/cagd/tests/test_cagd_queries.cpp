/* Queries, control meshes, single points and surface merges. */
#include "cagd/tests/cagd_test_util.h"

using namespace cagd_test;

TEST(CagdQueries, PolygonLengthPolesAndControlPolygons)
{
    CagdCrvStruct *Sq = BspPeriodicCrvNew(4, 2, 1, CAGD_PT_E2_TYPE); /* Closed unit square. */
    const double X[4] = {0, 1, 1, 0}, Y[4] = {0, 0, 1, 1};
    for (int i = 0; i < 4; i++) {
        Sq->Points[1][i] = X[i];
        Sq->Points[2][i] = Y[i];
    }
    // The first argument is the point count with the wrapped point repeated, 4 + (2 - 1) = 5,
    // which gives the 5 + 2 = 7 knots of a periodic curve of order 2.
    BspKnotUniformPeriodic(4 + 1, 2, Sq->KnotVector);
    // Three sides join the stored corners and the fourth runs from (0, 1) back to (0, 0). Without
    // that closing side the length would be 3.
    EXPECT_DOUBLE_EQ(CagdCrvArcLenPoly(Sq), 4.0);
    CagdPolylineStruct *Poly = CagdCrv2CtrlPoly(Sq);
    ASSERT_NE(Poly, nullptr);
    EXPECT_EQ(Poly->Length, 5); /* Closed back. */
    EXPECT_EQ(Poly->Polyline[4].Pt[0], 0.0);
    EXPECT_EQ(Poly->Polyline[2].Pt[1], 1.0);
    CagdPolylineFree(Poly);
    /* The arc-length bound holds for the circle: 2 pi <= polygon length. */
    CagdCrvStruct *Circle = FullCircle();
    EXPECT_GE(CagdCrvArcLenPoly(Circle), 2 * M_PI);
    EXPECT_FALSE(CagdPointsHasPoles(Circle->Points, Circle->Length));
    // Row 0 holds the weights. A negative weight among positive ones lets the denominator reach
    // zero, which counts as a pole.
    Circle->Points[0][3] = -0.2;
    EXPECT_TRUE(CagdPointsHasPoles(Circle->Points, Circle->Length));
    // A tiny positive weight is judged by the tolerance: 1e-9 passes with a limit of 0 but counts
    // as a pole with a limit of 1e-6.
    Circle->Points[0][3] = 1e-9;
    EXPECT_FALSE(CagdPointsHasPoles(Circle->Points, Circle->Length, 0.0));
    EXPECT_TRUE(CagdPointsHasPoles(Circle->Points, Circle->Length, 1e-6));
    EXPECT_FALSE(CagdPointsHasPoles(Sq->Points, Sq->Length)); /* No weights. */
    CagdCrvFree(Circle);
    CagdCrvFree(Sq);
}

TEST(CagdQueries, MeshesSameAndIsoCurves)
{
    CagdSrfStruct *Srf = SurfaceCases()[1].Make(); /* 6 x 5 B-spline. */
    CagdPolylineStruct *Mesh = CagdSrf2CtrlMesh(Srf);
    ASSERT_NE(Mesh, nullptr);
    // The mesh has one polyline for each of the 5 rows and 6 columns. The rows come first, so the
    // head has 6 points.
    EXPECT_EQ(CagdListLength(Mesh), 5 + 6);
    EXPECT_EQ(Mesh->Length, 6);
    CagdPolylineFreeList(Mesh);
    CagdSrfStruct *Copy = CagdSrfCopy(Srf);
    EXPECT_TRUE(CagdSrfsSame(Srf, Copy, 0.0));
    // The shift of 1e-7 in one y coordinate lies between the two tolerances, so the surfaces
    // differ at 1e-9 and agree at 1e-6.
    Copy->Points[2][7] += 1e-7;
    EXPECT_FALSE(CagdSrfsSame(Srf, Copy, 1e-9));
    EXPECT_TRUE(CagdSrfsSame(Srf, Copy, 1e-6));
    /* Mesh column 2 (along V) is control points i = 2 of every row. */
    CagdCrvStruct *Col = CagdCrvFromMesh(Srf, 2, CAGD_CONST_U_DIR);
    ASSERT_NE(Col, nullptr);
    ASSERT_EQ(Col->Length, 5);
    // The U index runs fastest in the point arrays, so stepping one row along V adds 6.
    for (int j = 0; j < 5; j++)
        EXPECT_EQ(Col->Points[1][j], Srf->Points[1][2 + j * 6]);
    {
        ErrorCounter Errs;
        // Valid columns are 0 to 5, so 6 is the first index out of range.
        EXPECT_EQ(CagdCrvFromMesh(Srf, 6, CAGD_CONST_U_DIR), nullptr);
        EXPECT_EQ(Errs.Errors(), 1);
    }
    /* Knot curves: one per distinct interior knot, lying on the surface. */
    CagdCrvStruct *UC, *VC;
    ASSERT_TRUE(CagdSrf2KnotCurves(Srf, &UC, &VC));
    EXPECT_EQ(CagdListLength(UC), 2); /* u = 0.4, 1.0. */
    EXPECT_EQ(CagdListLength(VC), 2); /* v = 1, 2. */
    double P[3], Q[3];
    // The first curve in UC is the one at u = 0.4, and its own parameter is v. Evaluating it at
    // 1.3 must therefore match the surface at (0.4, 1.3).
    CagdCrvEvalE3(UC, 1.3, P);
    CagdSrfEvalE3(Srf, 0.4, 1.3, Q);
    EXPECT_LT(Dist3(P, Q), 1e-13);
    CagdCrvFreeList(UC);
    CagdCrvFreeList(VC);
    CagdCrvFree(Col);
    CagdSrfFree(Copy);
    CagdSrfFree(Srf);
}

TEST(CagdQueries, EditAndDeletePoints)
{
    CagdCrvStruct *Crv = CurveCases()[1].Make();
    CagdCtlPtStruct Pt{};
    // The last argument selects the mode: 0 fills Pt from the curve and returns null, 1 returns a
    // new curve with the point replaced and leaves Crv alone.
    EXPECT_EQ(CagdEditSingleCrvPt(Crv, &Pt, 3, 0), nullptr); /* Read. */
    EXPECT_EQ(Pt.PtType, Crv->PType);
    EXPECT_EQ(Pt.Coords[2], Crv->Points[2][3]);
    Pt.PtType = CAGD_PT_P2_TYPE; /* Written after coercion. */
    // The first coordinate is the weight, so the point is (4 / 2, 6 / 2) = (2, 3), and the missing
    // z becomes 0.
    Pt.Coords[0] = 2.0, Pt.Coords[1] = 4.0, Pt.Coords[2] = 6.0;
    CagdCrvStruct *Ed = CagdEditSingleCrvPt(Crv, &Pt, 3, 1);
    ASSERT_NE(Ed, nullptr);
    EXPECT_EQ(Ed->Points[1][3], 2.0);
    EXPECT_EQ(Ed->Points[2][3], 3.0);
    EXPECT_EQ(Ed->Points[3][3], 0.0);
    EXPECT_EQ(Crv->Points[1][0], Ed->Points[1][0]);
    CagdCrvStruct *Del = CagdCrvDeletePoint(Crv, 0);
    ASSERT_NE(Del, nullptr);
    EXPECT_EQ(Del->Length, 6);
    // With point 0 gone the others move down by one, so the new first point is the old second one.
    // The shorter knot vector must stay valid and keep the same domain.
    EXPECT_EQ(Del->Points[1][0], Crv->Points[1][1]);
    EXPECT_TRUE(BspKnotVerifyKVValidity(Del->KnotVector, Del->Order, Del->Length, 0.0));
    double t0, t1, d0, d1;
    CagdCrvDomain(Crv, &t0, &t1);
    CagdCrvDomain(Del, &d0, &d1);
    EXPECT_EQ(t0, d0);
    EXPECT_EQ(t1, d1);
    CagdSrfStruct *Srf = SurfaceCases()[0].Make();
    CagdSrfStruct *SEd = CagdEditSingleSrfPt(Srf, &Pt, 1, 2, 1);
    ASSERT_NE(SEd, nullptr);
    // Pt still holds the weighted point from above, so y is 6 / 2 = 3. The surface has 4 points
    // per row, which puts (1, 2) at index 1 + 2 * 4 = 9.
    EXPECT_EQ(SEd->Points[2][1 + 2 * 4], 3.0);
    CagdSrfFree(SEd);
    CagdSrfFree(Srf);
    CagdCrvFree(Del);
    CagdCrvFree(Ed);
    CagdCrvFree(Crv);
}

TEST(CagdQueries, SurfaceMergeAndCompatibility)
{
    for (const SrfCase &C : SurfaceCases()) {
        CagdSrfStruct *Srf = C.Make();
        // Periodic surfaces are left out. The knot loop below counts ULength + UOrder knots, which
        // is the length of an open knot vector.
        if (Srf->VPeriodic || Srf->UPeriodic) {
            CagdSrfFree(Srf);
            continue;
        }
        double u0, u1, v0, v1;
        CagdSrfDomain(Srf, &u0, &u1, &v0, &v1);
        const double t = u0 + 0.45 * (u1 - u0);
        CagdSrfStruct *Halves = CagdSrfSubdivAtParam(Srf, t, CAGD_CONST_U_DIR);
        ASSERT_NE(Halves, nullptr) << C.Name;
        CagdSrfStruct *M = CagdMergeSrfSrf(Halves, Halves->Pnext, CAGD_CONST_U_DIR, 1, 1);
        ASSERT_NE(M, nullptr) << C.Name;
        /* The halves follow one another in M's U domain. */
        double m0, m1, h0, h1, a, b;
        CagdSrfDomain(M, &m0, &m1, &a, &b);
        CagdSrfDomain(Halves, &h0, &h1, &a, &b);
        // The first half takes up its own parameter length from the start of M. If both halves ran
        // from 0 to 1 and M from 0 to 2, the cut would be at 1.
        const double Cut = m0 + (h1 - h0);
        CagdSrfStruct *M1 = CagdSrfRegionFromSrf(M, m0, Cut, CAGD_CONST_U_DIR);
        CagdSrfStruct *M2 = CagdSrfRegionFromSrf(M, Cut, m1, CAGD_CONST_U_DIR);
        ASSERT_NE(M2, nullptr) << C.Name;
        EXPECT_LT(SrfDistance(Halves, M1), 1e-12) << C.Name;
        EXPECT_LT(SrfDistance(Halves->Pnext, M2), 1e-12) << C.Name;
        CagdSrfFree(M1);
        CagdSrfFree(M2);
        /* Two different surfaces on one structure. */
        CagdSrfStruct *A = CagdSrfCopy(Srf), *B = SurfaceCases()[1].Make();
        // The surfaces are passed by address because the call may change or replace them.
        // Afterwards they must share their structure while each keeps its shape.
        ASSERT_TRUE(CagdMakeSrfsCompatible(&A, &B, 1, 1, 1, 1)) << C.Name;
        EXPECT_EQ(A->ULength, B->ULength);
        EXPECT_EQ(A->VOrder, B->VOrder);
        for (int i = 0; i < A->ULength + A->UOrder; i++)
            EXPECT_EQ(A->UKnotVector[i], B->UKnotVector[i]);
        EXPECT_LT(SrfDistance(Srf, A), 1e-12) << C.Name;
        // B has been changed by the call above, so a freshly made surface serves as its reference.
        CagdSrfStruct *B0 = SurfaceCases()[1].Make();
        EXPECT_LT(SrfDistance(B0, B), 1e-12) << C.Name;
        for (CagdSrfStruct *X : {Srf, M, A, B, B0})
            CagdSrfFree(X);
        // The halves stayed linked for the comparisons above, so they are freed as a list, apart
        // from the single surfaces.
        CagdSrfFreeList(Halves);
    }
}
