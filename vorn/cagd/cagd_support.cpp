/* The slow paths of the checks of point evaluation (cagd_internal.h): the
 * control points under an evaluation whose values are not sound, and the
 * report of knots that are not. */
#include <cmath>

#include "cagd/cagd_internal.h"

namespace vrn_cagd {

namespace {

inline int Wrap(int i, int Length, bool Periodic)
{
    return Periodic ? i % Length : i;
}

} // namespace

int SupportIndex(const SupportStruct &S, int i, int j)
{
    return Wrap(S.UFirst + i, S.ULength, S.UPeriodic) + Wrap(S.VFirst + j, S.VLength, S.VPeriodic) * S.ULength;
}

bool KnotsFail()
{
    CagdFatalError(CAGD_ERR_WRONG_KNOT_VECTOR);
    return false;
}

bool SupportPointsOk(const SupportStruct &S)
{
    const int p0 = FirstCoord(S.PType), p1 = LastCoord(S.PType);
    bool AnyWeight = !CAGD_IS_RATIONAL_PT(S.PType), Finite = true;
    for (int j = 0; j < S.VOrder; j++)
        for (int i = 0; i < S.UOrder; i++) {
            const int Idx = SupportIndex(S, i, j);
            for (int c = p0; c <= p1; c++)
                Finite = Finite && std::isfinite(S.Points[c][Idx]);
            AnyWeight = AnyWeight || S.Points[0][Idx] != 0.0;
        }
    if (Finite && AnyWeight)
        return true;
    CagdFatalError(CAGD_ERR_INVALID_PTS);
    return false;
}

} // namespace vrn_cagd
