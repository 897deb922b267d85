/* Adaptive approximation of the offset of a curve by cubic pieces, by a */
/* fixed or a variable distance.                                           */
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "bsp/bsp_c1_discont.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/lib_errors.h"
#include "vorn/symb_offset.h"
#include "symb/symb_crv_offset_eval.h"

namespace {

constexpr int OffsetMaxPieces = 65536;

/* One smooth stretch of the curve, evaluated on its own so that its ends */
/* take the one-sided values of that stretch.                               */
struct OffsetStretch {
    const CagdCrvStruct *Crv;
    CagdRType Min, Max;
};

bool OffsetPoint(const SymbOffsetSetup &S, const OffsetStretch &C, CagdRType t, CagdRType P[3])
{
    return SymbOffsetPointAt(S, C.Crv, t, P);
}

/* dO/dt by differences inside the stretch (central, one-sided at its     */
/* ends), so that both pieces at a cut share one tangent; the step is a   */
/* millionth of the stretch, small beside the tightest tolerances.        */
bool OffsetDeriv(const SymbOffsetSetup &S, const OffsetStretch &C, CagdRType t, CagdRType D[3])
{
    const CagdRType h = 1e-6 * (C.Max - C.Min);
    CagdRType a[3], b[3], c[3];
    if (t - h >= C.Min && t + h <= C.Max) {
        if (!OffsetPoint(S, C, t - h, a) || !OffsetPoint(S, C, t + h, b))
            return false;
        for (int i = 0; i < 3; i++)
            D[i] = (b[i] - a[i]) / (2.0 * h);
        return true;
    }
    const CagdRType s = t - h < C.Min ? h : -h;
    if (!OffsetPoint(S, C, t, a) || !OffsetPoint(S, C, t + s, b) || !OffsetPoint(S, C, t + 2.0 * s, c))
        return false;
    for (int i = 0; i < 3; i++)
        D[i] = (-3.0 * a[i] + 4.0 * b[i] - c[i]) / (2.0 * s);
    return true;
}

/* The cubic pieces (four points each, the ends shared) of one stretch.    */
bool OffsetStretchPieces(const SymbOffsetSetup &S, const OffsetStretch &C, CagdRType Tol,
                         std::vector<std::array<CagdRType, 3>> &Pts, std::vector<CagdRType> &Knots)
{
    struct Piece {
        CagdRType a, b;
    };
    /* The first pieces are the curve's spans: across a knot the offset is  */
    /* less smooth (a cubic's third derivative jumps there), so no piece    */
    /* should straddle one. The last first: pieces come off the stack in   */
    /* order.                                                                */
    std::vector<CagdRType> Breaks = {C.Min};
    if (C.Crv->GType == CAGD_CBSPLINE_TYPE)
        for (int i = C.Crv->Order; i < C.Crv->Length; i++)
            if (C.Crv->KnotVector[i] > Breaks.back() && C.Crv->KnotVector[i] < C.Max)
                Breaks.push_back(C.Crv->KnotVector[i]);
    Breaks.push_back(C.Max);
    std::vector<Piece> Todo;
    for (size_t i = Breaks.size() - 1; i-- > 0;)
        Todo.push_back({Breaks[i], Breaks[i + 1]});
    while (!Todo.empty()) {
        const Piece P = Todo.back();
        Todo.pop_back();
        CagdRType Pa[3], Pb[3], Da[3], Db[3];
        if (!OffsetPoint(S, C, P.a, Pa) || !OffsetPoint(S, C, P.b, Pb) || !OffsetDeriv(S, C, P.a, Da) ||
            !OffsetDeriv(S, C, P.b, Db))
            return false;
        const CagdRType w = (P.b - P.a) / 3.0;
        CagdRType B[4][3];
        for (int i = 0; i < 3; i++) {
            B[0][i] = Pa[i];
            B[1][i] = Pa[i] + w * Da[i];
            B[2][i] = Pb[i] - w * Db[i];
            B[3][i] = Pb[i];
        }
        CagdRType Err = 0.0;
        for (int k = 1; k < 10; k++) {
            const CagdRType s = k / 10.0, r = 1.0 - s;
            CagdRType Exact[3];
            if (!OffsetPoint(S, C, P.a + s * (P.b - P.a), Exact))
                return false;
            CagdRType e = 0.0;
            for (int i = 0; i < 3; i++) {
                const CagdRType v =
                    r * r * r * B[0][i] + 3.0 * r * r * s * B[1][i] + 3.0 * r * s * s * B[2][i] + s * s * s * B[3][i];
                e += (v - Exact[i]) * (v - Exact[i]);
            }
            Err = std::max(Err, std::sqrt(e));
        }
        if (Err > Tol) {
            if (Knots.size() + Todo.size() >= OffsetMaxPieces)
                return false;
            /* A cubic's error falls as the fourth power of its width: cut  */
            /* into the parts that should each reach Tol (2 to 16).         */
            const int n = static_cast<int>(std::clamp(std::ceil(1.05 * std::pow(Err / Tol, 0.25)), 2.0, 16.0));
            /* The last part first: pieces come off the stack in order. */
            for (int k = n; k-- > 0;)
                Todo.push_back({P.a + (P.b - P.a) * k / n, k + 1 == n ? P.b : P.a + (P.b - P.a) * (k + 1) / n});
            continue;
        }
        for (int j = Pts.empty() ? 0 : 1; j < 4; j++)
            Pts.push_back({B[j][0], B[j][1], B[j][2]});
        Knots.push_back(P.b);
    }
    return true;
}

} // namespace

