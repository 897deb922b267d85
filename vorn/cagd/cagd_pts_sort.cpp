/* Sorting point chains along a coordinate axis. */
#include <algorithm>
#include <vector>

#include "cagd/cagd_internal.h"

using namespace vrn_cagd;

// Sorts a point chain by ascending coordinate, Axis 1 to 3, by relinking the same records; callers
// must continue from the returned head.
CagdPtStruct *CagdPtsSortAxis(CagdPtStruct *PtList, int Axis)
{
    if (Axis < 1 || Axis > 3) {
        CagdFatalError(CAGD_ERR_OUT_OF_RANGE);
        return PtList;
    }
    std::vector<CagdPtStruct *> Pts;
    for (CagdPtStruct *p = PtList; p != nullptr; p = p->Pnext)
        Pts.push_back(p);
    std::stable_sort(Pts.begin(), Pts.end(), [Axis](const CagdPtStruct *a, const CagdPtStruct *b) {
        return a->Pt[Axis - 1] < b->Pt[Axis - 1];
    });
    // The last record's link must be cleared, or its old successor could close a loop.
    for (size_t i = 0; i < Pts.size(); i++)
        Pts[i]->Pnext = i + 1 < Pts.size() ? Pts[i + 1] : nullptr;
    return Pts.empty() ? nullptr : Pts.front();
}
