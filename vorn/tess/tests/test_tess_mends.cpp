/* Tessellation against the geometry it stands for: normals of spheres    */
/* anywhere (poles included), UVs that land on their vertices on domains  */
/* far from zero, and the adaptive tolerance inside every cell and on its */
/* triangles.                                                              */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "vorn/attribut.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_prim.h"
#include "vorn/cagd_records.h"
#include "vorn/ip_convert.h"
#include "vorn/ip_obj.h"

namespace {

template <typename F> void ForVertices(const IPPolygonStruct *Pls, F f)
{
    for (const IPPolygonStruct *Pl = Pls; Pl != nullptr; Pl = Pl->Pnext)
        for (const IPVertexStruct *v = Pl->PVertex; v != nullptr; v = v->Pnext == Pl->PVertex ? nullptr : v->Pnext)
            f(Pl, v);
}

double Dist(const double *a, const double *b)
{
    return std::hypot(a[0] - b[0], std::hypot(a[1] - b[1], a[2] - b[2]));
}

std::vector<std::string> GlblWarnings;
void Warn(const char *Msg)
{
    GlblWarnings.push_back(Msg);
}

TEST(TessellationMends, SphereNormalsPointOutwardEverywhere)
{
    struct Sphere {
        double C[3], R;
    } Spheres[] = {{{0, 0, 0}, 1}, {{10, -20, 5}, 1}, {{1000, 0, 0}, 0.01}, {{0, 0, -300}, 250}, {{3, 4, 5}, 1e-3}};
    for (const Sphere &S : Spheres)
        for (int Rational = 0; Rational < 2; Rational++) {
            CagdSrfStruct *Srf = CagdPrimSphereSrf(S.C, S.R, Rational);
            ASSERT_NE(Srf, nullptr);
            for (int Optimal = 0; Optimal < 2; Optimal++) {
                IPPolygonStruct *Pls = IPSurface2Polygons(Srf, 0, Optimal ? 0.01 * S.R : 16, 0, 1, Optimal);
                ASSERT_NE(Pls, nullptr);
                double Worst = 0;
                int n = 0;
                ForVertices(Pls, [&](const IPPolygonStruct *, const IPVertexStruct *v) {
                    ASSERT_TRUE(v->Tags & IP_VRTX_NORMAL_TAG);
                    double Out[3];
                    for (int c = 0; c < 3; c++)
                        Out[c] = (v->Coord[c] - S.C[c]) / S.R;
                    /* Polynomial spheres are within 3e-4 of round: compare the */
                    /* normal with the surface's own limit direction then.     */
                    const double Lim = Rational ? 1e-6 : 2e-3;
                    Worst = std::fmax(Worst, Dist(v->Normal, Out) / Lim);
                    n++;
                });
                EXPECT_LE(Worst, 1.0) << "centre " << S.C[0] << " " << S.C[1] << " " << S.C[2] << " radius " << S.R
                                      << (Rational ? " rational" : " polynomial")
                                      << (Optimal ? " adaptive" : " uniform");
                EXPECT_GT(n, 0);
                IPFreePolygonList(Pls);
            }
            CagdSrfFree(Srf);
        }
}

TEST(TessellationMends, UVsLandOnTheirVerticesFarFromZero)
{
    const double Origin[3] = {0, 0, 0};
    CagdSrfStruct *Srf = CagdPrimSphereSrf(Origin, 2.0, 1);
    CagdSrfSetDomain(Srf, 100.0, 100.7, 99.9, 100.2);
    for (int Optimal = 0; Optimal < 2; Optimal++) {
        IPPolygonStruct *Pls = IPSurface2Polygons(Srf, 0, Optimal ? 1e-3 : 30, 1, 1, Optimal);
        ASSERT_NE(Pls, nullptr);
        int Outside = 0;
        double Worst = 0;
        ForVertices(Pls, [&](const IPPolygonStruct *, const IPVertexStruct *v) {
            const VrnRType *UV = AttrIDGetUVAttrib(v->Attr, IP_ATTR_ID_UV);
            ASSERT_NE(UV, nullptr);
            Outside += UV[0] < 100.0 || UV[0] > 100.7 || UV[1] < 99.9 || UV[1] > 100.2;
            double E[3];
            CagdSrfEvalE3(Srf, UV[0], UV[1], E);
            Worst = std::fmax(Worst, Dist(E, v->Coord));
        });
        EXPECT_EQ(Outside, 0);
        EXPECT_LT(Worst, 1e-12);
        IPFreePolygonList(Pls);
    }
    CagdSrfFree(Srf);
}

/* A twisted bicubic patch: iso rows are nearly straight while the cells  */
/* between them bulge, so edge checks alone miss the deviation.            */
CagdSrfStruct *Twisted()
{
    CagdSrfStruct *Srf = BzrSrfNew(4, 4, CAGD_PT_E3_TYPE);
    for (int j = 0; j < 4; j++)
        for (int i = 0; i < 4; i++) {
            const int k = i + 4 * j;
            Srf->Points[1][k] = i;
            Srf->Points[2][k] = j;
            Srf->Points[3][k] = (i == 1 || i == 2) && (j == 1 || j == 2) ? ((i + j) % 2 ? -3.0 : 3.0) : 0.0;
        }
    return Srf;
}

TEST(TessellationMends, AdaptiveCellsKeepTheTolerance)
{
    CagdSrfStruct *Srf = Twisted();
    for (double Tol : {0.05, 0.01, 0.002}) {
        IPPolygonStruct *Pls = IPSurface2Polygons(Srf, 0, Tol, 1, 0, 1);
        ASSERT_NE(Pls, nullptr);
        double Worst = 0;
        for (const IPPolygonStruct *Pl = Pls; Pl != nullptr; Pl = Pl->Pnext) {
            /* The surface at the parameter mean of the cell against the mean */
            /* of its corners (the bilinear centre of a quad, the centroid of */
            /* a triangle).                                                   */
            double U = 0, V = 0, P[3] = {0, 0, 0};
            int n = 0;
            for (const IPVertexStruct *v = Pl->PVertex; v != nullptr;
                 v = v->Pnext == Pl->PVertex ? nullptr : v->Pnext) {
                const VrnRType *UV = AttrIDGetUVAttrib(v->Attr, IP_ATTR_ID_UV);
                U += UV[0];
                V += UV[1];
                for (int c = 0; c < 3; c++)
                    P[c] += v->Coord[c];
                n++;
            }
            double E[3], Mean[3] = {P[0] / n, P[1] / n, P[2] / n};
            CagdSrfEvalE3(Srf, U / n, V / n, E);
            Worst = std::fmax(Worst, Dist(E, Mean));
        }
        EXPECT_LE(Worst, Tol) << "tolerance " << Tol;
        IPFreePolygonList(Pls);
    }
    /* A tolerance the segment bounds cannot reach is reported, not hidden. */
    GlblWarnings.clear();
    VornPrintFuncType Old = VornSetWarningMsgFunc(Warn);
    IPFreePolygonList(IPSurface2Polygons(Srf, 0, 1e-9, 0, 0, 1));
    VornSetWarningMsgFunc(Old);
    ASSERT_EQ(GlblWarnings.size(), 1u);
    EXPECT_NE(GlblWarnings[0].find("tolerance"), std::string::npos) << GlblWarnings[0];
    CagdSrfFree(Srf);
}

/* A bicubic dome over the unit square, highest (1) at the middle. */
CagdSrfStruct *Dome()
{
    CagdSrfStruct *Srf = BzrSrfNew(4, 4, CAGD_PT_E3_TYPE);
    for (int j = 0; j < 4; j++)
        for (int i = 0; i < 4; i++) {
            const int k = i + 4 * j;
            Srf->Points[1][k] = i / 3.0;
            Srf->Points[2][k] = j / 3.0;
            Srf->Points[3][k] = (i == 1 || i == 2) && (j == 1 || j == 2) ? 16.0 / 9.0 : 0.0;
        }
    return Srf;
}

/* The tolerance bounds the distance between the surface and its triangles */
/* (polygons fanned from their first vertex), measured from the UVs at     */
/* every triangle's centroid and edge midpoints.                           */
TEST(TessellationMends, TrianglesKeepTheToleranceAtCentroidsAndEdgeMidpoints)
{
    struct Case {
        const char *Name;
        CagdSrfStruct *(*Make)();
        double Tol;
    };
    const Case Cases[] = {{"twisted", Twisted, 0.05},   {"twisted", Twisted, 0.01}, {"twisted", Twisted, 0.002},
                          {"twisted", Twisted, 0.0005}, {"dome", Dome, 0.05},       {"dome", Dome, 0.01},
                          {"dome", Dome, 0.002},        {"dome", Dome, 0.0005}};
    for (const Case &C : Cases) {
        CagdSrfStruct *Srf = C.Make();
        GlblWarnings.clear();
        VornPrintFuncType Old = VornSetWarningMsgFunc(Warn);
        IPPolygonStruct *Pls = IPSurface2Polygons(Srf, 0, C.Tol, 1, 0, 1);
        VornSetWarningMsgFunc(Old);
        ASSERT_NE(Pls, nullptr) << C.Name;
        EXPECT_TRUE(GlblWarnings.empty()) << C.Name << ": " << GlblWarnings[0];
        double Worst = 0;
        int Triangles = 0;
        for (const IPPolygonStruct *Pl = Pls; Pl != nullptr; Pl = Pl->Pnext) {
            std::vector<const IPVertexStruct *> V;
            for (const IPVertexStruct *v = Pl->PVertex; v != nullptr; v = v->Pnext == Pl->PVertex ? nullptr : v->Pnext)
                V.push_back(v);
            for (size_t t = 1; t + 1 < V.size(); t++) {
                const IPVertexStruct *T[3] = {V[0], V[t], V[t + 1]};
                /* Weights of the corners at the three edge midpoints and the centroid. */
                static const double W[4][3] = {
                    {0.5, 0.5, 0}, {0, 0.5, 0.5}, {0.5, 0, 0.5}, {1 / 3.0, 1 / 3.0, 1 / 3.0}};
                for (const auto &w : W) {
                    double U = 0, Vp = 0, P[3] = {0, 0, 0}, E[3];
                    for (int k = 0; k < 3; k++) {
                        const VrnRType *UV = AttrIDGetUVAttrib(T[k]->Attr, IP_ATTR_ID_UV);
                        ASSERT_NE(UV, nullptr);
                        U += w[k] * UV[0];
                        Vp += w[k] * UV[1];
                        for (int c = 0; c < 3; c++)
                            P[c] += w[k] * T[k]->Coord[c];
                    }
                    CagdSrfEvalE3(Srf, U, Vp, E);
                    Worst = std::fmax(Worst, Dist(E, P));
                }
                Triangles++;
            }
        }
        EXPECT_LE(Worst, C.Tol) << C.Name << " at tolerance " << C.Tol;
        /* Not refined past need: a quarter of the cells would still hold. */
        EXPECT_GT(Worst, C.Tol / 16) << C.Name << " at tolerance " << C.Tol << ", " << Triangles << " triangles";
        IPFreePolygonList(Pls);
        CagdSrfFree(Srf);
    }
}

} // namespace

