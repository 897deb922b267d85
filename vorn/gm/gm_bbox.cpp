/* Bounding boxes of objects of any kind. */
#include <algorithm>

#include "vorn/cagd_lib.h"
#include "vorn/geom_lib.h"
#include "vorn/ip_obj.h"
#include "vorn/ip_tri_block.h"

namespace {

void AddPt(GMBBBoxStruct &B, const VrnRType *P)
{
    for (int c = 0; c < 3; c++) {
        B.Min[c] = std::min(B.Min[c], P[c]);
        B.Max[c] = std::max(B.Max[c], P[c]);
    }
}

void AddObject(GMBBBoxStruct &B, const IPObjectStruct *PObj, int Depth)
{
    if (PObj == NULL || Depth > 1000)
        return;
    CagdBBoxStruct CB;
    switch (PObj -> ObjType) {
        case IP_OBJ_POLY:
            IPForEachPolygon(PObj -> U.Pl, [&B](const IPPolygonStruct *Pl) {
                for (const IPVertexStruct *V = Pl -> PVertex; V != NULL; V = V -> Pnext) {
                    AddPt(B, V -> Coord);
                    if (V -> Pnext == Pl -> PVertex)
                        break;
                }
            });
            break;
        case IP_OBJ_POINT:
        case IP_OBJ_VECTOR:
            AddPt(B, PObj -> U.Pt);
            break;
        case IP_OBJ_CTLPT: {
            VrnRType E3[3];
            CagdCoerceToE3(E3, PObj -> U.CtlPt.Coords, -1, PObj -> U.CtlPt.PtType);
            AddPt(B, E3);
            break;
        }
        case IP_OBJ_CURVE:
            if (PObj -> U.Crvs != NULL) {
                CagdCrvListBBox(PObj -> U.Crvs, &CB);
                AddPt(B, CB.Min);
                AddPt(B, CB.Max);
            }
            break;
        case IP_OBJ_SURFACE:
            if (PObj -> U.Srfs != NULL) {
                CagdSrfListBBox(PObj -> U.Srfs, &CB);
                AddPt(B, CB.Min);
                AddPt(B, CB.Max);
            }
            break;
        case IP_OBJ_TRIVAR:
            /* The control mesh holds a trivariate of positive weights. */
            for (const TrivTVStruct *TV = PObj -> U.Trivars; TV != NULL; TV = TV -> Pnext) {
                int n = TV -> ULength * TV -> VLength * TV -> WLength;
                for (int i = 0; i < n; i++) {
                    VrnRType E3[3];
                    CagdCoerceToE3(E3, TV -> Points, i, TV -> PType);
                    AddPt(B, E3);
                }
            }
            break;
        case IP_OBJ_LIST_OBJ: {
            const IPObjectStruct *Item;
            for (int i = 0; (Item = IPListObjectGet(PObj, i)) != NULL; i++)
                AddObject(B, Item, Depth + 1);
            break;
        }
        default:
            break;
    }
}

}  // namespace

GMBBBoxStruct *GMBBComputeBboxObject(const IPObjectStruct *PObj, GMBBBoxStruct *BBox)
{
    static thread_local GMBBBoxStruct Static;
    GMBBBoxStruct &B = BBox != NULL ? *BBox : Static;
    for (int c = 0; c < CAGD_MAX_PT_SIZE; c++) {
        B.Min[c] = VORN_INFNTY;
        B.Max[c] = -VORN_INFNTY;
    }
    B.Dim = 3;
    AddObject(B, PObj, 0);
    return &B;
}
