/* The curves where the polygons of one object cross each other. */
#include "bool/bool_local.h"
#include "vorn/ip_obj.h"

namespace {

/* How many distinct vertices polygons P and Q have in common. */
int SharedVertices(const BoolMeshPolyStruct &P, const BoolMeshPolyStruct &Q, const std::vector<int> &Ids)
{
    int Shared = 0;
    for (int a = 0; a < P.Count; a++) {
        // Ids holds welded node numbers, so vertices count as common when they were welded to one
        // node, even if their coordinates differ slightly.
        int Id = Ids[P.First + a];
        bool Again = false;
        for (int b = 0; b < a && !Again; b++)
            Again = Ids[P.First + b] == Id;
        // A node that P visits twice is counted once.
        if (Again)
            continue;
        for (int b = 0; b < Q.Count; b++)
            if (Ids[Q.First + b] == Id) {
                Shared++;
                break;
            }
    }
    return Shared;
}

} // namespace

IPObjectStruct *BooleanSELF(const IPObjectStruct *PObj)
{
    if (PObj == nullptr || !IP_IS_POLY_OBJ(PObj) || !IP_IS_POLYGON_OBJ(PObj)) {
        BoolFatalError(BOOL_ERR_NO_POLY_OBJ);
        return nullptr;
    }
    const BoolBoxStruct Box = BoolPolysBox(PObj->U.Pl);
    // Written as a negation so that a NaN bound ends here too, as does a box with Lo above Hi.
    if (!(Box.Lo[0] <= Box.Hi[0]))
        return nullptr;
    const double Eps = BoolTolerance(Box);
    BoolMeshStruct M;
    BoolMeshBuild(PObj->U.Pl, nullptr, Eps, M);
    if (M.Polys.size() < 2)
        return nullptr;
    BoolWeldClass Weld(Eps);
    std::vector<int> Ids;
    Ids.reserve(static_cast<std::size_t>(M.NumVrtcs));
    std::vector<BoolPt> Pts;
    // Ids is filled polygon by polygon, in the order that SharedVertices relies on when it indexes
    // by First.
    for (const BoolMeshPolyStruct &P : M.Polys) {
        BoolPolyVertices(P, Pts);
        for (const BoolPt &p : Pts)
            Ids.push_back(Weld.Node(p));
    }

    std::vector<BoolSegStruct> Segs;
    BoolInterScratchStruct Scratch;
    BoolForEachOverlap(M, M, Eps, true, [&](int i, int j) {
        // Polygons with two or more common vertices are taken as neighbours along an edge and
        // skipped; a pair that shares just one vertex is still intersected.
        if (SharedVertices(M.Polys[i], M.Polys[j], Ids) < 2)
            BoolPolyPolyInter(M, i, M, j, Eps, Scratch, Segs);
    });
    IPPolygonStruct *Pls = BoolChainSegments(Segs, Eps);
    return Pls != nullptr ? IPGenPOLYLINEObject(Pls) : nullptr;
}
