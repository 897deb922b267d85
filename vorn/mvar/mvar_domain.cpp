/* Parameter domains of multivariates. */
#include "cagd/cagd_internal.h"
#include "mvar/mvar_internal.h"
#include "vorn/lib_errors.h"
#include "vorn/mvar_lib.h"

CagdBType MvarMVDomain(const MvarMVStruct *MV, CagdRType *Min, CagdRType *Max, int Axis)
{
    if (!vrn_mvar::MVOk(MV) || Min == nullptr || Max == nullptr)
        return 0;
    // Axis -1 asks for all directions at once. A refused call returns 0 before Min or Max is
    // written.
    if (Axis >= MV->Dim || Axis < -1) {
        MvarFatalError(LIB_ERR_DIR_NOT_VALID);
        return 0;
    }
    const vrn_cagd::BasisKind Kind = MV->GType == MVAR_BSPLINE_TYPE ? vrn_cagd::BASIS_BSPLINE
                                     : MV->GType == MVAR_POWER_TYPE ? vrn_cagd::BASIS_POWER
                                                                    : vrn_cagd::BASIS_BEZIER;
    // With Axis -1, Min and Max need room for Dim values, one per direction. For a single axis
    // only entry 0 is written: Axis 2 runs the loop once and stores into Min[0] and Max[0].
    for (int d = Axis < 0 ? 0 : Axis; d < (Axis < 0 ? MV->Dim : Axis + 1); d++)
        vrn_cagd::DirDomain(Kind, MV->KnotVectors[d], MV->Lengths[d], MV->Orders[d], MV->Periodic[d],
                            &Min[Axis < 0 ? d : 0], &Max[Axis < 0 ? d : 0]);
    return 1;
}
