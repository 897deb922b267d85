/* Conversion of objects between point types, representations, knot-vector
 * end conditions and object kinds. Each free-form record of a chain is
 * converted on its own; the first failure drops the whole result. */
#include "vorn/ip_coerce.h"

#include <cmath>

#include "ip/ip_coerce_internal.h"

#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/freeform_records.h"
#include "vorn/ip_obj.h"

namespace {

// Converts an object into a new object of a requested type and leaves the source as it was.
// IPCoerceObjectTo first hands multivariate, trivariate and model targets, and then multivariate
// sources, to their own converters, and branches on the source kind for the rest. Points pass
// through an array with the weight in slot 0, while curves and surfaces go through ConvertChain,
// which calls ConvertOne for each record. The overloads at the top give curve and surface calls
// one name, so that both templates serve both record types. NewType may be an object kind, a point
// type or a representation code, and a pair without a conversion gives NULL.
void FreeChain(CagdCrvStruct *c)
{
    CagdCrvFreeList(c);
}
void FreeChain(CagdSrfStruct *s)
{
    CagdSrfFreeList(s);
}
CagdCrvStruct *Copy(const CagdCrvStruct *c)
{
    return CagdCrvCopy(c);
}
CagdSrfStruct *Copy(const CagdSrfStruct *s)
{
    return CagdSrfCopy(s);
}

bool IsBezier(const CagdCrvStruct *c)
{
    return c->GType == CAGD_CBEZIER_TYPE;
}
bool IsBezier(const CagdSrfStruct *s)
{
    return s->GType == CAGD_SBEZIER_TYPE;
}
bool IsBspline(const CagdCrvStruct *c)
{
    return c->GType == CAGD_CBSPLINE_TYPE;
}
bool IsBspline(const CagdSrfStruct *s)
{
    return s->GType == CAGD_SBSPLINE_TYPE;
}
bool IsPower(const CagdCrvStruct *c)
{
    return c->GType == CAGD_CPOWER_TYPE;
}
bool IsPower(const CagdSrfStruct *s)
{
    return s->GType == CAGD_SPOWER_TYPE;
}
bool IsPeriodic(const CagdCrvStruct *c)
{
    return c->Periodic;
}
// One periodic direction is enough to make the surface periodic.
bool IsPeriodic(const CagdSrfStruct *s)
{
    return s->UPeriodic || s->VPeriodic;
}

CagdCrvStruct *PtType(const CagdCrvStruct *c, CagdPointType t)
{
    return CagdCoerceCrvTo(c, t, false);
}
CagdSrfStruct *PtType(const CagdSrfStruct *s, CagdPointType t)
{
    return CagdCoerceSrfTo(s, t, false);
}
CagdCrvStruct *Bzr2Bsp(const CagdCrvStruct *c)
{
    return CagdCnvrtBzr2BspCrv(c);
}
CagdSrfStruct *Bzr2Bsp(const CagdSrfStruct *s)
{
    return CagdCnvrtBzr2BspSrf(s);
}
CagdCrvStruct *Bsp2Bzr(const CagdCrvStruct *c)
{
    return CagdCnvrtBsp2BzrCrv(c);
}
CagdSrfStruct *Bsp2Bzr(const CagdSrfStruct *s)
{
    return CagdCnvrtBsp2BzrSrf(s);
}
CagdCrvStruct *Pwr2Bzr(const CagdCrvStruct *c)
{
    return CagdCnvrtPwr2BzrCrv(c);
}
CagdSrfStruct *Pwr2Bzr(const CagdSrfStruct *s)
{
    return CagdCnvrtPwr2BzrSrf(s);
}
CagdCrvStruct *Bzr2Pwr(const CagdCrvStruct *c)
{
    return CagdCnvrtBzr2PwrCrv(c);
}
CagdSrfStruct *Bzr2Pwr(const CagdSrfStruct *s)
{
    return CagdCnvrtBzr2PwrSrf(s);
}
CagdCrvStruct *Bsp2Open(const CagdCrvStruct *c)
{
    return CagdCnvrtBsp2OpenCrv(c);
}
CagdSrfStruct *Bsp2Open(const CagdSrfStruct *s)
{
    return CagdCnvrtBsp2OpenSrf(s);
}
CagdCrvStruct *Periodic2Float(const CagdCrvStruct *c)
{
    return CagdCnvrtPeriodic2FloatCrv(c);
}
CagdSrfStruct *Periodic2Float(const CagdSrfStruct *s)
{
    return CagdCnvrtPeriodic2FloatSrf(s);
}

/* One record in the representation or end conditions of Target; NULL     */
/* when there is no such conversion.                                        */
template <class T> T *ConvertOne(const T *f, int Target)
{
    // Point types and representation codes arrive in the same integer, so point types are picked
    // out before the switch.
    if (CAGD_IS_VALID_PT_TYPE(Target))
        return PtType(f, static_cast<CagdPointType>(Target));
    switch (Target) {
    case IP_COERCE_BEZIER_TYPE:
        // A record already in Bezier form is still copied, because the caller owns and frees the
        // result separately from the source.
        return IsBezier(f) ? Copy(f) : IsBspline(f) ? Bsp2Bzr(f) : IsPower(f) ? Pwr2Bzr(f) : nullptr;
    // A B-spline is not taken to power form by way of Bezier; it gives NULL.
    case IP_COERCE_POWER_TYPE: return IsPower(f) ? Copy(f) : IsBezier(f) ? Bzr2Pwr(f) : nullptr;
    case IP_COERCE_BSPLINE_TYPE:
    case IP_COERCE_OPEN_TYPE:
    case IP_COERCE_FLOAT_TYPE: {
        // A power record first becomes a temporary Bezier record, which is then converted like any
        // other. If that step fails, From falls back to f, which is neither Bezier nor B-spline,
        // so the result is NULL.
        T *Bzr = IsPower(f) ? Pwr2Bzr(f) : nullptr;
        const T *From = Bzr != nullptr ? Bzr : f;
        /* A Bezier record as a B-spline already has open end conditions. */
        T *r = IsBezier(From)                                       ? Bzr2Bsp(From)
               : !IsBspline(From)                                   ? nullptr
               : Target == IP_COERCE_OPEN_TYPE                      ? Bsp2Open(From)
               : Target == IP_COERCE_FLOAT_TYPE && IsPeriodic(From) ? Periodic2Float(From)
                                                                    : Copy(From);
        // Only the temporary is released, and only after r was built from it; f belongs to the
        // caller.
        if (Bzr != nullptr)
            FreeChain(Bzr);
        return r;
    }
    default: return nullptr;
    }
}

// Converts the records in order and joins the results. An empty chain gives NULL just as a failure
// does, so callers treat both as no result.
template <class T> T *ConvertChain(const T *Chain, int Target)
{
    T *Result = nullptr, *Last = nullptr;
    for (const T *f = Chain; f != nullptr; f = f->Pnext) {
        T *r = ConvertOne(f, Target);
        // Releases the results gathered so far; the source chain is untouched.
        if (r == nullptr) {
            FreeChain(Result);
            return nullptr;
        }
        (Last == nullptr ? Result : Last->Pnext) = r;
        // One record may turn into several, so Last has to walk to the real end. Results of 3 and
        // 1 records from two sources make a chain of 4; without the walk, the second would
        // overwrite a link of the first.
        for (Last = r; Last->Pnext != nullptr; Last = Last->Pnext)
            ;
    }
    return Result;
}

/* A point, vector or control point in control-point layout: its type. */
CagdPointType PointCoords(const IPObjectStruct *PObj, CagdRType *Src)
{
    // Points and vectors carry no weight and get 1. A control point overwrites this with its own
    // slot 0.
    Src[0] = 1.0;
    if (IP_IS_CTLPT_OBJ(PObj)) {
        for (int i = 0; i < CAGD_MAX_PT_SIZE; i++)
            Src[i] = PObj->U.CtlPt.Coords[i];
        return PObj->U.CtlPt.PtType;
    }
    // Whatever is not a point is read as a vector here, so callers must pass only points, vectors
    // and control points.
    for (int i = 0; i < 3; i++)
        Src[i + 1] = IP_IS_POINT_OBJ(PObj) ? PObj->U.Pt[i] : PObj->U.Vec[i];
    return CAGD_PT_E3_TYPE;
}

IPObjectStruct *CoercePoint(const IPObjectStruct *PObj, CagdPointType Target)
{
    // PointCoords fills only slots 0 to 3 for a point or vector; the zeros stand for the
    // coordinates it does not have.
    CagdRType Src[CAGD_MAX_PT_SIZE] = {0}, New[CAGD_MAX_PT_SIZE] = {0};
    const CagdPointType From = PointCoords(PObj, Src);
    CagdCoercePointTo(New, Target, Src, -1, From);
    return IPGenCTLPTObject(Target, New);
}

/* The Euclidean point (x, y, z) of a point, vector or control point as a */
/* point or vector object: a rational control point divided by its       */
/* weight, missing coordinates zero; NULL for a zero or non-finite weight */
/* or a control point of no known type.                                  */
IPObjectStruct *CoerceToPtOrVec(const IPObjectStruct *PObj, int Target)
{
    CagdRType Src[CAGD_MAX_PT_SIZE] = {0}, E3[3];
    const CagdPointType From = PointCoords(PObj, Src);
    // The weight is tested only for rational types, where it is a divisor. A rational point with
    // weight 2 and coordinates 4, 6, 8 becomes (2, 3, 4).
    if (!CAGD_IS_VALID_PT_TYPE(From) || (CAGD_IS_RATIONAL_PT(From) && !(std::isfinite(Src[0]) && Src[0] != 0.0)))
        return nullptr;
    CagdCoerceToE3(E3, Src, -1, From);
    return Target == IP_OBJ_POINT ? IPGenPTObject(E3[0], E3[1], E3[2]) : IPGenVECObject(E3[0], E3[1], E3[2]);
}

// Changes the point type of the base surfaces only; the rest of each trimmed surface stays as
// copied.
IPObjectStruct *CoerceTrimSrfs(const TrimSrfStruct *TrimSrfs, CagdPointType Target)
{
    TrimSrfStruct *Copies = TrimSrfCopyList(TrimSrfs);
    for (TrimSrfStruct *t = Copies; t != nullptr; t = t->Pnext) {
        // The new surface is made before the old one is freed, because the old one is its source.
        // On failure t still holds a valid surface, so the whole list of copies can be released.
        CagdSrfStruct *Srf = CagdCoerceSrfTo(t->Srf, Target, false);
        if (Srf == nullptr) {
            TrimSrfFreeList(Copies);
            return nullptr;
        }
        CagdSrfFree(t->Srf);
        t->Srf = Srf;
    }
    return IPGenTRIMSRFObject(Copies);
}

} // namespace

