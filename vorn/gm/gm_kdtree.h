/* Nearest-point queries among a fixed set of 3D points (a k-d tree built */
/* once, queried many times). Internal to the kernel.                     */
#ifndef VORN_GM_KDTREE_H
#define VORN_GM_KDTREE_H

#include <array>
#include <vector>

namespace vorn_gm {

class KdTree {
public:
    /* The points are copied; an empty set answers -1. */
    explicit KdTree(const std::vector<std::array<double, 3>> &Pts);
    /* The index of a point nearest to Q, and its squared distance. */
    int Nearest(const double Q[3], double *DistSqr = nullptr) const;

private:
    struct Node {
        int Point, Axis, Left, Right;
    };
    std::vector<std::array<double, 3>> Pts;
    std::vector<Node> Nodes;
    int Root = -1;
    int Build(std::vector<int> &Idx, int From, int To);
    void Search(int Node, const double Q[3], int &Best, double &BestD) const;
};

} // namespace vorn_gm

#endif
