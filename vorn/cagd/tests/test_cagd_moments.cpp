/* First moments against the centroids and axes of known curves. */
#include "cagd_test_util.h"
#include "vorn/cagd_prim.h"

using namespace cagd_test;

TEST(CagdMoments, CentroidAndAxisOfKnownCurves)
{
    struct Case {
        const char *Name;
        CagdCrvStruct *Crv;
        double Pt[3], Dir[3];
    };
    /* A segment parametrised unevenly: the centroid stays the midpoint. */
    CagdCrvStruct *Seg = BzrCrvNew(4, CAGD_PT_E3_TYPE);
    const double F[4] = {0.0, 0.05, 0.2, 1.0}, A[3] = {1, 2, 3}, B[3] = {4, 6, 3};
    for (int i = 0; i < 4; i++)
        for (int c = 0; c < 3; c++)
            Seg->Points[c + 1][i] = A[c] + F[i] * (B[c] - A[c]);
    CagdPtStruct Center = {};
    const double R = 2.0;
    const double Pi = std::acos(-1.0);
    Case Cases[] = {
        {"segment", Seg, {2.5, 4.0, 3.0}, {0.6, 0.8, 0.0}},
        /* Half circle of radius R: centroid 2R/pi above the centre, spread */
        /* largest along the diameter, from (R, 0) to (-R, 0).              */
        {"half circle", CagdCrvCreateArc(&Center, R, 0.0, 180.0), {0.0, 2 * R / Pi, 0.0}, {-1.0, 0.0, 0.0}},
        /* Quarter circle: centroid on the bisector at (2R/pi, 2R/pi).      */
        {"quarter circle",
         CagdCrvCreateArc(&Center, R, 0.0, 90.0),
         {2 * R / Pi, 2 * R / Pi, 0.0},
         {-std::sqrt(0.5), std::sqrt(0.5), 0.0}},
    };
    for (Case &C : Cases) {
        ASSERT_NE(C.Crv, nullptr) << C.Name;
        CagdPType P;
        CagdVType V;
        ASSERT_TRUE(CagdCrvFirstMoments(C.Crv, 1000, P, V)) << C.Name;
        for (int c = 0; c < 3; c++) {
            EXPECT_NEAR(P[c], C.Pt[c], 1e-5) << C.Name;
            EXPECT_NEAR(V[c], C.Dir[c], 1e-5) << C.Name;
        }
        CagdCrvFree(C.Crv);
    }
}

TEST(CagdMoments, MisuseIsReported)
{
    ErrorCounter Errors;
    CagdPType P;
    CagdVType V;
    CagdCrvStruct *Crv = QuarterCircle();
    EXPECT_FALSE(CagdCrvFirstMoments(Crv, 1, P, V));
    EXPECT_FALSE(CagdCrvFirstMoments(nullptr, 100, P, V));
    /* All control points equal: no length to weigh by. */
    CagdCrvStruct *Dot = BzrCrvNew(3, CAGD_PT_E2_TYPE);
    for (int i = 0; i < 3; i++)
        Dot->Points[1][i] = Dot->Points[2][i] = 1.0;
    EXPECT_FALSE(CagdCrvFirstMoments(Dot, 100, P, V));
    EXPECT_EQ(Errors.Errors(), 3);
    CagdCrvFree(Crv);
    CagdCrvFree(Dot);
}
