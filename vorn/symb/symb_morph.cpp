/* Morphs between compatible curves and surfaces. */
#include <algorithm>

#include "cagd/cagd_internal.h"
#include "symb/symb_scalar.h"
#include "vorn/cagd_records.h"
#include "vorn/symb_lib.h"

using namespace vrn_symb;

namespace {

/* Copy of a with every coordinate array blended toward b's. */
template <typename T, typename CopyF> T *Blend(const T *a, const T *b, int NumPts, CagdRType t, CopyF Copy)
{
    T *r = Copy(a);
    if (r == nullptr)
        return nullptr;
    for (int c = vrn_cagd::FirstCoord(a->PType); c <= vrn_cagd::LastCoord(a->PType); c++)
        for (int i = 0; i < NumPts; i++)
            r->Points[c][i] = (1.0 - t) * a->Points[c][i] + t * b->Points[c][i];
    return r;
}

bool CrvsCompatible(const CagdCrvStruct *a, const CagdCrvStruct *b)
{
    return vrn_cagd::CrvOk(a) && vrn_cagd::CrvOk(b) && a->PType == b->PType && SameCrv(a, b);
}

} // namespace

CagdCrvStruct *SymbTwoCrvsMorphing(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2, CagdRType Blend)
{
    if (!CrvsCompatible(Crv1, Crv2))
        return nullptr;
    return ::Blend(Crv1, Crv2, Crv1->Length, Blend, CagdCrvCopy);
}

CagdSrfStruct *SymbTwoSrfsMorphing(const CagdSrfStruct *Srf1, const CagdSrfStruct *Srf2, CagdRType Blend)
{
    if (!vrn_cagd::SrfOk(Srf1) || !vrn_cagd::SrfOk(Srf2) || Srf1->PType != Srf2->PType || !SameSrf(Srf1, Srf2))
        return nullptr;
    return ::Blend(Srf1, Srf2, Srf1->ULength * Srf1->VLength, Blend, CagdSrfCopy);
}

CagdCrvStruct *SymbTwoCrvsMorphingMultiRes(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2, CagdRType Blend)
{
    if (!CrvsCompatible(Crv1, Crv2) || Crv1->GType != CAGD_CBSPLINE_TYPE || Crv1->Periodic ||
        CAGD_IS_RATIONAL_PT(Crv1->PType))
        return nullptr;
    SymbMultiResCrvStruct *M1 = SymbCrvMultiResDecomp2(Crv1, false, true),
                          *M2 = M1 != nullptr ? SymbCrvMultiResDecomp2(Crv2, false, true) : nullptr;
    CagdCrvStruct *Res = nullptr;
    if (M2 != nullptr && M1->Levels == M2->Levels) {
        const int L = M1->Levels;
        Res = CagdCrvCopy(M1->HieCrv[L - 1]);
        const int n = Res->Length;
        for (int c = 1; c <= CAGD_NUM_OF_PT_COORD(Res->PType); c++)
            std::fill(Res->Points[c], Res->Points[c] + n, 0.0);
        for (int l = 0; l < L; l++) {
            const double t = L > 1 ? std::clamp(2.0 * Blend - static_cast<double>(l) / (L - 1), 0.0, 1.0) : Blend;
            for (int c = 1; c <= CAGD_NUM_OF_PT_COORD(Res->PType); c++)
                for (int i = 0; i < n; i++)
                    Res->Points[c][i] += (1.0 - t) * M1->HieCrv[l]->Points[c][i] + t * M2->HieCrv[l]->Points[c][i];
        }
    }
    SymbCrvMultiResFree(M1);
    SymbCrvMultiResFree(M2);
    return Res;
}
