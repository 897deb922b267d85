/* Where pairs of triangles of the two operands meet, decided exactly.
 *
 * Every point is named by the lowest features of the two operands it lies
 * on: a vertex, an edge of one crossing an edge of the other, or an edge of
 * one through the face of the other. Exact predicates make every pair that
 * meets at a point name it alike, so a point is made once however many
 * pairs find it, and each triangle receives every point that lies on it. */
#include <algorithm>
#include <map>
#include <tuple>

#include "bool/bool_arrange.h"
#include "bool/bool_local.h"

namespace {

using KeyType = std::tuple<int, int, int, int, int>;

class IntersectClass {
public:
    explicit IntersectClass(BoolArrangementStruct &A) : A(A), P(A.Prep) {}

    void Pair(int ta, int tb);

private:
    BoolArrangementStruct &A;
    const BoolPreparedStruct &P;
    std::map<KeyType, int> Made;
    std::vector<int> Found;

    const BoolTriStruct &Tri(int o, int t) const { return P.Op[o].Tris[t]; }
    const BoolPt &At(int v) const { return P.Vrtcs[v]; }

    BoolCutStruct &Cut(int o, int t)
    {
        int &c = A.CutOf[o][t];
        if (c < 0) {
            c = static_cast<int>(A.Cuts[o].size());
            A.Cuts[o].emplace_back();
            A.Cuts[o].back().Tri = t;
            A.Cuts[o].back().Axis = BoolNormalAxis(At(Tri(o, t).V[0]), At(Tri(o, t).V[1]), At(Tri(o, t).V[2]));
        }
        return A.Cuts[o][c];
    }
    int Axis(int o, int t) { return Cut(o, t).Axis; }

    /* The point where edge p-q of operand o crosses triangle t of the    */
    /* other inside it, DpSign the side of min(p, q).                      */
    int EdgeFace(int o, int p, int q, int t, int DpSign)
    {
        const int Lo = std::min(p, q), Hi = std::max(p, q);
        auto [It, New] = Made.try_emplace(KeyType{0, Lo, Hi, 1 - o, t}, 0);
        if (New) {
            const BoolTriStruct &T = Tri(1 - o, t);
            It->second = A.Points.AddLPI(Lo, Hi, T.V[0], T.V[1], T.V[2], DpSign);
        }
        return It->second;
    }
    /* The crossing of edge p-q of operand o with edge r-s of the other. */
    int EdgeEdge(int o, int p, int q, int r, int s)
    {
        if (o == 1) {
            std::swap(p, r);
            std::swap(q, s);
        }
        const int a = std::min(p, q), b = std::max(p, q), c = std::min(r, s), d = std::max(r, s);
        auto [It, New] = Made.try_emplace(KeyType{1, a, b, c, d}, 0);
        if (New)
            It->second = A.Points.AddLLI(a, b, c, d);
        return It->second;
    }

    bool Inside2D(const int V[3], int Axis, int p) const
    {
        const int s = BoolOrient2D(At(V[0]), At(V[1]), At(V[2]), Axis);
        for (int k = 0; k < 3; k++)
            if (s * BoolOrient2D(At(V[k]), At(V[(k + 1) % 3]), At(p), Axis) < 0)
                return false;
        return true;
    }
    /* Whether x lies on the closed segment p-q, all three collinear. */
    bool Between(int p, int q, int x) const
    {
        for (int k = 0; k < 3; k++)
            if (At(p)[k] != At(q)[k])
                return std::min(At(p)[k], At(q)[k]) <= At(x)[k] && At(x)[k] <= std::max(At(p)[k], At(q)[k]);
        return x == p;
    }

