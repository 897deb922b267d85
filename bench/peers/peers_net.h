/* The bicubic test surface of the evaluation benchmarks as plain arrays,
 * so that both kernels build it from the same numbers: an n x n control
 * net over uniform open knots (domain [0, n - 3] in each direction), point
 * (i, j) at (i, j, sin(0.4 i) cos(0.3 j)), and when rational with weight
 * 1 + 0.3 sin(0.7 k), k = i + j n. Evaluation walks a 1000 x 1000 grid of
 * the domain, u fastest. */
#ifndef PEERS_NET_H
#define PEERS_NET_H

#include <cmath>
#include <vector>

struct PeerNetStruct {
    int n;
    bool Rational;
    std::vector<double> X, Y, Z, W; /* Cartesian points and weights, index i + j n. */
};

inline PeerNetStruct PeerNet(int n, bool Rational)
{
    PeerNetStruct Net{n, Rational, {}, {}, {}, {}};
    for (int j = 0; j < n; j++)
        for (int i = 0; i < n; i++) {
            const int k = i + j * n;
            Net.X.push_back(i);
            Net.Y.push_back(j);
            Net.Z.push_back(std::sin(0.4 * i) * std::cos(0.3 * j));
            Net.W.push_back(Rational ? 1.0 + 0.3 * std::sin(0.7 * k) : 1.0);
        }
    return Net;
}

constexpr int PeerGridSide = 1000;

/* The parameter of grid index i (0 .. PeerGridSide - 1) over [0, n - 3]. */
inline double PeerGridParam(int n, int i)
{
    return i * ((n - 3.0) / (PeerGridSide - 1));
}

#endif /* PEERS_NET_H */
