/* Objects transformed, as copies or in place. */
#include <cmath>

#include "vorn/cagd_lib.h"
#include "vorn/geom_lib.h"
#include "vorn/ip_obj.h"
#include "vorn/mat_lib.h"

namespace {

// Applies Mat to positions and NrmMat to polygon normals, choosing by object type and recursing
// through lists. NrmMat must be the inverse transpose of Mat, which GMTransformObjectInPlace
// prepares once for the whole tree.
void TransformInPlace(IPObjectStruct *PObj, const VrnMatType Mat, const VrnMatType NrmMat, int Depth)
{
    // The depth limit bounds the recursion: what lies more than 1000 lists deep is left as it was.
    if (PObj == NULL || Depth > 1000)
        return;
    switch (PObj->ObjType) {
    case IP_OBJ_POLY:
        for (IPPolygonStruct *Pl = PObj->U.Pl; Pl != NULL; Pl = Pl->Pnext) {
            for (IPVertexStruct *V = Pl->PVertex; V != NULL; V = V->Pnext) {
                MatMultPtby4by4(V->Coord, V->Coord, Mat);
                if (V->Tags & IP_VRTX_NORMAL_TAG) {
                    MatMultVecby4by4(V->Normal, V->Normal, NrmMat);
                    // The matrix can change a normal's length, so it is made unit again: uniform
                    // scaling by 2 halves it first. A zero normal stays zero.
                    VrnRType l = std::sqrt(V->Normal[0] * V->Normal[0] + V->Normal[1] * V->Normal[1] +
                                           V->Normal[2] * V->Normal[2]);
                    if (l > 0.0)
                        for (int c = 0; c < 3; c++)
                            V->Normal[c] /= l;
                }
                // A circular vertex list ends here; going round again would transform its vertices
                // twice.
                if (V->Pnext == Pl->PVertex)
                    break;
            }
            // The box stored for the old coordinates no longer fits the moved vertices.
            Pl->Tags &= ~IP_POLY_BBOX_TAG;
            if (Pl->Tags & IP_POLY_PLANE_TAG) {
                /* Keep the plane's side: its normal moves with the others. */
                VrnVecType n = {Pl->Plane[0], Pl->Plane[1], Pl->Plane[2]};
                // The old normal is carried over before the plane is recomputed from the moved
                // vertices. If the two then point to opposite sides, all four plane coefficients
                // change sign, which describes the same plane facing the other way.
                MatMultVecby4by4(n, n, NrmMat);
                if (IPUpdatePolyPlane(Pl) && n[0] * Pl->Plane[0] + n[1] * Pl->Plane[1] + n[2] * Pl->Plane[2] < 0.0)
                    for (int c = 0; c < 4; c++)
                        Pl->Plane[c] = -Pl->Plane[c];
            }
        }
        break;
    case IP_OBJ_POINT: MatMultPtby4by4(PObj->U.Pt, PObj->U.Pt, Mat); break;
    case IP_OBJ_VECTOR: MatMultVecby4by4(PObj->U.Vec, PObj->U.Vec, Mat); break;
    case IP_OBJ_CTLPT: {
        CagdCtlPtStruct &P = PObj->U.CtlPt;
        const bool Rational = CAGD_IS_RATIONAL_PT(P.PtType);
        const int n = CAGD_NUM_OF_PT_COORD(P.PtType);
        // Homogeneous form: a rational point brings its weight from Coords[0], any other gets
        // weight 1. Coordinates the point type lacks enter as zero.
        VrnRType H[4] = {0.0, 0.0, 0.0, Rational ? P.Coords[0] : 1.0};
        for (int c = 0; c < 3 && c < n; c++)
            H[c] = P.Coords[c + 1];
        MatMultWVecby4by4(H, H, Mat);
        // A rational point keeps the undivided values and stores the new weight below. Others have
        // no place for a weight, so it is divided out: (2, 4, 6) with weight 2 becomes (1, 2, 3).
        for (int c = 0; c < 3 && c < n; c++)
            P.Coords[c + 1] = Rational ? H[c] : H[c] / (H[3] != 0.0 ? H[3] : 1.0);
        if (Rational)
            P.Coords[0] = H[3];
        break;
    }
    case IP_OBJ_CURVE:
        for (CagdCrvStruct *Crv = PObj->U.Crvs; Crv != NULL; Crv = Crv->Pnext)
            CagdCrvMatTransform(Crv, Mat);
        break;
    case IP_OBJ_SURFACE:
        for (CagdSrfStruct *Srf = PObj->U.Srfs; Srf != NULL; Srf = Srf->Pnext)
            CagdSrfMatTransform(Srf, Mat);
        break;
    case IP_OBJ_LIST_OBJ: {
        IPObjectStruct *Item;
        for (int i = 0; (Item = IPListObjectGet(PObj, i)) != NULL; i++)
            TransformInPlace(Item, Mat, NrmMat, Depth + 1);
        break;
    }
    default: break;
    }
    // Reached for lists too, whose own box depends on the members just moved.
    PObj->Tags &= ~IP_OBJ_BBOX_TAG;
}

} // namespace

// Changes PObj itself and returns the same pointer, also when there is nothing to do.
IPObjectStruct *GMTransformObjectInPlace(IPObjectStruct *PObj, const VrnMatType Mat)
{
    if (PObj == NULL || Mat == NULL)
        return PObj;
    VrnMatType Inv, NrmMat;
    // Normals need the inverse transpose to stay perpendicular. Stretching x by 2 takes the normal
    // (1, 1, 0) to (0.5, 1, 0), still at right angles to the stretched tangent (2, -1, 0).
    if (MatInverseMatrix(Mat, Inv))
        MatTranspMatrix(Inv, NrmMat);
    else
        MatGenUnitMat(NrmMat); /* A singular map has no normal transform; keep them. */
    TransformInPlace(PObj, Mat, NrmMat, 0);
    return PObj;
}

// The transform runs on a copy, which is returned. A null object or matrix gives NULL here,
// whereas the in-place form hands back its argument.
IPObjectStruct *GMTransformObject(const IPObjectStruct *PObj, const VrnMatType Mat)
{
    if (PObj == NULL || Mat == NULL)
        return NULL;
    return GMTransformObjectInPlace(IPCopyObject(NULL, PObj, true), Mat);
}
