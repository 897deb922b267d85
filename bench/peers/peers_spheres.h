/* The two spheres of the Boolean measures as plain arrays, so that every
 * side builds the same triangles: unit spheres of PeerSphereAround points
 * round each of PeerSphereBands - 1 rings and a point at each pole,
 * 100,000 triangles each, centred at the origin and half a radius along x
 * from it. Points are shared by index; triangles face out. */
#ifndef PEERS_SPHERES_H
#define PEERS_SPHERES_H

#include <array>
#include <cmath>
#include <vector>

constexpr int PeerSphereAround = 250, PeerSphereBands = 201;

struct PeerMeshStruct {
    std::vector<std::array<double, 3>> P;
    std::vector<std::array<int, 3>> T;
};

inline PeerMeshStruct PeerSphere(double cx, double cy, double cz, double r)
{
    const int n = PeerSphereAround, m = PeerSphereBands;
    PeerMeshStruct M;
    M.P.push_back({cx, cy, cz + r});
    for (int i = 1; i < m; i++) {
        const double t = M_PI * i / m;
        for (int j = 0; j < n; j++) {
            const double p = 2 * M_PI * j / n;
            M.P.push_back(
                {cx + r * std::sin(t) * std::cos(p), cy + r * std::sin(t) * std::sin(p), cz + r * std::cos(t)});
        }
    }
    M.P.push_back({cx, cy, cz - r});
    const int South = static_cast<int>(M.P.size()) - 1;
    auto V = [&](int i, int j) { return 1 + (i - 1) * n + j % n; };
    for (int j = 0; j < n; j++)
        M.T.push_back({0, V(1, j), V(1, j + 1)});
    for (int i = 1; i + 1 < m; i++)
        for (int j = 0; j < n; j++) {
            M.T.push_back({V(i, j), V(i + 1, j), V(i + 1, j + 1)});
            M.T.push_back({V(i, j), V(i + 1, j + 1), V(i, j + 1)});
        }
    for (int j = 0; j < n; j++)
        M.T.push_back({V(m - 1, j), South, V(m - 1, j + 1)});
    return M;
}

/* The two operands of the measures. */
inline PeerMeshStruct PeerSphereA()
{
    return PeerSphere(0, 0, 0, 1);
}
inline PeerMeshStruct PeerSphereB()
{
    return PeerSphere(0.5, 0, 0, 1);
}

#endif /* PEERS_SPHERES_H */
