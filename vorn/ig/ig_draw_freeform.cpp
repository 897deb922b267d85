/* Curves and surfaces through the drawer, with cached tessellations. */
#include "ig/ig_internal.h"
#include "tess/srf_tess.h"
#include "vorn/attribut.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/ig_lib.h"
#include "vorn/ip_obj.h"

namespace vorn_ig {

// Starts from a copy of the global state and overrides only what display needs, so settings made
// for other uses carry over and the global itself stays unchanged.
IPFFCStateStruct PolygonState()
{
    IPFFCStateStruct St = IPFFCState;
    St.DumpObjsAsPolylines = 0;
    St.DrawFFGeom = 1;
    St.DrawFFMesh = 0;
    St.FineNess = IG_BASE_FINENESS * IGGlblPlgnFineness;
    St.OptimalPolygons = IGGlblPolygonOptiApprox;
    St.ComputeUV = St.ComputeNrml = 1;
    St.FourPerFlat = IGGlblFourPerFlat;
    return St;
}

IPFFCStateStruct PolylineState()
{
    IPFFCStateStruct St = IPFFCState;
    St.DumpObjsAsPolylines = 1;
    St.DrawFFGeom = 1;
    St.DrawFFMesh = 0;
    // Negative counts become 0 here, so the isoline code never receives them.
    for (int i = 0; i < 3; i++)
        St.NumOfIsolines[i] = IGGlblNumOfIsolines[i] > 0 ? IGGlblNumOfIsolines[i] : 0;
    St.CrvApproxTolSamples = IG_BASE_FINENESS * IGGlblPllnFineness;
    St.CrvApproxMethod = IGGlblPolylineOptiApprox ? IP_CRV_APPROX_TOLERANCE : IP_CRV_APPROX_UNIFORM;
    return St;
}

// For geometry built anew on each draw. A cached object must go to DrawPoly directly, because
// freeing it here would leave the attribute pointing at released memory.
void DrawAndFree(IPObjectStruct *PObj)
{
    if (PObj == NULL)
        return;
    DrawPoly(PObj);
    IPFreeObject(PObj);
}

// Gathers the polylines of a whole chain of curves into one object. A curve that yields none is
// skipped, and null comes back only if no curve yields any. Like may be null, and the object then
// gets no name or attributes.
IPObjectStruct *CrvsToPolylineObj(const CagdCrvStruct *Crvs, const IPObjectStruct *Like)
{
    const IPFFCStateStruct St = PolylineState();
    IPPolygonStruct *Plls = NULL;
    for (const CagdCrvStruct *Crv = Crvs; Crv != NULL; Crv = Crv->Pnext) {
        IPPolygonStruct *Pl = IPCurve2Polylines(Crv, St.CrvApproxTolSamples, St.CrvApproxMethod);
        if (Pl != NULL)
            Plls = IPAppendPolyLists(Pl, Plls);
    }
    if (Plls == NULL)
        return NULL;
    IPObjectStruct *PObj = IPGenPOLYLINEObject(Plls);
    if (Like != NULL) {
        IPSetObjectName(PObj, Like->ObjName);
        // The copy is taken before the caller attaches the result to the source object, so the new
        // object does not carry itself among its attributes.
        PObj->AttrList = AttrCopyAttributes(Like->AttrList);
    }
    return PObj;
}

} // namespace vorn_ig

using namespace vorn_ig;

// Unlike in CrvsToPolylineObj, Like must not be null once there are polylines, since its name and
// attributes are read without a test.
IPObjectStruct *vorn_ig::PolylineObj(IPPolygonStruct *Plls, const IPObjectStruct *Like)
{
    if (Plls == NULL)
        return NULL;
    IPObjectStruct *PObj = IPGenPOLYLINEObject(Plls);
    IPSetObjectName(PObj, Like->ObjName);
    PObj->AttrList = AttrCopyAttributes(Like->AttrList);
    return PObj;
}

static IPObjectStruct *PolylinesObj(CagdPolylineStruct *Plls, const IPObjectStruct *Like)
{
    return PolylineObj(vorn_tess::PolylinesToPolys(Plls), Like);
}

