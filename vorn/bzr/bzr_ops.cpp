/* Bezier products and de Casteljau subdivision. */
#include "cagd/cagd_internal.h"
#include "vorn/bzr_lib.h"

using namespace vrn_cagd;

// Multiplies Bezier curves in homogeneous form and cuts one at a parameter. The product first
// rejects invalid input, then settles the result's point type from the two factors, and last fills
// each coordinate by a weighted convolution of control points. Failures yield null, and a product
// is a new curve that leaves both factors untouched.
CagdCrvStruct *BzrCrvMult(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2)
{
    if (!CrvOk(Crv1) || !CrvOk(Crv2))
        return nullptr;
    if (Crv1->GType != CAGD_CBEZIER_TYPE || Crv2->GType != CAGD_CBEZIER_TYPE) {
        CagdFatalError(CAGD_ERR_BZR_CRV_EXPECT);
        return nullptr;
    }
    const bool S1 = LastCoord(Crv1->PType) == 1, S2 = LastCoord(Crv2->PType) == 1;
    if (!S1 && !S2 && Crv1->PType != Crv2->PType) {
        CagdFatalError(CAGD_ERR_PT_OR_LEN_MISMATCH);
        return nullptr;
    }
    // A one-coordinate factor scales the other, so Wide supplies the result's coordinates: E1
    // times E3 gives three, in either order. Squaring a curve makes Wide and Other the same
    // pointer, which turns Scalar off.
    const CagdCrvStruct *Wide = S1 && !S2 ? Crv2 : Crv1, *Other = Wide == Crv1 ? Crv2 : Crv1;
    const bool Scalar = LastCoord(Other->PType) == 1 && Wide != Other;
    const bool Rat = CAGD_IS_RATIONAL_PT(Crv1->PType) || CAGD_IS_RATIONAL_PT(Crv2->PType);
    const int n1 = Crv1->Order - 1, n2 = Crv2->Order - 1, n = n1 + n2;
    // Degrees add: orders 3 and 4 give n = 5, thus order 6.
    if (n + 1 > CAGD_MAX_BSP_ORDER) {
        CagdFatalError(CAGD_ERR_WRONG_ORDER);
        return nullptr;
    }
    const CagdPointType PType = CAGD_MAKE_PT_TYPE(Rat, LastCoord(Wide->PType));
    CagdCrvStruct *New = NewCrv(CAGD_CBEZIER_TYPE, PType, n + 1, n + 1, 0);
    if (New == nullptr)
        return nullptr;
    /* Coordinate c of a factor: its weight for c = 0 (1 when polynomial);   */
    /* a scalar factor's only coordinate scales every coordinate.            */
    auto Coef = [](const CagdCrvStruct *C, int c, int i, bool AsScalar) -> CagdRType {
        if (c == 0)
            return CAGD_IS_RATIONAL_PT(C->PType) ? C->Points[0][i] : 1.0;
        return C->Points[AsScalar ? 1 : c][i];
    };
    for (int c = FirstCoord(PType); c <= LastCoord(PType); c++)
        for (int k = 0; k <= n; k++) {
            CagdRType Sum = 0.0;
            // These bounds keep j within 0..n2: for n1 = 2, n2 = 1, k = 2, i runs over 1 and 2.
            for (int i = k - n2 < 0 ? 0 : k - n2; i <= n1 && i <= k; i++) {
                const int j = k - i;
                const CagdRType a = Coef(Crv1, c, i, Crv1 == Other && Scalar);
                const CagdRType b = Coef(Crv2, c, j, Crv2 == Other && Scalar);
                Sum += Binom(n1, i) * Binom(n2, j) * a * b;
            }
            // For two lines the middle point is (a0 b1 + a1 b0) / 2.
            New->Points[c][k] = Sum / Binom(n, k);
        }
    return New;
}

CagdCrvStruct *BzrCrvSubdivAtParam(const CagdCrvStruct *Crv, CagdRType t)
{
    if (!CrvOk(Crv))
        return nullptr;
    if (Crv->GType != CAGD_CBEZIER_TYPE) {
        CagdFatalError(CAGD_ERR_BZR_CRV_EXPECT);
        return nullptr;
    }
    return CagdCrvSubdivAtParam(Crv, t);
}
