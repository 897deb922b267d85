/* Curves and surfaces of every kind for the symbolic tests, and point-wise */
/* comparisons against the mathematics they stand for.                    */
#ifndef SYMB_TEST_SHAPES_H
#define SYMB_TEST_SHAPES_H

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "vorn/bsp_lib.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"

namespace symb_test {

using Vec3 = std::array<double, 3>;

/* The rational Bezier quarter of the unit circle from (1, 0) to (0, 1). */
inline CagdCrvStruct *BzrQuarterCircle()
{
    CagdCrvStruct *C = BzrCrvNew(3, CAGD_PT_P2_TYPE);
    const double s = std::sqrt(0.5), W[3] = {1, s, 1}, X[3] = {1, s, 0}, Y[3] = {0, s, 1};
    for (int i = 0; i < 3; i++) {
        C->Points[0][i] = W[i];
        C->Points[1][i] = X[i];
        C->Points[2][i] = Y[i];
    }
    return C;
}

/* A curve of the given kind with smooth, distinct control points; KV the  */
/* interior knots of a B-spline on [0, 1] (open ends added).               */
inline CagdCrvStruct *MakeCrv(CagdGeomType G, CagdPointType PT, int Order, const std::vector<double> &Interior,
                              double Seed)
{
    const int Len = Order + static_cast<int>(Interior.size());
    CagdCrvStruct *Crv = G == CAGD_CBEZIER_TYPE  ? BzrCrvNew(Order, PT)
                         : G == CAGD_CPOWER_TYPE ? PwrCrvNew(Order, PT)
                                                 : BspCrvNew(Len, Order, PT);
    if (G == CAGD_CBSPLINE_TYPE) {
        int k = 0;
        for (int i = 0; i < Order; i++)
            Crv->KnotVector[k++] = 0.0;
        for (double t : Interior)
            Crv->KnotVector[k++] = t;
        for (int i = 0; i < Order; i++)
            Crv->KnotVector[k++] = 1.0;
    }
    for (int i = 0; i < Crv->Length; i++) {
        const double w = CAGD_IS_RATIONAL_PT(PT) ? 0.7 + 0.5 * std::fabs(std::sin(Seed + 1.7 * i)) : 1.0;
        if (CAGD_IS_RATIONAL_PT(PT))
            Crv->Points[0][i] = w;
        for (int c = 1; c <= CAGD_NUM_OF_PT_COORD(PT); c++)
            Crv->Points[c][i] = w * std::sin(Seed * c + 0.9 * i + c);
    }
    return Crv;
}

inline CagdSrfStruct *MakeSrf(CagdGeomType G, CagdPointType PT, int UOrder, int VOrder, const std::vector<double> &UInt,
                              const std::vector<double> &VInt, double Seed)
{
    const int UL = UOrder + static_cast<int>(UInt.size()), VL = VOrder + static_cast<int>(VInt.size());
    CagdSrfStruct *Srf = G == CAGD_SBEZIER_TYPE ? BzrSrfNew(UOrder, VOrder, PT) : BspSrfNew(UL, VL, UOrder, VOrder, PT);
    auto Knots = [](CagdRType *KV, int Order, const std::vector<double> &In) {
        int k = 0;
        for (int i = 0; i < Order; i++)
            KV[k++] = 0.0;
        for (double t : In)
            KV[k++] = t;
        for (int i = 0; i < Order; i++)
            KV[k++] = 1.0;
    };
    if (G == CAGD_SBSPLINE_TYPE) {
        Knots(Srf->UKnotVector, UOrder, UInt);
        Knots(Srf->VKnotVector, VOrder, VInt);
    }
    for (int i = 0; i < Srf->ULength * Srf->VLength; i++) {
        const double w = CAGD_IS_RATIONAL_PT(PT) ? 0.8 + 0.4 * std::fabs(std::cos(Seed + 1.3 * i)) : 1.0;
        if (CAGD_IS_RATIONAL_PT(PT))
            Srf->Points[0][i] = w;
        for (int c = 1; c <= CAGD_NUM_OF_PT_COORD(PT); c++)
            Srf->Points[c][i] = w * std::cos(Seed * c + 0.7 * i + 0.3 * c);
    }
    return Srf;
}

/* The biquadratic Bezier patch of z = x^2 + y^2 over [-1, 1]^2. */
inline CagdSrfStruct *Paraboloid()
{
    CagdSrfStruct *Srf = BzrSrfNew(3, 3, CAGD_PT_E3_TYPE);
    const double a[3] = {1, -1, 1};
    for (int j = 0; j < 3; j++)
        for (int i = 0; i < 3; i++) {
            Srf->Points[1][i + 3 * j] = i - 1.0;
            Srf->Points[2][i + 3 * j] = j - 1.0;
            Srf->Points[3][i + 3 * j] = a[i] + a[j];
        }
    return Srf;
}

/* The Bezier patch of z = x^3 + y^2 over [-1, 1]^2 (cubic in u, x = 2u - 1). */
inline CagdSrfStruct *CubicValley()
{
    CagdSrfStruct *Srf = BzrSrfNew(4, 3, CAGD_PT_E3_TYPE);
    const double b[4] = {-1, 1, -1, 1}, a[3] = {1, -1, 1};
    for (int j = 0; j < 3; j++)
        for (int i = 0; i < 4; i++) {
            Srf->Points[1][i + 4 * j] = -1.0 + 2.0 * i / 3;
            Srf->Points[2][i + 4 * j] = j - 1.0;
            Srf->Points[3][i + 4 * j] = b[i] + a[j];
        }
    return Srf;
}

inline Vec3 CrvAt(const CagdCrvStruct *Crv, double t)
{
    Vec3 p{};
    EXPECT_TRUE(CagdCrvEvalE3(Crv, t, p.data()));
    return p;
}

inline Vec3 SrfAt(const CagdSrfStruct *Srf, double u, double v)
{
    Vec3 p{};
    EXPECT_TRUE(CagdSrfEvalE3(Srf, u, v, p.data()));
    return p;
}

/* The value of a scalar (E1 or P1) curve or surface. */
inline double ScalarAt(const CagdSrfStruct *Srf, double u, double v)
{
    CagdRType R[CAGD_MAX_PT_SIZE];
    CagdSrfEvalToData(Srf, u, v, R);
    return CAGD_IS_RATIONAL_PT(Srf->PType) ? R[1] / R[0] : R[1];
}

inline double ScalarAt(const CagdCrvStruct *Crv, double t)
{
    CagdRType R[CAGD_MAX_PT_SIZE];
    CagdCrvEvalToData(Crv, t, R);
    return CAGD_IS_RATIONAL_PT(Crv->PType) ? R[1] / R[0] : R[1];
}

inline Vec3 Cross(const Vec3 &a, const Vec3 &b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
inline double Dot(const Vec3 &a, const Vec3 &b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

/* Every coordinate of Got within Tol (relative to 1 + |Want|) of Want at */
/* n parameters of the curve's domain.                                    */
inline void ExpectCrvIs(const CagdCrvStruct *Got, const std::function<Vec3(double)> &Want, double Tol,
                        const std::string &What, int n = 200)
{
    ASSERT_NE(Got, nullptr) << What;
    CagdRType a, b;
    CagdCrvDomain(Got, &a, &b);
    for (int i = 0; i < n; i++) {
        const double t = a + (b - a) * i / (n - 1);
        const Vec3 g = CrvAt(Got, t), w = Want(t);
        for (int c = 0; c < 3; c++)
            ASSERT_NEAR(g[c], w[c], Tol * (1.0 + std::fabs(w[c]))) << What << " t=" << t << " c=" << c;
    }
}

inline void ExpectSrfIs(const CagdSrfStruct *Got, const std::function<Vec3(double, double)> &Want, double Tol,
                        const std::string &What, int n = 21)
{
    ASSERT_NE(Got, nullptr) << What;
    CagdRType u0, u1, v0, v1;
    CagdSrfDomain(Got, &u0, &u1, &v0, &v1);
    for (int i = 0; i < n; i++)
        for (int j = 0; j < n; j++) {
            const double u = u0 + (u1 - u0) * i / (n - 1), v = v0 + (v1 - v0) * j / (n - 1);
            const Vec3 g = SrfAt(Got, u, v), w = Want(u, v);
            for (int c = 0; c < 3; c++)
                ASSERT_NEAR(g[c], w[c], Tol * (1.0 + std::fabs(w[c])))
                    << What << " u=" << u << " v=" << v << " c=" << c;
        }
}

} // namespace symb_test

#endif
