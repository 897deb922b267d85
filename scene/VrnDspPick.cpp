/*
 * Tests whether a scene object lies under a picked position and records where it was hit. A record
 * is prepared once and can then be passed to PickTest of several objects in turn. Each test turns
 * the position into a line in the object's own coordinates, has RayDistance measure it against the
 * geometry being drawn, and overwrites the record only if the hit is within tolerance and its ray
 * parameter exceeds the recorded depth. The record thus holds the best hit so far and must not be
 * initialised again between objects. Curves, surfaces and strings are measured through display
 * geometry kept in attributes; without it they yield no hit.
 */
#include "VrnDspPick.h"

#include <cmath>
#include <cstring>

#include "VrnDspAttrIds.h"
#include "VrnDspDbObject.h"
#include "VrnDspListMembers.h"
#include "VrnDspSceneHost.h"
#include "VrnDB.h"
#include "vorn/attribut.h"
#include "vorn/cagd_lib.h"
#include "vorn/geom_lib.h"
#include "vorn/ip_obj.h"
#include "vorn/mat_lib.h"
#include "vorn/user_lib.h"

namespace {

/* The free forms picked through their polygons and isocurves; their hits */
/* carry parameter values, as curves' do.                                   */
bool IsSurfaceLike(int Type)
{
    switch (Type) {
    case IP_OBJ_SURFACE:
    case IP_OBJ_TRIMSRF:
    case IP_OBJ_TRIVAR:
    case IP_OBJ_TRISRF:
    case IP_OBJ_MODEL:
    case IP_OBJ_MULTIVAR:
    case IP_OBJ_VMODEL: return true;
    default: return false;
    }
}

// Marks a miss in distances and ray parameters, and an unused slot in ParamValues.
const double Inf = VORN_INFNTY;

const IPObjectStruct *ObjAttr(const IPObjectStruct *PObj, int Id)
{
    return AttrIDGetObjectObjAttrib(PObj, Id);
}

/* The polygons of a poly object, or of a list of poly objects' first one. */
IPPolygonStruct *PolysOf(const IPObjectStruct *PObj)
{
    // Null is accepted so that the result of an attribute lookup can be passed straight in.
    if (PObj == nullptr)
        return nullptr;
    if (PObj->ObjType == IP_OBJ_POLY)
        return PObj->U.Pl;
    // Later poly members are ignored: a list of two poly objects is measured by the first alone.
    if (PObj->ObjType == IP_OBJ_LIST_OBJ)
        for (const IPObjectStruct *m : VrnDspListMembers(PObj))
            if (m->ObjType == IP_OBJ_POLY)
                return m->U.Pl;
    return nullptr;
}

bool IsPolylineObj(const IPObjectStruct *PObj)
{
    // Any poly object that is not a polygon object counts, point lists included.
    return PObj->ObjType == IP_OBJ_POLY && !IP_IS_POLYGON_OBJ(PObj);
}

// A default Hit is a miss, so one that was never measured loses every comparison by distance. Pl
// points into the measured list and is not owned.
struct Hit {
    double Dist = Inf, t = Inf;
    IPPolygonStruct *Pl = nullptr;
    VrnPtType Pt = {0, 0, 0};
};

Hit MeasurePolylines(const VrnPtType P, const VrnVecType D, IPPolygonStruct *Pls, bool Closed)
{
    Hit h;
    h.Dist = UserMinDistLinePolylineList(P, D, Pls, Closed, &h.Pl, h.Pt, &h.t);
    return h;
}

Hit MeasurePolygons(const VrnPtType P, const VrnVecType D, IPPolygonStruct *Pls)
{
    Hit h;
    h.Dist = UserMinDistLinePolygonList(P, D, Pls, &h.Pl, h.Pt, &h.t);
    return h;
}

/* The curve parameter of a hit point on a cached polyline: the vertex's    */
/* stored parameter when present, else interpolated by arc length over the  */
/* curve's domain.                                                           */
double CurveParamAt(const IPObjectStruct *Crv, const IPPolygonStruct *Pl, const VrnPtType Pt)
{
    double t0 = 0, t1 = 1;
    if (Crv->U.Crvs != nullptr)
        CagdCrvDomain(Crv->U.Crvs, &t0, &t1);
    double Total = 0, AtHit = 0, Best = Inf;
    const IPVertexStruct *First = Pl->PVertex;
    // Stops before the edge that would lead back to the first vertex, so a circular vertex list
    // ends too.
    for (const IPVertexStruct *v = First; v != nullptr && v->Pnext != nullptr && v->Pnext != First; v = v->Pnext) {
        const double *a = v->Coord, *b = v->Pnext->Coord;
        double e[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]}, w[3] = {Pt[0] - a[0], Pt[1] - a[1], Pt[2] - a[2]};
        double L2 = e[0] * e[0] + e[1] * e[1] + e[2] * e[2], L = std::sqrt(L2);
        // Projects the point onto the segment and clamps it to the ends; a zero-length segment
        // uses its start, which avoids dividing by zero.
        double s = L2 > 0 ? std::fmax(0.0, std::fmin(1.0, (w[0] * e[0] + w[1] * e[1] + w[2] * e[2]) / L2)) : 0;
        double d[3] = {a[0] + s * e[0] - Pt[0], a[1] + s * e[1] - Pt[1], a[2] + s * e[2] - Pt[2]};
        double Dist = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
        if (Dist < Best) {
            Best = Dist;
            AtHit = Total + s * L;
        }
        Total += L;
    }
    // With a domain of 0..2, segments of length 3 and 1 and a hit halfway along the second, AtHit
    // is 3.5 and the result 2 * 3.5 / 4 = 1.75. A polyline without length gives the start of the
    // domain.
    return Total > 0 ? t0 + (t1 - t0) * AtHit / Total : t0;
}

} // namespace

