/* Polygons and isolines of surface chains, for the kinds drawn through
 * surfaces of their own (trivariate boundaries). */
#include "ig/ig_internal.h"
#include "tess/srf_tess.h"
#include "vorn/attribut.h"
#include "vorn/ig_lib.h"
#include "vorn/ip_obj.h"

namespace vorn_ig {

namespace {

IPObjectStruct *Like(IPObjectStruct *PObj, const IPObjectStruct *Src)
{
    IPSetObjectName(PObj, Src -> ObjName);
    PObj -> AttrList = AttrCopyAttributes(Src -> AttrList);
    return PObj;
}

}  // namespace

IPObjectStruct *SrfsToPolygonObj(const CagdSrfStruct *Srfs, const IPObjectStruct *Src)
{
    const IPFFCStateStruct St = PolygonState();
    IPPolygonStruct *Polys = NULL;
    for (const CagdSrfStruct *Srf = Srfs; Srf != NULL; Srf = Srf -> Pnext) {
        IPPolygonStruct *Pl = vorn_tess::SrfToPolygons(Srf, St);
        if (Pl != NULL)
            Polys = IPAppendPolyLists(Pl, Polys);
    }
    if (Polys == NULL)
        return NULL;
    if (IGGlblFlipNormalOrient)
        FlipPolygons(Polys);
    return Like(IPGenPOLYObject(Polys), Src);
}

IPObjectStruct *SrfsToIsolineObj(const CagdSrfStruct *Srfs, const int (*Counts)[2], int NumCounts,
                                 const IPObjectStruct *Src)
{
    const IPFFCStateStruct St = PolylineState();
    IPPolygonStruct *Plls = NULL;
    int s = 0;
    for (const CagdSrfStruct *Srf = Srfs; Srf != NULL; Srf = Srf -> Pnext, s++) {
        const int *C = Counts[s % NumCounts], Num[3] = { St.NumOfIsolines[C[0]], St.NumOfIsolines[C[1]], 0 };
        IPPolygonStruct *Pl = IPSurface2Polylines(Srf, Num, St.CrvApproxTolSamples, St.CrvApproxMethod);
        if (Pl != NULL)
            Plls = IPAppendPolyLists(Pl, Plls);
    }
    return Plls == NULL ? NULL : Like(IPGenPOLYLINEObject(Plls), Src);
}

void DrawSrfPolylines(const IPObjectStruct *Isos)
{
    if (Isos != NULL)
        DrawAndFree(IPGenListObject("SrfPolylines", IPCopyObject(NULL, Isos, true), NULL));
}

}  // namespace vorn_ig
