/* Silhouette importance and curvature estimates of meshes checked against
 * the mathematics of the surfaces they sample. */
#include <gtest/gtest.h>

#include <cmath>

#include "gm_mesh_fixtures.h"
#include "vorn/attribut.h"
#include "vorn/geom_lib.h"

namespace {

double Attr(const IPVertexStruct *V, const char *Name)
{
    return AttrGetRealAttrib(V->Attr, Name);
}

// Visits every corner of every polygon, so a point shared by several polygons is seen once in
// each. The walk ends at a null link or on returning to the first vertex, which covers open and
// circular lists alike. The polygon is passed along so that callers can close an open list
// themselves.
template <typename Fn> void ForEachVertex(IPPolygonStruct *Pls, Fn f)
{
    for (IPPolygonStruct *Pl = Pls; Pl != nullptr; Pl = Pl->Pnext)
        for (IPVertexStruct *V = Pl->PVertex; V != nullptr; V = V->Pnext == Pl->PVertex ? nullptr : V->Pnext)
            f(Pl, V);
}

TEST(GmSilImportance, CubeEdgesOutscoreEdgesInsideFlatFaces)
{
    const int n = 3;
    IPPolygonStruct *Cube = SubdividedCube(n);
    GMPlSilImportanceAttr(Cube);
    int OnCubeEdge = 0, Inside = 0;
    ForEachVertex(Cube, [&](IPPolygonStruct *Pl, IPVertexStruct *V) {
        // An edge's value sits on the vertex that starts it. The last vertex of an open list has
        // no successor, so its edge runs back to the first.
        const IPVertexStruct *W = V->Pnext != nullptr ? V->Pnext : Pl->PVertex;
        /* The edge lies on a cube edge when both ends share two coordinates */
        /* that are 0 or 1.                                                  */
        int Common = 0;
        // The edge (0, 0, 0) to (1/3, 0, 0) shares y = 0 and z = 0 and counts 2. The edge (1/3,
        // 1/3, 0) to (2/3, 1/3, 0) shares y as well, but at 1/3, so it counts only 1.
        for (int k = 0; k < 3; k++)
            Common += V->Coord[k] == W->Coord[k] && (V->Coord[k] == 0 || V->Coord[k] == 1);
        const double Imp = Attr(V, "SilImp");
        if (Common == 2) {
            /* Faces at right angles: half of all view directions split them. */
            EXPECT_NEAR(Imp, 0.5, 1e-12);
            OnCubeEdge++;
        } else {
            EXPECT_NEAR(Imp, 0.0, 1e-12);
            Inside++;
        }
    });
    // Each of the 12 cube edges has n pieces, and each piece is met from both adjoining faces: 72
    // for n = 3. The 6 * 9 quadrilaterals have 216 edges in all, which leaves 144 inside the
    // faces.
    EXPECT_EQ(OnCubeEdge, 12 * n * 2);
    EXPECT_EQ(Inside, 6 * n * n * 4 - 12 * n * 2);
    for (const IPPolygonStruct *Pl = Cube; Pl != nullptr; Pl = Pl->Pnext)
        EXPECT_GE(AttrGetRealAttrib(Pl->Attr, "SilImp"), 0.0);

    /* The range: each cube edge piece once, none of the flat ones. */
    IPPolygonStruct *Range = GMPlSilImportanceRange(Cube);
    // A piece shared by two faces appears once in the range, so 36 entries stand for the 72 visits
    // above.
    EXPECT_EQ(IPPolyListLen(Range), 12 * n);
    for (const IPPolygonStruct *Pl = Range; Pl != nullptr; Pl = Pl->Pnext) {
        EXPECT_EQ(IPVrtxListLen(Pl->PVertex), 2);
        EXPECT_NEAR(AttrGetRealAttrib(Pl->Attr, "SilImp"), 0.5, 1e-12);
    }
    IPFreePolygonList(Range);
    IPFreePolygonList(Cube);
}

TEST(GmSilImportance, HingeScoresItsDihedralAngleOverPiAndBordersOne)
{
    // The angle is measured from the flat position: a = 0 would put Far at (0.5, -1, 0), in the
    // plane of the first triangle. For a = 1 the hinge scores 1 / pi, about 0.318.
    for (double a : {0.1, 0.5, 1.0, 2.0, 3.0}) {
        /* Two triangles on the hinge x axis; the second folded by a. */
        const Pt Far = {0.5, -std::cos(a), std::sin(a)};
        IPPolygonStruct *Pls = Polygon({{0, 0, 0}, {1, 0, 0}, {0.5, 1, 0}}, nullptr);
        // The second triangle runs along the hinge in the opposite direction, which keeps the two
        // consistently oriented.
        Pls = Polygon({{1, 0, 0}, {0, 0, 0}, Far}, Pls);
        GMPlSilImportanceAttr(Pls);
        ForEachVertex(Pls, [&](IPPolygonStruct *Pl, IPVertexStruct *V) {
            const IPVertexStruct *W = V->Pnext != nullptr ? V->Pnext : Pl->PVertex;
            const bool Hinge = V->Coord[1] == 0 && W->Coord[1] == 0 && V->Coord[2] == 0 && W->Coord[2] == 0;
            EXPECT_NEAR(Attr(V, "SilImp"), Hinge ? a / M_PI : 1.0, 1e-12) << a;
        });
        /* Ranked: the four border edges (1) before the hinge. */
        IPPolygonStruct *Range = GMPlSilImportanceRange(Pls);
        // Two triangles have six edges; the hinge is common to both and listed once, leaving five.
        ASSERT_EQ(IPPolyListLen(Range), 5);
        const IPPolygonStruct *Last = IPGetLastPoly(Range);
        EXPECT_NEAR(AttrGetRealAttrib(Last->Attr, "SilImp"), a / M_PI, 1e-12);
        EXPECT_NEAR(AttrGetRealAttrib(Range->Attr, "SilImp"), 1.0, 1e-12);
        IPFreePolygonList(Range);
        IPFreePolygonList(Pls);
    }
    /* No importance set: no range. */
    IPPolygonStruct *Plain = Polygon({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, nullptr);
    EXPECT_EQ(GMPlSilImportanceRange(Plain), nullptr);
    IPFreePolygonList(Plain);
}

// One sampled surface: F is evaluated over the given parameter ranges with nu by nv steps, and the
// curvatures found are compared with Expect at the vertices that Interior accepts.
struct CurvatureCase {
    const char *Name;
    std::function<Pt(double, double)> F;
    double u0, u1;
    int nu;
    double v0, v1;
    int nv;
    /* Expected at a vertex: K1, K2, Gauss, mean (NaN: any). */
    std::function<std::array<double, 4>(const Pt &)> Expect;
    /* Vertices far enough from the grid's border to have a full patch. */
    std::function<bool(const Pt &)> Interior;
    /* Allowed error, relative to the curvature scale Kappa. */
    double Kappa, Tol;
};

TEST(GmCurvature, MatchesSpheresCylindersPlanesAndSaddles)
{
    const double r = 2.0, rc = 1.5;
    const std::vector<CurvatureCase> Cases = {
        {"sphere",
         [&](double t, double f) {
             return Pt{r * std::sin(t) * std::cos(f), r * std::sin(t) * std::sin(f), r * std::cos(t)};
         },
         0.2 * M_PI, 0.8 * M_PI, 40, 0, 2 * M_PI, 80,
         [&](const Pt &) {
             // For r = 2 this is 0.5, 0.5, 0.25 and 0.5. The sign is positive for a mesh whose
             // normals point outward.
             return std::array<double, 4>{1 / r, 1 / r, 1 / (r * r), 1 / r};
         },
         [&](const Pt &p) { return std::fabs(p[2]) < r * std::cos(0.25 * M_PI); }, 1 / r, 0.02},
        {"cylinder",
         [&](double f, double z) {
             return Pt{rc * std::cos(f), rc * std::sin(f), z};
         },
         0, 2 * M_PI, 90, -1, 1, 30,
         [&](const Pt &) {
             // Bent around the axis and straight along it: with rc = 1.5, K1 is 2/3, K2 is 0 and
             // the mean is 1/3.
             return std::array<double, 4>{1 / rc, 0, 0, 0.5 / rc};
         },
         [&](const Pt &p) { return std::fabs(p[2]) < 0.7; }, 1 / rc, 0.02},
        {"plane",
         [&](double x, double y) {
             return Pt{x, y + 0.3 * x, 0.5 * x - 0.2 * y};
         },
         -1, 1, 20, -1, 1, 20,
         [&](const Pt &) {
             return std::array<double, 4>{0, 0, 0, 0};
         },
         [&](const Pt &) { return true; }, 1, 1e-9},
        /* z = (x^2 - y^2) / 2: the Gauss curvature of a graph is          */
        /* (fxx fyy - fxy^2) / (1 + fx^2 + fy^2)^2.                          */
        {"saddle",
         [&](double x, double y) {
             return Pt{x, y, (x * x - y * y) / 2};
         },
         -1, 1, 50, -1, 1, 50,
         [&](const Pt &p) {
             // Here fx = x, fy = -y, fxx = 1, fyy = -1 and fxy = 0, so the numerator is -1. At
             // (0.5, 0.5) W is 1.5 and the Gauss curvature about -0.444.
             const double W = 1 + p[0] * p[0] + p[1] * p[1];
             return std::array<double, 4>{NAN, NAN, -1 / (W * W), NAN};
         },
         [&](const Pt &p) { return std::fabs(p[0]) < 0.6 && std::fabs(p[1]) < 0.6; }, 1, 0.02},
    };
    for (int Degree : {2, 3, 4}) {
        // The degree outlives the call, so the old one is put back after each round to leave other
        // tests unaffected.
        const int Old = GMPlCrvtrSetFitDegree(Degree);
        for (const CurvatureCase &c : Cases) {
            IPPolygonStruct *Pls = GridMesh(c.F, c.u0, c.u1, c.nu, c.v0, c.v1, c.nv);
            GMPlCrvtrSetCurvatureAttr(Pls, 1, true);
            int Checked = 0;
            ForEachVertex(Pls, [&](IPPolygonStruct *, IPVertexStruct *V) {
                const Pt p = {V->Coord[0], V->Coord[1], V->Coord[2]};
                if (!c.Interior(p))
                    return;
                const std::array<double, 4> e = c.Expect(p);
                const char *Names[4] = {"K1Curv", "K2Curv", "GaussCurv", "MeanCurv"};
                for (int k = 0; k < 4; k++)
                    if (!std::isnan(e[k])) {
                        // Gauss curvature scales with the square of Kappa, hence its own bound.
                        // For the sphere both bounds come to 0.01: 0.02 * 0.5 and 0.02 * 2 * 0.25.
                        // A failed assertion leaves only the lambda, so the walk goes on with the
                        // next vertex.
                        ASSERT_NEAR(Attr(V, Names[k]), e[k], c.Tol * (k == 2 ? 2 * c.Kappa * c.Kappa : c.Kappa))
                            << c.Name << " degree " << Degree << " " << Names[k] << " at " << p[0] << "," << p[1] << ","
                            << p[2];
                    }
                // The product and the order of K1 and K2 are checked for the saddle too, whose
                // separate values are not compared.
                EXPECT_NEAR(Attr(V, "GaussCurv"), Attr(V, "K1Curv") * Attr(V, "K2Curv"), 1e-9);
                EXPECT_GE(Attr(V, "K1Curv"), Attr(V, "K2Curv"));
                Checked++;
            });
            // Guards against a case that passes because Interior accepted hardly any vertex.
            EXPECT_GT(Checked, 50) << c.Name;
            IPFreePolygonList(Pls);
        }
        GMPlCrvtrSetFitDegree(Old);
    }
}

// Each call returns the degree in force before it, which reveals how the previous argument was
// stored: 9 became 4 and 0 became 2. The last call also restores the initial degree.
TEST(GmCurvature, FitDegreeIsClampedAndReturnsThePrevious)
{
    const int Old = GMPlCrvtrSetFitDegree(3);
    EXPECT_EQ(GMPlCrvtrSetFitDegree(9), 3);
    EXPECT_EQ(GMPlCrvtrSetFitDegree(0), 4);
    EXPECT_EQ(GMPlCrvtrSetFitDegree(Old), 2);
}

TEST(GmCurvature, InwardNormalsFlipTheSignAndLoneTrianglesGetNothing)
{
    /* The sphere with its vertex normals pointing inward, used as given. */
    const double r = 1.0;
    IPPolygonStruct *Pls = GridMesh(
        [&](double t, double f) {
            return Pt{r * std::sin(t) * std::cos(f), r * std::sin(t) * std::sin(f), r * std::cos(t)};
        },
        0.3 * M_PI, 0.7 * M_PI, 30, 0, 2 * M_PI, 60);
    ForEachVertex(Pls, [&](IPPolygonStruct *, IPVertexStruct *V) {
        // On a sphere about the origin Coord / r is the outward unit normal, so its negative
        // points to the centre.
        for (int k = 0; k < 3; k++)
            V->Normal[k] = -V->Coord[k] / r;
        // The tag marks the vertex as carrying a normal.
        V->Tags |= IP_VRTX_NORMAL_TAG;
    });
    GMPlCrvtrSetCurvatureAttr(Pls, 2, false);
    ForEachVertex(Pls, [&](IPPolygonStruct *, IPVertexStruct *V) {
        // The grid ends at z = +-cos(0.3 pi), about +-0.588, so this band stays clear of its
        // border. Outward normals would give a mean of +1 here.
        if (std::fabs(V->Coord[2]) < 0.4) {
            EXPECT_NEAR(Attr(V, "MeanCurv"), -1.0, 0.02);
        }
    });
    IPFreePolygonList(Pls);

    IPPolygonStruct *Tri = Polygon({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, nullptr);
    GMPlCrvtrSetCurvatureAttr(Tri, 1, true);
    // The attribute list must be empty, so even zero curvatures would fail.
    ForEachVertex(Tri, [&](IPPolygonStruct *, IPVertexStruct *V) { EXPECT_EQ(V->Attr, nullptr); });
    IPFreePolygonList(Tri);
}

} // namespace
