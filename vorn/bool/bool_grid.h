/* Axis-parallel boxes, and a uniform grid of cells over a box, each cell
 * listing the items of one set whose boxes reach into it. */
#ifndef BOOL_GRID_H
#define BOOL_GRID_H

#include <algorithm>
#include <cmath>
#include <vector>

#include "bool/bool_points.h"

struct BoolBoxStruct {
    BoolPt Lo{HUGE_VAL, HUGE_VAL, HUGE_VAL}, Hi{-HUGE_VAL, -HUGE_VAL, -HUGE_VAL}; /* Lo > Hi: empty. */

    void Add(const BoolPt &p)
    {
        for (int k = 0; k < 3; k++) {
            Lo[k] = std::min(Lo[k], p[k]);
            Hi[k] = std::max(Hi[k], p[k]);
        }
    }
    void AddBox(const BoolBoxStruct &b)
    {
        Add(b.Lo);
        Add(b.Hi);
    }
};

inline bool BoolBoxesMeet(const BoolBoxStruct &a, const BoolBoxStruct &b, double Eps)
{
    for (int k = 0; k < 3; k++)
        if (a.Lo[k] > b.Hi[k] + Eps || b.Lo[k] > a.Hi[k] + Eps)
            return false;
    return true;
}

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

/* Files the items 0 .. Count - 1 whose boxes Boxes[i], grown by Eps, meet */
/* Clip; the cell size follows the boxes' sizes, with at most a few cells   */
/* per item filed.                                                           */
void BoolGridBuild(const std::vector<BoolBoxStruct> &Boxes, const BoolBoxStruct &Clip, double Eps,
                   BoolGridStruct &Grid);

/* Visits once every pair (i of A, j of B) whose boxes overlap within Eps,   */
/* calling Visit(i, j); with Self (B the same set as A) only pairs i < j.   */
/* AllA and AllB are the sets' whole boxes. A uniform grid over the common  */
/* box keeps this near linear in the sizes.                                  */
template <typename VisitFn>
void BoolForEachOverlap(const std::vector<BoolBoxStruct> &A, const BoolBoxStruct &AllA,
                        const std::vector<BoolBoxStruct> &B, const BoolBoxStruct &AllB, double Eps, bool Self,
                        VisitFn Visit)
{
    BoolBoxStruct Common;
    for (int k = 0; k < 3; k++) {
        Common.Lo[k] = std::max(AllA.Lo[k], AllB.Lo[k]) - Eps;
        Common.Hi[k] = std::min(AllA.Hi[k], AllB.Hi[k]) + Eps;
        if (Common.Lo[k] > Common.Hi[k])
            return;
    }
    BoolGridStruct Grid;
    BoolGridBuild(B, Common, Eps, Grid);
    if (Grid.Items.empty())
        return;
    std::vector<int> Stamp(B.size(), -1);
    for (int i = 0; i < static_cast<int>(A.size()); i++) {
        const BoolBoxStruct &P = A[i];
        int Lo[3], Hi[3];
        if (!Grid.Range(P.Lo, P.Hi, Lo, Hi))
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
                        if (BoolBoxesMeet(P, B[j], Eps))
                            Visit(i, j);
                    }
                }
    }
}

#endif /* BOOL_GRID_H */
