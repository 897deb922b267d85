/* Rays against Bezier surfaces by clipping, against the closed-form hits
 * on a plane, a saddle z = x^2 - y^2 and a rational quarter cylinder. */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"

namespace {

/* z = x^2 - y^2 over [-1, 1]^2, (x, y) = (2u - 1, 2v - 1), biquadratic. */
CagdSrfStruct *Saddle()
{
    CagdSrfStruct *S = BzrSrfNew(3, 3, CAGD_PT_E3_TYPE);
    const double X[3] = {-1, 0, 1}, XX[3] = {1, -1, 1};
    for (int j = 0; j < 3; j++)
        for (int i = 0; i < 3; i++) {
            S->Points[1][i + 3 * j] = X[i];
            S->Points[2][i + 3 * j] = X[j];
            S->Points[3][i + 3 * j] = XX[i] - XX[j];
        }
    return S;
}

/* x^2 + z^2 = 1, x, z >= 0, y in [-1, 1]: the rational quadratic arc     */
/* from (1, 0) to (0, 1) along u, extruded along v.                         */
CagdSrfStruct *QuarterCylinder()
{
    CagdSrfStruct *S = BzrSrfNew(3, 2, CAGD_PT_P3_TYPE);
    const double w[3] = {1, std::sqrt(0.5), 1}, X[3] = {1, 1, 0}, Z[3] = {0, 1, 1};
    for (int j = 0; j < 2; j++)
        for (int i = 0; i < 3; i++) {
            const int p = i + 3 * j;
            S->Points[0][p] = w[i];
            S->Points[1][p] = w[i] * X[i];
            S->Points[2][p] = w[i] * (2.0 * j - 1);
            S->Points[3][p] = w[i] * Z[i];
        }
    return S;
}

CagdSrfStruct *Plane()
{
    CagdSrfStruct *S = BzrSrfNew(2, 2, CAGD_PT_E3_TYPE);
    const double XY[4][2] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    for (int p = 0; p < 4; p++) {
        S->Points[1][p] = XY[p][0];
        S->Points[2][p] = XY[p][1];
        S->Points[3][p] = 0;
    }
    return S;
}

struct Hit {
    double u, v, x, y, z;
};

std::vector<Hit> Trace(const std::vector<double> &P, const std::vector<double> &D, const CagdSrfStruct *S, bool &Ok)
{
    const CagdPType Pt = {P[0], P[1], P[2]};
    const CagdVType Dir = {D[0], D[1], D[2]};
    CagdUVStruct *UV;
    CagdPtStruct *E;
    Ok = CagdRayTraceBzrSrf(Pt, Dir, S, &UV, &E);
    std::vector<Hit> R;
    const CagdPtStruct *e = E;
    for (const CagdUVStruct *uv = UV; uv != nullptr; uv = uv->Pnext, e = e->Pnext) {
        EXPECT_NE(e, nullptr);
        R.push_back({uv->UV[0], uv->UV[1], e->Pt[0], e->Pt[1], e->Pt[2]});
    }
    EXPECT_EQ(e, nullptr);
    EXPECT_EQ(Ok, !R.empty());
    CagdUVFreeList(UV);
    CagdPtFreeList(E);
    return R;
}

TEST(CagdRayClip, RaysHitWhereTheClosedFormsSay)
{
    CagdSrfStruct *Pl = Plane(), *Sd = Saddle(), *Cy = QuarterCylinder();
    const double h = std::sqrt(0.5);
    struct Case {
        const char *Name;
        const CagdSrfStruct *S;
        std::vector<double> P, D;
        std::vector<Hit> Want; /* Nearest first. */
    } Cases[] = {
        {"plane", Pl, {0.25, 0.5, 1}, {0, 0, -1}, {{0.625, 0.75, 0.25, 0.5, 0}}},
        /* 5 - s = (.3 + .1 s)^2 - (-.2 + .2 s)^2 at s = 5 (s = 33 is outside). */
        {"saddle, slanted", Sd, {0.3, -0.2, 5}, {0.1, 0.2, -1}, {{0.9, 0.9, 0.8, 0.8, 0}}},
        /* z = x^2 = 1/4 at x = -1/2, then 1/2. */
        {"saddle, twice", Sd, {-2, 0, 0.25}, {1, 0, 0}, {{0.25, 0.5, -0.5, 0, 0.25}, {0.75, 0.5, 0.5, 0, 0.25}}},
        /* The arc's middle: u = 1/2 by symmetry. */
        {"rational cylinder", Cy, {0, 0, 0}, {1, 0, 1}, {{0.5, 0.5, h, 0, h}}},
        {"plane, missed", Pl, {3, 0.5, 1}, {0, 0, -1}, {}},
        {"plane, behind", Pl, {0.25, 0.5, 1}, {0, 0, 1}, {}},
    };
    for (const Case &c : Cases) {
        bool Ok;
        const auto Got = Trace(c.P, c.D, c.S, Ok);
        ASSERT_EQ(Got.size(), c.Want.size()) << c.Name;
        for (size_t i = 0; i < Got.size(); i++) {
            EXPECT_NEAR(Got[i].u, c.Want[i].u, 1e-9) << c.Name;
            EXPECT_NEAR(Got[i].v, c.Want[i].v, 1e-9) << c.Name;
            EXPECT_NEAR(Got[i].x, c.Want[i].x, 1e-9) << c.Name;
            EXPECT_NEAR(Got[i].y, c.Want[i].y, 1e-9) << c.Name;
            EXPECT_NEAR(Got[i].z, c.Want[i].z, 1e-9) << c.Name;
        }
    }
    /* Bad input ends with an answer: a tangent ray touches at the origin */
    /* or not at all, a ray in the saddle (its line x = y, z = 0) stops at  */
    /* the box limit with hits on the line only; B-splines and a zero     */
    /* direction are refused.                                               */
    bool Ok;
    for (const Hit &H : Trace({-2, 0, 0}, {1, 0, 0}, Sd, Ok))
        EXPECT_LT(std::hypot(H.x, H.y, H.z), 1e-4);
    for (const Hit &H : Trace({-1, -1, 0}, {1, 1, 0}, Sd, Ok)) {
        EXPECT_NEAR(H.x, H.y, 1e-6);
        EXPECT_NEAR(H.z, 0, 1e-6);
    }
    CagdSrfStruct *Bsp = CagdCnvrtBzr2BspSrf(Pl);
    EXPECT_TRUE(Trace({0.25, 0.5, 1}, {0, 0, -1}, Bsp, Ok).empty());
    EXPECT_TRUE(Trace({0.25, 0.5, 1}, {0, 0, 0}, Pl, Ok).empty());
    for (CagdSrfStruct *S : {Pl, Sd, Cy, Bsp})
        CagdSrfFree(S);
}

} // namespace
