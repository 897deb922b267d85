/* The multi-resolution engine of the surface editor: the knot hierarchies
 * of both directions, the least-norm tensor-product displacement, the
 * support region, picking a point of the surface, and the handlers of the
 * mode (dragging that point, the support keys). */
#include "TarvexDllMRSrfs.h"

#include <algorithm>

#include "vorn/attribut.h"
#include "vorn/bsp_lib.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/geom_lib.h"
#include "vorn/ip_convert.h"
#include "vorn/ip_obj.h"
#include "vorn/symb_lib.h"
#include "vorn/user_lib.h"

namespace {

const VrnMdlrDllMRDirStruct &DirOf(const VrnMdlrMRSrfDecompStruct *D, int Dir)
{
    return Dir == CAGD_CONST_V_DIR ? D->V : D->U;
}

/* The displacement of U level LU and V level LV that moves Srf(UV) by V. */
CagdSrfStruct *LevelDisplacement(const VrnMdlrMRSrfDecompStruct *D, const CagdSrfStruct *Srf, int LU, int LV,
                                 const double UV[2], const double V[3])
{
    CagdSrfStruct *E = CagdPeriodicSrfNew(Srf->GType, Srf->PType, VrnMdlrDllMRLevelLength(&D->U, LU),
                                          VrnMdlrDllMRLevelLength(&D->V, LV), D->U.Periodic, D->V.Periodic);
    if (E == nullptr)
        return nullptr;
    E->UOrder = D->U.Order;
    E->VOrder = D->V.Order;
    E->UKnotVector = BspKnotCopy(nullptr, D->U.Levels[LU].KnotVector, D->U.Levels[LU].NumKnots);
    E->VKnotVector = BspKnotCopy(nullptr, D->V.Levels[LV].KnotVector, D->V.Levels[LV].NumKnots);
    VrnMdlrMRSrfAddDisplacement(E, UV, V);
    return E;
}

} // namespace

VrnMdlrMRSrfDecompStruct *VrnMdlrMRSrfDecompNew(const double *UKnots, int ULength, int UOrder, int UPeriodic,
                                                const double *VKnots, int VLength, int VOrder, int VPeriodic)
{
    return new VrnMdlrMRSrfDecompStruct{VrnMdlrDllMRDirNew(ULength, UOrder, UPeriodic, UKnots),
                                        VrnMdlrDllMRDirNew(VLength, VOrder, VPeriodic, VKnots)};
}

void VrnMdlrMRSrfDecompFree(VrnMdlrMRSrfDecompStruct *Decomp)
{
    if (Decomp == nullptr)
        return;
    VrnMdlrDllMRDirFree(&Decomp->U);
    VrnMdlrDllMRDirFree(&Decomp->V);
    delete Decomp;
}

void VrnMdlrMRSrfDecompUpdate(VrnMdlrFuncInfoClass *FI)
{
    auto *L = VrnMdlrDllStoredLclData<VrnMdlrMRSrfLclClass>(FI);
    if (L == nullptr)
        return;
    if (FI->CBFunc == 6 || FI->CBFunc == 8) {
        L->MRDragging = 0;
        VrnMdlrMRSrfDecompFree(L->Kvs);
        L->Kvs = nullptr;
        return;
    }
    /* An undo changes the surface as a parameter does. */
    if ((FI->CBFunc != 2 && FI->CBFunc != 4) || L->MRDragging)
        return;
    VrnMdlrMRSrfDecompFree(L->Kvs);
    L->Kvs = nullptr;
    const CagdSrfStruct *S = L->Srf;
    if (S == nullptr || S->UKnotVector == nullptr || S->VKnotVector == nullptr)
        return;
    L->Kvs = VrnMdlrMRSrfDecompNew(S->UKnotVector, S->ULength + (S->UPeriodic ? S->UOrder - 1 : 0), S->UOrder,
                                   L->EndCond[0] == 3, S->VKnotVector, S->VLength + (S->VPeriodic ? S->VOrder - 1 : 0),
                                   S->VOrder, L->EndCond[1] == 3);
}

void VrnMdlrMRSrfLevelPos(const VrnMdlrMRSrfDecompStruct *Decomp, double X, int Dir, int *Lo, int *Hi, double *Frac)
{
    VrnMdlrDllMRLevelPos(&DirOf(Decomp, Dir), X, Lo, Frac, Hi);
}

