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
    /* t[i + 1] holds chord i until the running sum reaches it. */
    std::vector<CagdRType> t(std::max(Segs, 0) + 1, 0.0);
    for (int i = 0; i < Segs; i++)
        t[i + 1] = Dist(&E3[3 * i], &E3[3 * ((i + 1) % n)]);
    const CagdRType First = Segs > 0 ? t[1] : 0.0, Final = Segs > 0 ? t[Segs] : 0.0;
    CagdRType Before = 0.0; /* The chord before chord i. */
    for (int i = 0; i < Segs; i++) {
        const CagdRType d = t[i + 1];
        CagdRType Len = 1.0;
        switch (ParamType) {
        case CAGD_CENTRIPETAL_PARAM: Len = std::sqrt(d); break;
        case CAGD_CHORD_LEN_PARAM: Len = d; break;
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
            const CagdRType dPrev = i > 0 ? Before : (Closed ? Final : 0.0),
                            dNext = i + 1 < Segs ? t[i + 2] : (Closed ? First : 0.0);
            CagdRType f = 1.0;
            if (dPrev + d > 0.0)
                f += 1.5 * Turn(i) * dPrev / (dPrev + d);
            if (d + dNext > 0.0)
                f += 1.5 * Turn(i + 1) * dNext / (d + dNext);
            Len = d * f;
            break;
        }
        default: break;
        }
        t[i + 1] = t[i] + Len;
        Before = d;
    }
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
    /* Picked k is parameter (2 k (n - 1) + Len - 1) / (2 (Len - 1)), taken */
    /* in order by a walk without divisions.                                 */
    const long long Den = Len > 1 ? 2LL * (Len - 1) : 1, Step = Len > 1 ? 2LL * (n - 1) : 0;
    long long Num = Len - 1;
    int Index = 0;
    auto PickNext = [&]() {
        for (; Num >= Den; Num -= Den)
            Index++;
        Num += Step;
        return Params[Index];
    };
    /* Win holds Picked j .. j + Order - 2 for knot j. */
    const int Width = std::max(Order - 1, 1);
    CagdRType Win[CAGD_MAX_BSP_ORDER];
    PickNext(); /* Picked 0 takes no part. */
    for (int k = 1; k < Width; k++)
        Win[k] = PickNext();
    for (int j = 1; j < Spans; j++) {
        std::copy(Win + 1, Win + Width, Win);
        Win[Width - 1] = PickNext();
        CagdRType v = 0.0;
        for (int i = 0; i < Order - 1; i++)
            v += Win[i];
        KV[Order - 1 + j] = Order > 1 ? v / (Order - 1) : Win[0];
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

namespace {

/* The basis at t as BspBasisFuncEval gives it, for parameters in order:   */
/* the span is walked from the last one, so that no parameter searches the */
/* whole knot vector. A far jump, or t not inside a span of the domain,    */
/* falls back to the search.                                               */
class BasisWalk {
public:
    BasisWalk(const CagdRType *KV, int Len, int Order) : KV(KV), Len(Len), Order(Order), Span(Order - 1) {}
    void Eval(CagdRType t, CagdRType *Basis, int *First)
    {
        const int Lo = Order - 1, Hi = Len - Order - 1;
        for (int Step = 0; Step < 8; Step++) {
            if (Span < Hi && KV[Span + 1] <= t)
                Span++;
            else if (Span > Lo && KV[Span] > t)
                Span--;
            else
                break;
        }
        if (KV[Span] <= t && t < KV[Span + 1]) {
            BspBasisFuncEvalSpan(KV, Order, Span, t, Basis);
            *First = Span - Lo;
            return;
        }
        BspBasisFuncEval(KV, Len, Order, t, Basis, First);
        Span = std::min(std::max(*First + Lo, Lo), Hi);
    }

private:
    const CagdRType *KV;
    int Len, Order, Span;
};

} // namespace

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
    /* The coefficients from the solution X in the solver's order (band    */
    /* first, border last) and the pinned ends.                            */
    auto Assemble = [&](const std::vector<CagdRType> &X, int Border) {
        Coeffs.assign((size_t)Len * D, 0.0);
        if (FixEnds) {
            std::copy(S.Row(0), S.Row(0) + D, Coeffs.begin());
            std::copy(S.Row(n - 1), S.Row(n - 1) + D, Coeffs.begin() + (size_t)(Len - 1) * D);
        }
        for (int u = 0; u < Unknowns; u++) {
            const int Pos = u < Border ? Unknowns - Border + u : u - Border;
            std::copy(&X[(size_t)Pos * D], &X[(size_t)Pos * D] + D, Coeffs.begin() + (size_t)(u + First) * D);
        }
    };
    if (Unknowns == 0) {
        Assemble({}, 0);
        return true;
    }
    /* Each row has at most Order non-zeros (the basis is local): the system */
    /* is banded, with Order - 1 wrapped border columns for periodic bases, */
    /* and a Givens QR of its rows solves it in time linear in the points.   */
    const int Border = Periodic ? std::min(Order - 1, Unknowns) : 0;
    vorn_fit::BandedQR QR(Unknowns, Order, Border, D);
    std::vector<CagdRType> Band(Order), Bord(Border), Rhs(D);
    CagdRType Basis[CAGD_MAX_BSP_ORDER];
    BasisWalk Walk(KV.data(), KVLen, Order);
    for (int i = 0; i < n; i++) {
        int F;
        Walk.Eval(Params[i], Basis, &F);
        const CagdRType *RowRhs = S.Row(i);
        std::fill(Band.begin(), Band.end(), 0.0);
        std::fill(Bord.begin(), Bord.end(), 0.0);
        int BandStart = -1;
        for (int j = 0; j < Order; j++) {
            const int Col = Periodic ? (F + j) % Len : F + j;
            if (FixEnds && (Col == 0 || Col == Len - 1)) {
                /* A pinned end moves to the right-hand side. */
                if (RowRhs != Rhs.data()) {
                    std::copy(RowRhs, RowRhs + D, Rhs.begin());
                    RowRhs = Rhs.data();
                }
                const CagdRType *Pinned = S.Row(Col == 0 ? 0 : n - 1);
                for (int c = 0; c < D; c++)
                    Rhs[c] -= Basis[j] * Pinned[c];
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
        QR.AddRow(BandStart < 0 ? 0 : BandStart, Band.data(), Bord.data(), RowRhs);
    }
    std::vector<CagdRType> X;
    if (!QR.Solve(X) || !std::all_of(X.begin(), X.end(), [](CagdRType x) { return std::isfinite(x); })) {
        CagdFatalError(CAGD_ERR_NO_SOLUTION);
        return false;
    }
    if (First == 0 && Border == 0)
        Coeffs = std::move(X); /* Already in place. */
    else
        Assemble(X, Border);
    return true;
}

std::vector<CagdRType> PeriodicUnitKV(int Len, int Order)
{
    std::vector<CagdRType> KV(Len + 2 * Order - 1);
    BspKnotUniformPeriodic(Len + Order - 1, Order, KV.data());
    BspKnotAffineTransOrder2(KV.data(), Order, (int)KV.size(), 0.0, 1.0);
    return KV;
}

bool ReadCtlPts(const CagdCtlPtStruct *PtList, CagdPointType &PType, Samples &S)
{
    if (PtList == NULL || !CAGD_IS_VALID_PT_TYPE(PtList->PtType)) {
        CagdFatalError(PtList == NULL ? (int)VORN_ERR_NULL_ARGUMENT : (int)CAGD_ERR_UNSUPPORT_PT);
        return false;
    }
    PType = PtList->PtType;
    const bool Rational = CAGD_IS_RATIONAL_PT(PType);
    const int NumCoords = CAGD_NUM_OF_PT_COORD(PType);
    S.D = NumCoords + (Rational ? 1 : 0);
    S.Pts.resize((size_t)CagdListLength(PtList) * S.D);
    CagdRType *Out = S.Pts.data();
    for (const CagdCtlPtStruct *P = PtList; P != NULL; P = P->Pnext, Out += S.D) {
        if (!CAGD_IS_VALID_PT_TYPE(P->PtType)) {
            CagdFatalError(CAGD_ERR_UNSUPPORT_PT);
            return false;
        }
        /* Points of the chain's own type are copied as they are. */
        CagdRType Pt[CAGD_MAX_PT_SIZE];
        const CagdRType *Src = P->Coords;
        if (P->PtType != PType) {
            CagdCoercePointTo(Pt, PType, P->Coords, -1, P->PtType);
            Src = Pt;
        }
        for (int c = Rational ? 0 : 1, k = 0; c <= NumCoords; c++, k++) {
            if (!std::isfinite(Src[c])) {
                CagdFatalError(CAGD_ERR_INVALID_PTS);
                return false;
            }
            Out[k] = Src[c];
        }
    }
    return true;
}

std::vector<CagdRType> EuclideanRows(const Samples &S, CagdPointType PType)
{
    const bool Rational = CAGD_IS_RATIONAL_PT(PType);
    std::vector<CagdRType> E3((size_t)S.Count() * 3);
    for (int i = 0; i < S.Count(); i++) {
        CagdRType Pt[CAGD_MAX_PT_SIZE];
        std::copy(S.Row(i), S.Row(i) + S.D, Pt + (Rational ? 0 : 1));
        CagdCoerceToE3(&E3[(size_t)i * 3], Pt, -1, PType);
    }
    return E3;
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
