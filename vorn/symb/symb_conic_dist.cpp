/* The conic distance field of two planar curves: the curves, their normals
 * and the vector between them lifted to surfaces over the product of the
 * two domains, and the field made of their determinants and products. */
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
struct CrvFree {
    void operator()(CagdCrvStruct *C) const { CagdCrvFree(C); }
};
using CrvOwn = std::unique_ptr<CagdCrvStruct, CrvFree>;

/* The homogeneous numerators x, y and the weight w (1 for a polynomial  */
/* curve) of a planar curve, with their derivatives, as E1 B-splines.     */
struct Scalars {
    CrvOwn w, x, y, dw, dx, dy;
};

CrvOwn ConstLike(const CagdCrvStruct *Crv, double Value)
{
    CrvOwn C(CagdCrvCopy(Crv));
    for (int i = 0; i < C->Length; i++)
        C->Points[1][i] = Value;
    return C;
}

bool SplitCurve(const CagdCrvStruct *Crv, Scalars &Out)
{
    CrvOwn B(Crv->GType == CAGD_CBSPLINE_TYPE ? CagdCrvCopy(Crv) : CagdCnvrtBzr2BspCrv(Crv));
    if (B == nullptr || CAGD_NUM_OF_PT_COORD(B->PType) < 2)
        return false;
    CagdCrvStruct *W = nullptr, *X = nullptr, *Y = nullptr, *Z = nullptr;
    SymbCrvSplitScalar(B.get(), &W, &X, &Y, &Z);
    CagdCrvFree(Z);
    Out.w = CrvOwn(W);
    Out.x = CrvOwn(X);
    Out.y = CrvOwn(Y);
    if (Out.x == nullptr || Out.y == nullptr)
        return false;
    if (Out.w == nullptr)
        Out.w = ConstLike(Out.x.get(), 1.0);
    Out.dw = CrvOwn(CagdCrvDerive(Out.w.get()));
    Out.dx = CrvOwn(CagdCrvDerive(Out.x.get()));
    Out.dy = CrvOwn(CagdCrvDerive(Out.y.get()));
    return Out.dw != nullptr && Out.dx != nullptr && Out.dy != nullptr;
}

/* The curve as a surface over the product of the domains, constant along */
/* the other direction, whose domain becomes [Lo, Hi].                     */
SrfOwn Lift(const CagdCrvStruct *Crv, CagdSrfDirType Dir, double Lo, double Hi)
{
    SrfOwn S(CagdCnvrtCrvToSrf(Crv, Dir));
    if (S == nullptr)
        return nullptr;
    /* The other direction is linear over [0, 1]: knots 0 0 1 1. */
    CagdRType *KV = Dir == CAGD_CONST_U_DIR ? S->VKnotVector : S->UKnotVector;
    KV[0] = KV[1] = Lo;
    KV[2] = KV[3] = Hi;
    return S;
}

/* Scalar surfaces; any NULL operand gives NULL. */
SrfOwn Mul(const SrfOwn &a, const SrfOwn &b)
{
    return SrfOwn(a != nullptr && b != nullptr ? SymbSrfMult(a.get(), b.get()) : nullptr);
}
SrfOwn Sub(const SrfOwn &a, const SrfOwn &b)
{
    return SrfOwn(a != nullptr && b != nullptr ? SymbSrfSub(a.get(), b.get()) : nullptr);
}
SrfOwn Add(const SrfOwn &a, const SrfOwn &b)
{
    return SrfOwn(a != nullptr && b != nullptr ? SymbSrfAdd(a.get(), b.get()) : nullptr);
}
/* a_x b_y - a_y b_x. */
SrfOwn Det(const SrfOwn &ax, const SrfOwn &ay, const SrfOwn &bx, const SrfOwn &by)
{
    return Sub(Mul(ax, by), Mul(ay, bx));
}

/* One curve's numerators and its homogeneous normal m = (-(w y' - w' y), */
/* w x' - w' x) = w^2 (-y', x') lifted along Dir.                          */
struct Lifted {
    SrfOwn w, x, y, mx, my;
};

