/* Surfaces of two curves: algebraic sums, products and swung sums, as
 * tensor products of the curves' pieces. */
#include "symb/symb_poly.h"
#include "vorn/cagd_records.h"
#include "vorn/symb_lib.h"

using namespace vrn_symb;

namespace {

/* A piece of the curve along v: its coefficients turned into a column. */
RVec AlongV(const RVec &r)
{
    auto Turn = [](const Poly &p) {
        Poly t = p;
        t.Ku = p.Kv;
        t.Kv = p.Ku;
        return t;
    };
    RVec t = r;
    t.W = Turn(r.W);
    for (Poly &p : t.X)
        p = Turn(p);
    return t;
}

template <typename Op> CagdSrfStruct *TensorOf(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2, Op F)
{
    Breaks UB, VB;
    CagdCrvStruct *B1 = CrvAsPieces(Crv1, UB), *B2 = B1 != nullptr ? CrvAsPieces(Crv2, VB) : nullptr;
    CagdSrfStruct *Srf = nullptr;
    if (B2 != nullptr) {
        std::vector<RVec> Pieces;
        for (size_t j = 0; j + 1 < VB.size(); j++) {
            const RVec b = VecPad(AlongV(CrvPiece(B2, VB[j], VB[j + 1])), 3);
            for (size_t i = 0; i + 1 < UB.size(); i++)
                Pieces.push_back(F(VecPad(CrvPiece(B1, UB[i], UB[i + 1]), 3), b));
        }
        const bool Bezier = Crv1->GType != CAGD_CBSPLINE_TYPE && Crv2->GType != CAGD_CBSPLINE_TYPE;
        Srf = SrfFromPieces(Pieces, UB, VB, Bezier);
    }
    CagdCrvFree(B1);
    CagdCrvFree(B2);
    return Srf;
}

} // namespace

CagdSrfStruct *SymbAlgebraicSumSrf(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2)
{
    return TensorOf(Crv1, Crv2, [](const RVec &a, const RVec &b) { return VecSum(a, b); });
}

CagdSrfStruct *SymbAlgebraicProdSrf(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2)
{
    return TensorOf(Crv1, Crv2, [](const RVec &a, const RVec &b) { return VecProd(a, b); });
}

CagdSrfStruct *SymbSwungAlgSumSrf(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2)
{
    return TensorOf(Crv1, Crv2, [](const RVec &a, const RVec &b) {
        const RVec x = VecProd(VecCoord(a, 0), VecCoord(b, 0)), y = VecProd(VecCoord(a, 0), VecCoord(b, 1)),
                   z = VecSum(VecCoord(a, 1), VecCoord(b, 2));
        /* Three quotients over one weight: w1 w2 for x and y, and for z too */
        /* (its sum already carries it).                                     */
        RVec r = x;
        r.X = {x.X[0], y.X[0], z.X[0]};
        return r;
    });
}