void VrnDspSelectionRecordInit(VrnDspSelectionRecordStruct *Rec)
{
    std::memset(Rec, 0, sizeof(*Rec));
    // Starts below any real ray parameter, so the first hit within tolerance is accepted.
    Rec->Depth = -Inf;
    Rec->PolygonId = -1;
    MatGenUnitMat(Rec->ViewMatrix);
    VrnDBClass *DB = VrnDspGetSceneDB();
    Rec->Tolerance = DB != nullptr ? DB->PickDistance : VRN_DSP_DEFAULT_PICK_DISTANCE;
}

void VrnDspSelectionRecordMake(double x, double y, const VrnMatType ViewMatrix, int Flags, unsigned int TypeMask,
                               VrnDspSelectionRecordStruct *Rec)
{
    // Must come first, as it clears the whole record. ViewMatrix must not be the record's own
    // matrix, which this resets to the unit matrix.
    VrnDspSelectionRecordInit(Rec);
    Rec->PickX = x;
    Rec->PickY = y;
    Rec->Flags = Flags;
    Rec->TypeMask = TypeMask;
    // An array parameter is really a pointer, so the size has to come from the type, not from
    // ViewMatrix.
    std::memcpy(Rec->ViewMatrix, ViewMatrix, sizeof(VrnMatType));
}

bool VrnDspPickHasParams(const VrnDspSelectionRecordStruct *Rec)
{
    if (Rec == nullptr || Rec->Node == nullptr || Rec->Node->Obj == nullptr)
        return false;
    // Judges by the object's type alone, not by the values stored in the record.
    const int Type = Rec->Node->Obj->ObjType;
    return Type == IP_OBJ_CURVE || IsSurfaceLike(Type);
}

