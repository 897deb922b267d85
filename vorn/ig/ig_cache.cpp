/* Cached display polygons, their release, bounding boxes and the kinds    */
/* not tessellated here yet.                                                */
#include "ig/ig_internal.h"
#include "tess/srf_tess.h"
#include "vorn/attribut.h"
#include "vorn/geom_lib.h"
#include "vorn/ig_lib.h"
#include "vorn/ip_obj.h"

/* Reverses every polygon and its normals (the flip display switch). */
static void FlipPolygons(IPPolygonStruct *Pl)
{
    for (; Pl != NULL; Pl = Pl -> Pnext) {
        IPReverseVrtxList(Pl);
        for (int c = 0; c < 4; c++)
            Pl -> Plane[c] = -Pl -> Plane[c];
        for (IPVertexStruct *V = Pl -> PVertex; V != NULL; V = V -> Pnext) {
            for (int c = 0; c < 3; c++)
                V -> Normal[c] = -V -> Normal[c];
            if (V -> Pnext == Pl -> PVertex)
                break;
        }
    }
}

IPObjectStruct *IGDrawSurfaceGenPolygons(IPObjectStruct *PObj)
{
    if (PObj == NULL || PObj -> ObjType != IP_OBJ_SURFACE)
        return NULL;
    IPObjectStruct *Cached = AttrIDGetObjectObjAttrib(PObj, IG_ATTR_ID_DISPLAY_POLYGONS);
    if (Cached != NULL)
        return Cached;
    const IPFFCStateStruct St = vorn_ig::PolygonState();
    IPPolygonStruct *Polys = NULL;
    for (const CagdSrfStruct *Srf = PObj -> U.Srfs; Srf != NULL; Srf = Srf -> Pnext) {
        IPPolygonStruct *Pl = vorn_tess::SrfToPolygons(Srf, St);
        if (Pl != NULL)
            Polys = IPAppendPolyLists(Pl, Polys);
    }
    if (Polys == NULL)
        return NULL;
    if (IGGlblFlipNormalOrient)
        FlipPolygons(Polys);
    Cached = IPGenPOLYObject(Polys);
    IPSetObjectName(Cached, PObj -> ObjName);
    Cached -> AttrList = AttrCopyAttributes(PObj -> AttrList);
    AttrIDSetObjectObjAttrib(PObj, IG_ATTR_ID_DISPLAY_POLYGONS, Cached, false);
    return Cached;
}

void IGActiveFreePolyIsoAttribute(IPObjectStruct *PObj, int FreePolygons, int FreePolylines,
                                  int FreeK3, int FreeK4)
{
    (void) FreeK3;
    (void) FreeK4;
    if (PObj == NULL)
        return;
    if (FreePolygons)
        AttrIDFreeObjectAttribute(PObj, IG_ATTR_ID_DISPLAY_POLYGONS);
    if (FreePolylines)
        AttrIDFreeObjectAttribute(PObj, IG_ATTR_ID_DISPLAY_POLYLINES);
}

static void FreeListCaches(IPObjectStruct *PObj, int Polygons, int Polylines, int K3, int K4, int Depth)
{
    if (PObj == NULL || Depth > 1000)
        return;
    IGActiveFreePolyIsoAttribute(PObj, Polygons, Polylines, K3, K4);
    if (PObj -> ObjType == IP_OBJ_LIST_OBJ) {
        IPObjectStruct *Item;
        for (int i = 0; (Item = IPListObjectGet(PObj, i)) != NULL; i++)
            FreeListCaches(Item, Polygons, Polylines, K3, K4, Depth + 1);
    }
}

void IGActiveListFreePolyIsoAttribute(IPObjectStruct *PObj, int FreePolygons, int FreePolylines,
                                      int FreeK3, int FreeK4)
{
    FreeListCaches(PObj, FreePolygons, FreePolylines, FreeK3, FreeK4, 0);
}

void IGUpdateObjectBBox(IPObjectStruct *PObj)
{
    if (PObj == NULL)
        return;
    GMBBBoxStruct B;
    GMBBComputeBboxObject(PObj, &B);
    for (int c = 0; c < 3; c++) {
        PObj -> BBox[0][c] = B.Min[c];
        PObj -> BBox[1][c] = B.Max[c];
    }
    PObj -> Tags |= IP_OBJ_BBOX_TAG;
}

static void NotImplemented(const char *Name)
{
    VornFatalErrorPrintf("%s: not implemented", Name);
}

void IGDrawString(IPObjectStruct *) { NotImplemented("IGDrawString"); }
void IGDrawTrimSrf(IPObjectStruct *) { NotImplemented("IGDrawTrimSrf"); }
void IGDrawTrivar(IPObjectStruct *) { NotImplemented("IGDrawTrivar"); }
void IGDrawTriangSrf(IPObjectStruct *) { NotImplemented("IGDrawTriangSrf"); }
void IGDrawModel(IPObjectStruct *) { NotImplemented("IGDrawModel"); }
void IGDrawVModel(IPObjectStruct *) { NotImplemented("IGDrawVModel"); }

static IPObjectStruct *NotImplementedGen(const char *Name)
{
    NotImplemented(Name);
    return NULL;
}

IPObjectStruct *IGDrawTrimSrfGenPolygons(IPObjectStruct *) { return NotImplementedGen("IGDrawTrimSrfGenPolygons"); }
IPObjectStruct *IGDrawModelGenPolygons(IPObjectStruct *) { return NotImplementedGen("IGDrawModelGenPolygons"); }
IPObjectStruct *IGDrawVModelGenPolygons(IPObjectStruct *) { return NotImplementedGen("IGDrawVModelGenPolygons"); }
IPObjectStruct *IGDrawTrivarGenSrfPolygons(IPObjectStruct *) { return NotImplementedGen("IGDrawTrivarGenSrfPolygons"); }
IPObjectStruct *IGDrawTriangGenSrfPolygons(IPObjectStruct *) { return NotImplementedGen("IGDrawTriangGenSrfPolygons"); }
