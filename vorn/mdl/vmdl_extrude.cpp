/* A trimmed surface extruded along a vector into a one-cell volumetric
 * model: caps and side walls bound the extruded trivariate. Every boundary
 * segment carries its Euclidean image, so the walls meet the caps and each
 * other along identical curves. All boundary surfaces face out of the solid
 * (Su x Sv outwards), trimming loops keeping the region on their left. */
#include <cmath>

#include "vorn/attribut.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_prim.h"
#include "vorn/cagd_records.h"
#include "vorn/freeform_records.h"
#include "vorn/lib_errors.h"
#include "vorn/mdl_lib.h"
#include "vorn/triv_lib.h"

namespace {

/* A copy of TrimSrf (alone) whose segments all have Euclidean images; */
/* without loops it is bounded by its four edges.                       */
TrimSrfStruct *CapWithImages(const TrimSrfStruct *TrimSrf)
{
    TrimSrfStruct *Cap = TrimSrf->TrimCrvList == nullptr ? MdlBndryTrimSrf(TrimSrf->Srf) : TrimSrfCopy(TrimSrf);
    if (Cap == nullptr)
        return nullptr;
    Cap->Pnext = nullptr;
    for (TrimCrvStruct *Loop = Cap->TrimCrvList; Loop != nullptr; Loop = Loop->Pnext)
        for (TrimCrvSegStruct *Seg = Loop->TrimCrvSegList; Seg != nullptr; Seg = Seg->Pnext)
            if (Seg->EucCrv == nullptr && (Seg->EucCrv = MdlTrimSegEucCrv(Cap->Srf, Seg->UVCrv)) == nullptr) {
                TrimSrfFree(Cap);
                return nullptr;
            }
    return Cap;
}

/* Turns a trimmed surface over: the surface mirrored in u, its trimming  */
/* curves mirrored with it and run backwards (segments in reverse order),  */
/* so the region stays on the loops' left.                                  */
bool TurnOver(TrimSrfStruct *TrimSrf)
{
    CagdRType u0, u1, v0, v1;
    CagdSrfDomain(TrimSrf->Srf, &u0, &u1, &v0, &v1);
    CagdSrfStruct *Srf = CagdSrfReverse(TrimSrf->Srf);
    if (Srf == nullptr)
        return false;
    CagdSrfFree(TrimSrf->Srf);
    TrimSrf->Srf = Srf;
    for (TrimCrvStruct *Loop = TrimSrf->TrimCrvList; Loop != nullptr; Loop = Loop->Pnext) {
        TrimCrvSegStruct *Reversed = nullptr;
        for (TrimCrvSegStruct *Seg = Loop->TrimCrvSegList, *Next; Seg != nullptr; Seg = Next) {
            Next = Seg->Pnext;
            CagdCrvStruct *UV = Seg->UVCrv;
            bool Rational = CAGD_IS_RATIONAL_PT(UV->PType);
            for (int i = 0; i < UV->Length; i++)
                UV->Points[1][i] = (Rational ? UV->Points[0][i] : 1.0) * (u0 + u1) - UV->Points[1][i];
            CagdCrvStruct *RevUV = CagdCrvReverse(UV), *RevEuc = CagdCrvReverse(Seg->EucCrv);
            if (RevUV == nullptr || RevEuc == nullptr) {
                CagdCrvFree(RevUV);
                CagdCrvFree(RevEuc);
                Loop->TrimCrvSegList = Seg;
                TrimCrvSegFreeList(Reversed);
                return false;
            }
            CagdCrvFree(Seg->UVCrv);
            CagdCrvFree(Seg->EucCrv);
            Seg->UVCrv = RevUV;
            Seg->EucCrv = RevEuc;
            Seg->Pnext = Reversed;
            Reversed = Seg;
        }
        Loop->TrimCrvSegList = Reversed;
    }
    return true;
}

/* True when the surface's normal at the domain's centre points along Vec. */
bool FacesAlong(const CagdSrfStruct *Srf, const CagdVecStruct *Vec)
{
    CagdRType u0, u1, v0, v1, D[3][3];
    CagdSrfDomain(Srf, &u0, &u1, &v0, &v1);
    if (!CagdSrfEvalDerivsE3(Srf, (u0 + u1) / 2, (v0 + v1) / 2, 1, D))
        return true;
    const CagdRType *Su = D[1], *Sv = D[2], *V = Vec->Vec;
    return (Su[1] * Sv[2] - Su[2] * Sv[1]) * V[0] + (Su[2] * Sv[0] - Su[0] * Sv[2]) * V[1] +
               (Su[0] * Sv[1] - Su[1] * Sv[0]) * V[2] >=
           0;
}

void TagFace(TrimSrfStruct *Bndry, int Dir, CagdRType t, int Flags)
{
    AttrIDSetUVAttrib(&Bndry->Attr, VMDL_ATTR_ID_TV_FACE, Dir, t);
    AttrIDSetIntAttrib(&Bndry->Attr, VMDL_ATTR_ID_TV_FACE_ORIENT, Flags);
}

/* A trimming segment running straight along an edge of Srf's domain:   */
/* the edge's direction code and parameter, and the segment's ends A, B */
/* in the other parameter.                                               */
struct DomainEdge {
    int Dir;
    CagdRType t, A, B;
};

bool AlongDomainEdge(const CagdSrfStruct *Srf, const CagdCrvStruct *UV, DomainEdge &E)
{
    if (CAGD_IS_RATIONAL_PT(UV->PType) || UV->Length != 2 || UV->Order != 2)
        return false;
    CagdRType Lim[4];
    CagdSrfDomain(Srf, &Lim[0], &Lim[1], &Lim[2], &Lim[3]);
    const CagdRType Eps = 1e-12 * (1 + std::fabs(Lim[1] - Lim[0]) + std::fabs(Lim[3] - Lim[2]));
    for (int d = 0; d < 2; d++) {
        const CagdRType *Fixed = UV->Points[1 + d], *Free = UV->Points[2 - d];
        for (int e = 0; e < 2; e++)
            if (std::fabs(Fixed[0] - Lim[2 * d + e]) <= Eps && std::fabs(Fixed[1] - Lim[2 * d + e]) <= Eps &&
                std::fabs(Free[0] - Free[1]) > Eps) {
                E = {d == 0 ? CAGD_CONST_U_DIR : CAGD_CONST_V_DIR, Lim[2 * d + e], Free[0], Free[1]};
                return true;
            }
    }
    return false;
}

/* The side over a segment along a domain edge: the exact piece of the    */
/* edge over its own parameters, run as the side must face (Reversed: from */
/* B to A), extruded, so that it is the trivariate's face there.           */
TrimSrfStruct *EdgeSide(const CagdSrfStruct *Srf, const DomainEdge &E, bool Reversed, const CagdVecStruct *Vec)
{
    CagdCrvStruct *Iso = CagdCrvFromSrf(Srf, E.t, static_cast<CagdSrfDirType>(E.Dir));
    CagdCrvStruct *Bsp = Iso != nullptr && Iso->GType != CAGD_CBSPLINE_TYPE ? CagdCnvrtBzr2BspCrv(Iso) : nullptr;
    const CagdRType a = std::fmin(E.A, E.B), b = std::fmax(E.A, E.B);
    CagdCrvStruct *Piece = Iso != nullptr ? CagdCrvRegionFromCrv(Bsp != nullptr ? Bsp : Iso, a, b) : nullptr;
    CagdCrvFree(Iso);
    CagdCrvFree(Bsp);
    if (Piece != nullptr && Piece->GType != CAGD_CBSPLINE_TYPE) {
        CagdCrvStruct *P = CagdCnvrtBzr2BspCrv(Piece);
        CagdCrvFree(Piece);
        Piece = P;
    }
    if (Piece != nullptr)
        CagdCrvSetDomain(Piece, a, b);
    CagdCrvStruct *Run = Piece != nullptr && Reversed ? CagdCrvReverse(Piece) : nullptr;
    CagdSrfStruct *Wall = Piece != nullptr ? CagdExtrudeSrf(Reversed ? Run : Piece, Vec) : nullptr;
    CagdCrvFree(Piece);
    CagdCrvFree(Run);
    TrimSrfStruct *Side = Wall != nullptr ? MdlBndryTrimSrf(Wall) : nullptr;
    CagdSrfFree(Wall);
    if (Side != nullptr)
        TagFace(Side, E.Dir, E.t, Reversed ? VMDL_ORIENT_FLIP_U : 0);
    return Side;
}

/* The side over any other segment: its image swept by Vec. */
TrimSrfStruct *ImageSide(const TrimCrvSegStruct *Seg, bool Reversed, const CagdVecStruct *Vec)
{
    CagdCrvStruct *Rev = Reversed ? CagdCrvReverse(Seg->EucCrv) : nullptr;
    CagdSrfStruct *Wall = !Reversed || Rev != nullptr ? CagdExtrudeSrf(Reversed ? Rev : Seg->EucCrv, Vec) : nullptr;
    CagdCrvFree(Rev);
    TrimSrfStruct *Side = Wall != nullptr ? MdlBndryTrimSrf(Wall) : nullptr;
    CagdSrfFree(Wall);
    return Side;
}

/* Bottom cap, top cap, then one wall per trimming segment, linked. Walls */
/* E(u) + v Vec face out when the caps' normal points along Vec; otherwise */
/* they are built over the reversed images. The caps are the trivariate's */
/* faces w = 0 and w = 1 over the surface's own parameters.               */
TrimSrfStruct *Boundary(const TrimSrfStruct *TrimSrf, const CagdVecStruct *Vec)
{
    TrimSrfStruct *Bottom = CapWithImages(TrimSrf);
    if (Bottom == nullptr)
        return nullptr;
    TrimSrfStruct *Top = TrimSrfCopy(Bottom);
    if (Top == nullptr) {
        TrimSrfFree(Bottom);
        return nullptr;
    }
    Bottom->Pnext = Top;
    CagdSrfTransform(Top->Srf, Vec->Vec, 1.0);
    TrimSrfStruct *Last = Top;
    for (TrimCrvStruct *Loop = Top->TrimCrvList; Loop != nullptr; Loop = Loop->Pnext)
        for (TrimCrvSegStruct *Seg = Loop->TrimCrvSegList; Seg != nullptr; Seg = Seg->Pnext)
            CagdCrvTransform(Seg->EucCrv, Vec->Vec, 1.0);
    bool Along = FacesAlong(Bottom->Srf, Vec);
    for (const TrimCrvStruct *Loop = Bottom->TrimCrvList; Loop != nullptr; Loop = Loop->Pnext)
        for (const TrimCrvSegStruct *Seg = Loop->TrimCrvSegList; Seg != nullptr; Seg = Seg->Pnext) {
            DomainEdge E;
            TrimSrfStruct *Side = AlongDomainEdge(Bottom->Srf, Seg->UVCrv, E)
                                      ? EdgeSide(Bottom->Srf, E, (E.A > E.B) == Along, Vec)
                                      : ImageSide(Seg, !Along, Vec);
            if (Side == nullptr) {
                TrimSrfFreeList(Bottom);
                return nullptr;
            }
            Last = Last->Pnext = Side;
        }
    /* The cap the normal points into the solid from is turned over. */
    if (!TurnOver(Along ? Bottom : Top)) {
        TrimSrfFreeList(Bottom);
        return nullptr;
    }
    TagFace(Bottom, CAGD_CONST_W_DIR, 0.0, Along ? VMDL_ORIENT_FLIP_U : 0);
    TagFace(Top, CAGD_CONST_W_DIR, 1.0, Along ? 0 : VMDL_ORIENT_FLIP_U);
    return Bottom;
}

} // namespace

VMdlVModelStruct *VMdlExtrudeTrimSrf(const TrimSrfStruct *TrimSrf, const CagdVecStruct *Vec)
{
    if (TrimSrf == nullptr || Vec == nullptr || TrimSrf->Srf == nullptr) {
        MdlFatalError(LIB_ERR_NULL_ARGUMENT);
        return nullptr;
    }
    if (std::hypot(Vec->Vec[0], Vec->Vec[1], Vec->Vec[2]) == 0) {
        MdlFatalError(LIB_ERR_ZERO_LENGTH_VEC);
        return nullptr;
    }
    TrivTVStruct *TV = TrivExtrudeTV(TrimSrf->Srf, Vec);
    if (TV == nullptr) {
        MdlFatalError(LIB_ERR_UNDEF_GEOM);
        return nullptr;
    }
    TrimSrfStruct *Bndry = Boundary(TrimSrf, Vec);
    if (Bndry == nullptr) {
        TrivTVFree(TV);
        return nullptr;
    }
    VMdlVolumeStruct *Vol = VMdlVolumeNew(TV, Bndry);
    return Vol != nullptr ? VMdlVModelNew(Vol) : nullptr;
}
