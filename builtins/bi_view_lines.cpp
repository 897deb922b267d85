/* View-dependent curves of surfaces: silhouettes, isoclines and mould
 * reliefs, polar silhouettes, silhouette inflections and aspect-graph
 * events (SILHOUETTE, ISOCLINE, POLARSIL, SSILINFL, SASPCTGRPH). */
#include "vorn/freeform_records.h"
#include "vorn/geom_lib.h"
#include "vorn/mat_lib.h"
#include "vorn/mvar_silhouette.h"
#include "vorn/mvar_zeros.h"
#include "vorn/symb_lib.h"
#include "vorn/user_mold.h"

#include "bi_common.h"

namespace {

/* Polylines as a polyline object; no value when there are none. */
IPObjectStruct *PolylineResult(IPPolygonStruct *Pls)
{
    return Pls != nullptr ? IPGenPOLYLINEObject(Pls) : nullptr;
}

/* The view direction of Name, else a report naming it. */
bool ViewOk(const double *V, const char *Name)
{
    if (V[0] != 0.0 || V[1] != 0.0 || V[2] != 0.0)
        return true;
    VornNonFatalError("%s: the view direction is the zero vector", Name);
    return false;
}

} // namespace

/* ISOCLINE(Srf, ViewDir, Angle, Tolerance, Euclidean, Mode): the         */
/* isoclines (mode 0), or the mould relief's trimmed pieces (steep ones   */
/* for a positive mode), with mode -2 also its ruled walls.               */
IPObjectStruct *BiFreeFormIsocline(void **Args)
{
    const CagdSrfStruct *Srf = BiObj(Args, 0)->U.Srfs;
    const double *V = BiVec(Args, 1), Angle = BiNum(Args, 2), Tol = BiNum(Args, 3);
    const int Mode = InptRound(BiNum(Args, 5));
    if (!ViewOk(V, "ISOCLINE"))
        return nullptr;
    if (Mode == 0)
        return PolylineResult(SymbSrfIsocline(Srf, V, Angle, Tol, InptRound(BiNum(Args, 4))));
    IPObjectStruct *Pieces = IPGenLISTObject(nullptr);
    for (TrimSrfStruct *T = UserMoldReliefAngle2Srf(Srf, V, Angle, Mode > 0 ? 1 : 0, Tol), *Next; T != nullptr;
         T = Next) {
        Next = T->Pnext;
        T->Pnext = nullptr;
        BiListAppend(Pieces, IPGenTRIMSRFObject(T));
    }
    if (Mode != -2)
        return Pieces;
    IPObjectStruct *Walls = IPGenLISTObject(nullptr);
    for (CagdSrfStruct *S = UserMoldRuledRelief2Srf(Srf, V, Angle, Tol), *Next; S != nullptr; S = Next) {
        Next = S->Pnext;
        S->Pnext = nullptr;
        BiListAppend(Walls, IPGenSRFObject(S));
    }
    IPObjectStruct *Res = IPGenLISTObject(nullptr);
    BiListAppend(Res, Pieces);
    BiListAppend(Res, Walls);
    return Res;
}

/* POLARSIL(Srf, EyePt, Tolerance, Euclidean). */
IPObjectStruct *BiFreeFormPolarSilhouette(void **Args)
{
    return PolylineResult(
        SymbSrfPolarSilhouette(BiObj(Args, 0)->U.Srfs, BiVec(Args, 1), BiNum(Args, 2), InptRound(BiNum(Args, 3))));
}

/* SSILINFL(Srf, ViewDir, SubdivTol, NumericTol): points (u, v, 0). */
IPObjectStruct *BiFreeFormSilhInflections(void **Args)
{
    if (!ViewOk(BiVec(Args, 1), "SSILINFL"))
        return nullptr;
    MvarPtStruct *Pts = MvarSrfSilhInflections(BiObj(Args, 0)->U.Srfs, BiVec(Args, 1), BiNum(Args, 2), BiNum(Args, 3));
    if (Pts == nullptr)
        return nullptr;
    IPObjectStruct *List = IPGenLISTObject(nullptr);
    for (const MvarPtStruct *p = Pts; p != nullptr; p = p->Pnext)
        BiListAppend(List, IPGenPTObject(p->Pt[0], p->Pt[1], 0.0));
    MvarPtFreeList(Pts);
    return List;
}

/* SASPCTGRPH(Srf, Tolerance). */
IPObjectStruct *BiFreeFormTopoAspectGraph(void **Args)
{
    return PolylineResult(UserSrfTopoAspectGraph(BiObj(Args, 0)->U.Srfs, BiNum(Args, 1)));
}

/* SILHOUETTE(Srf or Poly, ViewDir, Tolerance, Euclidean). */
IPObjectStruct *BiFreeFormSilhouette(void **Args)
{
    const IPObjectStruct *PObj = BiObj(Args, 0);
    if (!ViewOk(BiVec(Args, 1), "SILHOUETTE"))
        return nullptr;
    if (IP_IS_POLY_OBJ(PObj)) {
        /* The rotation of z to the view, transposed: the view to z. */
        VrnMatType Z2V, V2Z;
        GMGenMatrixZ2Dir(BiVec(Args, 1), Z2V);
        MatTranspMatrix(Z2V, V2Z);
        return GMSilExtractSilDirect(PObj, V2Z);
    }
    if (!IP_IS_SRF_OBJ(PObj))
        return nullptr;
    return PolylineResult(SymbSrfSilhouette(PObj->U.Srfs, BiVec(Args, 1), BiNum(Args, 2), InptRound(BiNum(Args, 3))));
}
