/* Sums, differences, products, dot and cross products of multivariates,
 * and the derivative of rational ones, cell by cell. */
#include <algorithm>

#include "mvar/mvar_cells.h"
#include "mvar/mvar_internal.h"
#include "vorn/lib_errors.h"
#include "vorn/mvar_lib.h"

namespace {

using namespace vrn_mvar;

// The number of parameters, read off the first coordinate; 0 when there are no coordinates.
int DimOf(const NVec &v)
{
    return static_cast<int>(v.X.empty() ? 0 : v.X[0].K.size());
}

/* Coordinate i of v, zero past its last. */
NPoly CoordOf(const NVec &v, size_t i)
{
    return i < v.X.size() ? v.X[i] : NPolyConst(DimOf(v), 0.0);
}

// Computes a + s b, so one routine serves both sum (s = 1) and difference (s = -1). The operand
// with fewer coordinates is padded with zeros.
NVec Sum(const NVec &a, const NVec &b, double s)
{
    NVec r;
    const size_t n = std::max(a.X.size(), b.X.size());
    r.Rat = a.Rat || b.Rat;
    // With identical weights the numerators add directly, x / w + y / w = (x + y) / w, which keeps
    // the degree from growing as it would over w^2. The test is exact: weights differing by a
    // constant factor take the general path.
    const bool SameW = a.Rat && b.Rat && a.W.K == b.W.K && a.W.C == b.W.C;
    for (size_t i = 0; i < n; i++) {
        const NPoly x = CoordOf(a, i), y = CoordOf(b, i);
        if (!r.Rat || SameW)
            r.X.push_back(NPolyAdd(x, y, s));
        else /* x / wa + s y / wb = (x wb + s y wa) / (wa wb). */
            r.X.push_back(NPolyAdd(b.Rat ? NPolyMul(x, b.W) : x, a.Rat ? NPolyMul(y, a.W) : y, s));
    }
    // Must match the choice made in the loop: the shared weight, the product of both, or the one
    // weight present, a polynomial operand counting as weight 1.
    if (r.Rat)
        r.W = SameW ? a.W : (a.Rat && b.Rat ? NPolyMul(a.W, b.W) : (a.Rat ? a.W : b.W));
    return r;
}

/* The weight of a product of a and b. */
void ProductWeight(NVec &r, const NVec &a, const NVec &b)
{
    r.Rat = a.Rat || b.Rat;
    if (r.Rat)
        r.W = a.Rat && b.Rat ? NPolyMul(a.W, b.W) : (a.Rat ? a.W : b.W);
}

// Coordinate by coordinate, except that an operand with a single coordinate scales all those of
// the other: 1 and 3 coordinates give 3 products. With 2 and 3, the missing third counts as zero
// and so does its product.
NVec Mult(const NVec &a, const NVec &b)
{
    NVec r;
    ProductWeight(r, a, b);
    const size_t n = std::max(a.X.size(), b.X.size());
    for (size_t i = 0; i < n; i++) {
        const NPoly &x = a.X.size() == 1 ? a.X[0] : (i < a.X.size() ? a.X[i] : NPolyConst(DimOf(a), 0.0));
        const NPoly &y = b.X.size() == 1 ? b.X[0] : (i < b.X.size() ? b.X[i] : NPolyConst(DimOf(b), 0.0));
        r.X.push_back(NPolyMul(x, y));
    }
    return r;
}

// Gives one coordinate. Stopping at the shorter operand is the same as padding it with zeros.
NVec Dot(const NVec &a, const NVec &b)
{
    NVec r;
    ProductWeight(r, a, b);
    NPoly s = NPolyConst(DimOf(a), 0.0);
    for (size_t i = 0; i < std::min(a.X.size(), b.X.size()); i++)
        s = NPolyAdd(s, NPolyMul(a.X[i], b.X[i]));
    r.X.push_back(s);
    return r;
}

// The result has three coordinates even for planar operands, whose third counts as zero: (1, 0)
// and (0, 1) give (0, 0, 1). Here i = 2 takes j = 0 and k = 1, so 1 * 1 - 0 * 0.
NVec Cross(const NVec &a, const NVec &b)
{
    NVec r;
    ProductWeight(r, a, b);
    for (size_t i = 0; i < 3; i++) {
        const size_t j = (i + 1) % 3, k = (i + 2) % 3;
        r.X.push_back(NPolyAdd(NPolyMul(CoordOf(a, j), CoordOf(b, k)), NPolyMul(CoordOf(a, k), CoordOf(b, j)), -1.0));
    }
    return r;
}

// Reports null operands, then has Op applied to the cells of both. The operands keep their order,
// on which the difference and the cross product depend.
MvarMVStruct *Pair(const MvarMVStruct *a, const MvarMVStruct *b, NVec (*Op)(const NVec &, const NVec &))
{
    if (a == nullptr || b == nullptr) {
        MvarFatalError(LIB_ERR_NULL_ARGUMENT);
        return nullptr;
    }
    return MapCells({a, b},
                    [Op](const std::vector<NVec> &In, const std::vector<double> &) { return Op(In[0], In[1]); });
}

} // namespace