CagdCrvStruct *SymbOffsetAdaptive(const CagdCrvStruct *Crv, const SymbOffsetSetup &S, CagdRType Tol,
                                  CagdBType BezierPieces)
{
    if (!(Tol > 0.0)) {
        SymbFatalError(LIB_ERR_UNDEFINED);
        return nullptr;
    }
    const int Dim = S.OutDim;
    /* The stretches: between the knots where the curve is not C1 (their   */
    /* offsets part or cross there), or between all knots for BezierPieces. */
    CagdRType TMin, TMax;
    CagdCrvDomain(Crv, &TMin, &TMax);
    std::vector<CagdRType> Cuts = {TMin};
    if (Crv->GType == CAGD_CBSPLINE_TYPE) {
        if (BezierPieces) {
            for (int i = Crv->Order; i < Crv->Length; i++)
                if (Crv->KnotVector[i] > Cuts.back() && Crv->KnotVector[i] < TMax)
                    Cuts.push_back(Crv->KnotVector[i]);
        } else {
            int n = 0;
            CagdRType *At = BspCrvC1DiscontParams(Crv, true, &n);
            Cuts.insert(Cuts.end(), At, At + n);
            VornFree(At);
        }
    }
    Cuts.push_back(TMax);
    std::vector<std::array<CagdRType, 3>> Pts;
    std::vector<CagdRType> Knots;
    /* Per knot: whether the pieces meet C1 there (inside a stretch). */
    std::vector<bool> Smooth;
    /* How far the bridges so far moved the parameters that follow them.  */
    CagdRType Shift = 0.0;
    bool Ok = true;
    for (size_t i = 0; i + 1 < Cuts.size() && Ok; i++) {
        CagdCrvStruct *Piece = Cuts.size() > 2 ? CagdCrvRegionFromCrv(Crv, Cuts[i], Cuts[i + 1]) : CagdCrvCopy(Crv);
        CagdRType a = 0.0, b = 1.0;
        std::vector<std::array<CagdRType, 3>> Own;
        std::vector<CagdRType> OwnKnots;
        if (Piece != nullptr)
            CagdCrvDomain(Piece, &a, &b);
        Ok = Piece != nullptr && OffsetStretchPieces(S, {Piece, a, b}, Tol, Own, OwnKnots);
        CagdCrvFree(Piece);
        if (!Ok)
            break;
        if (!Pts.empty()) {
            /* Where the offsets of two stretches part or cross, a straight */
            /* bridge joins them, over a parameter width of its length at  */
            /* the speed the curve had there.                               */
            /* Copies: the pushes below may move the points. */
            const std::array<CagdRType, 3> E = Pts.back(), F = Own.front(), G = Pts[Pts.size() - 2];
            const CagdRType Gap = std::hypot(F[0] - E[0], F[1] - E[1], F[2] - E[2]);
            if (Gap > 1e-12 * (1.0 + std::hypot(E[0], E[1], E[2]))) {
                const CagdRType Speed =
                    std::hypot(E[0] - G[0], E[1] - G[1], E[2] - G[2]) * 3.0 /
                    std::max(Knots.back() - (Knots.size() > 1 ? Knots[Knots.size() - 2] : TMin), 1e-300);
                const CagdRType Width = Speed > 0.0 ? Gap / Speed : 1e-3 * (TMax - TMin);
                for (int j = 1; j <= 3; j++) {
                    const CagdRType s = j / 3.0;
                    Pts.push_back({E[0] + s * (F[0] - E[0]), E[1] + s * (F[1] - E[1]), E[2] + s * (F[2] - E[2])});
                }
                Shift += Width;
                Knots.push_back(Cuts[i] + Shift);
                Smooth.push_back(false);
            }
            Own.erase(Own.begin());
        }
        /* A stretch over its own domain (a Bezier piece's [0, 1]) is put */
        /* back at its place in the curve's domain.                         */
        for (size_t j = 0; j < OwnKnots.size(); j++) {
            Knots.push_back(Cuts[i] + Shift + (OwnKnots[j] - a) / (b - a) * (Cuts[i + 1] - Cuts[i]));
            Smooth.push_back(j + 1 < OwnKnots.size());
        }
        Pts.insert(Pts.end(), Own.begin(), Own.end());
    }
    if (!Ok) {
        SymbFatalError(LIB_ERR_NO_SOLUTION);
        return nullptr;
    }
    /* Knots: the start four times, every piece's end twice where the      */
    /* pieces meet C1 (their shared point then lies between its neighbours  */
    /* in the ratio of the spans, so it is dropped) and three times where   */
    /* they meet C0, the last end four times.                                */
    std::vector<std::array<CagdRType, 3>> Ctl = {Pts[0]};
    std::vector<CagdRType> KV(4, TMin);
    for (size_t i = 0; i < Knots.size(); i++) {
        const bool Last = i + 1 == Knots.size(), Drop = !Last && Smooth[i];
        Ctl.insert(Ctl.end(), Pts.begin() + 3 * i + 1, Pts.begin() + 3 * i + (Drop ? 3 : 4));
        KV.insert(KV.end(), Last ? 4 : Drop ? 2 : 3, Knots[i]);
    }
    CagdCrvStruct *Out = BspCrvNew(static_cast<int>(Ctl.size()), 4, Dim == 2 ? CAGD_PT_E2_TYPE : CAGD_PT_E3_TYPE);
    for (size_t i = 0; i < Ctl.size(); i++)
        for (int j = 0; j < Dim; j++)
            Out->Points[j + 1][i] = Ctl[i][j];
    std::copy(KV.begin(), KV.end(), Out->KnotVector);
    return Out;
}

