#include <algorithm>
#include <cmath>

#include "fit/fit_internal.h"
#include "vorn/bsp_lib.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/lib_errors.h"

namespace vorn_fit {

static CagdRType Dist(const CagdRType *a, const CagdRType *b)
{
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

std::vector<CagdRType> ChordParams(const std::vector<CagdRType> &E3, CagdParametrizationType ParamType, bool Closed)
{
    const int n = (int)(E3.size() / 3), Segs = Closed ? n : n - 1;
    std::vector<CagdRType> d(std::max(Segs, 0));
    for (int i = 0; i < Segs; i++)
        d[i] = Dist(&E3[3 * i], &E3[3 * ((i + 1) % n)]);
    std::vector<CagdRType> Len(d.size(), 1.0);
    for (int i = 0; i < Segs; i++) {
        switch (ParamType) {
        case CAGD_CENTRIPETAL_PARAM: Len[i] = std::sqrt(d[i]); break;
        case CAGD_CHORD_LEN_PARAM: Len[i] = d[i]; break;
        case CAGD_NIELSON_FOLEY_PARAM: {
            /* Turning angles at both ends of the chord widen it. */
            auto Turn = [&](int j) -> CagdRType {
                if (!Closed && (j <= 0 || j >= n - 1))
                    return 0.0;
                const CagdRType *p = &E3[3 * ((j + n - 1) % n)], *q = &E3[3 * (j % n)], *r = &E3[3 * ((j + 1) % n)];
                CagdRType a = Dist(p, q), b = Dist(q, r), c = 0.0;
                if (a <= 0.0 || b <= 0.0)
                    return 0.0;
                for (int k = 0; k < 3; k++)
                    c += (q[k] - p[k]) * (r[k] - q[k]);
                return std::min(std::acos(std::max(-1.0, std::min(1.0, c / (a * b)))), M_PI / 2.0);
            };
            CagdRType dPrev = (i > 0 || Closed) ? d[(i + Segs - 1) % Segs] : 0.0,
                      dNext = (i + 1 < Segs || Closed) ? d[(i + 1) % Segs] : 0.0, f = 1.0;
            if (dPrev + d[i] > 0.0)
                f += 1.5 * Turn(i) * dPrev / (dPrev + d[i]);
            if (d[i] + dNext > 0.0)
                f += 1.5 * Turn(i + 1) * dNext / (d[i] + dNext);
            Len[i] = d[i] * f;
            break;
        }
        default: break;
        }
    }
    std::vector<CagdRType> t(Segs + 1, 0.0);
    for (int i = 0; i < Segs; i++)
        t[i + 1] = t[i] + Len[i];
    if (!(t.back() > 0.0))
        for (int i = 0; i <= Segs; i++)
            t[i] = i;
    const CagdRType Total = Segs > 0 ? t.back() : 1.0;
    for (CagdRType &v : t)
        v /= Total;
    return t;
}

std::vector<CagdRType> FitKnots(const std::vector<CagdRType> &Params, int Len, int Order)
{
    const int n = (int)Params.size();
    std::vector<CagdRType> KV(Len + Order);
    for (int k = 0; k < Order; k++) {
        KV[k] = 0.0;
        KV[Len + k] = 1.0;
    }
    const int Spans = Len - Order + 1;
    if (n != Len && n >= 2 * Spans) {
        /* Two or more parameters a span: knots spread evenly over them. */
        const CagdRType d = (CagdRType)n / Spans;
        for (int j = 1; j < Spans; j++) {
            const int i = std::min((int)(j * d), n - 1);
            const CagdRType a = j * d - i;
            KV[Order - 1 + j] = (1.0 - a) * Params[i - 1] + a * Params[i];
        }
        return KV;
    }
    /* Fewer: Len of the parameters, evenly spread from the first to the   */
    /* last (all of them for an interpolant), and the knots averaged from  */
    /* those. The averages place each of them strictly inside its basis    */
    /* function's support, so the fit is never worse posed than the        */
    /* interpolation at them, however near its size comes to the points.   */
    auto Picked = [&](int k) { return Params[Len > 1 ? ((long long)2 * k * (n - 1) + Len - 1) / (2 * (Len - 1)) : 0]; };
    for (int j = 1; j < Spans; j++) {
        CagdRType v = 0.0;
        for (int i = j; i < j + Order - 1; i++)
            v += Picked(i);
        KV[Order - 1 + j] = Order > 1 ? v / (Order - 1) : Picked(j);
    }
    return KV;
}

std::vector<CagdRType> SampleParams(const CagdRType *KV, int Length, int Order, CagdRType TMin, CagdRType TMax,
                                    bool Nodal, int MinCount)
{
    std::vector<CagdRType> Base;
    if (Nodal && KV != NULL) {
        CagdRType *Nodes = BspKnotNodes(KV, Length + Order, Order);
        if (Nodes != NULL) {
            for (int i = 0; i < Length; i++)
                if (Base.empty() || Nodes[i] > Base.back())
                    Base.push_back(std::max(TMin, std::min(TMax, Nodes[i])));
            VornFree(Nodes);
        }
    }
    if (Base.size() < 2)
        Base = {TMin, TMax};
    const int Gaps = (int)Base.size() - 1, Cut = std::max(1, (int)std::ceil((CagdRType)(MinCount - 1) / Gaps));
    std::vector<CagdRType> T;
    for (int g = 0; g < Gaps; g++)
        for (int k = 0; k < Cut; k++)
            T.push_back(Base[g] + (Base[g + 1] - Base[g]) * k / Cut);
    T.push_back(Base.back());
    return T;
}

void GridChordParams(const std::vector<CagdRType> &Grid, int R, int L, CagdParametrizationType ParamType,
                     std::vector<CagdRType> &UParams, std::vector<CagdRType> &VParams)
{
    VParams.assign(L, 0.0);
    UParams.assign(R, 0.0);
    for (int r = 0; r < R; r++) {
        std::vector<CagdRType> Row(Grid.begin() + 3 * (size_t)r * L, Grid.begin() + 3 * (size_t)(r + 1) * L),
            t = ChordParams(Row, ParamType, false);
        for (int j = 0; j < L; j++)
            VParams[j] += t[j] / R;
    }
    for (int j = 0; j < L; j++) {
        std::vector<CagdRType> Col;
        for (int r = 0; r < R; r++)
            Col.insert(Col.end(), &Grid[3 * (j + (size_t)r * L)], &Grid[3 * (j + (size_t)r * L)] + 3);
        std::vector<CagdRType> t = ChordParams(Col, ParamType, false);
        for (int r = 0; r < R; r++)
            UParams[r] += t[r] / L;
    }
}

bool SolveLstSqr(const std::vector<CagdRType> &KV, int Len, int Order, bool Periodic,
                 const std::vector<CagdRType> &Params, const Samples &S, bool FixEnds, std::vector<CagdRType> &Coeffs)
{
    const int n = S.Count(), D = S.D, KVLen = (int)KV.size();
    if (n < Len || Len < 1 || Order < 1 || Order > CAGD_MAX_BSP_ORDER || (int)Params.size() < n) {
        CagdFatalError(CAGD_ERR_PT_OR_LEN_MISMATCH);
        return false;
    }
    FixEnds = FixEnds && !Periodic && Len >= 2;
    const int First = FixEnds ? 1 : 0, Unknowns = FixEnds ? Len - 2 : Len;
    Coeffs.assign((size_t)Len * D, 0.0);
    if (FixEnds)
        for (int c = 0; c < D; c++) {
            Coeffs[c] = S.Row(0)[c];
            Coeffs[(size_t)(Len - 1) * D + c] = S.Row(n - 1)[c];
        }
    if (Unknowns == 0)
        return true;
    /* Each row has at most Order non-zeros (the basis is local): the system */
    /* is banded, with Order - 1 wrapped border columns for periodic bases, */
    /* and a Givens QR of its rows solves it in time linear in the points.   */
    const int Border = Periodic ? std::min(Order - 1, Unknowns) : 0;
    vorn_fit::BandedQR QR(Unknowns, Order, Border, D);
    std::vector<CagdRType> Band(Order), Bord(Border), Rhs(D);
    CagdRType Basis[CAGD_MAX_BSP_ORDER];
    for (int i = 0; i < n; i++) {
        int F;
        BspBasisFuncEval(KV.data(), KVLen, Order, Params[i], Basis, &F);
        for (int c = 0; c < D; c++)
            Rhs[c] = S.Row(i)[c];
        std::fill(Band.begin(), Band.end(), 0.0);
        std::fill(Bord.begin(), Bord.end(), 0.0);
        int BandStart = -1;
        for (int j = 0; j < Order; j++) {
            const int Col = Periodic ? (F + j) % Len : F + j;
            if (FixEnds && (Col == 0 || Col == Len - 1)) {
                for (int c = 0; c < D; c++)
                    Rhs[c] -= Basis[j] * Coeffs[(size_t)Col * D + c];
                continue;
            }
            const int u = Col - First;
            if (u < 0 || u >= Unknowns)
                continue;
            /* Periodic: the first Order - 1 unknowns are the border. */
            if (u < Border) {
                Bord[u] += Basis[j];
                continue;
            }
            const int b = u - Border;
            if (BandStart < 0)
                BandStart = b;
            Band[b - BandStart] += Basis[j];
        }
        QR.AddRow(BandStart < 0 ? 0 : BandStart, Band.data(), Bord.data(), Rhs.data());
    }
    std::vector<CagdRType> X;
    if (!QR.Solve(X)) {
        CagdFatalError(CAGD_ERR_NO_SOLUTION);
        return false;
    }
    /* Back from the solver's order (band first, border last). */
    for (int u = 0; u < Unknowns; u++) {
        const int Pos = u < Border ? Unknowns - Border + u : u - Border;
        for (int c = 0; c < D; c++)
            Coeffs[(size_t)(u + First) * D + c] = X[(size_t)Pos * D + c];
    }
    for (CagdRType x : X)
        if (!std::isfinite(x)) {
            CagdFatalError(CAGD_ERR_NO_SOLUTION);
            return false;
        }
    return true;
}

BandedQR::BandedQR(int N, int K, int B, int D)
    : N(N), Nb(N - B), K(K), B(B), D(D), RB((size_t)N * K, 0.0), RD((size_t)N * B, 0.0), Rhs((size_t)N * D, 0.0),
      Has(N, 0)
{
}

void BandedQR::AddRow(int First, const CagdRType *Band, const CagdRType *Border, const CagdRType *RowRhs)
{
    std::vector<CagdRType> W(Band, Band + K), Bd(Border, Border + B), Y(RowRhs, RowRhs + D);
    /* Rotates the row into R row j: the row's entry at j becomes zero. */
    auto Rotate = [&](int j, CagdRType *RowBand, int BandLen, CagdRType *RowBorder, int BorderFrom) {
        CagdRType *Rb = RB.data() + (size_t)j * K, *Rd = RD.data() + (size_t)j * B, *Ry = Rhs.data() + (size_t)j * D;
        const CagdRType r = j < Nb ? Rb[0] : Rd[j - Nb], v = j < Nb ? RowBand[0] : RowBorder[j - Nb];
        const CagdRType h = std::hypot(r, v), cs = r / h, sn = v / h;
        auto Mix = [cs, sn](CagdRType &a, CagdRType &b) {
            const CagdRType t = cs * a + sn * b;
            b = -sn * a + cs * b;
            a = t;
        };
        for (int k = 0; k < BandLen; k++)
            Mix(Rb[k], RowBand[k]);
        for (int k = BorderFrom; k < B; k++)
            Mix(Rd[k], RowBorder[k]);
        for (int c = 0; c < D; c++)
            Mix(Ry[c], Y[c]);
    };
    auto Store = [&](int j, const CagdRType *RowBand, int BandLen, const CagdRType *RowBorder) {
        for (int k = 0; k < BandLen; k++)
            RB[(size_t)j * K + k] = RowBand[k];
        for (int k = 0; k < B; k++)
            RD[(size_t)j * B + k] = RowBorder[k];
        for (int c = 0; c < D; c++)
            Rhs[(size_t)j * D + c] = Y[c];
        Has[j] = 1;
    };
    /* Band columns: the window W holds the row's values at c .. c + K - 1. */
    for (int c = First; c < Nb; c++) {
        if (W[0] != 0.0) {
            if (!Has[c]) {
                Store(c, W.data(), K, Bd.data());
                return;
            }
            Rotate(c, W.data(), K, Bd.data(), 0);
        }
        W.erase(W.begin());
        W.push_back(0.0);
    }
    for (int b = 0; b < B; b++) {
        const int j = Nb + b;
        if (Bd[b] == 0.0)
            continue;
        if (!Has[j]) {
            Store(j, W.data(), 0, Bd.data());
            return;
        }
        Rotate(j, W.data(), 0, Bd.data(), b);
    }
    /* A row in the span of the others: only its residual is left. */
}

bool BandedQR::Solve(std::vector<CagdRType> &X) const
{
    CagdRType Max = 0.0;
    for (int j = 0; j < N; j++)
        Max = std::max(Max, std::fabs(j < Nb ? RB[(size_t)j * K] : RD[(size_t)j * B + j - Nb]));
    X.assign((size_t)N * D, 0.0);
    for (int j = N - 1; j >= 0; j--) {
        const CagdRType Diag = j < Nb ? RB[(size_t)j * K] : RD[(size_t)j * B + j - Nb];
        if (!Has[j] || !(std::fabs(Diag) > 1e-13 * Max))
            return false;
        for (int c = 0; c < D; c++) {
            CagdRType Sum = Rhs[(size_t)j * D + c];
            if (j < Nb)
                for (int k = 1; k < K && j + k < Nb; k++)
                    Sum -= RB[(size_t)j * K + k] * X[(size_t)(j + k) * D + c];
            for (int b = j < Nb ? 0 : j - Nb + 1; b < B; b++)
                Sum -= RD[(size_t)j * B + b] * X[(size_t)(Nb + b) * D + c];
            X[(size_t)j * D + c] = Sum / Diag;
        }
    }
    return true;
}

std::vector<CagdRType> PeriodicUnitKV(int Len, int Order)
{
    std::vector<CagdRType> KV(Len + 2 * Order - 1);
    BspKnotUniformPeriodic(Len + Order - 1, Order, KV.data());
    BspKnotAffineTransOrder2(KV.data(), Order, (int)KV.size(), 0.0, 1.0);
    return KV;
}

bool ReadCtlPts(const CagdCtlPtStruct *PtList, CagdPointType &PType, Samples &S, std::vector<CagdRType> &E3)
{
    if (PtList == NULL || !CAGD_IS_VALID_PT_TYPE(PtList->PtType)) {
        CagdFatalError(PtList == NULL ? (int)VORN_ERR_NULL_ARGUMENT : (int)CAGD_ERR_UNSUPPORT_PT);
        return false;
    }
    PType = PtList->PtType;
    const bool Rational = CAGD_IS_RATIONAL_PT(PType);
    const int NumCoords = CAGD_NUM_OF_PT_COORD(PType);
    S.D = NumCoords + (Rational ? 1 : 0);
    S.Pts.clear();
    E3.clear();
    for (const CagdCtlPtStruct *P = PtList; P != NULL; P = P->Pnext) {
        if (!CAGD_IS_VALID_PT_TYPE(P->PtType)) {
            CagdFatalError(CAGD_ERR_UNSUPPORT_PT);
            return false;
        }
        CagdRType Pt[CAGD_MAX_PT_SIZE], Eu[3];
        CagdCoercePointTo(Pt, PType, P->Coords, -1, P->PtType);
        for (int c = Rational ? 0 : 1; c <= NumCoords; c++) {
            if (!std::isfinite(Pt[c])) {
                CagdFatalError(CAGD_ERR_INVALID_PTS);
                return false;
            }
            S.Pts.push_back(Pt[c]);
        }
        CagdCoerceToE3(Eu, Pt, -1, PType);
        E3.insert(E3.end(), Eu, Eu + 3);
    }
    return true;
}

CagdCrvStruct *CrvFromCoeffs(CagdPointType PType, int Len, int Order, bool Periodic, const std::vector<CagdRType> &KV,
                             const std::vector<CagdRType> &Coeffs)
{
    CagdCrvStruct *Crv = BspPeriodicCrvNew(Len, Order, Periodic, PType);
    if (Crv == NULL)
        return NULL;
    const bool Rational = CAGD_IS_RATIONAL_PT(PType);
    const int NumCoords = CAGD_NUM_OF_PT_COORD(PType), D = NumCoords + (Rational ? 1 : 0);
    for (int i = 0; i < Len; i++)
        for (int k = 0; k < D; k++)
            Crv->Points[Rational ? k : k + 1][i] = Coeffs[(size_t)i * D + k];
    for (size_t k = 0; k < KV.size(); k++)
        Crv->KnotVector[k] = KV[k];
    return Crv;
}

} // namespace vorn_fit