bool LiftCurve(const Scalars &C, CagdSrfDirType Dir, double Lo, double Hi, Lifted &Out)
{
    SrfOwn w = Lift(C.w.get(), Dir, Lo, Hi), x = Lift(C.x.get(), Dir, Lo, Hi), y = Lift(C.y.get(), Dir, Lo, Hi);
    SrfOwn dw = Lift(C.dw.get(), Dir, Lo, Hi), dx = Lift(C.dx.get(), Dir, Lo, Hi), dy = Lift(C.dy.get(), Dir, Lo, Hi);
    SrfOwn mx = Sub(Mul(dw, y), Mul(w, dy)), my = Sub(Mul(w, dx), Mul(dw, x));
    Out = {std::move(w), std::move(x), std::move(y), std::move(mx), std::move(my)};
    return Out.w != nullptr && Out.x != nullptr && Out.y != nullptr && Out.mx != nullptr && Out.my != nullptr;
}

} // namespace

/* With P = X / w and n = m / w^2 for both curves and W = P2 - P1 =       */
/* Wh / (w1 w2), Wh = w1 X2 - w2 X1, the field times (w1 w2)^12 (positive) */
/* is (Ah + Bh - Dist^2 det(m1, m2)^2 w1^2 w2^2)^2 - 4 Ah Bh with          */
/* Ah = det(Wh, m2)^2 |m1|^2 and Bh = det(Wh, m1)^2 |m2|^2: polynomial.    */
CagdSrfStruct *SymbConicDistCrvCrv(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2, CagdRType Dist)
{
    if (Crv1 == nullptr || Crv2 == nullptr) {
        SymbFatalError(LIB_ERR_NULL_ARGUMENT);
        return nullptr;
    }
    if (!(Dist > 0.0)) {
        SymbFatalError(LIB_ERR_DEGENERATE);
        return nullptr;
    }
    Scalars S1, S2;
    if (!SplitCurve(Crv1, S1) || !SplitCurve(Crv2, S2)) {
        SymbFatalError(LIB_ERR_WRONG_PT_TYPE);
        return nullptr;
    }
    CagdRType T1a, T1b, T2a, T2b;
    CagdCrvDomain(S1.x.get(), &T1a, &T1b);
    CagdCrvDomain(S2.x.get(), &T2a, &T2b);
    Lifted L1, L2;
    if (!LiftCurve(S1, CAGD_CONST_U_DIR, T2a, T2b, L1) || !LiftCurve(S2, CAGD_CONST_V_DIR, T1a, T1b, L2))
        return nullptr;
    SrfOwn Wx = Sub(Mul(L1.w, L2.x), Mul(L2.w, L1.x)), Wy = Sub(Mul(L1.w, L2.y), Mul(L2.w, L1.y));
    SrfOwn Wm2 = Det(Wx, Wy, L2.mx, L2.my), Wm1 = Det(Wx, Wy, L1.mx, L1.my);
    SrfOwn m1m1 = Add(Mul(L1.mx, L1.mx), Mul(L1.my, L1.my)), m2m2 = Add(Mul(L2.mx, L2.mx), Mul(L2.my, L2.my));
    SrfOwn A = Mul(Mul(Wm2, Wm2), m1m1), B = Mul(Mul(Wm1, Wm1), m2m2);
    SrfOwn Dw = Mul(Det(L1.mx, L1.my, L2.mx, L2.my), Mul(L1.w, L2.w));
    SrfOwn DD = Mul(Dw, Dw);
    if (DD == nullptr)
        return nullptr;
    CagdSrfTransform(DD.get(), nullptr, Dist * Dist);
    SrfOwn S = Sub(Add(A, B), DD), AB4 = Mul(A, B);
    if (AB4 == nullptr)
        return nullptr;
    CagdSrfTransform(AB4.get(), nullptr, 4.0);
    return Sub(Mul(S, S), AB4).release();
}
