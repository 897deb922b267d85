/* Bounding boxes of objects of any kind. */
#include <algorithm>

#include "vorn/cagd_lib.h"
#include "vorn/freeform_records.h"
#include "vorn/geom_lib.h"
#include "vorn/ip_obj.h"
#include "vorn/ip_tri_block.h"

namespace {

// Grows a single axis-aligned box over an object of any kind, with each route ending in a per-axis
// min and max. GMBBComputeBboxObject starts from an inverted box, and AddObject then picks the
// points to add by object type, calling itself for list members. Polygons give their vertices or a
// ready block box, curves and surfaces the box computed by the library, and the remaining
// freeforms their control points. Since B is only ever widened, the order of the parts does not
// matter.
void AddPt(GMBBBoxStruct &B, const VrnRType *P)
{
    for (int c = 0; c < 3; c++) {
        B.Min[c] = std::min(B.Min[c], P[c]);
        B.Max[c] = std::max(B.Max[c], P[c]);
    }
}

/* Every kind's box is its control hull's: n control points of PType. */
void AddCtlPts(GMBBBoxStruct &B, CagdRType *const *Points, int n, CagdPointType PType)
{
    for (int i = 0; i < n; i++) {
        VrnRType E3[3];
        // Brings point i to three plain coordinates whatever its PType, since AddPt reads exactly
        // three.
        CagdCoerceToE3(E3, Points, i, PType);
        AddPt(B, E3);
    }
}

void AddSrf(GMBBBoxStruct &B, const CagdSrfStruct *Srf)
{
    if (Srf == NULL)
        return;
    CagdBBoxStruct CB;
    CagdSrfBBox(Srf, &CB);
    // Two opposite corners are enough to merge a whole box.
    AddPt(B, CB.Min);
    AddPt(B, CB.Max);
}

void AddTrimSrfs(GMBBBoxStruct &B, const TrimSrfStruct *TSrfs)
{
    // Trimming curves are not consulted, so the box can be larger than the part that remains after
    // trimming.
    for (const TrimSrfStruct *T = TSrfs; T != NULL; T = T->Pnext)
        AddSrf(B, T->Srf);
}

void AddTVs(GMBBBoxStruct &B, const TrivTVStruct *TVs)
{
    // The mesh size is the product of the three lengths: 3 by 4 by 2 gives 24 points.
    for (const TrivTVStruct *TV = TVs; TV != NULL; TV = TV->Pnext)
        AddCtlPts(B, TV->Points, TV->ULength * TV->VLength * TV->WLength, TV->PType);
}

void AddObject(GMBBBoxStruct &B, const IPObjectStruct *PObj, int Depth)
{
    // The depth limit bounds the recursion if a list contains itself; members nested deeper than
    // 1000 add nothing.
    if (PObj == NULL || Depth > 1000)
        return;
    CagdBBoxStruct CB;
    switch (PObj->ObjType) {
    case IP_OBJ_POLY: {
        IPTriBlockUse Use(PObj->U.Pl);
        // Without a block the vertices are walked one by one below.
        if (Use.Block() != nullptr) {
            /* Kept by the block as it was read: min with min, max with max */
            /* is what visiting its corners in order would give.            */
            VrnRType Min[3], Max[3];
            IPTriBlockBBox(Use.Block(), Min, Max);
            for (int c = 0; c < 3; c++) {
                B.Min[c] = std::min(B.Min[c], Min[c]);
                B.Max[c] = std::max(B.Max[c], Max[c]);
            }
            break;
        }
        IPForEachPolygon(PObj->U.Pl, [&B](const IPPolygonStruct *Pl) {
            for (const IPVertexStruct *V = Pl->PVertex; V != NULL; V = V->Pnext) {
                AddPt(B, V->Coord);
                // Vertex chains may end in NULL or lead back to the first vertex. Testing after
                // AddPt counts the last vertex of a closed ring before leaving.
                if (V->Pnext == Pl->PVertex)
                    break;
            }
        });
        break;
    }
    case IP_OBJ_POINT:
    // A vector counts as the point at its coordinates.
    case IP_OBJ_VECTOR: AddPt(B, PObj->U.Pt); break;
    case IP_OBJ_CTLPT: {
        VrnRType E3[3];
        // Index -1 goes with a single point whose coordinates lie in one array, unlike the
        // per-axis arrays of a mesh.
        CagdCoerceToE3(E3, PObj->U.CtlPt.Coords, -1, PObj->U.CtlPt.PtType);
        AddPt(B, E3);
        break;
    }
    case IP_OBJ_CURVE:
        // CB is filled only for a non-empty list; without this test its unset corners would enter
        // the box.
        if (PObj->U.Crvs != NULL) {
            CagdCrvListBBox(PObj->U.Crvs, &CB);
            AddPt(B, CB.Min);
            AddPt(B, CB.Max);
        }
        break;
    case IP_OBJ_SURFACE:
        if (PObj->U.Srfs != NULL) {
            CagdSrfListBBox(PObj->U.Srfs, &CB);
            AddPt(B, CB.Min);
            AddPt(B, CB.Max);
        }
        break;
    case IP_OBJ_TRIVAR:
        /* The control mesh holds a trivariate of positive weights. */
        AddTVs(B, PObj->U.Trivars);
        break;
    case IP_OBJ_TRIMSRF:
        /* The trimmed part lies in its whole surface. */
        AddTrimSrfs(B, PObj->U.TrimSrfs);
        break;
    case IP_OBJ_TRISRF:
        for (const TrngTriangSrfStruct *T = PObj->U.TriSrfs; T != NULL; T = T->Pnext)
            AddCtlPts(B, T->Points, TrngTriSrfNumCtlPts(T), T->PType);
        break;
    case IP_OBJ_MODEL:
        for (const MdlModelStruct *M = PObj->U.Mdls; M != NULL; M = M->Pnext)
            for (const MdlTrimSrfStruct *T = M->TrimSrfList; T != NULL; T = T->Pnext)
                AddSrf(B, T->Srf);
        break;
    case IP_OBJ_MULTIVAR:
        for (const MvarMVStruct *MV = PObj->U.MultiVars; MV != NULL; MV = MV->Pnext)
            AddCtlPts(B, MV->Points, MvarMVNumCtlPts(MV), MV->PType);
        break;
    case IP_OBJ_VMODEL:
        for (const VMdlVModelStruct *VM = PObj->U.VMdls; VM != NULL; VM = VM->Pnext)
            for (const VMdlVolumeStruct *V = VM->Volumes; V != NULL; V = V->Pnext) {
                // Both the trivariates and the boundary surfaces of each volume are merged.
                AddTVs(B, V->TV);
                AddTrimSrfs(B, V->BoundarySrfs);
            }
        break;
    case IP_OBJ_LIST_OBJ: {
        const IPObjectStruct *Item;
        // The loop relies on IPListObjectGet giving NULL past the last member.
        for (int i = 0; (Item = IPListObjectGet(PObj, i)) != NULL; i++)
            AddObject(B, Item, Depth + 1);
        break;
    }
    // Other kinds have no extent and leave the box as it was.
    default: break;
    }
}

} // namespace

GMBBBoxStruct *GMBBComputeBboxObject(const IPObjectStruct *PObj, GMBBBoxStruct *BBox)
{
    // With a NULL BBox the result lives in storage of the calling thread, and the next such call
    // on that thread overwrites it.
    static thread_local GMBBBoxStruct Static;
    GMBBBoxStruct &B = BBox != NULL ? *BBox : Static;
    for (int c = 0; c < CAGD_MAX_PT_SIZE; c++) {
        // Starting inverted lets the first point set both ends: (2, 3, 4) becomes Min and Max
        // alike. If nothing is added, Min stays above Max, which is how a caller can tell an empty
        // box.
        B.Min[c] = VORN_INFNTY;
        B.Max[c] = -VORN_INFNTY;
    }
    B.Dim = 3;
    AddObject(B, PObj, 0);
    return &B;
}