double VrnDspDbObjectClass::RayDistance(const VrnPtType P, const VrnVecType D, double Tol, IPPolygonStruct **SubElement,
                                        VrnPtType HitPoint, int *IsPolyline, double *RayParam,
                                        double ParamValues[3]) const
{
    if (Tol == 0)
        Tol = 0.00001;
    *IsPolyline = 1;
    // The outputs get defaults before the first return, except HitPoint, which a caller may read
    // only after a hit.
    ParamValues[0] = ParamValues[1] = ParamValues[2] = 0;
    *SubElement = nullptr;
    *RayParam = Inf;
    const IPObjectStruct *O = Obj;
    // The box test spares distant objects the full measurement. An object without a bounding box
    // is never hit.
    if (O == nullptr || !(O->Tags & IP_OBJ_BBOX_TAG) || UserMinDistLineBBox(P, D, O->BBox) > Tol)
        return Inf;
    // From here on the display object's type decides the case, though the box tested above was the
    // multivariate's own.
    if (O->ObjType == IP_OBJ_MULTIVAR)
        if (const IPObjectStruct *Disp = ObjAttr(O, VRN_DSP_ATTR_MVAR_DISPLAY))
            O = Disp;

    switch (O->ObjType) {
    case IP_OBJ_POLY: {
        Hit h;
        // When points are drawn, or the object is a point list, the nearest vertex counts instead
        // of edges or faces.
        if (!GetDrwPts() && !IP_IS_POINTLIST_OBJ(O)) {
            if (IsPolylineObj(O) || !GetDrwSolid())
                h = MeasurePolylines(P, D, O->U.Pl, true);
            else
                h = MeasurePolygons(P, D, O->U.Pl);
        } else {
            double DLen = std::sqrt(D[0] * D[0] + D[1] * D[1] + D[2] * D[2]);
            for (IPPolygonStruct *Pl = O->U.Pl; Pl != nullptr; Pl = Pl->Pnext) {
                for (IPVertexStruct *v = Pl->PVertex; v != nullptr; v = v->Pnext) {
                    double d = GMDistPointLine(v->Coord, P, D);
                    if (d < h.Dist) {
                        h.Dist = d;
                        h.Pl = Pl;
                        std::memcpy(h.Pt, v->Coord, sizeof(VrnPtType));
                        double e[3] = {v->Coord[0] - P[0], v->Coord[1] - P[1], v->Coord[2] - P[2]};
                        double ToV = std::sqrt(e[0] * e[0] + e[1] * e[1] + e[2] * e[2]);
                        h.t = ToV > 0 ? DLen / ToV : Inf;
                    }
                    // Ends a circular vertex list, which has no null at its end.
                    if (v->Pnext == Pl->PVertex)
                        break;
                }
            }
        }
        *IsPolyline = IsPolylineObj(O) ? 1 : 0;
        *SubElement = h.Pl;
        std::memcpy(HitPoint, h.Pt, sizeof(VrnPtType));
        *RayParam = h.t;
        return h.Dist;
    }
    case IP_OBJ_POINT:
    case IP_OBJ_VECTOR:
    case IP_OBJ_CTLPT: {
        VrnPtType Pt;
        if (O->ObjType == IP_OBJ_CTLPT) {
            CagdRType E3[CAGD_MAX_PT_SIZE];
            // Cagd keeps the weight at index 0, so copying the raw coordinates would shift x, y
            // and z.
            CagdCoerceToE3(E3, O->U.CtlPt.Coords, -1, O->U.CtlPt.PtType);
            std::memcpy(Pt, E3, sizeof(VrnPtType));
        } else {
            std::memcpy(Pt, O->ObjType == IP_OBJ_POINT ? O->U.Pt : O->U.Vec, sizeof(VrnPtType));
        }
        *IsPolyline = 0;
        std::memcpy(HitPoint, Pt, sizeof(VrnPtType));
        return GMDistPointLine(Pt, P, D);
    }
    case IP_OBJ_CURVE: {
        IPPolygonStruct *Pls = PolysOf(ObjAttr(O, VRN_DSP_ATTR_POLYLINES));
        if (Pls == nullptr)
            return Inf;
        Hit h = MeasurePolylines(P, D, Pls, false);
        // CurveParamAt dereferences the polyline, so a miss has to leave here.
        if (h.Pl == nullptr)
            return Inf;
        *SubElement = h.Pl;
        std::memcpy(HitPoint, h.Pt, sizeof(VrnPtType));
        *RayParam = h.t;
        ParamValues[0] = CurveParamAt(O, h.Pl, h.Pt);
        ParamValues[1] = ParamValues[2] = Inf;
        return h.Dist;
    }
    default: {
        if (!IsSurfaceLike(O->ObjType))
            return Inf;
        Hit Poly, Iso;
        ParamValues[2] = Inf;
        IPPolygonStruct *Pls = PolysOf(ObjAttr(O, VRN_DSP_ATTR_POLYGONS));
        if (GetDrwPgns() && Pls != nullptr) {
            const IPObjectStruct *PolyObj = ObjAttr(O, VRN_DSP_ATTR_POLYGONS);
            bool PolylineKind = PolyObj->ObjType == IP_OBJ_POLY && IsPolylineObj(PolyObj);
            if (GetDrwSolid()) {
                Poly = MeasurePolygons(P, D, Pls);
                if (Poly.Pl != nullptr) {
                    VrnRType *UV = nullptr;
                    double u = 0, v = 0;
                    /* The (u, v) of the hit: the nearest vertex's stored values. */
                    double Best = Inf;
                    // Takes the stored values of the nearest vertex that has any, without
                    // interpolating; if none has, u and v stay 0.
                    for (IPVertexStruct *Vx = Poly.Pl->PVertex; Vx != nullptr; Vx = Vx->Pnext) {
                        double e[3] = {Vx->Coord[0] - Poly.Pt[0], Vx->Coord[1] - Poly.Pt[1], Vx->Coord[2] - Poly.Pt[2]};
                        double d2 = e[0] * e[0] + e[1] * e[1] + e[2] * e[2];
                        VrnRType *Vuv = AttrIDGetUVAttrib(Vx->Attr, VRN_DSP_ATTR_UV_VALS);
                        if (Vuv != nullptr && d2 < Best) {
                            Best = d2;
                            UV = Vuv;
                        }
                        if (Vx->Pnext == Poly.Pl->PVertex)
                            break;
                    }
                    if (UV != nullptr) {
                        u = UV[0];
                        v = UV[1];
                    }
                    ParamValues[0] = u;
                    ParamValues[1] = v;
                    VrnRType *Bnd = AttrIDGetUVAttrib(Poly.Pl->Attr, VRN_DSP_ATTR_BNDRY_PARAM);
                    if (Bnd != nullptr) {
                        // The code is stored as a real number; rounding turns 1301.9999 into 1302
                        // where a cast would give 1301.
                        int Code = static_cast<int>(std::lround(Bnd[0]));
                        double w = Bnd[1];
                        // The code selects the slot that receives w, and u and v fill the other
                        // two in order. With u = 0.2, v = 0.7 and w = 1, code 1302 gives (0.2, 1,
                        // 0.7), 1303 gives (0.2, 0.7, 1) and any other code (1, 0.2, 0.7).
                        if (Code == 1302) {
                            ParamValues[0] = u;
                            ParamValues[1] = w;
                            ParamValues[2] = v;
                        } else if (Code == 1303) {
                            ParamValues[0] = u;
                            ParamValues[1] = v;
                            ParamValues[2] = w;
                        } else {
                            ParamValues[0] = w;
                            ParamValues[1] = u;
                            ParamValues[2] = v;
                        }
                    }
                }
            } else if (GetDrwWrfrm() || GetDrwPts()) {
                Poly = MeasurePolylines(P, D, Pls, true);
            }
            *IsPolyline = PolylineKind ? 1 : 0;
        }
        IPPolygonStruct *Isos = PolysOf(ObjAttr(O, VRN_DSP_ATTR_POLYLINES));
        if ((GetDrwSIsos() || GetDrwKnotLns()) && Isos != nullptr)
            Iso = MeasurePolylines(P, D, Isos, false);
        // At equal distance the polygons win over the curves. If neither was measured, the result
        // is a miss.
        const Hit &Best = Iso.Dist < Poly.Dist ? Iso : Poly;
        if (&Best == &Iso)
            *IsPolyline = 1;
        *SubElement = Best.Pl;
        std::memcpy(HitPoint, Best.Pt, sizeof(VrnPtType));
        *RayParam = Best.t;
        return Best.Dist;
    }
    }
}

