/* Cutting a triangle into pieces along the curve segments on it: its points
 * inserted one by one, then each segment made an edge by flipping the edges
 * that cross it, all with exact orientations of the points as the triangle
 * sees them down its normal axis. */
#include <algorithm>
#include <deque>
#include <unordered_map>

#include "bool/bool_arrange.h"
#include "vorn/bool_lib.h"

namespace {

class CutClass {
public:
    /* The triangle a, b, c, seen counter-clockwise down Axis when Sign  */
    /* is 1 (clockwise when -1), uncut.                                   */
    CutClass(const BoolPointsClass &Pts, int Axis, int Sign, int a, int b, int c)
        : Tris{{a, b, c}}, Pts(Pts), Axis(Axis), Sign(Sign), Vrtcs{a, b, c}
    {
    }

    /* Each false return means the points or segments contradict a plane */
    /* cut of one triangle: the other operand crosses itself there.      */
    bool Point(int p);
    bool Segment(int p, int q, int Other);

    std::vector<std::array<int, 3>> Tris;
    std::unordered_map<std::uint64_t, std::vector<int>> Fixed; /* Constrained edges and their triangles. */

private:
    const BoolPointsClass &Pts;
    const int Axis, Sign;
    std::vector<int> Vrtcs;

    int O(int a, int b, int c) const { return Sign * Pts.Orient2D(a, b, c, Axis); }
    bool Crosses(int p, int q, int x, int y) const
    {
        return O(p, q, x) * O(p, q, y) < 0 && O(x, y, p) * O(x, y, q) < 0;
    }
    /* The triangle holding the edge a to b in its order, and its third   */
    /* corner's place; -1 when none.                                      */
    int WithEdge(int a, int b, int *Third) const
    {
        for (int i = 0; i < static_cast<int>(Tris.size()); i++)
            for (int k = 0; k < 3; k++)
                if (Tris[i][k] == a && Tris[i][(k + 1) % 3] == b) {
                    *Third = (k + 2) % 3;
                    return i;
                }
        return -1;
    }
    bool EdgeExists(int p, int q) const
    {
        int Third;
        return WithEdge(p, q, &Third) >= 0 || WithEdge(q, p, &Third) >= 0;
    }
    bool Flip(int x, int y, int *z1, int *z2);
    bool Free(int p, int q, int Other);
};

bool CutClass::Point(int p)
{
    if (std::find(Vrtcs.begin(), Vrtcs.end(), p) != Vrtcs.end())
        return true;
    for (int i = 0; i < static_cast<int>(Tris.size()); i++) {
        const std::array<int, 3> T = Tris[i];
        int s[3] = {0, 0, 0}, Zeros = 0;
        bool Out = false;
        for (int k = 0; k < 3 && !Out; k++) {
            s[k] = O(T[k], T[(k + 1) % 3], p);
            Out = s[k] < 0;
            Zeros += s[k] == 0;
        }
        if (Out)
            continue;
        if (Zeros >= 2)
            return false;
        Vrtcs.push_back(p);
        if (Zeros == 0) {
            Tris[i] = {T[0], T[1], p};
            Tris.push_back({T[1], T[2], p});
            Tris.push_back({T[2], T[0], p});
            return true;
        }
        /* On edge x-y: both triangles beside it split in two. */
        const int k = s[0] == 0 ? 0 : s[1] == 0 ? 1 : 2;
        const int x = T[k], y = T[(k + 1) % 3], z = T[(k + 2) % 3];
        Tris[i] = {x, p, z};
        Tris.push_back({p, y, z});
        int Third, j = WithEdge(y, x, &Third);
        if (j >= 0) {
            const int w = Tris[j][Third];
            Tris[j] = {y, p, w};
            Tris.push_back({p, x, w});
        }
        return true;
    }
    return false;
}

/* Flips edge x-y into z1-z2 when the two triangles beside it form a     */
/* strictly convex quadrilateral; false otherwise.                        */
bool CutClass::Flip(int x, int y, int *z1, int *z2)
{
    int t1 = 0, t2 = 0;
    const int i = WithEdge(x, y, &t1), j = WithEdge(y, x, &t2);
    if (i < 0 || j < 0)
        return false;
    *z1 = Tris[i][t1];
    *z2 = Tris[j][t2];
    if (O(*z1, x, *z2) <= 0 || O(*z2, y, *z1) <= 0)
        return false;
    Tris[i] = {*z1, x, *z2};
    Tris[j] = {*z2, y, *z1};
    return true;
}

/* Makes p-q an edge, when no vertex lies on it between its ends. */
bool CutClass::Free(int p, int q, int Other)
{
    std::deque<std::pair<int, int>> Queue;
    if (!EdgeExists(p, q)) {
        for (const std::array<int, 3> &T : Tris)
            for (int k = 0; k < 3; k++) {
                const int x = T[k], y = T[(k + 1) % 3];
                if (x < y && Crosses(p, q, x, y)) {
                    if (Fixed.count(BoolEdgeKey(x, y)) != 0)
                        return false;
                    Queue.emplace_back(x, y);
                }
            }
        /* Each edge crossing p-q is flipped once its quadrilateral is    */
        /* convex, which one of them always is; the bound stops a loop   */
        /* that contradicting points could make.                          */
        std::size_t Steps = 0, Limit = 16 * (Queue.size() + 4) * (Queue.size() + 4);
        while (!Queue.empty()) {
            if (++Steps > Limit)
                return false;
            auto [x, y] = Queue.front();
            Queue.pop_front();
            int z1, z2;
            if (!Flip(x, y, &z1, &z2))
                Queue.emplace_back(x, y);
            else if (Crosses(p, q, z1, z2))
                Queue.emplace_back(z1, z2);
        }
        if (!EdgeExists(p, q))
            return false;
    }
    std::vector<int> &F = Fixed[BoolEdgeKey(p, q)];
    if (std::find(F.begin(), F.end(), Other) == F.end())
        F.push_back(Other);
    return true;
}

bool CutClass::Segment(int p, int q, int Other)
{
    if (p == q)
        return true;
    const BoolPt &a = Pts.Coord(p), &b = Pts.Coord(q);
    const BoolPt Dir{b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    auto Less = [&](int x, int y) { return Pts.Before(x, y, Dir); };
    std::vector<int> On{p, q};
    for (int r : Vrtcs)
        if (r != p && r != q && O(p, q, r) == 0 && Less(p, r) != Less(q, r))
            On.push_back(r);
    std::sort(On.begin(), On.end(), Less);
    for (std::size_t i = 0; i + 1 < On.size(); i++)
        if (!Free(On[i], On[i + 1], Other))
            return false;
    return true;
}

} // namespace

const std::vector<int> *BoolCutStruct::Curve(int p, int q) const
{
    const std::uint64_t Key = BoolEdgeKey(p, q);
    auto It = std::lower_bound(CurveEdges.begin(), CurveEdges.end(), Key,
                               [](const auto &e, std::uint64_t k) { return e.first < k; });
    return It != CurveEdges.end() && It->first == Key ? &It->second : nullptr;
}

int BoolCutTriangles(BoolArrangementStruct &A)
{
    for (int o = 0; o < 2; o++)
        for (BoolCutStruct &C : A.Cuts[o]) {
            const BoolTriStruct &T = A.Prep.Op[o].Tris[C.Tri];
            const int Sign = BoolOrient2D(A.Prep.Vrtcs[T.V[0]], A.Prep.Vrtcs[T.V[1]], A.Prep.Vrtcs[T.V[2]], C.Axis);
            CutClass Cut(A.Points, C.Axis, Sign, T.V[0], T.V[1], T.V[2]);
            bool Ok = true;
            std::sort(C.Pts.begin(), C.Pts.end());
            C.Pts.erase(std::unique(C.Pts.begin(), C.Pts.end()), C.Pts.end());
            for (std::size_t i = 0; i < C.Pts.size() && Ok; i++)
                Ok = Cut.Point(C.Pts[i]);
            for (std::size_t i = 0; i < C.Segs.size() && Ok; i++)
                Ok = Cut.Segment(C.Segs[i].P, C.Segs[i].Q, C.Segs[i].Other);
            if (!Ok)
                return o == 0 ? BOOL_ERR_SECOND_CROSSES_ITSELF : BOOL_ERR_FIRST_CROSSES_ITSELF;
            C.Pieces.swap(Cut.Tris);
            C.CurveEdges.assign(Cut.Fixed.begin(), Cut.Fixed.end());
            std::sort(C.CurveEdges.begin(), C.CurveEdges.end(),
                      [](const auto &a, const auto &b) { return a.first < b.first; });
        }
    for (int o = 0; o < 2; o++) {
        A.FirstPiece[o].assign(1, 0);
        for (const BoolCutStruct &C : A.Cuts[o])
            A.FirstPiece[o].push_back(A.FirstPiece[o].back() + static_cast<int>(C.Pieces.size()));
    }
    return 0;
}
