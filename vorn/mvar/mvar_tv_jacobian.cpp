/* The Jacobian determinant of a trivariate map, exactly: Tu . (Tv x Tw) of
 * its partial derivatives, through the multivariates' algebra. */
#include <memory>

#include "mvar/mvar_internal.h"
#include "vorn/lib_errors.h"
#include "vorn/mvar_lib.h"

namespace {

struct JacobianMVFree {
    void operator()(MvarMVStruct *MV) const { MvarMVFree(MV); }
};
using JacobianMVOwn = std::unique_ptr<MvarMVStruct, JacobianMVFree>;

} // namespace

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
    const JacobianMVOwn MV(MvarCnvrtTVToMV(TV));
    if (MV == nullptr)
        return nullptr;
    const JacobianMVOwn Du(MvarMVDerive(MV.get(), 0)), Dv(MvarMVDerive(MV.get(), 1)), Dw(MvarMVDerive(MV.get(), 2));
    if (Du == nullptr || Dv == nullptr || Dw == nullptr)
        return nullptr;
    const JacobianMVOwn Cross(MvarMVCrossProd(Dv.get(), Dw.get()));
    if (Cross == nullptr)
        return nullptr;
    const JacobianMVOwn Det(MvarMVDotProd(Du.get(), Cross.get()));
    return Det != nullptr ? MvarCnvrtMVToTV(Det.get()) : nullptr;
}