void VrnDspDbObjectClass::PickTest(VrnDspSelectionRecordStruct *R)
{
    if (Obj == nullptr || !CurrentProps.Visible.GetValue() || !Selectable || CurrentProps.IgnrSlct.GetValue())
        return;
    if (Kind == VRN_DSP_KIND_TRANS_CTRLR) {
        // Controllers bypass the type mask, but only those whose name starts with T, R or S can be
        // picked.
        const char *n = GetName(true);
        if (*n != 'T' && *n != 'R' && *n != 'S')
            return;
    } else if (!(Kind == VRN_DSP_KIND_GRID && (R->Flags & VRN_DSP_PICK_GRID_FLAG))) {
        if (!(R->TypeMask & VRN_DSP_PICK_TYPE_BIT(Obj->ObjType)))
            return;
    }
    VrnMatType Full, M, Flip, Inv;
    GetObjectMatrix(Full);
    MatMultTwo4by4(M, Full, R->ViewMatrix);
    MatGenMatScale(1, 1, -1, Flip);
    MatMultTwo4by4(M, M, Flip);
    // A singular matrix, such as one that scales an axis to 0, cannot carry the picked position
    // back into object coordinates.
    if (!MatInverseMatrix(M, Inv))
        return;
    double s = MatScaleFactorMatrix(M);
    R->PickZ = -5.0;
    // Two points at the picked x and y span the line. If M simply doubles everything, picking (1,
    // 1) gives P1 = (0.5, 0.5, -2.5) and D = (0, 0, 5).
    VrnPtType A = {R->PickX, R->PickY, -5.0}, B = {R->PickX, R->PickY, 5.0}, P1, P2;
    MatMultPtby4by4(P1, A, Inv);
    MatMultPtby4by4(P2, B, Inv);
    R->PickZ = 5.0;
    VrnVecType D = {P2[0] - P1[0], P2[1] - P1[1], P2[2] - P1[2]};

    /* A string is measured through its display geometry, for this test only. */
    IPObjectStruct *Saved = Obj;
    // RayDistance reads Obj, so the display object takes its place during the call. Leaving
    // between the swap and the restore would make the change permanent.
    if (Obj->ObjType == IP_OBJ_STRING) {
        IPObjectStruct *Disp = AttrIDGetObjectObjAttrib(Obj, VRN_DSP_ATTR_STR_DISPLAY);
        if (Disp == nullptr)
            return;
        Obj = Disp;
    }
    IPPolygonStruct *Sub;
    VrnPtType HitPt;
    int IsPolyline;
    double t, Params[3];
    // Brings the tolerance into object units: 0.05 at scale 2 becomes about 0.025. The small
    // addend avoids dividing by zero.
    double d = RayDistance(P1, D, R->Tolerance / (s + 0.00001), &Sub, HitPt, &IsPolyline, &t, Params);
    Obj = Saved;
    double ViewDist = d * s;
    // Compares in view units: d = 0.02 at scale 2 is 0.04, within 0.05. Equal depth keeps the
    // earlier object, and the negated form also rejects NaN.
    if (!(t < Inf && t > R->Depth && ViewDist < R->Tolerance))
        return;
    R->Node = this;
    // Borrowed from the object's geometry, so it is valid only while that geometry exists.
    R->SubElement = Sub;
    R->IsPolyline = IsPolyline == 1;
    int Id = Sub != nullptr ? AttrIDGetIntAttrib(Sub->Attr, VRN_DSP_ATTR_POLY_ID) : VORN_ATTR_BAD_INT;
    R->PolygonId = VORN_ATTR_IS_BAD_INT(Id) ? -1 : Id;
    R->Depth = t;
    std::memcpy(R->ParamValues, Params, sizeof(Params));
    R->Valid = 1;
    MatMultPtby4by4(R->WorldPoint, HitPt, Matrix);
}
