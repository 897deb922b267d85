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

/* The cell size for filing Count items whose boxes' largest extents add */
/* up to SumExtent, over Clip: about the size of an average item, with at */
/* most a few cells per item, so sparse or flat inputs do not blow up the */
/* grid. Sets Grid's size and clears its cells.                           */
void BoolGridSize(int Count, double SumExtent, const BoolBoxStruct &Clip, BoolGridStruct &Grid);

/* Files the items 0 .. Count - 1 whose boxes BoxOf(i), grown by Eps, meet */
/* Clip.                                                                    */
template <typename BoxFn>
void BoolGridBuild(int Count, BoxFn BoxOf, const BoolBoxStruct &Clip, double Eps, BoolGridStruct &Grid)
{
    std::vector<int> Filed;
    double SumExtent = 0;
    for (int i = 0; i < Count; i++) {
        const BoolBoxStruct P = BoxOf(i);
        if (!BoolBoxesMeet(P, Clip, Eps))
            continue;
        Filed.push_back(i);
        SumExtent += std::max({P.Hi[0] - P.Lo[0], P.Hi[1] - P.Lo[1], P.Hi[2] - P.Lo[2]});
    }
    BoolGridSize(static_cast<int>(Filed.size()), SumExtent, Clip, Grid);
    if (Filed.empty())
        return;
    const std::size_t NumCells = static_cast<std::size_t>(Grid.N[0]) * Grid.N[1] * Grid.N[2];
    auto ForCells = [&](const BoolBoxStruct &P, auto Fn) {
        BoolPt Lo, Hi;
        for (int k = 0; k < 3; k++) {
            Lo[k] = P.Lo[k] - Eps;
            Hi[k] = P.Hi[k] + Eps;
        }
        int CLo[3], CHi[3];
        if (!Grid.Range(Lo, Hi, CLo, CHi))
            return;
        for (int z = CLo[2]; z <= CHi[2]; z++)
            for (int y = CLo[1]; y <= CHi[1]; y++)
                for (int x = CLo[0]; x <= CHi[0]; x++)
                    Fn((static_cast<std::size_t>(z) * Grid.N[1] + y) * Grid.N[0] + x);
    };
    for (int i : Filed)
        ForCells(BoxOf(i), [&](std::size_t c) { Grid.Start[c + 1]++; });
    for (std::size_t c = 0; c < NumCells; c++)
        Grid.Start[c + 1] += Grid.Start[c];
    Grid.Items.resize(static_cast<std::size_t>(Grid.Start[NumCells]));
    std::vector<int> Fill(Grid.Start.begin(), Grid.Start.end() - 1);
    for (int i : Filed)
        ForCells(BoxOf(i), [&](std::size_t c) { Grid.Items[static_cast<std::size_t>(Fill[c]++)] = i; });
}

/* Visits once every pair (i of A, j of B) whose boxes overlap within Eps,   */
/* calling Visit(i, j); with Self (B the same set as A) only pairs i < j.   */
/* The sets hold NumA and NumB items, whose boxes BoxA(i) and BoxB(j) give; */
/* AllA and AllB are the sets' whole boxes. A uniform grid over the common  */
/* box keeps this near linear in the sizes.                                  */
template <typename BoxFnA, typename BoxFnB, typename VisitFn>
void BoolForEachOverlap(int NumA, BoxFnA BoxA, const BoolBoxStruct &AllA, int NumB, BoxFnB BoxB,
                        const BoolBoxStruct &AllB, double Eps, bool Self, VisitFn Visit)
{
    BoolBoxStruct Common;
    for (int k = 0; k < 3; k++) {
        Common.Lo[k] = std::max(AllA.Lo[k], AllB.Lo[k]) - Eps;
        Common.Hi[k] = std::min(AllA.Hi[k], AllB.Hi[k]) + Eps;
        if (Common.Lo[k] > Common.Hi[k])
            return;
    }
    BoolGridStruct Grid;
    BoolGridBuild(NumB, BoxB, Common, Eps, Grid);
    if (Grid.Items.empty())
        return;
    std::vector<int> Stamp(static_cast<std::size_t>(NumB), -1);
    for (int i = 0; i < NumA; i++) {
        const BoolBoxStruct P = BoxA(i);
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
                        if (BoolBoxesMeet(P, BoxB(j), Eps))
                            Visit(i, j);
                    }
                }
    }
}

/* BoolForEachOverlap of boxes held in arrays. */
template <typename VisitFn>
void BoolForEachOverlap(const std::vector<BoolBoxStruct> &A, const BoolBoxStruct &AllA,
                        const std::vector<BoolBoxStruct> &B, const BoolBoxStruct &AllB, double Eps, bool Self,
                        VisitFn Visit)
{
    BoolForEachOverlap(
        static_cast<int>(A.size()), [&](int i) -> const BoolBoxStruct & { return A[i]; }, AllA,
        static_cast<int>(B.size()), [&](int j) -> const BoolBoxStruct & { return B[j]; }, AllB, Eps, Self, Visit);
}

#endif /* BOOL_GRID_H */
