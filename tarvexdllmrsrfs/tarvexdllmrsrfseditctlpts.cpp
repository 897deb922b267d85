/* Control-point mode of the multi-resolution surface editor: Ctrl-drags of
 * control points in the plane parallel to the screen, and of the weight
 * circles of a rational surface. */
#include "TarvexDllMRSrfs.h"

#include <algorithm>
#include <cmath>

#include "vorn/cagd_lib.h"

namespace {

double Dist3(const double *a, const double *b)
{
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

} // namespace

int VrnMdlrMRSrfPickCtlPt(VrnMdlrFuncInfoClass *FI, VrnMdlrMouseEventStruct *E, const CagdSrfStruct *Srf,
                          int *ModifyWeight)
{
    const bool Rational = CAGD_IS_RATIONAL_PT(Srf->PType);
    const double Threshold = VrnMdlrDllMRPickThreshold(E);
    double BestPt = Threshold, BestWeight = Threshold;
    int PtCand = -1, WeightCand = -1;
    for (int i = 0; i < Srf->ULength * Srf->VLength; i++) {
        double P[3], Q[3];
        CagdCoerceToE3(P, Srf->Points, i, Srf->PType);
        VrnMdlrDllCursorAt(E, P, Q);
        const double d = Dist3(P, Q);
        if (Rational) {
            const double r = TarvexMdlrDllFFWeight2CircRadius(FI, Srf->Points[0][i]);
            if (std::fabs(d - r) < BestWeight) {
                BestWeight = std::fabs(d - r);
                WeightCand = i;
            }
        }
        if (d < BestPt) {
            BestPt = d;
            PtCand = i;
        }
    }
    *ModifyWeight = WeightCand >= 0 && BestPt > BestWeight ? 1 : 0;
    return *ModifyWeight ? WeightCand : PtCand;
}

int VrnMdlrMRSrfCtlPtMouse(VrnMdlrFuncInfoClass *FI, VrnMdlrMRSrfLclClass *L, VrnMdlrMouseEventStruct *E)
{
    if (L->Srf == nullptr)
        return 0;
    CagdSrfStruct *S = L->Srf;
    switch (E->EventType) {
    case 1: {
        const int i = VrnMdlrMRSrfPickCtlPt(FI, E, S, &L->ModifyWeight);
        if (i < 0) {
            L->SelectedCtlPt = -1;
            return 0;
        }
        VrnMdlrMRSrfPushUndo(FI);
        L->SelectedCtlPt = i;
        VrnMdlrMRSrfDisplay(FI, L->Srf);
        TarvexMdlrDllRequestIntermediateUpdate(FI, true);
        L->CtlPtDragging = 1;
        return 1;
    }
    case 2:
        if (!L->CtlPtDragging)
            return 0;
        L->CtlPtDragging = 0;
        return 1;
    case 64: {
        const int i = L->SelectedCtlPt;
        if (!L->CtlPtDragging || i < 0 || i >= S->ULength * S->VLength)
            return 0;
        const bool Rational = CAGD_IS_RATIONAL_PT(S->PType);
        const int n = std::clamp(CAGD_NUM_OF_PT_COORD(S->PType), 2, 3);
        const double w = Rational ? S->Points[0][i] : 1.0;
        double P[3], Q[3];
        CagdCoerceToE3(P, S->Points, i, S->PType);
        VrnMdlrDllCursorAt(E, P, Q);
        if (L->ModifyWeight && Rational) {
            const double NewW = TarvexMdlrDllCircRadius2FFWeight(FI, Dist3(P, Q));
            for (int c = 1; c <= n; c++)
                S->Points[c][i] *= NewW / w;
            S->Points[0][i] = NewW;
        } else
            for (int c = 1; c <= n; c++)
                S->Points[c][i] = Q[c - 1] * w;
        VrnMdlrMRSrfDisplay(FI, L->Srf);
        TarvexMdlrDllRequestIntermediateUpdate(FI, true);
        return 1;
    }
    default: return 0;
    }
}

int VrnMdlrMRSrfCtlPtKey(VrnMdlrFuncInfoClass *FI, VrnMdlrMRSrfLclClass *L, VrnMdlrKeyEventStruct *E)
{
    return L->CtlPtDragging ? 0 : 1;
}