    void EdgeTri(int o, int p, int q, int sp, int sq, int t);
    void EdgeInPlane(int o, int p, int q, int t);
    void Keep(int ta, int tb);
};

/* Edge p-q of operand o against triangle t of the other; sp and sq the   */
/* sides of p and q of t's plane, not both strictly on one side.          */
void IntersectClass::EdgeTri(int o, int p, int q, int sp, int sq, int t)
{
    const int *V = Tri(1 - o, t).V;
    if (sp == 0 && sq == 0) {
        EdgeInPlane(o, p, q, t);
        return;
    }
    if (sp == 0 || sq == 0) {
        const int x = sp == 0 ? p : q;
        if (Inside2D(V, Axis(1 - o, t), x))
            Found.push_back(x);
        return;
    }
    int s[3], Zeros = 0, Pos = 0, Neg = 0;
    for (int k = 0; k < 3; k++) {
        s[k] = BoolOrient3D(At(p), At(q), At(V[k]), At(V[(k + 1) % 3]));
        Zeros += s[k] == 0;
        Pos += s[k] > 0;
        Neg += s[k] < 0;
    }
    if (Pos > 0 && Neg > 0)
        return;
    if (Zeros == 0)
        Found.push_back(EdgeFace(o, p, q, t, p < q ? sp : sq));
    else if (Zeros == 1) {
        const int k = s[0] == 0 ? 0 : s[1] == 0 ? 1 : 2;
        Found.push_back(EdgeEdge(o, p, q, V[k], V[(k + 1) % 3]));
    } else
        /* On two edges' planes: at their common vertex. */
        Found.push_back(s[0] != 0 ? V[2] : s[1] != 0 ? V[0] : V[1]);
}

/* Edge p-q lying in the plane of triangle t: the ends of the piece inside. */
void IntersectClass::EdgeInPlane(int o, int p, int q, int t)
{
    const int *V = Tri(1 - o, t).V;
    const int Ax = Axis(1 - o, t);
    if (Inside2D(V, Ax, p))
        Found.push_back(p);
    if (Inside2D(V, Ax, q))
        Found.push_back(q);
    for (int k = 0; k < 3; k++) {
        const int x = V[k], y = V[(k + 1) % 3];
        const int o1 = BoolOrient2D(At(p), At(q), At(x), Ax), o2 = BoolOrient2D(At(p), At(q), At(y), Ax);
        const int o3 = BoolOrient2D(At(x), At(y), At(p), Ax), o4 = BoolOrient2D(At(x), At(y), At(q), Ax);
        if (o1 * o2 < 0 && o3 * o4 < 0)
            Found.push_back(EdgeEdge(o, p, q, x, y));
        else if (o1 == 0 && Between(p, q, x))
            Found.push_back(x);
    }
}

/* Puts what was found, as points and, when it spans a segment, as a     */
/* constraint, on both triangles.                                          */
void IntersectClass::Keep(int ta, int tb)
{
    std::sort(Found.begin(), Found.end());
    Found.erase(std::unique(Found.begin(), Found.end()), Found.end());
    if (Found.empty())
        return;
    /* Two points are the ends whatever their order; more are ordered     */
    /* along their line.                                                   */
    const BoolPt &a = A.Points.Coord(Found.front()), &b = A.Points.Coord(Found.back());
    const BoolPt Dir{b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    auto Less = [&](int x, int y) { return A.Points.Before(x, y, Dir); };
    const bool Two = Found.size() <= 2;
    const int First = Two ? Found.front() : *std::min_element(Found.begin(), Found.end(), Less),
              Last = Two ? Found.back() : *std::max_element(Found.begin(), Found.end(), Less);
    const int Tris[2] = {ta, tb};
    for (int o = 0; o < 2; o++) {
        BoolCutStruct &C = Cut(o, Tris[o]);
        C.Pts.insert(C.Pts.end(), Found.begin(), Found.end());
        if (First != Last)
            C.Segs.push_back({First, Last, Tris[1 - o]});
    }
}

void IntersectClass::Pair(int ta, int tb)
{
    const int *Va = Tri(0, ta).V, *Vb = Tri(1, tb).V;
    int sa[3], sb[3];
    auto Apart = [](const int s[3]) {
        return (s[0] > 0 && s[1] > 0 && s[2] > 0) || (s[0] < 0 && s[1] < 0 && s[2] < 0);
    };
    for (int k = 0; k < 3; k++)
        sa[k] = BoolOrient3D(At(Vb[0]), At(Vb[1]), At(Vb[2]), At(Va[k]));
    if (Apart(sa))
        return;
    for (int k = 0; k < 3; k++)
        sb[k] = BoolOrient3D(At(Va[0]), At(Va[1]), At(Va[2]), At(Vb[k]));
    if (Apart(sb))
        return;
    if (sa[0] == 0 && sa[1] == 0 && sa[2] == 0) {
        /* Coplanar: the outline of the overlap, edge by edge, on both. */
        bool Met = false;
        for (int o = 0; o < 2; o++)
            for (int k = 0; k < 3; k++) {
                const int *V = o == 0 ? Va : Vb;
                Found.clear();
                EdgeInPlane(o, V[k], V[(k + 1) % 3], o == 0 ? tb : ta);
                Met = Met || !Found.empty();
                Keep(ta, tb);
            }
        if (Met) {
            Cut(0, ta).Coplanar.push_back(tb);
            Cut(1, tb).Coplanar.push_back(ta);
        }
        return;
    }
    Found.clear();
    for (int k = 0; k < 3; k++) {
        const int l = (k + 1) % 3;
        if (sa[k] * sa[l] <= 0)
            EdgeTri(0, Va[k], Va[l], sa[k], sa[l], tb);
        if (sb[k] * sb[l] <= 0)
            EdgeTri(1, Vb[k], Vb[l], sb[k], sb[l], ta);
    }
    Keep(ta, tb);
}

} // namespace

void BoolIntersect(BoolArrangementStruct &A)
{
    for (int o = 0; o < 2; o++) {
        A.CutOf[o].assign(A.Prep.Op[o].Tris.size(), -1);
        A.Cuts[o].clear();
    }
    IntersectClass I(A);
    const BoolOperandStruct &Op0 = A.Prep.Op[0], &Op1 = A.Prep.Op[1];
    /* Boxes of exact coordinates: touching ones meet without a margin. */
    BoolForEachOverlap(
        static_cast<int>(Op0.Tris.size()), [&](int i) { return A.Prep.TriBox(0, i); }, Op0.All,
        static_cast<int>(Op1.Tris.size()), [&](int j) { return A.Prep.TriBox(1, j); }, Op1.All, 0.0, false,
        [&](int i, int j) { I.Pair(i, j); });
}
