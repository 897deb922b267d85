/* CONTOUR: geometry cut by a plane, with the normal filter that stays
 * between calls. */
#include <cmath>

#include "vorn/cagd_lib.h"
#include "vorn/ip_obj.h"
#include "vorn/mvar_dist.h"
#include "vorn/user_lib.h"

#include "bi_common.h"
#include "bi_contour.h"

namespace {

/* The normal filter: points whose unit normal N' has N . N' below T are */
/* dropped. Its values stay from call to call; each surface contouring   */
/* switches it off before reading its own filter argument.               */
struct NormalFilterStruct {
    double Threshold = -1.0;
    double Dir[3] = {0.0, 0.0, 1.0};
    bool On = false;
} GlblNormalFilter;

int NormalFilter(const CagdSrfStruct *Srf, CagdRType u, CagdRType v)
{
    CagdRType N[CAGD_MAX_PT_SIZE];
    if (CagdSrfNormalToData(Srf, u, v, 1, N) == nullptr)
        return 0;
    /* The normal's coordinates follow the weight slot. */
    const double *D = GlblNormalFilter.Dir;
    return D[0] * N[1] + D[1] * N[2] + D[2] * N[3] >= GlblNormalFilter.Threshold;
}

/* Switches the filter on from list(vector, angle in degrees); anything  */
/* else leaves it off.                                                   */
void ReadNormalFilter(const IPObjectStruct *Filter)
{
    GlblNormalFilter.On = false;
    if (Filter == nullptr || !IP_IS_OLST_OBJ(Filter) || IPListObjectLength(Filter) < 2)
        return;
    const IPObjectStruct *Vec = IPListObjectGet(Filter, 0), *Angle = IPListObjectGet(Filter, 1);
    if (!IP_IS_VEC_OBJ(Vec) || !IP_IS_NUM_OBJ(Angle))
        return;
    GlblNormalFilter.Threshold = std::cos(Angle->U.R * 0.017453292519943295);
    const double *V = Vec->U.Vec, Len = std::sqrt(V[0] * V[0] + V[1] * V[1] + V[2] * V[2]);
    if (Len < 1e-30)
        VornWarningMsg("Attempt to normalize a zero length vector\n");
    for (int i = 0; i < 3; i++)
        GlblNormalFilter.Dir[i] = Len < 1e-30 ? V[i] : V[i] / Len;
    GlblNormalFilter.On = true;
}

IPObjectStruct *ContourSurface(const CagdSrfStruct *Srf, const double *Plane, double Value,
                               const IPObjectStruct *MapSrf, const IPObjectStruct *Filter)
{
    ReadNormalFilter(Filter);
    IPPolygonStruct *Cntrs = UserCntrSrfWithPlane(Srf, Plane, Value, Value < 1.0 ? 1 : 0, 1);
    if (Cntrs == nullptr)
        return nullptr;
    if (CAGD_NUM_OF_PT_COORD(Srf->PType) == 1) {
        if (MapSrf != nullptr && IP_IS_SRF_OBJ(MapSrf)) {
            IPPolygonStruct *Mapped =
                UserCntrEvalToE3(MapSrf->U.Srfs, Cntrs, GlblNormalFilter.On ? NormalFilter : nullptr);
            IPFreePolygonList(Cntrs);
            if (Mapped == nullptr)
                return nullptr;
            Cntrs = Mapped;
        } else
            for (IPPolygonStruct *Pl = Cntrs; Pl != nullptr; Pl = Pl->Pnext)
                for (IPVertexStruct *V = Pl->PVertex; V != nullptr; V = V->Pnext) {
                    V->Coord[0] = V->Coord[1];
                    V->Coord[1] = V->Coord[2];
                    V->Coord[2] = 0.0;
                }
    }
    return IPGenPOLYLINEObject(Cntrs);
}

/* The parameters where the curve crosses the line A x + B y + D = 0 of  */
/* the plane's first, second and fourth coefficients, as one point list   */
/* of (t, 0, 0), the last crossing first.                                 */
IPObjectStruct *ContourCurve(const CagdCrvStruct *Crv, const double *Plane)
{
    const CagdLType Line = {Plane[0], Plane[1], Plane[3]};
    CagdPtStruct *Ts = SymbLclDistCrvLine(Crv, Line, 1e-10, 1, 0);
    if (Ts == nullptr)
        return nullptr;
    IPVertexStruct *Vs = nullptr;
    for (const CagdPtStruct *T = Ts; T != nullptr; T = T->Pnext) {
        Vs = IPAllocVertex2(Vs);
        Vs->Coord[0] = T->Pt[0];
        Vs->Coord[1] = Vs->Coord[2] = 0.0;
    }
    CagdPtFreeList(Ts);
    return IPGenPOINTLISTObject(IPAllocPolygon(0, Vs, nullptr));
}

} // namespace

/* CONTOUR(Obj, Plane, Value[, MapSrf[, Filter]]). */
IPObjectStruct *BiContourFreeform(void **Args)
{
    const IPObjectStruct *PObj = BiObj(Args, 0), *Plane = BiObj(Args, 1), *Value = BiObj(Args, 2);
    if (PObj == nullptr || Plane == nullptr || Value == nullptr || !IP_IS_PLANE_OBJ(Plane) || !IP_IS_NUM_OBJ(Value)) {
        VornNonFatalError("CONTOUR: expected geometry, a plane and a number, then an optional surface and list");
        return nullptr;
    }
    if (IP_IS_SRF_OBJ(PObj))
        return ContourSurface(PObj->U.Srfs, Plane->U.Plane, Value->U.R, BiObj(Args, 3), BiObj(Args, 4));
    if (IP_IS_CRV_OBJ(PObj))
        return ContourCurve(PObj->U.Crvs, Plane->U.Plane);
    if (IP_IS_POLY_OBJ(PObj))
        InptNotImplemented("CONTOUR of polygons (BooleanCONTOUR)");
    return nullptr;
}

IPObjectStruct *ContourFreeformAtPlane(IPObjectStruct *PObj, const VrnPlaneType Plane, double Value)
{
    IPObjectStruct *PlaneObj = IPGenPLANEObject(Plane[0], Plane[1], Plane[2], Plane[3]),
                   *ValueObj = IPGenNUMValObject(Value);
    void *Args[5] = {PObj, PlaneObj, ValueObj, nullptr, nullptr};
    IPObjectStruct *Res = BiContourFreeform(Args);
    IPFreeObject(PlaneObj);
    IPFreeObject(ValueObj);
    return Res;
}
