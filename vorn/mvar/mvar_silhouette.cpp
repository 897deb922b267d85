/* Silhouettes of a surface as the zero set of one bivariate constraint:
 * (Su x Sv) . V, the numerator when the surface is rational, traced by the
 * 1-D zero solver; their inflections as its common zeros with the
 * Gaussian curvature's numerator. Along a collapsed edge (the pole of a sphere) Su x Sv is
 * zero everywhere, which the solver cannot tell from a silhouette lying
 * along the edge, so such an edge is cut away first. */
#include <algorithm>
#include <cmath>
#include <vector>

#include "mvar/mvar_internal.h"
#include "mvar/mvar_zero_internal.h"
#include "vorn/cagd_lib.h"
#include "vorn/freeform_records.h"
#include "vorn/ip_obj.h"
#include "vorn/lib_errors.h"
#include "vorn/mvar_lib.h"
#include "vorn/mvar_silhouette.h"
#include "vorn/symb_lib.h"

namespace {

using namespace vrn_mvar;

/* The share of a direction's domain cut away at a collapsed edge. */
constexpr double CollapsedEdgeCut = 1e-6;

/* The scalar field's numerator (its weights are positive) as an open   */
/* B-spline multivariate; the field is taken over.                        */
MVOwn NumeratorMV(CagdSrfStruct *D)
{
    if (D == nullptr)
        return nullptr;
    if (CAGD_IS_RATIONAL_PT(D->PType)) {
        CagdSrfStruct *W = nullptr, *X = nullptr, *Y = nullptr, *Z = nullptr;
        SymbSrfSplitScalar(D, &W, &X, &Y, &Z);
        CagdSrfFree(W);
        CagdSrfFree(Y);
        CagdSrfFree(Z);
        CagdSrfFree(D);
        D = X;
    }
    MVOwn MV(D != nullptr ? MvarCnvrtSrfToMV(D) : nullptr);
    CagdSrfFree(D);
    return MV != nullptr ? MVOwn(OpenBspCopy(MV.get())) : nullptr;
}

/* The silhouette constraint (Su x Sv) . VDir. */
MVOwn SilhouetteConstraint(const CagdSrfStruct *Srf, const CagdVType VDir)
{
    CagdSrfStruct *N = SymbSrfNormalSrf(Srf);
    CagdSrfStruct *D = N != nullptr ? SymbSrfVecDotProd(N, VDir) : nullptr;
    CagdSrfFree(N);
    return NumeratorMV(D);
}

/* Whether the control points of side Hi of direction d all vanish against */
/* the largest one.                                                          */
bool SideVanishes(const MvarMVStruct *MV, int d, bool Hi)
{
    const int n = NumPts(MV);
    double Max = 0.0;
    for (int p = 0; p < n; p++)
        Max = std::max(Max, std::fabs(MV->Points[1][p]));
    const int Len = MV->Lengths[d], Stride = MV->SubSpaces[d];
    for (int p = 0; p < n; p++)
        if ((p / Stride) % Len == (Hi ? Len - 1 : 0) && std::fabs(MV->Points[1][p]) > 1e-12 * Max)
            return false;
    return true;
}

/* The polylines as one polyline object, of (u, v, 0) or of S(u, v). */
IPObjectStruct *PolylineObject(const CagdSrfStruct *Srf, const MvarPolylineStruct *Polys, bool Euclidean)
{
    IPPolygonStruct *Head = nullptr, **Tail = &Head;
    for (const MvarPolylineStruct *P = Polys; P != nullptr; P = P->Pnext) {
        IPVertexStruct *VHead = nullptr, **VTail = &VHead;
        for (const MvarPtStruct *Pt = P->Pl; Pt != nullptr; Pt = Pt->Pnext) {
            IPVertexStruct *V = IPAllocVertex2(nullptr);
            if (Euclidean)
                CagdSrfEvalE3(Srf, Pt->Pt[0], Pt->Pt[1], V->Coord);
            else
                V->Coord[0] = Pt->Pt[0], V->Coord[1] = Pt->Pt[1], V->Coord[2] = 0.0;
            *VTail = V;
            VTail = &V->Pnext;
        }
        *Tail = IPAllocPolygon(0, VHead, nullptr);
        Tail = &(*Tail)->Pnext;
    }
    return IPGenPOLYLINEObject(Head);
}

/* The checks of the arguments; false after a report. */
bool SilhouetteArgsOk(const CagdSrfStruct *Srf, const CagdVType VDir)
{
    if (Srf == nullptr || VDir == nullptr) {
        MvarFatalError(LIB_ERR_NULL_ARGUMENT);
        return false;
    }
    if (CAGD_NUM_OF_PT_COORD(Srf->PType) < 3) {
        MvarFatalError(LIB_ERR_WRONG_PT_TYPE);
        return false;
    }
    if (!(VDir[0] * VDir[0] + VDir[1] * VDir[1] + VDir[2] * VDir[2] > 0.0)) {
        MvarFatalError(LIB_ERR_ZERO_LENGTH_VEC);
        return false;
    }
    return true;
}

/* The constraint F (the silhouette's) and the others of one problem with */
/* the domain's collapsed edges of F cut away from all; false when a      */
/* region fails.                                                           */
bool CutCollapsedEdges(std::vector<MVOwn> &MVs)
{
    for (int d = 0; d < 2; d++) {
        CagdRType Min, Max;
        MvarMVDomain(MVs[0].get(), &Min, &Max, d);
        const double Cut = CollapsedEdgeCut * (Max - Min);
        const double Lo = SideVanishes(MVs[0].get(), d, false) ? Min + Cut : Min,
                     Hi = SideVanishes(MVs[0].get(), d, true) ? Max - Cut : Max;
        if (Lo == Min && Hi == Max)
            continue;
        for (MVOwn &F : MVs) {
            F.reset(MvarMVRegionFromMV(F.get(), Lo, Hi, d));
            if (F == nullptr)
                return false;
        }
    }
    return true;
}

/* The silhouettes as polylines of (u, v); NULL after a report. */
MvarPolylineStruct *SilhouettePolylines(const CagdSrfStruct *Srf, const CagdVType VDir, CagdRType Step,
                                        CagdRType SubdivTol, CagdRType NumericTol)
{
    if (!SilhouetteArgsOk(Srf, VDir))
        return nullptr;
    std::vector<MVOwn> F;
    F.push_back(SilhouetteConstraint(Srf, VDir));
    if (F[0] == nullptr)
        return nullptr;
    if (IdenticallyZero(F[0].get())) {
        /* Every point is a silhouette point (a plane seen edge on). */
        MvarFatalError(LIB_ERR_DEGENERATE);
        return nullptr;
    }
    if (!CutCollapsedEdges(F))
        return nullptr;
    const MvarMVStruct *MVs[1] = {F[0].get()};
    const MvarZeroPrblmStruct Prb{MVs, 1, nullptr, SubdivTol, NumericTol, Step};
    return MvarMVsZeros1D(&Prb);
}

} // namespace

