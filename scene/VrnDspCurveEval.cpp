/*
 * Reads a kernel curve at a time held inside the curve's domain, so a time past either end gives
 * that end's value, and compares two curves exactly.
 */
#include "VrnDspCurveEval.h"

#include <algorithm>

#include "vorn/cagd_lib.h"

void VrnDspCrvDomain(const CagdCrvStruct *Crv, double *TMin, double *TMax)
{
    CagdCrvDomain(Crv, TMin, TMax);
}

bool VrnDspCrvEvalClampedE3(const CagdCrvStruct *Crv, double t, CagdRType Out[CAGD_MAX_PT_SIZE])
{
    if (Crv == nullptr)
        return false;
    double t0, t1;
    CagdCrvDomain(Crv, &t0, &t1);
    t = std::min(std::max(t, t0), t1);
    CagdRType R[CAGD_MAX_PT_SIZE] = {0};
    CagdCrvEvalToData(Crv, t, R);
    int NumCoords = CAGD_NUM_OF_PT_COORD(Crv->PType);
    if (NumCoords <= 3) {
        CagdCoerceToE3(Out, R, -1, Crv->PType);
    } else {
        /* No conversion: the coordinates in order, x first. */
        for (int i = 0; i < CAGD_MAX_PT_SIZE - 1; i++)
            Out[i] = R[i + 1];
        // Slot 0 of R is skipped, so the last slot of Out has no source.
        Out[CAGD_MAX_PT_SIZE - 1] = 0;
    }
    return true;
}

bool VrnDspCrvsSame(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2)
{
    // Two missing curves count as the same.
    if (Crv1 == nullptr || Crv2 == nullptr)
        return Crv1 == Crv2;
    return CagdCrvsSame(Crv1, Crv2, 0.0);
}
