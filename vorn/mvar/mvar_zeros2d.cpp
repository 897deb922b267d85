/* Surfaces of zeros: m = n - 2 equalities in n unknowns. Boxes (in Bezier
 * form) that the coefficient hulls do not exclude are halved down to cells
 * of the step's size. Each cell is cut into the n! simplices of its Kuhn
 * triangulation, which neighbouring cells share face to face. In a simplex
 * the linear interpolant of the equalities vanishes on a convex polygon
 * whose corners lie on the simplex's faces of dimension m; the polygon is
 * clipped by the linear interpolants of the inequalities and cut into
 * triangles, and every vertex is moved onto the zero set (and onto the
 * inequalities it was clipped by) by Newton's least-norm steps. */
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numeric>

#include "mvar/mvar_internal.h"
#include "mvar/mvar_zero_apps.h"
#include "mvar/mvar_zero_internal.h"
#include "vorn/lib_errors.h"
#include "vorn/mvar_lib.h"
#include "vorn/vrn_base.h"

namespace vrn_mvar {

namespace {

/* A corner of a solution polygon: its point, the inequalities' values    */
/* there (linear in the simplex), and the inequalities it was clipped on. */
struct PolyVertex {
    Point t;
    std::vector<double> g;
    unsigned On = 0;
};

using Polygon = std::vector<PolyVertex>;

class SurfaceMesher {
public:
    SurfaceMesher(const ZeroInput &In, const std::vector<BzrLayout> &Lay);
    /* The triangles of one cell, unprojected, appended to Out. */
    void Cell(const BzrBox &B, std::vector<std::array<PolyVertex, 3>> &Out);
    const std::vector<int> &Inequalities() const { return Ineq; }

private:
    const ZeroInput &In;
    const std::vector<BzrLayout> &Lay;
    const int n, m;
    std::vector<int> Eq, Ineq;
    std::vector<double> Sign;
    /* Corner masks of each simplex (a bit per direction, Hi when set), and */
    /* the positions in a simplex of every face of dimension m.             */
    std::vector<std::vector<unsigned>> Simplices;
    std::vector<std::vector<int>> Faces;

