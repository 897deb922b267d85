/* A uniform grid of cells over a box, each cell listing the polygons of one
 * mesh whose boxes reach into it; included by bool_local.h. */
#ifndef BOOL_GRID_H
#define BOOL_GRID_H

#include <vector>

struct BoolGridStruct {
    BoolPt Min{};
    double Cell = 1.0;
    int N[3] = {0, 0, 0};
    std::vector<int> Start; /* Cell c holds Items[Start[c] .. Start[c + 1]). */
    std::vector<int> Items;

    /* The cells a box [Lo, Hi] reaches, clamped to the grid; false when the */
    /* box misses the grid.                                                 */
    bool Range(const BoolPt &Lo, const BoolPt &Hi, int CLo[3], int CHi[3]) const;
};

/* Files the polygons of Mesh whose boxes, grown by Eps, meet [Min, Max];    */
/* the cell size follows the polygons' sizes, with at most a few cells per   */
/* polygon filed.                                                            */
void BoolGridBuild(const BoolMeshStruct &Mesh, const BoolPt &Min, const BoolPt &Max, double Eps, BoolGridStruct &Grid);

template <typename VisitFn>
void BoolForEachOverlap(const BoolMeshStruct &A, const BoolMeshStruct &B, double Eps, bool Self, VisitFn Visit)
{
    BoolPt Min, Max;
    for (int k = 0; k < 3; k++) {
        Min[k] = (A.Min[k] > B.Min[k] ? A.Min[k] : B.Min[k]) - Eps;
        Max[k] = (A.Max[k] < B.Max[k] ? A.Max[k] : B.Max[k]) + Eps;
        if (Min[k] > Max[k])
            return;
    }
    BoolGridStruct Grid;
    BoolGridBuild(B, Min, Max, Eps, Grid);
    if (Grid.Items.empty())
        return;
    std::vector<int> Stamp(B.Polys.size(), -1);
    for (int i = 0; i < static_cast<int>(A.Polys.size()); i++) {
        const BoolMeshPolyStruct &P = A.Polys[i];
        int Lo[3], Hi[3];
        if (!Grid.Range(P.Min, P.Max, Lo, Hi))
            continue;
        for (int z = Lo[2]; z <= Hi[2]; z++)
            for (int y = Lo[1]; y <= Hi[1]; y++)
                for (int x = Lo[0]; x <= Hi[0]; x++) {
                    int c = (z * Grid.N[1] + y) * Grid.N[0] + x;
                    for (int n = Grid.Start[c]; n < Grid.Start[c + 1]; n++) {
                        int j = Grid.Items[n];
                        if ((Self && j <= i) || Stamp[j] == i)
                            continue;
                        Stamp[j] = i;
                        const BoolMeshPolyStruct &Q = B.Polys[j];
                        if (BoolBoxesMeet(P.Min, P.Max, Q.Min, Q.Max, Eps))
                            Visit(i, j);
                    }
                }
    }
}

#endif /* BOOL_GRID_H */
