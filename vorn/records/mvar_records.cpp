/* Multivariate records: per-direction arrays of Dim entries, a mesh of the
 * product of the lengths, and a knot vector per B-spline direction. */
#include <cstring>

#include "records/rec_internal.h"
#include "vorn/attribut.h"
#include "vorn/bsp_lib.h"
#include "vorn/freeform_records.h"
#include "vorn/lib_errors.h"

using namespace vrn_rec;

namespace {

// Builds, copies and releases multivariates whose direction arrays, mesh and knot vectors are all
// owned by the record. NewRecord does the checks and allocations shared by the constructors and by
// MvarMVCopy; B-spline orders and knots are added afterwards. The mesh is flat, and SubSpaces
// holds the step between neighbouring points in each direction. The release accepts partly built
// records, so error paths can hand over whatever exists.
int *AllocInts(int n)
{
    return static_cast<int *>(AllocZeroed(sizeof(int) * static_cast<std::size_t>(n > 0 ? n : 1)));
}

/* The record with its direction arrays and mesh; no knot vectors yet. */
MvarMVStruct *NewRecord(int Dim, MvarGeomType GType, CagdPointType PType, const int *Lengths)
{
    if (GType != MVAR_BEZIER_TYPE && GType != MVAR_BSPLINE_TYPE && GType != MVAR_POWER_TYPE) {
        MvarFatalError(LIB_ERR_UNDEF_GEOM);
        return nullptr;
    }
    if (!CAGD_IS_VALID_PT_TYPE(PType)) {
        MvarFatalError(LIB_ERR_WRONG_PT_TYPE);
        return nullptr;
    }
    if (Dim < 1 || Dim > MVAR_MAX_DIM || Lengths == nullptr) {
        MvarFatalError(LIB_ERR_WRONG_DIM);
        return nullptr;
    }
    // The product is kept in 64 bits and tested after each factor. Since it is at most 2^30 before
    // a step, multiplying by one more int cannot overflow, and the accepted total fits the int
    // passed to AllocPoints.
    long long NumPts = 1;
    for (int d = 0; d < Dim; d++) {
        if (Lengths[d] < 1 || (NumPts *= Lengths[d]) > (1 << 30)) {
            MvarFatalError(LIB_ERR_WRONG_LENGTH);
            return nullptr;
        }
    }
    auto *MV = static_cast<MvarMVStruct *>(AllocZeroed(sizeof(MvarMVStruct)));
    if (MV == nullptr)
        return nullptr;
    MV->GType = GType;
    MV->PType = PType;
    MV->Dim = Dim;
    MV->Lengths = AllocInts(Dim);
    MV->SubSpaces = AllocInts(Dim);
    MV->Orders = AllocInts(Dim);
    MV->Periodic = AllocInts(Dim);
    MV->KnotVectors = static_cast<CagdRType **>(AllocZeroed(sizeof(CagdRType *) * static_cast<std::size_t>(Dim)));
    // MvarMVFree can take the record at this stage: Dim is set, unallocated members are NULL, and
    // the knot array is tested before it is walked.
    if (MV->Lengths == nullptr || MV->SubSpaces == nullptr || MV->Orders == nullptr || MV->Periodic == nullptr ||
        MV->KnotVectors == nullptr || !AllocPoints(MV->Points, PType, static_cast<int>(NumPts))) {
        MvarMVFree(MV);
        return nullptr;
    }
    // Stride is the product of the lengths before d, so the first direction varies fastest.
    // Lengths 3, 4, 2 give steps 1, 3, 12, and point (2, 1, 1) lies at 2 + 3 + 12 = 17.
    for (int d = 0, Stride = 1; d < Dim; Stride *= Lengths[d++]) {
        MV->Lengths[d] = Lengths[d];
        MV->SubSpaces[d] = Stride;
        if (GType != MVAR_BSPLINE_TYPE)
            MV->Orders[d] = Lengths[d];
    }
    return MV;
}

} // namespace

// With the B-spline type, the orders stay 0 and the knot vectors NULL until the caller sets them;
// the other types get orders equal to their lengths.
MvarMVStruct *MvarMVNew(int Dim, MvarGeomType GType, CagdPointType PType, const int *Lengths)
{
    return NewRecord(Dim, GType, PType, Lengths);
}

MvarMVStruct *MvarBzrMVNew(int Dim, const int *Lengths, CagdPointType PType)
{
    return NewRecord(Dim, MVAR_BEZIER_TYPE, PType, Lengths);
}

