/* A prefix of the collapse sequence applied to the welded mesh: merges
 * only ever join vertices, so mapping every triangle through the merges at
 * the end gives the same mesh as collapsing one by one. */
#include <numeric>

#include "hds/hds_internal.h"
#include "vorn/ip_obj.h"

namespace {

// Halves the path while climbing: on the chain 3, 2, 1, 0 a call for 3 links 3 to 1 and returns 0.
// It ends because a vertex that is gone never takes part in a later collapse.
int Root(std::vector<int> &Parent, int v)
{
    while (Parent[v] != v)
        v = Parent[v] = Parent[Parent[v]];
    return v;
}

IPObjectStruct *MeshAfter(const HDSTreeStruct *Tree, std::size_t Count)
{
    std::vector<int> Parent(Tree->Verts.size());
    std::iota(Parent.begin(), Parent.end(), 0);
    std::vector<std::array<double, 3>> Pos = Tree->Verts;
    for (std::size_t i = 0; i < Count; i++) {
        const HDSCollapseStruct &c = Tree->Collapses[i];
        Parent[c.Gone] = c.Keep;
        // A vertex can keep several merges, and the last one within the prefix decides its place.
        Pos[c.Keep] = c.Pos;
    }
    IPPolygonStruct *Pls = nullptr;
    // New polygons go in front of the list, so walking backwards, like adding corners as c, b, a,
    // restores the stored order and orientation.
    for (auto t = Tree->Tris.rbegin(); t != Tree->Tris.rend(); ++t) {
        int a = Root(Parent, (*t)[0]), b = Root(Parent, (*t)[1]), c = Root(Parent, (*t)[2]);
        if (a == b || b == c || c == a)
            continue;
        IPVertexStruct *V = nullptr;
        for (int v : {c, b, a}) {
            V = IPAllocVertex2(V);
            for (int k = 0; k < 3; k++)
                V->Coord[k] = Pos[v][k];
        }
        Pls = IPAllocPolygon(0, V, Pls);
        IPUpdatePolyPlane(Pls);
    }
    return IPGenPOLYObject(Pls);
}

} // namespace

IPObjectStruct *HDSThreshold(const HDSTreeStruct *Tree, VrnRType Threshold)
{
    if (Tree == nullptr)
        return nullptr;
    std::size_t n = 0;
    // Errors never fall along the sequence, so the first one above the threshold ends the prefix.
    while (n < Tree->Collapses.size() && Tree->Collapses[n].Error <= Threshold)
        n++;
    return MeshAfter(Tree, n);
}

IPObjectStruct *HDSTriBudget(const HDSTreeStruct *Tree, int Budget)
{
    if (Tree == nullptr)
        return nullptr;
    std::size_t n = 0;
    // The increment also counts the collapse that meets the budget: with 98, 96, 94 triangles left
    // and a budget of 96, n ends at 2.
    if (static_cast<int>(Tree->Tris.size()) > Budget)
        while (n < Tree->Collapses.size() && Tree->Collapses[n++].TrisLeft > Budget)
            ;
    return MeshAfter(Tree, n);
}

int HDSNumTriangles(const HDSTreeStruct *Tree)
{
    return Tree != nullptr ? static_cast<int>(Tree->Tris.size()) : 0;
}

void HDSFreeTree(HDSTreeStruct *Tree)
{
    delete Tree;
}
