/* Object constructors. They take ownership of the records handed in (and
 * release them when the object cannot be made) and copy names and texts. */
#include <cstring>

#include "ip/ip_internal.h"
#include "vorn/cagd_records.h"
#include "vorn/freeform_records.h"
#include "vorn/ip_obj.h"
#include "vorn/lib_errors.h"

namespace {

// Common body of the polygon, polyline and point list constructors. They all store the same record
// type under IP_OBJ_POLY, so Kind is what tells the resulting objects apart.
IPObjectStruct *GenPolyKind(const char *Name, IPPolygonStruct *Pl, IPObjectStruct *Pnext, unsigned int Kind)
{
    IPObjectStruct *PObj = IPAllocObject(Name, IP_OBJ_POLY, Pnext);
    if (PObj == nullptr) {
        IPFreePolygonList(Pl);
        return nullptr;
    }
    PObj->U.Pl = Pl;
    IP_SET_POLY_KIND(PObj, Kind);
    return PObj;
}

/* An object of ObjType holding the record Rec (stored by Store), or NULL */
/* with Rec released by Free.                                              */
template <typename T, typename StoreF, typename FreeF>
IPObjectStruct *GenRecordObj(const char *Name, IPObjType ObjType, T *Rec, IPObjectStruct *Pnext, StoreF Store,
                             FreeF Free)
{
    IPObjectStruct *PObj = IPAllocObject(Name, ObjType, Pnext);
    if (PObj == nullptr) {
        Free(Rec);
        return nullptr;
    }
    // Store picks the union field that belongs to ObjType, which lets one body serve every record
    // type. The two must agree, because later code chooses the field to read by ObjType.
    Store(PObj, Rec);
    return PObj;
}

// Points and vectors are both written through U.Pt and differ only in ObjType. A failed allocation
// passes through as null, with nothing to release.
IPObjectStruct *GenTriple(const char *Name, IPObjType ObjType, VrnRType x, VrnRType y, VrnRType z,
                          IPObjectStruct *Pnext)
{
    IPObjectStruct *PObj = IPAllocObject(Name, ObjType, Pnext);
    if (PObj != nullptr) {
        PObj->U.Pt[0] = x;
        PObj->U.Pt[1] = y;
        PObj->U.Pt[2] = z;
    }
    return PObj;
}

} // namespace

IPObjectStruct *IPGenPolyObject(const char *Name, IPPolygonStruct *Pl, IPObjectStruct *Pnext)
{
    return GenPolyKind(Name, Pl, Pnext, IP_OBJ_POLYGON_KIND);
}

// The all-capitals constructors make an object with no name and no successor.
IPObjectStruct *IPGenPOLYObject(IPPolygonStruct *Pl)
{
    return GenPolyKind(nullptr, Pl, nullptr, IP_OBJ_POLYGON_KIND);
}
IPObjectStruct *IPGenPOLYLINEObject(IPPolygonStruct *Pl)
{
    return GenPolyKind(nullptr, Pl, nullptr, IP_OBJ_POLYLINE_KIND);
}
IPObjectStruct *IPGenPOINTLISTObject(IPPolygonStruct *Pl)
{
    return GenPolyKind(nullptr, Pl, nullptr, IP_OBJ_POINTLIST_KIND);
}

IPObjectStruct *IPGenNumObject(const char *Name, VrnRType R, IPObjectStruct *Pnext)
{
    IPObjectStruct *PObj = IPAllocObject(Name, IP_OBJ_NUMERIC, Pnext);
    if (PObj != nullptr)
        PObj->U.R = R;
    return PObj;
}

IPObjectStruct *IPGenNUMValObject(VrnRType R)
{
    return IPGenNumObject(nullptr, R, nullptr);
}

IPObjectStruct *IPGenNUMObject(const VrnRType *R)
{
    // A null R gives the number 0.0 instead of a failure.
    return IPGenNumObject(nullptr, R != nullptr ? *R : 0.0, nullptr);
}

IPObjectStruct *IPGenPtObject(const char *Name, VrnRType x, VrnRType y, VrnRType z, IPObjectStruct *Pnext)
{
    return GenTriple(Name, IP_OBJ_POINT, x, y, z, Pnext);
}

