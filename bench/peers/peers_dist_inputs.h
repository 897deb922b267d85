/* The inputs of the distance measures as plain arrays, so that every side
 * measures the same problems: PeerDistPoints query points around the first
 * sheet of the surface-intersection pairs (peers_ssi_pairs.h, a bicubic
 * 8 x 8 B-spline over [-1, 1]^2 with heights below 0.3) whose nearest
 * points are inside the sheet, and PeerDistPairs
 * pairs of cubic space B-splines of 8 control points over the knots of
 * peers_ssi_pairs.h, the first drawn from [0, 1]^3 and the second from
 * [0.5, 1.5]^3, so that most pairs pass near each other without touching.
 * All come from a fixed generator. */
#ifndef PEERS_DIST_INPUTS_H
#define PEERS_DIST_INPUTS_H

#include <array>
#include <cstdint>
#include <vector>

#include "peers_ssi_pairs.h"

constexpr int PeerDistPoints = 100, PeerDistPairs = 20;

using PeerDistPoint = std::array<double, 3>;
using PeerDistCrv = std::array<PeerDistPoint, PeerSsiSize>;

/* Uniform in [0, 1) from a linear congruential sequence. */
class PeerDistDraw {
public:
    explicit PeerDistDraw(std::uint64_t Seed) : State(Seed) {}
    double operator()()
    {
        State = State * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(State >> 11) / 9007199254740992.0;
    }

private:
    std::uint64_t State;
};

/* The queried surface's control net. */
inline PeerSsiNet PeerDistSurface()
{
    return PeerSsiSurfaces()[0][0];
}

/* Points over [-0.5, 0.5]^2 in x and y, in [-0.4, 0.4] in z: their nearest */
/* points lie inside the sheet, where both sides look for them.             */
inline std::vector<PeerDistPoint> PeerDistQueryPoints()
{
    PeerDistDraw Draw(4711);
    std::vector<PeerDistPoint> P(PeerDistPoints);
    for (PeerDistPoint &p : P)
        for (int c = 0; c < 3; c++)
            p[c] = (c < 2 ? 1.0 : 0.8) * (Draw() - 0.5);
    return P;
}

inline std::vector<std::array<PeerDistCrv, 2>> PeerDistCrvPairs()
{
    PeerDistDraw Draw(1729);
    std::vector<std::array<PeerDistCrv, 2>> Pairs(PeerDistPairs);
    for (auto &Pair : Pairs)
        for (int k = 0; k < 2; k++)
            for (PeerDistPoint &p : Pair[k])
                for (double &c : p)
                    c = Draw() + 0.5 * k;
    return Pairs;
}

#endif /* PEERS_DIST_INPUTS_H */
