/* Internals of the polygonal Booleans: the input polygons' planes and boxes,
 * the polygon-polygon intersection, the grid that finds candidate pairs and
 * the chaining of the pieces found. */
#ifndef BOOL_LOCAL_H
#define BOOL_LOCAL_H

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "bool/bool_hash.h"
#include "bool/bool_points.h"
#include "vorn/bool_lib.h"

#include "bool/bool_grid.h"
#include "misc/vrn_prefault.h"

/* One usable polygon of the input, with its plane. */
struct BoolMeshPolyStruct {
    const IPVertexStruct *V; /* Its first vertex, in the input. */
    int First, Count; /* Its vertices' numbers First .. First + Count - 1 in the mesh. */
    BoolPt N; /* Unit normal (Newell's, following the vertex order). */
    double D; /* N . p + D = 0 on the plane. */
};

struct BoolMeshStruct {
    std::vector<BoolMeshPolyStruct> Polys;
    std::vector<BoolBoxStruct> Boxes; /* Of each polygon's vertices. */
    int NumVrtcs = 0;
    BoolBoxStruct All; /* Box of all polygons. */
};

/* A piece of intersection curve. */
struct BoolSegStruct {
    BoolPt A, B;
};

/* The settings currently made (bool_lib.h). */
double BoolGetPerturbAmount();
VrnBType BoolGetHandleCoplanarPoly();
int BoolGetPolySortAxis();
int BoolGetOutputInterCurve();
VrnBType BoolGetParamSurfaceUVVals();

/* The box of the finite vertices of Pls; empty when there are none. */
BoolBoxStruct BoolPolysBox(const IPPolygonStruct *Pls);
/* The absolute tolerance for inputs whose box is Box (bool_lib.h). */
double BoolTolerance(const BoolBoxStruct &Box);
/* The usable polygons of the list Pls (see bool_lib.h); with a clip box,   */
/* only those whose boxes meet it within Eps. The input must outlive Mesh.  */
void BoolMeshBuild(const IPPolygonStruct *Pls, const BoolBoxStruct *Clip, double Eps, BoolMeshStruct &Mesh);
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

/* BoolForEachOverlap of two meshes' polygons. */
template <typename VisitFn>
void BoolForEachOverlap(const BoolMeshStruct &A, const BoolMeshStruct &B, double Eps, bool Self, VisitFn Visit)
{
    BoolForEachOverlap(A.Boxes, A.All, B.Boxes, B.All, Eps, Self, Visit);
}

/* Points within Eps become one node: a hash of cells of 16 Eps, where a  */
/* point looks into a neighbouring cell only when it lies within Eps of    */
/* the border between them.                                                */
class BoolWeldClass {
public:
    explicit BoolWeldClass(double Eps, std::size_t Expected = 16) : Eps(Eps), Cell(16 * Eps), Cells(Expected)
    {
        Pts.reserve(Expected);
        NextInCell.reserve(Expected);
    }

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
                    const int *Last = Cells.Find(Key(c[0] + dx, c[1] + dy, c[2] + dz));
                    if (Last == nullptr)
                        continue;
                    for (int n = *Last; n >= 0; n = NextInCell[n])
                        if (BoolDist2(Pts[n], p) <= Eps * Eps)
                            return n;
                }
        int n = static_cast<int>(Pts.size());
        Pts.push_back(p);
        bool New;
        int &Last = Cells.Insert(Key(c[0], c[1], c[2]), n, New);
        NextInCell.push_back(New ? -1 : Last);
        Last = n;
        return n;
    }

    VrnLargeVector<BoolPt> Pts;

private:
    /* Cells whose keys collide share a chain, which costs only distance */
    /* checks; the top bit stays clear of the map's empty key.            */
    static std::uint64_t Key(std::int64_t x, std::int64_t y, std::int64_t z)
    {
        auto h = [](std::int64_t v) { return static_cast<std::uint64_t>(v) * 0x9E3779B97F4A7C15ULL; };
        return (h(x) ^ (h(y) >> 21 | h(y) << 43) ^ (h(z) >> 42 | h(z) << 22)) >> 1;
    }

    double Eps, Cell;
    BoolHashMapClass Cells; /* Key to the last node filed there. */
    VrnLargeVector<int> NextInCell;
};

/* The pieces joined into maximal chains (see bool_lib.h), as a new list of */
/* polylines; NULL for none.                                                */
IPPolygonStruct *BoolChainSegments(const std::vector<BoolSegStruct> &Segs, double Eps);

#endif /* BOOL_LOCAL_H */