void IGDrawCurve(IPObjectStruct *PObj)
{
    if (PObj == NULL || PObj->ObjType != IP_OBJ_CURVE)
        return;
    // A curve has no polygons, so the switches that show a surface's polygons show its polyline
    // instead.
    if (IGGlblDrawPolygons || IGGlblDrawSurfacePoly) {
        // The polyline is kept on the object, so a new fineness or approximation method takes
        // effect only once the cache is freed.
        IPObjectStruct *Cached = AttrIDGetObjectObjAttrib(PObj, IG_ATTR_ID_DISPLAY_POLYLINES);
        if (Cached == NULL) {
            Cached = CrvsToPolylineObj(PObj->U.Crvs, PObj);
            if (Cached != NULL)
                AttrIDSetObjectObjAttrib(PObj, IG_ATTR_ID_DISPLAY_POLYLINES, Cached, false);
        }
        DrawPoly(Cached);
    }
    // The control polygon is cheap to make, so it is built for each draw and freed right after,
    // curve by curve.
    if (IGGlblDrawSurfaceMesh)
        for (const CagdCrvStruct *Crv = PObj->U.Crvs; Crv != NULL; Crv = Crv->Pnext)
            DrawAndFree(PolylinesObj(CagdCrv2CtrlPoly(Crv), PObj));
}

void IGDrawSurface(IPObjectStruct *PObj)
{
    if (PObj == NULL || PObj->ObjType != IP_OBJ_SURFACE)
        return;
    if (IGGlblDrawPolygons || IGGlblDrawSurfacePoly)
        DrawPoly(IGDrawSurfaceGenPolygons(PObj));

    if (IGGlblDrawSurfaceWire) {
        // Isolines of all surfaces in the chain share one cached object, under the same attribute
        // that holds a curve's polyline. Changing the number of isolines therefore needs the
        // polyline cache freed first.
        IPObjectStruct *Isos = AttrIDGetObjectObjAttrib(PObj, IG_ATTR_ID_DISPLAY_POLYLINES);
        if (Isos == NULL) {
            const IPFFCStateStruct St = PolylineState();
            IPPolygonStruct *Plls = NULL;
            for (const CagdSrfStruct *Srf = PObj->U.Srfs; Srf != NULL; Srf = Srf->Pnext) {
                IPPolygonStruct *Pl =
                    IPSurface2Polylines(Srf, St.NumOfIsolines, St.CrvApproxTolSamples, St.CrvApproxMethod);
                if (Pl != NULL)
                    Plls = IPAppendPolyLists(Pl, Plls);
            }
            // Nothing is stored when no surface gives a polyline, so the next draw tries again.
            if (Plls != NULL) {
                Isos = IPGenPOLYLINEObject(Plls);
                IPSetObjectName(Isos, PObj->ObjName);
                Isos->AttrList = AttrCopyAttributes(PObj->AttrList);
                AttrIDSetObjectObjAttrib(PObj, IG_ATTR_ID_DISPLAY_POLYLINES, Isos, false);
            }
        }
        if (Isos != NULL) {
            // Orientation marks are made on each draw and handed over beside the cached isolines,
            // so switching them on or off needs no cache release.
            DrawSrfPolylines(Isos, IGGlblDrawSurfaceOrient ? SrfsOrientationMarks(PObj->U.Srfs) : NULL);
        }
    }

    // Control mesh, knot lines and boundary are drawn per surface and not cached, so they follow
    // the current settings at once but are computed on each draw.
    for (const CagdSrfStruct *Srf = PObj->U.Srfs; Srf != NULL; Srf = Srf->Pnext) {
        if (IGGlblDrawSurfaceMesh)
            DrawAndFree(PolylinesObj(CagdSrf2CtrlMesh(Srf), PObj));
        const IPFFCStateStruct St = PolylineState();
        if (IGGlblDrawSurfaceKnotLns)
            DrawAndFree(PolylineObj(IPSurface2KnotPolylines(Srf, St.CrvApproxTolSamples, St.CrvApproxMethod), PObj));
        if (IGGlblDrawSurfaceBndry)
            DrawAndFree(PolylineObj(IPSurface2BndryPolylines(Srf, St.CrvApproxTolSamples, St.CrvApproxMethod), PObj));
    }
}
