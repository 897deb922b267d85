/* Parabolic lines of surfaces: the zero set of the Gaussian curvature's
 * numerator, as polylines or as the cut of the surface into its elliptic
 * and hyperbolic pieces. */
#include <algorithm>
#include <cmath>

#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/freeform_records.h"
#include "vorn/ip_obj.h"
#include "vorn/mvar_lib.h"
#include "vorn/mvar_zeros.h"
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

/* The lines as polylines of (u, v, 0), or of S(u, v) when Euclidean. The  */
/* numerator of K vanishes also where the surface is singular (Su x Sv = 0, */
/* the poles of a sphere), which is no parabolic point: the lines are cut   */
/* where |Su x Sv| falls below 1e-4 of its largest value.                   */
IPPolygonStruct *ParabolicPolylines(const CagdSrfStruct *Srf, const MvarPolylineStruct *Lines, bool Euclidean)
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
    for (const MvarPolylineStruct *L = Lines; L != nullptr; L = L->Pnext) {
        for (const MvarPtStruct *P = L->Pl; P != nullptr; P = P->Pnext) {
            if (!(NormalLength(Srf, P->Pt[0], P->Pt[1]) > 1e-4 * MaxN)) {
                EndRun();
                continue;
            }
            IPVertexStruct *V = IPAllocVertex2(nullptr);
            if (Euclidean)
                CagdSrfEvalE3(Srf, P->Pt[0], P->Pt[1], V->Coord);
            else {
                V->Coord[0] = P->Pt[0];
                V->Coord[1] = P->Pt[1];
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
    CagdSrfStruct *K = SymbSrfGaussCurvature(Srf, true);
    if (K == nullptr) {
        VornFatalErrorPrintf("UserSrfParabolicLines: no Gaussian curvature field for the surface");
        return nullptr;
    }
    /* Scaled to a largest coefficient of 1, so that the tolerances do not */
    /* depend on the surface's size or parametrisation speed.              */
    const int n = K->ULength * K->VLength, c = 1; /* w f for P1: f scales alike. */
    double Max = 0.0;
    for (int i = 0; i < n; i++)
        Max = std::max(Max, std::fabs(K->Points[c][i]));
    if (!(Max > 0.0)) {
        CagdSrfFree(K);
        VornFatalErrorPrintf("UserSrfParabolicLines: the Gaussian curvature is zero everywhere on the surface");
        return nullptr;
    }
    for (int i = 0; i < n; i++)
        K->Points[c][i] /= Max;
    MvarMVStruct *MV = MvarCnvrtSrfToMV(K);
    CagdSrfFree(K);
    if (MV == nullptr)
        return nullptr;
    const MvarMVStruct *MVs[1] = {MV};
    const MvarZeroPrblmStruct Problem{MVs, 1, nullptr, SubdivTol, NumericTol, StepSize};
    MvarPolylineStruct *Lines = MvarMVsZeros1D(&Problem);
    MvarMVFree(MV);

    IPObjectStruct *Result = nullptr;
    if (Decompose) {
        IPPolygonStruct *UV = ParabolicPolylines(Srf, Lines, false);
        TrimSrfStruct *Pieces = TrimSrfsFromContours(Srf, UV);
        IPFreePolygonList(UV);
        if (Pieces != nullptr)
            Result = IPGenTRIMSRFObject(Pieces);
    } else if (IPPolygonStruct *Pls = ParabolicPolylines(Srf, Lines, Euclidean != 0))
        Result = IPGenPOLYLINEObject(Pls);
    MvarPolylineFreeList(Lines);
    return Result;
}
