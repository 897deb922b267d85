/* A k-d tree over 3D points: median splits along the axis of widest
 * spread, and the usual branch-and-bound nearest-point search. */
#include "gm/gm_kdtree.h"

#include <algorithm>

namespace vorn_gm {

KdTree::KdTree(const std::vector<std::array<double, 3>> &P) : Pts(P)
{
    std::vector<int> Idx(Pts.size());
    for (size_t i = 0; i < Idx.size(); i++)
        Idx[i] = static_cast<int>(i);
    Nodes.reserve(Pts.size());
    Root = Build(Idx, 0, static_cast<int>(Idx.size()));
}

int KdTree::Build(std::vector<int> &Idx, int From, int To)
{
    if (From >= To)
        return -1;
    double Lo[3] = {1e300, 1e300, 1e300}, Hi[3] = {-1e300, -1e300, -1e300};
    for (int i = From; i < To; i++)
        for (int c = 0; c < 3; c++) {
            Lo[c] = std::min(Lo[c], Pts[Idx[i]][c]);
            Hi[c] = std::max(Hi[c], Pts[Idx[i]][c]);
        }
    int Axis = 0;
    for (int c = 1; c < 3; c++)
        if (Hi[c] - Lo[c] > Hi[Axis] - Lo[Axis])
            Axis = c;
    const int Mid = (From + To) / 2;
    std::nth_element(Idx.begin() + From, Idx.begin() + Mid, Idx.begin() + To,
                     [&](int a, int b) { return Pts[a][Axis] < Pts[b][Axis]; });
    const int Self = static_cast<int>(Nodes.size());
    Nodes.push_back({Idx[Mid], Axis, -1, -1});
    const int L = Build(Idx, From, Mid), R = Build(Idx, Mid + 1, To);
    Nodes[Self].Left = L;
    Nodes[Self].Right = R;
    return Self;
}

void KdTree::Search(int N, const double Q[3], int &Best, double &BestD) const
{
    if (N < 0)
        return;
    const Node &Nd = Nodes[N];
    const std::array<double, 3> &P = Pts[Nd.Point];
    const double d = (P[0] - Q[0]) * (P[0] - Q[0]) + (P[1] - Q[1]) * (P[1] - Q[1]) + (P[2] - Q[2]) * (P[2] - Q[2]);
    if (d < BestD) {
        BestD = d;
        Best = Nd.Point;
    }
    /* The near side first; the far one only while the splitting plane is */
    /* closer than the best point so far.                                 */
    const double Off = Q[Nd.Axis] - P[Nd.Axis];
    Search(Off < 0 ? Nd.Left : Nd.Right, Q, Best, BestD);
    if (Off * Off < BestD)
        Search(Off < 0 ? Nd.Right : Nd.Left, Q, Best, BestD);
}

int KdTree::Nearest(const double Q[3], double *DistSqr) const
{
    int Best = -1;
    double BestD = 1e300;
    Search(Root, Q, Best, BestD);
    if (DistSqr != nullptr)
        *DistSqr = BestD;
    return Best;
}

} // namespace vorn_gm
