/* Extruded and twisted trivariates and surfaces checked against their
 * definitions: TV(u, v, w) = S(u, v) + w V, and the helicoidal sweep that
 * turns a profile about Z by 360 w degrees while lifting it by w ZPitch. */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "../../mdl/tests/tensor_ref.h"
#include "vorn/bsp_lib.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/cagd_ztwist.h"
#include "vorn/freeform_records.h"
#include "vorn/lib_errors.h"
#include "vorn/triv_lib.h"

namespace {

using tensor_ref::Dir;

// Counts the fatal errors the library reports while an instance is alive, and puts the previous
// handler back when it goes out of scope. The handler is a plain function without user data, so
// the count is static: a new instance resets it, and two live at once would share it.
class TrivErrors {
public:
    TrivErrors()
    {
        Count = 0;
        Prev = TrivSetFatalErrorFunc(Hook);
    }
    ~TrivErrors() { TrivSetFatalErrorFunc(Prev); }
    int Errors() const { return Count; }

private:
    // Returning instead of exiting lets the refused call go on to its null result, which the tests
    // then check.
    static void Hook(int) { Count++; }
    static inline int Count = 0;
    VornLibFatalErrorFuncType Prev;
};

std::vector<Dir> TVDirs(const TrivTVStruct *TV)
{
    bool Bsp = TV->GType == TRIV_TVBSPLINE_TYPE;
    // Each entry gives length, order, knots and the stride between neighbouring control points in
    // that direction. Point (i, j, k) sits at i + j * ULength + k * UVPlane; a Bezier direction
    // passes null for its knots.
    return {{TV->ULength, TV->UOrder, Bsp ? TV->UKnotVector : nullptr, 1},
            {TV->VLength, TV->VOrder, Bsp ? TV->VKnotVector : nullptr, TV->ULength},
            {TV->WLength, TV->WOrder, Bsp ? TV->WKnotVector : nullptr, TV->UVPlane}};
}

std::vector<Dir> SrfDirs(const CagdSrfStruct *Srf)
{
    bool Bsp = Srf->GType == CAGD_SBSPLINE_TYPE;
    return {{Srf->ULength, Srf->UOrder, Bsp ? Srf->UKnotVector : nullptr, 1},
            {Srf->VLength, Srf->VOrder, Bsp ? Srf->VKnotVector : nullptr, Srf->ULength}};
}

/* A rational cubic-by-quadratic B-spline surface with scattered points. */
CagdSrfStruct *ScatteredSrf()
{
    CagdSrfStruct *Srf = BspSrfNew(5, 3, 4, 3, CAGD_PT_P3_TYPE);
    for (int i = 0; i < 15; i++) {
        double w = 1 + 0.4 * std::sin(2.1 * i);
        Srf->Points[0][i] = w;
        // Coordinates are stored multiplied by the weight. The added column and row spread the
        // points over a grid: i = 7 is column 2, row 1, so x gets 2 and y gets 1 on top of the
        // cosine.
        for (int c = 1; c <= 3; c++)
            Srf->Points[c][i] = w * (std::cos(1.3 * i + c) + (c == 1 ? i % 5 : c == 2 ? i / 5 : 0));
    }
    // Length and order must repeat those of the allocation, since together they fix the number of
    // knots written: 5 + 4 = 9 here and 3 + 3 = 6 in v.
    BspKnotUniformOpen(5, 4, Srf->UKnotVector);
    BspKnotUniformOpen(3, 3, Srf->VKnotVector);
    return Srf;
}

TEST(TrivExtrude, TrivariateIsTheSurfaceMovedAlongTheVector)
{
    CagdSrfStruct *Srf = ScatteredSrf();
    const CagdVecStruct Vec = {nullptr, nullptr, {0.5, -1, 2}};
    TrivTVStruct *TV = TrivExtrudeTV(Srf, &Vec);
    ASSERT_NE(TV, nullptr);
    EXPECT_EQ(TV->GType, TRIV_TVBSPLINE_TYPE);
    auto D = TVDirs(TV);
    auto S = SrfDirs(Srf);
    for (double u : {0.0, 0.3, 0.77, 1.0})
        for (double v : {0.0, 0.5, 1.0})
            for (double w : {0.0, 0.25, 1.0}) {
                // Both sides go through the reference evaluator. As the surface is rational, a
                // correct extrusion must shift each homogeneous control point by its weight times
                // the vector; a shift by the bare vector would fail here. At w = 0.25 the expected
                // shift is (0.125, -0.25, 0.5).
                auto p = tensor_ref::Eval(D, TV->Points, TV->PType, {u, v, w});
                auto q = tensor_ref::Eval(S, Srf->Points, Srf->PType, {u, v});
                for (int c = 0; c < 3; c++)
                    EXPECT_NEAR(p[c], q[c] + w * Vec.Vec[c], 1e-12) << u << " " << v << " " << w;
            }
    TrivTVFree(TV);
    CagdSrfFree(Srf);
}

TEST(TrivExtrude, RefusesPowerAndPeriodicSurfaces)
{
    TrivErrors Errors;
    const CagdVecStruct Vec = {nullptr, nullptr, {0, 0, 1}};
    CagdSrfStruct *Pwr = PwrSrfNew(2, 2, CAGD_PT_E3_TYPE);
    // Periodic in u only, so one periodic direction has to be enough for a refusal.
    CagdSrfStruct *Per = BspPeriodicSrfNew(4, 3, 3, 3, true, false, CAGD_PT_E3_TYPE);
    EXPECT_EQ(TrivExtrudeTV(Pwr, &Vec), nullptr);
    EXPECT_EQ(TrivExtrudeTV(Per, &Vec), nullptr);
    EXPECT_EQ(TrivExtrudeTV(nullptr, &Vec), nullptr);
    // One report for each of the three refusals. The surfaces are still the test's to free.
    EXPECT_EQ(Errors.Errors(), 3);
    CagdSrfFree(Pwr);
    CagdSrfFree(Per);
}

/* Rz(a) P + (0, 0, h). */
std::array<double, 3> Helix(const double P[3], double a, double h)
{
    return {std::cos(a) * P[0] - std::sin(a) * P[1], std::sin(a) * P[0] + std::cos(a) * P[1], P[2] + h};
}

/* The line from A to B as a linear Bezier curve. */
CagdCrvStruct *Line(const double A[3], const double B[3])
{
    CagdCrvStruct *Crv = BzrCrvNew(2, CAGD_PT_E3_TYPE);
    for (int c = 0; c < 3; c++) {
        // Index 0 is the weight slot, so x, y and z start at index 1 even in a curve without
        // weights.
        Crv->Points[c + 1][0] = A[c];
        Crv->Points[c + 1][1] = B[c];
    }
    return Crv;
}

TEST(ZTwist, TwistedLineIsTheHelicoid)
{
    const double A[3] = {0.5, 0, 0}, B[3] = {2, 1, 0.5}, Pitch = 3;
    CagdCrvStruct *Crv = Line(A, B);
    struct Case {
        bool Rational;
        int Exact; /* The sweep is exact at w = k / Exact. */
        double Tol; /* Its distance from the helicoid elsewhere. */
    } Cases[] = {{true, 8, 0.02}, {false, 16, 2e-3}};
    for (const Case &c : Cases) {
        SCOPED_TRACE(c.Rational);
        CagdSrfStruct *Srf = CagdZTwistExtrudeSrf(Crv, c.Rational, Pitch);
        ASSERT_NE(Srf, nullptr);
        auto D = SrfDirs(Srf);
        for (double u : {0.0, 0.4, 1.0}) {
            double P[3];
            for (int k = 0; k < 3; k++)
                P[k] = A[k] + u * (B[k] - A[k]);
            for (int k = 0; k <= c.Exact; k++) {
                // For k = 1 of 8 the profile has turned 45 degrees and risen 3 / 8 = 0.375.
                double w = static_cast<double>(k) / c.Exact;
                auto p = tensor_ref::Eval(D, Srf->Points, Srf->PType, {u, w});
                auto h = Helix(P, 2 * M_PI * w, Pitch * w);
                for (int i = 0; i < 3; i++)
                    EXPECT_NEAR(p[i], h[i], 1e-12) << u << " " << w;
            }
            for (double w : {0.03, 0.3, 0.61, 0.97}) {
                auto p = tensor_ref::Eval(D, Srf->Points, Srf->PType, {u, w});
                /* The angle reached: the helicoid point of that angle is near. */
                double a = std::atan2(p[1], p[0]) - std::atan2(P[1], P[0]);
                // The difference of two atan2 values lies between -2 pi and 2 pi; adding 4 pi
                // makes it positive before fmod brings it into one turn.
                a = std::fmod(a + 4 * M_PI, 2 * M_PI);
                // Near the end of the sweep an angle slightly past the full turn would come out
                // near zero, and the expected height would drop by a whole pitch. Adding a turn
                // undoes that wrap.
                if (w > 0.9 && a < 1)
                    a += 2 * M_PI;
                // Between the exact parameters the angle need not be proportional to w, so height
                // is compared with the helicoid at the angle reached, not at w.
                auto h = Helix(P, a, Pitch * a / (2 * M_PI));
                // The rational sweep keeps every point at its exact distance from the axis; the
                // polynomial one only approximates the circle.
                EXPECT_NEAR(std::hypot(p[0], p[1]), std::hypot(P[0], P[1]), c.Rational ? 1e-12 : c.Tol);
                EXPECT_NEAR(p[2], h[2], c.Tol) << u << " " << w;
            }
        }
        CagdSrfFree(Srf);
    }
    CagdCrvFree(Crv);
}

TEST(ZTwist, TwistedSurfaceIsTheSweptTrivariate)
{
    CagdSrfStruct *Srf = ScatteredSrf();
    TrivTVStruct *TV = TrivZTwistExtrudeSrf(Srf, true, -2);
    ASSERT_NE(TV, nullptr);
    EXPECT_EQ(TV->PType, CAGD_PT_P3_TYPE);
    auto D = TVDirs(TV);
    auto S = SrfDirs(Srf);
    for (double u : {0.0, 0.35, 1.0})
        for (double v : {0.2, 0.9})
            for (int k = 0; k <= 8; k++) {
                double w = k / 8.0;
                auto q = tensor_ref::Eval(S, Srf->Points, Srf->PType, {u, v});
                auto p = tensor_ref::Eval(D, TV->Points, TV->PType, {u, v, w});
                // The negative pitch makes the sweep descend: at k = 2 the surface point has
                // turned 90 degrees and dropped by 0.5.
                auto h = Helix(q.data(), 2 * M_PI * w, -2 * w);
                for (int i = 0; i < 3; i++)
                    EXPECT_NEAR(p[i], h[i], 1e-11);
            }
    TrivTVFree(TV);
    // Installed only after the successful sweep, so the count of one belongs to the periodic
    // surface alone.
    TrivErrors Errors;
    CagdSrfStruct *Per = BspPeriodicSrfNew(4, 3, 3, 3, true, false, CAGD_PT_E3_TYPE);
    EXPECT_EQ(TrivZTwistExtrudeSrf(Per, true, 1), nullptr);
    EXPECT_EQ(Errors.Errors(), 1);
    CagdSrfFree(Per);
    CagdSrfFree(Srf);
}

} // namespace
