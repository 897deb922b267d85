/* The exact offset point of a curve by a fixed or a variable distance, and */
/* the least-squares fit of those points on a given knot vector.           */
#include <cmath>
#include <vector>

#include "vorn/bsp_fit.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/lib_errors.h"
#include "symb/symb_crv_offset_eval.h"

// Computes exact offset points of a curve and fits a B-spline to them. The setup is validated and
// filled first; the point evaluation and the fit both read it, so neither may run on a setup whose
// making returned false. It keeps the VarDist pointer without copying the curve, which must
// therefore outlive the setup. The fit evaluates one point per parameter, and a single failed
// point makes the whole fit return null.
bool SymbOffsetSetupMake(const CagdCrvStruct *Crv, CagdRType Dist, const CagdCrvStruct *VarDist,
                         SymbCrvOffsetNormalFuncType Normal, SymbOffsetSetup *S)
{
    if (Crv == nullptr) {
        SymbFatalError(LIB_ERR_NULL_ARGUMENT);
        return false;
    }
    const int Dim = CAGD_NUM_OF_PT_COORD(Crv->PType);
    if (Dim < 2 || Crv->GType == CAGD_CPOWER_TYPE || (VarDist != nullptr && VarDist->GType == CAGD_CPOWER_TYPE)) {
        SymbFatalError(Dim < 2 ? LIB_ERR_WRONG_PT_TYPE : LIB_ERR_POWER_NO_SUPPORT);
        return false;
    }
    S->Dist = Dist;
    S->VarDist = VarDist;
    CagdCrvDomain(Crv, &S->TMin, &S->TMax);
    S->DMin = S->TMin;
    S->DMax = S->TMax;
    if (VarDist != nullptr)
        CagdCrvDomain(VarDist, &S->DMin, &S->DMax);
    S->Planar = Dim == 2;
    if (Dim == 3) {
        S->Planar = true;
        for (int i = 0; i < Crv->Length; i++)
            S->Planar = S->Planar && Crv->Points[3][i] == 0.0;
    }
    S->OutDim = Dim == 2 ? 2 : 3;
    S->Normal = Normal;
    return true;
}

// t is in the parameters of the whole curve even when Crv is a stretch of it, because a variable
// distance is looked up by t's share of TMin to TMax. P is written only on success.
bool SymbOffsetPointAt(const SymbOffsetSetup &S, const CagdCrvStruct *Crv, CagdRType t, CagdRType P[3])
{
    CagdRType D[3][3], N[3];
    if (!CagdCrvEvalDerivsN(Crv, t, 2, D))
        return false;
    if (S.Normal != nullptr) {
        if (!S.Normal(Crv, t, N))
            return false;
    } else if (S.Planar) {
        /* The direction of travel turned right. */
        N[0] = D[1][1];
        N[1] = -D[1][0];
        N[2] = 0.0;
    } else {
        /* The Frenet normal: the part of C'' across C'.                    */
        const CagdRType L2 = D[1][0] * D[1][0] + D[1][1] * D[1][1] + D[1][2] * D[1][2];
        if (L2 <= 0.0)
            return false;
        // With C' = (2, 0, 0) and C'' = (1, 2, 0), a is 2 / 4 = 0.5 and N becomes (0, 2, 0). On a
        // straight stretch N vanishes and the length test below rejects it.
        const CagdRType a = (D[2][0] * D[1][0] + D[2][1] * D[1][1] + D[2][2] * D[1][2]) / L2;
        for (int i = 0; i < 3; i++)
            N[i] = D[2][i] - a * D[1][i];
    }
    const CagdRType L = std::sqrt(N[0] * N[0] + N[1] * N[1] + N[2] * N[2]);
    if (!(L > 1e-14))
        return false;
    CagdRType d = S.Dist;
    if (S.VarDist != nullptr) {
        // The two domains may differ: with the curve on [0, 2] and VarDist on [0, 1], t = 0.5 has
        // share 0.25 and reads VarDist at 0.25.
        const CagdRType Share = S.TMax > S.TMin ? (t - S.TMin) / (S.TMax - S.TMin) : 0.0;
        CagdRType V[3];
        if (!CagdCrvEvalE3(S.VarDist, S.DMin + Share * (S.DMax - S.DMin), V))
            return false;
        d = V[0];
    }
    for (int i = 0; i < 3; i++)
        P[i] = D[0][i] + d * N[i] / L;
    return true;
}

CagdCrvStruct *SymbOffsetFitOnKnots(const CagdCrvStruct *Crv, const SymbOffsetSetup &S, const CagdRType *KV, int Length,
                                    int Order, const std::vector<CagdRType> &Params)
{
    const size_t NumSamples = Params.size();
    std::vector<CagdCtlPtStruct> Pts(NumSamples);
    for (size_t i = 0; i < NumSamples; i++) {
        CagdRType P[3];
        if (!SymbOffsetPointAt(S, Crv, Params[i], P))
            return nullptr;
        Pts[i] = CagdCtlPtStruct{};
        Pts[i].PtType = S.OutDim == 2 ? CAGD_PT_E2_TYPE : CAGD_PT_E3_TYPE;
        for (int j = 0; j < 3; j++)
            Pts[i].Coords[j + 1] = P[j];
        // The links point into Pts itself, which is sized before the loop so that no element
        // moves.
        Pts[i].Pnext = i + 1 < NumSamples ? &Pts[i + 1] : nullptr;
    }
    return BspCrvInterpolate(Pts.data(), Params.data(), KV, Length, Order, false);
}
