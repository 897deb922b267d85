/* Trivariates drawn by their six boundary surfaces: polygons (cached as
 * attribute 109), isolines (cached as 110), knot lines and edges of the
 * faces, and the control mesh; the polygons' vertices carry the
 * trivariate's parameters. Scalar trivariates have no shape in space
 * and are skipped. */
#include "ig/ig_internal.h"
#include "tess/srf_tess.h"
#include "vorn/attribut.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/ig_lib.h"
#include "vorn/ip_obj.h"
#include "vorn/triv_eval.h"
#include "vorn/triv_lib.h"

#include <vector>

using namespace vorn_ig;

namespace {

bool Drawable(const IPObjectStruct *PObj)
{
    return PObj != NULL && PObj->ObjType == IP_OBJ_TRIVAR && PObj->U.Trivars != NULL &&
           CAGD_NUM_OF_PT_COORD(PObj->U.Trivars->PType) > 1;
}

/* The boundary surfaces of every trivariate of the object, six each (the */
/* last trivariate's first); Owners, when given, receives the trivariate  */
/* of each surface in chain order.                                          */
CagdSrfStruct *BoundarySrfs(const IPObjectStruct *PObj, std::vector<const TrivTVStruct *> *Owners = NULL)
{
    CagdSrfStruct *All = NULL;
    for (const TrivTVStruct *TV = PObj->U.Trivars; TV != NULL; TV = TV->Pnext) {
        CagdSrfStruct *Srfs = TrivBndrySrfsFromTV(TV);
        if (Srfs == NULL)
            continue;
        if (Owners != NULL)
            Owners->insert(Owners->begin(), 6, TV);
        CagdSrfStruct *Last = Srfs;
        while (Last->Pnext != NULL)
            Last = Last->Pnext;
        Last->Pnext = All;
        All = Srfs;
    }
    return All;
}

/* Isoline counts of the faces u = const (over v, w), v = const (over u, */
/* w) and w = const (over u, v), two faces each.                          */
const int FaceCounts[6][2] = {{1, 2}, {1, 2}, {0, 2}, {0, 2}, {0, 1}, {0, 1}};

IPObjectStruct *CachedIsolines(IPObjectStruct *PObj, const CagdSrfStruct *Srfs)
{
    IPObjectStruct *Isos = AttrIDGetObjectObjAttrib(PObj, IG_ATTR_ID_DISPLAY_POLYLINES);
    if (Isos == NULL && (Isos = SrfsToIsolineObj(Srfs, FaceCounts, 6, PObj)) != NULL)
        AttrIDSetObjectObjAttrib(PObj, IG_ATTR_ID_DISPLAY_POLYLINES, Isos, false);
    return Isos;
}

IPObjectStruct *PolylineObjLike(IPPolygonStruct *Plls, const IPObjectStruct *Src)
{
    if (Plls == NULL)
        return NULL;
    IPObjectStruct *PObj = IPGenPOLYLINEObject(Plls);
    IPSetObjectName(PObj, Src->ObjName);
    PObj->AttrList = AttrCopyAttributes(Src->AttrList);
    return PObj;
}

/* The tag that gives every vertex of a boundary face the trivariate's    */
/* parameters: (u, v) as the UV attribute and w as attribute 635, so that */
/* properties over the volume can be read at the vertices. Faces: the     */
/* trivariate of each boundary surface in chain order.                     */
SrfPolysTagFunc TagTVParams(const std::vector<const TrivTVStruct *> &Faces)
{
    return [&Faces](int Index, IPPolygonStruct *Pl) {
        if (Index < 0 || Index >= static_cast<int>(Faces.size()))
            return;
        for (; Pl != NULL; Pl = Pl->Pnext) {
            IPVertexStruct *V = Pl->PVertex;
            do {
                if (V == NULL)
                    break;
                const VrnRType *UV = AttrIDGetUVAttrib(V->Attr, IP_ATTR_ID_UV);
                CagdRType UVW[3];
                if (UV != NULL && TrivBndrySrfParamToTV(Faces[Index], Index % 6, UV[0], UV[1], UVW)) {
                    AttrIDSetUVAttrib(&V->Attr, IP_ATTR_ID_UV, UVW[0], UVW[1]);
                    AttrIDSetRealAttrib(&V->Attr, TRIV_ATTR_ID_W_PARAM, UVW[2]);
                }
                V = V->Pnext;
            } while (V != NULL && V != Pl->PVertex);
        }
    };
}

} // namespace

IPObjectStruct *IGDrawTrivarGenSrfPolygons(IPObjectStruct *PObj)
{
    if (!Drawable(PObj))
        return NULL;
    IPObjectStruct *Cached = AttrIDGetObjectObjAttrib(PObj, IG_ATTR_ID_DISPLAY_POLYGONS);
    if (Cached != NULL)
        return Cached;
    std::vector<const TrivTVStruct *> Faces;
    CagdSrfStruct *Srfs = BoundarySrfs(PObj, &Faces);
    Cached = SrfsToPolygonObj(Srfs, PObj, TagTVParams(Faces));
    CagdSrfFreeList(Srfs);
    if (Cached != NULL)
        AttrIDSetObjectObjAttrib(PObj, IG_ATTR_ID_DISPLAY_POLYGONS, Cached, false);
    return Cached;
}

void IGDrawTrivar(IPObjectStruct *PObj)
{
    if (!Drawable(PObj))
        return;
    if (IGGlblDrawPolygons || IGGlblDrawSurfacePoly)
        DrawPoly(IGDrawTrivarGenSrfPolygons(PObj));
    if (!IGGlblDrawSurfaceWire && !IGGlblDrawSurfaceKnotLns && !IGGlblDrawSurfaceBndry && !IGGlblDrawSurfaceMesh)
        return;
    CagdSrfStruct *Srfs = BoundarySrfs(PObj);
    if (IGGlblDrawSurfaceWire)
        DrawSrfPolylines(CachedIsolines(PObj, Srfs), IGGlblDrawSurfaceOrient ? SrfsOrientationMarks(Srfs) : NULL);
    const IPFFCStateStruct St = PolylineState();
    for (const CagdSrfStruct *Srf = Srfs; Srf != NULL; Srf = Srf->Pnext) {
        if (IGGlblDrawSurfaceKnotLns)
            DrawAndFree(
                PolylineObjLike(IPSurface2KnotPolylines(Srf, St.CrvApproxTolSamples, St.CrvApproxMethod), PObj));
        if (IGGlblDrawSurfaceBndry)
            DrawAndFree(
                PolylineObjLike(IPSurface2BndryPolylines(Srf, St.CrvApproxTolSamples, St.CrvApproxMethod), PObj));
    }
    CagdSrfFreeList(Srfs);
    if (IGGlblDrawSurfaceMesh)
        for (const TrivTVStruct *TV = PObj->U.Trivars; TV != NULL; TV = TV->Pnext)
            DrawAndFree(PolylineObjLike(vorn_tess::PolylinesToPolys(TrivTV2CtrlMesh(TV)), PObj));
}
