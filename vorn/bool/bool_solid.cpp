/* Preparing the operands of the set operations: checking them, welding their
 * vertices onto the grid, cutting their polygons into triangles and finding
 * each triangle's neighbours. */
#include <cmath>
#include <cstring>

#include "bool/bool_local.h"
#include "bool/bool_solid.h"
#include "vorn/ip_obj.h"

namespace {

constexpr double GRID = 1152921504606846976.0; /* 2^60 */

bool Finite(const VrnRType *c)
{
    return std::isfinite(c[0]) && std::isfinite(c[1]) && std::isfinite(c[2]);
}

/* Calls Fn for each vertex of the polygon, linear or circular list. */
template <typename F> void ForVertices(const IPPolygonStruct *Pl, F Fn)
{
    for (const IPVertexStruct *V = Pl->PVertex; V != nullptr; V = V->Pnext == Pl->PVertex ? nullptr : V->Pnext)
        Fn(V);
}

/* Rounds to the nearest integer, ties to even: adding and taking away   */
/* 1.5 * 2^52 leaves no fraction; larger numbers have none.             */
double RoundToInt(double x)
{
    constexpr double Magic = 6755399441055744.0;
    return std::fabs(x) >= 4503599627370496.0 ? x : (x + Magic) - Magic;
}

class PrepareClass {
public:
    /* A closed mesh of triangles has about one vertex per six corners, */
    /* and two more per piece: room for that, so that nothing regrows.    */
    PrepareClass(BoolPreparedStruct &P, double Scale, double Eps, std::size_t Corners)
        : P(P), Scale(Scale), Weld(Eps, Corners / 6 + 1024), Seen(Corners / 6 + 1024)
    {
        SeenAs.reserve(Corners / 6 + 1024);
    }

    void AddOperand(const IPObjectStruct *Obj, BoolOperandStruct &Op);
    void Finish() { P.Vrtcs.swap(Weld.Pts); }

private:
    BoolPreparedStruct &P;
    const double Scale;
    BoolWeldClass Weld;
    std::vector<int> Ids, Ear;
    /* Most vertices repeat others exactly: found by their bits first, */
    /* each key naming the source coordinates it was made for.          */
    BoolHashMapClass Seen;
    VrnLargeVector<std::pair<BoolPt, int>> SeenAs;

