/* Coercion between curves, surfaces, trivariates and multivariates: the
 * control meshes share one layout (u fastest), so the points are copied as
 * they stand and the geometry, periodic directions included, is the
 * same. */
#include <cstring>

#include "ip/ip_coerce_internal.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/freeform_records.h"
#include "vorn/ip_obj.h"
#include "vorn/mvar_lib.h"

namespace {

/* The chain of records converted one by one; NULL when any fails. */
template <class T, class F> MvarMVStruct *ChainToMV(const T *Chain, F Convert)
{
    MvarMVStruct *Result = nullptr, *Last = nullptr;
    for (const T *f = Chain; f != nullptr; f = f->Pnext) {
        MvarMVStruct *MV = Convert(f);
        if (MV == nullptr) {
            MvarMVFreeList(Result);
            return nullptr;
        }
        // Appends MV and moves the tail to it in one step. This needs Convert to return a single
        // record, as further ones would be cut off by the next append.
        Last = (Last == nullptr ? Result : Last->Pnext) = MV;
    }
    return Result;
}

// The reverse of ChainToMV. The release function is passed in because it differs with the record
// type; it receives a null chain when the very first record fails.
template <class T, class F> T *ChainFromMV(const MvarMVStruct *Chain, F Convert, void (*FreeList)(T *))
{
    T *Result = nullptr, *Last = nullptr;
    for (const MvarMVStruct *MV = Chain; MV != nullptr; MV = MV->Pnext) {
        T *f = Convert(MV);
        if (f == nullptr) {
            FreeList(Result);
            return nullptr;
        }
        Last = (Last == nullptr ? Result : Last->Pnext) = f;
    }
    return Result;
}

/* The trivariate of one W layer (order 1): Srf(u, v) for every w. */
TrivTVStruct *SrfToTV(const CagdSrfStruct *Srf)
{
    // Only non-periodic Bezier and B-spline surfaces go on, the two forms that the constructors
    // below can build.
    if (Srf->UPeriodic || Srf->VPeriodic || Srf->GType == CAGD_SPOWER_TYPE)
        return nullptr;
    bool Bsp = Srf->GType == CAGD_SBSPLINE_TYPE;
    // Length and order 1 in W give one layer, so a mesh of 4 by 3 points becomes 4 by 3 by 1.
    TrivTVStruct *TV = Bsp ? TrivBspTVNew(Srf->ULength, Srf->VLength, 1, Srf->UOrder, Srf->VOrder, 1, Srf->PType)
                           : TrivBzrTVNew(Srf->ULength, Srf->VLength, 1, Srf->PType);
    if (TV == nullptr)
        return nullptr;
    // The number of points in one W layer, which here is the whole mesh: 12 for 4 by 3. U runs
    // fastest in both meshes, so each coordinate can be copied as one block.
    std::size_t n = static_cast<std::size_t>(TV->UVPlane);
    // Slot 0 holds the weights and exists only for rational types; otherwise copying starts at
    // slot 1.
    for (int c = CAGD_IS_RATIONAL_PT(Srf->PType) ? 0 : 1; c <= CAGD_NUM_OF_PT_COORD(Srf->PType); c++)
        std::memcpy(TV->Points[c], Srf->Points[c], sizeof(CagdRType) * n);
    if (Bsp) {
        // A non-periodic knot vector has length plus order entries: 4 points of order 3 need 7
        // knots.
        std::memcpy(TV->UKnotVector, Srf->UKnotVector,
                    sizeof(CagdRType) * static_cast<std::size_t>(Srf->ULength + Srf->UOrder));
        std::memcpy(TV->VKnotVector, Srf->VKnotVector,
                    sizeof(CagdRType) * static_cast<std::size_t>(Srf->VLength + Srf->VOrder));
        // One point of order 1 needs two knots, and these set the range of w to 0 through 1.
        // Bezier trivariates have no knot vectors to fill.
        TV->WKnotVector[0] = 0.0;
        TV->WKnotVector[1] = 1.0;
    }
    return TV;
}

} // namespace

