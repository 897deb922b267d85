/* Evaluation against the definitions: points, derivatives, tangents and
 * normals, blossoms, coercion and misuse. */
#include "cagd/tests/cagd_test_util.h"

using namespace cagd_test;

TEST(CagdEval, QuarterCircleLiesOnUnitCircle)
{
    CagdCrvStruct *Crv = QuarterCircle();
    CagdRType R[CAGD_MAX_PT_SIZE], E3[3];
    for (int i = 0; i <= 1000; i++) {
        const double t = i / 1000.0;
        ASSERT_NE(CagdCrvEvalToData(Crv, t, R), nullptr);
        // The -1 goes with a source that is one flat point buffer. R holds the weight first, while
        // E3 comes back with x at index 0.
        CagdCoerceToE3(E3, R, -1, Crv->PType);
        EXPECT_NEAR(E3[0] * E3[0] + E3[1] * E3[1], 1.0, 1e-12) << t;
        EXPECT_EQ(E3[2], 0.0);
    }
    /* Homogeneous layout: weight first. At t = 1/2 the weight is (1 + w)/2. */
    CagdCrvEvalToData(Crv, 0.5, R);
    EXPECT_NEAR(R[0], 0.5 * (1.0 + std::sqrt(0.5)), 1e-15);
    // R[1] is x times the weight, so the division gives the Euclidean x of the 45 degree point,
    // about 0.707.
    EXPECT_NEAR(R[1] / R[0], std::sqrt(0.5), 1e-15);
    CagdCrvFree(Crv);
}

TEST(CagdEval, FullCircleAndDomain)
{
    CagdCrvStruct *Crv = FullCircle();
    double t0, t1, E3[3];
    CagdCrvDomain(Crv, &t0, &t1);
    EXPECT_EQ(t0, 0.0);
    EXPECT_EQ(t1, 4.0);
    for (int i = 0; i <= 1000; i++) {
        ASSERT_TRUE(CagdCrvEvalE3(Crv, 4.0 * i / 1000.0, E3));
        EXPECT_NEAR(std::hypot(E3[0], E3[1]), 1.0, 1e-12);
    }
    EXPECT_TRUE(CagdIsClosedCrv(Crv));
    // Changing the domain must leave the shape alone and only rescale the parameter: 11 in [10,
    // 12] corresponds to 2 in [0, 4].
    CagdCrvSetDomain(Crv, 10.0, 12.0);
    CagdCrvDomain(Crv, &t0, &t1);
    EXPECT_EQ(t0, 10.0);
    EXPECT_EQ(t1, 12.0);
    CagdCrvEvalE3(Crv, 11.0, E3); /* Half way round: (-1, 0). */
    EXPECT_NEAR(E3[0], -1.0, 1e-14);
    EXPECT_NEAR(E3[1], 0.0, 1e-14);
    CagdCrvFree(Crv);
}

TEST(CagdEval, CurvesMatchDefinitions)
{
    for (const CrvCase &C : CurveCases()) {
        CagdCrvStruct *Crv = C.Make();
        double t0, t1, P[3], Q[3];
        CagdCrvDomain(Crv, &t0, &t1);
        for (int i = 0; i <= 200; i++) {
            const double t = t0 + (t1 - t0) * i / 200.0;
            ASSERT_TRUE(CagdCrvEvalE3(Crv, t, P)) << C.Name;
            RefCrvE3(Crv, t, Q);
            EXPECT_LT(Dist3(P, Q), 1e-12) << C.Name << " t=" << t;
        }
        CagdCrvFree(Crv);
    }
}

TEST(CagdEval, PeriodicCurveWrapsSmoothly)
{
    // The index depends on the order of the list in CurveCases, so the assertion below stops the
    // test if a non-periodic curve turns up there.
    CagdCrvStruct *Crv = CurveCases()[4].Make(); /* Periodic cubic. */
    ASSERT_TRUE(Crv->Periodic);
    double t0, t1, D0[3][3], D1[3][3];
    CagdCrvDomain(Crv, &t0, &t1);
    EXPECT_EQ(t1 - t0, 5.0); /* One unit per point. */
    CagdCrvEvalDerivsE3(Crv, t0, 2, D0);
    CagdCrvEvalDerivsE3(Crv, t1, 2, D1);
    // A cubic with simple knots has continuous derivatives up to the second, so the start and end
    // of the domain must agree in these three rows; the third derivative may jump at the seam.
    for (int k = 0; k < 3; k++)
        EXPECT_LT(Dist3(D0[k], D1[k]), 1e-12) << "derivative " << k;
    EXPECT_TRUE(CagdIsClosedCrv(Crv));
    CagdCrvFree(Crv);
}

