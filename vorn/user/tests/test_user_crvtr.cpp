/*
 * Checks umbilical points, lines of fixed principal curvature and the control point positions that
 * give a curve a wanted curvature. Results are mapped back to geometry and compared with
 * closed-form values or with curvatures computed separately by the helpers, not with stored
 * output. Calls expected to fail run while CrvtrMsgHook is installed, which collects their
 * messages in GlblCrvtrMsgs. That vector is shared by the tests, so it has to be cleared before
 * each use and the former handler put back afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "mvar/tests/graph_srf_fixture.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_prim.h"
#include "vorn/cagd_records.h"
#include "vorn/ip_obj.h"
#include "vorn/symb_lib.h"
#include "vorn/user_lib.h"

namespace {

std::vector<std::string> GlblCrvtrMsgs;
void CrvtrMsgHook(const char *Msg)
{
    GlblCrvtrMsgs.push_back(Msg);
}

/* The ellipsoid x^2/9 + y^2/4 + z^2 = 1: the rational unit sphere turned */
/* 45 degrees about z (so no umbilic lies on a knot line or the seam) and */
/* scaled.                                                                 */
CagdSrfStruct *Ellipsoid()
{
    // Points[1] and Points[2] hold coordinates already multiplied by the weights. Turning and
    // scaling about the origin are linear, so they apply to these products directly and the
    // weights stay as they are. z is left alone, which gives the semi-axes 3, 2 and 1.
    const CagdVType C = {0, 0, 0};
    CagdSrfStruct *Srf = CagdPrimSphereSrf(C, 1, true);
    const double s = std::sqrt(0.5);
    for (int i = 0; i < Srf->ULength * Srf->VLength; i++) {
        const double x = Srf->Points[1][i], y = Srf->Points[2][i];
        Srf->Points[1][i] = 3 * (s * x - s * y);
        Srf->Points[2][i] = 2 * (s * x + s * y);
    }
    return Srf;
}

/* The signed curvature of a planar quadratic Bezier curve at t. */
double QuadCurvature(const double P[3][2], double t)
{
    // Cross product of the first and second derivatives over the cubed speed; the power 1.5 acts
    // on the squared speed. For (0,0), (1,2), (2,0) at t = 0.5, d1 = (2, 0) and d2 = (0, -8), so
    // the result is -16 / 8 = -2.
    double d1[2], d2[2];
    for (int c = 0; c < 2; c++) {
        d1[c] = 2 * ((1 - t) * (P[1][c] - P[0][c]) + t * (P[2][c] - P[1][c]));
        d2[c] = 2 * (P[2][c] - 2 * P[1][c] + P[0][c]);
    }
    return (d1[0] * d2[1] - d1[1] * d2[0]) / std::pow(d1[0] * d1[0] + d1[1] * d1[1], 1.5);
}

} // namespace

