/* Offsets trimmed at their self-intersections, and the folds of surface */
/* offsets, against closed forms: the parabola (2t, 4t - 4t^2) offset by 1 */
/* past its apex's radius 1/2, and the bowl z = (x^2 + y^2) / 2, whose     */
/* offset by 2 folds inside the circle where the radial radius of          */
/* curvature (1 + r^2)^(3/2) reaches 2; by 1.2 it folds for r below 0.663, */
/* where its tangential radius sqrt(1 + r^2) stays below 1.2.               */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "vorn/bsp_lib.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/ip_obj.h"
#include "vorn/mvar_offset.h"
#include "vorn/symb_lib.h"
#include "vorn/symb_offset.h"

namespace {

CagdCrvStruct *Parabola()
{
    CagdCrvStruct *Crv = BspCrvNew(3, 3, CAGD_PT_E2_TYPE);
    const double X[3] = {0, 1, 2}, Y[3] = {0, 2, 0};
    for (int i = 0; i < 3; i++) {
        Crv->Points[1][i] = X[i];
        Crv->Points[2][i] = Y[i];
    }
    BspKnotUniformOpen(3, 3, Crv->KnotVector);
    return Crv;
}

/* The distance from P to the parabola over t in [0, 1]: a dense scan and */
/* a golden-section search about its best sample.                          */
double DistToParabola(const double P[3])
{
    const auto D = [&](double t) { return std::hypot(2 * t - P[0], 4 * t - 4 * t * t - P[1]); };
    const int N = 2000;
    int Best = 0;
    for (int k = 1; k <= N; k++)
        if (D(static_cast<double>(k) / N) < D(static_cast<double>(Best) / N))
            Best = k;
    double a = std::max(0.0, (Best - 1.0) / N), b = std::min(1.0, (Best + 1.0) / N);
    const double g = (std::sqrt(5.0) - 1) / 2;
    for (int i = 0; i < 100; i++) {
        const double c = b - g * (b - a), d = a + g * (b - a);
        if (D(c) < D(d))
            b = d;
        else
            a = c;
    }
    return D(0.5 * (a + b));
}

/* The least distance from the parabola over 1000 samples of each piece. */
double NearestOfPieces(const CagdCrvStruct *Pieces, int *Count)
{
    double Least = 1e300;
    *Count = 0;
    for (const CagdCrvStruct *K = Pieces; K != nullptr; K = K->Pnext, ++*Count) {
        double t0, t1;
        CagdCrvDomain(K, &t0, &t1);
        for (int k = 0; k <= 1000; k++) {
            double P[3];
            CagdCrvEvalE3(K, t0 + (t1 - t0) * k / 1000.0, P);
            Least = std::min(Least, DistToParabola(P));
        }
    }
    return Least;
}

TEST(MvarCrvOffsetTrim, TheParabolasSwallowtailIsCutAway)
{
    CagdCrvStruct *Q = Parabola(), *Off = SymbCrvSubdivOffset(Q, 1.0, 1e-6, false);
    ASSERT_NE(Off, nullptr);
    /* The apex (1, 1) has its centre of curvature (1, 0.5) to its right; */
    /* the offset's apex (1, 0) lies half a unit past it, in the loop.     */
    int n = 0;
    CagdCrvStruct *Symb = SymbCrvTrimGlblOffsetSelfInter(Q, Off, 0.01, 1e-8, 1e-10),
                  *Mvar = MvarCrvTrimGlblOffsetSelfInter(Q, Off, 1e-8, 0.01, 1e-10);
    for (CagdCrvStruct *Kept : {Symb, Mvar}) {
        ASSERT_NE(Kept, nullptr);
        EXPECT_GE(NearestOfPieces(Kept, &n), 1.0 - 1e-5);
        EXPECT_EQ(n, 2);
        CagdCrvFreeList(Kept);
    }
    /* Untrimmed it comes much closer. */
    CagdCrvStruct Whole = *Off;
    Whole.Pnext = nullptr;
    EXPECT_LT(NearestOfPieces(&Whole, &n), 0.9);

    /* In one call, joined: one curve, the two pieces meeting at the       */
    /* crossing on the axis x = 1; unjoined, two.                            */
    CagdCrvStruct *Joined = MvarCrvTrimGlblOffsetSelfInter2(Q, 1.0, 1, 1e-6, 1e-10),
                  *Apart = MvarCrvTrimGlblOffsetSelfInter2(Q, 1.0, 0, 1e-6, 1e-10);
    ASSERT_NE(Joined, nullptr);
    ASSERT_NE(Apart, nullptr);
    EXPECT_GE(NearestOfPieces(Joined, &n), 1.0 - 1e-5);
    EXPECT_EQ(n, 1);
    EXPECT_GE(NearestOfPieces(Apart, &n), 1.0 - 1e-5);
    EXPECT_EQ(n, 2);
    CagdCrvFreeList(Joined);
    CagdCrvFreeList(Apart);
    /* Refusals: no tolerance, a trim amount of all. */
    EXPECT_EQ(MvarCrvTrimGlblOffsetSelfInter2(Q, 1.0, 1, -1e-3, 1e-10), nullptr);
    EXPECT_EQ(SymbCrvTrimGlblOffsetSelfInter(Q, Off, 1.0, 1e-8, 1e-10), nullptr);
    CagdCrvFree(Off);
    CagdCrvFree(Q);
}

/* z = (x^2 + y^2) / 2 over [-1, 1]^2, a biquadratic Bezier patch. */
CagdSrfStruct *Bowl()
{
    CagdSrfStruct *Srf = BzrSrfNew(3, 3, CAGD_PT_E3_TYPE);
    for (int j = 0; j < 3; j++)
        for (int i = 0; i < 3; i++) {
            const double x = i - 1.0, y = j - 1.0;
            Srf->Points[1][i + 3 * j] = x;
            Srf->Points[2][i + 3 * j] = y;
            /* Control values of x^2 / 2 on [-1, 1]: 1/2, -1/2, 1/2. */
            Srf->Points[3][i + 3 * j] = (i == 1 ? -0.5 : 0.5) + (j == 1 ? -0.5 : 0.5);
        }
    return Srf;
}

TEST(MvarSrfOffsetSelfInter, TheBowlsFoldIsTheCircleOfItsRadialCurvature)
{
    CagdSrfStruct *Srf = Bowl();
    /* (1 + r^2)^(3/2) = 2; the tangential radius sqrt(1 + r^2) = 2 lies  */
    /* beyond the patch.                                                    */
    const double R = std::sqrt(std::pow(2.0, 2.0 / 3.0) - 1.0);
    for (int Output : {0, 1}) {
        IPObjectStruct *Lines = MvarSrfFindOffsetSelfInter(Srf, 2.0, 0.01, 1e-10, Output);
        ASSERT_NE(Lines, nullptr);
        ASSERT_NE(Lines->U.Pl, nullptr);
        int Vertices = 0, Polylines = 0;
        for (const IPPolygonStruct *Pl = Lines->U.Pl; Pl != nullptr; Pl = Pl->Pnext, Polylines++)
            for (const IPVertexStruct *V = Pl->PVertex; V != nullptr; V = V->Pnext, Vertices++) {
                /* The bowl's point below: (x, y) in parameters, or moved */
                /* 2 along the normal (-x, -y, 1) / sqrt(1 + r^2).         */
                const double *P = V->Coord;
                double x = P[0], y = P[1];
                if (Output != 0) {
                    const double s = std::sqrt(1 + R * R);
                    x = P[0] / (1 - 2 / s);
                    y = P[1] / (1 - 2 / s);
                    EXPECT_NEAR(P[2], R * R / 2 + 2 / s, 1e-6);
                } else {
                    /* (u, v) in [0, 1]^2 map to (2u - 1, 2v - 1). */
                    x = 2 * P[0] - 1;
                    y = 2 * P[1] - 1;
                }
                EXPECT_NEAR(std::hypot(x, y), R, 1e-6);
            }
        EXPECT_GT(Vertices, 100);
        /* The cells' segments are joined into the one circle. */
        EXPECT_EQ(Polylines, 1);
        IPFreeObject(Lines);
    }
    /* Below the apex's radius 1 nothing folds. */
    IPObjectStruct *None = MvarSrfFindOffsetSelfInter(Srf, 0.5, 0.01, 1e-10, 0);
    ASSERT_NE(None, nullptr);
    EXPECT_EQ(None->U.Pl, nullptr);
    IPFreeObject(None);
    EXPECT_EQ(MvarSrfFindOffsetSelfInter(Srf, 2.0, 0.0, 1e-10, 0), nullptr);
    CagdSrfFree(Srf);
}

/* The distance from P to the bowl: a scan of its 41 x 41 points and      */
/* projected gradient steps from the best.                                  */
double DistToBowl(const double P[3])
{
    double Best = 1e300, bx = 0, by = 0;
    for (int j = 0; j <= 40; j++)
        for (int i = 0; i <= 40; i++) {
            const double x = i / 20.0 - 1, y = j / 20.0 - 1,
                         d = std::hypot(x - P[0], y - P[1], (x * x + y * y) / 2 - P[2]);
            if (d < Best)
                Best = d, bx = x, by = y;
        }
    /* Gradient steps on the squared distance, kept in the square. */
    for (int k = 0; k < 400; k++) {
        const double z = (bx * bx + by * by) / 2 - P[2];
        const double gx = 2 * (bx - P[0]) + 2 * z * bx, gy = 2 * (by - P[1]) + 2 * z * by;
        bx = std::clamp(bx - 0.05 * gx, -1.0, 1.0);
        by = std::clamp(by - 0.05 * gy, -1.0, 1.0);
        Best = std::min(Best, std::hypot(bx - P[0], by - P[1], (bx * bx + by * by) / 2 - P[2]));
    }
    return Best;
}

TEST(MvarSrfOffsetTrim, TheFoldedPartsOfTheBowlsOffsetAreDropped)
{
    CagdSrfStruct *Srf = Bowl(), *Off = SymbSrfSubdivOffset(Srf, 1.2, 1e-5);
    ASSERT_NE(Off, nullptr);
    for (bool Clip : {false, true}) {
        IPObjectStruct *Polys = MvarSrfTrimGlblOffsetSelfInter(Srf, Off, 0.01, 8, 1, 1e-4, 1e-10, Clip);
        ASSERT_NE(Polys, nullptr);
        int Count = 0;
        double Least = 1e300;
        for (const IPPolygonStruct *Pl = Polys->U.Pl; Pl != nullptr; Pl = Pl->Pnext, Count++)
            for (const IPVertexStruct *V = Pl->PVertex; V != nullptr; V = V->Pnext)
                Least = std::min(Least, DistToBowl(V->Coord));
        EXPECT_GT(Count, 0);
        EXPECT_LT(Count, 2 * 8 * 8);
        /* Clipped vertices sit on the level, linear between grid points. */
        EXPECT_GE(Least, 0.99 * 1.2 - (Clip ? 1e-2 : 1e-6)) << Clip;
        IPFreeObject(Polys);
    }
    /* In parameters: (u, v, clearance), the clearance never negative. */
    IPObjectStruct *UV = MvarSrfTrimGlblOffsetSelfInter(Srf, Off, 0.01, 6, 0, 1e-4, 1e-10, false);
    ASSERT_NE(UV, nullptr);
    for (const IPPolygonStruct *Pl = UV->U.Pl; Pl != nullptr; Pl = Pl->Pnext)
        for (const IPVertexStruct *V = Pl->PVertex; V != nullptr; V = V->Pnext) {
            EXPECT_GE(V->Coord[2], 0.0);
            EXPECT_GE(V->Coord[0], 0.0);
            EXPECT_LE(V->Coord[0], 1.0);
        }
    IPFreeObject(UV);
    EXPECT_EQ(MvarSrfTrimGlblOffsetSelfInter(Srf, Off, 0.01, 1, 1, 1e-8, 1e-10, false), nullptr);
    CagdSrfFree(Off);
    CagdSrfFree(Srf);
}

} // namespace
