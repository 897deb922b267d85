/* A surface composed into a multivariate in trimmed pieces: the surface's
 * domain is split into sub-rectangles along the iso-parametric crossings
 * of the multivariate's knots; in a sub-rectangle still crossed along
 * general curves, the part mapped into each piece of the multivariate is
 * the region where a few scalars (the coordinates' distances to the
 * piece's bounding knots) are not negative. Its boundary is traced: arcs
 * of each scalar's zero curve where the others are positive (the 1-D zero
 * solver), and the parts of the rectangle's edges where all are, chained
 * into closed loops by their ends. */
#include <algorithm>
#include <cmath>

#include "mvar/mvar_compose.h"
#include "mvar/mvar_internal.h"
#include "vorn/bsp_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/freeform_records.h"
#include "vorn/lib_errors.h"
#include "vorn/mvar_lib.h"
#include "vorn/vrn_base.h"

namespace {

using namespace vrn_mvar;
using Arc = std::vector<Point>;

double ScalarAt(const MvarMVStruct *F, double u, double v)
{
    const CagdRType t[2] = {u, v};
    CagdRType R[CAGD_MAX_PT_SIZE];
    return MvarMVEvalToData(F, t, R) != nullptr ? R[1] : HUGE_VAL;
}

double ScaleOf(const MvarMVStruct *F)
{
    double M = 1.0;
    for (int p = 0; p < NumPts(F); p++)
        M = std::max(M, std::fabs(F->Points[1][p]));
    return M;
}

struct Rect {
    double Lo[2], Hi[2];
    double Diag() const { return std::hypot(Hi[0] - Lo[0], Hi[1] - Lo[1]); }
};

/* The parts of the rectangle's boundary where every G is not negative:   */
/* each edge cut at the G's zeros on it, neighbouring admissible parts of  */
/* one edge joined into one straight arc.                                   */
bool EdgeArcs(const std::vector<MVOwn> &G, const Rect &R, std::vector<Arc> &Arcs)
{
    /* Edges counter-clockwise: the fixed direction and its value. */
    const struct {
        int Fixed;
        bool AtHi;
    } Edges[4] = {{1, false}, {0, true}, {1, true}, {0, false}};
    for (const auto &E : Edges) {
        const int Run = 1 - E.Fixed;
        const double Value = E.AtHi ? R.Hi[E.Fixed] : R.Lo[E.Fixed];
        std::vector<double> Cuts = {R.Lo[Run], R.Hi[Run]};
        for (const MVOwn &g : G) {
            MVOwn Edge(MvarMVFromMV(g.get(), Value, E.Fixed));
            if (Edge == nullptr)
                return false;
            if (!IdenticallyZero(Edge.get()) && !UnivariateZeros(Edge.get(), 1e-11 * ScaleOf(Edge.get()), Cuts))
                return false;
        }
        std::sort(Cuts.begin(), Cuts.end());
        const auto PointAt = [&](double t) {
            Point p(2);
            p[E.Fixed] = Value;
            p[Run] = t;
            return p;
        };
        std::vector<std::pair<double, double>> Kept;
        for (size_t i = 0; i + 1 < Cuts.size(); i++) {
            if (Cuts[i + 1] - Cuts[i] <= 1e-12 * R.Diag())
                continue;
            const Point Mid = PointAt(0.5 * (Cuts[i] + Cuts[i + 1]));
            bool In = true;
            for (const MVOwn &g : G)
                In = In && ScalarAt(g.get(), Mid[0], Mid[1]) >= -1e-11 * ScaleOf(g.get());
            if (!In)
                continue;
            if (!Kept.empty() && Kept.back().second == Cuts[i])
                Kept.back().second = Cuts[i + 1];
            else
                Kept.push_back({Cuts[i], Cuts[i + 1]});
        }
        /* Counter-clockwise runs go from Hi to Lo on the top and left. */
        const bool Back = E.Fixed == 1 ? E.AtHi : !E.AtHi;
        if (Back)
            std::reverse(Kept.begin(), Kept.end());
        for (const auto &[a, b] : Kept)
            Arcs.push_back(Back ? Arc{PointAt(b), PointAt(a)} : Arc{PointAt(a), PointAt(b)});
    }
    return true;
}

/* The arcs of G_i = 0 where every other G is positive; closed curves go  */
/* to Loops.                                                               */
bool CurveArcs(const std::vector<MVOwn> &G, const Rect &R, std::vector<Arc> &Arcs, std::vector<Arc> &Loops)
{
    double Scale = 1.0;
    for (const MVOwn &g : G)
        Scale = std::max(Scale, ScaleOf(g.get()));
    for (size_t i = 0; i < G.size(); i++) {
        std::vector<const MvarMVStruct *> MVs = {G[i].get()};
        std::vector<MvarConstraintType> Types = {MVAR_CNSTRNT_ZERO};
        for (size_t j = 0; j < G.size(); j++)
            if (j != i) {
                MVs.push_back(G[j].get());
                Types.push_back(MVAR_CNSTRNT_POSITIVE);
            }
        const MvarZeroPrblmStruct P{
            MVs.data(), static_cast<int>(MVs.size()), Types.data(), 1e-8 * R.Diag(), 1e-10 * Scale, R.Diag() / 128.0};
        MvarPolylineStruct *Polys = MvarMVsZeros1D(&P);
        for (const MvarPolylineStruct *Pl = Polys; Pl != nullptr; Pl = Pl->Pnext) {
            Arc A;
            for (const MvarPtStruct *q = Pl->Pl; q != nullptr; q = q->Pnext)
                A.push_back({q->Pt[0], q->Pt[1]});
            if (A.size() < 2)
                continue;
            const bool Closed = A.size() > 3 && DistInf(A.front(), A.back()) == 0.0;
            (Closed ? Loops : Arcs).push_back(std::move(A));
        }
        MvarPolylineFreeList(Polys);
    }
    return true;
}

/* The arcs joined end to end into closed loops; false when one does not  */
/* close within Tol.                                                        */
bool ChainLoops(std::vector<Arc> Arcs, double Tol, std::vector<Arc> &Loops)
{
    std::vector<bool> Used(Arcs.size(), false);
    for (size_t s = 0; s < Arcs.size(); s++) {
        if (Used[s])
            continue;
        Used[s] = true;
        Arc L = Arcs[s];
        for (;;) {
            if (L.size() > 2 && DistInf(L.back(), L.front()) <= Tol) {
                L.back() = L.front();
                break;
            }
            size_t Best = Arcs.size();
            bool Flip = false;
            double BestD = Tol;
            for (size_t a = 0; a < Arcs.size(); a++) {
                if (Used[a])
                    continue;
                for (bool f : {false, true}) {
                    const double D = DistInf(L.back(), f ? Arcs[a].back() : Arcs[a].front());
                    if (D <= BestD) {
                        BestD = D;
                        Best = a;
                        Flip = f;
                    }
                }
            }
            if (Best == Arcs.size()) {
                if (L.size() > 2 && DistInf(L.back(), L.front()) <= Tol)
                    continue;
                return false;
            }
            Used[Best] = true;
            Arc Next = Arcs[Best];
            if (Flip)
                std::reverse(Next.begin(), Next.end());
            L.insert(L.end(), Next.begin() + 1, Next.end());
        }
        Loops.push_back(std::move(L));
    }
    return true;
}

double LoopArea(const Arc &L)
{
    double A = 0.0;
    for (size_t i = 0; i + 1 < L.size(); i++)
        A += L[i][0] * L[i + 1][1] - L[i + 1][0] * L[i][1];
    return 0.5 * A;
}

/* The loops around {every G >= 0} in the rectangle; none when it has no  */
/* area. False after a report.                                             */
bool RegionLoops(const std::vector<MVOwn> &G, const Rect &R, std::vector<Arc> &Loops)
{
    std::vector<Arc> Arcs, All;
    if (!EdgeArcs(G, R, Arcs) || !CurveArcs(G, R, Arcs, All))
        return false;
    if (!ChainLoops(Arcs, 1e-6 * R.Diag(), All)) {
        VornFatalErrorPrintf("MvarTrimComposeMVSrf: the trimming curves of a piece do not close into loops.\n");
        return false;
    }
    const double MinArea = 1e-14 * R.Diag() * R.Diag();
    for (Arc &L : All)
        if (std::fabs(LoopArea(L)) > MinArea)
            Loops.push_back(std::move(L));
    return true;
}

/* Each loop as a trimming curve of one linear segment through its points. */
TrimCrvStruct *TrimCrvsOf(const std::vector<Arc> &Loops)
{
    TrimCrvStruct *Head = nullptr;
    for (auto L = Loops.rbegin(); L != Loops.rend(); ++L) {
        const int n = static_cast<int>(L->size());
        CagdCrvStruct *UV = BspCrvNew(n, 2, CAGD_PT_E2_TYPE);
        if (UV == nullptr) {
            TrimCrvFreeList(Head);
            return nullptr;
        }
        BspKnotUniformOpen(n, 2, UV->KnotVector);
        for (int i = 0; i < n; i++) {
            UV->Points[1][i] = (*L)[i][0];
            UV->Points[2][i] = (*L)[i][1];
        }
        TrimCrvStruct *C = TrimCrvNew(TrimCrvSegNew(UV, nullptr));
        if (C == nullptr) {
            TrimCrvFreeList(Head);
            return nullptr;
        }
        C->Pnext = Head;
        Head = C;
    }
    return Head;
}

class Pieces {
public:
    ~Pieces() { MvarComposedSrfFreeList(Head); }
    bool Add(CagdSrfStruct *Srf, TrimSrfStruct *TrimSrf)
    {
        if (Srf == nullptr && TrimSrf == nullptr)
            return false;
        auto *P = static_cast<MvarComposedSrfStruct *>(VornMalloc(sizeof(MvarComposedSrfStruct)));
        P->Pnext = nullptr;
        P->IsTrimmed = TrimSrf != nullptr;
        if (TrimSrf != nullptr)
            P->U.TrimSrf = TrimSrf;
        else
            P->U.Srf = Srf;
        *Tail = P;
        Tail = &P->Pnext;
        return true;
    }
    MvarComposedSrfStruct *Release()
    {
        MvarComposedSrfStruct *H = Head;
        Head = nullptr;
        return H;
    }

private:
    MvarComposedSrfStruct *Head = nullptr, **Tail = &Head;
};

CagdSrfStruct *SrfOf(MvarMVStruct *MV)
{
    CagdSrfStruct *S = MV != nullptr ? MvarCnvrtMVToSrf(MV) : nullptr;
    MvarMVFree(MV);
    return S;
}

/* The cells of direction d that the hull of coordinate c of B reaches. */
std::pair<int, int> CellRange(const OuterCells &A, int d, const MvarMVStruct *B, int c)
{
    const bool Rat = CAGD_IS_RATIONAL_PT(B->PType);
    double Lo = HUGE_VAL, Hi = -HUGE_VAL;
    for (int p = 0; p < NumPts(B); p++) {
        const double x = B->Points[c][p] / (Rat ? B->Points[0][p] : 1.0);
        Lo = std::min(Lo, x);
        Hi = std::max(Hi, x);
    }
    return {A.CellAt(d, Lo), A.CellAt(d, Hi)};
}

/* The pieces of one sub-rectangle BR of the surface's domain. */
bool RectPieces(const OuterCells &A, const MvarMVStruct *BR, const std::vector<int> &Coord, const Rect &R, Pieces &Out)
{
    const int m = static_cast<int>(Coord.size());
    std::vector<std::pair<int, int>> Range(m);
    for (int d = 0; d < m; d++)
        Range[d] = CellRange(A, d, BR, Coord[d]);
    std::vector<int> Cell(m);
    for (int d = 0; d < m; d++)
        Cell[d] = Range[d].first;
    for (;;) {
        /* The constraints keeping BR in this cell that it may violate. */
        std::vector<MVOwn> G;
        bool Empty = false;
        for (int d = 0; d < m && !Empty; d++) {
            const std::vector<double> &Br = A.Breaks[d];
            const int Last = static_cast<int>(Br.size()) - 2;
            for (int Side = 0; Side < 2 && !Empty; Side++) {
                if (Side == 0 ? Cell[d] == 0 : Cell[d] == Last)
                    continue; /* The end pieces extend outward. */
                MVOwn g(KnotOffset(BR, Coord[d], Br[Cell[d] + Side], Side == 0 ? 1.0 : -1.0));
                if (g == nullptr)
                    return false;
                const int Sign = ScalarSign(g.get());
                if (Sign < 0)
                    Empty = true;
                else if (Sign == 0)
                    G.push_back(std::move(g));
            }
        }
        if (!Empty) {
            std::vector<Arc> Loops;
            if (!G.empty() && !RegionLoops(G, R, Loops))
                return false;
            if (G.empty() || !Loops.empty()) {
                CagdSrfStruct *S = SrfOf(ComposeCells(A, BR, Coord, &Cell));
                if (S == nullptr)
                    return false;
                if (G.empty()) {
                    if (!Out.Add(S, nullptr))
                        return false;
                } else {
                    TrimCrvStruct *T = TrimCrvsOf(Loops);
                    TrimSrfStruct *TS = T != nullptr ? TrimSrfNew(S, T, true) : nullptr;
                    if (T == nullptr)
                        CagdSrfFree(S);
                    if (!Out.Add(nullptr, TS))
                        return false;
                }
            }
        }
        int d = 0;
        for (; d < m && ++Cell[d] > Range[d].second; d++)
            Cell[d] = Range[d].first;
        if (d == m)
            return true;
    }
}

} // namespace

