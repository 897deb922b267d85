/* Scalar components of multivariates, split and merged. */
#include "cagd/cagd_internal.h"
#include "mvar/mvar_internal.h"
#include "symb/symb_scalar.h"
#include "vorn/freeform_records.h"
#include "vorn/lib_errors.h"
#include "vorn/mvar_lib.h"

namespace {

// Passed to MergeScalars as its test of whether two parts share one space. Dimensions are compared
// first so the loop can index b's arrays by a's count, and knots are compared for B-splines alone.
bool SameMV(const MvarMVStruct *a, const MvarMVStruct *b)
{
    if (a->GType != b->GType || a->Dim != b->Dim)
        return false;
    for (int d = 0; d < a->Dim; d++) {
        if (a->Lengths[d] != b->Lengths[d] || a->Orders[d] != b->Orders[d] || a->Periodic[d] != b->Periodic[d])
            return false;
        if (a->GType == MVAR_BSPLINE_TYPE &&
            !vrn_symb::SameKnots(a->KnotVectors[d], b->KnotVectors[d],
                                 vrn_cagd::KVLen(a->Lengths[d], a->Orders[d], a->Periodic[d])))
            return false;
    }
    return true;
}

} // namespace

// Scalars needs room for MVAR_MAX_SCALARS entries. Each one is cleared before MV is checked, so a
// rejected MV leaves only nulls, as do the slots of absent coordinates.
void MvarMVSplitScalar(const MvarMVStruct *MV, MvarMVStruct **Scalars)
{
    if (Scalars == nullptr)
        return;
    for (int c = 0; c < MVAR_MAX_SCALARS; c++)
        Scalars[c] = nullptr;
    if (!vrn_mvar::MVOk(MV))
        return;
    for (int c = vrn_cagd::FirstCoord(MV->PType); c <= vrn_cagd::LastCoord(MV->PType); c++)
        Scalars[c] = vrn_symb::ScalarOf(MV, c, MvarMVCopy);
}

MvarMVStruct *MvarMVMergeScalar(MvarMVStruct *const *Scalars)
{
    if (Scalars == nullptr) {
        MvarFatalError(LIB_ERR_NULL_ARGUMENT);
        return nullptr;
    }
    int n = 0;
    // Coordinates count up to the first null: X, null, Z gives n = 1 and Z is ignored. Testing n
    // first keeps the last read at Scalars[CAGD_MAX_PT_COORD].
    while (n < CAGD_MAX_PT_COORD && Scalars[n + 1] != nullptr)
        n++;
    // Slot 0 may be null, unlike the counted ones.
    for (int c = 0; c <= n; c++)
        if (Scalars[c] != nullptr && !vrn_mvar::MVOk(Scalars[c]))
            return nullptr;
    MvarMVStruct *MV = vrn_symb::MergeScalars<MvarMVStruct>(Scalars[0], Scalars + 1, n, MvarMVCopy, SameMV);
    if (MV == nullptr)
        MvarFatalError(LIB_ERR_INCOMPATIBLE);
    return MV;
}