    int Vertex(const VrnRType *c)
    {
        const BoolPt Src{c[0], c[1], c[2]};
        std::uint64_t h = 0;
        for (double x : Src) {
            std::uint64_t Bits;
            std::memcpy(&Bits, &x, sizeof(Bits));
            h = BoolHashMapClass::Mix(h ^ Bits);
        }
        bool New;
        int &Slot = Seen.Insert(h >> 1, static_cast<int>(SeenAs.size()), New);
        if (!New && SeenAs[Slot].first == Src)
            return SeenAs[Slot].second;
        BoolPt p;
        for (int k = 0; k < 3; k++)
            p[k] = RoundToInt(c[k] * Scale * GRID) / GRID;
        const int Id = Weld.Node(p);
        if (New)
            SeenAs.emplace_back(Src, Id);
        return Id;
    }
    const BoolPt &At(int v) const { return Weld.Pts[v]; }
    void AddTri(BoolOperandStruct &Op, int a, int b, int c, int Poly)
    {
        BoolTriStruct T{{a, b, c}, Poly};
        Op.Tris.push_back(T);
        for (int v : T.V)
            Op.All.Add(At(v));
    }
    void Triangulate(BoolOperandStruct &Op, int Poly);
};

void PrepareClass::AddOperand(const IPObjectStruct *Obj, BoolOperandStruct &Op)
{
    const IPPolygonStruct *Pls = Obj->U.Pl;
    const std::size_t n = static_cast<std::size_t>(IPPolyListLen(Pls));
    Op.Polys.reserve(n);
    Op.Src.reserve(3 * n);
    Op.Vrtx.reserve(3 * n);
    Op.First.reserve(n + 1);
    Op.PolyTris.reserve(n + 1);
    Op.Tris.reserve(n);
    Op.First.push_back(0);
    Op.PolyTris.push_back(0);
    for (const IPPolygonStruct *Pl = Pls; Pl != nullptr; Pl = Pl->Pnext) {
        Ids.clear();
        const std::size_t Before = Op.Src.size();
        ForVertices(Pl, [&](const IPVertexStruct *V) {
            int Id = Vertex(V->Coord);
            if (!Ids.empty() && Ids.back() == Id)
                return;
            Ids.push_back(Id);
            Op.Src.push_back(V);
        });
        while (Ids.size() > 1 && Ids.back() == Ids.front()) {
            Ids.pop_back();
            Op.Src.pop_back();
        }
        if (Ids.size() < 3) {
            Op.Src.resize(Before);
            continue;
        }
        const int Poly = static_cast<int>(Op.Polys.size());
        Op.Polys.push_back(Pl);
        Op.Vrtx.insert(Op.Vrtx.end(), Ids.begin(), Ids.end());
        Op.First.push_back(static_cast<int>(Op.Vrtx.size()));
        Triangulate(Op, Poly);
        Op.PolyTris.push_back(static_cast<int>(Op.Tris.size()));
    }
}

/* Triangles of the points Ids: a fan when the polygon is strictly convex  */
/* seen along its normal, else clipped ears; collinear points are left in  */
/* the edges, and what has no area is dropped.                              */
void PrepareClass::Triangulate(BoolOperandStruct &Op, int Poly)
{
    const int n = static_cast<int>(Ids.size());
    if (n == 3) {
        if (BoolNormalAxis(At(Ids[0]), At(Ids[1]), At(Ids[2])) >= 0)
            AddTri(Op, Ids[0], Ids[1], Ids[2], Poly);
        return;
    }
    double N[3] = {0, 0, 0};
    for (int i = 0; i < n; i++) {
        const BoolPt &a = At(Ids[i]), &b = At(Ids[(i + 1) % n]);
        N[0] += (a[1] - b[1]) * (a[2] + b[2]);
        N[1] += (a[2] - b[2]) * (a[0] + b[0]);
        N[2] += (a[0] - b[0]) * (a[1] + b[1]);
    }
    int Axis = 0;
    for (int k = 1; k < 3; k++)
        if (std::fabs(N[k]) > std::fabs(N[Axis]))
            Axis = k;
    if (N[Axis] == 0)
        return;
    const int Sign = N[Axis] > 0 ? 1 : -1;
    auto O = [&](int a, int b, int c) { return Sign * BoolOrient2D(At(a), At(b), At(c), Axis); };
    bool Convex = true;
    for (int i = 0; i < n && Convex; i++)
        Convex = O(Ids[(i + n - 1) % n], Ids[i], Ids[(i + 1) % n]) > 0;
    if (Convex) {
        for (int i = 1; i + 1 < n; i++)
            AddTri(Op, Ids[0], Ids[i], Ids[i + 1], Poly);
        return;
    }
    Ear.assign(Ids.begin(), Ids.end());
    while (Ear.size() >= 3) {
        const int m = static_cast<int>(Ear.size());
        int Cut = -1, Flat = -1;
        for (int i = 0; i < m && Cut < 0; i++) {
            const int a = Ear[(i + m - 1) % m], b = Ear[i], c = Ear[(i + 1) % m];
            const int Turn = O(a, b, c);
            if (Turn == 0 && Flat < 0)
                Flat = i;
            if (Turn <= 0)
                continue;
            bool Empty = true;
            for (int j = 0; j < m && Empty; j++) {
                const int v = Ear[j];
                if (v == a || v == b || v == c)
                    continue;
                Empty = !(O(a, b, v) >= 0 && O(b, c, v) >= 0 && O(c, a, v) >= 0);
            }
            if (Empty)
                Cut = i;
        }
        if (Cut >= 0) {
            AddTri(Op, Ear[(Cut + m - 1) % m], Ear[Cut], Ear[(Cut + 1) % m], Poly);
            Ear.erase(Ear.begin() + Cut);
        } else if (Flat >= 0)
            Ear.erase(Ear.begin() + Flat);
        else
            return;
    }
}

/* Pairs each triangle edge with the one edge walked the other way; edges */
/* walked unequally often in the two directions make the operand open.    */
/* The triangles at each vertex are listed first, so that an edge is      */
/* looked for only among the few triangles at its ends.                  */
void Adjacency(BoolOperandStruct &Op, int NumVrtcs)
{
    const int NumTris = static_cast<int>(Op.Tris.size());
    VrnLargeVector<int> Start(static_cast<std::size_t>(NumVrtcs) + 1, 0), At(static_cast<std::size_t>(NumTris) * 3);
    for (const BoolTriStruct &T : Op.Tris)
        for (int v : T.V)
            Start[v + 1]++;
    for (int v = 0; v < NumVrtcs; v++)
        Start[v + 1] += Start[v];
    VrnLargeVector<int> Fill(Start.begin(), Start.end() - 1);
    for (int t = 0; t < NumTris; t++)
        for (int v : Op.Tris[t].V)
            At[Fill[v]++] = t;
    /* The triangles at a that walk a to b, and the last of them. */
    auto Walks = [&](int a, int b, int *Last) {
        int n = 0;
        for (int i = Start[a]; i < Start[a + 1]; i++) {
            const int *V = Op.Tris[At[i]].V;
            for (int k = 0; k < 3; k++)
                if (V[k] == a && V[(k + 1) % 3] == b) {
                    n++;
                    *Last = At[i];
                }
        }
        return n;
    };
    Op.Adj.assign(static_cast<std::size_t>(NumTris) * 3, BOOL_ADJ_OPEN);
    Op.Closed = true;
    for (int t = 0; t < NumTris; t++)
        for (int k = 0; k < 3; k++) {
            const int a = Op.Tris[t].V[k], b = Op.Tris[t].V[(k + 1) % 3];
            int Other = -1, Self = -1;
            const int Back = Walks(b, a, &Other), Forth = Walks(a, b, &Self);
            if (Back != Forth)
                Op.Closed = false;
            if (Back == 1 && Forth == 1)
                Op.Adj[3 * t + k] = Other;
            else if (Back + Forth > 2)
                Op.Adj[3 * t + k] = BOOL_ADJ_MANY;
        }
}

double Volume(const BoolOperandStruct &Op, const VrnLargeVector<BoolPt> &Pts)
{
    double Vol = 0;
    for (const BoolTriStruct &T : Op.Tris) {
        const BoolPt &a = Pts[T.V[0]], &b = Pts[T.V[1]], &c = Pts[T.V[2]];
        Vol += a[0] * (b[1] * c[2] - b[2] * c[1]) + a[1] * (b[2] * c[0] - b[0] * c[2]) +
               a[2] * (b[0] * c[1] - b[1] * c[0]);
    }
    return Vol / 6;
}

} // namespace

