/* Trimmed surfaces, boundary models and volumetric models through the    */
/* drawer: every trimmed face drawn as a trimmed surface.                  */
#include "ig/ig_internal.h"
#include "tess/srf_tess.h"
#include "trim/trim_tess.h"
#include "vorn/attribut.h"
#include "vorn/cagd_lib.h"
#include "vorn/freeform_records.h"
#include "vorn/ig_lib.h"
#include "vorn/ip_obj.h"

#include <vector>

using namespace vorn_ig;
using vorn_trim::ForEachFace;
using vorn_trim::TrimDomain;

namespace {

/* Volumes given by their trivariate only: its boundary surfaces' polygons. */
IPPolygonStruct *BareVolumePolygons(const IPObjectStruct *PObj)
{
    IPPolygonStruct *Out = NULL;
    for (const VMdlVModelStruct *M = PObj->U.VMdls; M != NULL; M = M->Pnext)
        for (const VMdlVolumeStruct *V = M->Volumes; V != NULL; V = V->Pnext) {
            // A volume that has boundary surfaces is passed over here, so that one having both
            // forms is not added a second time through its trivariate.
            if (V->BoundarySrfs != NULL || V->TV == NULL)
                continue;
            // The temporary object owns a copy of the trivariate, so freeing it below leaves the
            // model's own one in place.
            IPObjectStruct *TV = IPGenTRIVARObject(TrivTVCopy(V->TV));
            if (TV == NULL)
                continue;
            IPObjectStruct *Polys = IGDrawTrivarGenSrfPolygons(TV);
            // The generator returns the object it has cached on TV, so the polygons must be copied
            // out before TV is freed.
            if (Polys != NULL && IP_IS_POLY_OBJ(Polys))
                Out = IPAppendPolyLists(Out, IPCopyPolygonList(Polys->U.Pl));
            IPFreeObject(TV);
        }
    return Out;
}

// Tessellates the faces once and keeps the result on PObj as its display polygons. Later calls
// return that same object, even if the fineness or the flip switch has changed since, until the
// attribute is removed. The result stays with PObj: callers may draw it but must not free it.
IPObjectStruct *GenPolygons(IPObjectStruct *PObj, IPObjType Type, const char *Caller)
{
    if (PObj == NULL || PObj->ObjType != Type)
        return NULL;
    IPObjectStruct *Cached = AttrIDGetObjectObjAttrib(PObj, IG_ATTR_ID_DISPLAY_POLYGONS);
    if (Cached != NULL)
        return Cached;
    const IPFFCStateStruct St = PolygonState();
    IPPolygonStruct *Polys = ForEachFace(
        PObj, Caller, [&St, Caller](const TrimDomain &D) { return vorn_trim::DomainToPolygons(D, St, Caller); });
    if (Polys != NULL && IGGlblFlipNormalOrient)
        FlipPolygons(Polys);
    /* Already flipped by the trivariate's own generator. */
    if (Type == IP_OBJ_VMODEL)
        Polys = IPAppendPolyLists(Polys, BareVolumePolygons(PObj));
    if (Polys == NULL)
        return NULL;
    Cached = IPGenPOLYObject(Polys);
    IPSetObjectName(Cached, PObj->ObjName);
    Cached->AttrList = AttrCopyAttributes(PObj->AttrList);
    AttrIDSetObjectObjAttrib(PObj, IG_ATTR_ID_DISPLAY_POLYGONS, Cached, false);
    return Cached;
}

/* A point of the trimmed region for a face's orientation mark: the domain */
/* centre when it is kept, else the kept centre of a cell of an 8 x 8 grid  */
/* nearest to it. False when no such point is found.                        */
bool KeptPoint(const TrimDomain &D, const char *Caller, CagdRType &u, CagdRType &v)
{
    CagdRType UMin, UMax, VMin, VMax;
    CagdSrfDomain(D.Srf, &UMin, &UMax, &VMin, &VMax);
    const CagdRType Uc = (UMin + UMax) / 2.0, Vc = (VMin + VMax) / 2.0;
    std::vector<vorn_trim::UVLoop> Loops;
    // A face without loops is untrimmed, so its centre counts as kept. When there are loops but
    // they cannot be turned into UV form, the centre is still written to u and v, yet the result
    // is false and no mark is made.
    if (D.Loops.empty() ||
        !vorn_trim::LoopsToUV(D, vorn_trim::LoopTolerance(D.Srf, PolygonState().FineNess), Caller, Loops)) {
        u = Uc;
        v = Vc;
        return D.Loops.empty();
    }
    if (vorn_trim::InsideLoops(Loops, Uc, Vc)) {
        u = Uc;
        v = Vc;
        return true;
    }
    const int n = 8;
    // A negative value means that no kept cell has been found yet; real distances are zero or
    // more.
    CagdRType Best = -1.0;
    for (int i = 0; i < n; i++)
        for (int j = 0; j < n; j++) {
            // Cell centres lie half a step in from the domain's edges: over a domain of 0 to 1
            // they are 0.0625, 0.1875 and so on up to 0.9375.
            CagdRType a = UMin + (UMax - UMin) * (i + 0.5) / n, b = VMin + (VMax - VMin) * (j + 0.5) / n;
            // Each offset is divided by its side of the domain, so that u and v weigh the same. In
            // a domain of 10 by 1, a step of 5 in u and one of 0.5 in v both add 0.25.
            CagdRType d = (a - Uc) * (a - Uc) / ((UMax - UMin) * (UMax - UMin)) +
                          (b - Vc) * (b - Vc) / ((VMax - VMin) * (VMax - VMin));
            // The distance is compared first, so the loops are tested only for cells that would
            // win. Of equally near cells the first one found stays.
            if ((Best < 0.0 || d < Best) && vorn_trim::InsideLoops(Loops, a, b)) {
                Best = d;
                u = a;
                v = b;
            }
        }
    return Best >= 0.0;
}

/* Orientation marks of the faces, inside their trimmed regions. */
IPObjectStruct *OrientationMarks(IPObjectStruct *PObj, const char *Caller)
{
    // A face with no kept point adds no mark, and the other faces still get theirs.
    IPPolygonStruct *Marks = ForEachFace(PObj, Caller, [Caller](const TrimDomain &D) {
        CagdRType u = 0.0, v = 0.0;
        return KeptPoint(D, Caller, u, v) ? SrfOrientationMark(D.Srf, u, v, NULL) : NULL;
    });
    return Marks == NULL ? NULL : IPGenPOLYLINEObject(Marks);
}

/* Control meshes of the faces' surfaces. */
void DrawMeshes(IPObjectStruct *PObj, const char *Caller)
{
    IPPolygonStruct *Plls = ForEachFace(
        PObj, Caller, [](const TrimDomain &D) { return vorn_tess::PolylinesToPolys(CagdSrf2CtrlMesh(D.Srf)); });
    DrawAndFree(PolylineObj(Plls, PObj));
}

// Draws what the switches ask for, each switch on its own. Polygons and isolines are cached on
// PObj and stay there after drawing, while meshes, knot lines and boundaries are made anew at each
// call and freed once drawn. GenCaller is the name of the public polygon generator, so the
// tessellation gets the same caller name here as when that generator is called directly.
void DrawFaces(IPObjectStruct *PObj, IPObjType Type, const char *Caller, const char *GenCaller)
{
    if (PObj == NULL || PObj->ObjType != Type)
        return;
    if (IGGlblDrawPolygons || IGGlblDrawSurfacePoly)
        DrawPoly(GenPolygons(PObj, Type, GenCaller));
    const IPFFCStateStruct St = PolylineState();
    if (IGGlblDrawSurfaceWire) {
        IPObjectStruct *Isos = AttrIDGetObjectObjAttrib(PObj, IG_ATTR_ID_DISPLAY_POLYLINES);
        if (Isos == NULL) {
            Isos = PolylineObj(
                ForEachFace(PObj, Caller,
                            [&St, Caller](const TrimDomain &D) { return vorn_trim::DomainToIsolines(D, St, Caller); }),
                PObj);
            if (Isos != NULL)
                AttrIDSetObjectObjAttrib(PObj, IG_ATTR_ID_DISPLAY_POLYLINES, Isos, false);
        }
        // Unlike the cached isolines, the marks are rebuilt at each draw and so follow the current
        // normal size and flip switch.
        DrawSrfPolylines(Isos, IGGlblDrawSurfaceOrient ? OrientationMarks(PObj, Caller) : NULL);
    }
    if (IGGlblDrawSurfaceMesh)
        DrawMeshes(PObj, Caller);
    if (IGGlblDrawSurfaceKnotLns)
        DrawAndFree(PolylineObj(
            ForEachFace(PObj, Caller,
                        [&St, Caller](const TrimDomain &D) { return vorn_trim::DomainToKnotLines(D, St, Caller); }),
            PObj));
    if (IGGlblDrawSurfaceBndry)
        DrawAndFree(PolylineObj(
            ForEachFace(PObj, Caller,
                        [&St, Caller](const TrimDomain &D) { return vorn_trim::DomainToBndry(D, St, Caller); }),
            PObj));
}

} // namespace

