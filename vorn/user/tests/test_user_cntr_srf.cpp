/* Plane contours of surfaces against circles and hyperbolas known exactly. */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "trim/tests/trim_fixtures.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_prim.h"
#include "vorn/ip_obj.h"
#include "vorn/user_lib.h"

using namespace trim_fixtures;

namespace {

// One inner vector for each polyline, in list order. The coordinates are copied, so the list may
// be freed afterwards.
std::vector<std::vector<std::array<double, 3>>> CntrPoints(const IPPolygonStruct *Pl)
{
    std::vector<std::vector<std::array<double, 3>>> R;
    for (; Pl != NULL; Pl = Pl->Pnext) {
        R.emplace_back();
        for (const IPVertexStruct *V = Pl->PVertex; V != NULL; V = V->Pnext)
            R.back().push_back({V->Coord[0], V->Coord[1], V->Coord[2]});
    }
    return R;
}

TEST(UserCntrSrfWithPlane, ASphereCutByAPlaneWithinTheChordalTolerance)
{
    const CagdVType Centre = {0, 0, 0};
    CagdSrfStruct *Sphere = CagdPrimSphereSrf(Centre, 1.0, true);
    // The coefficients stand for A x + B y + C z + D = 0, so this is z = 0.3 and the unit sphere's
    // section has radius sqrt(0.91), about 0.954.
    const VrnPlaneType Plane = {0, 0, 1, -0.3};
    const double Rho = std::sqrt(1 - .09);
    for (double Tol : {1e-2, 1e-4}) {
        IPPolygonStruct *Pl = UserCntrSrfWithPlane(Sphere, Plane, Tol, 1, 1);
        const auto C = CntrPoints(Pl);
        // Freed before the assertions, as a failing ASSERT leaves the test at once.
        IPFreePolygonList(Pl);
        /* One closed circle, or its arcs between the surface's seams. */
        ASSERT_FALSE(C.empty());
        double Len = 0;
        for (const auto &L : C)
            for (size_t i = 0; i < L.size(); i++) {
                // The vertices must lie on the circle whatever Tol is; only the chords between
                // them may deviate by it.
                EXPECT_NEAR(std::hypot(L[i][0], L[i][1]), Rho, 1e-12);
                EXPECT_NEAR(L[i][2], 0.3, 1e-12);
                if (i == 0)
                    continue;
                /* The chord's middle lies within Tol of the circle. */
                const double Mid = std::hypot((L[i][0] + L[i - 1][0]) / 2, (L[i][1] + L[i - 1][1]) / 2);
                // A chord is farthest from its arc at the middle, so this one distance bounds the
                // whole segment.
                EXPECT_LE(Rho - Mid, Tol) << Tol;
                Len += std::hypot(L[i][0] - L[i - 1][0], L[i][1] - L[i - 1][1]);
            }
        // A missing or doubled arc would pass the pointwise checks but not this one. For Tol =
        // 1e-2 the length may differ from 5.99 by about 0.06.
        EXPECT_NEAR(Len, 2 * M_PI * Rho, 2 * M_PI * Rho * Tol) << Tol;
    }
    // The plane z = 2 misses the unit sphere, and an empty contour comes back as a null list.
    const VrnPlaneType Above = {0, 0, 1, -2};
    EXPECT_EQ(UserCntrSrfWithPlane(Sphere, Above, 1e-3, 1, 1), nullptr);
    CagdSrfFree(Sphere);
}

/* The scalar u v over [0, 1]^2 at the level 1/4, in parameter form       */
/* (x, u, v), and mapped onto a plane patch with a filter.                 */
TEST(UserCntrSrfWithPlane, AScalarFieldsLevelAndItsMapping)
{
    CagdSrfStruct *UV = BzrSrfNew(2, 2, CAGD_PT_E1_TYPE);
    UV->Points[1][3] = 1.0; /* Only the (1, 1) corner is non-zero. */
    const VrnPlaneType Level = {1, 0, 0, -0.25};
    IPPolygonStruct *Pl = UserCntrSrfWithPlane(UV, Level, 20, 0, 1);
    const auto C = CntrPoints(Pl);
    // Within the unit square u v = 1/4 is a single branch, running between (1/4, 1) and (1, 1/4).
    ASSERT_EQ(C.size(), 1u);
    for (const auto &p : C[0]) {
        EXPECT_NEAR(p[0], 0.25, 1e-12);
        EXPECT_NEAR(p[1] * p[2], 0.25, 1e-12);
    }
    /* From u = 1/4 to v = 1/4 (either way). */
    EXPECT_NEAR(std::min(C[0].front()[1], C[0].back()[1]), 0.25, 1e-12);
    /* Mapped onto x = 2u, y = 3v; points with u > 1/2 dropped. */
    CagdSrfStruct *Map = UnitSquare();
    // Only x and y are scaled, over all nine control points.
    for (int i = 0; i < 9; i++) {
        Map->Points[1][i] *= 2;
        Map->Points[2][i] *= 3;
    }
    // Both calls read the same Pl, which therefore has to live until they are done. The filter
    // returns 1 for the points to keep.
    IPPolygonStruct *All = UserCntrEvalToE3(Map, Pl, NULL),
                    *Kept = UserCntrEvalToE3(
                        Map, Pl, [](const CagdSrfStruct *, CagdRType u, CagdRType) { return u <= 0.5 ? 1 : 0; });
    const auto A = CntrPoints(All), K = CntrPoints(Kept);
    ASSERT_EQ(A.size(), 1u);
    // Unfiltered mapping keeps the vertices one to one, which the index-wise comparison below
    // relies on.
    ASSERT_EQ(A[0].size(), C[0].size());
    for (size_t i = 0; i < A[0].size(); i++) {
        EXPECT_NEAR(A[0][i][0], 2 * C[0][i][1], 1e-12);
        EXPECT_NEAR(A[0][i][1], 3 * C[0][i][2], 1e-12);
    }
    ASSERT_EQ(K.size(), 1u);
    // The contour's u spans 1/4 to 1, so the filter must remove some points; those left have x =
    // 2u of at most 1.
    EXPECT_LT(K[0].size(), A[0].size());
    for (const auto &p : K[0])
        EXPECT_LE(p[0], 1.0);
    IPFreePolygonList(All);
    IPFreePolygonList(Kept);
    IPFreePolygonList(Pl);
    // Set up only now, so that the count below covers just the two refused calls.
    Messages M;
    const VrnPlaneType NoNormal = {0, 0, 0, 1};
    EXPECT_EQ(UserCntrSrfWithPlane(UV, NoNormal, 20, 0, 1), nullptr);
    EXPECT_EQ(UserCntrSrfWithPlane(UV, Level, -1, 0, 1), nullptr);
    // Has to be an ASSERT, since the next lines index both messages.
    ASSERT_EQ(M.Got().size(), 2u);
    EXPECT_NE(M.Got()[0].find("no normal"), std::string::npos);
    EXPECT_NE(M.Got()[1].find("must be positive"), std::string::npos);
    CagdSrfFree(Map);
    CagdSrfFree(UV);
}

} // namespace