double BoolPreparedStruct::Source(double c) const
{
    return std::ldexp(c, Exp);
}

int BoolPrepare(const IPObjectStruct *A, const IPObjectStruct *B, BoolPreparedStruct &P)
{
    const IPObjectStruct *Objs[2] = {A, B};
    for (const IPObjectStruct *Obj : Objs)
        if (Obj == nullptr || !IP_IS_POLY_OBJ(Obj) || !IP_IS_POLYGON_OBJ(Obj))
            return BOOL_ERR_NO_POLY_OBJ;
    double MaxAbs = 0;
    std::size_t Count = 0;
    BoolBoxStruct Box;
    for (int o = 0; o < 2; o++) {
        bool Ok = true;
        for (const IPPolygonStruct *Pl = Objs[o]->U.Pl; Pl != nullptr && Ok; Pl = Pl->Pnext)
            ForVertices(Pl, [&](const IPVertexStruct *V) {
                Ok = Ok && Finite(V->Coord);
                for (int k = 0; k < 3 && Ok; k++)
                    MaxAbs = std::fmax(MaxAbs, std::fabs(V->Coord[k]));
                Box.Add(BoolPt{V->Coord[0], V->Coord[1], V->Coord[2]});
                Count++;
            });
        if (!Ok)
            return o == 0 ? BOOL_ERR_FIRST_NOT_FINITE : BOOL_ERR_SECOND_NOT_FINITE;
    }
    /* Everything within the smallest doubles of the origin has no area. */
    if (!(MaxAbs >= 0x1p-1000))
        return BOOL_ERR_FIRST_EMPTY;
    P.Exp = std::ilogb(MaxAbs) + 1;
    const double Scale = std::ldexp(1.0, -P.Exp);
    double Diag = 0;
    for (int k = 0; k < 3; k++)
        Diag += (Box.Hi[k] - Box.Lo[k]) * Scale * (Box.Hi[k] - Box.Lo[k]) * Scale;
    /* A few grid steps at least, so that cells of the weld stay finite. */
    const double Eps = std::fmax(BoolGetPerturbAmount() * std::sqrt(Diag), 0x1p-58);
    PrepareClass Prep(P, Scale, Eps, Count);
    for (int o = 0; o < 2; o++)
        Prep.AddOperand(Objs[o], P.Op[o]);
    Prep.Finish();
    for (int o = 0; o < 2; o++) {
        BoolOperandStruct &Op = P.Op[o];
        if (Op.Tris.empty())
            return o == 0 ? BOOL_ERR_FIRST_EMPTY : BOOL_ERR_SECOND_EMPTY;
        Adjacency(Op, static_cast<int>(P.Vrtcs.size()));
        Op.Volume = Volume(Op, P.Vrtcs);
    }
    return 0;
}