TEST(UserSrfCrvtr, UmbilicsOfAParaboloidAndAnEllipsoid)
{
    /* z = x^2 + y^2 over [-1, 1]^2 (biquadratic Bezier): its apex. */
    CagdSrfStruct *P = BzrSrfNew(3, 3, CAGD_PT_E3_TYPE);
    // On [-1, 1] the Bernstein coefficients of a square are 1, -1, 1. Each entry is the sum of one
    // for x and one for y, so the middle one is -1 - 1 = -2.
    const double Z[3][3] = {{2, 0, 2}, {0, -2, 0}, {2, 0, 2}};
    for (int j = 0; j < 3; j++)
        for (int i = 0; i < 3; i++) {
            P->Points[1][i + 3 * j] = i - 1.0;
            P->Points[2][i + 3 * j] = j - 1.0;
            P->Points[3][i + 3 * j] = Z[j][i];
        }
    MvarPtStruct *Pts = UserSrfUmbilicalPts(P, 1e-3, 1e-12);
    ASSERT_NE(Pts, nullptr);
    EXPECT_EQ(Pts->Pnext, nullptr);
    // The apex x = y = 0 is the middle of the Bezier domain [0, 1]^2.
    EXPECT_NEAR(Pts->Pt[0], 0.5, 1e-8);
    EXPECT_NEAR(Pts->Pt[1], 0.5, 1e-8);
    MvarPtFreeList(Pts);
    CagdSrfFree(P);

    /* The ellipsoid of semi-axes a > b > c: four umbilics in the plane of */
    /* a and c, x = +-a sqrt((a^2 - b^2)/(a^2 - c^2)), z = +-c sqrt((b^2 - */
    /* c^2)/(a^2 - c^2)).                                                  */
    CagdSrfStruct *E = Ellipsoid();
    Pts = UserSrfUmbilicalPts(E, 1e-3, 1e-10);
    // With a, b, c = 3, 2, 1 the differences of squares are 5, 3 and 8.
    const double X = 3 * std::sqrt(5.0 / 8), Zu = std::sqrt(3.0 / 8);
    int Count = 0;
    bool Seen[4] = {false, false, false, false};
    for (const MvarPtStruct *p = Pts; p != nullptr; p = p->Pnext, Count++) {
        CagdRType Q[3];
        // The parameters depend on how the sphere is parametrized, so the check is made on the
        // evaluated point in space.
        CagdSrfEvalE3(E, p->Pt[0], p->Pt[1], Q);
        EXPECT_NEAR(std::fabs(Q[0]), X, 1e-7);
        EXPECT_NEAR(Q[1], 0.0, 1e-7);
        EXPECT_NEAR(std::fabs(Q[2]), Zu, 1e-7);
        // The signs of x and z select one of four slots: x > 0 with z < 0 gives 2. Together with
        // the count of 4, all slots filled means that no umbilic is missing or reported twice.
        Seen[(Q[0] > 0) * 2 + (Q[2] > 0)] = true;
    }
    EXPECT_EQ(Count, 4);
    EXPECT_TRUE(Seen[0] && Seen[1] && Seen[2] && Seen[3]);
    MvarPtFreeList(Pts);
    CagdSrfFree(E);
}

TEST(UserSrfCrvtr, EverywhereUmbilicSurfacesAreReported)
{
    const CagdVType C = {0, 0, 0};
    struct Case {
        CagdSrfStruct *Srf;
        const char *Why;
    } Cases[] = {{CagdPrimSphereSrf(C, 2, true), "every point of the surface is umbilic"},
                 {CagdPrimPlaneSrf(-1, -1, 1, 1, 0), "every point of the surface is umbilic"},
                 {CagdPrimTorusSrf(C, 1, 0.25, true), "not isolated"}};
    for (const Case &c : Cases) {
        GlblCrvtrMsgs.clear();
        VornFatalErrorFuncType Old = VornSetFatalErrorFunc(CrvtrMsgHook);
        EXPECT_EQ(UserSrfUmbilicalPts(c.Srf, 1e-3, 1e-10), nullptr);
        // Restored before the ASSERT below, which leaves the test at once on failure and would
        // otherwise leave the hook installed for later tests.
        VornSetFatalErrorFunc(Old);
        ASSERT_EQ(GlblCrvtrMsgs.size(), 1u);
        EXPECT_NE(GlblCrvtrMsgs[0].find(c.Why), std::string::npos) << GlblCrvtrMsgs[0];
        CagdSrfFree(c.Srf);
    }
}

TEST(UserSrfCrvtr, FixedCurvatureLinesHaveThatPrincipalCurvature)
{
    const graph_fixture::Poly f = {{{3, 0}, 0.5}, {{0, 2}, 1.0}, {{1, 2}, 0.3}, {{2, 1}, -0.4}};
    CagdSrfStruct *Srf = graph_fixture::GraphSrf(f);
    for (double k : {0.5, -0.3}) {
        SCOPED_TRACE(k);
        IPObjectStruct *Lines = UserSrfFixedCurvatureLines(Srf, k, 0.005, 0.01, 1e-12, 0);
        ASSERT_NE(Lines, nullptr);
        int Count = 0;
        for (const IPPolygonStruct *Pl = Lines->U.Pl; Pl != nullptr; Pl = Pl->Pnext)
            for (const IPVertexStruct *V = Pl->PVertex; V != nullptr; V = V->Pnext, Count++) {
                const auto K = graph_fixture::PrincipalCurvatures(f, V->Coord[0], V->Coord[1]);
                // Either of the two principal curvatures may be the one that equals k, so the
                // smaller gap counts.
                EXPECT_NEAR(std::min(std::fabs(K[0] - k), std::fabs(K[1] - k)), 0.0, 1e-6);
            }
        // Without a minimum number of vertices, an empty result would pass the loops above
        // unchecked.
        EXPECT_GT(Count, 20);
        IPFreeObject(Lines);
    }
    CagdSrfFree(Srf);
}

