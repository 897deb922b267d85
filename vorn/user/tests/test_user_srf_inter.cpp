/* Intersection curves of a sphere and planes as curves on both surfaces,
 * against the circle they must lie on and the orientation N1 x N2. */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "vorn/cagd_lib.h"
#include "vorn/cagd_prim.h"
#include "vorn/cagd_records.h"
#include "vorn/user_lib.h"

namespace {

/* The plane z = Z over [-2, 2]^2, (x, y) = (4u - 2, 4v - 2), normal +z. */
CagdSrfStruct *PlaneAt(double Z)
{
    CagdSrfStruct *S = BzrSrfNew(2, 2, CAGD_PT_E3_TYPE);
    const double XY[4][2] = {{-2, -2}, {2, -2}, {-2, 2}, {2, 2}};
    for (int p = 0; p < 4; p++) {
        S->Points[1][p] = XY[p][0];
        S->Points[2][p] = XY[p][1];
        S->Points[3][p] = Z;
    }
    return S;
}

std::vector<std::vector<double>> PointsOf(const CagdCrvStruct *C)
{
    std::vector<std::vector<double>> P;
    for (int i = 0; i < C->Length; i++) {
        std::vector<double> p;
        for (int c = 1; c <= CAGD_NUM_OF_PT_COORD(C->PType); c++)
            p.push_back(C->Points[c][i]);
        P.push_back(p);
    }
    return P;
}

int Count(const CagdCrvStruct *C)
{
    int n = 0;
    for (; C != nullptr; C = C->Pnext)
        n++;
    return n;
}

TEST(UserSrfInter, SphereAndPlaneMeetInTheirCircleOnBothSurfaces)
{
    const CagdVType O = {0, 0, 0};
    CagdSrfStruct *Sphere = CagdPrimSphereSrf(O, 1.0, true), *Plane = PlaneAt(0.5);
    /* The sphere's own orientation: +1 when its normal points outwards. */
    CagdRType N[CAGD_MAX_PT_SIZE], P[3];
    ASSERT_NE(CagdSrfNormalToData(Sphere, 0.3, 0.4, true, N), nullptr);
    ASSERT_TRUE(CagdSrfEvalE3(Sphere, 0.3, 0.4, P));
    const double Out = N[1] * P[0] + N[2] * P[1] + N[3] * P[2] > 0 ? 1.0 : -1.0; /* Vector in 1 .. 3. */
    for (int Euclidean = 0; Euclidean < 2; Euclidean++)
        for (int Swap = 0; Swap < 2; Swap++) {
            const CagdSrfStruct *A = Swap ? Plane : Sphere, *B = Swap ? Sphere : Plane;
            CagdCrvStruct *C1, *C2;
            ASSERT_TRUE(UserSrfSrfInter(A, B, Euclidean, 0.01, 1, &C1, &C2));
            /* One closed circle: the pieces between the sphere's knot lines */
            /* are joined into one curve.                                     */
            ASSERT_EQ(Count(C1), 1) << Euclidean << Swap;
            ASSERT_EQ(Count(C2), 1);
            ASSERT_EQ(C1->Length, C2->Length);
            EXPECT_EQ(C1->Order, 2);
            const CagdCrvStruct *OnPlane = Swap ? C1 : C2, *OnSphere = Swap ? C2 : C1;
            const auto PP = PointsOf(OnPlane), SP = PointsOf(OnSphere);
            double Turn = 0.0;
            for (size_t i = 0; i < PP.size(); i++) {
                if (Euclidean) {
                    ASSERT_EQ(PP[i].size(), 3u);
                    for (int c = 0; c < 3; c++)
                        EXPECT_NEAR(PP[i][c], SP[i][c], 1e-8);
                    EXPECT_NEAR(PP[i][0] * PP[i][0] + PP[i][1] * PP[i][1], 0.75, 1e-8);
                    EXPECT_NEAR(PP[i][2], 0.5, 1e-9);
                } else {
                    ASSERT_EQ(PP[i].size(), 2u);
                    const double x = 4 * PP[i][0] - 2, y = 4 * PP[i][1] - 2;
                    EXPECT_NEAR(x * x + y * y, 0.75, 1e-8);
                    if (i > 0) {
                        const double x0 = 4 * PP[i - 1][0] - 2, y0 = 4 * PP[i - 1][1] - 2;
                        Turn += x0 * y - y0 * x; /* Twice the swept area about the axis. */
                    }
                }
            }
            if (Euclidean) {
                for (int c = 0; c < 3; c++)
                    EXPECT_NEAR(PP.front()[c], PP.back()[c], 1e-8);
            } else {
                /* N1 x N2 = (+-P) x z: clockwise seen from +z for an outward */
                /* sphere first, and the other way round when swapped.       */
                const double Want = -Out * (Swap ? -1.0 : 1.0);
                EXPECT_NEAR(Turn / 2, Want * M_PI * 0.75, 0.01) << Swap;
            }
            CagdCrvFreeList(C1);
            CagdCrvFreeList(C2);
        }
    /* Tangent at the pole: an answer near (0, 0, 1) or none; a plane that */
    /* misses: no curves; bad input refused.                                */
    CagdSrfStruct *Top = PlaneAt(1.0), *Above = PlaneAt(2.0), *Flat = CagdCoerceSrfTo(Plane, CAGD_PT_E2_TYPE, false);
    CagdCrvStruct *C1, *C2;
    ASSERT_TRUE(UserSrfSrfInter(Sphere, Top, 1, 0.01, 0, &C1, &C2));
    for (const CagdCrvStruct *C = C1; C != nullptr; C = C->Pnext)
        for (const auto &p : PointsOf(C))
            EXPECT_NEAR(p[2], 1.0, 1e-3);
    CagdCrvFreeList(C1);
    CagdCrvFreeList(C2);
    ASSERT_TRUE(UserSrfSrfInter(Sphere, Above, 1, 0.01, 0, &C1, &C2));
    EXPECT_EQ(C1, nullptr);
    EXPECT_EQ(C2, nullptr);
    EXPECT_FALSE(UserSrfSrfInter(Sphere, Plane, 1, 0.0, 0, &C1, &C2));
    EXPECT_FALSE(UserSrfSrfInter(Sphere, Flat, 1, 0.01, 0, &C1, &C2));
    EXPECT_FALSE(UserSrfSrfInter(nullptr, Flat, 1, 0.01, 0, &C1, &C2));
    for (CagdSrfStruct *S : {Sphere, Plane, Top, Above, Flat})
        CagdSrfFree(S);
}

} // namespace
