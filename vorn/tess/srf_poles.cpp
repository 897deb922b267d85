/* The sides of a rational surface's poles at the points of a grid. */
#include <cmath>

#include "cagd/cagd_internal.h"
#include "tess/srf_grid.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"

namespace vorn_tess {

std::vector<signed char> PoleSides(const CagdSrfStruct *Srf, const SrfGrid &G)
{
    std::vector<signed char> Sides;
    // The empty result is a signal, not a failure: CellOffPoles then keeps every cell.
    if (!ClipAtPolesWanted() || Srf == NULL || !CAGD_IS_RATIONAL_PT(Srf->PType))
        return Sides;
    CagdRType MaxW = 0.0;
    for (int k = 0; k < Srf->ULength * Srf->VLength; k++)
        MaxW = std::fmax(MaxW, std::fabs(Srf->Points[0][k]));
    // The threshold is relative to the largest control weight, so scaling all weights alike does
    // not change which points count as poles.
    const CagdRType Eps = 1e-9 * MaxW;
    Sides.resize(G.U.size() * G.V.size());
    for (int j = 0; j < G.NV(); j++)
        for (int i = 0; i < G.NU(); i++) {
            CagdRType P[CAGD_MAX_PT_SIZE];
            vrn_cagd::SrfEvalToDataValid(Srf, G.U[i], G.V[j], P);
            const CagdRType w = P[0];
            // The negated test also sends a NaN weight to 0, so CellOffPoles drops the cells
            // touching it.
            Sides[(size_t)i + (size_t)j * G.U.size()] = !(std::fabs(w) > Eps) ? 0 : w > 0 ? 1 : -1;
        }
    return Sides;
}

} // namespace vorn_tess