TEST(CagdEval, CurveDerivativesMatchFiniteDifferences)
{
    for (const CrvCase &C : CurveCases()) {
        CagdCrvStruct *Crv = C.Make();
        double t0, t1, D[4][3], Pp[3], Pm[3];
        CagdCrvDomain(Crv, &t0, &t1);
        const double h = 1e-5 * (t1 - t0);
        for (double t : InnerParams(t0, t1, 20)) {
            ASSERT_TRUE(CagdCrvEvalDerivsE3(Crv, t, 3, D)) << C.Name;
            // k = 1 differences the points and k = 2 the first derivatives, so the second
            // derivative is judged without dividing by h squared, which would magnify rounding.
            for (int k = 1; k <= 2; k++) {
                /* Central difference of the (k-1)-th derivative. */
                double Dp[4][3], Dm[4][3];
                CagdCrvEvalDerivsE3(Crv, t + h, 3, Dp);
                CagdCrvEvalDerivsE3(Crv, t - h, 3, Dm);
                for (int c = 0; c < 3; c++) {
                    Pp[c] = Dp[k - 1][c];
                    Pm[c] = Dm[k - 1][c];
                    const double Fd = (Pp[c] - Pm[c]) / (2 * h);
                    EXPECT_NEAR(D[k][c], Fd, 1e-5 * (1.0 + std::fabs(Fd))) << C.Name << " k=" << k << " t=" << t;
                }
            }
        }
        CagdCrvFree(Crv);
    }
}

TEST(CagdEval, SurfacesMatchTensorDefinition)
{
    /* S(u, v) is the curve in v whose control points are the U curves of   */
    /* the mesh at u: the iso curve evaluated by the reference definition.   */
    for (const SrfCase &C : SurfaceCases()) {
        CagdSrfStruct *Srf = C.Make();
        double u0, u1, v0, v1, P[3];
        CagdSrfDomain(Srf, &u0, &u1, &v0, &v1);
        for (double u : InnerParams(u0, u1, 7))
            for (double v : InnerParams(v0, v1, 7)) {
                ASSERT_TRUE(CagdSrfEvalE3(Srf, u, v, P)) << C.Name;
                /* Iso curve u = const built by hand from homogeneous row sums. */
                CagdCrvStruct *Row = CagdCrvFromSrf(Srf, u, CAGD_CONST_U_DIR);
                ASSERT_NE(Row, nullptr);
                double Q[3];
                // Row has u fixed, so v is the parameter along it, and its point at v must be S(u,
                // v) as the direct evaluation gave it in P.
                RefCrvE3(Row, v, Q);
                EXPECT_LT(Dist3(P, Q), 1e-12) << C.Name;
                CagdCrvFree(Row);
            }
        CagdSrfFree(Srf);
    }
}

