/* Parabolic lines of surfaces: the zero set of the Gaussian curvature,
 * contoured over a grid of the parameter plane, as polylines or as the cut
 * of the surface into its elliptic and hyperbolic pieces.
 *
 * K itself is contoured, not the numerator of its symbolic field: at the
 * knots of a surface that is only C1 in its parameters (the quarter arcs of
 * a rational circle) the numerator jumps by a positive factor, and a
 * parabolic line there is a sign change without a zero of the numerator,
 * while K stays continuous. */
#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/freeform_records.h"
#include "vorn/ip_obj.h"
#include "vorn/symb_lib.h"
#include "vorn/trim_lib.h"
#include "vorn/user_lib.h"

namespace {

/* |Su x Sv| at (u, v). */
double NormalLength(const CagdSrfStruct *Srf, double u, double v)
{
    CagdRType Su[CAGD_MAX_PT_SIZE], Sv[CAGD_MAX_PT_SIZE];
    CagdSrfTangentToData(Srf, u, v, CAGD_CONST_U_DIR, false, Su);
    CagdSrfTangentToData(Srf, u, v, CAGD_CONST_V_DIR, false, Sv);
    const CagdRType *a = Su + 1, *b = Sv + 1; /* Coordinates follow the weight slot. */
    return std::sqrt(std::pow(a[1] * b[2] - a[2] * b[1], 2) + std::pow(a[2] * b[0] - a[0] * b[2], 2) +
                     std::pow(a[0] * b[1] - a[1] * b[0], 2));
}

struct ParabUV {
    double u, v;
};

/* The grid and K at its nodes; K's sign decides the sides (0 counts as   */
/* positive) and each grid edge with a change of sign holds one point of  */
/* the lines, found by bisection.                                          */
class ParabGrid {
public:
    ParabGrid(const CagdSrfStruct *K, double U0, double U1, double V0, double V1, double Step, double NumericTol)
        : K(K), U0(U0), V0(V0), NumericTol(NumericTol)
    {
        Nu = std::max(2, (int)std::ceil((U1 - U0) / Step));
        Nv = std::max(2, (int)std::ceil((V1 - V0) / Step));
        Du = (U1 - U0) / Nu;
        Dv = (V1 - V0) / Nv;
        Vals.resize((size_t)(Nu + 1) * (Nv + 1));
        for (int j = 0; j <= Nv; j++)
            for (int i = 0; i <= Nu; i++)
                Vals[Node(i, j)] = Eval(U(i), V(j));
    }
    int Nu, Nv;
    double U(int i) const { return U0 + i * Du; }
    double V(int j) const { return V0 + j * Dv; }
    bool Pos(int i, int j) const { return !(Vals[Node(i, j)] < 0.0); }
    /* Edges: 0 .. (Nu)(Nv + 1) - 1 along u, then along v. */
    int EdgeU(int i, int j) const { return i + j * Nu; }
    int EdgeV(int i, int j) const { return Nu * (Nv + 1) + i + j * (Nu + 1); }
    /* The point of the lines on an edge that changes sign. */
    ParabUV Crossing(int Edge)
    {
        auto It = Cache.find(Edge);
        if (It != Cache.end())
            return It->second;
        const bool AlongU = Edge < Nu * (Nv + 1);
        const int e = AlongU ? Edge : Edge - Nu * (Nv + 1), w = AlongU ? Nu : Nu + 1;
        const int i = e % w, j = e / w;
        ParabUV a = {U(i), V(j)}, b = AlongU ? ParabUV{U(i + 1), V(j)} : ParabUV{U(i), V(j + 1)};
        double fa = Vals[Node(i, j)];
        for (int k = 0; k < 60; k++) {
            const ParabUV m = {(a.u + b.u) / 2, (a.v + b.v) / 2};
            const double fm = Eval(m.u, m.v);
            if (std::fabs(fm) <= NumericTol || std::hypot(b.u - a.u, b.v - a.v) < 1e-15) {
                a = b = m;
                break;
            }
            if ((fm < 0.0) == (fa < 0.0)) {
                a = m;
                fa = fm;
            } else
                b = m;
        }
        return Cache[Edge] = {(a.u + b.u) / 2, (a.v + b.v) / 2};
    }
    /* The largest |K| at the nodes (NaN where K has no value is skipped). */
    double MaxAbs() const
    {
        double M = 0.0;
        for (double f : Vals)
            if (std::isfinite(f))
                M = std::max(M, std::fabs(f));
        return M;
    }
    double Center(int i, int j) const { return Eval(U0 + (i + 0.5) * Du, V0 + (j + 0.5) * Dv); }

private:
    size_t Node(int i, int j) const { return (size_t)i + (size_t)j * (Nu + 1); }
    double Eval(double u, double v) const
    {
        CagdRType R[CAGD_MAX_PT_SIZE];
        CagdSrfEvalToData(K, u, v, R);
        return CAGD_IS_RATIONAL_PT(K->PType) ? R[1] / R[0] : R[1];
    }
    const CagdSrfStruct *K;
    double U0, V0, Du, Dv, NumericTol;
    std::vector<double> Vals;
    std::map<int, ParabUV> Cache;
};

/* The lines as chains of grid-edge points, each from a boundary edge to  */
/* another or closed (last point the first).                               */
std::vector<std::vector<ParabUV>> TraceLines(ParabGrid &G)
{
    /* Segments of each cell between the edges that change sign, joined  */
    /* at shared edges.                                                   */
    std::map<int, std::vector<int>> Links;
    std::vector<std::pair<int, int>> Segs;
    for (int j = 0; j < G.Nv; j++)
        for (int i = 0; i < G.Nu; i++) {
            /* Corners counter-clockwise from (i, j); edge k joins corner k */
            /* to corner k + 1.                                             */
            const bool P[4] = {G.Pos(i, j), G.Pos(i + 1, j), G.Pos(i + 1, j + 1), G.Pos(i, j + 1)};
            const int E[4] = {G.EdgeU(i, j), G.EdgeV(i + 1, j), G.EdgeU(i, j + 1), G.EdgeV(i, j)};
            std::vector<int> Cut;
            for (int k = 0; k < 4; k++)
                if (P[k] != P[(k + 1) % 4])
                    Cut.push_back(k);
            if (Cut.size() == 2)
                Segs.push_back({E[Cut[0]], E[Cut[1]]});
            else if (Cut.size() == 4) {
                /* A saddle cell: the centre's sign tells which corners     */
                /* the lines keep apart.                                     */
                const bool C = !(G.Center(i, j) < 0.0);
                if (C == P[0]) {
                    Segs.push_back({E[0], E[1]});
                    Segs.push_back({E[2], E[3]});
                } else {
                    Segs.push_back({E[3], E[0]});
                    Segs.push_back({E[1], E[2]});
                }
            }
        }
    for (size_t s = 0; s < Segs.size(); s++) {
        Links[Segs[s].first].push_back((int)s);
        Links[Segs[s].second].push_back((int)s);
    }
    std::vector<bool> Used(Segs.size(), false);
    std::vector<std::vector<ParabUV>> Lines;
    auto Walk = [&](int s, int From) {
        std::vector<ParabUV> L = {G.Crossing(From)};
        int Edge = From;
        while (s >= 0 && !Used[s]) {
            Used[s] = true;
            Edge = Segs[s].first == Edge ? Segs[s].second : Segs[s].first;
            L.push_back(G.Crossing(Edge));
            int Next = -1;
            for (int t : Links[Edge])
                if (!Used[t])
                    Next = t;
            s = Next;
        }
        Lines.push_back(std::move(L));
    };
    /* Open lines from their boundary ends first, then the closed ones.   */
    for (auto &[Edge, Ss] : Links)
        if (Ss.size() == 1 && !Used[Ss[0]])
            Walk(Ss[0], Edge);
    for (size_t s = 0; s < Segs.size(); s++)
        if (!Used[s])
            Walk((int)s, Segs[s].first);
    return Lines;
}

/* The lines as polylines of (u, v, 0), or of S(u, v) when Euclidean. K    */
/* is not defined where the surface is singular (Su x Sv = 0, the poles of */
/* a sphere): the lines are cut where |Su x Sv| falls below 1e-4 of its    */
/* largest value.                                                           */
IPPolygonStruct *ParabolicPolylines(const CagdSrfStruct *Srf, const std::vector<std::vector<ParabUV>> &Lines,
                                    bool Euclidean)
{
    CagdRType U0, U1, V0, V1;
    CagdSrfDomain(Srf, &U0, &U1, &V0, &V1);
    double MaxN = 0.0;
    for (int i = 0; i <= 16; i++)
        for (int j = 0; j <= 16; j++)
            MaxN = std::max(MaxN, NormalLength(Srf, U0 + (U1 - U0) * i / 16, V0 + (V1 - V0) * j / 16));
    IPPolygonStruct *Head = nullptr, **Tail = &Head;
    IPVertexStruct *VHead = nullptr, **VTail = &VHead;
    int Count = 0;
    auto EndRun = [&]() {
        if (Count >= 2) {
            *Tail = IPAllocPolygon(1, VHead, nullptr);
            Tail = &(*Tail)->Pnext;
        } else
            IPFreeVertexList(VHead);
        VHead = nullptr;
        VTail = &VHead;
        Count = 0;
    };
    for (const std::vector<ParabUV> &L : Lines) {
        for (const ParabUV &p : L) {
            if (!(NormalLength(Srf, p.u, p.v) > 1e-4 * MaxN)) {
                EndRun();
                continue;
            }
            IPVertexStruct *V = IPAllocVertex2(nullptr);
            if (Euclidean)
                CagdSrfEvalE3(Srf, p.u, p.v, V->Coord);
            else {
                V->Coord[0] = p.u;
                V->Coord[1] = p.v;
                V->Coord[2] = 0.0;
            }
            *VTail = V;
            VTail = &V->Pnext;
            Count++;
        }
        EndRun();
    }
    return Head;
}

} // namespace

