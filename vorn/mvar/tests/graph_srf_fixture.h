/* Graphs z = f(x, y) of cubic polynomials as bicubic B-splines over
 * [-1, 1]^2 whose parameters are x and y. */
#ifndef VORN_MVAR_TESTS_GRAPH_SRF_FIXTURE_H
#define VORN_MVAR_TESTS_GRAPH_SRF_FIXTURE_H

#include "mvar/tests/graph_poly.h"
#include "vorn/bsp_lib.h"
#include "vorn/cagd_records.h"

namespace graph_fixture {

inline CagdSrfStruct *GraphSrf(const Poly &f)
{
    CagdSrfStruct *Srf = BspSrfNew(4, 4, 4, 4, CAGD_PT_E3_TYPE);
    const CagdRType KV[8] = {-1, -1, -1, -1, 1, 1, 1, 1};
    std::copy(KV, KV + 8, Srf->UKnotVector);
    std::copy(KV, KV + 8, Srf->VKnotVector);
    for (int b = 0; b < 4; b++)
        for (int a = 0; a < 4; a++) {
            const int n = a + 4 * b;
            Srf->Points[1][n] = BernsteinOfPower(1, a);
            Srf->Points[2][n] = BernsteinOfPower(1, b);
            Srf->Points[3][n] = ControlZ(f, a, b);
        }
    return Srf;
}

} // namespace graph_fixture

#endif
