/* A textbook reference evaluator of tensor-product free forms (curves,
 * surfaces, trivariates, multivariates): recursive Cox-de Boor basis or
 * explicit Bernstein polynomials, independent of the kernel's evaluators. */
#ifndef VORN_MDL_TESTS_TENSOR_REF_H
#define VORN_MDL_TESTS_TENSOR_REF_H

#include <array>
#include <cmath>
#include <vector>

#include "vorn/cagd_types.h"

namespace tensor_ref {

struct Dir {
    int Length, Order;
    const CagdRType *KV; /* NULL: Bezier (Order = Length). */
    int Stride;
};

inline double Binomial(int n, int k)
{
    double r = 1;
    for (int i = 1; i <= k; i++)
        r = r * (n - k + i) / i;
    return r;
}

inline double CoxDeBoor(const CagdRType *KV, int i, int k, double t, double TMax)
{
    if (k == 1) {
        if (t == TMax)
            return KV[i] < t && t <= KV[i + 1] ? 1.0 : 0.0;
        return KV[i] <= t && t < KV[i + 1] ? 1.0 : 0.0;
    }
    double a = KV[i + k - 1] - KV[i], b = KV[i + k] - KV[i + 1];
    return (a > 0 ? (t - KV[i]) / a * CoxDeBoor(KV, i, k - 1, t, TMax) : 0) +
           (b > 0 ? (KV[i + k] - t) / b * CoxDeBoor(KV, i + 1, k - 1, t, TMax) : 0);
}

/* Basis function i of the direction at relative parameter r in [0, 1]. */
inline double Basis(const Dir &d, int i, double r)
{
    if (d.KV == nullptr)
        return Binomial(d.Length - 1, i) * std::pow(r, i) * std::pow(1 - r, d.Length - 1 - i);
    double t0 = d.KV[d.Order - 1], t1 = d.KV[d.Length];
    return CoxDeBoor(d.KV, i, d.Order, t0 + (t1 - t0) * r, t1);
}

/* The Euclidean point at relative parameters r (one per direction). */
inline std::array<double, 3> Eval(const std::vector<Dir> &Dirs, CagdRType *const *Points, CagdPointType PType,
                                  const std::vector<double> &r)
{
    bool Rational = CAGD_IS_RATIONAL_PT(PType);
    int Coords = CAGD_NUM_OF_PT_COORD(PType);
    double Sum[4] = {0, 0, 0, 0};
    int Total = 1;
    for (const Dir &d : Dirs)
        Total *= d.Length;
    for (int n = 0; n < Total; n++) {
        double b = 1;
        int Index = 0, Rest = n;
        for (std::size_t k = 0; k < Dirs.size(); k++) {
            int i = Rest % Dirs[k].Length;
            Rest /= Dirs[k].Length;
            b *= Basis(Dirs[k], i, r[k]);
            Index += i * Dirs[k].Stride;
        }
        Sum[0] += b * (Rational ? Points[0][Index] : 1.0);
        for (int c = 1; c <= 3 && c <= Coords; c++)
            Sum[c] += b * Points[c][Index];
    }
    return {Sum[1] / Sum[0], Sum[2] / Sum[0], Sum[3] / Sum[0]};
}

} // namespace tensor_ref

#endif
