/* The Hermite curve editor: curves loaded exactly or within the tolerance,
 * the edited curve through its points with its tangents, and the edits
 * (moves, handles, insertion, deletion, continuity, closing). The curves
 * are evaluated by the textbook definitions. */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "cagd/tests/cagd_test_util.h"
#include "vorn/cagd_prim.h"
#include "vorn/cagd_records.h"
#include "vorn/user_hc_edit.h"

namespace {

using cagd_test::RefCrvE3;

CagdCrvStruct *Cubic()
{
    /* A cubic of uneven knots and a triple knot (a corner). */
    const double P[8][2] = {{0, 0}, {1, 2}, {2, -1}, {3, 2}, {4, 0}, {5, 1}, {6, 0}, {7, 2}};
    const double KV[12] = {0, 0, 0, 0, 0.3, 0.5, 0.5, 0.5, 1, 1, 1, 1};
    CagdCrvStruct *C = BspCrvNew(8, 4, CAGD_PT_E2_TYPE);
    for (int i = 0; i < 8; i++) {
        C->Points[1][i] = P[i][0];
        C->Points[2][i] = P[i][1];
    }
    std::copy(KV, KV + 12, C->KnotVector);
    return C;
}

double Domain(const CagdCrvStruct *C, double s)
{
    double t0, t1;
    CagdCrvDomain(C, &t0, &t1);
    return t0 + s * (t1 - t0);
}

/* The worst distance between two curves at even shares of their domains. */
double Apart(const CagdCrvStruct *A, const CagdCrvStruct *B)
{
    double Worst = 0;
    for (int k = 0; k <= 500; k++) {
        double P[3], Q[3];
        RefCrvE3(A, Domain(A, k / 500.0), P);
        RefCrvE3(B, Domain(B, k / 500.0), Q);
        Worst = std::max(Worst, std::hypot(P[0] - Q[0], P[1] - Q[1]));
    }
    return Worst;
}

struct Drawn {
    std::vector<std::array<double, 2>> P, T1, T2;
    std::vector<bool> HasT1, HasT2;
};

void Record(int, int, const CagdRType *P, const CagdRType *T1, const CagdRType *T2, void *Data)
{
    Drawn *D = static_cast<Drawn *>(Data);
    D->P.push_back({P[0], P[1]});
    D->HasT1.push_back(T1 != nullptr);
    D->HasT2.push_back(T2 != nullptr);
    D->T1.push_back(T1 != nullptr ? std::array<double, 2>{T1[0], T1[1]} : std::array<double, 2>{0, 0});
    D->T2.push_back(T2 != nullptr ? std::array<double, 2>{T2[0], T2[1]} : std::array<double, 2>{0, 0});
}

Drawn Draw(UserHCEditStruct *HC)
{
    Drawn D;
    UserHCEditSetDrawCtlptFunc(HC, Record, &D);
    UserHCEditDrawCtlpts(HC, true);
    UserHCEditSetDrawCtlptFunc(HC, nullptr, nullptr);
    return D;
}

/* The curve passes through every drawn point with its drawn tangents:     */
/* one-sided difference quotients at the parameters of the knots.          */
void ExpectInterpolates(UserHCEditStruct *HC)
{
    const Drawn D = Draw(HC);
    CagdCrvStruct *C = UserHCEditGetCrvRepresentation(HC, false);
    ASSERT_NE(C, nullptr);
    std::vector<double> U;
    for (int i = 3; i < C->Length + 4; i += 3)
        U.push_back(C->KnotVector[i]);
    ASSERT_EQ(U.size(), D.P.size() + (UserHCEditIsPeriodic(HC) ? 1 : 0));
    /* One-sided differences of second order: (-3 f(u) + 4 f(u + h) -     */
    /* f(u + 2 h)) / 2h, and mirrored on the left.                          */
    const double h = 1e-5;
    auto OneSided = [&](double u, double Side, double *Der) {
        double F0[3], F1[3], F2[3];
        RefCrvE3(C, u, F0);
        RefCrvE3(C, u + Side * h, F1);
        RefCrvE3(C, u + 2 * Side * h, F2);
        for (int c = 0; c < 2; c++)
            Der[c] = Side * (-3 * F0[c] + 4 * F1[c] - F2[c]) / (2 * h);
    };
    for (size_t i = 0; i < U.size(); i++) {
        const size_t j = i % D.P.size();
        double P[3], Der[2];
        RefCrvE3(C, U[i], P);
        EXPECT_NEAR(P[0], D.P[j][0], 1e-12);
        EXPECT_NEAR(P[1], D.P[j][1], 1e-12);
        if (i > 0 && D.HasT1[j]) {
            OneSided(U[i], -1, Der);
            for (int c = 0; c < 2; c++)
                EXPECT_NEAR(Der[c], D.T1[j][c], 1e-6 * (1 + std::fabs(D.T1[j][c])));
        }
        if (i + 1 < U.size() && D.HasT2[j]) {
            OneSided(U[i], 1, Der);
            for (int c = 0; c < 2; c++)
                EXPECT_NEAR(Der[c], D.T2[j][c], 1e-6 * (1 + std::fabs(D.T2[j][c])));
        }
    }
    CagdCrvFree(C);
}

TEST(HCEdit, CubicAndLowerCurvesLoadExactlyAndHigherWithinTheTolerance)
{
    CagdCrvStruct *Cub = Cubic();
    CagdCrvStruct *Quad = BzrCrvNew(3, CAGD_PT_E3_TYPE);
    const double Q[3][3] = {{0, 0, 0}, {1, 2, 0}, {2, 0, 0}};
    for (int i = 0; i < 3; i++)
        for (int c = 0; c < 3; c++)
            Quad->Points[c + 1][i] = Q[i][c];
    /* Order 6: a quintic Bezier, approximated. */
    CagdCrvStruct *Quin = BzrCrvNew(6, CAGD_PT_E2_TYPE);
    const double P5[6][2] = {{0, 0}, {1, 3}, {2, -3}, {3, 3}, {4, -3}, {5, 0}};
    for (int i = 0; i < 6; i++) {
        Quin->Points[1][i] = P5[i][0];
        Quin->Points[2][i] = P5[i][1];
    }
    struct Case {
        CagdCrvStruct *Crv;
        double Tol, Within;
        int MinPts;
    } Cases[] = {{Cub, 0.01, 1e-12, 4}, {Quad, 0.01, 1e-12, 2}, {Quin, 1e-3, 1e-3, 3}};
    for (const Case &c : Cases) {
        UserHCEditStruct *HC = UserHCEditFromCurve(c.Crv, c.Tol);
        ASSERT_NE(HC, nullptr);
        EXPECT_GE(UserHCEditNumCtlpts(HC), c.MinPts);
        CagdCrvStruct *Out = UserHCEditGetCrvRepresentation(HC, true);
        EXPECT_LE(Apart(Out, c.Crv), c.Within);
        CagdCrvFree(Out);
        ExpectInterpolates(HC);
        UserHCEditDelete(HC);
    }
    /* The cubic's triple knot is a corner: a C0 point, the others C1.      */
    UserHCEditStruct *HC = UserHCEditFromCurve(Cub, 0.01);
    ASSERT_EQ(UserHCEditNumCtlpts(HC), 4);
    EXPECT_EQ(UserHCEditGetCtlPtCont(HC, 1), 1);
    EXPECT_EQ(UserHCEditGetCtlPtCont(HC, 2), 0);
    UserHCEditDelete(HC);
    for (CagdCrvStruct *C : {Cub, Quad, Quin})
        CagdCrvFree(C);
}

TEST(HCEdit, RationalOrUnusableCurvesGiveNoEditor)
{
    CagdPtStruct O = {};
    CagdCrvStruct *Rat = BspCrvCreateCircle(&O, 1.0), *Cub = Cubic();
    EXPECT_EQ(UserHCEditFromCurve(Rat, 0.01), nullptr);
    EXPECT_EQ(UserHCEditFromCurve(Cub, 0.0), nullptr);
    EXPECT_EQ(UserHCEditFromCurve(nullptr, 0.01), nullptr);
    CagdCrvFree(Rat);
    CagdCrvFree(Cub);
}

TEST(HCEdit, MovesOfPointsAndHandlesKeepTheCurveThroughThem)
{
    CagdCrvStruct *Cub = Cubic();
    UserHCEditStruct *HC = UserHCEditFromCurve(Cub, 0.01);
    Drawn D = Draw(HC);
    /* Grab point 1 a little off it: the distance is the offset. */
    double Min = -1;
    ASSERT_TRUE(UserHCEditMoveCtl(HC, D.P[1][0] + 0.03, D.P[1][1] - 0.04, 0, 0, 0, &Min));
    EXPECT_NEAR(Min, 0.05, 1e-12);
    UserHCEditMoveCtl(HC, 0, 0, 1.5, 2.5, 1, nullptr);
    UserHCEditMoveCtl(HC, 0, 0, 0, 0, 2, nullptr);
    D = Draw(HC);
    EXPECT_EQ(D.P[1][0], 1.5);
    EXPECT_EQ(D.P[1][1], 2.5);
    ExpectInterpolates(HC);
    /* The outgoing handle of the C1 point 1: both tangents follow.         */
    const double H[2] = {D.P[1][0] + USER_HC_TAN_SCALE * D.T2[1][0], D.P[1][1] + USER_HC_TAN_SCALE * D.T2[1][1]};
    ASSERT_TRUE(UserHCEditMoveCtl(HC, H[0], H[1], 0, 0, 0, &Min));
    EXPECT_NEAR(Min, 0.0, 1e-12);
    UserHCEditMoveCtl(HC, 0, 0, D.P[1][0] + 1, D.P[1][1], 1, nullptr);
    D = Draw(HC);
    EXPECT_NEAR(D.T2[1][0], 1 / USER_HC_TAN_SCALE, 1e-12);
    EXPECT_NEAR(D.T2[1][1], 0.0, 1e-12);
    EXPECT_EQ(D.T1[1], D.T2[1]);
    ExpectInterpolates(HC);
    /* The incoming handle of the C0 corner moves alone. */
    const std::array<double, 2> T2Before = D.T2[2];
    UserHCEditMoveCtl(HC, D.P[2][0] - USER_HC_TAN_SCALE * D.T1[2][0], D.P[2][1] - USER_HC_TAN_SCALE * D.T1[2][1], 0, 0,
                      0, &Min);
    UserHCEditMoveCtl(HC, 0, 0, D.P[2][0], D.P[2][1] - 1, 1, nullptr);
    D = Draw(HC);
    EXPECT_NEAR(D.T1[2][1], 1 / USER_HC_TAN_SCALE, 1e-12);
    EXPECT_EQ(D.T2[2], T2Before);
    ExpectInterpolates(HC);
    UserHCEditDelete(HC);
    CagdCrvFree(Cub);
}

TEST(HCEdit, InsertionKeepsTheCurveAndDeletionAndContinuityEditIt)
{
    CagdCrvStruct *Cub = Cubic();
    UserHCEditStruct *HC = UserHCEditFromCurve(Cub, 0.01);
    CagdCrvStruct *Before = UserHCEditGetCrvRepresentation(HC, false);
    /* A point near the curve: the parameter of the nearest curve point.    */
    double P[3], t = -1;
    RefCrvE3(Cub, 0.7, P);
    EXPECT_TRUE(UserHCEditIsNearCrv(HC, P[0], P[1] + 0.001, &t, 0.01, false));
    EXPECT_FALSE(UserHCEditIsNearCrv(HC, P[0], P[1] + 0.5, &t, 0.01, false));
    EXPECT_TRUE(UserHCEditIsNearCrv(HC, P[0], P[1], &t, 0.01, false));
    EXPECT_NEAR(t, 0.7, 1e-6);
    ASSERT_EQ(UserHCEditInsertCtlpt(HC, P[0], P[1], t), 3);
    EXPECT_EQ(UserHCEditNumCtlpts(HC), 5);
    CagdCrvStruct *After = UserHCEditGetCrvRepresentation(HC, false);
    EXPECT_LE(Apart(Before, After), 1e-12);
    ExpectInterpolates(HC);
    /* At an existing point nothing is inserted. */
    EXPECT_EQ(UserHCEditInsertCtlpt(HC, 0, 0, 0.5), -1);

    /* Near a point: its index, the handle 0 and the point's position.      */
    double x = 1e-3, y = 0, Far[2] = {30, 30};
    int Idx = -1, Handle = -1;
    EXPECT_TRUE(UserHCEditIsNearCtlPt(HC, &x, &y, &Idx, &Handle, 0.01));
    EXPECT_EQ(Idx, 0);
    EXPECT_EQ(Handle, 0);
    EXPECT_EQ(x, 0.0);
    EXPECT_FALSE(UserHCEditIsNearCtlPt(HC, &Far[0], &Far[1], &Idx, &Handle, 0.01));

    /* C1 at the corner: both tangents their mean. */
    const Drawn D = Draw(HC);
    ASSERT_TRUE(UserHCEditSetCtlPtCont(HC, 2, 1));
    const Drawn E = Draw(HC);
    for (int c = 0; c < 2; c++) {
        EXPECT_NEAR(E.T1[2][c], (D.T1[2][c] + D.T2[2][c]) / 2, 1e-12);
        EXPECT_EQ(E.T1[2][c], E.T2[2][c]);
    }
    EXPECT_EQ(UserHCEditGetCtlPtCont(HC, 2), 1);
    EXPECT_FALSE(UserHCEditSetCtlPtCont(HC, 2, 2));
    EXPECT_FALSE(UserHCEditSetCtlPtCont(HC, 9, 0));

    /* Deletion of the point nearest a position, down to two points. */
    ASSERT_TRUE(UserHCEditDeleteCtlpt(HC, E.P[3][0] + 0.01, E.P[3][1]));
    const Drawn F = Draw(HC);
    ASSERT_EQ(F.P.size(), 4u);
    EXPECT_EQ(F.P[3], E.P[4]);
    ExpectInterpolates(HC);
    EXPECT_TRUE(UserHCEditDeleteCtlpt(HC, 0, 0));
    EXPECT_TRUE(UserHCEditDeleteCtlpt(HC, 0, 0));
    EXPECT_FALSE(UserHCEditDeleteCtlpt(HC, 0, 0));
    EXPECT_EQ(UserHCEditNumCtlpts(HC), 2);
    CagdCrvFree(Before);
    CagdCrvFree(After);
    UserHCEditDelete(HC);
    CagdCrvFree(Cub);
}

TEST(HCEdit, APeriodicEditorClosesTheCurveAndOpensItAgain)
{
    CagdCrvStruct *Cub = Cubic();
    UserHCEditStruct *HC = UserHCEditFromCurve(Cub, 0.01);
    ASSERT_TRUE(UserHCEditSetPeriodic(HC, true));
    CagdCrvStruct *C = UserHCEditGetCrvRepresentation(HC, true);
    double S[3], E[3];
    RefCrvE3(C, 0.0, S);
    RefCrvE3(C, 1.0, E);
    EXPECT_NEAR(S[0], E[0], 1e-12);
    EXPECT_NEAR(S[1], E[1], 1e-12);
    EXPECT_EQ(C->Length, 3 * 4 + 1);
    CagdCrvFree(C);
    ExpectInterpolates(HC);
    /* Every point has both handles once closed. */
    const Drawn D = Draw(HC);
    EXPECT_TRUE(D.HasT1.front());
    EXPECT_TRUE(D.HasT2.back());
    ASSERT_TRUE(UserHCEditSetPeriodic(HC, false));
    C = UserHCEditGetCrvRepresentation(HC, false);
    EXPECT_LE(Apart(C, Cub), 1e-12);
    CagdCrvFree(C);
    UserHCEditDelete(HC);
    CagdCrvFree(Cub);
}

} // namespace