namespace {

/* The largest distance between a circle of radius R about the origin and  */
/* the chords of a polyline on it: the sagitta R - sqrt(R^2 - c^2 / 4).     */
double WorstSagitta(const IPPolygonStruct *Pl, double R)
{
    double Worst = 0;
    for (const IPVertexStruct *v = Pl->PVertex; v != nullptr && v->Pnext != nullptr; v = v->Pnext) {
        const double c = Dist(v->Coord, v->Pnext->Coord);
        Worst = std::fmax(Worst, R - std::sqrt(R * R - c * c / 4));
    }
    return Worst;
}

} // namespace

TEST(TessellationMends, AdaptiveCurvesReachTheToleranceOrReportWhatTheyReached)
{
    CagdPtStruct Centre;
    Centre.Pt[0] = Centre.Pt[1] = Centre.Pt[2] = 0;
    const double R = 0.75;
    CagdCrvStruct *Circle = BspCrvCreateCircle(&Centre, R);
    for (double Tol : {1e-3, 1e-5, 1e-7, 1e-9}) {
        GlblWarnings.clear();
        VornPrintFuncType Old = VornSetWarningMsgFunc(Warn);
        IPPolygonStruct *Pl = IPCurve2Polylines(Circle, Tol, IP_CRV_APPROX_TOLERANCE);
        VornSetWarningMsgFunc(Old);
        ASSERT_NE(Pl, nullptr);
        EXPECT_TRUE(GlblWarnings.empty()) << Tol << ": " << GlblWarnings[0];
        const double Worst = WorstSagitta(Pl, R);
        EXPECT_LE(Worst, Tol);
        EXPECT_GT(Worst, Tol / 16) << Tol; /* Not refined past need. */
        IPFreePolygonList(Pl);
    }
    /* Below what the bounds allow: the tolerance reached is reported, and */
    /* it is the one the polyline keeps.                                   */
    GlblWarnings.clear();
    VornPrintFuncType Old = VornSetWarningMsgFunc(Warn);
    IPPolygonStruct *Pl = IPCurve2Polylines(Circle, 1e-14, IP_CRV_APPROX_TOLERANCE);
    VornSetWarningMsgFunc(Old);
    ASSERT_EQ(GlblWarnings.size(), 1u);
    const std::string &W = GlblWarnings[0];
    const size_t At = W.find("tolerance ");
    ASSERT_NE(At, std::string::npos) << W;
    const double Reached = std::strtod(W.c_str() + At + 10, nullptr);
    EXPECT_GT(Reached, 1e-14) << W;
    EXPECT_LE(WorstSagitta(Pl, R), Reached * (1 + 1e-5)) << W;
    IPFreePolygonList(Pl);
    CagdCrvFree(Circle);
}
