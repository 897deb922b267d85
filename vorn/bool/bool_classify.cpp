/* Classifying an operand's pieces against the other operand.
 *
 * The curve where the operands meet cuts an operand's surface into patches,
 * each wholly on one side of the other operand. A patch on the curve is
 * classified where it leaves the curve: on which side of the other's faces
 * there its pieces lie, decided exactly. A patch that only touches the other
 * operand, or not at all, is classified at one of its vertices: by the exact
 * winding number of a closed other operand, or by the side of the nearest
 * point of an open one. A patch lying on a face of the other is on it, the
 * two facing the same way or each other. */
#include <algorithm>
#include <climits>
#include <cmath>

#include "bool/bool_classify.h"
#include "bool/bool_hash.h"
#include "vorn/bool_lib.h"

namespace {

class ClassifyClass {
public:
    ClassifyClass(const BoolArrangementStruct &A, int o)
        : A(A), Pts(A.Points), X(A.Prep.Op[o]), Y(A.Prep.Op[1 - o]), o(o), NumTris(static_cast<int>(X.Tris.size())),
          PieceEdges(static_cast<std::size_t>(3 * A.FirstPiece[o].back() + 1))
    {
        for (int c = 0; c < static_cast<int>(A.Cuts[o].size()); c++)
            for (int j = 0; j < static_cast<int>(A.Cuts[o][c].Pieces.size()); j++) {
                const int u = NumTris + A.FirstPiece[o][c] + j;
                const std::array<int, 3> &T = A.Cuts[o][c].Pieces[j];
                UnitCut.push_back(c);
                for (int k = 0; k < 3; k++) {
                    bool New;
                    int &v = PieceEdges.Insert(BoolHashMapClass::Pair(T[k], T[(k + 1) % 3]), u, New);
                    if (!New)
                        v = BOOL_ADJ_MANY;
                }
            }
    }

    int Run(bool Coplanar, std::vector<BoolSideType> &Side);

private:
    const BoolArrangementStruct &A;
    const BoolPointsClass &Pts;
    const BoolOperandStruct &X, &Y;
    const int o, NumTris;
    BoolHashMapClass PieceEdges; /* Directed edge of a piece to the piece. */
    std::vector<int> UnitCut; /* The cut of each piece, from NumTris on. */

