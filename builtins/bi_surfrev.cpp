/* Surfaces of revolution: SURFREV, SURFREVAXS, SURFREV2 and SURFREVAX2.
 * Curves turn into exact (rational) surfaces about the axis; polygons and
 * polylines into facets, the resolution's steps per full turn. The axis
 * passes through the origin; angles are in degrees. */
#include <cmath>
#include <string>
#include <vector>

#include "vorn/cagd_lib.h"
#include "vorn/cagd_prim.h"
#include "vorn/cagd_records.h"
#include "vorn/geom_lib.h"
#include "vorn/ip_obj.h"
#include "vorn/mat_lib.h"
#include "vorn/prim_lib.h"

#include "bi_common.h"

// Revolves curves, polygons and polylines about an axis through the origin. The entry points fill
// a Sweep and pass it to Revolve, which rejects spans above 360 degrees and then chooses by object
// type. A curve is turned until the axis lies on +Z, revolved there and turned back, while the
// points of polygons and polylines are rotated by a table of matrices and joined into facets.
// BiSetPrimResolution is called before either branch, and the polygonal branch takes its step
// count from PrimGetResolution.
void BiSetPrimResolution();

namespace {

const double ZAxis[3] = {0, 0, 1};

// Axis is borrowed and need not have unit length. Full picks the library call for curves, which
// then ignores Start and End; the polygonal branch reads the angles in both cases, so a full turn
// must still carry 0 and 360.
struct Sweep {
    const double *Axis;
    double Start, End; /* Degrees; a full turn is 0 to 360. */
    bool Full;
    const char *Command;
};

/* The rotation taking +Z onto Axis. */
bool ZToAxis(const double *Axis, VrnMatType Mat)
{
    double Len = std::sqrt(Axis[0] * Axis[0] + Axis[1] * Axis[1] + Axis[2] * Axis[2]);
    // Written as a negation so that a NaN length fails along with a zero one.
    if (!(Len > 0) || !std::isfinite(Len))
        return false;
    double c = Axis[2] / Len;
    // For Axis (1, 0, 0) this gives (0, 1, 0) and c = 0: a turn of 90 degrees about Y, which takes
    // +Z to +X.
    VrnVecType Turn = {-Axis[1], Axis[0], 0}; /* Z x Axis */
    if (std::hypot(Turn[0], Turn[1]) < 1e-14 * Len) {
        /* Along +Z or -Z: no turn, or a half turn about X. */
        Turn[0] = 1;
        Turn[1] = 0;
        c = c > 0 ? 1 : -1;
    }
    // Rounding can push c slightly past 1 or -1, where acos would return NaN, hence the clamp.
    GMGenMatrixRotVec(Turn, std::acos(std::fmax(-1.0, std::fmin(1.0, c))) * 180 / M_PI, Mat);
    return true;
}

CagdSrfStruct *RevolveCrv(const CagdCrvStruct *Crv, const Sweep &s)
{
    VrnMatType ToAxis, ToZ;
    if (!ZToAxis(s.Axis, ToAxis) || !MatInverseMatrix(ToAxis, ToZ))
        return nullptr;
    // The transform works in place, so it is applied to a copy and the argument's curve stays as
    // it was.
    CagdCrvStruct *Local = CagdCrvCopy(Crv);
    CagdCrvMatTransform(Local, ToZ);
    CagdSrfStruct *Srf = s.Full ? CagdSurfaceRev(Local) : CagdSurfaceRev2(Local, false, s.Start, s.End);
    CagdCrvFree(Local);
    if (Srf != nullptr)
        CagdSrfMatTransform(Srf, ToAxis);
    return Srf;
}

IPObjectStruct *RevolveCrvs(const CagdCrvStruct *Crvs, const Sweep &s)
{
    return BiSrfPerCrv(Crvs, [&](const CagdCrvStruct *Crv) { return RevolveCrv(Crv, s); });
}

/* The facet through the four corners, corners on the axis counted once. */
IPPolygonStruct *Facet(const double (*Q)[3], const double *Axis, IPPolygonStruct *Pnext)
{
    double Len = std::sqrt(Axis[0] * Axis[0] + Axis[1] * Axis[1] + Axis[2] * Axis[2]);
    std::vector<const double *> Kept;
    for (int i = 0; i < 4; i++) {
        // d is the distance along the axis and r2 the squared distance from it. With Axis (0, 0,
        // 2) and corner (3, 0, 4), d = 8 / 2 = 4 and r2 = 25 - 16 = 9.
        double d = (Q[i][0] * Axis[0] + Q[i][1] * Axis[1] + Q[i][2] * Axis[2]) / Len, r2 = -d * d;
        for (int k = 0; k < 3; k++)
            r2 += Q[i][k] * Q[i][k];
        bool Dup = false;
        // A point on the axis does not move when rotated, so two of the corners coincide there and
        // the quad becomes a triangle. Corners off the axis are kept without a comparison.
        if (r2 < 1e-20)
            for (const double *p : Kept)
                Dup =
                    Dup || (std::fabs(p[0] - Q[i][0]) + std::fabs(p[1] - Q[i][1]) + std::fabs(p[2] - Q[i][2]) < 1e-10);
        if (!Dup)
            Kept.push_back(Q[i]);
    }
    // An edge lying on the axis leaves only two corners and adds no facet.
    if (Kept.size() < 3)
        return Pnext;
    IPVertexStruct *V = nullptr;
    // Each new vertex goes in front of the list, so walking backwards leaves the corners in the
    // order of Q.
    for (auto p = Kept.rbegin(); p != Kept.rend(); ++p) {
        V = IPAllocVertex2(V);
        for (int k = 0; k < 3; k++)
            V->Coord[k] = (*p)[k];
    }
    IPPolygonStruct *Pl = IPAllocPolygon(0, V, Pnext);
    if (!IPUpdatePolyPlane(Pl)) {
        // Unlinked first, because the rest of the chain is still in use and is handed back to the
        // caller.
        Pl->Pnext = nullptr;
        IPFreePolygon(Pl);
        return Pnext;
    }
    return Pl;
}

IPObjectStruct *RevolvePolys(const IPObjectStruct *PObj, const Sweep &s)
{
    if (!(std::sqrt(s.Axis[0] * s.Axis[0] + s.Axis[1] * s.Axis[1] + s.Axis[2] * s.Axis[2]) > 0))
        return nullptr;
    double Span = s.End - s.Start;
    // Resolution 20 over 90 degrees gives 5 steps. The 1e-9 stops rounding noise from adding a
    // step to a whole number, and a tiny span still gets one step.
    int Steps = std::max(1, static_cast<int>(std::ceil(PrimGetResolution() * std::fabs(Span) / 360 - 1e-9)));
    std::vector<VrnMatType> Rot(static_cast<std::size_t>(Steps + 1));
    for (int j = 0; j <= Steps; j++)
        GMGenMatrixRotVec(s.Axis, s.Start + Span * j / Steps, Rot[static_cast<std::size_t>(j)]);
    bool Closed = IP_IS_POLYGON_OBJ(PObj);
    IPPolygonStruct *Pls = nullptr;
    for (const IPPolygonStruct *Pl = PObj->U.Pl; Pl != nullptr; Pl = Pl->Pnext) {
        std::vector<const double *> P;
        const IPVertexStruct *First = Pl->PVertex;
        // The walk stops at a null link or on returning to the first vertex, so both open and
        // circular vertex lists work.
        for (const IPVertexStruct *V = First; V != nullptr; V = V->Pnext == First ? nullptr : V->Pnext)
            P.push_back(V->Coord);
        // A polygon of 4 points has 4 edges, the last one wrapping to point 0; a polyline of 4 has
        // 3. An empty list gives 0, since subtracting 1 would wrap the unsigned size.
        std::size_t Edges = Closed && P.size() > 2 ? P.size() : P.size() - (P.empty() ? 0 : 1);
        for (std::size_t e = 0; e < Edges; e++)
            for (int j = 0; j < Steps; j++) {
                double Q[4][3];
                MatMultPtby4by4(Q[0], P[e], Rot[static_cast<std::size_t>(j)]);
                MatMultPtby4by4(Q[1], P[(e + 1) % P.size()], Rot[static_cast<std::size_t>(j)]);
                MatMultPtby4by4(Q[2], P[(e + 1) % P.size()], Rot[static_cast<std::size_t>(j + 1)]);
                MatMultPtby4by4(Q[3], P[e], Rot[static_cast<std::size_t>(j + 1)]);
                Pls = Facet(Q, s.Axis, Pls);
            }
    }
    if (Pls == nullptr)
        return nullptr;
    IPObjectStruct *Res = IPGenPOLYObject(Pls);
    /* A revolved closed profile bounds a solid: its facets face out. */
    if (Closed && GMPolyObjectVolume(Res) < 0)
        for (IPPolygonStruct *Pl = Res->U.Pl; Pl != nullptr; Pl = Pl->Pnext) {
            // The plane is recomputed after the reversal so that it agrees with the new vertex
            // order.
            IPReverseVrtxList(Pl);
            IPUpdatePolyPlane(Pl);
        }
    return Res;
}

IPObjectStruct *Revolve(const IPObjectStruct *PObj, const Sweep &s)
{
    /* More than a turn would only wrap the surface over itself, with      */
    /* samples (and memory) growing with the angle.                         */
    if (!(std::fabs(s.End - s.Start) <= 360)) {
        VornNonFatalError(
            (std::string(s.Command) + ": start and end angles must be finite and at most 360 degrees apart.").c_str());
        return nullptr;
    }
    BiSetPrimResolution();
    if (IP_IS_CRV_OBJ(PObj))
        return RevolveCrvs(PObj->U.Crvs, s);
    // Point lists are turned away because they have no edges to sweep; they return NULL like other
    // unsupported types.
    if (IP_IS_POLY_OBJ(PObj) && !IP_IS_POINTLIST_OBJ(PObj))
        return RevolvePolys(PObj, s);
    return nullptr;
}

} // namespace

IPObjectStruct *BiGenSURFREVObject(void **Args)
{
    return Revolve(BiObj(Args, 0), {ZAxis, 0, 360, true, "SURFREV"});
}

IPObjectStruct *BiGenSURFREVAxisObject(void **Args)
{
    return Revolve(BiObj(Args, 0), {BiVec(Args, 1), 0, 360, true, "SURFREVAXS"});
}

IPObjectStruct *BiGenSURFREV2Object(void **Args)
{
    if (std::fabs(BiNum(Args, 1) - BiNum(Args, 2)) < 1e-14) {
        VornNonFatalError("Start angle must be different than end angle.");
        return nullptr;
    }
    return Revolve(BiObj(Args, 0), {ZAxis, BiNum(Args, 1), BiNum(Args, 2), false, "SURFREV2"});
}

IPObjectStruct *BiGenSURFREV2AxisObject(void **Args)
{
    // The axis is the last argument here, after the two angles, whereas SURFREVAXS takes it right
    // after the object.
    return Revolve(BiObj(Args, 0), {BiVec(Args, 3), BiNum(Args, 1), BiNum(Args, 2), false, "SURFREVAX2"});
}
