/* Robust primitive fitting: known shapes sampled by noisy meshes with a
 * fifth of their points scattered as outliers are recovered closely. */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <array>
#include <string>
#include <vector>

#include "gm_mesh_fixtures.h"
#include "vorn/geom_lib.h"

namespace {

constexpr double Noise = 1e-3;

double Dot(const double *a, const double *b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

/* The mesh of F with its vertices moved by up to Noise, plus outlier       */
/* triangles of random points in the box [Lo, Hi] making up Share of all  */
/* vertices.                                                                */
IPPolygonStruct *NoisySamples(const std::function<Pt(double, double)> &F, double u0, double u1, double v0, double v1,
                              const Pt &Lo, const Pt &Hi, double Share = 0.2)
{
    Jitter J;
    const int n = 24;
    IPPolygonStruct *Pls = GridMesh(
        [&](double u, double v) {
            Pt p = F(u, v);
            /* The copies of a grid point move alike: the noise is a function */
            /* of u and v.                                                     */
            Jitter Local(std::bit_cast<uint64_t>(u) * 0x9e3779b97f4a7c15ull ^ std::bit_cast<uint64_t>(v));
            Local.Next();
            for (int k = 0; k < 3; k++)
                p[k] += Noise * Local.Next();
            return p;
        },
        u0, u1, n, v0, v1, n);
    const int GridPts = (n + 1) * (n + 1), Outliers = int(GridPts * Share / (1 - Share)) / 3;
    for (int i = 0; i < Outliers; i++) {
        std::vector<Pt> Tri(3);
        for (Pt &p : Tri)
            for (int k = 0; k < 3; k++)
                p[k] = Lo[k] + (Hi[k] - Lo[k]) * (J.Next() + 1) / 2;
        Pls = Polygon(Tri, Pls);
    }
    return Pls;
}

TEST(GmFitPrim, RecoversShapesDespiteOutliers)
{
    double x[7];
    {
        /* Plane through (1, 2, 3) with normal (1, 2, 2) / 3. */
        const double N[3] = {1 / 3.0, 2 / 3.0, 2 / 3.0}, U[3] = {2 / 3.0, 1 / 3.0, -2 / 3.0},
                     V[3] = {2 / 3.0, -2 / 3.0, 1 / 3.0};
        IPPolygonStruct *Pls = NoisySamples(
            [&](double s, double t) {
                return Pt{1 + s * U[0] + t * V[0], 2 + s * U[1] + t * V[1], 3 + s * U[2] + t * V[2]};
            },
            -2, 2, -2, 2, {-1, 0, 1}, {3, 4, 5});
        const double Err = GMFitObjectWithOutliers(Pls, GM_FIT_PLANE, x, 0.01, 300);
        EXPECT_LT(Err, Noise);
        EXPECT_NEAR(std::fabs(Dot(x, N)), 1, 1e-6);
        EXPECT_NEAR(Dot(x, x), 1, 1e-12);
        const double P[3] = {1, 2, 3};
        EXPECT_NEAR(Dot(x, P) + x[3], 0, 1e-3);
        IPFreePolygonList(Pls);
    }
    {
        /* Sphere about (1, -2, 0.5) of radius 3. */
        IPPolygonStruct *Pls = NoisySamples(
            [&](double t, double f) {
                return Pt{1 + 3 * std::sin(t) * std::cos(f), -2 + 3 * std::sin(t) * std::sin(f), 0.5 + 3 * std::cos(t)};
            },
            0.1, M_PI - 0.1, 0, 2 * M_PI, {-2, -5, -2.5}, {4, 1, 3.5});
        const double Err = GMFitObjectWithOutliers(Pls, GM_FIT_SPHERE, x, 0.01, 0);
        EXPECT_LT(Err, Noise);
        EXPECT_NEAR(x[0], 1, 1e-3);
        EXPECT_NEAR(x[1], -2, 1e-3);
        EXPECT_NEAR(x[2], 0.5, 1e-3);
        EXPECT_NEAR(x[3], 3, 1e-3);
        IPFreePolygonList(Pls);
    }
    {
        /* Cylinder of radius 0.8 about the axis through (0, 1, 0) along    */
        /* (1, 1, 1); a half turn of it only.                               */
        const double s3 = 1 / std::sqrt(3.0), D[3] = {s3, s3, s3}, E1[3] = {1 / std::sqrt(2.0), -1 / std::sqrt(2.0), 0},
                     E2[3] = {1 / std::sqrt(6.0), 1 / std::sqrt(6.0), -2 / std::sqrt(6.0)};
        auto F = [&](double f, double h) {
            Pt p;
            for (int k = 0; k < 3; k++)
                p[k] = (k == 1) + h * D[k] + 0.8 * (std::cos(f) * E1[k] + std::sin(f) * E2[k]);
            return p;
        };
        IPPolygonStruct *Pls = NoisySamples(F, 0, M_PI, -1.5, 1.5, {-2, -1, -2}, {2, 3, 2});
        const double Err = GMFitObjectWithOutliers(Pls, GM_FIT_CYLINDER, x, 0.01, 0);
        EXPECT_LT(Err, Noise);
        EXPECT_NEAR(std::fabs(Dot(x + 3, D)), 1, 1e-5);
        EXPECT_NEAR(x[6], 0.8, 1e-3);
        /* The axis point lies on the true axis. */
        const double w[3] = {x[0], x[1] - 1, x[2]};
        EXPECT_NEAR(std::sqrt(Dot(w, w) - Dot(w, D) * Dot(w, D)), 0, 1e-3);
        IPFreePolygonList(Pls);
    }
    {
        /* Circle of radius 2 about (3, 4) in XY: a cylinder along Z. */
        IPPolygonStruct *Pls = NoisySamples(
            [&](double f, double z) {
                return Pt{3 + 2 * std::cos(f), 4 + 2 * std::sin(f), z};
            },
            0, 2 * M_PI, 0, 1, {0, 1, 0}, {6, 7, 1});
        const double Err = GMFitObjectWithOutliers(Pls, GM_FIT_CIRCLE, x, 0.01, 0);
        EXPECT_LT(Err, Noise);
        EXPECT_NEAR(x[0], 3, 1e-3);
        EXPECT_NEAR(x[1], 4, 1e-3);
        EXPECT_NEAR(x[2], 2, 1e-3);
        IPFreePolygonList(Pls);
    }
    {
        /* Cone with apex (0, 0, 1) opening down the -Z axis, 30 degrees.   */
        const double a = M_PI / 6;
        IPPolygonStruct *Pls = NoisySamples(
            [&](double f, double h) {
                return Pt{h * std::tan(a) * std::cos(f), h * std::tan(a) * std::sin(f), 1 - h};
            },
            0, 2 * M_PI, 0.3, 1.5, {-1, -1, -0.5}, {1, 1, 0.7});
        const double Err = GMFitObjectWithOutliers(Pls, GM_FIT_CONE, x, 0.01, 0);
        EXPECT_LT(Err, Noise);
        EXPECT_NEAR(x[0], 0, 2e-3);
        EXPECT_NEAR(x[1], 0, 2e-3);
        EXPECT_NEAR(x[2], 1, 2e-3);
        EXPECT_NEAR(x[5], -1, 1e-5);
        EXPECT_NEAR(x[6], a, 1e-3);
        IPFreePolygonList(Pls);
    }
}

TEST(GmFitPrim, SameInputSameResult)
{
    IPPolygonStruct *Pls = NoisySamples(
        [&](double t, double f) {
            return Pt{std::sin(t) * std::cos(f), std::sin(t) * std::sin(f), std::cos(t)};
        },
        0.2, 2.5, 0, 6, {-1, -1, -1}, {1, 1, 1}, 0.4);
    double x[7], y[7];
    const double e1 = GMFitObjectWithOutliers(Pls, GM_FIT_SPHERE, x, 0.01, 100),
                 e2 = GMFitObjectWithOutliers(Pls, GM_FIT_SPHERE, y, 0.01, 100);
    EXPECT_EQ(e1, e2);
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(x[i], y[i]);
    EXPECT_NEAR(x[3], 1, 1e-3);
    /* No tolerance given: 1% of the samples' extent (the outliers' cube of */
    /* diagonal 2 sqrt 3) serves, admitting outliers that close.            */
    EXPECT_LT(GMFitObjectWithOutliers(Pls, GM_FIT_SPHERE, y, 0, 100), 0.01 * 2 * std::sqrt(3.0));
    EXPECT_NEAR(y[3], 1, 2e-3);
    IPFreePolygonList(Pls);
}

std::string Msg;
void Hook(const char *m)
{
    Msg = m;
}

TEST(GmFitPrim, UnknownShapesAndTooFewPointsFail)
{
    const int Num[] = {4, 4, 7, 3, 7};
    for (int c = 0; c < 5; c++)
        EXPECT_EQ(GMFitModelNumParams(c), Num[c]);
    EXPECT_EQ(GMFitModelNumParams(5), 0);
    EXPECT_EQ(GMFitModelNumParams(-1), 0);

    VornFatalErrorFuncType Old = VornSetFatalErrorFunc(Hook);
    IPPolygonStruct *Tri = Polygon({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, nullptr);
    double x[7] = {7, 7, 7, 7, 7, 7, 7};
    Msg.clear();
    EXPECT_EQ(GMFitObjectWithOutliers(Tri, 5, x, 0.01, 10), VORN_INFNTY);
    EXPECT_EQ(x[0], 7);
    EXPECT_TRUE(Msg.empty());
    EXPECT_EQ(GMFitObjectWithOutliers(Tri, GM_FIT_SPHERE, x, 0.01, 10), VORN_INFNTY);
    EXPECT_NE(Msg.find("too few points"), std::string::npos);
    /* Three points make a plane exactly. */
    EXPECT_NEAR(GMFitObjectWithOutliers(Tri, GM_FIT_PLANE, x, 0.01, 10), 0, 1e-12);
    EXPECT_NEAR(std::fabs(x[2]), 1, 1e-12);
    IPFreePolygonList(Tri);
    VornSetFatalErrorFunc(Old);
}

/* The fit of bare points: the plane z = 0.5 x + 0.2 y + 1 and a sphere  */
/* through points of it; cylinders and cones need normals.                */
TEST(GmFitPrim, BarePointsAreFitted)
{
    std::vector<std::array<double, 3>> Grid;
    for (int i = 0; i < 5; i++)
        for (int j = 0; j < 4; j++)
            Grid.push_back({i * 0.3, j * 0.4, 0.5 * i * 0.3 + 0.2 * j * 0.4 + 1});
    std::vector<VrnPtType> Pts(Grid.size());
    for (size_t i = 0; i < Grid.size(); i++)
        std::copy(Grid[i].begin(), Grid[i].end(), Pts[i]);
    double Plane[4];
    EXPECT_NEAR(GMFitData(Pts.data(), (int)Pts.size(), GM_FIT_PLANE, Plane, 0.0), 0, 1e-12);
    const double n = std::sqrt(0.25 + 0.04 + 1);
    const double s = Plane[2] < 0 ? 1 : -1; /* The normal's side is the fit's. */
    EXPECT_NEAR(Plane[0], s * 0.5 / n, 1e-12);
    EXPECT_NEAR(Plane[1], s * 0.2 / n, 1e-12);
    EXPECT_NEAR(Plane[2], -s / n, 1e-12);
    EXPECT_NEAR(Plane[3], s / n, 1e-12);
    std::vector<VrnPtType> Ball(40);
    for (int k = 0; k < 40; k++) {
        const double t = k * 2.399963, z = -1 + 2 * (k + 0.5) / 40, r = std::sqrt(1 - z * z);
        Ball[k][0] = 1 + 2 * r * std::cos(t);
        Ball[k][1] = -2 + 2 * r * std::sin(t);
        Ball[k][2] = 3 + 2 * z;
    }
    double Sph[4];
    EXPECT_NEAR(GMFitData(Ball.data(), 40, GM_FIT_SPHERE, Sph, 0.0), 0, 1e-9);
    EXPECT_NEAR(Sph[0], 1, 1e-9);
    EXPECT_NEAR(Sph[1], -2, 1e-9);
    EXPECT_NEAR(Sph[2], 3, 1e-9);
    EXPECT_NEAR(Sph[3], 2, 1e-9);
    VornFatalErrorFuncType Old = VornSetFatalErrorFunc(Hook);
    Msg.clear();
    EXPECT_EQ(GMFitData(Ball.data(), 40, GM_FIT_CYLINDER, Sph, 0.0), VORN_INFNTY);
    EXPECT_NE(Msg.find("need the points' normals"), std::string::npos);
    VornSetFatalErrorFunc(Old);
}

} // namespace
