/* Compositions of free-forms in the Bernstein basis. */
#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "symb/symb_poly.h"
#include "vorn/cagd_records.h"
#include "vorn/lib_errors.h"
#include "vorn/symb_curves.h"
#include "vorn/symb_lib.h"
#include "vorn/vrn_base.h"

using namespace vrn_symb;

namespace {

/* The outer free-form as a grid of Bezier pieces, u fastest; curves have */
/* one direction.                                                         */
struct Outer {
    int Dim = 1;
    Breaks B[2] = {{0.0, 1.0}, {0.0, 1.0}};
    bool Periodic[2] = {false, false};
    bool Bezier = false;
    std::vector<RVec> P;
    const RVec &At(int i, int j) const { return P[i + j * (B[0].size() - 1)]; }
};

bool OuterOfCrv(const CagdCrvStruct *Crv, Outer &O)
{
    CagdCrvStruct *Bsp = CrvAsPieces(Crv, O.B[0]);
    if (Bsp == nullptr)
        return false;
    O.Periodic[0] = Crv->Periodic;
    O.Bezier = Crv->GType != CAGD_CBSPLINE_TYPE;
    for (size_t i = 0; i + 1 < O.B[0].size(); i++)
        O.P.push_back(CrvPiece(Bsp, O.B[0][i], O.B[0][i + 1]));
    CagdCrvFree(Bsp);
    return true;
}

bool OuterOfSrf(const CagdSrfStruct *Srf, Outer &O)
{
    CagdSrfStruct *Bsp = SrfAsPieces(Srf, O.B[0], O.B[1]);
    if (Bsp == nullptr)
        return false;
    O.Dim = 2;
    O.Periodic[0] = Srf->UPeriodic;
    O.Periodic[1] = Srf->VPeriodic;
    O.Bezier = Srf->GType != CAGD_SBSPLINE_TYPE;
    for (size_t j = 0; j + 1 < O.B[1].size(); j++)
        for (size_t i = 0; i + 1 < O.B[0].size(); i++)
            O.P.push_back(SrfPiece(Bsp, O.B[0][i], O.B[0][i + 1], O.B[1][j], O.B[1][j + 1]));
    CagdSrfFree(Bsp);
    return true;
}

/* Outer piece S over the box [Lo, Hi] at the inner piece G. With s the   */
/* normalised parameter, a = (U - Lo W) / (Hi - Lo) and b = (Hi W - U) /  */
/* (Hi - Lo) hold s W and (1 - s) W, so the Bernstein basis of degree n   */
/* is Bin(n, i) a^i b^(n - i) / W^n and the common W^n becomes a weight.  */
RVec ComposePiece(const RVec &S, int Dim, const double *Lo, const double *Hi, const RVec &G)
{
    const int n[2] = {S.X[0].Ku - 1, Dim > 1 ? S.X[0].Kv - 1 : 0};
    std::vector<Poly> Basis[2];
    for (int d = 0; d < 2; d++) {
        if (d >= Dim) {
            Basis[d] = {PolyConst(1.0)};
            continue;
        }
        const double h = Hi[d] - Lo[d];
        const Poly a = PolyScale(PolyAdd(G.X[d], G.W, -Lo[d]), 1.0 / h);
        const Poly b = PolyScale(PolyAdd(PolyScale(G.W, Hi[d]), G.X[d], -1.0), 1.0 / h);
        std::vector<Poly> A(1, PolyConst(1.0)), B(1, PolyConst(1.0));
        for (int i = 1; i <= n[d]; i++) {
            A.push_back(PolyMul(A.back(), a));
            B.push_back(PolyMul(B.back(), b));
        }
        double Bin = 1.0;
        for (int i = 0; i <= n[d]; i++) {
            Basis[d].push_back(PolyScale(PolyMul(A[i], B[n[d] - i]), Bin));
            Bin = Bin * (n[d] - i) / (i + 1);
        }
    }
    const Poly *Out[CAGD_MAX_PT_SIZE];
    int NumOut = 0;
    if (S.Rat)
        Out[NumOut++] = &S.W;
    for (const Poly &p : S.X)
        Out[NumOut++] = &p;
    std::vector<Poly> H(NumOut);
    const int Ku = n[0] + 1;
    for (int j = 0; j <= n[1]; j++)
        for (int i = 0; i <= n[0]; i++) {
            const Poly BB = PolyMul(Basis[0][i], Basis[1][j]);
            for (int c = 0; c < NumOut; c++)
                H[c] = i + j == 0 ? PolyScale(BB, Out[c]->C[0]) : PolyAdd(H[c], BB, Out[c]->C[i + j * Ku]);
        }
    RVec r;
    r.Rat = S.Rat || G.Rat;
    if (S.Rat) {
        r.W = H[0];
        r.X.assign(H.begin() + 1, H.end());
    } else {
        r.X = H;
        Poly Wn = PolyConst(1.0);
        for (int i = 0; i < n[0] + n[1]; i++)
            Wn = PolyMul(Wn, G.W);
        r.W = Wn;
    }
    return r;
}

/* The box of the outer piece holding the inner point (u, v), shifted by  */
/* whole periods in periodic directions; false (reported) outside the     */
/* domain elsewhere.                                                      */
bool Locate(const Outer &O, const double *uv, int *Index, double *Lo, double *Hi)
{
    for (int d = 0; d < O.Dim; d++) {
        const Breaks &B = O.B[d];
        const double Min = B.front(), Max = B.back(), Period = Max - Min, Tol = 1e-9 * std::max(1.0, Period);
        double x = uv[d], Shift = 0.0;
        if (O.Periodic[d]) {
            Shift = std::floor((x - Min) / Period) * Period;
            x -= Shift;
        } else if (x < Min - Tol || x > Max + Tol) {
            SymbFatalError(LIB_ERR_PARAM_OUT_DOMAIN);
            return false;
        }
        const int Last = static_cast<int>(B.size()) - 2;
        const int i = static_cast<int>(std::upper_bound(B.begin(), B.end(), x) - B.begin()) - 1;
        Index[d] = std::clamp(i, 0, Last);
        Lo[d] = B[Index[d]] + Shift;
        Hi[d] = B[Index[d] + 1] + Shift;
    }
    return true;
}

/* The inner coordinates (U / W, V / W) of a piece at (s, t). */
void InnerAt(const RVec &G, int Dim, double s, double t, double *uv)
{
    const double w = G.Rat ? PolyEval(G.W, s, t) : 1.0;
    for (int d = 0; d < Dim; d++)
        uv[d] = PolyEval(G.X[d], s, t) / w;
}

/* Interior roots in (0, 1) of a Bernstein polynomial, by subdivision down */
/* to intervals of a single sign change, then bisection.                   */
void BernsteinRoots(std::vector<double> c, double Lo, double Hi, int Depth, std::vector<double> &Roots)
{
    int Changes = 0, Last = 0;
    for (double x : c) {
        const int s = x > 0.0 ? 1 : x < 0.0 ? -1 : 0;
        if (s != 0 && Last != 0 && s != Last)
            Changes++;
        if (s != 0)
            Last = s;
    }
    if (Changes == 0)
        return;
    if (Changes == 1 || Depth > 50) {
        Poly p;
        p.Ku = static_cast<int>(c.size());
        p.C = c;
        double a = 0.0, b = 1.0, fa = PolyEval(p, a);
        for (int it = 0; it < 200 && b - a > 1e-16; it++) {
            const double m = 0.5 * (a + b), fm = PolyEval(p, m);
            if ((fm > 0.0) == (fa > 0.0) && fm != 0.0) {
                a = m;
                fa = fm;
            } else
                b = m;
        }
        Roots.push_back(Lo + (Hi - Lo) * 0.5 * (a + b));
        return;
    }
    Poly p;
    p.Ku = static_cast<int>(c.size());
    p.C = c;
    const double Mid = 0.5 * (Lo + Hi);
    BernsteinRoots(PolyRegion(p, 0.0, 0.5).C, Lo, Mid, Depth + 1, Roots);
    BernsteinRoots(PolyRegion(p, 0.5, 1.0).C, Mid, Hi, Depth + 1, Roots);
}

/* The inner curve's coordinate range over all its pieces (a hull bound). */
void CoordRange(const CagdCrvStruct *Bsp, const Breaks &B, int d, double &Min, double &Max)
{
    Min = 1e300;
    Max = -1e300;
    for (size_t s = 0; s + 1 < B.size(); s++) {
        const RVec G = CrvPiece(Bsp, B[s], B[s + 1]);
        for (int k = 0; k < G.X[d].Ku; k++) {
            const double w = G.Rat ? G.W.C[k] : 1.0, x = G.X[d].C[k] / w;
            if (std::isfinite(x)) {
                Min = std::min(Min, x);
                Max = std::max(Max, x);
            }
        }
    }
}

CagdCrvStruct *ComposeWithCrv(const Outer &O, const CagdCrvStruct *Crv, CagdRType Tol)
{
    Breaks B;
    CagdCrvStruct *Bsp = CrvAsPieces(Crv, B);
    if (Bsp == nullptr)
        return nullptr;
    if (CAGD_NUM_OF_PT_COORD(Bsp->PType) < O.Dim) {
        SymbFatalError(LIB_ERR_WRONG_PT_TYPE);
        CagdCrvFree(Bsp);
        return nullptr;
    }
    /* Cut where the curve crosses a knot line of the outer (its periodic */
    /* copies included).                                                  */
    Breaks Cuts = B;
    const double Drop = std::max(Tol, 1e-12);
    for (int d = 0; d < O.Dim; d++) {
        double Min, Max;
        CoordRange(Bsp, B, d, Min, Max);
        const double Period = O.B[d].back() - O.B[d].front();
        const double k0 = O.Periodic[d] ? std::floor((Min - O.B[d].front()) / Period) : 0.0;
        const double k1 = O.Periodic[d] ? std::ceil((Max - O.B[d].front()) / Period) : 0.0;
        if (!(k1 - k0 <= 100000.0)) {
            SymbFatalError(LIB_ERR_DEGENERATE);
            CagdCrvFree(Bsp);
            return nullptr;
        }
        for (double k = k0; k <= k1; k++)
            for (double Knot : O.B[d]) {
                const double Value = Knot + k * Period;
                if (Value < Min || Value > Max)
                    continue;
                for (size_t s = 0; s + 1 < B.size(); s++) {
                    const RVec G = CrvPiece(Bsp, B[s], B[s + 1]);
                    std::vector<double> Roots;
                    BernsteinRoots(PolyAdd(G.X[d], G.W, -Value).C, B[s], B[s + 1], 0, Roots);
                    for (double r : Roots)
                        if (r - B[s] > Drop * (B.back() - B.front()) && B[s + 1] - r > Drop * (B.back() - B.front()))
                            Cuts.push_back(r);
                }
            }
    }
    Cuts = MergeBreaks(Cuts, {});
    std::vector<RVec> Pieces;
    bool Ok = true;
    for (size_t s = 0; s + 1 < Cuts.size() && Ok; s++) {
        const RVec G = CrvPiece(Bsp, Cuts[s], Cuts[s + 1]);
        double uv[2], Lo[2], Hi[2];
        int Index[2] = {0, 0};
        InnerAt(G, O.Dim, 0.5, 0.0, uv);
        Ok = Locate(O, uv, Index, Lo, Hi);
        if (Ok)
            Pieces.push_back(ComposePiece(O.At(Index[0], Index[1]), O.Dim, Lo, Hi, G));
    }
    const bool Bezier = O.Bezier && Crv->GType != CAGD_CBSPLINE_TYPE && Cuts.size() == 2;
    CagdCrvFree(Bsp);
    return Ok ? CrvFromPieces(Pieces, Cuts, Bezier) : nullptr;
}

/* Surface composition: the inner surface's pieces over a grid of its   */
/* parameters, refined until every piece is composed against one patch   */
/* of the outer surface, exactly or within a tolerance.                  */

/* The largest Bernstein coefficient of a polynomial, in magnitude. */
double MaxAbs(const Poly &p)
{
    double m = 0.0;
    for (double c : p.C)
        m = std::max(m, std::fabs(c));
    return m;
}

/* The univariate polynomial of row j (along s) or column i (along t). */
std::vector<double> RowOf(const Poly &p, int j)
{
    return std::vector<double>(p.C.begin() + static_cast<long>(j) * p.Ku,
                               p.C.begin() + static_cast<long>(j + 1) * p.Ku);
}

std::vector<double> ColOf(const Poly &p, int i)
{
    std::vector<double> c(p.Kv);
    for (int j = 0; j < p.Kv; j++)
        c[j] = p.C[i + static_cast<size_t>(j) * p.Ku];
    return c;
}

double Eval1(const std::vector<double> &c, double x)
{
    Poly p;
    p.Ku = static_cast<int>(c.size());
    p.C = c;
    return PolyEval(p, x);
}

/* The parameters s0 in (0, 1) (Dir 0) or t0 (Dir 1) along whose whole   */
/* iso-line f vanishes: where f's zero set is an iso-line, cutting there  */
/* separates the two sides exactly.                                      */
void IsoZeros(const Poly &f, int Dir, std::vector<double> &Out)
{
    const int Across = Dir == 0 ? f.Kv : f.Ku;
    const double Tol = 1e-10 * std::max(1.0, MaxAbs(f));
    std::vector<double> Roots;
    for (int e : {0, Across - 1})
        BernsteinRoots(Dir == 0 ? RowOf(f, e) : ColOf(f, e), 0.0, 1.0, 0, Roots);
    for (double r : Roots) {
        bool Iso = true;
        for (int k = 0; k < Across && Iso; k++)
            Iso = std::fabs(Eval1(Dir == 0 ? RowOf(f, k) : ColOf(f, k), r)) <= Tol;
        if (Iso)
            Out.push_back(r);
    }
}

/* The smallest Bernstein coefficient of a weight: a lower bound of it. */
double MinCoef(const Poly &p)
{
    return *std::min_element(p.C.begin(), p.C.end());
}

/* A bound of the largest distance between two composed pieces over the */
/* whole piece: their difference's coefficients over the product of the  */
/* weights' lower bounds (infinite where a weight may vanish).           */
double PieceDistance(const RVec &a, const RVec &b)
{
    const double wa = MinCoef(a.W), wb = MinCoef(b.W);
    if (!(wa > 0.0) || !(wb > 0.0))
        return HUGE_VAL;
    /* A polynomial outer gives both the same weight: no products needed. */
    const bool SameW = a.W.Ku == b.W.Ku && a.W.Kv == b.W.Kv && a.W.C == b.W.C;
    double Sq = 0.0;
    for (size_t c = 0; c < a.X.size() && c < b.X.size(); c++) {
        const double d = SameW ? MaxAbs(PolyAdd(a.X[c], b.X[c], -1.0)) / wa
                               : MaxAbs(PolyAdd(PolyMul(a.X[c], b.W), PolyMul(b.X[c], a.W), -1.0)) / (wa * wb);
        Sq += d * d;
    }
    return std::sqrt(Sq);
}

/* The range of the inner piece's coordinate d over its control net. */
void NetRange(const RVec &G, int d, double &Min, double &Max)
{
    Min = HUGE_VAL;
    Max = -HUGE_VAL;
    for (size_t k = 0; k < G.X[d].C.size(); k++) {
        const double x = G.X[d].C[k] / (G.Rat ? G.W.C[k] : 1.0);
        Min = std::min(Min, x);
        Max = std::max(Max, x);
    }
}

/* The outer's knot values of direction d within [Min, Max], periodic    */
/* copies included.                                                      */
std::vector<double> KnotsWithin(const Outer &O, int d, double Min, double Max)
{
    std::vector<double> K;
    const Breaks &B = O.B[d];
    const double Period = B.back() - B.front();
    const double k0 = O.Periodic[d] ? std::floor((Min - B.front()) / Period) : 0.0;
    const double k1 = O.Periodic[d] ? std::ceil((Max - B.front()) / Period) : 0.0;
    for (double k = k0; k <= k1 && k - k0 < 1000.0; k++)
        for (double Knot : B)
            if (Knot + k * Period >= Min && Knot + k * Period <= Max)
                K.push_back(Knot + k * Period);
    return K;
}

/* Cuts of the inner's parameters where its image meets an outer knot    */
/* line along one of its own iso-lines.                                   */
void IsoCuts(const Outer &O, const CagdSrfStruct *Bsp, const Breaks &UB, const Breaks &VB, Breaks &U, Breaks &V)
{
    for (size_t j = 0; j + 1 < VB.size(); j++)
        for (size_t i = 0; i + 1 < UB.size(); i++) {
            const RVec G = SrfPiece(Bsp, UB[i], UB[i + 1], VB[j], VB[j + 1]);
            for (int d = 0; d < 2; d++) {
                double Min, Max;
                NetRange(G, d, Min, Max);
                for (double K : KnotsWithin(O, d, Min, Max)) {
                    const Poly f = PolyAdd(G.X[d], G.W, -K);
                    std::vector<double> s, t;
                    IsoZeros(f, 0, s);
                    IsoZeros(f, 1, t);
                    for (double x : s)
                        U.push_back(UB[i] + x * (UB[i + 1] - UB[i]));
                    for (double y : t)
                        V.push_back(VB[j] + y * (VB[j + 1] - VB[j]));
                }
            }
        }
    U = MergeBreaks(U, {});
    V = MergeBreaks(V, {});
}

/* The patch boxes of one direction the range [Min, Max] reaches: index */
/* and box, periodic copies included.                                    */
struct Span {
    int Index;
    double Lo, Hi;
};

std::vector<Span> SpansWithin(const Outer &O, int d, double Min, double Max)
{
    std::vector<Span> S;
    const Breaks &B = O.B[d];
    const double Period = B.back() - B.front();
    const double k0 = O.Periodic[d] ? std::floor((Min - B.front()) / Period) : 0.0;
    const double k1 = O.Periodic[d] ? std::floor((Max - B.front()) / Period) : 0.0;
    for (double k = k0; k <= k1 && k - k0 < 1000.0; k++)
        for (size_t i = 0; i + 1 < B.size(); i++) {
            const double Lo = B[i] + k * Period, Hi = B[i + 1] + k * Period;
            if (Hi > Min && Lo < Max)
                S.push_back({static_cast<int>(i), Lo, Hi});
        }
    return S;
}

/* How much the inner piece's coordinate d changes along s (Dir 0) or t  */
/* across its net.                                                        */
double NetChange(const RVec &G, int d, int Dir)
{
    const Poly &X = G.X[d];
    double m = 0.0;
    for (int j = 0; j < X.Kv; j++)
        for (int i = 0; i < X.Ku; i++) {
            const int i2 = Dir == 0 ? i + 1 : i, j2 = Dir == 0 ? j : j + 1;
            if (i2 >= X.Ku || j2 >= X.Kv)
                continue;
            const size_t k = i + static_cast<size_t>(j) * X.Ku, k2 = i2 + static_cast<size_t>(j2) * X.Ku;
            const double x = X.C[k] / (G.Rat ? G.W.C[k] : 1.0), x2 = X.C[k2] / (G.Rat ? G.W.C[k2] : 1.0);
            m = std::max(m, std::fabs(x2 - x));
        }
    return m * ((Dir == 0 ? X.Ku : X.Kv) - 1);
}

/* The composition of the inner piece G against the patch holding its    */
/* centre; MaxErr gets a bound of its distance from the true composition  */
/* (zero when G's net lies in that patch, else the largest distance from  */
/* G composed against any other patch its net reaches), and Split the     */
/* parameter directions (bit 0 s, bit 1 t) whose halving narrows the      */
/* crossing best: those along which a crossed coordinate changes most.   */
bool ComposeSrfPiece(const Outer &O, const RVec &G, RVec &Out, double &MaxErr, int &Split)
{
    double uv[2], Lo[2], Hi[2];
    int Index[2];
    InnerAt(G, 2, 0.5, 0.5, uv);
    if (!Locate(O, uv, Index, Lo, Hi))
        return false;
    Out = ComposePiece(O.At(Index[0], Index[1]), 2, Lo, Hi, G);
    MaxErr = 0.0;
    Split = 0;
    std::vector<Span> Spans[2];
    for (int d = 0; d < 2; d++) {
        double Min, Max;
        NetRange(G, d, Min, Max);
        const double Tol = 1e-9 * std::max(1.0, Hi[d] - Lo[d]);
        if (Min < Lo[d] - Tol || Max > Hi[d] + Tol) {
            const double s = NetChange(G, d, 0), t = NetChange(G, d, 1);
            Split |= (s >= 0.5 * t ? 1 : 0) | (t >= 0.5 * s ? 2 : 0);
        }
        Spans[d] = SpansWithin(O, d, Min + Tol, Max - Tol);
    }
    if (Split == 0)
        return true;
    for (const Span &a : Spans[0])
        for (const Span &b : Spans[1]) {
            if (a.Lo == Lo[0] && b.Lo == Lo[1])
                continue;
            const double L[2] = {a.Lo, b.Lo}, H[2] = {a.Hi, b.Hi};
            MaxErr = std::max(MaxErr, PieceDistance(Out, ComposePiece(O.At(a.Index, b.Index), 2, L, H, G)));
        }
    return true;
}

/* The size of the outer surface's control hull (the tolerance's scale). */
double HullSize(const Outer &O)
{
    double Min[3] = {HUGE_VAL, HUGE_VAL, HUGE_VAL}, Max[3] = {-HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
    for (const RVec &P : O.P)
        for (size_t c = 0; c < P.X.size() && c < 3; c++)
            for (size_t k = 0; k < P.X[c].C.size(); k++) {
                const double x = P.X[c].C[k] / (P.Rat ? P.W.C[k] : 1.0);
                Min[c] = std::min(Min[c], x);
                Max[c] = std::max(Max[c], x);
            }
    double Sq = 0.0;
    for (int c = 0; c < 3; c++)
        if (Max[c] >= Min[c])
            Sq += (Max[c] - Min[c]) * (Max[c] - Min[c]);
    return std::max(1.0, std::sqrt(Sq));
}

/* Halves every interval of B whose index Marked holds. */
Breaks Bisected(const Breaks &B, const std::vector<bool> &Marked)
{
    Breaks R;
    for (size_t i = 0; i + 1 < B.size(); i++) {
        R.push_back(B[i]);
        if (Marked[i])
            R.push_back(0.5 * (B[i] + B[i + 1]));
    }
    R.push_back(B.back());
    return R;
}

/* The pieces of one refinement round, cell (i, j) of U x V, and the       */
/* state of the refinement.                                                */
using CellKey = std::array<double, 4>;
struct Cell {
    RVec P;
    double Err = 0.0;
    int Split = 0;
};

struct Refinement {
    std::map<CellKey, Cell> Cells;
    double Errs[2] = {0.0, 0.0}, Sizes[2] = {1.0, 1.0};

    /* Composes every cell of U x V (keeping the cells neither of whose   */
    /* intervals was halved) and marks the intervals to halve; false when */
    /* a piece cannot be composed.                                        */
    bool Round(const Outer &O, const CagdSrfStruct *Bsp, const Breaks &U, const Breaks &V, double Tol,
               std::vector<bool> &MarkU, std::vector<bool> &MarkV, double &MaxErr, double &Coefs)
    {
        std::map<CellKey, Cell> Next;
        MaxErr = Coefs = 0.0;
        for (size_t j = 0; j + 1 < V.size(); j++)
            for (size_t i = 0; i + 1 < U.size(); i++) {
                const CellKey k = {U[i], U[i + 1], V[j], V[j + 1]};
                auto Old = Cells.find(k);
                Cell c;
                if (Old != Cells.end())
                    c = std::move(Old->second);
                else if (!ComposeSrfPiece(O, SrfPiece(Bsp, k[0], k[1], k[2], k[3]), c.P, c.Err, c.Split))
                    return false;
                if (!(c.Err <= Tol)) {
                    MaxErr = std::max(MaxErr, c.Err);
                    MarkU[i] = MarkU[i] || (c.Split & 1) != 0;
                    MarkV[j] = MarkV[j] || (c.Split & 2) != 0;
                }
                Coefs += static_cast<double>(c.P.X[0].C.size());
                Next.emplace(k, std::move(c));
            }
        Cells.swap(Next);
        return true;
    }

    /* Each round at least doubles the pieces along a crossing: past the  */
    /* budget, or when the rate of the last two rounds (the error's fall  */
    /* against the coefficients' growth) says it would pass the budget    */
    /* before the tolerance, the composition is given up.                  */
    bool Hopeless(int Round, double MaxErr, double Coefs, double Tol)
    {
        bool Out = Coefs > SYMB_COMPOSE_SRF_MAX_COEFS / 4;
        if (!Out && Round >= 4 && MaxErr < Errs[0]) {
            const double Fall = std::sqrt(MaxErr / Errs[0]), Growth = std::max(1.0, std::sqrt(Coefs / Sizes[0]));
            const double Rounds = std::ceil(std::log(Tol / MaxErr) / std::log(Fall));
            Out = Coefs * std::pow(Growth, Rounds) > SYMB_COMPOSE_SRF_MAX_COEFS;
        }
        Errs[0] = Errs[1];
        Errs[1] = MaxErr;
        Sizes[0] = Sizes[1];
        Sizes[1] = Coefs;
        return Out;
    }
};

} // namespace

CagdCrvStruct *SymbComposeSrfCrv(const CagdSrfStruct *Srf, const CagdCrvStruct *Crv)
{
    Outer O;
    return OuterOfSrf(Srf, O) ? ComposeWithCrv(O, Crv, 1e-12) : nullptr;
}

CagdCrvStruct *SymbComposePeriodicSrfCrv(const CagdSrfStruct *Srf, const CagdCrvStruct *Crv, CagdRType Tol)
{
    Outer O;
    return OuterOfSrf(Srf, O) ? ComposeWithCrv(O, Crv, Tol) : nullptr;
}

CagdCrvStruct *SymbComposeCrvCrv(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2)
{
    Outer O;
    return OuterOfCrv(Crv1, O) ? ComposeWithCrv(O, Crv2, 1e-12) : nullptr;
}

CagdCrvStruct *SymbComposePeriodicCrvCrv(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2, CagdRType Tol)
{
    Outer O;
    return OuterOfCrv(Crv1, O) ? ComposeWithCrv(O, Crv2, Tol) : nullptr;
}

CagdSrfStruct *SymbComposeSrfSrf(const CagdSrfStruct *Srf1, const CagdSrfStruct *Srf2)
{
    Outer O;
    Breaks UB, VB;
    if (!OuterOfSrf(Srf1, O))
        return nullptr;
    CagdSrfStruct *Bsp = SrfAsPieces(Srf2, UB, VB);
    if (Bsp == nullptr)
        return nullptr;
    if (CAGD_NUM_OF_PT_COORD(Bsp->PType) < 2) {
        SymbFatalError(LIB_ERR_WRONG_PT_TYPE);
        CagdSrfFree(Bsp);
        return nullptr;
    }
    Breaks U = UB, V = VB;
    IsoCuts(O, Bsp, UB, VB, U, V);
    const double Tol = SYMB_COMPOSE_SRF_TOL * HullSize(O);
    Refinement R;
    bool Ok = true;
    for (int Round = 0; Ok; Round++) {
        std::vector<bool> MarkU(U.size() - 1, false), MarkV(V.size() - 1, false);
        double MaxErr, Coefs;
        Ok = R.Round(O, Bsp, U, V, Tol, MarkU, MarkV, MaxErr, Coefs);
        if (!Ok || MaxErr == 0.0)
            break;
        if (R.Hopeless(Round, MaxErr, Coefs, Tol)) {
            VornWarningMsgPrintf("SymbComposeSrfSrf: the inner surface crosses a knot line of the outer one off its "
                                 "iso-lines, and no surface of %d coefficients holds the composition within %g.",
                                 SYMB_COMPOSE_SRF_MAX_COEFS, Tol);
            SymbFatalError(LIB_ERR_NO_SOLUTION);
            Ok = false;
            break;
        }
        U = Bisected(U, MarkU);
        V = Bisected(V, MarkV);
    }
    std::vector<RVec> Pieces;
    for (size_t j = 0; Ok && j + 1 < V.size(); j++)
        for (size_t i = 0; i + 1 < U.size(); i++)
            Pieces.push_back(std::move(R.Cells[{U[i], U[i + 1], V[j], V[j + 1]}].P));
    const bool Bezier = O.Bezier && Srf2->GType != CAGD_SBSPLINE_TYPE;
    CagdSrfFree(Bsp);
    return Ok ? SrfFromPieces(Pieces, U, V, Bezier) : nullptr;
}