    const BoolPt &At(int v) const { return A.Prep.Vrtcs[v]; }
    const BoolCutStruct *CutOfUnit(int u) const { return u < NumTris ? nullptr : &A.Cuts[o][UnitCut[u - NumTris]]; }
    std::array<int, 3> Corners(int u) const
    {
        if (u < NumTris)
            return {X.Tris[u].V[0], X.Tris[u].V[1], X.Tris[u].V[2]};
        const int c = UnitCut[u - NumTris];
        return A.Cuts[o][c].Pieces[u - NumTris - A.FirstPiece[o][c]];
    }
    int Neighbour(int u, int k) const;
    int Coplanar(int u) const;
    int LocalSide(int Piece, int k) const;
    int Wedge(const std::vector<int> &Faces, int x) const;
    int Winding(const BoolPt &p, const BoolPt &r, bool *Degenerate) const;
    int FarSide(const std::vector<int> &Units) const;
    int NearestSide(const BoolPt &p) const;
};

/* The unit across edge k of unit u, or -1 where the curve, a border or  */
/* an edge of more than two faces stops the patch.                        */
int ClassifyClass::Neighbour(int u, int k) const
{
    const std::array<int, 3> T = Corners(u);
    const int a = T[k], b = T[(k + 1) % 3];
    const BoolCutStruct *C = CutOfUnit(u);
    if (C != nullptr && C->Curve(a, b) != nullptr)
        return -1;
    int Tri = C != nullptr ? C->Tri : u, Edge = C != nullptr ? -1 : k;
    if (C != nullptr) {
        const int *P = PieceEdges.Find(BoolHashMapClass::Pair(b, a));
        if (P != nullptr)
            return *P;
        for (int e = 0; e < 3; e++)
            if (X.Tris[Tri].V[e] == a && X.Tris[Tri].V[(e + 1) % 3] == b)
                Edge = e;
        if (Edge < 0)
            return -1;
    }
    const int n = X.Adj[3 * Tri + Edge];
    if (n < 0)
        return -1;
    if (A.CutOf[o][n] < 0)
        return n;
    const int *P = PieceEdges.Find(BoolHashMapClass::Pair(b, a));
    return P != nullptr ? *P : -1;
}

/* For a piece lying on a face of the other operand: BOOL_ON_SAME or        */
/* BOOL_ON_OPPOSITE; else -1.                                                */
int ClassifyClass::Coplanar(int u) const
{
    const BoolCutStruct *C = CutOfUnit(u);
    if (C == nullptr || C->Coplanar.empty())
        return -1;
    const std::array<int, 3> T = Corners(u);
    const BoolTriStruct &Own = X.Tris[C->Tri];
    const int Mine = BoolOrient2D(At(Own.V[0]), At(Own.V[1]), At(Own.V[2]), C->Axis);
    for (int f : C->Coplanar) {
        const int *V = Y.Tris[f].V;
        const int Theirs = BoolOrient2D(At(V[0]), At(V[1]), At(V[2]), C->Axis);
        bool In = true;
        for (int k = 0; k < 3 && In; k++)
            for (int p : T)
                In = In && Theirs * Pts.Orient2D(V[k], V[(k + 1) % 3], p, C->Axis) >= 0;
        if (In)
            return Mine == Theirs ? BOOL_ON_SAME : BOOL_ON_OPPOSITE;
    }
    return -1;
}

/* +1 when point x lies behind face f of the other operand, -1 in front, */
/* 0 on its plane.                                                         */
int Behind(const BoolArrangementStruct &A, const BoolOperandStruct &Y, int f, int x)
{
    const int *V = Y.Tris[f].V;
    return -A.Points.Orient3D(A.Prep.Vrtcs[V[0]], A.Prep.Vrtcs[V[1]], A.Prep.Vrtcs[V[2]], x);
}

/* Whether point x, on the line of the faces' common edge a-b continued  */
/* in the plane of face f (third corner w), lies on w's side of the edge. */
int SideInPlane(const BoolArrangementStruct &A, const BoolOperandStruct &Y, int f, int a, int b, int w, int x)
{
    const BoolTriStruct &T = Y.Tris[f];
    const auto &P = A.Prep.Vrtcs;
    const int Axis = BoolNormalAxis(P[T.V[0]], P[T.V[1]], P[T.V[2]]);
    return BoolOrient2D(P[a], P[b], P[w], Axis) * A.Points.Orient2D(a, b, x, Axis);
}

/* Whether point x lies inside the wedge the two faces (of the other     */
/* operand, sharing an edge) enclose: +1 inside, -1 outside, 0 undecided. */
int ClassifyClass::Wedge(const std::vector<int> &Faces, int x) const
{
    if (Faces.size() == 1)
        return Behind(A, Y, Faces[0], x);
    if (Faces.size() != 2)
        return 0;
    /* The common edge a-b, walked a to b by the first face. */
    const int *F1 = Y.Tris[Faces[0]].V, *F2 = Y.Tris[Faces[1]].V;
    int a = -1, b = -1, w1 = -1, w2 = -1;
    for (int k = 0; k < 3; k++) {
        const int p = F1[k], q = F1[(k + 1) % 3];
        for (int j = 0; j < 3; j++)
            if (F2[j] == q && F2[(j + 1) % 3] == p) {
                a = p, b = q, w1 = F1[(k + 2) % 3], w2 = F2[(j + 2) % 3];
            }
    }
    if (a < 0)
        return 0;
    const int s1 = Behind(A, Y, Faces[0], x), s2 = Behind(A, Y, Faces[1], x);
    const int Convex = -BoolOrient3D(At(F1[0]), At(F1[1]), At(F1[2]), At(w2));
    /* x in one face's plane, on the continuation of that face beyond the */
    /* edge: inside exactly when the wedge is wider than a half turn.     */
    if (s1 == 0 || s2 == 0) {
        const bool First = s1 == 0;
        if (SideInPlane(A, Y, Faces[First ? 0 : 1], a, b, First ? w1 : w2, x) >= 0)
            return 0;
        return -Convex;
    }
    if (Convex > 0)
        return s1 > 0 && s2 > 0 ? 1 : -1;
    if (Convex < 0)
        return s1 > 0 || s2 > 0 ? 1 : -1;
    /* Coplanar faces: flat when they lie on the two sides of the edge. */
    if (SideInPlane(A, Y, Faces[0], a, b, w1, w2) < 0 && s1 == s2)
        return s1;
    return 0;
}

/* Where piece u leaves the curve along its edge k: +1 behind the other  */
/* operand's faces there, -1 in front, 0 undecided or not on the curve.   */
int ClassifyClass::LocalSide(int u, int k) const
{
    const BoolCutStruct *C = CutOfUnit(u);
    const std::array<int, 3> T = Corners(u);
    const std::vector<int> *Faces = C != nullptr ? C->Curve(T[k], T[(k + 1) % 3]) : nullptr;
    return Faces != nullptr ? Wedge(*Faces, T[(k + 2) % 3]) : 0;
}

/* The winding number of the other operand's faces about p, counted along */
/* the segment from p to the far point r; Degenerate when the segment     */
/* meets an edge or a vertex, or ends on a face, and INT_MIN when p lies  */
/* on a face.                                                              */
int ClassifyClass::Winding(const BoolPt &p, const BoolPt &r, bool *Degenerate) const
{
    BoolBoxStruct Ray;
    Ray.Add(p);
    Ray.Add(r);
    int w = 0;
    *Degenerate = false;
    for (int f = 0; f < static_cast<int>(Y.Tris.size()); f++) {
        if (!BoolBoxesMeet(Ray, A.Prep.TriBox(1 - o, f), 0))
            continue;
        const int *V = Y.Tris[f].V;
        const int sp = BoolOrient3D(At(V[0]), At(V[1]), At(V[2]), p);
        const int sr = BoolOrient3D(At(V[0]), At(V[1]), At(V[2]), r);
        if (sp * sr > 0)
            continue;
        if (sr == 0) {
            *Degenerate = true;
            return 0;
        }
        int s[3], Pos = 0, Neg = 0;
        for (int k = 0; k < 3; k++) {
            s[k] = BoolOrient3D(p, r, At(V[k]), At(V[(k + 1) % 3]));
            Pos += s[k] > 0;
            Neg += s[k] < 0;
        }
        if (Pos > 0 && Neg > 0)
            continue;
        if (sp == 0) {
            /* The segment leaves the face's plane at p: on the face when */
            /* p lies in it.                                               */
            const int Axis = BoolNormalAxis(At(V[0]), At(V[1]), At(V[2]));
            const int t = BoolOrient2D(At(V[0]), At(V[1]), At(V[2]), Axis);
            bool In = true;
            for (int k = 0; k < 3; k++)
                In = In && t * BoolOrient2D(At(V[k]), At(V[(k + 1) % 3]), p, Axis) >= 0;
            if (In)
                return INT_MIN;
            continue;
        }
        if (Pos + Neg < 3) {
            *Degenerate = true;
            return 0;
        }
        /* Crossing a face from its back to its front on the way out. */
        w += sp > 0 ? -1 : 1;
    }
    return w;
}

/* The side of the other operand's nearest point to p: +1 behind it or    */
/* beyond its border, -1 in front, 0 when p lies on it.                    */
int ClassifyClass::NearestSide(const BoolPt &p) const
{
    double Best = HUGE_VAL;
    BoolPt Normal{0, 0, 0}, Near{0, 0, 0};
    bool Border = false;
    for (int f = 0; f < static_cast<int>(Y.Tris.size()); f++) {
        const int *V = Y.Tris[f].V;
        const BoolPt &a = At(V[0]), &b = At(V[1]), &c = At(V[2]);
        BoolPt u{b[0] - a[0], b[1] - a[1], b[2] - a[2]}, v{c[0] - a[0], c[1] - a[1], c[2] - a[2]};
        BoolPt n{u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
        const double nn = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        if (!(nn > 0))
            continue;
        /* The nearest point of the triangle and the edge it lies on, if  */
        /* any: the nearest of the face's foot and its edges' points.     */
        BoolPt w{p[0] - a[0], p[1] - a[1], p[2] - a[2]};
        double h = (w[0] * n[0] + w[1] * n[1] + w[2] * n[2]) / (nn * nn);
        BoolPt q{p[0] - h * n[0], p[1] - h * n[1], p[2] - h * n[2]};
        auto Area = [&](const BoolPt &x, const BoolPt &y) {
            BoolPt e{y[0] - x[0], y[1] - x[1], y[2] - x[2]}, g{q[0] - x[0], q[1] - x[1], q[2] - x[2]};
            return (e[1] * g[2] - e[2] * g[1]) * n[0] + (e[2] * g[0] - e[0] * g[2]) * n[1] +
                   (e[0] * g[1] - e[1] * g[0]) * n[2];
        };
        int Edge = -1;
        if (!(Area(a, b) >= 0 && Area(b, c) >= 0 && Area(c, a) >= 0)) {
            double d2 = HUGE_VAL;
            for (int k = 0; k < 3; k++) {
                const BoolPt &x = At(V[k]), &y = At(V[(k + 1) % 3]);
                BoolPt e{y[0] - x[0], y[1] - x[1], y[2] - x[2]};
                const double ee = e[0] * e[0] + e[1] * e[1] + e[2] * e[2];
                double s = ((p[0] - x[0]) * e[0] + (p[1] - x[1]) * e[1] + (p[2] - x[2]) * e[2]) / ee;
                s = std::fmin(1.0, std::fmax(0.0, s));
                BoolPt m{x[0] + s * e[0], x[1] + s * e[1], x[2] + s * e[2]};
                const double dm = BoolDist2(m, p);
                if (dm < d2)
                    d2 = dm, q = m, Edge = k;
            }
        }
        const double d2 = BoolDist2(q, p);
        const bool Tie = std::fabs(d2 - Best) <= 1e-12 * (Best + 1e-300);
        if (d2 > Best && !Tie)
            continue;
        if (!Tie) {
            Normal = {0, 0, 0};
            Border = false;
        }
        Best = std::fmin(Best, d2);
        Near = q;
        for (int k = 0; k < 3; k++)
            Normal[k] += n[k] / nn;
        Border = Border || (Edge >= 0 && Y.Adj[3 * f + Edge] == BOOL_ADJ_OPEN);
    }
    if (Border)
        return 1;
    const double s = (p[0] - Near[0]) * Normal[0] + (p[1] - Near[1]) * Normal[1] + (p[2] - Near[2]) * Normal[2];
    return s < 0 ? 1 : s > 0 ? -1 : 0;
}

/* Whether a patch the curve does not decide lies in the other operand's  */
/* region (+1) or not (-1), seen from one of its vertices not on the other */
/* operand (or, failing that, a piece's centre).                           */
int ClassifyClass::FarSide(const std::vector<int> &Units) const
{
    std::vector<BoolPt> Tries;
    for (int u : Units) {
        for (int v : Corners(u))
            if (Pts.IsVertex(v) && Tries.size() < 16)
                Tries.push_back(At(v));
        if (Tries.size() >= 16)
            break;
    }
    const std::array<int, 3> T = Corners(Units[0]);
    BoolPt Centre{0, 0, 0};
    for (int v : T)
        for (int k = 0; k < 3; k++)
            Centre[k] += Pts.Coord(v)[k] / 3;
    Tries.push_back(Centre);
    for (const BoolPt &p : Tries) {
        if (!Y.Closed) {
            /* An open operand's region is the side its faces look to. */
            if (int s = NearestSide(p))
                return -s;
            continue;
        }
        /* Far points in directions of no special relation to the grid. */
        for (int Dir = 1; Dir <= 24; Dir++) {
            const double t = 2.399963229728653 * Dir, z = 1 - (2 * Dir - 1) / 24.0, r = std::sqrt(1 - z * z);
            const BoolPt Far{p[0] + 8 * r * std::cos(t), p[1] + 8 * r * std::sin(t), p[2] + 8 * z};
            bool Degenerate;
            const int w = Winding(p, Far, &Degenerate);
            if (Degenerate)
                continue;
            if (w == INT_MIN)
                break;
            /* Reversed faces enclose the outside: winding 1 at infinity. */
            return w + (Y.Volume < 0 ? 1 : 0) >= 1 ? 1 : -1;
        }
    }
    return -1;
}

int ClassifyClass::Run(bool HandleCoplanar, std::vector<BoolSideType> &Side)
{
    const int n = A.NumUnits(o);
    Side.assign(static_cast<std::size_t>(n), BOOL_OUTSIDE);
    /* A cut triangle is no unit: its pieces are. */
    std::vector<char> Seen(static_cast<std::size_t>(n), 0);
    for (int t = 0; t < NumTris; t++)
        Seen[t] = A.CutOf[o][t] >= 0;
    std::vector<int> Patch, Stack;
    for (int Seed = 0; Seed < n; Seed++) {
        if (Seen[Seed])
            continue;
        Patch.clear();
        Stack.assign(1, Seed);
        Seen[Seed] = 1;
        while (!Stack.empty()) {
            const int u = Stack.back();
            Stack.pop_back();
            Patch.push_back(u);
            for (int k = 0; k < 3; k++) {
                const int v = Neighbour(u, k);
                if (v >= 0 && !Seen[v]) {
                    Seen[v] = 1;
                    Stack.push_back(v);
                }
            }
        }
        BoolSideType S;
        const int On = Coplanar(Patch[0]);
        if (On >= 0)
            S = HandleCoplanar ? static_cast<BoolSideType>(On) : BOOL_OUTSIDE;
        else {
            /* +1 in the other operand's region, -1 not: behind a closed   */
            /* one's faces, in front of an open one's.                      */
            int Vote = 0;
            for (int u : Patch)
                if (u >= NumTris)
                    for (int k = 0; k < 3; k++) {
                        const int s = Y.Closed ? LocalSide(u, k) : -LocalSide(u, k);
                        if (s == 0)
                            continue;
                        if (Vote != 0 && s != Vote)
                            return !Y.Closed ? BOOL_ERR_NOT_DIVIDED
                                   : o == 0  ? BOOL_ERR_SECOND_CROSSES_ITSELF
                                             : BOOL_ERR_FIRST_CROSSES_ITSELF;
                        Vote = s;
                    }
            if (Vote == 0)
                Vote = FarSide(Patch);
            S = Vote > 0 ? BOOL_INSIDE : BOOL_OUTSIDE;
        }
        for (int u : Patch)
            Side[u] = S;
    }
    return 0;
}

} // namespace

int BoolClassify(const BoolArrangementStruct &A, int o, bool Coplanar, std::vector<BoolSideType> &Side)
{
    return ClassifyClass(A, o).Run(Coplanar, Side);
}