CagdCrvStruct *SymbCrvAdapOffset(const CagdCrvStruct *Crv, CagdRType Dist, CagdRType Tol,
                                 SymbCrvOffsetNormalFuncType NormalFunc, CagdBType BezierPieces)
{
    SymbOffsetSetup S;
    return SymbOffsetSetupMake(Crv, Dist, nullptr, NormalFunc, &S) ? SymbOffsetAdaptive(Crv, S, Tol, BezierPieces)
                                                                   : nullptr;
}

CagdCrvStruct *SymbCrvAdapVarOffset(const CagdCrvStruct *Crv, const CagdCrvStruct *VarDist, CagdRType Tol,
                                    SymbCrvOffsetNormalFuncType NormalFunc, CagdBType BezierPieces)
{
    if (VarDist == nullptr) {
        SymbFatalError(LIB_ERR_NULL_ARGUMENT);
        return nullptr;
    }
    SymbOffsetSetup S;
    return SymbOffsetSetupMake(Crv, 0.0, VarDist, NormalFunc, &S) ? SymbOffsetAdaptive(Crv, S, Tol, BezierPieces)
                                                                  : nullptr;
}

CagdCrvStruct *SymbCrvSubdivOffset(const CagdCrvStruct *Crv, CagdRType Dist, CagdRType Tol, CagdBType BezierInterp)
{
    return SymbCrvAdapOffset(Crv, Dist, Tol, nullptr, BezierInterp);
}

CagdCrvStruct *SymbCrvVarOffset(const CagdCrvStruct *Crv, const CagdCrvStruct *VarDist, CagdBType BezierInterp)
{
    if (Crv == nullptr) {
        SymbFatalError(LIB_ERR_NULL_ARGUMENT);
        return nullptr;
    }
    CagdBBoxStruct Box;
    CagdCrvBBox(Crv, &Box);
    const CagdRType Size = std::hypot(Box.Max[0] - Box.Min[0], Box.Max[1] - Box.Min[1], Box.Max[2] - Box.Min[2]);
    return SymbCrvAdapVarOffset(Crv, VarDist, 1e-4 * (Size > 0.0 ? Size : 1.0), nullptr, BezierInterp);
}
