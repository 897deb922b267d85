/* The intersection curves of two polygon lists. */
#include "bool/bool_local.h"

IPPolygonStruct *BoolInterPolyPoly(const IPPolygonStruct *Pl1, const IPPolygonStruct *Pl2)
{
    const BoolBoxStruct Box1 = BoolPolysBox(Pl1), Box2 = BoolPolysBox(Pl2);
    if (!(Box1.Lo[0] <= Box1.Hi[0]) || !(Box2.Lo[0] <= Box2.Hi[0]))
        return nullptr;
    BoolBoxStruct Both = Box1;
    Both.AddBox(Box2);
    const double Eps = BoolTolerance(Both);
    /* Only polygons that reach the other input's box can meet it. */
    BoolMeshStruct A, B;
    BoolMeshBuild(Pl1, &Box2, Eps, A);
    BoolMeshBuild(Pl2, &Box1, Eps, B);
    if (A.Polys.empty() || B.Polys.empty())
        return nullptr;
    std::vector<BoolSegStruct> Segs;
    BoolInterScratchStruct Scratch;
    BoolForEachOverlap(A, B, Eps, false, [&](int i, int j) { BoolPolyPolyInter(A, i, B, j, Eps, Scratch, Segs); });
    return BoolChainSegments(Segs, Eps);
}
