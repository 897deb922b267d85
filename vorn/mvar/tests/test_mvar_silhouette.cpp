/* Silhouettes of surfaces by the zero solver and by the grid tracer, against
 * the curves the mathematics gives: the great circle of a sphere across the
 * view, the outer and inner equators of a torus seen along its axis, the
 * parabola of a paraboloid seen from the side, each followed all along. */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "vorn/cagd_lib.h"
#include "vorn/cagd_prim.h"
#include "vorn/cagd_records.h"
#include "vorn/ip_obj.h"
#include "vorn/lib_errors.h"
#include "vorn/mvar_silhouette.h"
#include "vorn/mvar_zeros.h"
#include "vorn/symb_lib.h"

#include "symb/tests/symb_test_shapes.h"

namespace silhouette_tests {

using symb_test::CubicValley;
using symb_test::Paraboloid;

using Pt = std::vector<double>;

struct SilhCase {
    const char *Name;
    std::function<CagdSrfStruct *()> Make;
    CagdVType View;
    /* How far a point is from the silhouette the mathematics gives.     */
    std::function<double(const Pt &)> Residual;
    /* The angle of a point about the curve's centre (its parameter along */
    /* it), and the widest gap between neighbours it may leave.           */
    std::function<double(const Pt &)> Along;
    double From, To, MaxGap;
};

const std::vector<SilhCase> &Cases()
{
    static const CagdVType C = {0.1, 0.2, 0.3};
    static const std::vector<SilhCase> K = {
        {"sphere along z",
         [] { return CagdPrimSphereSrf(C, 0.5, true); },
         {0, 0, 1},
         [](const Pt &p) {
             return std::max(std::fabs(p[2] - 0.3), std::fabs(std::hypot(p[0] - 0.1, p[1] - 0.2) - 0.5));
         },
         [](const Pt &p) { return std::atan2(p[1] - 0.2, p[0] - 0.1); },
         -M_PI,
         M_PI,
         0.2},
        {"sphere along x",
         [] { return CagdPrimSphereSrf(C, 0.5, true); },
         {1, 0, 0},
         [](const Pt &p) {
             return std::max(std::fabs(p[0] - 0.1), std::fabs(std::hypot(p[1] - 0.2, p[2] - 0.3) - 0.5));
         },
         [](const Pt &p) { return std::atan2(p[2] - 0.3, p[1] - 0.2); },
         -M_PI,
         M_PI,
         0.2},
        {"torus along z",
         [] { return CagdPrimTorusSrf(C, 0.8, 0.2, true); },
         {0, 0, 1},
         [](const Pt &p) {
             const double r = std::hypot(p[0] - 0.1, p[1] - 0.2);
             return std::max(std::fabs(p[2] - 0.3), std::min(std::fabs(r - 1.0), std::fabs(r - 0.6)));
         },
         [](const Pt &p) { return std::atan2(p[1] - 0.2, p[0] - 0.1); },
         -M_PI,
         M_PI,
         0.2},
        {"paraboloid along x",
         Paraboloid,
         {1, 0, 0},
         [](const Pt &p) { return std::max(std::fabs(p[0]), std::fabs(p[2] - p[1] * p[1])); },
         [](const Pt &p) { return p[1]; },
         -1.0,
         1.0,
         0.1},
    };
    return K;
}

/* The points of every polyline of a chain. */
std::vector<Pt> Points(const IPPolygonStruct *Pls, int *Count = nullptr)
{
    std::vector<Pt> Out;
    int n = 0;
    for (const IPPolygonStruct *Pl = Pls; Pl != nullptr; Pl = Pl->Pnext, n++)
        for (const IPVertexStruct *V = Pl->PVertex; V != nullptr; V = V->Pnext)
            Out.push_back({V->Coord[0], V->Coord[1], V->Coord[2]});
    if (Count != nullptr)
        *Count = n;
    return Out;
}

/* Every point on the silhouette, and the points spread over the whole    */
/* curve: no gap along it wider than the case allows, or than Coarse (a   */
/* grid's cells).                                                           */
void ExpectSilhouette(const SilhCase &c, const std::vector<Pt> &P, double Tol, const std::string &How,
                      double Coarse = 0.0)
{
    ASSERT_GT(P.size(), 10u) << c.Name << " " << How;
    std::vector<double> T;
    for (const Pt &p : P) {
        EXPECT_LT(c.Residual(p), Tol) << c.Name << " " << How << " " << p[0] << " " << p[1] << " " << p[2];
        T.push_back(c.Along(p));
    }
    T.push_back(c.From);
    T.push_back(c.To);
    std::sort(T.begin(), T.end());
    double Gap = 0;
    for (size_t i = 0; i + 1 < T.size(); i++)
        Gap = std::max(Gap, T[i + 1] - T[i]);
    EXPECT_LT(Gap, std::max(c.MaxGap, Coarse)) << c.Name << " " << How;
}

/* Points (u, v, 0) of the parameter plane taken onto the surface. */
std::vector<Pt> OnSurface(const CagdSrfStruct *S, const std::vector<Pt> &UV)
{
    std::vector<Pt> Out;
    for (const Pt &p : UV) {
        EXPECT_EQ(p[2], 0.0);
        CagdRType E[3];
        CagdSrfEvalE3(S, p[0], p[1], E);
        Out.push_back({E[0], E[1], E[2]});
    }
    return Out;
}

TEST(Silhouettes, TheZeroSolverTracesTheSilhouetteCurves)
{
    for (const SilhCase &c : Cases()) {
        CagdSrfStruct *S = c.Make();
        IPObjectStruct *Both = MvarSrfSilhouette(S, c.View, 0.02, 0.02, 1e-10, true);
        ASSERT_NE(Both, nullptr) << c.Name;
        ASSERT_EQ(IPListObjectLength(Both), 2) << c.Name;
        const IPObjectStruct *UV = IPListObjectGet(Both, 0), *E3 = IPListObjectGet(Both, 1);
        ASSERT_TRUE(IP_IS_POLY_OBJ(UV) && IP_IS_POLYLINE_OBJ(E3)) << c.Name;
        ExpectSilhouette(c, Points(E3->U.Pl), 1e-7, "solver, space");
        ExpectSilhouette(c, OnSurface(S, Points(UV->U.Pl)), 1e-7, "solver, parameters");
        IPFreeObject(Both);
        /* The parameter plane alone without the flag. */
        IPObjectStruct *Plane = MvarSrfSilhouette(S, c.View, 0.02, 0.02, 1e-10, false);
        ASSERT_NE(Plane, nullptr) << c.Name;
        EXPECT_TRUE(IP_IS_POLYLINE_OBJ(Plane)) << c.Name;
        IPFreeObject(Plane);
        CagdSrfFree(S);
    }
}

TEST(Silhouettes, TheGridTracerFindsPointsOnTheSilhouette)
{
    for (const SilhCase &c : Cases()) {
        CagdSrfStruct *S = c.Make();
        for (double Fineness : {10.0, 40.0}) {
            IPPolygonStruct *E3 = SymbSrfSilhouette(S, c.View, Fineness, true),
                            *UV = SymbSrfSilhouette(S, c.View, Fineness, false);
            /* A silhouette through a pole (the sphere seen along x) comes  */
            /* as near it as the surface's normal, a limit there, allows.   */
            /* Along a knot line (the sphere's and the torus's equators)    */
            /* the points are the grid's nodes: a gap of a cell, some 2 pi  */
            /* over the fineness.                                             */
            const std::string How = "grid " + std::to_string(Fineness);
            ExpectSilhouette(c, Points(E3), 1e-8, How, 7 / Fineness);
            ExpectSilhouette(c, OnSurface(S, Points(UV)), 1e-8, How + " parameters", 7 / Fineness);
            IPFreePolygonList(E3);
            IPFreePolygonList(UV);
        }
        CagdSrfFree(S);
    }
}

/* The torus seen along its axis: two closed circles, each one polyline  */
/* whose last point is its first.                                          */
TEST(Silhouettes, ClosedSilhouettesAreClosedPolylines)
{
    const CagdVType C = {0, 0, 0}, Z = {0, 0, 1};
    CagdSrfStruct *T = CagdPrimTorusSrf(C, 0.8, 0.2, true);
    IPPolygonStruct *Pls = SymbSrfSilhouette(T, Z, 20, true);
    std::vector<double> Radii;
    for (const IPPolygonStruct *Pl = Pls; Pl != nullptr; Pl = Pl->Pnext) {
        const IPVertexStruct *Last = IPGetLastVrtx(Pl->PVertex);
        const double Gap = std::hypot(Last->Coord[0] - Pl->PVertex->Coord[0], Last->Coord[1] - Pl->PVertex->Coord[1]);
        /* A circle cut at the seam of the parameter plane ends where it  */
        /* starts in space.                                                */
        EXPECT_LT(Gap, 1e-9);
        Radii.push_back(std::hypot(Pl->PVertex->Coord[0], Pl->PVertex->Coord[1]));
    }
    std::sort(Radii.begin(), Radii.end());
    ASSERT_EQ(Radii.size(), 2u);
    EXPECT_NEAR(Radii[0], 0.6, 1e-9);
    EXPECT_NEAR(Radii[1], 1.0, 1e-9);
    IPFreePolygonList(Pls);
    CagdSrfFree(T);
}

std::vector<int> GlblCodes;

/* No silhouette at all (the paraboloid seen from above), a plane seen     */
/* edge on (every point perpendicular) and bad arguments.                 */
TEST(Silhouettes, NoSilhouetteAndBadInputGiveNothing)
{
    VornLibFatalErrorFuncType OldM = MvarSetFatalErrorFunc([](int Code) { GlblCodes.push_back(Code); }),
                              OldS = SymbSetFatalErrorFunc([](int Code) { GlblCodes.push_back(Code); });
    GlblCodes.clear();
    CagdSrfStruct *P = Paraboloid(), *Plane = CagdPrimPlaneSrf(-1, -1, 1, 1, 0);
    const CagdVType Z = {0, 0, 1}, X = {1, 0, 0}, Zero = {0, 0, 0};
    EXPECT_EQ(MvarSrfSilhouette(P, Z, 0.02, 0.02, 1e-10, true), nullptr);
    EXPECT_EQ(SymbSrfSilhouette(P, Z, 10, true), nullptr);
    EXPECT_TRUE(GlblCodes.empty());
    EXPECT_EQ(MvarSrfSilhouette(Plane, X, 0.02, 0.02, 1e-10, true), nullptr);
    EXPECT_EQ(MvarSrfSilhouette(P, Zero, 0.02, 0.02, 1e-10, true), nullptr);
    EXPECT_EQ(SymbSrfSilhouette(P, Zero, 10, true), nullptr);
    EXPECT_EQ(SymbSrfSilhouette(nullptr, Z, 10, true), nullptr);
    EXPECT_EQ(GlblCodes, (std::vector<int>{LIB_ERR_DEGENERATE, LIB_ERR_ZERO_LENGTH_VEC, LIB_ERR_ZERO_LENGTH_VEC,
                                           LIB_ERR_NULL_ARGUMENT}));
    CagdSrfFree(P);
    CagdSrfFree(Plane);
    MvarSetFatalErrorFunc(OldM);
    SymbSetFatalErrorFunc(OldS);
}

/* Seen along y, z = x^3 + y^2 shows the silhouette z = x^3, which inflects */
/* at x = 0; the paraboloid's silhouette parabolas never inflect, and a    */
/* plane (K zero throughout) has nothing to show.                           */
TEST(SilhouetteInflections, AreWhereTheSilhouetteMeetsTheParabolicLine)
{
    const CagdVType Y = {0, 1, 0}, X = {1, 0, 0}, Tilted = {0.3, 1, 0.2};
    CagdSrfStruct *S = CubicValley(), *P = Paraboloid(), *Plane = CagdPrimPlaneSrf(-1, -1, 1, 1, 0);
    MvarPtStruct *Pts = MvarSrfSilhInflections(S, Y, 1e-3, 1e-12);
    ASSERT_NE(Pts, nullptr);
    EXPECT_EQ(Pts->Pnext, nullptr);
    EXPECT_NEAR(Pts->Pt[0], 0.5, 1e-6);
    EXPECT_NEAR(Pts->Pt[1], 0.5, 1e-6);
    MvarPtFreeList(Pts);
    /* Any view: K = 12 x vanishes at x = 0, where the normal is        */
    /* (0, -2 y, 1), across the view at one y.                           */
    Pts = MvarSrfSilhInflections(S, Tilted, 1e-3, 1e-12);
    for (MvarPtStruct *p = Pts; p != nullptr; p = p->Pnext) {
        const double x = 2 * p->Pt[0] - 1, y = 2 * p->Pt[1] - 1;
        EXPECT_NEAR(x, 0.0, 1e-6);
        EXPECT_NEAR(-2 * y * Tilted[1] + Tilted[2], 0.0, 1e-6);
    }
    EXPECT_NE(Pts, nullptr);
    MvarPtFreeList(Pts);
    EXPECT_EQ(MvarSrfSilhInflections(P, X, 1e-3, 1e-12), nullptr);
    EXPECT_EQ(MvarSrfSilhInflections(Plane, X, 1e-3, 1e-12), nullptr);
    CagdSrfFree(S);
    CagdSrfFree(P);
    CagdSrfFree(Plane);
}

} // namespace silhouette_tests
