/* Internals of the polygonal Booleans: the input polygons' planes and boxes,
 * the polygon-polygon intersection, the grid that finds candidate pairs and
 * the chaining of the pieces found. */
#ifndef BOOL_LOCAL_H
#define BOOL_LOCAL_H

#include <array>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "vorn/bool_lib.h"

using BoolPt = std::array<double, 3>;

/* One usable polygon of the input, with its plane and box. */
struct BoolMeshPolyStruct {
    const IPVertexStruct *V; /* Its first vertex, in the input. */
    int First, Count; /* Its vertices' numbers First .. First + Count - 1 in the mesh. */
    BoolPt N; /* Unit normal (Newell's, following the vertex order). */
    double D; /* N . p + D = 0 on the plane. */
    BoolPt Min, Max; /* Box of the vertices. */
};

struct BoolMeshStruct {
    std::vector<BoolMeshPolyStruct> Polys;
    int NumVrtcs = 0;
    BoolPt Min{}, Max{}; /* Box of all polygons; Min > Max when empty. */
};

inline double BoolDist2(const BoolPt &a, const BoolPt &b)
{
    double d2 = 0;
    for (int k = 0; k < 3; k++)
        d2 += (a[k] - b[k]) * (a[k] - b[k]);
    return d2;
}

/* A piece of intersection curve. */
struct BoolSegStruct {
    BoolPt A, B;
};

/* The perturb amount currently set (relative). */
double BoolGetPerturbAmount();

inline bool BoolBoxesMeet(const BoolPt &Min1, const BoolPt &Max1, const BoolPt &Min2, const BoolPt &Max2, double Eps)
{
    for (int k = 0; k < 3; k++)
        if (Min1[k] > Max2[k] + Eps || Min2[k] > Max1[k] + Eps)
            return false;
    return true;
}

/* The box of the finite vertices of Pls; Min > Max when there are none. */
void BoolPolysBox(const IPPolygonStruct *Pls, BoolPt &Min, BoolPt &Max);
/* The absolute tolerance for inputs whose box is [Min, Max] (bool_lib.h). */
double BoolTolerance(const BoolPt &Min, const BoolPt &Max);
/* The usable polygons of the list Pls (see bool_lib.h); with a clip box,   */
/* only those whose boxes meet it within Eps. The input must outlive Mesh.  */
void BoolMeshBuild(const IPPolygonStruct *Pls, const BoolPt *ClipMin, const BoolPt *ClipMax, double Eps,
                   BoolMeshStruct &Mesh);
/* The vertices of P into Pts. */
void BoolPolyVertices(const BoolMeshPolyStruct &P, std::vector<BoolPt> &Pts);

/* Scratch space of BoolPolyPolyInter, reused across calls. */
struct BoolCrossingStruct {
    double t;
    BoolPt P;
};
struct BoolInterScratchStruct {
    std::vector<BoolPt> Pts;
    std::vector<double> Dist;
    std::vector<BoolCrossingStruct> C1, C2;
};

/* Appends to Out the pieces where polygon P of M1 meets polygon Q of M2     */
/* (pieces not longer than Eps dropped; coplanar pairs add nothing).         */
void BoolPolyPolyInter(const BoolMeshStruct &M1, int P, const BoolMeshStruct &M2, int Q, double Eps,
                       BoolInterScratchStruct &Scratch, std::vector<BoolSegStruct> &Out);

/* Visits once every pair (i of A, j of B) whose boxes overlap within Eps,   */
/* calling Visit(i, j). With Self (B the same mesh as A) only pairs i < j.   */
/* A uniform grid over the common box keeps this near linear in the sizes.   */
template <typename VisitFn>
void BoolForEachOverlap(const BoolMeshStruct &A, const BoolMeshStruct &B, double Eps, bool Self, VisitFn Visit);

/* Points within Eps become one node: a hash of cells of 16 Eps, where a  */
/* point looks into a neighbouring cell only when it lies within Eps of    */
/* the border between them.                                                */
class BoolWeldClass {
public:
    explicit BoolWeldClass(double Eps) : Eps(Eps), Cell(16 * Eps) {}

    int Node(const BoolPt &p)
    {
        std::int64_t c[3];
        int Lo[3], Hi[3];
        for (int k = 0; k < 3; k++) {
            double f = std::fmax(-4e18, std::fmin(4e18, std::floor(p[k] / Cell)));
            c[k] = static_cast<std::int64_t>(f);
            double Off = p[k] - f * Cell;
            Lo[k] = Off < Eps ? -1 : 0;
            Hi[k] = Cell - Off < Eps ? 1 : 0;
        }
        for (int dz = Lo[2]; dz <= Hi[2]; dz++)
            for (int dy = Lo[1]; dy <= Hi[1]; dy++)
                for (int dx = Lo[0]; dx <= Hi[0]; dx++) {
                    auto It = Cells.find(Key(c[0] + dx, c[1] + dy, c[2] + dz));
                    if (It == Cells.end())
                        continue;
                    for (int n = It->second; n >= 0; n = NextInCell[n])
                        if (BoolDist2(Pts[n], p) <= Eps * Eps)
                            return n;
                }
        int n = static_cast<int>(Pts.size());
        Pts.push_back(p);
        auto [It, New] = Cells.try_emplace(Key(c[0], c[1], c[2]), n);
        NextInCell.push_back(New ? -1 : It->second);
        It->second = n;
        return n;
    }

    std::vector<BoolPt> Pts;

private:
    static std::uint64_t Key(std::int64_t x, std::int64_t y, std::int64_t z)
    {
        auto h = [](std::int64_t v) { return static_cast<std::uint64_t>(v) * 0x9E3779B97F4A7C15ULL; };
        return h(x) ^ (h(y) >> 21 | h(y) << 43) ^ (h(z) >> 42 | h(z) << 22);
    }

    double Eps, Cell;
    std::unordered_map<std::uint64_t, int> Cells; /* Key to the last node filed there. */
    std::vector<int> NextInCell;
};

/* The pieces joined into maximal chains (see bool_lib.h), as a new list of */
/* polylines; NULL for none.                                                */
IPPolygonStruct *BoolChainSegments(const std::vector<BoolSegStruct> &Segs, double Eps);

#include "bool/bool_grid.h"

#endif /* BOOL_LOCAL_H */