IPObjectStruct *IPGenPTObject(VrnRType x, VrnRType y, VrnRType z)
{
    return IPGenPtObject(nullptr, x, y, z, nullptr);
}

IPObjectStruct *IPGenVecObject(const char *Name, VrnRType x, VrnRType y, VrnRType z, IPObjectStruct *Pnext)
{
    return GenTriple(Name, IP_OBJ_VECTOR, x, y, z, Pnext);
}

IPObjectStruct *IPGenVECObject(VrnRType x, VrnRType y, VrnRType z)
{
    return IPGenVecObject(nullptr, x, y, z, nullptr);
}

// The four coefficients are stored as given, without scaling the normal to unit length.
IPObjectStruct *IPGenPLANEObject(VrnRType a, VrnRType b, VrnRType c, VrnRType d)
{
    IPObjectStruct *PObj = IPAllocObject(nullptr, IP_OBJ_PLANE, nullptr);
    if (PObj != nullptr) {
        PObj->U.Plane[0] = a;
        PObj->U.Plane[1] = b;
        PObj->U.Plane[2] = c;
        PObj->U.Plane[3] = d;
    }
    return PObj;
}

IPObjectStruct *IPGenCTLPTObject(CagdPointType PtType, const CagdRType *Coords)
{
    // Checked before the allocation, so a bad type leaves no object to release. The return is
    // needed in case IPFatalError comes back.
    if (!CAGD_IS_VALID_PT_TYPE(PtType)) {
        IPFatalError(LIB_ERR_WRONG_PT_TYPE);
        return nullptr;
    }
    IPObjectStruct *PObj = IPAllocObject(nullptr, IP_OBJ_CTLPT, nullptr);
    if (PObj == nullptr)
        return nullptr;
    PObj->U.CtlPt.PtType = PtType;
    // Slot 0 is the weight. It stays 1.0 for a non-rational type and when Coords is null.
    PObj->U.CtlPt.Coords[0] = 1.0;
    if (Coords != nullptr) {
        // The caller's array has the same layout for both kinds, with slot 0 set aside for the
        // weight. With three coordinates a rational type copies Coords[0] to Coords[3], and a
        // non-rational one copies Coords[1] to Coords[3] without reading slot 0.
        int First = CAGD_IS_RATIONAL_PT(PtType) ? 0 : 1;
        for (int i = First; i <= CAGD_NUM_OF_PT_COORD(PtType); i++)
            PObj->U.CtlPt.Coords[i] = Coords[i];
    }
    return PObj;
}

IPObjectStruct *IPGenMatObject(const char *Name, const VrnMatType Mat, IPObjectStruct *Pnext)
{
    IPObjectStruct *PObj = IPAllocObject(Name, IP_OBJ_MATRIX, Pnext);
    if (PObj == nullptr)
        return nullptr;
    // The matrix is separate storage that has to come with the object. Checking it here means that
    // a returned object has a matrix to write to.
    if (PObj->U.Mat == nullptr) {
        IPFreeObject(PObj);
        return nullptr;
    }
    // With a null Mat the matrix keeps the contents IPAllocObject gave it.
    if (Mat != nullptr)
        std::memcpy(PObj->U.Mat, Mat, sizeof(VrnMatType));
    return PObj;
}

IPObjectStruct *IPGenMATObject(const VrnMatType Mat)
{
    return IPGenMatObject(nullptr, Mat, nullptr);
}

IPObjectStruct *IPGenStrObject(const char *Name, const char *Str, IPObjectStruct *Pnext)
{
    IPObjectStruct *PObj = IPAllocObject(Name, IP_OBJ_STRING, Pnext);
    // A null Str is stored as an empty string, so U.Str is non-null in every object returned from
    // here. If the duplicate cannot be made, the half-built object is released.
    if (PObj != nullptr && (PObj->U.Str = VornStrdup(Str != nullptr ? Str : "")) == nullptr) {
        IPFreeObject(PObj);
        return nullptr;
    }
    return PObj;
}

IPObjectStruct *IPGenSTRObject(const char *Str)
{
    return IPGenStrObject(nullptr, Str, nullptr);
}