IPObjectStruct *UserSrfParabolicLines(const CagdSrfStruct *Srf, VrnRType StepSize, VrnRType SubdivTol,
                                      VrnRType NumericTol, int Euclidean, int Decompose)
{
    if (Srf == nullptr) {
        VornFatalErrorPrintf("UserSrfParabolicLines: no surface");
        return nullptr;
    }
    if (!(StepSize > 0.0) || !(SubdivTol > 0.0) || !(NumericTol > 0.0)) {
        VornFatalErrorPrintf("UserSrfParabolicLines: the tolerances must be positive (step %g, subdivision %g, "
                             "numeric %g)",
                             StepSize, SubdivTol, NumericTol);
        return nullptr;
    }
    CagdSrfStruct *K = SymbSrfGaussCurvature(Srf, false);
    if (K == nullptr) {
        VornFatalErrorPrintf("UserSrfParabolicLines: no Gaussian curvature field for the surface");
        return nullptr;
    }
    CagdRType U0, U1, V0, V1;
    CagdSrfDomain(Srf, &U0, &U1, &V0, &V1);
    const double Step = std::min(StepSize, SubdivTol) * std::max(U1 - U0, V1 - V0);
    ParabGrid G(K, U0, U1, V0, V1, Step, NumericTol);
    /* K identically zero (a developable surface) against the surface's    */
    /* size.                                                                 */
    CagdBBoxStruct BBox;
    CagdSrfBBox(Srf, &BBox);
    const double Diag = std::hypot(BBox.Max[0] - BBox.Min[0], BBox.Max[1] - BBox.Min[1], BBox.Max[2] - BBox.Min[2]);
    if (!(G.MaxAbs() * Diag * Diag > 1e-9)) {
        CagdSrfFree(K);
        VornFatalErrorPrintf("UserSrfParabolicLines: the Gaussian curvature is zero everywhere on the surface");
        return nullptr;
    }
    const std::vector<std::vector<ParabUV>> Lines = TraceLines(G);
    CagdSrfFree(K);

    IPObjectStruct *Result = nullptr;
    if (Decompose) {
        IPPolygonStruct *UV = ParabolicPolylines(Srf, Lines, false);
        TrimSrfStruct *Pieces = TrimSrfsFromContours(Srf, UV);
        IPFreePolygonList(UV);
        if (Pieces != nullptr)
            Result = IPGenTRIMSRFObject(Pieces);
    } else if (IPPolygonStruct *Pls = ParabolicPolylines(Srf, Lines, Euclidean != 0))
        Result = IPGenPOLYLINEObject(Pls);
    return Result;
}