MvarMVStruct *MvarBspMVNew(int Dim, const int *Lengths, const int *Orders, CagdPointType PType)
{
    // Checked before NewRecord because the loop below already reads both arrays up to Dim.
    if (Orders == nullptr || Lengths == nullptr || Dim < 1 || Dim > MVAR_MAX_DIM) {
        MvarFatalError(LIB_ERR_WRONG_DIM);
        return nullptr;
    }
    for (int d = 0; d < Dim; d++) {
        if (Orders[d] < 1 || Orders[d] > CAGD_MAX_BSP_ORDER || Lengths[d] < Orders[d]) {
            MvarFatalError(Orders[d] < 1 ? LIB_ERR_WRONG_ORDER : LIB_ERR_WRONG_LENGTH);
            return nullptr;
        }
    }
    MvarMVStruct *MV = NewRecord(Dim, MVAR_BSPLINE_TYPE, PType, Lengths);
    if (MV == nullptr)
        return nullptr;
    for (int d = 0; d < Dim; d++) {
        MV->Orders[d] = Orders[d];
        // Directions are open here, as Periodic stays zero, so Length 5 with Order 4 needs 9
        // knots. They are zeroed for the caller to fill.
        if ((MV->KnotVectors[d] = AllocReals(Lengths[d] + Orders[d])) == nullptr) {
            MvarMVFree(MV);
            return nullptr;
        }
    }
    return MV;
}

// Multiplies the lengths: 3, 4, 2 give 24. A NULL record or missing lengths count as 0.
int MvarMVNumCtlPts(const MvarMVStruct *MV)
{
    if (MV == nullptr || MV->Lengths == nullptr)
        return 0;
    int n = 1;
    for (int d = 0; d < MV->Dim; d++)
        n *= MV->Lengths[d];
    return n;
}

MvarMVStruct *MvarMVCopy(const MvarMVStruct *MV)
{
    if (MV == nullptr)
        return nullptr;
    // Repeats the argument checks on the source, so a record with an invalid type, dimension or
    // length is reported and not copied.
    MvarMVStruct *New = NewRecord(MV->Dim, MV->GType, MV->PType, MV->Lengths);
    if (New == nullptr)
        return nullptr;
    std::size_t DimBytes = sizeof(int) * static_cast<std::size_t>(MV->Dim);
    // The steps are taken from the source in place of those just computed. Orders must be copied
    // too, since NewRecord leaves them zero for B-splines.
    std::memcpy(New->SubSpaces, MV->SubSpaces, DimBytes);
    std::memcpy(New->Orders, MV->Orders, DimBytes);
    std::memcpy(New->Periodic, MV->Periodic, DimBytes);
    int n = MvarMVNumCtlPts(MV);
    for (int c = 0; c < CAGD_MAX_PT_SIZE; c++)
        if (New->Points[c] != nullptr && MV->Points[c] != nullptr)
            std::memcpy(New->Points[c], MV->Points[c], sizeof(CagdRType) * static_cast<std::size_t>(n));
    // Runs after the orders and flags are known; directions without knots stay NULL, as in Bezier
    // and power records.
    for (int d = 0; d < MV->Dim; d++) {
        if (MV->KnotVectors[d] == nullptr)
            continue;
        New->KnotVectors[d] = CopyReals(MV->KnotVectors[d], KnotLength(MV->Lengths[d], MV->Orders[d], MV->Periodic[d]));
        if (New->KnotVectors[d] == nullptr) {
            MvarMVFree(New);
            return nullptr;
        }
    }
    New->Attr = AttrCopyAttributes(MV->Attr);
    return New;
}

MvarMVStruct *MvarMVCopyList(const MvarMVStruct *MVList)
{
    return CopyChain(MVList, MvarMVCopy, MvarMVFreeList);
}

void MvarMVFree(MvarMVStruct *MV)
{
    if (MV == nullptr)
        return;
    FreePoints(MV->Points);
    // The inner vectors must go before the array that holds their pointers, and Dim gives their
    // number.
    if (MV->KnotVectors != nullptr)
        for (int d = 0; d < MV->Dim; d++)
            VornFree(MV->KnotVectors[d]);
    VornFree(MV->KnotVectors);
    VornFree(MV->Lengths);
    VornFree(MV->SubSpaces);
    VornFree(MV->Orders);
    VornFree(MV->Periodic);
    AttrFreeAttributes(&MV->Attr);
    VornFree(MV);
}

void MvarMVFreeList(MvarMVStruct *MVList)
{
    FreeChain(MVList, MvarMVFree);
}
