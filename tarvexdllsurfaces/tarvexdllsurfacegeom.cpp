/* The directions the evaluation functions draw. */
#include "TarvexDllSurfacesGeom.h"

#include "vorn/cagd_lib.h"

// Turns surface directions, tangents and normals into plain three-component vectors; the kernel's
// results arrive in four slots, of which the first is skipped, and no state is kept between calls.
void VrnMdlrSrfDirToEuclidean(const CagdRType Su[3], const CagdRType Sv[3], CagdRType D[3])
{
    // Saved first, because the loop overwrites D[0] and D[1].
    const CagdRType du = D[0], dv = D[1];
    for (int c = 0; c < 3; c++)
        D[c] = Su[c] * du + Sv[c] * dv;
}

void VrnMdlrSrfTangent(const CagdSrfStruct *Srf, CagdRType u, CagdRType v, CagdSrfDirType Dir, bool Unit,
                       CagdRType T[3])
{
    CagdRType R[4] = {0.0, 0.0, 0.0, 0.0};
    CagdSrfTangentToData(Srf, u, v, Dir, Unit, R);
    for (int c = 0; c < 3; c++)
        T[c] = R[c + 1];
}

bool VrnMdlrSrfNormal(const CagdSrfStruct *Srf, CagdRType u, CagdRType v, bool Unit, CagdRType N[3])
{
    CagdRType R[4] = {0.0, 0.0, 0.0, 0.0};
    const bool Ok = CagdSrfNormalToData(Srf, u, v, Unit, R) != nullptr;
    // A failed evaluation gives a zero vector along with the false result.
    for (int c = 0; c < 3; c++)
        N[c] = Ok ? R[c + 1] : 0.0;
    return Ok;
}
