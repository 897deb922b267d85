/* Fatal-error services and settings of the Boolean library. */
#include <atomic>
#include <string>

#include "bool/bool_local.h"

namespace {

// Keeps the library's process-wide settings and turns error codes into text or a fatal-error call.
// Each setting is an atomic of its own, so threads may read and replace it without a data race,
// but two settings read in turn need not belong together. A setter swaps in the new value and
// returns the one it replaced, so a caller can restore it later.
std::atomic<VornLibFatalErrorFuncType> GlblBoolFatalFunc{nullptr};
std::atomic<double> GlblPerturbAmount{1e-9};
std::atomic<VrnBType> GlblHandleCoplanar{false};
std::atomic<int> GlblSortAxis{-1};
std::atomic<int> GlblOutputInterCurve{0};
std::atomic<VrnBType> GlblUVVals{false};

} // namespace

VornLibFatalErrorFuncType BoolSetFatalErrorFunc(VornLibFatalErrorFuncType Func)
{
    return GlblBoolFatalFunc.exchange(Func);
}

// The results are string literals: they stay valid for good and must not be freed. An unlisted
// code gets the default text, never null.
const char *BoolDescribeError(int ErrCode)
{
    switch (ErrCode) {
    case BOOL_ERR_NO_POLY_OBJ: return "Polygonal object expected";
    case BOOL_ERR_NEGATIVE_AMOUNT: return "Perturbation amount must not be negative";
    case BOOL_ERR_FIRST_OPEN: return "The first operand is not closed: some of its edges bound one polygon only";
    case BOOL_ERR_SECOND_OPEN: return "The second operand is not closed: some of its edges bound one polygon only";
    case BOOL_ERR_FIRST_NOT_FINITE: return "The first operand has a coordinate that is not a finite number";
    case BOOL_ERR_SECOND_NOT_FINITE: return "The second operand has a coordinate that is not a finite number";
    case BOOL_ERR_FIRST_EMPTY: return "The first operand has no polygon of positive area";
    case BOOL_ERR_SECOND_EMPTY: return "The second operand has no polygon of positive area";
    case BOOL_ERR_FIRST_CROSSES_ITSELF: return "The polygons of the first operand cross each other";
    case BOOL_ERR_SECOND_CROSSES_ITSELF: return "The polygons of the second operand cross each other";
    case BOOL_ERR_NOT_DIVIDED:
        return "The open second operand does not divide the first: the first reaches around its border";
    case BOOL_ERR_BAD_SORT_AXIS: return "Polygon sort axis must be -1, 0, 1 or 2";
    case BOOL_ERR_OUT_OF_MEMORY: return "Not enough memory for the Boolean operation";
    default: return "Undefined error";
    }
}

void BoolFatalError(int ErrCode)
{
    // Loaded once, so the null test and the call see the same pointer even if another thread
    // replaces the handler in between.
    VornLibFatalErrorFuncType f = GlblBoolFatalFunc.load();
    if (f != nullptr)
        f(ErrCode);
    else
        VornFatalError((std::string("BOOL_LIB fatal error: ") + BoolDescribeError(ErrCode) + "\n").c_str());
}

VrnRType BoolSetPerturbAmount(VrnRType Amount)
{
    // Negated so that a NaN, which fails every comparison, is refused along with negative amounts;
    // 0 passes. If the handler returns, the setting is unchanged and its current value is the
    // result.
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

VrnBType BoolGetHandleCoplanarPoly()
{
    return GlblHandleCoplanar.load();
}

int BoolSetPolySortAxis(int Axis)
{
    // -1 is accepted and is also the initial value. A refused axis leaves the setting as it was.
    if (Axis < -1 || Axis > 2) {
        BoolFatalError(BOOL_ERR_BAD_SORT_AXIS);
        return GlblSortAxis.load();
    }
    return GlblSortAxis.exchange(Axis);
}

int BoolGetPolySortAxis()
{
    return GlblSortAxis.load();
}

int BoolSetOutputInterCurve(int OutputCurve)
{
    return GlblOutputInterCurve.exchange(OutputCurve);
}

int BoolGetOutputInterCurve()
{
    return GlblOutputInterCurve.load();
}

VrnBType BoolSetParamSurfaceUVVals(VrnBType UVVals)
{
    return GlblUVVals.exchange(UVVals);
}

VrnBType BoolGetParamSurfaceUVVals()
{
    return GlblUVVals.load();
}