TEST(CagdEval, SurfacePartialsMatchFiniteDifferences)
{
    for (const SrfCase &C : SurfaceCases()) {
        CagdSrfStruct *Srf = C.Make();
        double u0, u1, v0, v1;
        CagdSrfDomain(Srf, &u0, &u1, &v0, &v1);
        const double hu = 1e-5 * (u1 - u0), hv = 1e-5 * (v1 - v0);
        for (double u : InnerParams(u0, u1, 5))
            for (double v : InnerParams(v0, v1, 5)) {
                // The six rows are S, Su, Sv, Suu, Suv, Svv, the layout that an order of 2 fills.
                // D is taken at (u, v), and the other four arrays hold the same rows one step away
                // in u or v.
                double D[6][3], Up[6][3], Um[6][3], Vp[6][3], Vm[6][3];
                ASSERT_TRUE(CagdSrfEvalDerivsE3(Srf, u, v, 2, D));
                CagdSrfEvalDerivsE3(Srf, u + hu, v, 2, Up);
                CagdSrfEvalDerivsE3(Srf, u - hu, v, 2, Um);
                CagdSrfEvalDerivsE3(Srf, u, v + hv, 2, Vp);
                CagdSrfEvalDerivsE3(Srf, u, v - hv, 2, Vm);
                for (int c = 0; c < 3; c++) {
                    auto Near = [&](double A, double Fd, const char *What) {
                        EXPECT_NEAR(A, Fd, 1e-5 * (1.0 + std::fabs(Fd))) << C.Name << " " << What;
                    };
                    // First partials come from differences of the points, second ones from
                    // differences of the first partials. Suv is taken as the v difference of Su.
                    Near(D[1][c], (Up[0][c] - Um[0][c]) / (2 * hu), "Su");
                    Near(D[2][c], (Vp[0][c] - Vm[0][c]) / (2 * hv), "Sv");
                    Near(D[3][c], (Up[1][c] - Um[1][c]) / (2 * hu), "Suu");
                    Near(D[4][c], (Vp[1][c] - Vm[1][c]) / (2 * hv), "Suv");
                    Near(D[5][c], (Vp[2][c] - Vm[2][c]) / (2 * hv), "Svv");
                }
                /* Point and first partials alone take a fused path: same values. */
                double D1[3][3];
                // An order of 1 fills three rows, S, Su and Sv, which must agree with the first
                // three of the order 2 result up to rounding.
                ASSERT_TRUE(CagdSrfEvalDerivsE3(Srf, u, v, 1, D1));
                for (int k = 0; k < 3; k++)
                    for (int c = 0; c < 3; c++)
                        EXPECT_NEAR(D1[k][c], D[k][c], 1e-12 * (1.0 + std::fabs(D[k][c]))) << C.Name;
                /* The point agrees with the control-point layout evaluator. */
                CagdRType R[CAGD_MAX_PT_SIZE], E3[3];
                CagdSrfEvalToData(Srf, u, v, R);
                CagdCoerceToE3(E3, R, -1, Srf->PType);
                EXPECT_LT(Dist3(E3, D[0]), 1e-13);
            }
        CagdSrfFree(Srf);
    }
}

TEST(CagdEval, TangentsAndNormalsOfTheCircle)
{
    CagdCrvStruct *Crv = FullCircle();
    CagdRType T[CAGD_MAX_PT_SIZE], N[CAGD_MAX_PT_SIZE], B[CAGD_MAX_PT_SIZE], NXY[CAGD_MAX_PT_SIZE];
    double P[3];
    for (double t : InnerParams(0.0, 4.0, 37)) {
        CagdCrvEvalE3(Crv, t, P);
        // The 1 asks for a unit vector; the 0 used for the straight line further down keeps the
        // raw length. T, N, B and NXY have x at index 1 while P has it at index 0, so T = (-y, x)
        // reads T[1] = -P[1], T[2] = P[0].
        ASSERT_NE(CagdCrvTangentToData(Crv, t, 1, T), nullptr);
        ASSERT_NE(CagdCrvNormalToData(Crv, t, 1, N), nullptr);
        ASSERT_NE(CagdCrvBiNormalToData(Crv, t, 1, B), nullptr);
        ASSERT_NE(CagdCrvNormalXYToData(Crv, t, 1, NXY), nullptr);
        /* Counter-clockwise unit circle: T = (-y, x), N = -P, B = +z. */
        EXPECT_NEAR(T[1], -P[1], 1e-12);
        EXPECT_NEAR(T[2], P[0], 1e-12);
        EXPECT_NEAR(N[1], -P[0], 1e-12);
        EXPECT_NEAR(N[2], -P[1], 1e-12);
        EXPECT_NEAR(B[3], 1.0, 1e-12);
        EXPECT_NEAR(NXY[1], -P[0], 1e-12); /* Tangent turned left: inward. */
        EXPECT_NEAR(NXY[2], -P[1], 1e-12);
    }
    /* A straight line has a tangent but no normal. */
    CagdCrvStruct *Line = BzrCrvNew(2, CAGD_PT_E3_TYPE);
    for (int c = 1; c <= 3; c++) {
        Line->Points[c][0] = 0.0;
        Line->Points[c][1] = c;
    }
    // The line runs from the origin to (1, 2, 3), which is also its derivative. Without
    // normalization T keeps that length, so z is 3 and not 3 / sqrt(14).
    EXPECT_NE(CagdCrvTangentToData(Line, 0.3, 0, T), nullptr);
    EXPECT_DOUBLE_EQ(T[3], 3.0);
    // The second derivative of a line is zero, so no bending direction exists, and the request for
    // a normal must return null rather than an arbitrary vector.
    EXPECT_EQ(CagdCrvNormalToData(Line, 0.3, 1, N), nullptr);
    CagdCrvFree(Line);
    CagdCrvFree(Crv);
}

