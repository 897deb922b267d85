/* The uniform grid that finds candidate polygon pairs. */
#include <algorithm>
#include <cmath>

#include "bool/bool_local.h"

namespace {

int CellOf(double v, double Min, double Cell, int N)
{
    double c = std::floor((v - Min) / Cell);
    return c < 0 ? 0 : c >= N ? N - 1 : static_cast<int>(c);
}

} // namespace

bool BoolGridStruct::Range(const BoolPt &Lo, const BoolPt &Hi, int CLo[3], int CHi[3]) const
{
    for (int k = 0; k < 3; k++) {
        if (Hi[k] < Min[k] || Lo[k] > Min[k] + N[k] * Cell)
            return false;
        CLo[k] = CellOf(Lo[k], Min[k], Cell, N[k]);
        CHi[k] = CellOf(Hi[k], Min[k], Cell, N[k]);
    }
    return true;
}

void BoolGridBuild(const std::vector<BoolBoxStruct> &Boxes, const BoolBoxStruct &Clip, double Eps, BoolGridStruct &Grid)
{
    const BoolPt &Min = Clip.Lo, &Max = Clip.Hi;
    std::vector<int> Filed;
    double SumExtent = 0;
    for (int i = 0; i < static_cast<int>(Boxes.size()); i++) {
        const BoolBoxStruct &P = Boxes[i];
        if (!BoolBoxesMeet(P, Clip, Eps))
            continue;
        Filed.push_back(i);
        SumExtent += std::max({P.Hi[0] - P.Lo[0], P.Hi[1] - P.Lo[1], P.Hi[2] - P.Lo[2]});
    }
    Grid.Min = Min;
    Grid.Start.clear();
    Grid.Items.clear();
    if (Filed.empty())
        return;

    /* Cells about the size of an average polygon, but no more cells than a */
    /* few per polygon, so sparse or flat inputs do not blow up the grid.    */
    const double Limit = std::max(64.0, 4.0 * static_cast<double>(Filed.size()));
    double MaxExtent = std::max({Max[0] - Min[0], Max[1] - Min[1], Max[2] - Min[2]});
    double Cell = SumExtent / static_cast<double>(Filed.size());
    if (!(Cell > 0))
        Cell = MaxExtent > 0 ? MaxExtent : 1.0;
    auto Count = [&](double c) {
        double n = 1;
        for (int k = 0; k < 3; k++)
            n *= std::max(1.0, std::ceil((Max[k] - Min[k]) / c));
        return n;
    };
    while (Count(Cell) > Limit)
        Cell *= 1.25;
    Grid.Cell = Cell;
    for (int k = 0; k < 3; k++)
        Grid.N[k] = static_cast<int>(std::max(1.0, std::ceil((Max[k] - Min[k]) / Cell)));

    std::size_t NumCells = static_cast<std::size_t>(Grid.N[0]) * Grid.N[1] * Grid.N[2];
    Grid.Start.assign(NumCells + 1, 0);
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
        ForCells(Boxes[i], [&](std::size_t c) { Grid.Start[c + 1]++; });
    for (std::size_t c = 0; c < NumCells; c++)
        Grid.Start[c + 1] += Grid.Start[c];
    Grid.Items.resize(static_cast<std::size_t>(Grid.Start[NumCells]));
    std::vector<int> Fill(Grid.Start.begin(), Grid.Start.end() - 1);
    for (int i : Filed)
        ForCells(Boxes[i], [&](std::size_t c) { Grid.Items[static_cast<std::size_t>(Fill[c]++)] = i; });
}
