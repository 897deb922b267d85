/* The intersection curves of two polygon lists. */
#include <algorithm>

#include "bool/bool_local.h"

IPPolygonStruct *BoolInterPolyPoly(const IPPolygonStruct *Pl1, const IPPolygonStruct *Pl2)
{
    BoolPt Min1, Max1, Min2, Max2, Min, Max;
    BoolPolysBox(Pl1, Min1, Max1);
    BoolPolysBox(Pl2, Min2, Max2);
    for (int k = 0; k < 3; k++) {
        Min[k] = std::min(Min1[k], Min2[k]);
        Max[k] = std::max(Max1[k], Max2[k]);
    }
    if (!(Min1[0] <= Max1[0]) || !(Min2[0] <= Max2[0]))
        return nullptr;
    const double Eps = BoolTolerance(Min, Max);
    /* Only polygons that reach the other input's box can meet it. */
    BoolMeshStruct A, B;
    BoolMeshBuild(Pl1, &Min2, &Max2, Eps, A);
    BoolMeshBuild(Pl2, &Min1, &Max1, Eps, B);
    if (A.Polys.empty() || B.Polys.empty())
        return nullptr;
    std::vector<BoolSegStruct> Segs;
    BoolInterScratchStruct Scratch;
    BoolForEachOverlap(A, B, Eps, false, [&](int i, int j) { BoolPolyPolyInter(A, i, B, j, Eps, Scratch, Segs); });
    return BoolChainSegments(Segs, Eps);
}
