/* Arcs by their turning sense and the least-area ellipse through four
 * points, against the circle's and the ellipse's mathematics. */
#include <gtest/gtest.h>

#include <cmath>

#include "cagd/tests/cagd_test_util.h"
#include "vorn/cagd_prim.h"

namespace {

using cagd_test::ErrorCounter;
using cagd_test::RefCrvE3;

CagdPtStruct Pt(double x, double y, double z)
{
    CagdPtStruct P = {};
    P.Pt[0] = x;
    P.Pt[1] = y;
    P.Pt[2] = z;
    return P;
}

TEST(ArcsByTurn, RunFromStartToEndAboutTheCentreTheWayTheyTurn)
{
    const double Pi = std::acos(-1.0);
    struct Case {
        double S[3], C[3], E[3];
        bool Cw;
        double Sweep; /* Radians, signed: positive counter-clockwise. */
    } Cases[] = {
        {{1, 0, 0}, {0, 0, 0}, {0, 1, 0}, false, Pi / 2},
        {{1, 0, 0}, {0, 0, 0}, {0, 1, 0}, true, -3 * Pi / 2},
        {{3, 1, 2}, {1, 1, 2}, {1, 3, 2}, false, Pi / 2},
        {{1, 0, 0}, {0, 0, 0}, {-1, 0, 0}, true, -Pi},
        /* The end's direction equal to the start's: the full circle.      */
        {{0, -2, 1}, {0, 0, 1}, {0, -5, 1}, false, 2 * Pi},
        {{0.5, 0.5, 0}, {0, 0, 0}, {-0.5, 0.4, 0}, true, -(2 * Pi - (Pi - std::atan2(0.4, 0.5) - Pi / 4))},
    };
    for (const Case &c : Cases) {
        const CagdPtStruct S = Pt(c.S[0], c.S[1], c.S[2]), C = Pt(c.C[0], c.C[1], c.C[2]),
                           E = Pt(c.E[0], c.E[1], c.E[2]);
        CagdCrvStruct *Arc = c.Cw ? CagdCrvCreateArcCW(&S, &C, &E) : CagdCrvCreateArcCCW(&S, &C, &E);
        ASSERT_NE(Arc, nullptr);
        EXPECT_TRUE(CAGD_IS_RATIONAL_PT(Arc->PType));
        const double R = std::hypot(c.S[0] - c.C[0], c.S[1] - c.C[1]),
                     a0 = std::atan2(c.S[1] - c.C[1], c.S[0] - c.C[0]);
        double t0, t1;
        CagdCrvDomain(Arc, &t0, &t1);
        for (int k = 0; k <= 200; k++) {
            double P[3];
            RefCrvE3(Arc, t0 + (t1 - t0) * k / 200.0, P);
            EXPECT_NEAR(std::hypot(P[0] - c.C[0], P[1] - c.C[1]), R, 1e-12);
            EXPECT_NEAR(P[2], c.C[2], 1e-12);
            if (k == 0 || k == 200) {
                /* The ends: the start, and the end's direction at the radius. */
                const double a = a0 + (k == 0 ? 0.0 : c.Sweep);
                EXPECT_NEAR(P[0], c.C[0] + R * std::cos(a), 1e-12) << k;
                EXPECT_NEAR(P[1], c.C[1] + R * std::sin(a), 1e-12) << k;
            }
            if (k == 100) {
                /* Half way: half the sweep, so the sense of the turn is right. */
                const double a = a0 + c.Sweep / 2;
                EXPECT_NEAR(P[0], c.C[0] + R * std::cos(a), 1e-9);
                EXPECT_NEAR(P[1], c.C[1] + R * std::sin(a), 1e-9);
            }
        }
        CagdCrvFree(Arc);
    }
}

TEST(ArcsByTurn, AStartOnTheCentreIsRefused)
{
    ErrorCounter Errors;
    const CagdPtStruct S = Pt(0, 0, 0), E = Pt(1, 0, 0);
    EXPECT_EQ(CagdCrvCreateArcCCW(&S, &S, &E), nullptr);
    EXPECT_EQ(CagdCrvCreateArcCW(&E, &S, &S), nullptr);
    EXPECT_EQ(Errors.Errors(), 2);
}

double Conic(const double Q[6], const double *p)
{
    return Q[0] * p[0] * p[0] + Q[1] * p[0] * p[1] + Q[2] * p[1] * p[1] + Q[3] * p[0] + Q[4] * p[1] + Q[5];
}

/* The area of the ellipse of Q: pi |det M3| / det(M2)^(3/2). */
double Area(const double Q[6])
{
    const double d2 = Q[0] * Q[2] - Q[1] * Q[1] / 4;
    const double d3 = Q[0] * (Q[2] * Q[5] - Q[4] * Q[4] / 4) - Q[1] / 2 * (Q[1] / 2 * Q[5] - Q[4] / 2 * Q[3] / 2) +
                      Q[3] / 2 * (Q[1] / 2 * Q[4] / 2 - Q[2] * Q[3] / 2);
    return std::acos(-1.0) * std::fabs(d3) / std::pow(d2, 1.5);
}

TEST(Ellipse4Points, TheLeastAreaEllipseOfRectanglesAndRhombiIsKnown)
{
    /* Through the corners (+-a, +-b) of a rectangle the ellipses are      */
    /* x^2/p^2 + y^2/q^2 = 1 with a^2/p^2 + b^2/q^2 = 1, least in area at  */
    /* p = a sqrt 2, q = b sqrt 2 (area 2 pi a b); through the rhombus     */
    /* (+-a, 0), (0, +-b) it is the ellipse of those semi-axes. Moved by    */
    /* (cx, cy).                                                             */
    struct Case {
        double a, b, cx, cy;
        bool Rhombus;
    } Cases[] = {{2, 1, 0, 0, false}, {1, 1, 5, -3, false}, {1, 1, 0, 0, true}, {3, 0.5, 1, 2, true}};
    for (const Case &c : Cases) {
        double P[4][3];
        for (int i = 0; i < 4; i++) {
            const double sx = i < 2 ? 1 : -1, sy = i % 2 ? 1 : -1;
            if (c.Rhombus) {
                P[i][0] = c.cx + (i < 2 ? sy * c.a : 0);
                P[i][1] = c.cy + (i < 2 ? 0 : sy * c.b);
            } else {
                P[i][0] = c.cx + sx * c.a;
                P[i][1] = c.cy + sx * sy * c.b;
            }
            P[i][2] = 0;
        }
        double Q[6];
        ASSERT_TRUE(CagdEllipse4Points(P[0], P[1], P[2], P[3], &Q[0], &Q[1], &Q[2], &Q[3], &Q[4], &Q[5]));
        const double p = c.Rhombus ? c.a : c.a * std::sqrt(2.0), q = c.Rhombus ? c.b : c.b * std::sqrt(2.0);
        EXPECT_NEAR(Area(Q), std::acos(-1.0) * p * q, 1e-9 * p * q);
        for (const double *Pi : P)
            EXPECT_NEAR(Conic(Q, Pi), 0.0, 1e-12);
        /* The centre and the axes: Q is (x - cx)^2 / p^2 + (y - cy)^2 / q^2 - 1 */
        /* up to the scale A + C = 1.                                           */
        const double s = 1.0 / (1 / (p * p) + 1 / (q * q));
        EXPECT_NEAR(Q[0] + Q[2], 1.0, 1e-12);
        EXPECT_NEAR(Q[0], s / (p * p), 1e-9);
        EXPECT_NEAR(Q[1], 0.0, 1e-9);
        EXPECT_NEAR(Q[3], -2 * c.cx * s / (p * p), 1e-8);
        EXPECT_NEAR(Q[4], -2 * c.cy * s / (q * q), 1e-8);
    }
}

TEST(Ellipse4Points, PointsThatAllowNoEllipseAreRefused)
{
    ErrorCounter Errors;
    const double Sets[][4][3] = {
        /* The fourth inside the triangle of the others. */
        {{0, 0, 0}, {4, 0, 0}, {0, 4, 0}, {1, 1, 0}},
        /* Three on a line. */
        {{0, 0, 0}, {1, 1, 0}, {2, 2, 0}, {0, 3, 0}},
        /* Two alike. */
        {{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {0, 1, 0}},
    };
    for (const auto &S : Sets) {
        double Q[6] = {7, 7, 7, 7, 7, 7};
        EXPECT_FALSE(CagdEllipse4Points(S[0], S[1], S[2], S[3], &Q[0], &Q[1], &Q[2], &Q[3], &Q[4], &Q[5]));
    }
    EXPECT_EQ(Errors.Errors(), 3);
}

} // namespace
