/* The pairs of the curve-intersection measure: 1,000 pairs of planar cubic
 * B-splines of 20 control points each, uniform open knots 0 .. 17 (ends of
 * multiplicity 4), control points drawn from the unit square by a fixed
 * linear congruential sequence, so every side intersects the same curves. */
#ifndef PEERS_CRV_PAIRS_H
#define PEERS_CRV_PAIRS_H

#include <array>
#include <cstdint>
#include <vector>

constexpr int PeerPairCount = 1000, PeerPairLength = 20, PeerPairOrder = 4;

struct PeerPlanarCrvStruct {
    std::array<double, PeerPairLength> X, Y;
};
using PeerCrvPairType = std::array<PeerPlanarCrvStruct, 2>;

inline std::vector<PeerCrvPairType> PeerCrvPairs()
{
    std::uint64_t State = 0x2545F4914F6CDD1DULL;
    auto Next = [&State]() {
        State = State * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(State >> 11) / static_cast<double>(1ULL << 53);
    };
    std::vector<PeerCrvPairType> Pairs(PeerPairCount);
    for (PeerCrvPairType &P : Pairs)
        for (PeerPlanarCrvStruct &C : P)
            for (int i = 0; i < PeerPairLength; i++) {
                C.X[i] = Next();
                C.Y[i] = Next();
            }
    return Pairs;
}

/* The knot vector of every curve, Length + Order values. */
inline std::vector<double> PeerPairKnots()
{
    std::vector<double> K;
    const int Spans = PeerPairLength - PeerPairOrder + 1;
    for (int i = 0; i < PeerPairLength + PeerPairOrder; i++)
        K.push_back(i < PeerPairOrder ? 0.0 : i >= PeerPairLength ? Spans : i - PeerPairOrder + 1.0);
    return K;
}

#endif /* PEERS_CRV_PAIRS_H */