IPObjectStruct *IPGenListObject(const char *Name, IPObjectStruct *First, IPObjectStruct *Pnext)
{
    IPObjectStruct *PObj = IPAllocObject(Name, IP_OBJ_LIST_OBJ, Pnext);
    // A list object without its member array counts as a failure too. First was handed over with
    // the call, so it is released along with the object.
    if (PObj == nullptr || PObj->U.Lst.PObjList == nullptr) {
        IPFreeObject(PObj);
        IPFreeObject(First);
        return nullptr;
    }
    // A null First gives an empty list, which is how the list functions start a new result. First
    // becomes a single member; a chain behind it is not split into members.
    if (First != nullptr)
        IPListObjectAppend(PObj, First);
    return PObj;
}

IPObjectStruct *IPGenLISTObject(IPObjectStruct *First)
{
    return IPGenListObject(nullptr, First, nullptr);
}

// Each use defines a pair of functions. Crv and CRV give IPGenCrvObject, which takes a name and a
// successor, and IPGenCRVObject, which passes null for both. The record goes to U.Field, and FreeF
// releases it when no object can be made. Field is a macro argument because a member name cannot
// be passed to a function.
#define VORN_GEN_RECORD_OBJ(Lower, Upper, Type, Code, Field, FreeF)                                                    \
    IPObjectStruct *IPGen##Lower##Object(const char *Name, Type *Rec, IPObjectStruct *Pnext)                           \
    {                                                                                                                  \
        return GenRecordObj(                                                                                           \
            Name, Code, Rec, Pnext, [](IPObjectStruct *o, Type *r) { o->U.Field = r; }, FreeF);                        \
    }                                                                                                                  \
    IPObjectStruct *IPGen##Upper##Object(Type *Rec)                                                                    \
    {                                                                                                                  \
        return IPGen##Lower##Object(nullptr, Rec, nullptr);                                                            \
    }

// A record type added here is not picked up elsewhere by itself: WrapHead and the Known test in
// IPLnkListToListObject, and CopyOf in the gathering code, have their own lists of types.
VORN_GEN_RECORD_OBJ(Crv, CRV, CagdCrvStruct, IP_OBJ_CURVE, Crvs, CagdCrvFreeList)
VORN_GEN_RECORD_OBJ(Srf, SRF, CagdSrfStruct, IP_OBJ_SURFACE, Srfs, CagdSrfFreeList)
VORN_GEN_RECORD_OBJ(TrimSrf, TRIMSRF, TrimSrfStruct, IP_OBJ_TRIMSRF, TrimSrfs, TrimSrfFreeList)
VORN_GEN_RECORD_OBJ(Trivar, TRIVAR, TrivTVStruct, IP_OBJ_TRIVAR, Trivars, TrivTVFreeList)
VORN_GEN_RECORD_OBJ(TriSrf, TRISRF, TrngTriangSrfStruct, IP_OBJ_TRISRF, TriSrfs, TrngTriSrfFreeList)
VORN_GEN_RECORD_OBJ(Model, MODEL, MdlModelStruct, IP_OBJ_MODEL, Mdls, MdlModelFreeList)
VORN_GEN_RECORD_OBJ(MultiVar, MULTIVAR, MvarMVStruct, IP_OBJ_MULTIVAR, MultiVars, MvarMVFreeList)
VORN_GEN_RECORD_OBJ(VModel, VMODEL, VMdlVModelStruct, IP_OBJ_VMODEL, VMdls, VMdlVModelFreeList)

#undef VORN_GEN_RECORD_OBJ

IPObjectStruct *IPGenInstncObject(const char *Name, const char *InstanceName, const VrnMatType Mat,
                                  IPObjectStruct *Pnext)
{
    // The instance is built before the object, so a failure here has nothing to undo. From the
    // next call on GenRecordObj owns it and releases it through IPFreeInstance if the object
    // cannot be made.
    IPInstanceStruct *Inst = IPAllocInstance(InstanceName, Mat);
    if (Inst == nullptr)
        return nullptr;
    return GenRecordObj(
        Name, IP_OBJ_INSTANCE, Inst, Pnext, [](IPObjectStruct *o, IPInstanceStruct *r) { o->U.Instance = r; },
        IPFreeInstance);
}

IPObjectStruct *IPGenINSTNCObject(const char *InstanceName, const VrnMatType Mat)
{
    return IPGenInstncObject(nullptr, InstanceName, Mat, nullptr);
}