TEST(CagdEval, SurfaceNormalIsCrossOfPartials)
{
    /* A bilinear saddle z = x y over [0, 1]^2: n ~ (-y, -x, 1). */
    CagdSrfStruct *Srf = BzrSrfNew(2, 2, CAGD_PT_E3_TYPE);
    // u runs fastest in the mesh, so point (i, j) sits at i + 2 * j. With corners (i, j, i j) the
    // patch is S(u, v) = (u, v, u v).
    for (int j = 0; j < 2; j++)
        for (int i = 0; i < 2; i++) {
            Srf->Points[1][i + 2 * j] = i;
            Srf->Points[2][i + 2 * j] = j;
            Srf->Points[3][i + 2 * j] = i * j;
        }
    CagdRType N[CAGD_MAX_PT_SIZE], Tu[CAGD_MAX_PT_SIZE], Tv[CAGD_MAX_PT_SIZE];
    for (double u : {0.1, 0.5, 0.9})
        for (double v : {0.2, 0.7}) {
            // The normal keeps its raw length so that the cross product itself can be compared:
            // (1, 0, v) x (0, 1, u) = (-v, -u, 1), which is (-0.2, -0.5, 1) at u = 0.5, v = 0.2.
            ASSERT_NE(CagdSrfNormalToData(Srf, u, v, 0, N), nullptr);
            EXPECT_NEAR(N[1], -v, 1e-14);
            EXPECT_NEAR(N[2], -u, 1e-14);
            EXPECT_NEAR(N[3], 1.0, 1e-14);
            // In this call CAGD_CONST_U_DIR selects the derivative by u, as the values below show.
            // In CagdCrvFromSrf the same constant fixes u and yields a curve along v, so the two
            // uses are easy to confuse.
            ASSERT_NE(CagdSrfTangentToData(Srf, u, v, CAGD_CONST_U_DIR, 0, Tu), nullptr);
            ASSERT_NE(CagdSrfTangentToData(Srf, u, v, CAGD_CONST_V_DIR, 0, Tv), nullptr);
            EXPECT_NEAR(Tu[1], 1.0, 1e-14); /* dS/du = (1, 0, v). */
            EXPECT_NEAR(Tu[3], v, 1e-14);
            EXPECT_NEAR(Tv[2], 1.0, 1e-14); /* dS/dv = (0, 1, u). */
            EXPECT_NEAR(Tv[3], u, 1e-14);
        }
    CagdSrfFree(Srf);
}

TEST(CagdEval, DegenerateSurfaceNormalUsesNearbyLimit)
{
    /* A cone apex: the v = 0 edge collapses to the origin. */
    CagdSrfStruct *Srf = BzrSrfNew(2, 2, CAGD_PT_E3_TYPE);
    // The first two points form the v = 0 row, both at the origin. The patch is v (1 - u, u, 1), a
    // flat triangle with its apex at v = 0.
    const double P[4][3] = {{0, 0, 0}, {0, 0, 0}, {1, 0, 1}, {0, 1, 1}};
    for (int i = 0; i < 4; i++)
        for (int c = 0; c < 3; c++)
            Srf->Points[c + 1][i] = P[i][c];
    CagdRType N[CAGD_MAX_PT_SIZE];
    // The u partial is v (-1, 1, 0), so at v = 0 it is zero and the cross product with it. For v >
    // 0 the product is v (1, 1, -1), whose direction does not depend on v, so the nearby normal is
    // well defined and has components of size 1 / sqrt(3), about 0.577.
    ASSERT_NE(CagdSrfNormalToData(Srf, 0.5, 0.0, 1, N), nullptr);
    EXPECT_NEAR(std::sqrt(N[1] * N[1] + N[2] * N[2] + N[3] * N[3]), 1.0, 1e-12);
    /* The face normal of the plane x + y = z, oriented as Su x Sv. */
    EXPECT_NEAR(std::fabs(N[1]), 1.0 / std::sqrt(3.0), 1e-4);
    CagdSrfFree(Srf);
}