IPObjectStruct *MvarSrfSilhouette(const CagdSrfStruct *Srf, const CagdVType VDir, CagdRType Step, CagdRType SubdivTol,
                                  CagdRType NumericTol, CagdBType Euclidean)
{
    MvarPolylineStruct *Polys = SilhouettePolylines(Srf, VDir, Step, SubdivTol, NumericTol);
    if (Polys == nullptr)
        return nullptr;
    IPObjectStruct *UV = PolylineObject(Srf, Polys, false), *Res = UV;
    if (Euclidean) {
        Res = IPGenLISTObject(UV);
        IPListObjectAppend(Res, PolylineObject(Srf, Polys, true));
    }
    MvarPolylineFreeList(Polys);
    return Res;
}

MvarPtStruct *MvarSrfSilhInflections(const CagdSrfStruct *Srf, const CagdVType VDir, CagdRType SubdivTol,
                                     CagdRType NumericTol)
{
    if (!SilhouetteArgsOk(Srf, VDir))
        return nullptr;
    std::vector<MVOwn> F;
    F.push_back(SilhouetteConstraint(Srf, VDir));
    F.push_back(NumeratorMV(SymbSrfGaussCurvature(Srf, true)));
    if (F[0] == nullptr || F[1] == nullptr)
        return nullptr;
    /* A silhouette filling the surface has no points of its own, and a   */
    /* developable surface (K zero throughout) projects its silhouettes   */
    /* onto straight lines: no inflections either way.                     */
    if (IdenticallyZero(F[0].get()) || IdenticallyZero(F[1].get()) || !CutCollapsedEdges(F))
        return nullptr;
    const MvarMVStruct *MVs[2] = {F[0].get(), F[1].get()};
    const MvarZeroPrblmStruct Prb{MVs, 2, nullptr, SubdivTol, NumericTol, 0.0};
    return MvarMVsZeros0D(&Prb);
}
