/* Triangular surfaces: triangles with normals and UVs (cached as attribute
 * 109), isolines of constant u, v and w (cached as 110), boundary and the
 * control net. Gregory patches are drawn through their Bezier form and
 * stay Gregory records. */
#include <algorithm>
#include <cmath>

#include "ig/ig_internal.h"
#include "vorn/attribut.h"
#include "vorn/ig_lib.h"
#include "vorn/ip_obj.h"
#include "vorn/trng_lib.h"

using namespace vorn_ig;

namespace {

bool DrawableTrng(const IPObjectStruct *PObj)
{
    return PObj != NULL && PObj->ObjType == IP_OBJ_TRISRF && PObj->U.TriSrfs != NULL;
}

/* Lattice resolution from a relative fineness; flat patches need one. */
int Resolution(const TrngTriangSrfStruct *TriSrf, VrnRType Fineness)
{
    if (TriSrf->Order <= 2)
        return 1;
    const VrnRType F = IG_BASE_FINENESS * Fineness;
    return std::isfinite(F) ? std::clamp(static_cast<int>(std::lround(F)), 2, 512) : 2;
}

IPObjectStruct *ObjLike(IPObjectStruct *PObj, const IPObjectStruct *Src)
{
    if (PObj == NULL)
        return NULL;
    IPSetObjectName(PObj, Src->ObjName);
    PObj->AttrList = AttrCopyAttributes(Src->AttrList);
    return PObj;
}

/* Polylines of every patch by Lines (a patch's polylines or NULL). */
template <typename F> IPObjectStruct *PatchPolylines(const IPObjectStruct *PObj, F Lines)
{
    IPPolygonStruct *Plls = NULL;
    for (const TrngTriangSrfStruct *T = PObj->U.TriSrfs; T != NULL; T = T->Pnext) {
        IPPolygonStruct *Pl = Lines(T);
        if (Pl != NULL)
            Plls = IPAppendPolyLists(Pl, Plls);
    }
    return Plls == NULL ? NULL : ObjLike(IPGenPOLYLINEObject(Plls), PObj);
}

IPObjectStruct *IsolineObj(const IPObjectStruct *PObj, const int Num[3])
{
    return PatchPolylines(PObj, [Num](const TrngTriangSrfStruct *T) {
        return TrngTriSrf2Polylines(T, Num, Resolution(T, IGGlblPllnFineness));
    });
}

} // namespace

IPObjectStruct *IGDrawTriangGenSrfPolygons(IPObjectStruct *PObj)
{
    if (!DrawableTrng(PObj))
        return NULL;
    IPObjectStruct *Cached = AttrIDGetObjectObjAttrib(PObj, IG_ATTR_ID_DISPLAY_POLYGONS);
    if (Cached != NULL)
        return Cached;
    IPPolygonStruct *Polys = NULL;
    for (const TrngTriangSrfStruct *T = PObj->U.TriSrfs; T != NULL; T = T->Pnext) {
        IPPolygonStruct *Pl = TrngTriSrf2Polygons(T, Resolution(T, IGGlblPlgnFineness), 1);
        if (Pl != NULL)
            Polys = IPAppendPolyLists(Pl, Polys);
    }
    if (Polys == NULL)
        return NULL;
    if (IGGlblFlipNormalOrient)
        FlipPolygons(Polys);
    Cached = ObjLike(IPGenPOLYObject(Polys), PObj);
    AttrIDSetObjectObjAttrib(PObj, IG_ATTR_ID_DISPLAY_POLYGONS, Cached, false);
    return Cached;
}

void IGDrawTriangSrf(IPObjectStruct *PObj)
{
    if (!DrawableTrng(PObj))
        return;
    if (IGGlblDrawPolygons || IGGlblDrawSurfacePoly)
        DrawPoly(IGDrawTriangGenSrfPolygons(PObj));
    if (IGGlblDrawSurfaceWire) {
        IPObjectStruct *Isos = AttrIDGetObjectObjAttrib(PObj, IG_ATTR_ID_DISPLAY_POLYLINES);
        if (Isos == NULL && (Isos = IsolineObj(PObj, IGGlblNumOfIsolines)) != NULL)
            AttrIDSetObjectObjAttrib(PObj, IG_ATTR_ID_DISPLAY_POLYLINES, Isos, false);
        DrawSrfPolylines(Isos, NULL);
    }
    if (IGGlblDrawSurfaceBndry || IGGlblDrawSurfaceKnotLns) {
        /* One patch has no inner knots: its knot lines are its boundary. */
        static const int Edges[3] = {1, 1, 1};
        DrawAndFree(IsolineObj(PObj, Edges));
    }
    if (IGGlblDrawSurfaceMesh)
        DrawAndFree(PatchPolylines(PObj, TrngTriSrf2CtrlMesh));
}