TEST(CagdEval, BlossomDiagonalIsThePointAndKnotsGiveControlPoints)
{
    for (const CrvCase &C : CurveCases()) {
        CagdCrvStruct *Crv = C.Make();
        // Power curves are left out of the blossom checks. They are freed here because continue
        // skips the free at the end of the loop.
        if (Crv->GType == CAGD_CPOWER_TYPE) {
            CagdCrvFree(Crv);
            continue;
        }
        double t0, t1;
        CagdCrvDomain(Crv, &t0, &t1);
        // A blossom takes as many arguments as the degree, so a cubic needs 3.
        const int d = Crv->Order - 1;
        CagdRType R[CAGD_MAX_PT_SIZE], P[CAGD_MAX_PT_SIZE];
        for (double t : InnerParams(t0, t1, 9)) {
            /* The diagonal blossom B(t, .., t) is the point C(t). */
            std::vector<double> Diag(d, t);
            ASSERT_NE(CagdCrvBlossomEvalToData(Crv, Diag.data(), d, R, nullptr), nullptr) << C.Name;
            CagdCrvEvalToData(Crv, t, P);
            // Values are compared before any division by the weight. Slot 0 counts only for
            // rational types, where it holds the weight; otherwise the coordinates start at slot
            // 1.
            for (int c = CAGD_IS_RATIONAL_PT(Crv->PType) ? 0 : 1; c <= 3; c++)
                EXPECT_NEAR(R[c], P[c], 1e-12) << C.Name;
        }
        if (Crv->GType == CAGD_CBSPLINE_TYPE && !Crv->Periodic) {
            /* Control point i is the blossom at knots i+1 .. i+d. */
            for (int i = 0; i < Crv->Length; i++) {
                // The d arguments are read straight from the knot vector: for a cubic, point 2
                // uses knots 3, 4 and 5. The last point, Length - 1, ends at knot Length + Order -
                // 2, still inside the Length + Order entries.
                ASSERT_NE(CagdCrvBlossomEvalToData(Crv, &Crv->KnotVector[i + 1], d, R, nullptr), nullptr);
                for (int c = CAGD_IS_RATIONAL_PT(Crv->PType) ? 0 : 1; c <= 3; c++)
                    EXPECT_NEAR(R[c], Crv->Points[c][i], 1e-12) << C.Name << " i=" << i;
            }
        }
        CagdCrvFree(Crv);
    }
}

TEST(CagdEval, SurfaceBlossomDiagonal)
{
    for (const SrfCase &C : SurfaceCases()) {
        CagdSrfStruct *Srf = C.Make();
        double u0, u1, v0, v1;
        CagdSrfDomain(Srf, &u0, &u1, &v0, &v1);
        CagdRType R[CAGD_MAX_PT_SIZE], P[CAGD_MAX_PT_SIZE];
        for (double u : InnerParams(u0, u1, 3))
            for (double v : InnerParams(v0, v1, 3)) {
                std::vector<double> U(Srf->UOrder - 1, u), V(Srf->VOrder - 1, v);
                ASSERT_NE(
                    CagdSrfBlossomEvalToData(Srf, U.data(), Srf->UOrder - 1, V.data(), Srf->VOrder - 1, R, nullptr),
                    nullptr);
                CagdSrfEvalToData(Srf, u, v, P);
                for (int c = CAGD_IS_RATIONAL_PT(Srf->PType) ? 0 : 1; c <= 3; c++)
                    EXPECT_NEAR(R[c], P[c], 1e-12) << C.Name;
            }
        CagdSrfFree(Srf);
    }
}

