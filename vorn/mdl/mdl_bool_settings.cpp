/* The settings of the model and volumetric-model Booleans. */
#include <atomic>
#include <mutex>

#include "vorn/mdl_lib.h"

namespace {
// Keeps the Boolean settings for the whole process. The tolerances change together under one lock,
// so a reader never gets a mix of two calls; the integer switches are independent atomics whose
// setters return the previous value, letting a caller restore it.
std::mutex GlblTolLock;
CagdRType GlblTols[3] = {0.01, 1e-8, 0.01};
std::atomic<int> GlblOutputInterCrv{0}, GlblInterCrvType{0}, GlblInterDiscont{0}, GlblSplitPeriodicTV{0};
} // namespace

void MdlBooleanSetTolerances(CagdRType SubdivTol, CagdRType NumerTol, CagdRType TraceTol)
{
    std::lock_guard<std::mutex> Lock(GlblTolLock);
    GlblTols[0] = SubdivTol;
    GlblTols[1] = NumerTol;
    GlblTols[2] = TraceTol;
}

void MdlBooleanGetTolerances(CagdRType *SubdivTol, CagdRType *NumerTol, CagdRType *TraceTol)
{
    // All three pointers are written without a test, so none may be null.
    std::lock_guard<std::mutex> Lock(GlblTolLock);
    *SubdivTol = GlblTols[0];
    *NumerTol = GlblTols[1];
    *TraceTol = GlblTols[2];
}

int MdlBoolSetOutputInterCrv(int OutputInterCrv)
{
    return GlblOutputInterCrv.exchange(OutputInterCrv);
}

int MdlBoolSetOutputInterCrvType(int Type)
{
    return GlblInterCrvType.exchange(Type);
}

int MdlBoolSetHandleInterDiscont(int Handle)
{
    return GlblInterDiscont.exchange(Handle);
}

int VMdlSetSplitPeriodicTV(int Split)
{
    return GlblSplitPeriodicTV.exchange(Split);
}
