/* Silhouette importance of mesh edges: the measure of the view directions
 * that separate the normals of the edge's two faces. */
#include <algorithm>
#include <cmath>
#include <vector>

#include "gm/gm_mesh_topo.h"
#include "vorn/attribut.h"
#include "vorn/geom_lib.h"
#include "vorn/ip_obj.h"

namespace {

const char *const ImpAttr = "SilImp";
constexpr VrnRType MinImportance = 1e-6;

/* Directions v with sign(n1.v) != sign(n2.v) form two lunes of the sphere */
/* of total area 4 Theta, Theta the angle between n1 and n2.               */
VrnRType EdgeImportance(const VrnRType N1[3], const VrnRType N2[3])
{
    const VrnRType c = std::clamp(N1[0] * N2[0] + N1[1] * N2[1] + N1[2] * N2[2], -1.0, 1.0);
    return std::acos(c) / M_PI;
}

} // namespace

void GMPlSilImportanceAttr(IPPolygonStruct *Pls)
{
    const GMMeshTopoStruct T = GMMeshTopo(Pls, 0.0);
    std::vector<std::array<VrnRType, 3>> Nrml(T.Polys.size());
    std::vector<bool> HasNrml(T.Polys.size());
    for (size_t p = 0; p < T.Polys.size(); p++)
        HasNrml[p] = GMRingNormal(T.Rings[p], Nrml[p].data());
    for (size_t p = 0; p < T.Polys.size(); p++) {
        IPPolygonStruct *Pl = const_cast<IPPolygonStruct *>(T.Polys[p]);
        const std::vector<int> &Ids = T.Ids[p];
        const size_t n = Ids.size();
        VrnRType PolyImp = 0.0;
        for (size_t k = 0; k < n; k++) {
            VrnRType Imp = 0.0;
            if (n >= 2 && Ids[k] != Ids[(k + 1) % n]) {
                const auto &Uses = T.Edges.at(GMEdgeKey(Ids[k], Ids[(k + 1) % n]));
                if (Uses.size() != 2 || !HasNrml[Uses[0].first] || !HasNrml[Uses[1].first])
                    Imp = 1.0; /* A border or a non-manifold edge always shows. */
                else
                    Imp = EdgeImportance(Nrml[Uses[0].first].data(), Nrml[Uses[1].first].data());
            }
            AttrSetRealAttrib(&T.Rings[p][k]->Attr, ImpAttr, Imp);
            PolyImp = std::max(PolyImp, Imp);
        }
        AttrSetRealAttrib(&Pl->Attr, ImpAttr, PolyImp);
    }
}

IPPolygonStruct *GMPlSilImportanceRange(const IPPolygonStruct *Pls)
{
    const GMMeshTopoStruct T = GMMeshTopo(Pls, 0.0);
    struct Seg {
        VrnRType Imp;
        const IPVertexStruct *a, *b;
    };
    std::vector<Seg> Segs;
    for (const auto &E : T.Edges) {
        /* The edge once, from its first use that carries a value. */
        for (const auto &[p, k] : E.second) {
            const std::vector<IPVertexStruct *> &R = T.Rings[p];
            const VrnRType Imp = AttrGetRealAttrib(R[k]->Attr, ImpAttr);
            if (VORN_ATTR_IS_BAD_REAL(Imp))
                continue;
            if (Imp > MinImportance)
                Segs.push_back({Imp, R[k], R[(k + 1) % R.size()]});
            break;
        }
    }
    /* Ties in a fixed order: by the first end's position. */
    std::sort(Segs.begin(), Segs.end(), [](const Seg &x, const Seg &y) {
        if (x.Imp != y.Imp)
            return x.Imp > y.Imp;
        return std::lexicographical_compare(x.a->Coord, x.a->Coord + 3, y.a->Coord, y.a->Coord + 3) ||
               (std::equal(x.a->Coord, x.a->Coord + 3, y.a->Coord) &&
                std::lexicographical_compare(x.b->Coord, x.b->Coord + 3, y.b->Coord, y.b->Coord + 3));
    });
    IPPolygonStruct *Res = NULL;
    for (auto It = Segs.rbegin(); It != Segs.rend(); ++It) {
        IPVertexStruct *B = IPAllocVertex2(NULL), *A = IPAllocVertex2(B);
        std::copy(It->a->Coord, It->a->Coord + 3, A->Coord);
        std::copy(It->b->Coord, It->b->Coord + 3, B->Coord);
        Res = IPAllocPolygon(0, A, Res);
        AttrSetRealAttrib(&Res->Attr, ImpAttr, It->Imp);
    }
    return Res;
}