TEST(CagdEval, CoercionKeepsEuclideanPoints)
{
    // P3 is weight 2 with weighted coordinates (2, 4, 6), the Euclidean point (1, 2, 3).
    CagdRType P3[CAGD_MAX_PT_SIZE] = {2.0, 2.0, 4.0, 6.0}, E2[CAGD_MAX_PT_SIZE], P5[CAGD_MAX_PT_SIZE], E3[3];
    CagdCoercePointTo(E2, CAGD_PT_E2_TYPE, P3, -1, CAGD_PT_P3_TYPE);
    EXPECT_EQ(E2[1], 1.0);
    EXPECT_EQ(E2[2], 2.0);
    // Going from P3 to P5 keeps the weight and the weighted coordinates and fills the new ones
    // with 0. The division comes with the step to a Euclidean type, so z is 6 / 2 = 3 below.
    CagdCoercePointTo(P5, CAGD_PT_P5_TYPE, P3, -1, CAGD_PT_P3_TYPE);
    EXPECT_EQ(P5[0], 2.0);
    EXPECT_EQ(P5[3], 6.0);
    EXPECT_EQ(P5[5], 0.0);
    CagdCoerceToE3(E3, P5, -1, CAGD_PT_P5_TYPE);
    EXPECT_EQ(E3[2], 3.0);
    /* Curve coercion: rational E -> P keeps geometry; adding the parameter */
    /* as x reproduces t exactly.                                           */
    for (const CrvCase &C : CurveCases()) {
        CagdCrvStruct *Crv = C.Make();
        CagdCrvStruct *P4 = CagdCoerceCrvTo(Crv, CAGD_PT_P4_TYPE, 0);
        ASSERT_NE(P4, nullptr);
        EXPECT_LT(CrvDistance(Crv, P4, 200), 1e-12) << C.Name;
        if (!Crv->Periodic && !CAGD_IS_RATIONAL_PT(Crv->PType)) {
            // The 1 puts the parameter into x and moves the old coordinates up by one, so the
            // curve's own x, y and z are found in slots 2 to 4 of the E4 point.
            CagdCrvStruct *Par = CagdCoerceCrvTo(Crv, CAGD_PT_E4_TYPE, 1);
            ASSERT_NE(Par, nullptr) << C.Name;
            double t0, t1, X[3], Y[3];
            CagdCrvDomain(Crv, &t0, &t1);
            for (double t : InnerParams(t0, t1, 11)) {
                CagdRType R[CAGD_MAX_PT_SIZE];
                CagdCrvEvalToData(Par, t, R);
                EXPECT_NEAR(R[1], t, 1e-12) << C.Name;
                CagdCrvEvalE3(Crv, t, X);
                Y[0] = R[2], Y[1] = R[3], Y[2] = R[4];
                EXPECT_LT(Dist3(X, Y), 1e-12) << C.Name;
            }
            CagdCrvFree(Par);
        }
        CagdCrvFree(P4);
        CagdCrvFree(Crv);
    }
}