    bool FacePoint(const std::vector<unsigned> &S, const std::vector<int> &F, const std::vector<double> &f,
                   const std::vector<double> &g, const BzrBox &B, PolyVertex &V) const;
    void Order(Polygon &P) const;
    void Clip(Polygon &P, int k) const;
};

SurfaceMesher::SurfaceMesher(const ZeroInput &In, const std::vector<BzrLayout> &Lay)
    : In(In), Lay(Lay), n(In.Dim), m(In.Dim - 2)
{
    for (size_t i = 0; i < In.Types.size(); i++)
        if (In.Types[i] == MVAR_CNSTRNT_ZERO)
            Eq.push_back(static_cast<int>(i));
        else {
            Ineq.push_back(static_cast<int>(i));
            Sign.push_back(In.Types[i] == MVAR_CNSTRNT_POSITIVE ? 1.0 : -1.0);
        }
    std::vector<int> Perm(n);
    std::iota(Perm.begin(), Perm.end(), 0);
    do {
        std::vector<unsigned> S = {0};
        for (int d : Perm)
            S.push_back(S.back() | (1u << d));
        Simplices.push_back(S);
    } while (std::next_permutation(Perm.begin(), Perm.end()));
    /* The (m + 1)-subsets of the n + 1 vertices, in increasing order. */
    std::vector<bool> Pick(n + 1, false);
    std::fill(Pick.begin(), Pick.begin() + m + 1, true);
    do {
        std::vector<int> F;
        for (int i = 0; i <= n; i++)
            if (Pick[i])
                F.push_back(i);
        Faces.push_back(F);
    } while (std::prev_permutation(Pick.begin(), Pick.end()));
}

/* Where the interpolant of the equalities vanishes on face F of simplex  */
/* S: barycentric weights l with sum l_i f_j(v_i) = 0 and sum l_i = 1.    */
bool SurfaceMesher::FacePoint(const std::vector<unsigned> &S, const std::vector<int> &F, const std::vector<double> &f,
                              const std::vector<double> &g, const BzrBox &B, PolyVertex &V) const
{
    const int k = m + 1, NumEq = static_cast<int>(Eq.size()), NumIneq = static_cast<int>(Ineq.size());
    std::vector<double> l(1, 1.0);
    if (k > 1) {
        std::vector<double> A(k * k), b(k, 0.0);
        for (int i = 0; i < k; i++) {
            for (int j = 0; j < m; j++)
                A[j * k + i] = f[S[F[i]] * NumEq + j];
            A[m * k + i] = 1.0;
        }
        b[m] = 1.0;
        if (!SolveLinear(A, b, k, l))
            return false;
        for (double &x : l) {
            if (!(x >= -1e-12))
                return false;
            x = std::max(x, 0.0);
        }
        const double Sum = std::accumulate(l.begin(), l.end(), 0.0);
        for (double &x : l)
            x /= Sum;
    }
    V.t.assign(n, 0.0);
    V.g.assign(NumIneq, 0.0);
    for (int i = 0; i < k; i++) {
        const unsigned c = S[F[i]];
        for (int d = 0; d < n; d++)
            V.t[d] += l[i] * ((c >> d) & 1 ? B.Hi[d] : B.Lo[d]);
        for (int q = 0; q < NumIneq; q++)
            V.g[q] += l[i] * g[c * NumIneq + q];
    }
    return true;
}

/* The corners of a convex polygon of a plane in n-space, in turn. */
void SurfaceMesher::Order(Polygon &P) const
{
    Point c(n, 0.0);
    for (const PolyVertex &V : P)
        for (int d = 0; d < n; d++)
            c[d] += V.t[d] / P.size();
    const auto Rel = [&](const PolyVertex &V) {
        Point r(n);
        for (int d = 0; d < n; d++)
            r[d] = V.t[d] - c[d];
        return r;
    };
    const auto Dot = [&](const Point &a, const Point &b) {
        return std::inner_product(a.begin(), a.end(), b.begin(), 0.0);
    };
    /* An orthonormal frame of the plane from the corners themselves. */
    Point e1, e2;
    double Best = 0.0;
    for (const PolyVertex &V : P) {
        const Point r = Rel(V);
        if (Dot(r, r) > Best) {
            Best = Dot(r, r);
            e1 = r;
        }
    }
    if (!(Best > 0.0)) {
        P.clear();
        return;
    }
    for (double &x : e1)
        x /= std::sqrt(Best);
    Best = 0.0;
    for (const PolyVertex &V : P) {
        Point r = Rel(V);
        const double a = Dot(r, e1);
        for (int d = 0; d < n; d++)
            r[d] -= a * e1[d];
        if (Dot(r, r) > Best) {
            Best = Dot(r, r);
            e2 = r;
        }
    }
    /* Corners on one line bound no area. */
    if (!(Best > 1e-24 * Dot(e1, e1))) {
        P.clear();
        return;
    }
    std::vector<std::pair<double, PolyVertex>> Ang;
    for (PolyVertex &V : P) {
        const Point r = Rel(V);
        Ang.emplace_back(std::atan2(Dot(r, e2), Dot(r, e1)), std::move(V));
    }
    std::sort(Ang.begin(), Ang.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    P.clear();
    for (auto &A : Ang)
        P.push_back(std::move(A.second));
}

/* Keeps the part of the polygon where inequality k holds (its linear      */
/* values), the new corners marked as lying on it.                         */
void SurfaceMesher::Clip(Polygon &P, int k) const
{
    Polygon Out;
    for (size_t i = 0; i < P.size(); i++) {
        const PolyVertex &a = P[i], &b = P[(i + 1) % P.size()];
        const double ga = Sign[k] * a.g[k], gb = Sign[k] * b.g[k];
        if (ga >= 0.0)
            Out.push_back(a);
        if ((ga >= 0.0) != (gb >= 0.0)) {
            const double s = ga / (ga - gb);
            PolyVertex c;
            c.t.resize(n);
            c.g.resize(a.g.size());
            for (int d = 0; d < n; d++)
                c.t[d] = a.t[d] + s * (b.t[d] - a.t[d]);
            for (size_t q = 0; q < a.g.size(); q++)
                c.g[q] = a.g[q] + s * (b.g[q] - a.g[q]);
            c.g[k] = 0.0;
            c.On = (a.On & b.On) | (1u << k);
            Out.push_back(std::move(c));
        }
    }
    P = std::move(Out);
}

void SurfaceMesher::Cell(const BzrBox &B, std::vector<std::array<PolyVertex, 3>> &Out)
{
    const unsigned Corners = 1u << n;
    const int NumEq = static_cast<int>(Eq.size()), NumIneq = static_cast<int>(Ineq.size());
    /* The corner values: the corner coefficients of the Bezier forms. */
    std::vector<double> f(Corners * NumEq), g(Corners * NumIneq);
    const auto At = [&](int i, unsigned c) {
        int Idx = 0;
        for (int d = 0; d < n; d++)
            Idx += (c >> d) & 1 ? (Lay[i].Len[d] - 1) * Lay[i].Stride[d] : 0;
        return B.W[i].empty() ? B.F[i][Idx] : B.F[i][Idx] / B.W[i][Idx];
    };
    for (unsigned c = 0; c < Corners; c++) {
        for (int j = 0; j < NumEq; j++)
            f[c * NumEq + j] = At(Eq[j], c);
        for (int q = 0; q < NumIneq; q++)
            g[c * NumIneq + q] = At(Ineq[q], c);
    }
    double Size = 0.0;
    for (int d = 0; d < n; d++)
        Size = std::max(Size, B.Hi[d] - B.Lo[d]);
    for (const std::vector<unsigned> &S : Simplices) {
        bool Skip = false;
        for (int j = 0; j < NumEq && !Skip; j++) {
            double Lo = HUGE_VAL, Hi = -HUGE_VAL;
            for (unsigned c : S) {
                Lo = std::min(Lo, f[c * NumEq + j]);
                Hi = std::max(Hi, f[c * NumEq + j]);
            }
            Skip = Lo > 0.0 || Hi < 0.0;
        }
        for (int q = 0; q < NumIneq && !Skip; q++)
            Skip = std::all_of(S.begin(), S.end(), [&](unsigned c) { return Sign[q] * g[c * NumIneq + q] < 0.0; });
        if (Skip)
            continue;
        Polygon P;
        for (const std::vector<int> &F : Faces) {
            PolyVertex V;
            if (!FacePoint(S, F, f, g, B, V))
                continue;
            /* A corner on a lower face is found on each face around it. */
            const bool Dup =
                std::any_of(P.begin(), P.end(), [&](const PolyVertex &W) { return DistInf(W.t, V.t) <= 1e-12 * Size; });
            if (!Dup)
                P.push_back(std::move(V));
        }
        if (P.size() < 3)
            continue;
        Order(P);
        for (int q = 0; q < NumIneq && P.size() >= 3; q++)
            Clip(P, q);
        for (size_t i = 1; i + 1 < P.size(); i++)
            Out.push_back({P[0], P[i], P[i + 1]});
    }
}

/* Shifts every equality of the root boxes by a small constant of its own */
/* (its coefficients by that much, of its weights when rational). A zero  */
/* set that runs along faces of the cells or of their simplices, as those */
/* of linear constraints with dyadic or diagonal positions do, would be   */
/* found in the cells or simplices on both sides; the shifted one runs    */
/* through one of them, and its vertices are moved onto the exact zero    */
/* set afterwards.                                                          */
void ShiftEqualities(const ZeroInput &In, std::vector<BzrBox> &Boxes)
{
    for (size_t i = 0, j = 0; i < In.Types.size(); i++) {
        if (In.Types[i] != MVAR_CNSTRNT_ZERO)
            continue;
        double Scale = 0.0;
        for (const BzrBox &B : Boxes)
            for (size_t c = 0; c < B.F[i].size(); c++)
                Scale = std::max(Scale, std::fabs(B.W[i].empty() ? B.F[i][c] : B.F[i][c] / B.W[i][c]));
        const double Shift = 1e-10 * Scale * (1.0 + 0.318 * static_cast<double>(j++));
        for (BzrBox &B : Boxes)
            for (size_t c = 0; c < B.F[i].size(); c++)
                B.F[i][c] += B.W[i].empty() ? Shift : Shift * B.W[i][c];
    }
}

/* Moves t onto the zero sets of Active inside the domain by least-norm    */
/* Newton steps, coordinates on the domain's boundary kept there; false   */
/* when it does not converge.                                              */
bool ProjectOnZeros(const std::vector<const ZeroField *> &Active, const ZeroInput &In, Point &t)
{
    const int n = In.Dim, k = static_cast<int>(Active.size());
    if (k == 0)
        return true;
    std::vector<bool> Fixed(n);
    for (int d = 0; d < n; d++) {
        const double Eps = 1e-12 * (In.Hi[d] - In.Lo[d]);
        Fixed[d] = t[d] <= In.Lo[d] + Eps || t[d] >= In.Hi[d] - Eps;
        if (Fixed[d])
            t[d] = t[d] <= In.Lo[d] + Eps ? In.Lo[d] : In.Hi[d];
    }
    std::vector<double> J(k * n), F(k), JJ(k * k), y;
    for (int Iter = 0; Iter < 50; Iter++) {
        double FMax = 0.0;
        for (int i = 0; i < k; i++) {
            F[i] = Active[i]->Gradient(t.data(), &J[i * n]);
            FMax = std::max(FMax, std::fabs(F[i]));
            for (int d = 0; d < n; d++)
                J[i * n + d] = Fixed[d] ? 0.0 : J[i * n + d];
        }
        if (!std::isfinite(FMax))
            return false;
        for (int i = 0; i < k; i++)
            for (int j = 0; j < k; j++)
                JJ[i * k + j] = std::inner_product(&J[i * n], &J[i * n] + n, &J[j * n], 0.0);
        if (!SolveLinear(JJ, F, k, y))
            return false;
        double Step = 0.0;
        for (int d = 0; d < n; d++) {
            double dx = 0.0;
            for (int i = 0; i < k; i++)
                dx -= J[i * n + d] * y[i];
            t[d] = std::clamp(t[d] + dx, In.Lo[d], In.Hi[d]);
            Step = std::max(Step, std::fabs(dx));
        }
        if (FMax < In.NumTol && Step < In.NumTol)
            break;
    }
    return std::all_of(Active.begin(), Active.end(),
                       [&](const ZeroField *Z) { return std::fabs(Z->Value(t.data())) < In.NumTol; });
}

MvarTriangleStruct *TriangleOf(const std::array<Point, 3> &T)
{
    MvarTriangleStruct *Tr = static_cast<MvarTriangleStruct *>(VornMalloc(sizeof(MvarTriangleStruct)));
    Tr->Pnext = nullptr;
    Tr->Attr = nullptr;
    Tr->Dim = static_cast<int>(T[0].size());
    for (int k = 0; k < 3; k++) {
        Tr->Vrtcs[k] = static_cast<CagdRType *>(VornMalloc(sizeof(CagdRType) * Tr->Dim));
        std::copy(T[k].begin(), T[k].end(), Tr->Vrtcs[k]);
    }
    return Tr;
}

/* Welds the corners of the triangles within Tol into one (the first in  */
/* lexicographic order), so neighbouring triangles share them and the     */
/* slivers that the shift leaves where the zero set meets cell corners    */
/* fall away; returns the distinct corners, in lexicographic order.        */
std::vector<Point> Weld(std::vector<std::array<Point, 3>> &Trs, double Tol)
{
    std::vector<Point *> All;
    for (auto &T : Trs)
        for (Point &p : T)
            All.push_back(&p);
    std::sort(All.begin(), All.end(), [](const Point *a, const Point *b) { return LexLess(*a, *b); });
    /* Sorted by the first coordinate first, the corners near p are among  */
    /* the last ones kept within Tol of it in that coordinate.             */
    std::vector<Point> Kept;
    for (Point *p : All) {
        auto q = Kept.rbegin();
        while (q != Kept.rend() && (*q)[0] >= (*p)[0] - Tol && DistInf(*p, *q) > Tol)
            ++q;
        if (q != Kept.rend() && (*q)[0] >= (*p)[0] - Tol)
            *p = *q;
        else
            Kept.push_back(*p);
    }
    Trs.erase(
        std::remove_if(Trs.begin(), Trs.end(),
                       [](const std::array<Point, 3> &T) { return T[0] == T[1] || T[1] == T[2] || T[2] == T[0]; }),
        Trs.end());
    return Kept;
}

/* The solution in the form the settings ask for: the triangles, their    */
/* outlines as closed polylines, or their distinct corners.                 */
MvarZeroSolutionStruct *SolutionOf(const std::vector<std::array<Point, 3>> &Trs, const std::vector<Point> &Corners)
{
    MvarZeroSolutionStruct *Sol = static_cast<MvarZeroSolutionStruct *>(VornMalloc(sizeof(MvarZeroSolutionStruct)));
    Sol->Pts = nullptr;
    Sol->Polys = nullptr;
    Sol->Trs = nullptr;
    if (Zeros2DCornersOnly()) {
        Sol->Kind = MVAR_ZER_SLTN_POINTS;
        Sol->Pts = PtsOf(Corners);
        return Sol;
    }
    if (Zeros2DPolylines()) {
        Sol->Kind = MVAR_ZER_SLTN_POLYLINES;
        MvarPolylineStruct **Tail = &Sol->Polys;
        for (const auto &T : Trs) {
            *Tail = static_cast<MvarPolylineStruct *>(VornMalloc(sizeof(MvarPolylineStruct)));
            (*Tail)->Pnext = nullptr;
            (*Tail)->Attr = nullptr;
            (*Tail)->Pl = PtsOf({T[0], T[1], T[2], T[0]});
            Tail = &(*Tail)->Pnext;
        }
        return Sol;
    }
    Sol->Kind = MVAR_ZER_SLTN_TRIANGLES;
    MvarTriangleStruct **Tail = &Sol->Trs;
    for (const auto &T : Trs) {
        *Tail = TriangleOf(T);
        Tail = &(*Tail)->Pnext;
    }
    return Sol;
}

} // namespace

} // namespace vrn_mvar

MvarZeroSolutionStruct *MvarMVsZeros2D(const MvarZeroPrblmStruct *Problem)
{
    using namespace vrn_mvar;
    ZeroInput In;
    if (!ReadZeroProblem(Problem, 2, In))
        return nullptr;
    if (In.Dim > MVAR_ZERO_2D_MAX_DIM) {
        VornFatalErrorPrintf("Zero solver: surfaces of zeros are solved in at most %d unknowns, not %d.\n",
                             MVAR_ZERO_2D_MAX_DIM, In.Dim);
        return nullptr;
    }
    if (!(In.Step > 0.0)) {
        MvarFatalError(LIB_ERR_PARAM_OUT_DOMAIN);
        return nullptr;
    }
    std::vector<ZeroField> Fields;
    Fields.reserve(In.MVs.size());
    for (const MvarMVStruct *MV : In.MVs) {
        Fields.emplace_back(MV);
        if (Fields.back().MV() == nullptr)
            return nullptr;
    }
    std::vector<BzrLayout> Lay;
    std::vector<BzrBox> Stack;
    if (!BzrRootBoxes(Fields, In, Lay, Stack))
        return nullptr;
    ShiftEqualities(In, Stack);
    SurfaceMesher Mesher(In, Lay);
    std::vector<std::array<PolyVertex, 3>> Raw;
    long Boxes = 0;
    bool Stopped = false;
    while (!Stack.empty()) {
        BzrBox B = std::move(Stack.back());
        Stack.pop_back();
        if (++Boxes > MVAR_ZERO_MAX_BOXES) {
            Stopped = true;
            break;
        }
        if (BzrExcluded(B, Lay, In))
            continue;
        int Dir = 0;
        for (int d = 1; d < In.Dim; d++)
            if (B.Hi[d] - B.Lo[d] > B.Hi[Dir] - B.Lo[Dir])
                Dir = d;
        if (B.Hi[Dir] - B.Lo[Dir] <= In.Step) {
            Mesher.Cell(B, Raw);
            continue;
        }
        BzrBox First, Second;
        BzrHalve(B, Lay, Dir, First, Second);
        Stack.push_back(std::move(Second));
        Stack.push_back(std::move(First));
    }
    if (Stopped)
        VornFatalErrorPrintf("Zero solver: stopped after %d boxes; the triangles found so far are returned (raise "
                             "the step).\n",
                             MVAR_ZERO_MAX_BOXES);

    /* Every vertex onto the equalities and the inequalities it was clipped */
    /* on; a corner shared by several triangles of a cell is moved once.   */
    const std::vector<int> &Ineq = Mesher.Inequalities();
    std::vector<const ZeroField *> Eq;
    for (size_t i = 0; i < Fields.size(); i++)
        if (In.Types[i] == MVAR_CNSTRNT_ZERO)
            Eq.push_back(&Fields[i]);
    std::map<std::pair<Point, unsigned>, std::pair<bool, Point>> Moved;
    const auto Project = [&](const PolyVertex &V, Point &t) {
        auto [It, New] = Moved.try_emplace({V.t, V.On});
        if (New) {
            std::vector<const ZeroField *> Active = Eq;
            for (size_t q = 0; q < Ineq.size(); q++)
                if ((V.On >> q) & 1)
                    Active.push_back(&Fields[Ineq[q]]);
            Point p = V.t;
            bool Ok = ProjectOnZeros(Active, In, p);
            for (size_t q = 0; q < Ineq.size() && Ok; q++)
                Ok = ((V.On >> q) & 1) ||
                     Fields[Ineq[q]].Value(p.data()) * (In.Types[Ineq[q]] == MVAR_CNSTRNT_POSITIVE ? 1.0 : -1.0) >
                         -In.NumTol;
            It->second = {Ok, p};
        }
        t = It->second.second;
        return It->second.first;
    };
    std::vector<std::array<Point, 3>> Trs;
    for (const auto &T : Raw) {
        std::array<Point, 3> P;
        if (Project(T[0], P[0]) && Project(T[1], P[1]) && Project(T[2], P[2]))
            Trs.push_back(std::move(P));
    }
    const std::vector<Point> Corners = Weld(Trs, 1e-6 * In.Step);
    return SolutionOf(Trs, Corners);
}