TEST(UserCrvCrvtrByOneCtlPt, PositionsOfThePointGiveTheCurvature)
{
    /* (2t, 4t - 4t^2): curvature -2 at t = 1/2 (it turns clockwise); the  */
    /* middle point (X, Y) gives C' = (2, 0), C'' = (4 - 4X, -4Y) there, so */
    /* curvature -Y: the positions for k are the line Y = -k.             */
    const double Q[3][2] = {{0, 0}, {1, 2}, {2, 0}};
    CagdCrvStruct *Crv = BzrCrvNew(3, CAGD_PT_E2_TYPE);
    for (int i = 0; i < 3; i++) {
        Crv->Points[1][i] = Q[i][0];
        Crv->Points[2][i] = Q[i][1];
    }
    // Confirms the helper against the value worked out by hand before it serves as the reference
    // below.
    ASSERT_NEAR(QuadCurvature(Q, 0.5), -2.0, 1e-12);
    for (double k : {-1.0, 1.0, 0.0}) {
        SCOPED_TRACE(k);
        // The 4.0 bounds the search to a square reaching 4 to each side of the original middle
        // point (1, 2). Y then runs from -2 to 6, which contains the expected lines Y = 1, -1 and
        // 0.
        IPObjectStruct *Locus = UserCrvCrvtrByOneCtlPt(Crv, 1, 0.5, k, 4.0, 0.01, 0);
        ASSERT_NE(Locus, nullptr);
        int Count = 0;
        for (const IPPolygonStruct *Pl = Locus->U.Pl; Pl != nullptr; Pl = Pl->Pnext)
            for (const IPVertexStruct *V = Pl->PVertex; V != nullptr; V = V->Pnext, Count++) {
                // Rebuilds the curve with its middle point at the locus vertex; the end points
                // stay fixed.
                const double Moved[3][2] = {{0, 0}, {V->Coord[0], V->Coord[1]}, {2, 0}};
                EXPECT_NEAR(QuadCurvature(Moved, 0.5), k, 1e-6);
                EXPECT_LE(std::fabs(V->Coord[0] - 1), 4 + 1e-9);
                EXPECT_LE(std::fabs(V->Coord[1] - 2), 4 + 1e-9);
            }
        EXPECT_GT(Count, 10);
        IPFreeObject(Locus);
    }
    /* The condition itself as a bivariate over the square. */
    IPObjectStruct *Cond = UserCrvCrvtrByOneCtlPt(Crv, 1, 0.5, 1.0, 2.0, 0.01, 1);
    ASSERT_NE(Cond, nullptr);
    ASSERT_TRUE(IP_IS_MVAR_OBJ(Cond));
    EXPECT_EQ(Cond->U.MultiVars->Dim, 2);
    IPFreeObject(Cond);

    GlblCrvtrMsgs.clear();
    VornFatalErrorFuncType Old = VornSetFatalErrorFunc(CrvtrMsgHook);
    // Three bad arguments in turn: index 3 where the points are 0 to 2, parameter 1.5 outside the
    // domain [0, 1], and 2 as the last argument. Each call must return null and report once, hence
    // three messages.
    EXPECT_EQ(UserCrvCrvtrByOneCtlPt(Crv, 3, 0.5, 1.0, 2.0, 0.01, 0), nullptr);
    EXPECT_EQ(UserCrvCrvtrByOneCtlPt(Crv, 1, 1.5, 1.0, 2.0, 0.01, 0), nullptr);
    EXPECT_EQ(UserCrvCrvtrByOneCtlPt(Crv, 1, 0.5, 1.0, 2.0, 0.01, 2), nullptr);
    VornSetFatalErrorFunc(Old);
    EXPECT_EQ(GlblCrvtrMsgs.size(), 3u);
    CagdCrvFree(Crv);
}
