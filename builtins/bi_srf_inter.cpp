/* Intersections of two surfaces and self-intersections: SSINTR2, SSINTER, SELFINTER. */
#include <cmath>

#include "vorn/attribut.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/mvar_inter.h"
#include "vorn/user_lib.h"

#include "bi_common.h"

namespace {

/* A point of one surface's side: the surface there (E3) or (u, v, 0). */
void SidePoint(const CagdSrfStruct *Srf, double u, double v, bool ToE3, double P[3])
{
    if (ToE3) {
        CagdRType R[CAGD_MAX_PT_SIZE];
        CagdSrfEvalToData(Srf, u, v, R);
        CagdCoerceToE3(P, R, -1, Srf->PType);
    } else {
        P[0] = u;
        P[1] = v;
        P[2] = 0.0;
    }
}

} // namespace

/* SSINTR2(Srf1, Srf2, Step, SubdivTol, NumericTol, E3, Disc): the        */
/* intersection polylines as pairs of polylines, one on each surface, then */
/* the isolated points as a list of "SSIPt" points.                       */
IPObjectStruct *BiSrfSrfInter2(void **Args)
{
    const CagdSrfStruct *S1 = BiObj(Args, 0)->U.Srfs, *S2 = BiObj(Args, 1)->U.Srfs;
    const bool ToE3 = InptRound(BiNum(Args, 5)) != 0;
    MvarPolylineStruct *Polys = InptRound(BiNum(Args, 6)) > 0
                                    ? MvarSrfSrfInterDisc(S1, S2, BiNum(Args, 2), BiNum(Args, 3), BiNum(Args, 4))
                                    : MvarSrfSrfInter(S1, S2, BiNum(Args, 2), BiNum(Args, 3), BiNum(Args, 4));
    IPObjectStruct *Result = IPAllocObject("", IP_OBJ_LIST_OBJ, nullptr);
    IPPolygonStruct *Pairs = nullptr;
    IPObjectStruct *Points = nullptr;
    for (const MvarPolylineStruct *Pl = Polys; Pl != nullptr; Pl = Pl->Pnext) {
        if (Pl->Pl == nullptr)
            continue; /* A polyline without points has no polygon to make. */
        double A[3], B[3];
        if (Pl->Pl->Pnext == nullptr) {
            const CagdRType *p = Pl->Pl->Pt;
            SidePoint(S1, p[0], p[1], ToE3, A);
            SidePoint(S2, p[2], p[3], ToE3, B);
            Points = IPGenPtObject("SSIPt", A[0], A[1], A[2], Points);
            Points = IPGenPtObject("SSIPt", B[0], B[1], B[2], Points);
            continue;
        }
        IPVertexStruct *V1 = nullptr, *V2 = nullptr;
        for (const MvarPtStruct *P = Pl->Pl; P != nullptr; P = P->Pnext) {
            SidePoint(S1, P->Pt[0], P->Pt[1], ToE3, A);
            SidePoint(S2, P->Pt[2], P->Pt[3], ToE3, B);
            V1 = IPAllocVertex2(V1);
            V2 = IPAllocVertex2(V2);
            for (int c = 0; c < 3; c++) {
                V1->Coord[c] = A[c];
                V2->Coord[c] = B[c];
            }
            V1->Attr = AttrCopyAttributes(P->Attr);
            V2->Attr = AttrCopyAttributes(P->Attr);
        }
        IPPolygonStruct *P2 = IPAllocPolygon(0, V2, Pairs), *P1 = IPAllocPolygon(0, V1, P2);
        IPReverseVrtxList2(P1);
        IPReverseVrtxList2(P2);
        Pairs = P1;
    }
    MvarPolylineFreeList(Polys);
    if (Pairs != nullptr)
        BiListAppend(Result, IPGenPOLYLINEObject(Pairs));
    if (Points != nullptr)
        BiListAppend(Result, IPObjLnkListToListObject(Points));
    return Result;
}

/* SSINTER(Srf1, Srf2, Euclidean, Eps, Align): the intersection curves on */
/* both surfaces, as a list of two lists.                                 */
IPObjectStruct *BiSrfSrfInter(void **Args)
{
    CagdCrvStruct *C1, *C2;
    if (!UserSrfSrfInter(BiObj(Args, 0)->U.Srfs, BiObj(Args, 1)->U.Srfs, InptRound(BiNum(Args, 2)), BiNum(Args, 3),
                         InptRound(BiNum(Args, 4)), &C1, &C2))
        return nullptr;
    IPObjectStruct *List = IPGenLISTObject(nullptr);
    BiListAppend(List, BiCrvChainList(C1));
    BiListAppend(List, BiCrvChainList(C2));
    return List;
}