void VrnMdlrMRSrfAddDisplacement(CagdSrfStruct *D, const double UV[2], const double V[3])
{
    const int n = D->ULength * D->VLength, Coords = CAGD_NUM_OF_PT_COORD(D->PType), Dim = std::min(Coords, 3);
    for (int c = 1; c <= Coords; c++)
        std::fill(D->Points[c], D->Points[c] + n, 0.0);
    /* Unit weights: the displacement of a rational type is polynomial.   */
    if (CAGD_IS_RATIONAL_PT(D->PType))
        std::fill(D->Points[0], D->Points[0] + n, 1.0);
    double WU[CAGD_MAX_BSP_ORDER], WV[CAGD_MAX_BSP_ORDER];
    int FU = 0, FV = 0;
    if (Dim < 2 || !VrnMdlrDllMRWeights(D->UKnotVector, D->UOrder, D->ULength, D->UPeriodic, UV[0], &FU, WU) ||
        !VrnMdlrDllMRWeights(D->VKnotVector, D->VOrder, D->VLength, D->VPeriodic, UV[1], &FV, WV))
        return;
    for (int b = 0; b < D->VOrder; b++)
        for (int a = 0; a < D->UOrder; a++) {
            const int Idx = (FU + a) % D->ULength + D->ULength * ((FV + b) % D->VLength);
            for (int c = 1; c <= Dim; c++)
                D->Points[c][Idx] += WU[a] * WV[b] * V[c - 1];
        }
}

CagdSrfStruct *VrnMdlrMRSrfMoveAtParam(const VrnMdlrMRSrfDecompStruct *Decomp, const CagdSrfStruct *Srf,
                                       const int Support[2], double UV[2], const double V[3])
{
    CagdRType UMin, UMax, VMin, VMax;
    CagdSrfDomain(Srf, &UMin, &UMax, &VMin, &VMax);
    UV[0] = std::clamp(UV[0], UMin, UMax);
    UV[1] = std::clamp(UV[1], VMin, VMax);
    /* The U support picks two U levels, whose knots together are the     */
    /* finer one's: the displacement is built on those, and the U share   */
    /* between them does not change it; the V levels blend.                */
    int ULo, UHi, VLo, VHi;
    double UFrac, VFrac;
    VrnMdlrMRSrfLevelPos(Decomp, Support[0] / 100.0, CAGD_CONST_U_DIR, &ULo, &UHi, &UFrac);
    VrnMdlrMRSrfLevelPos(Decomp, Support[1] / 100.0, CAGD_CONST_V_DIR, &VLo, &VHi, &VFrac);
    const double VOfLo[3] = {(1 - VFrac) * V[0], (1 - VFrac) * V[1], (1 - VFrac) * V[2]},
                 VOfHi[3] = {VFrac * V[0], VFrac * V[1], VFrac * V[2]};
    CagdSrfStruct *D = LevelDisplacement(Decomp, Srf, ULo, VLo, UV, VOfLo);
    if (D != nullptr && VFrac >= 1e-5) {
        CagdSrfStruct *DHi = LevelDisplacement(Decomp, Srf, ULo, VHi, UV, VOfHi);
        CagdSrfStruct *Sum = DHi != nullptr ? SymbSrfAdd(D, DHi) : nullptr;
        CagdSrfFree(DHi);
        CagdSrfFree(D);
        D = Sum;
    }
    if (D == nullptr)
        return nullptr;
    CagdSrfStruct *R = SymbSrfAdd(Srf, D);
    CagdSrfFree(D);
    return R;
}

IPObjectStruct *VrnMdlrMRSrfSupportRegion(const VrnMdlrMRSrfDecompStruct *Decomp, const CagdSrfStruct *Srf, double XU,
                                          double XV, const double UV[2])
{
    if (Decomp == nullptr || Srf == nullptr)
        return nullptr;
    CagdRType Dom[4];
    CagdSrfDomain(Srf, &Dom[0], &Dom[1], &Dom[2], &Dom[3]);
    double s[2], e[2];
    const double X[2] = {XU, XV};
    for (int d = 0; d < 2; d++) {
        VrnMdlrDllMRSupportSpan(d == 0 ? &Decomp->U : &Decomp->V, X[d], UV[d], &s[d], &e[d]);
        s[d] = std::clamp(s[d], Dom[2 * d], Dom[2 * d + 1]);
        e[d] = std::clamp(e[d], Dom[2 * d], Dom[2 * d + 1]);
        if (e[d] - s[d] < 1e-5)
            return nullptr;
    }
    CagdSrfStruct *InU = CagdSrfRegionFromSrf(Srf, s[0], e[0], CAGD_CONST_U_DIR);
    if (InU == nullptr)
        return nullptr;
    CagdSrfStruct *R = CagdSrfRegionFromSrf(InU, s[1], e[1], CAGD_CONST_V_DIR);
    CagdSrfFree(InU);
    return R != nullptr ? IPGenSRFObject(R) : nullptr;
}

