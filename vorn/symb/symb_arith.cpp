/* Sums, differences, products, dot and cross products of curves and
 * surfaces, piece by piece. */
#include "symb/symb_nested_sum.h"
#include "symb/symb_poly.h"
#include "vorn/symb_lib.h"

using namespace vrn_symb;

namespace {

using VecOp = RVec (*)(const RVec &, const RVec &);

// Applies one vector operation to matching pieces of two curves or two surfaces. The public
// functions choose the operation, and CrvPair or SrfPair passes it with both operands to CrvMap or
// SrfMap. Sums and differences first try NestedCrvSum or NestedSrfSum and take the piecewise route
// only when that returns null.
RVec Sum(const RVec &a, const RVec &b)
{
    return VecSum(a, b);
}
// The factor -1.0 applies to b, so the order of the operands matters.
RVec Diff(const RVec &a, const RVec &b)
{
    return VecSum(a, b, -1.0);
}

// In follows the order of the list {a, b}; swapping the two would flip the sign of differences and
// cross products.
CagdCrvStruct *CrvPair(const CagdCrvStruct *a, const CagdCrvStruct *b, VecOp Op)
{
    return CrvMap({a, b}, [Op](const std::vector<RVec> &In, double) { return Op(In[0], In[1]); });
}

CagdSrfStruct *SrfPair(const CagdSrfStruct *a, const CagdSrfStruct *b, VecOp Op)
{
    return SrfMap({a, b}, [Op](const std::vector<RVec> &In, double, double) { return Op(In[0], In[1]); });
}

} // namespace

CagdCrvStruct *SymbCrvAdd(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2)
{
    // A null here is no error, only the signal to go on piece by piece.
    if (auto *Nested = NestedCrvSum(Crv1, Crv2, 1.0))
        return Nested;
    return CrvPair(Crv1, Crv2, Sum);
}
CagdCrvStruct *SymbCrvSub(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2)
{
    // The sign must agree with the operation in the fallback, or the two routes would give
    // different results.
    if (auto *Nested = NestedCrvSum(Crv1, Crv2, -1.0))
        return Nested;
    return CrvPair(Crv1, Crv2, Diff);
}
CagdCrvStruct *SymbCrvMult(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2)
{
    return CrvPair(Crv1, Crv2, VecProd);
}
CagdCrvStruct *SymbCrvDotProd(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2)
{
    return CrvPair(Crv1, Crv2, VecDot);
}
CagdCrvStruct *SymbCrvCrossProd(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2)
{
    return CrvPair(Crv1, Crv2, VecCross);
}
// The constant vector is built once and serves as the second operand for each piece, so only Crv
// goes into the list.
CagdCrvStruct *SymbCrvVecDotProd(const CagdCrvStruct *Crv, const CagdVType Vec)
{
    const RVec V = VecConst(Vec, 3);
    return CrvMap({Crv}, [&V](const std::vector<RVec> &In, double) { return VecDot(In[0], V); });
}

CagdSrfStruct *SymbSrfAdd(const CagdSrfStruct *Srf1, const CagdSrfStruct *Srf2)
{
    if (auto *Nested = NestedSrfSum(Srf1, Srf2, 1.0))
        return Nested;
    return SrfPair(Srf1, Srf2, Sum);
}
CagdSrfStruct *SymbSrfSub(const CagdSrfStruct *Srf1, const CagdSrfStruct *Srf2)
{
    if (auto *Nested = NestedSrfSum(Srf1, Srf2, -1.0))
        return Nested;
    return SrfPair(Srf1, Srf2, Diff);
}
CagdSrfStruct *SymbSrfMult(const CagdSrfStruct *Srf1, const CagdSrfStruct *Srf2)
{
    return SrfPair(Srf1, Srf2, VecProd);
}
CagdSrfStruct *SymbSrfDotProd(const CagdSrfStruct *Srf1, const CagdSrfStruct *Srf2)
{
    return SrfPair(Srf1, Srf2, VecDot);
}
CagdSrfStruct *SymbSrfCrossProd(const CagdSrfStruct *Srf1, const CagdSrfStruct *Srf2)
{
    return SrfPair(Srf1, Srf2, VecCross);
}
// The surface counterpart works alike; its mapping function merely receives two parameters, both
// unused.
CagdSrfStruct *SymbSrfVecDotProd(const CagdSrfStruct *Srf, const CagdVType Vec)
{
    const RVec V = VecConst(Vec, 3);
    return SrfMap({Srf}, [&V](const std::vector<RVec> &In, double, double) { return VecDot(In[0], V); });
}