MvarMVStruct *MvarMVAdd(const MvarMVStruct *MV1, const MvarMVStruct *MV2)
{
    return Pair(MV1, MV2, [](const NVec &a, const NVec &b) { return Sum(a, b, 1.0); });
}

MvarMVStruct *MvarMVSub(const MvarMVStruct *MV1, const MvarMVStruct *MV2)
{
    return Pair(MV1, MV2, [](const NVec &a, const NVec &b) { return Sum(a, b, -1.0); });
}

MvarMVStruct *MvarMVMult(const MvarMVStruct *MV1, const MvarMVStruct *MV2)
{
    return Pair(MV1, MV2, Mult);
}

MvarMVStruct *MvarMVDotProd(const MvarMVStruct *MV1, const MvarMVStruct *MV2)
{
    return Pair(MV1, MV2, Dot);
}

MvarMVStruct *MvarMVCrossProd(const MvarMVStruct *MV1, const MvarMVStruct *MV2)
{
    return Pair(MV1, MV2, Cross);
}

MvarMVStruct *MvarMVVecDotProd(const MvarMVStruct *MV, const CagdRType *Vec)
{
    if (MV == nullptr || Vec == nullptr) {
        MvarFatalError(LIB_ERR_NULL_ARGUMENT);
        return nullptr;
    }
    return MapCells({MV}, [Vec](const std::vector<NVec> &In, const std::vector<double> &) {
        const NVec &a = In[0];
        NVec r;
        r.Rat = a.Rat;
        r.W = a.W;
        NPoly s = NPolyConst(DimOf(a), 0.0);
        // Reads at most three entries of Vec, and no more than MV has coordinates. Vec is
        // constant, so the weight stays as it was: (X, Y) / w with (2, 3) gives (2X + 3Y) / w.
        for (size_t i = 0; i < std::min<size_t>(3, a.X.size()); i++)
            s = NPolyAdd(s, a.X[i], Vec[i]);
        r.X.push_back(s);
        return r;
    });
}

namespace vrn_mvar {

/* (X / W)' = (X' W - X W') / W^2 on every cell. */
MvarMVStruct *RationalDerive(const MvarMVStruct *MV, int Dir)
{
    // Uses the weight without looking at Rat, so MV has to be rational. For X = t and W = 1 + t
    // the numerator is (1 + t) - t = 1, over (1 + t)^2.
    return MapCells({MV}, [Dir](const std::vector<NVec> &In, const std::vector<double> &Widths) {
        const NVec &a = In[0];
        // W' and X' must take the same cell width, or the two terms of the numerator would differ
        // in scale.
        const NPoly Wd = NPolyDeriv(a.W, Dir, Widths[Dir]);
        NVec r;
        r.Rat = true;
        r.W = NPolyMul(a.W, a.W);
        for (const NPoly &x : a.X)
            r.X.push_back(NPolyAdd(NPolyMul(NPolyDeriv(x, Dir, Widths[Dir]), a.W), NPolyMul(x, Wd), -1.0));
        return r;
    });
}

} // namespace vrn_mvar
