/* Checks of a polygon object's mesh that need no test framework, shared */
/* by the tests and the fuzz target of the set operations.                */
#ifndef BOOL_MESH_CHECKS_H
#define BOOL_MESH_CHECKS_H

#include <array>
#include <map>
#include <utility>
#include <vector>

#include "vorn/ip_obj.h"

using Pt3 = std::array<double, 3>;

/* The polygon's vertices in order. */
inline std::vector<Pt3> Points(const IPPolygonStruct *Pl)
{
    std::vector<Pt3> r;
    for (const IPVertexStruct *V = Pl->PVertex; V != nullptr; V = V->Pnext)
        r.push_back({V->Coord[0], V->Coord[1], V->Coord[2]});
    return r;
}

/* Whether every edge of the object is walked as often one way as the     */
/* other, vertices compared exactly: closed and consistently oriented.    */
inline bool ClosedAndOriented(const IPObjectStruct *PObj)
{
    std::map<std::pair<Pt3, Pt3>, int> Walks;
    for (const IPPolygonStruct *Pl = PObj->U.Pl; Pl != nullptr; Pl = Pl->Pnext) {
        std::vector<Pt3> P = Points(Pl);
        for (std::size_t i = 0; i < P.size(); i++) {
            const Pt3 &a = P[i], &b = P[(i + 1) % P.size()];
            if (a < b)
                Walks[{a, b}]++;
            else
                Walks[{b, a}]--;
        }
    }
    for (const auto &w : Walks)
        if (w.second != 0)
            return false;
    return true;
}

#endif /* BOOL_MESH_CHECKS_H */
