/* Compositions of free-forms in the Bernstein basis. */
#include <algorithm>
#include <cmath>

#include "symb/symb_poly.h"
#include "vorn/cagd_records.h"
#include "vorn/lib_errors.h"
#include "vorn/symb_lib.h"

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
    bool Ok = CAGD_NUM_OF_PT_COORD(Bsp->PType) >= 2;
    if (!Ok)
        SymbFatalError(LIB_ERR_WRONG_PT_TYPE);
    std::vector<RVec> Pieces;
    for (size_t j = 0; j + 1 < VB.size() && Ok; j++)
        for (size_t i = 0; i + 1 < UB.size() && Ok; i++) {
            const RVec G = SrfPiece(Bsp, UB[i], UB[i + 1], VB[j], VB[j + 1]);
            double uv[2], Lo[2], Hi[2];
            int Index[2];
            InnerAt(G, 2, 0.5, 0.5, uv);
            Ok = Locate(O, uv, Index, Lo, Hi);
            /* The piece's net (a hull of it) must stay in that patch. */
            for (int d = 0; d < 2 && Ok; d++) {
                const double Tol = 1e-9 * std::max(1.0, Hi[d] - Lo[d]);
                for (size_t k = 0; k < G.X[d].C.size() && Ok; k++) {
                    const double x = G.X[d].C[k] / (G.Rat ? G.W.C[k] : 1.0);
                    Ok = x >= Lo[d] - Tol && x <= Hi[d] + Tol;
                }
                if (!Ok)
                    SymbFatalError(LIB_ERR_NOT_IMPLEMENTED);
            }
            if (Ok)
                Pieces.push_back(ComposePiece(O.At(Index[0], Index[1]), 2, Lo, Hi, G));
        }
    const bool Bezier = O.Bezier && Srf2->GType != CAGD_SBSPLINE_TYPE;
    CagdSrfFree(Bsp);
    return Ok ? SrfFromPieces(Pieces, UB, VB, Bezier) : nullptr;
}