// Returns NULL for an object of another type or when no face gives polygons; otherwise the result
// is the one cached on PObj.
IPObjectStruct *IGDrawTrimSrfGenPolygons(IPObjectStruct *PObj)
{
    return GenPolygons(PObj, IP_OBJ_TRIMSRF, "IGDrawTrimSrfGenPolygons");
}

IPObjectStruct *IGDrawModelGenPolygons(IPObjectStruct *PObj)
{
    return GenPolygons(PObj, IP_OBJ_MODEL, "IGDrawModelGenPolygons");
}

// Besides the faces, this covers volumes that have only a trivariate, whose polygons GenPolygons
// appends after the flip.
IPObjectStruct *IGDrawVModelGenPolygons(IPObjectStruct *PObj)
{
    return GenPolygons(PObj, IP_OBJ_VMODEL, "IGDrawVModelGenPolygons");
}

void IGDrawTrimSrf(IPObjectStruct *PObj)
{
    DrawFaces(PObj, IP_OBJ_TRIMSRF, "IGDrawTrimSrf", "IGDrawTrimSrfGenPolygons");
}

void IGDrawModel(IPObjectStruct *PObj)
{
    DrawFaces(PObj, IP_OBJ_MODEL, "IGDrawModel", "IGDrawModelGenPolygons");
}

// Volumes with only a trivariate are added to the polygons alone; the wire, mesh, knot line and
// boundary output comes from the faces that ForEachFace visits.
void IGDrawVModel(IPObjectStruct *PObj)
{
    DrawFaces(PObj, IP_OBJ_VMODEL, "IGDrawVModel", "IGDrawVModelGenPolygons");
}
