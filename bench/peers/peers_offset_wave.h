/* The curve of the offset measure: a planar cubic B-spline of 50 spans,  */
/* control points (i / 5, 0.3 sin(0.9 i)), i < 53, uniform open knots 0 .. */
/* 50 (ends of multiplicity 4), offset by 0.1 to its right, where no radius */
/* of curvature is below the distance.                                     */
#ifndef PEERS_OFFSET_WAVE_H
#define PEERS_OFFSET_WAVE_H

#include <cmath>
#include <vector>

constexpr int PeerWaveLength = 53, PeerWaveOrder = 4, PeerWaveSamples = 10000;
constexpr double PeerWaveOffset = 0.1;

inline double PeerWaveX(int i)
{
    return i / 5.0;
}
inline double PeerWaveY(int i)
{
    return 0.3 * std::sin(0.9 * i);
}

/* Length + Order knots. */
inline std::vector<double> PeerWaveKnots()
{
    std::vector<double> K(PeerWaveOrder - 1, 0.0);
    for (int i = 0; i <= PeerWaveLength - PeerWaveOrder + 1; i++)
        K.push_back(i);
    K.insert(K.end(), PeerWaveOrder - 1, static_cast<double>(PeerWaveLength - PeerWaveOrder + 1));
    return K;
}

#endif /* PEERS_OFFSET_WAVE_H */