IPObjectStruct *IPCoerceToMultiVar(const IPObjectStruct *PObj)
{
    MvarMVStruct *MV = nullptr;
    switch (PObj->ObjType) {
    case IP_OBJ_CURVE: MV = ChainToMV(PObj->U.Crvs, MvarCnvrtCrvToMV); break;
    case IP_OBJ_SURFACE: MV = ChainToMV(PObj->U.Srfs, MvarCnvrtSrfToMV); break;
    case IP_OBJ_TRIVAR: MV = ChainToMV(PObj->U.Trivars, MvarCnvrtTVToMV); break;
    case IP_OBJ_MULTIVAR: MV = MvarMVCopyList(PObj->U.MultiVars); break;
    default: return nullptr;
    }
    // An empty chain ends here as NULL too, so no object without a record is made.
    return MV != nullptr ? IPGenMULTIVARObject(MV) : nullptr;
}

IPObjectStruct *IPCoerceFromMultiVar(const IPObjectStruct *PObj, int NewType)
{
    if (!IP_IS_MVAR_OBJ(PObj))
        return nullptr;
    const MvarMVStruct *MVs = PObj->U.MultiVars;
    // Checks every record before anything is converted: dimensions 2, 2, 3 asked for as a surface
    // fail without an allocation. Any other NewType is held to dimension 3 here, and the switch
    // below then turns away all but trivariates.
    for (const MvarMVStruct *MV = MVs; MV != nullptr; MV = MV->Pnext)
        if (MV->Dim != (NewType == IP_OBJ_CURVE ? 1 : NewType == IP_OBJ_SURFACE ? 2 : 3))
            return nullptr;
    switch (NewType) {
    case IP_OBJ_CURVE: {
        CagdCrvStruct *Crvs = ChainFromMV(MVs, MvarCnvrtMVToCrv, CagdCrvFreeList);
        return Crvs != nullptr ? IPGenCRVObject(Crvs) : nullptr;
    }
    case IP_OBJ_SURFACE: {
        CagdSrfStruct *Srfs = ChainFromMV(MVs, MvarCnvrtMVToSrf, CagdSrfFreeList);
        return Srfs != nullptr ? IPGenSRFObject(Srfs) : nullptr;
    }
    case IP_OBJ_TRIVAR: {
        TrivTVStruct *TVs = ChainFromMV(MVs, MvarCnvrtMVToTV, TrivTVFreeList);
        return TVs != nullptr ? IPGenTRIVARObject(TVs) : nullptr;
    }
    default: return nullptr;
    }
}

IPObjectStruct *IPCoerceToTrivar(const IPObjectStruct *PObj)
{
    TrivTVStruct *TVs = nullptr;
    switch (PObj->ObjType) {
    case IP_OBJ_TRIVAR: TVs = TrivTVCopyList(PObj->U.Trivars); break;
    // The dimension test there rejects multivariates that are not three-dimensional.
    case IP_OBJ_MULTIVAR: return IPCoerceFromMultiVar(PObj, IP_OBJ_TRIVAR);
    case IP_OBJ_SURFACE: {
        TrivTVStruct *Last = nullptr;
        // Each surface becomes one trivariate, in the same order. If one is refused, those already
        // built are released and the coercion fails as a whole.
        for (const CagdSrfStruct *Srf = PObj->U.Srfs; Srf != nullptr; Srf = Srf->Pnext) {
            TrivTVStruct *TV = SrfToTV(Srf);
            if (TV == nullptr) {
                TrivTVFreeList(TVs);
                return nullptr;
            }
            Last = (Last == nullptr ? TVs : Last->Pnext) = TV;
        }
        break;
    }
    default: return nullptr;
    }
    return TVs != nullptr ? IPGenTRIVARObject(TVs) : nullptr;
}