TEST(CagdEval, MisuseIsReportedAndSafe)
{
    CagdRType R[CAGD_MAX_PT_SIZE];
    double E3[3];
    struct Row {
        const char *What;
        std::function<bool()> Call; /* True when the call failed safely. */
    };
    CagdCrvStruct *Crv = FullCircle();
    // The broken variants are copies, so Crv stays valid for the rows that pass bad arguments with
    // a good curve.
    CagdCrvStruct *BadOrder = CagdCrvCopy(Crv);
    BadOrder->Order = 0;
    CagdCrvStruct *BadKind = CagdCrvCopy(Crv);
    BadKind->GType = CAGD_SBSPLINE_TYPE;
    CagdCrvStruct *BadKV = CagdCrvCopy(Crv);
    BadKV->KnotVector[5] = -3.0; /* Decreasing. */
    CagdSrfStruct *Srf = SurfaceCases()[1].Make();
    // The calls hold the curves by reference and run in the loop below, so nothing they use may be
    // freed before it. In the first row the call returns null but must still leave the end point
    // of the circle in R, where x divided by the weight is 1.
    const std::vector<Row> Rows = {
        {"t after the domain",
         [&] { return CagdCrvEvalToData(Crv, 4.5, R) == nullptr && std::fabs(R[1] / R[0] - 1.0) < 1e-12; }},
        {"t NaN", [&] { return CagdCrvEvalToData(Crv, std::nan(""), R) == nullptr; }},
        {"u outside", [&] { return CagdSrfEvalToData(Srf, -1.0, 0.5, R) == nullptr; }},
        {"v outside", [&] { return !CagdSrfEvalE3(Srf, 0.5, 7.0, E3); }},
        {"order 0", [&] { return CagdCrvEvalToData(BadOrder, 0.5, R) == nullptr; }},
        {"surface kind on a curve", [&] { return CagdCrvEvalToData(BadKind, 0.5, R) == nullptr; }},
        {"null curve", [&] { return CagdCrvEvalToData(nullptr, 0.5, R) == nullptr; }},
        {"null buffer", [&] { return CagdCrvEvalToData(Crv, 0.5, nullptr) == nullptr; }},
        {"decreasing knots refine",
         [&] {
             // 1.5 lies inside the circle's domain of 0 to 4, so the knot vector is what the call
             // has to refuse.
             double t = 1.5;
             return CagdCrvRefineAtParams(BadKV, 0, &t, 1) == nullptr;
         }},
        {"decreasing knots subdivide", [&] { return CagdCrvSubdivAtParam(BadKV, 1.5) == nullptr; }},
        {"subdivide at domain end", [&] { return CagdCrvSubdivAtParam(Crv, 4.0) == nullptr; }},
        {"region outside", [&] { return CagdCrvRegionFromCrv(Crv, 1.0, 9.0) == nullptr; }},
        {"refine outside",
         [&] {
             double t = -2.0;
             return CagdCrvRefineAtParams(Crv, 0, &t, 1) == nullptr;
         }},
        {"replace with wrong count",
         [&] {
             double t[3] = {0, 1, 2};
             return CagdCrvRefineAtParams(Crv, 1, t, 3) == nullptr;
         }},
        {"bad direction", [&] { return CagdSrfSubdivAtParam(Srf, 0.5, CAGD_NO_DIR) == nullptr; }},
        {"blossom too many values",
         [&] {
             double a[3] = {1, 1, 1};
             return CagdCrvBlossomEvalToData(Crv, a, 3, R, nullptr) == nullptr;
         }},
        {"degree raise down", [&] { return CagdCrvDegreeRaiseN(Crv, 2) == nullptr; }},
        {"knots of order 0", [&] { return BspKnotUniformOpen(4, 0, nullptr) == nullptr; }},
        {"open knots too short", [&] { return BspKnotUniformOpen(2, 4, nullptr) == nullptr; }},
        {"moebius c <= 0", [&] { return CagdCrvMoebiusTransform(Crv, -1.0) == nullptr; }},
        {"integral of rational", [&] { return CagdCrvIntegrate(Crv) == nullptr; }},
    };
    for (const Row &Rw : Rows) {
        // A fresh counter per row keeps a report from an earlier row from hiding a silent failure
        // in this one.
        ErrorCounter Errs;
        EXPECT_TRUE(Rw.Call()) << Rw.What;
        EXPECT_GE(Errs.Errors(), 1) << Rw.What << " was not reported";
    }
    /* A parameter a hair outside is clamped silently. */
    {
        ErrorCounter Errs;
        // 1e-13 is well above the spacing of doubles near 4, about 9e-16, so the parameter really
        // is outside. It has to be accepted as rounding noise, whereas 4.5 in the table is
        // refused.
        EXPECT_NE(CagdCrvEvalToData(Crv, 4.0 + 1e-13, R), nullptr);
        EXPECT_EQ(Errs.Errors(), 0);
    }
    CagdCrvFree(Crv);
    CagdCrvFree(BadOrder);
    // The kind is restored first so that the struct handed to CagdCrvFree is marked as a curve
    // again.
    BadKind->GType = CAGD_CBSPLINE_TYPE;
    CagdCrvFree(BadKind);
    CagdCrvFree(BadKV);
    CagdSrfFree(Srf);
}
