/* Polygons and isolines of surface chains, for the kinds drawn through
 * surfaces of their own (trivariate boundaries). */
#include "ig/ig_internal.h"
#include "tess/srf_tess.h"
#include "vorn/attribut.h"
#include "vorn/cagd_lib.h"
#include "vorn/ig_lib.h"
#include "vorn/ip_obj.h"

namespace vorn_ig {

namespace {

// Src's name and a copy of its attributes move onto PObj, which is returned. PObj must be newly
// made, as its attribute list is overwritten, not merged.
IPObjectStruct *Like(IPObjectStruct *PObj, const IPObjectStruct *Src)
{
    IPSetObjectName(PObj, Src->ObjName);
    PObj->AttrList = AttrCopyAttributes(Src->AttrList);
    return PObj;
}

} // namespace

// Index counts the surfaces that yield no polygons too, so Tag gets a surface's position in the
// chain. NULL is returned when no surface gave polygons.
IPObjectStruct *SrfsToPolygonObj(const CagdSrfStruct *Srfs, const IPObjectStruct *Src, const SrfPolysTagFunc &Tag)
{
    const IPFFCStateStruct St = PolygonState();
    IPPolygonStruct *Polys = NULL;
    int Index = 0;
    for (const CagdSrfStruct *Srf = Srfs; Srf != NULL; Srf = Srf->Pnext, Index++) {
        IPPolygonStruct *Pl = vorn_tess::SrfToPolygons(Srf, St);
        // Tag runs before the lists are joined, while Pl holds the polygons of this surface alone.
        if (Pl != NULL && Tag)
            Tag(Index, Pl);
        if (Pl != NULL)
            Polys = IPAppendPolyLists(Pl, Polys);
    }
    if (Polys == NULL)
        return NULL;
    // Flipped once, on the joined list and after the tagging.
    if (IGGlblFlipNormalOrient)
        FlipPolygons(Polys);
    return Like(IPGenPOLYObject(Polys), Src);
}

// The pairs in Counts are indices into the state's NumOfIsolines, not counts, and are used in
// rotation: with NumCounts 3, the fifth surface (s = 4) takes Counts[1]. NumCounts must not be
// zero, being the divisor.
IPObjectStruct *SrfsToIsolineObj(const CagdSrfStruct *Srfs, const int (*Counts)[2], int NumCounts,
                                 const IPObjectStruct *Src)
{
    const IPFFCStateStruct St = PolylineState();
    IPPolygonStruct *Plls = NULL;
    int s = 0;
    for (const CagdSrfStruct *Srf = Srfs; Srf != NULL; Srf = Srf->Pnext, s++) {
        const int *C = Counts[s % NumCounts], Num[3] = {St.NumOfIsolines[C[0]], St.NumOfIsolines[C[1]], 0};
        IPPolygonStruct *Pl = IPSurface2Polylines(Srf, Num, St.CrvApproxTolSamples, St.CrvApproxMethod);
        if (Pl != NULL)
            Plls = IPAppendPolyLists(Pl, Plls);
    }
    return Plls == NULL ? NULL : Like(IPGenPOLYLINEObject(Plls), Src);
}

IPPolygonStruct *SrfOrientationMark(const CagdSrfStruct *Srf, CagdRType u, CagdRType v, IPPolygonStruct *Next)
{
    CagdRType P[3], N[CAGD_MAX_PT_SIZE];
    // Next is returned unchanged on failure, so the caller keeps the marks gathered so far.
    if (!CagdSrfEvalE3(Srf, u, v, P) || CagdSrfNormalToData(Srf, u, v, true, N) == NULL)
        return Next;
    IPVertexStruct *Tip = IPAllocVertex2(NULL), *Foot = IPAllocVertex2(Tip);
    for (int c = 0; c < 3; c++) {
        Foot->Coord[c] = P[c];
        // The normal's components start at N[1], the point's at P[0].
        Tip->Coord[c] = P[c] + IGGlblNormalSize * N[c + 1] * (IGGlblFlipNormalOrient ? -1.0 : 1.0);
    }
    AttrIDSetRGBColor(&Foot->Attr, 255, 0, 0);
    AttrIDSetRGBColor(&Tip->Attr, 0, 255, 0);
    return IPAllocPolygon(0, Foot, Next);
}

IPObjectStruct *SrfsOrientationMarks(const CagdSrfStruct *Srfs)
{
    IPPolygonStruct *Marks = NULL;
    for (const CagdSrfStruct *Srf = Srfs; Srf != NULL; Srf = Srf->Pnext) {
        CagdRType UMin, UMax, VMin, VMax;
        CagdSrfDomain(Srf, &UMin, &UMax, &VMin, &VMax);
        // The mark stands at the middle of the domain: 0..2 by 0..1 gives (1, 0.5).
        Marks = SrfOrientationMark(Srf, (UMin + UMax) / 2.0, (VMin + VMax) / 2.0, Marks);
    }
    return Marks == NULL ? NULL : IPGenPOLYLINEObject(Marks);
}

// Isos stays with the caller, since a copy goes into the list. Marks is taken over: it is freed
// here when there are no isolines, otherwise it joins the list behind them.
void DrawSrfPolylines(const IPObjectStruct *Isos, IPObjectStruct *Marks)
{
    if (Isos == NULL) {
        IPFreeObject(Marks);
        return;
    }
    IPObjectStruct *List = IPGenListObject("SrfPolylines", IPCopyObject(NULL, Isos, true), NULL);
    if (Marks != NULL)
        IPListObjectAppend(List, Marks);
    DrawAndFree(List);
}

} // namespace vorn_ig
