/* Small meshes for the mesh-analysis tests: triangulated parametric grids,
 * subdivided cubes and a deterministic jitter. */
#ifndef GM_MESH_FIXTURES_H
#define GM_MESH_FIXTURES_H

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "vorn/ip_obj.h"

using Pt = std::array<double, 3>;

/* Uniform numbers in [-1, 1) from a fixed seed. */
class Jitter {
public:
    explicit Jitter(uint64_t Seed = 12345) : s(Seed) {}
    double Next()
    {
        s = s * 6364136223846793005ull + 1442695040888963407ull;
        return (double)(s >> 11) / (double)(1ull << 52) - 1.0;
    }

private:
    uint64_t s;
};

inline IPPolygonStruct *Polygon(const std::vector<Pt> &Pts, IPPolygonStruct *Pnext)
{
    IPVertexStruct *V = nullptr;
    for (auto It = Pts.rbegin(); It != Pts.rend(); ++It) {
        V = IPAllocVertex2(V);
        for (int k = 0; k < 3; k++)
            V->Coord[k] = (*It)[k];
    }
    IPPolygonStruct *Pl = IPAllocPolygon(0, V, Pnext);
    IPUpdatePolyPlane(Pl);
    return Pl;
}

/* Triangles over the grid F(u_i, v_j), i <= nu, j <= nv, each cell split  */
/* along its diagonal, oriented along F_u x F_v.                            */
inline IPPolygonStruct *GridMesh(const std::function<Pt(double, double)> &F, double u0, double u1, int nu, double v0,
                                 double v1, int nv, IPPolygonStruct *Pnext = nullptr)
{
    auto P = [&](int i, int j) { return F(u0 + (u1 - u0) * i / nu, v0 + (v1 - v0) * j / nv); };
    for (int i = 0; i < nu; i++)
        for (int j = 0; j < nv; j++) {
            Pnext = Polygon({P(i, j), P(i + 1, j), P(i + 1, j + 1)}, Pnext);
            Pnext = Polygon({P(i, j), P(i + 1, j + 1), P(i, j + 1)}, Pnext);
        }
    return Pnext;
}

/* The unit cube [0, 1]^3, each face cut into n x n quads, outward. */
inline IPPolygonStruct *SubdividedCube(int n)
{
    IPPolygonStruct *Pls = nullptr;
    for (int Axis = 0; Axis < 3; Axis++)
        for (int Side = 0; Side < 2; Side++) {
            const int a = (Axis + 1) % 3, b = (Axis + 2) % 3;
            for (int i = 0; i < n; i++)
                for (int j = 0; j < n; j++) {
                    auto Q = [&](int di, int dj) {
                        Pt p;
                        p[Axis] = Side;
                        p[a] = double(i + di) / n;
                        p[b] = double(j + dj) / n;
                        return p;
                    };
                    /* (a, b, Axis) is right-handed: counter-clockwise in a,b */
                    /* faces +Axis.                                           */
                    if (Side == 1)
                        Pls = Polygon({Q(0, 0), Q(1, 0), Q(1, 1), Q(0, 1)}, Pls);
                    else
                        Pls = Polygon({Q(0, 0), Q(0, 1), Q(1, 1), Q(1, 0)}, Pls);
                }
        }
    return Pls;
}

#endif /* GM_MESH_FIXTURES_H */
