/* The points of the curve-fitting measures: a wavy space curve sampled at
 * N points (x over [0, 10], y = sin x, z = cos 3x) with chord-length
 * parameters normalised to [0, 1]. A least-squares fit of N points has
 * N / 10 control points; every fit is cubic. */
#ifndef PEERS_CURVE_H
#define PEERS_CURVE_H

#include <array>
#include <cmath>
#include <vector>

using PeerPointType = std::array<double, 3>;

inline std::vector<PeerPointType> PeerCurvePoints(int N)
{
    std::vector<PeerPointType> P(N);
    for (int i = 0; i < N; i++) {
        const double x = 10.0 * i / (N - 1);
        P[i] = {x, std::sin(x), std::cos(3 * x)};
    }
    return P;
}

inline std::vector<double> PeerChordParams(const std::vector<PeerPointType> &P)
{
    std::vector<double> t(P.size(), 0.0);
    for (std::size_t i = 1; i < P.size(); i++)
        t[i] = t[i - 1] + std::hypot(P[i][0] - P[i - 1][0], P[i][1] - P[i - 1][1], P[i][2] - P[i - 1][2]);
    for (double &v : t)
        v /= t.back();
    return t;
}

constexpr int PeerFitOrder = 4;

inline int PeerLstSqrSize(int N)
{
    return N / 10;
}

#endif /* PEERS_CURVE_H */
