/* The Jacobian determinant of a trivariate map, exactly: Tu . (Tv x Tw) of
 * its partial derivatives, through the multivariates' algebra. */
#include "mvar/mvar_internal.h"
#include "mvar/mvar_zero_internal.h"
#include "vorn/lib_errors.h"
#include "vorn/mvar_lib.h"

TrivTVStruct *MvarCalculateTVJacobian(const TrivTVStruct *TV)
{
    if (TV == nullptr) {
        MvarFatalError(LIB_ERR_NULL_ARGUMENT);
        return nullptr;
    }
    if (CAGD_NUM_OF_PT_COORD(TV->PType) != 3) {
        MvarFatalError(LIB_ERR_WRONG_PT_TYPE);
        return nullptr;
    }
    const vrn_mvar::MVOwn MV(MvarCnvrtTVToMV(TV));
    if (MV == nullptr)
        return nullptr;
    const vrn_mvar::MVOwn Du(MvarMVDerive(MV.get(), 0)), Dv(MvarMVDerive(MV.get(), 1)), Dw(MvarMVDerive(MV.get(), 2));
    if (Du == nullptr || Dv == nullptr || Dw == nullptr)
        return nullptr;
    const vrn_mvar::MVOwn Cross(MvarMVCrossProd(Dv.get(), Dw.get()));
    if (Cross == nullptr)
        return nullptr;
    const vrn_mvar::MVOwn Det(MvarMVDotProd(Du.get(), Cross.get()));
    return Det != nullptr ? MvarCnvrtMVToTV(Det.get()) : nullptr;
}