// The result is a new object owned by the caller. NULL covers a null source, an unsupported pair
// and a failed conversion alike.
IPObjectStruct *IPCoerceObjectTo(const IPObjectStruct *PObj, int NewType)
{
    if (PObj == nullptr)
        return nullptr;
    // These targets come before any test of the source, since their converters choose by source
    // kind themselves and also copy an object already of the target kind.
    switch (NewType) {
    case IP_OBJ_MULTIVAR: return IPCoerceToMultiVar(PObj);
    case IP_OBJ_TRIVAR: return IPCoerceToTrivar(PObj);
    case IP_OBJ_MODEL: return IPCoerceToModel(PObj);
    default: break;
    }
    // Stands after the switch, so a multivariate asked for as a multivariate has already been
    // copied.
    if (IP_IS_MVAR_OBJ(PObj))
        return IPCoerceFromMultiVar(PObj, NewType);
    bool PtTarget = CAGD_IS_VALID_PT_TYPE(NewType);
    // A request for the object's own kind is a plain copy. It must be caught here, because
    // ConvertChain knows point types and representation codes but no object kinds.
    if (NewType == PObj->ObjType && (IP_IS_CRV_OBJ(PObj) || IP_IS_SRF_OBJ(PObj) || IP_IS_TRIMSRF_OBJ(PObj)))
        return IPCopyObject(nullptr, PObj, false);
    switch (PObj->ObjType) {
    case IP_OBJ_POINT:
    case IP_OBJ_VECTOR:
    case IP_OBJ_CTLPT:
        if (NewType == IP_OBJ_POINT || NewType == IP_OBJ_VECTOR)
            return CoerceToPtOrVec(PObj, NewType);
        // A control point keeps its own point type in the copy; a point or vector becomes a
        // three-dimensional Euclidean control point.
        if (NewType == IP_OBJ_CTLPT)
            return IP_IS_CTLPT_OBJ(PObj) ? IPCopyObject(nullptr, PObj, false) : CoercePoint(PObj, CAGD_PT_E3_TYPE);
        return PtTarget ? CoercePoint(PObj, static_cast<CagdPointType>(NewType)) : nullptr;
    case IP_OBJ_CURVE: {
        if (NewType == IP_OBJ_SURFACE) {
            CagdSrfStruct *Srf = CagdCnvrtCrvToSrf(PObj->U.Crvs, CAGD_CONST_U_DIR);
            return Srf != nullptr ? IPGenSRFObject(Srf) : nullptr;
        }
        // NewType is a point type or a representation code by now; for other values ConvertOne
        // returns NULL and so does this branch.
        CagdCrvStruct *Crvs = ConvertChain(PObj->U.Crvs, NewType);
        return Crvs != nullptr ? IPGenCRVObject(Crvs) : nullptr;
    }
    case IP_OBJ_SURFACE: {
        CagdSrfStruct *Srfs = ConvertChain(PObj->U.Srfs, NewType);
        return Srfs != nullptr ? IPGenSRFObject(Srfs) : nullptr;
    }
    case IP_OBJ_TRIMSRF:
        if (NewType == IP_COERCE_UNTRIMMED_TYPE || NewType == IP_OBJ_SURFACE) {
            // Takes the base surface of the first record and leaves the trimming behind.
            CagdSrfStruct *Srf = CagdSrfCopy(PObj->U.TrimSrfs->Srf);
            return Srf != nullptr ? IPGenSRFObject(Srf) : nullptr;
        }
        return PtTarget ? CoerceTrimSrfs(PObj->U.TrimSrfs, static_cast<CagdPointType>(NewType)) : nullptr;
    default: return nullptr;
    }
}