/* SELFINTER(Obj, SubdivTol, NumericTol, MinNrmlDev, Euclidean): the      */
/* self-intersections of a curve (pairs of parameters, or the points) or  */
/* of a surface (lists of (u1, v1, u2, v2), or the points), by the        */
/* diagonal-factor solver when MinNrmlDev is negative.                    */
IPObjectStruct *BiFreeformSelfInter(void **Args)
{
    const IPObjectStruct *Obj = BiObj(Args, 0);
    const double SubdivTol = BiNum(Args, 1), NumericTol = BiNum(Args, 2), Dev = BiNum(Args, 3);
    const bool Params = std::fabs(BiNum(Args, 4)) < 1e-5;
    if (IP_IS_CRV_OBJ(Obj)) {
        const CagdCrvStruct *Crv = Obj->U.Crvs;
        MvarPtStruct *Pts = Dev < 0 ? MvarCrvSelfInterDiagFactor(Crv, SubdivTol, NumericTol)
                                    : MvarCrvSelfInterNrmlDev(Crv, SubdivTol, NumericTol, Dev);
        IPObjectStruct *List = MvarCnvrtMVPtsToCtlPts(Pts, 0);
        MvarPtFreeList(Pts);
        for (int i = 0; !Params && i < IPListObjectLength(List); i++) {
            CagdCtlPtStruct &P = IPListObjectGet(List, i)->U.CtlPt;
            CagdRType R[CAGD_MAX_PT_SIZE];
            CagdCrvEvalToData(Crv, P.Coords[1], R);
            CagdCoerceToE2(&P.Coords[1], R, -1, Crv->PType);
            P.PtType = CAGD_PT_E2_TYPE;
        }
        return List;
    }
    if (!IP_IS_SRF_OBJ(Obj))
        return nullptr;
    const CagdSrfStruct *Srf = Obj->U.Srfs;
    MvarPolylineStruct *Polys = Dev < 0 ? MvarSrfSelfInterDiagFactor(Srf, SubdivTol, NumericTol)
                                        : MvarSrfSelfInterNrmlDev(Srf, SubdivTol, NumericTol, Dev);
    IPObjectStruct *List = MvarCnvrtMVPolysToCtlPts(Polys);
    MvarPolylineFreeList(Polys);
    for (int l = 0; !Params && l < IPListObjectLength(List); l++) {
        IPObjectStruct *Inner = IPListObjectGet(List, l);
        for (int i = 0; i < IPListObjectLength(Inner); i++) {
            CagdCtlPtStruct &P = IPListObjectGet(Inner, i)->U.CtlPt;
            CagdRType R[CAGD_MAX_PT_SIZE];
            CagdSrfEvalToData(Srf, P.Coords[1], P.Coords[2], R);
            CagdCoerceToE3(&P.Coords[1], R, -1, Srf->PType);
            P.PtType = CAGD_PT_E3_TYPE;
        }
    }
    return List;
}

/* SRAYCLIP(Pt, Dir, Srf): (count, uv1, xyz1, uv2, xyz2, ...) of the ray's */
/* hits on the Bezier surface, or (0) when it misses.                     */
IPObjectStruct *BiBezierRayClipping(void **Args)
{
    IPObjectStruct *List = IPGenLISTObject(nullptr);
    CagdUVStruct *UVs;
    CagdPtStruct *Pts;
    if (!CagdRayTraceBzrSrf(BiVec(Args, 0), BiVec(Args, 1), BiObj(Args, 2)->U.Srfs, &UVs, &Pts)) {
        BiListAppend(List, IPGenNUMValObject(0));
        return List;
    }
    BiListAppend(List, IPGenNUMValObject(CagdListLength(UVs)));
    const CagdPtStruct *P = Pts;
    for (const CagdUVStruct *UV = UVs; UV != nullptr && P != nullptr; UV = UV->Pnext, P = P->Pnext) {
        BiListAppend(List, IPGenPTObject(UV->UV[0], UV->UV[1], 0.0));
        BiListAppend(List, IPGenPTObject(P->Pt[0], P->Pt[1], P->Pt[2]));
    }
    CagdUVFreeList(UVs);
    CagdPtFreeList(Pts);
    return List;
}