void MvarComposedSrfFreeList(MvarComposedSrfStruct *List)
{
    while (List != nullptr) {
        MvarComposedSrfStruct *Next = List->Pnext;
        if (List->IsTrimmed)
            TrimSrfFree(List->U.TrimSrf);
        else
            CagdSrfFree(List->U.Srf);
        VornFree(List);
        List = Next;
    }
}

MvarComposedSrfStruct *MvarTrimComposeMVSrf(const MvarMVStruct *MV, const CagdSrfStruct *Srf)
{
    vrn_mvar::MVOwn B(MvarCnvrtSrfToMV(Srf));
    if (B == nullptr)
        return nullptr;
    ComposeInput In;
    if (!ReadComposeInput(MV, B.get(), nullptr, true, In))
        return nullptr;
    const OuterCells &O = In.O;
    const std::vector<int> &Coord = In.Coord;
    const KnotCrossings &X = In.X;
    vrn_mvar::MVOwn Split(RefineAtSplits(In.Bo.get(), X.Splits));
    if (Split == nullptr)
        return nullptr;
    Pieces Out;
    if (X.Other.empty()) { /* One exact surface. */
        if (!Out.Add(SrfOf(ComposeCells(O, Split.get(), Coord, nullptr)), nullptr))
            return nullptr;
        return Out.Release();
    }
    std::vector<double> Cuts[2];
    for (int j = 0; j < 2; j++) {
        CagdRType Min, Max;
        if (!MvarMVDomain(Split.get(), &Min, &Max, j))
            return nullptr;
        Cuts[j] = {Min};
        Cuts[j].insert(Cuts[j].end(), X.Splits[j].begin(), X.Splits[j].end());
        Cuts[j].push_back(Max);
    }
    for (size_t j1 = 0; j1 + 1 < Cuts[1].size(); j1++)
        for (size_t j0 = 0; j0 + 1 < Cuts[0].size(); j0++) {
            const Rect R{{Cuts[0][j0], Cuts[1][j1]}, {Cuts[0][j0 + 1], Cuts[1][j1 + 1]}};
            vrn_mvar::MVOwn Strip(MvarMVRegionFromMV(Split.get(), R.Lo[0], R.Hi[0], 0));
            vrn_mvar::MVOwn BR(Strip != nullptr ? MvarMVRegionFromMV(Strip.get(), R.Lo[1], R.Hi[1], 1) : nullptr);
            if (BR == nullptr || !RectPieces(O, BR.get(), Coord, R, Out))
                return nullptr;
        }
    return Out.Release();
}
