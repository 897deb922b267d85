/* Free-form objects to poly objects under a conversion state. */
#include "tess/srf_tess.h"
#include "vorn/attribut.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/ip_convert.h"
#include "vorn/ip_obj.h"

IPPolygonStruct *vorn_tess::PolylinesToPolys(CagdPolylineStruct *Plls)
{
    IPPolygonStruct *Polys = NULL;
    for (CagdPolylineStruct *P = Plls; P != NULL; P = P -> Pnext) {
        IPVertexStruct *V = NULL;
        for (int i = P -> Length; i-- > 0;) {
            V = IPAllocVertex2(V);
            for (int c = 0; c < 3; c++)
                V -> Coord[c] = P -> Polyline[i].Pt[c];
        }
        Polys = IPAllocPolygon(0, V, Polys);
    }
    CagdPolylineFreeList(Plls);
    return IPReversePlList(Polys);
}

namespace {

/* A poly object named and attributed like Src; NULL when Pl is empty. */
IPObjectStruct *PolyObjLike(const IPObjectStruct *Src, IPPolygonStruct *Pl, bool Polylines)
{
    if (Pl == NULL)
        return NULL;
    IPObjectStruct *PObj = Polylines ? IPGenPOLYLINEObject(Pl) : IPGenPOLYObject(Pl);
    if (PObj == NULL)
        return NULL;
    IPSetObjectName(PObj, Src -> ObjName);
    PObj -> AttrList = AttrCopyAttributes(Src -> AttrList);
    return PObj;
}

void Append(IPObjectStruct *&Head, IPObjectStruct *&Tail, IPObjectStruct *Chain)
{
    if (Chain == NULL)
        return;
    if (Head == NULL)
        Head = Chain;
    else
        Tail -> Pnext = Chain;
    for (Tail = Chain; Tail -> Pnext != NULL; Tail = Tail -> Pnext);
}

IPObjectStruct *ConvertCrvs(const IPObjectStruct *PObj, const IPFFCStateStruct &St)
{
    IPObjectStruct *Head = NULL, *Tail = NULL;
    for (const CagdCrvStruct *Crv = PObj -> U.Crvs; Crv != NULL; Crv = Crv -> Pnext) {
        CagdCrvStruct *Bzr = Crv -> GType == CAGD_CPOWER_TYPE ? CagdCnvrtPwr2BzrCrv(Crv) : NULL;
        const CagdCrvStruct *C = Bzr != NULL ? Bzr : Crv;
        if (St.DrawFFGeom)
            Append(Head, Tail, PolyObjLike(PObj, IPCurve2Polylines(C, St.CrvApproxTolSamples,
                                                                   St.CrvApproxMethod), true));
        if (St.DrawFFMesh)
            Append(Head, Tail, PolyObjLike(PObj, vorn_tess::PolylinesToPolys(CagdCrv2CtrlPoly(C)), true));
        CagdCrvFree(Bzr);
    }
    return Head;
}

IPObjectStruct *ConvertSrfs(const IPObjectStruct *PObj, const IPFFCStateStruct &St)
{
    IPObjectStruct *Head = NULL, *Tail = NULL;
    for (const CagdSrfStruct *Srf = PObj -> U.Srfs; Srf != NULL; Srf = Srf -> Pnext) {
        CagdSrfStruct *Bzr = Srf -> GType == CAGD_SPOWER_TYPE ? CagdCnvrtPwr2BzrSrf(Srf) : NULL;
        const CagdSrfStruct *S = Bzr != NULL ? Bzr : Srf;
        if (St.DrawFFGeom) {
            if (St.DumpObjsAsPolylines)
                Append(Head, Tail, PolyObjLike(PObj, IPSurface2Polylines(S, St.NumOfIsolines,
                                                                         St.CrvApproxTolSamples,
                                                                         St.CrvApproxMethod), true));
            else
                Append(Head, Tail, PolyObjLike(PObj, vorn_tess::SrfToPolygons(S, St), false));
        }
        if (St.DrawFFMesh)
            Append(Head, Tail, PolyObjLike(PObj, vorn_tess::PolylinesToPolys(CagdSrf2CtrlMesh(S)), true));
        CagdSrfFree(Bzr);
    }
    return Head;
}

const char *MissingConverter(IPObjType Type)
{
    switch (Type) {
        case IP_OBJ_TRIMSRF: return "IPTrimSrf2Polygons";
        case IP_OBJ_TRIVAR: return "IPTrivar2Polygons";
        case IP_OBJ_TRISRF: return "IPTriSrf2Polygons";
        case IP_OBJ_MODEL: return "IPMdl2Polygons";
        case IP_OBJ_MULTIVAR: return "IPMultiVar2Polygons";
        case IP_OBJ_VMODEL: return "IPVMdl2Polygons";
        case IP_OBJ_INSTANCE: return "IPInstance2Polygons";
        default: return NULL;
    }
}

}  // namespace

IPObjectStruct *IPConvertFreeForm(const IPObjectStruct *PObj, const IPFFCStateStruct *State)
{
    if (PObj == NULL)
        return NULL;
    const IPFFCStateStruct &St = State != NULL ? *State : IPFFCState;
    if (St.Talkative)
        VornInformationMsgPrintf("Converting \"%s\"\n", PObj -> ObjName != NULL ? PObj -> ObjName : "");
    switch (PObj -> ObjType) {
        case IP_OBJ_POLY:
            return IPCopyObject(NULL, PObj, true);
        case IP_OBJ_CURVE:
            return ConvertCrvs(PObj, St);
        case IP_OBJ_SURFACE:
            return ConvertSrfs(PObj, St);
        case IP_OBJ_LIST_OBJ: {
            IPObjectStruct *Head = NULL, *Tail = NULL, *Item;
            for (int i = 0; (Item = IPListObjectGet(PObj, i)) != NULL; i++)
                Append(Head, Tail, IPConvertFreeForm(Item, &St));
            return Head;
        }
        default: {
            const char *Name = MissingConverter(PObj -> ObjType);
            if (Name != NULL)
                VornFatalErrorPrintf("%s: not implemented", Name);
            return NULL;
        }
    }
}
