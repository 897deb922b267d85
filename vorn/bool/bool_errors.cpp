/* Fatal-error services and settings of the Boolean library. */
#include <atomic>
#include <string>

#include "bool/bool_local.h"

namespace {

std::atomic<VornLibFatalErrorFuncType> GlblBoolFatalFunc{nullptr};
std::atomic<double> GlblPerturbAmount{1e-9};
std::atomic<VrnBType> GlblHandleCoplanar{false};

} // namespace

VornLibFatalErrorFuncType BoolSetFatalErrorFunc(VornLibFatalErrorFuncType Func)
{
    return GlblBoolFatalFunc.exchange(Func);
}

const char *BoolDescribeError(int ErrCode)
{
    switch (ErrCode) {
    case BOOL_ERR_NO_POLY_OBJ: return "Polygonal object expected";
    case BOOL_ERR_NEGATIVE_AMOUNT: return "Perturbation amount must not be negative";
    default: return "Undefined error";
    }
}

void BoolFatalError(int ErrCode)
{
    VornLibFatalErrorFuncType f = GlblBoolFatalFunc.load();
    if (f != nullptr)
        f(ErrCode);
    else
        VornFatalError((std::string("BOOL_LIB fatal error: ") + BoolDescribeError(ErrCode) + "\n").c_str());
}

VrnRType BoolSetPerturbAmount(VrnRType Amount)
{
    if (!(Amount >= 0)) {
        BoolFatalError(BOOL_ERR_NEGATIVE_AMOUNT);
        return GlblPerturbAmount.load();
    }
    return GlblPerturbAmount.exchange(Amount);
}

double BoolGetPerturbAmount()
{
    return GlblPerturbAmount.load();
}

VrnBType BoolSetHandleCoplanarPoly(VrnBType Handle)
{
    return GlblHandleCoplanar.exchange(Handle);
}
