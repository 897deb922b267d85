/* PRISA: surfaces and trimmed surfaces flattened into planar strips, or
 * the cross sections of their ruled strips. */
#include <cmath>

#include "vorn/cagd_lib.h"
#include "vorn/freeform_records.h"
#include "vorn/symb_lib.h"
#include "vorn/trim_lib.h"

#include "bi_common.h"

/* PRISA(Srf, Samples, Eps, Dir, Space, CrossSecs). */
IPObjectStruct *BiSrfsPrisa(void **Args)
{
    const IPObjectStruct *PObj = BiObj(Args, 0);
    const int Samples = InptRound(BiNum(Args, 1)), Dir = InptRound(BiNum(Args, 3));
    const double Eps = BiNum(Args, 2);
    const double *Space = BiVec(Args, 4);
    const auto D = static_cast<CagdSrfDirType>(Dir);
    if (!IP_IS_SRF_OBJ(PObj) && !IP_IS_TRIMSRF_OBJ(PObj)) {
        VornFatalError("(Trimmed) surface as first parameter only.");
        return nullptr;
    }
    // For a trimmed surface this is the underlying surface, and only the cross section branch uses
    // it, so trimming curves play no part there.
    const CagdSrfStruct *Srf = IP_IS_SRF_OBJ(PObj) ? PObj->U.Srfs : PObj->U.TrimSrfs->Srf;
    if (InptRound(BiNum(Args, 5)) != 0) {
        // The tolerance is forced negative whatever sign the script gave: 0.1 and -0.1 both pass
        // -0.1. The branches below hand Eps over with its sign intact.
        CagdSrfStruct *Pieces = SymbAllPrisaSrfs(Srf, Samples, -std::fabs(Eps), D, Space);
        CagdCrvStruct *Secs = Pieces != nullptr ? SymbPrisaGetCrossSections(Pieces, CAGD_CONST_U_DIR, Space) : nullptr;
        // The strips only serve to derive the sections, so they are freed here and must not be
        // used afterwards.
        CagdSrfFreeList(Pieces);
        return BiCrvChainList(Secs);
    }
    if (IP_IS_SRF_OBJ(PObj)) {
        CagdSrfStruct *Pieces = SymbAllPrisaSrfs(Srf, Samples, Eps, D, Space);
        // No strips gives an empty list, not null, so a script can tell this from the wrong-type
        // case above.
        return Pieces != nullptr ? IPLnkListToListObject(Pieces, IP_OBJ_SURFACE) : IPGenLISTObject(nullptr);
    }
    TrimSrfStruct *Pieces = TrimAllPrisaSrfs(PObj->U.TrimSrfs, Samples, Eps, D, Space);
    return Pieces != nullptr ? IPLnkListToListObject(Pieces, IP_OBJ_TRIMSRF) : IPGenLISTObject(nullptr);
}
