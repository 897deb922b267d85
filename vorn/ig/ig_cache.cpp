/* Cached display polygons, their release and bounding boxes. */
#include "ig/ig_internal.h"
#include "vorn/attribut.h"
#include "vorn/geom_lib.h"
#include "vorn/ig_lib.h"
#include "vorn/ip_obj.h"

// Turns polygons over in place. Vertex order and vertex normals must change together, or shading
// would disagree with the facing side.
void vorn_ig::FlipPolygons(IPPolygonStruct *Pl)
{
    for (; Pl != NULL; Pl = Pl->Pnext) {
        IPReverseVrtxList(Pl); /* Turns a valid plane over too. */
        for (IPVertexStruct *V = Pl->PVertex; V != NULL; V = V->Pnext) {
            for (int c = 0; c < 3; c++)
                V->Normal[c] = -V->Normal[c];
            // A circular list never reaches null; without this stop its normals would be negated
            // again and again.
            if (V->Pnext == Pl->PVertex)
                break;
        }
    }
}

IPObjectStruct *IGDrawSurfaceGenPolygons(IPObjectStruct *PObj)
{
    if (PObj == NULL || PObj->ObjType != IP_OBJ_SURFACE)
        return NULL;
    // The polygons are made on the first call and kept on PObj, so callers draw the result but do
    // not free it. A changed surface or fineness shows only after IGActiveFreePolyIsoAttribute has
    // dropped the cache. A failed attempt stores nothing and is repeated on the next call.
    IPObjectStruct *Cached = AttrIDGetObjectObjAttrib(PObj, IG_ATTR_ID_DISPLAY_POLYGONS);
    if (Cached != NULL)
        return Cached;
    if ((Cached = vorn_ig::SrfsToPolygonObj(PObj->U.Srfs, PObj)) != NULL)
        AttrIDSetObjectObjAttrib(PObj, IG_ATTR_ID_DISPLAY_POLYGONS, Cached, false);
    return Cached;
}

void IGActiveFreePolyIsoAttribute(IPObjectStruct *PObj, int FreePolygons, int FreePolylines, int FreeK3, int FreeK4)
{
    (void)FreeK3;
    (void)FreeK4;
    if (PObj == NULL)
        return;
    if (FreePolygons)
        AttrIDFreeObjectAttribute(PObj, IG_ATTR_ID_DISPLAY_POLYGONS);
    if (FreePolylines)
        AttrIDFreeObjectAttribute(PObj, IG_ATTR_ID_DISPLAY_POLYLINES);
    /* A multivariate's tessellation is cached on the object it is drawn as. */
    IPObjectStruct *Drawn = PObj->ObjType == IP_OBJ_MULTIVAR ? AttrIDGetObjectObjAttrib(PObj, 12) : NULL;
    // The same flags go to the object it is drawn as, so both lose the same caches.
    if (Drawn != NULL)
        IGActiveFreePolyIsoAttribute(Drawn, FreePolygons, FreePolylines, FreeK3, FreeK4);
}

// The depth limit ends the descent on a list nested in itself; items more than 1000 levels down
// keep their caches.
static void FreeListCaches(IPObjectStruct *PObj, int Polygons, int Polylines, int K3, int K4, int Depth)
{
    if (PObj == NULL || Depth > 1000)
        return;
    IGActiveFreePolyIsoAttribute(PObj, Polygons, Polylines, K3, K4);
    // A list frees its own caches first, then those of its items, until the first index that gives
    // null.
    if (PObj->ObjType == IP_OBJ_LIST_OBJ) {
        IPObjectStruct *Item;
        for (int i = 0; (Item = IPListObjectGet(PObj, i)) != NULL; i++)
            FreeListCaches(Item, Polygons, Polylines, K3, K4, Depth + 1);
    }
}

void IGActiveListFreePolyIsoAttribute(IPObjectStruct *PObj, int FreePolygons, int FreePolylines, int FreeK3, int FreeK4)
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
        PObj->BBox[0][c] = B.Min[c];
        PObj->BBox[1][c] = B.Max[c];
    }
    // The tag is set after both corners are stored, marking BBox as filled in.
    PObj->Tags |= IP_OBJ_BBOX_TAG;
}
