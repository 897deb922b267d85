/* The surface pairs of the surface-intersection measures as plain arrays,
 * so that every side intersects the same surfaces: PeerSsiPairs pairs of
 * bicubic B-spline surfaces of 8 x 8 control points, uniform open knots
 * over [0, 1]. The first of a pair is a wavy sheet z = f(x, y) over
 * [-1, 1]^2, the second a wavy wall x = g(y, z) over the same square in
 * (y, z), tilted; their heights are below 0.3, so each pair meets in one
 * curve across the square. The waves come from a fixed generator. */
#ifndef PEERS_SSI_PAIRS_H
#define PEERS_SSI_PAIRS_H

#include <array>
#include <cstdint>
#include <vector>

constexpr int PeerSsiPairs = 100, PeerSsiSize = 8, PeerSsiOrder = 4;

/* Control point i + 8 j (i along u, j along v). */
using PeerSsiNet = std::array<std::array<double, 3>, PeerSsiSize * PeerSsiSize>;

/* The 12 knots of each direction. */
inline std::vector<double> PeerSsiKnots()
{
    return {0, 0, 0, 0, 0.2, 0.4, 0.6, 0.8, 1, 1, 1, 1};
}

inline std::vector<std::array<PeerSsiNet, 2>> PeerSsiSurfaces()
{
    std::uint64_t Seed = 20261217;
    auto Wave = [&Seed]() { /* Uniform in [-0.3, 0.3]. */
                            Seed = Seed * 6364136223846793005ULL + 1442695040888963407ULL;
                            return 0.6 * static_cast<double>(Seed >> 11) / 9007199254740992.0 - 0.3;
    };
    std::vector<std::array<PeerSsiNet, 2>> Pairs(PeerSsiPairs);
    for (auto &Pair : Pairs) {
        const double Tilt = 0.2 * Wave();
        for (int j = 0; j < PeerSsiSize; j++)
            for (int i = 0; i < PeerSsiSize; i++) {
                const double a = -1 + 2.0 * i / (PeerSsiSize - 1), b = -1 + 2.0 * j / (PeerSsiSize - 1);
                Pair[0][i + PeerSsiSize * j] = {a, b, Wave()};
                Pair[1][i + PeerSsiSize * j] = {Wave() + Tilt * b, a, b};
            }
    }
    return Pairs;
}

#endif /* PEERS_SSI_PAIRS_H */
