/* Bernstein basis values. */
#include "vorn/bzr_lib.h"

void BzrCrvEvalBasisFuncs(int Order, CagdRType t, CagdRType *Basis)
{
    if (Order < 1)
        return;
    /* The triangular scheme: stable for every t in [0, 1]. */
    const CagdRType t1 = 1.0 - t;
    Basis[0] = 1.0;
    for (int j = 1; j < Order; j++) {
        CagdRType Saved = 0.0;
        for (int r = 0; r < j; r++) {
            const CagdRType Tmp = Basis[r];
            Basis[r] = Saved + t1 * Tmp;
            Saved = t * Tmp;
        }
        Basis[j] = Saved;
    }
}
