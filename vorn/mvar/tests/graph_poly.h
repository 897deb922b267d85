/* Cubic polynomials f(x, y) and the exact differential geometry of their
 * graphs z = f(x, y): an oracle independent of the kernel. Plain
 * arithmetic, for kernel and program tests alike. */
#ifndef VORN_MVAR_TESTS_GRAPH_POLY_H
#define VORN_MVAR_TESTS_GRAPH_POLY_H

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <utility>

namespace graph_fixture {

/* f as coefficients of x^i y^j, i, j <= 3. */
using Poly = std::map<std::pair<int, int>, double>;

/* The Bernstein coefficient k (degree 3, [-1, 1]) of x^i: the blossom  */
/* of x^i at (-1 (3 - k times), 1 (k times)), the mean over the i-subsets */
/* of the arguments of their product.                                     */
inline double BernsteinOfPower(int i, int k)
{
    const double Args[3] = {k > 2 ? 1.0 : -1.0, k > 1 ? 1.0 : -1.0, k > 0 ? 1.0 : -1.0};
    double Sum = 0.0;
    int Count = 0;
    for (int Mask = 0; Mask < 8; Mask++) {
        if (__builtin_popcount(Mask) != i)
            continue;
        double Prod = 1.0;
        for (int b = 0; b < 3; b++)
            if (Mask & (1 << b))
                Prod *= Args[b];
        Sum += Prod;
        Count++;
    }
    return Sum / Count;
}

/* The z coordinate of control point (a, b) of the bicubic graph over    */
/* [-1, 1]^2 whose parameters are x and y (x and y themselves have the   */
/* coefficients BernsteinOfPower(1, a) and (1, b)).                       */
inline double ControlZ(const Poly &f, int a, int b)
{
    double z = 0.0;
    for (const auto &[e, c] : f)
        z += c * BernsteinOfPower(e.first, a) * BernsteinOfPower(e.second, b);
    return z;
}

/* z = y^2 / 2 - x^2 y + x y^2 / 2 + y^3 / 5: the origin is parabolic and */
/* its asymptotic direction x has no cubic term, a cusp of the Gauss map. */
inline const Poly Godron = {{{0, 2}, 0.5}, {{2, 1}, -1.0}, {{1, 2}, 0.5}, {{0, 3}, 0.2}};

/* The partial d^(dx + dy) f / dx^dx dy^dy at (x, y). */
inline double Partial(const Poly &f, int dx, int dy, double x, double y)
{
    double Sum = 0.0;
    for (const auto &[e, c] : f) {
        int i = e.first, j = e.second;
        if (i < dx || j < dy)
            continue;
        double cc = c;
        for (int k = 0; k < dx; k++)
            cc *= i - k;
        for (int k = 0; k < dy; k++)
            cc *= j - k;
        Sum += cc * std::pow(x, i - dx) * std::pow(y, j - dy);
    }
    return Sum;
}

/* The principal curvatures of the graph (normal (-fx, -fy, 1) / |..|,  */
/* which is Su x Sv), k1 >= k2.                                           */
inline std::array<double, 2> PrincipalCurvatures(const Poly &f, double x, double y)
{
    const double fx = Partial(f, 1, 0, x, y), fy = Partial(f, 0, 1, x, y);
    const double W = std::sqrt(1 + fx * fx + fy * fy);
    const double E = 1 + fx * fx, F = fx * fy, G = 1 + fy * fy;
    const double L = Partial(f, 2, 0, x, y) / W, M = Partial(f, 1, 1, x, y) / W, N = Partial(f, 0, 2, x, y) / W;
    const double K = (L * N - M * M) / (E * G - F * F), H = (E * N - 2 * F * M + G * L) / (2 * (E * G - F * F));
    const double d = std::sqrt(std::max(0.0, H * H - K));
    return {H + d, H - d};
}

/* The second and third directional derivatives of f along (a, b): the   */
/* graph's tangent line in that direction has contact of order four     */
/* exactly where both vanish.                                             */
inline double Second(const Poly &f, double x, double y, double a, double b)
{
    return Partial(f, 2, 0, x, y) * a * a + 2 * Partial(f, 1, 1, x, y) * a * b + Partial(f, 0, 2, x, y) * b * b;
}
inline double Third(const Poly &f, double x, double y, double a, double b)
{
    return Partial(f, 3, 0, x, y) * a * a * a + 3 * Partial(f, 2, 1, x, y) * a * a * b +
           3 * Partial(f, 1, 2, x, y) * a * b * b + Partial(f, 0, 3, x, y) * b * b * b;
}

} // namespace graph_fixture

#endif
