/* The uniform grid that finds candidate polygon pairs. */
#include <algorithm>
#include <cmath>

#include "bool/bool_local.h"

namespace {

// Chooses the grid's cell size and maps boxes to cell ranges; BoolGridSize must come first, since
// Range relies on the Min, Cell and N it sets. Clamping happens before the cast, as converting an
// out-of-range double to int is undefined.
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

void BoolGridSize(int Count, double SumExtent, const BoolBoxStruct &Clip, BoolGridStruct &Grid)
{
    const BoolPt &Min = Clip.Lo, &Max = Clip.Hi;
    Grid.Min = Min;
    Grid.Start.clear();
    Grid.Items.clear();
    if (Count == 0)
        return;
    const double Limit = std::max(64.0, 4.0 * static_cast<double>(Count));
    double MaxExtent = std::max({Max[0] - Min[0], Max[1] - Min[1], Max[2] - Min[2]});
    double Cell = SumExtent / static_cast<double>(Count);
    // Reached when every item is a single point.
    if (!(Cell > 0))
        Cell = MaxExtent > 0 ? MaxExtent : 1.0;
    auto Cells = [&](double c) {
        double n = 1;
        for (int k = 0; k < 3; k++)
            n *= std::max(1.0, std::ceil((Max[k] - Min[k]) / c));
        return n;
    };
    // Larger cells mean fewer of them: 100 items allow at most 400 cells, 10 items 64.
    while (Cells(Cell) > Limit)
        Cell *= 1.25;
    Grid.Cell = Cell;
    for (int k = 0; k < 3; k++)
        Grid.N[k] = static_cast<int>(std::max(1.0, std::ceil((Max[k] - Min[k]) / Cell)));
    // One entry more than there are cells, so Start[c + 1] exists for the last cell too.
    Grid.Start.assign(static_cast<std::size_t>(Grid.N[0]) * Grid.N[1] * Grid.N[2] + 1, 0);
}
