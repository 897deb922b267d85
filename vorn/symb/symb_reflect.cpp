/* Highlight-line, reflection-line and reflection-circle fields of a
 * surface, built symbolically from its normal Su x Sv so that each is one
 * exact (polynomial or rational) scalar surface to contour. */
#include <cmath>
#include <memory>

#include "vorn/cagd_lib.h"
#include "vorn/lib_errors.h"
#include "vorn/symb_lib.h"
#include "vorn/symb_reflect.h"

namespace {

struct SrfFree {
    void operator()(CagdSrfStruct *S) const { CagdSrfFree(S); }
};
using SrfOwn = std::unique_ptr<CagdSrfStruct, SrfFree>;

/* The normal of the last surface asked for, and the surface it is of. */
struct KeptNormal {
    SrfOwn Of, N, NN;
} Kept;

/* The surface with exactly three coordinates (x, y, z). */
SrfOwn AsE3(const CagdSrfStruct *Srf)
{
    const CagdPointType PT = CAGD_IS_RATIONAL_PT(Srf->PType) ? CAGD_PT_P3_TYPE : CAGD_PT_E3_TYPE;
    return SrfOwn(Srf->PType == PT ? CagdSrfCopy(Srf) : CagdCoerceSrfTo(Srf, PT, false));
}

/* The kept normal N and N . N of Srf, made when Srf is not the one kept;  */
/* false when the products fail.                                           */
bool Prep(const CagdSrfStruct *Srf)
{
    if (Kept.Of != nullptr && CagdSrfsSame(Kept.Of.get(), Srf, 0.0))
        return true;
    Kept = {};
    SrfOwn S = AsE3(Srf);
    SrfOwn N(S != nullptr ? SymbSrfNormalSrf(S.get()) : nullptr);
    SrfOwn NN(N != nullptr ? SymbSrfDotProd(N.get(), N.get()) : nullptr);
    if (NN == nullptr)
        return false;
    Kept = {SrfOwn(CagdSrfCopy(Srf)), std::move(N), std::move(NN)};
    return true;
}

void Unprep(const CagdSrfStruct *Srf)
{
    if (Srf != nullptr && Kept.Of != nullptr && CagdSrfsSame(Kept.Of.get(), Srf, 0.0))
        Kept = {};
}

double Dot(const CagdRType *a, const CagdRType *b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

/* The vector surface Dir x (S - Pt); the cross product with a constant   */
/* is linear, so it maps the control points (homogeneously when rational). */
SrfOwn CrossFromPoint(const CagdSrfStruct *Srf, const CagdPType Pt, const CagdVType Dir)
{
    SrfOwn W = AsE3(Srf);
    if (W == nullptr)
        return nullptr;
    const CagdRType Minus[3] = {-Pt[0], -Pt[1], -Pt[2]};
    CagdSrfTransform(W.get(), Minus, 1.0);
    /* Row vectors: p' = p M, p' = Dir x p. */
    VrnMatType M = {{0, Dir[2], -Dir[1], 0}, {-Dir[2], 0, Dir[0], 0}, {Dir[1], -Dir[0], 0, 0}, {0, 0, 0, 1}};
    CagdSrfMatTransform(W.get(), M);
    return W;
}

/* a b - k c e for scalar surfaces, each factor NULL-safe. */
CagdSrfStruct *ProdDiff(const CagdSrfStruct *a, const CagdSrfStruct *b, double k, const CagdSrfStruct *c,
                        const CagdSrfStruct *e)
{
    SrfOwn ab(a != nullptr && b != nullptr ? SymbSrfMult(a, b) : nullptr);
    SrfOwn ce(c != nullptr && e != nullptr ? SymbSrfMult(c, e) : nullptr);
    if (ab == nullptr || ce == nullptr)
        return nullptr;
    CagdSrfTransform(ce.get(), nullptr, k);
    return SymbSrfSub(ab.get(), ce.get());
}

/* R . G with R = 2 (V . N) N - (N . N) V, as 2 (V . N)(N . G) - (N . N)(V . G). */
SrfOwn ReflectedDot(const CagdVType V, const CagdSrfStruct *G)
{
    SrfOwn VN(SymbSrfVecDotProd(Kept.N.get(), V)), NG(SymbSrfDotProd(Kept.N.get(), G)), VG(SymbSrfVecDotProd(G, V));
    SrfOwn R(ProdDiff(VN.get(), NG.get(), 0.5, Kept.NN.get(), VG.get()));
    if (R != nullptr)
        CagdSrfTransform(R.get(), nullptr, 2.0);
    return R;
}

bool ArgsOk(const void *a, const void *b, const void *c)
{
    if (a == nullptr || b == nullptr || c == nullptr) {
        SymbFatalError(LIB_ERR_NULL_ARGUMENT);
        return false;
    }
    return true;
}

bool NonZero(const CagdRType *V)
{
    if (Dot(V, V) > 0.0)
        return true;
    SymbFatalError(LIB_ERR_ZERO_LENGTH_VEC);
    return false;
}

} // namespace

CagdSrfStruct *SymbHighlightLnGen(const CagdSrfStruct *Srf, const CagdPType LnPt, const CagdVType LnDir)
{
    if (!ArgsOk(Srf, LnPt, LnDir) || !NonZero(LnDir) || !Prep(Srf))
        return nullptr;
    SrfOwn G = CrossFromPoint(Srf, LnPt, LnDir);
    return G != nullptr ? SymbSrfDotProd(Kept.N.get(), G.get()) : nullptr;
}

CagdSrfStruct *SymbRflctLnGen(const CagdSrfStruct *Srf, const CagdVType ViewDir, const CagdPType LnPt,
                              const CagdVType LnDir)
{
    if (!ArgsOk(Srf, ViewDir, LnPt) || LnDir == nullptr || !NonZero(ViewDir) || !NonZero(LnDir) || !Prep(Srf))
        return nullptr;
    SrfOwn G = CrossFromPoint(Srf, LnPt, LnDir);
    return G != nullptr ? ReflectedDot(ViewDir, G.get()).release() : nullptr;
}

CagdSrfStruct *SymbRflctCircGen(const CagdSrfStruct *Srf, const CagdVType ViewDir, const CagdPType Cntr,
                                CagdRType Angle)
{
    if (!ArgsOk(Srf, ViewDir, Cntr) || !NonZero(ViewDir) || !Prep(Srf))
        return nullptr;
    /* W = Cntr - S. */
    SrfOwn W = AsE3(Srf);
    if (W == nullptr)
        return nullptr;
    const CagdRType Minus[3] = {-Cntr[0], -Cntr[1], -Cntr[2]};
    CagdSrfTransform(W.get(), Minus, -1.0);
    SrfOwn RW = ReflectedDot(ViewDir, W.get()), WW(SymbSrfDotProd(W.get(), W.get()));
    SrfOwn NN2(SymbSrfMult(Kept.NN.get(), Kept.NN.get()));
    const double c = std::cos(Angle * M_PI / 180.0);
    return ProdDiff(RW.get(), RW.get(), c * c * Dot(ViewDir, ViewDir), NN2.get(), WW.get());
}

void SymbHighlightLnFree(const CagdSrfStruct *Srf)
{
    Unprep(Srf);
}

void SymbRflctLnFree(const CagdSrfStruct *Srf)
{
    Unprep(Srf);
}

void SymbRflctCircFree(const CagdSrfStruct *Srf)
{
    Unprep(Srf);
}
