/* Flattening of trimmed surfaces: the surface's strips, each trimmed by
 * the part of the region on it. */
#include "trim/trim_tess.h"
#include "vorn/cagd_lib.h"
#include "vorn/freeform_records.h"
#include "vorn/symb_lib.h"
#include "vorn/trim_lib.h"

TrimSrfStruct *TrimAllPrisaSrfs(const TrimSrfStruct *TrimSrf, int SamplesPerCurve, CagdRType Epsilon,
                                CagdSrfDirType Dir, const CagdVType Space)
{
    vorn_trim::TrimDomain D;
    if (!vorn_trim::DomainFromTrimSrf(TrimSrf, "TrimAllPrisaSrfs", D))
        return NULL;
    CagdSrfStruct *Strips = SymbAllPrisaSrfs(TrimSrf->Srf, SamplesPerCurve, Epsilon, Dir, Space);
    TrimSrfStruct *Res = NULL, **Tail = &Res;
    for (CagdSrfStruct *S = Strips, *Next; S != NULL; S = Next) {
        Next = S->Pnext;
        S->Pnext = NULL;
        CagdRType U0, U1, V0, V1;
        CagdSrfDomain(S, &U0, &U1, &V0, &V1);
        TrimSrfStruct *Part = Dir == CAGD_CONST_U_DIR ? vorn_trim::RegionOfTrimSrf(TrimSrf, U0, U1, Dir, false)
                                                      : vorn_trim::RegionOfTrimSrf(TrimSrf, V0, V1, Dir, false);
        if (Part == NULL) {
            CagdSrfFree(S);
            continue;
        }
        /* The strip spans the part's domain: its curves stay as they are. */
        CagdSrfFree(Part->Srf);
        Part->Srf = S;
        *Tail = Part;
        Tail = &Part->Pnext;
    }
    return Res;
}