bool VrnMdlrMRSrfPickSrfPoint(VrnMdlrMouseEventStruct *E, const CagdSrfStruct *Srf, double SelectedParam[3],
                              double MouseCrntPos[2])
{
    const double Threshold = VrnMdlrDllMRPickThreshold(E);
    IPPolygonStruct *Pls = IPSurface2Polygons(Srf, 1, 0.01, 1, 0, 1);
    if (Pls == nullptr)
        return false;
    double Pt[3], Dir[3], Depth = 0.0;
    VrnMdlrDllCursorRay(E, Pt, Dir);
    IPPolygonStruct *Hit = nullptr;
    const double d = UserMinDistLinePolygonList(Pt, Dir, Pls, &Hit, SelectedParam, &Depth);
    bool Picked = false;
    if (d < Threshold && Hit != nullptr) {
        IPVertexStruct *V = IPAllocVertex2(nullptr);
        std::copy(SelectedParam, SelectedParam + 3, V->Coord);
        if (GMInterpVrtxUVFromPl(V, Hit)) {
            const VrnRType *UV = AttrIDGetUVAttrib(V->Attr, IP_ATTR_ID_UV);
            MouseCrntPos[0] = UV[0];
            MouseCrntPos[1] = UV[1];
            Picked = true;
        }
        IPFreeVertex(V);
    }
    IPFreePolygonList(Pls);
    return Picked;
}

int VrnMdlrMRSrfMRMouse(VrnMdlrFuncInfoClass *FI, VrnMdlrMRSrfLclClass *L, VrnMdlrMouseEventStruct *E)
{
    if (L->Srf == nullptr)
        return 1;
    switch (E->EventType) {
    case 1:
        if (!VrnMdlrMRSrfPickSrfPoint(E, L->Srf, L->SelectedParam, L->MouseCrntPos)) {
            L->MRDragging = 0;
            return 0;
        }
        VrnMdlrMRSrfPushUndo(FI);
        L->MRDragging = 1;
        return 1;
    case 2:
        if (!L->MRDragging)
            return 0;
        L->MRDragging = 0;
        return 1;
    case 64: {
        if (!L->MRDragging || L->Kvs == nullptr)
            return 0;
        double Q[3], V[3];
        VrnMdlrDllCursorAt(E, L->SelectedParam, Q);
        for (int c = 0; c < 3; c++)
            V[c] = Q[c] - L->SelectedParam[c];
        std::copy(Q, Q + 3, L->SelectedParam);
        if (CagdSrfStruct *Moved = VrnMdlrMRSrfMoveAtParam(L->Kvs, L->Srf, L->Support, L->MouseCrntPos, V)) {
            CagdSrfFree(L->Srf);
            L->Srf = Moved;
        }
        VrnMdlrMRSrfDisplay(FI, L->Srf);
        TarvexMdlrDllRequestIntermediateUpdate(FI, true);
        return 1;
    }
    default: return 1;
    }
}

int VrnMdlrMRSrfMRKey(VrnMdlrFuncInfoClass *FI, VrnMdlrMRSrfLclClass *L, VrnMdlrKeyEventStruct *E)
{
    if (L->MRDragging)
        return 0;
    struct KeyStruct {
        int Code, Dir;
        bool Up;
    } const Keys[] = {{VRN_MDLR_DLL_KEY_UP, 0, true},
                      {VRN_MDLR_DLL_KEY_DOWN, 0, false},
                      {VRN_MDLR_DLL_KEY_RIGHT, 1, true},
                      {VRN_MDLR_DLL_KEY_LEFT, 1, false}};
    for (const KeyStruct &K : Keys)
        if (E->KeyCode == K.Code && VrnMdlrDllMRStepSupport(&L->Support[K.Dir], K.Up, E->Modifiers)) {
            VrnMdlrDllWriteParam(FI, 8 + K.Dir, &L->Support[K.Dir]);
            TarvexMdlrDllRequestIntermediateUpdate(FI, true);
        }
    return 1;
}
