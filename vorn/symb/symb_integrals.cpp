/* Enclosed areas of planar curves, and volumes and moments of the volume
 * under a surface or inside a closed one: exact integrands, integrated
 * exactly where they are polynomial and by adaptive quadrature elsewhere. */
#include <cmath>

#include "symb/symb_crv_spans.h"
#include "symb/symb_poly.h"
#include "symb/symb_quad.h"
#include "vorn/cagd_lib.h"
#include "vorn/lib_errors.h"
#include "vorn/symb_lib.h"

using namespace vrn_symb;

namespace {

/* Whether every control point of Crv lies in one plane z = const (to a   */
/* relative 1e-10 of its size): then so does the curve.                   */
bool InPlaneZ(const CagdCrvStruct *Crv)
{
    const int n = Crv->Length;
    double Lo = HUGE_VAL, Hi = -HUGE_VAL, Size = 0.0;
    for (int i = 0; i < n; i++) {
        CagdRType E3[3];
        CagdCoerceToE3(E3, Crv->Points, i, Crv->PType);
        Lo = std::min(Lo, E3[2]);
        Hi = std::max(Hi, E3[2]);
        Size = std::max({Size, std::fabs(E3[0]), std::fabs(E3[1]), std::fabs(E3[2])});
    }
    return Hi - Lo <= 1e-10 * std::max(Size, 1.0);
}

/* Euclidean x^a y^b z^(c + 1) (Su x Sv)_z / (c + 1): the moment x^a y^b z^c */
/* of the volume under the surface, integrated over the heights already.   */
RVec MomentIntegrand(const RVec &S, double UW, double VW, const int Pow[3])
{
    const RVec N = VecCross(VecDeriv(S, 0, UW), VecDeriv(S, 1, VW));
    RVec r = VecCoord(N, 2);
    for (int c = 0; c < 3; c++)
        for (int k = 0; k < Pow[c] + (c == 2 ? 1 : 0); k++)
            r = VecProd(r, VecCoord(S, c));
    return VecScale(r, 1.0 / (Pow[2] + 1));
}

CagdSrfStruct *IntegrandSrf(const CagdSrfStruct *Srf, const SrfPieceOp &Op)
{
    return SrfMap({Srf},
                  [&](const std::vector<RVec> &In, double UW, double VW) { return Op({VecPad(In[0], 3)}, UW, VW); });
}

CagdSrfStruct *MomentSrf(const CagdSrfStruct *Srf, const int Pow[3])
{
    return IntegrandSrf(
        Srf, [&](const std::vector<RVec> &In, double UW, double VW) { return MomentIntegrand(In[0], UW, VW, Pow); });
}

CagdSrfStruct *Volume2Integrand(const CagdSrfStruct *Srf)
{
    return IntegrandSrf(Srf, [](const std::vector<RVec> &In, double UW, double VW) {
        const RVec &S = In[0];
        return VecScale(VecDot(S, VecCross(VecDeriv(S, 0, UW), VecDeriv(S, 1, VW))), 1.0 / 3.0);
    });
}

/* The double integral of a scalar surface from its domain's corner. */
CagdSrfStruct *Integrated(CagdSrfStruct *F)
{
    CagdSrfStruct *U = F != nullptr ? CagdSrfIntegrate(F, CAGD_CONST_U_DIR) : nullptr;
    CagdSrfStruct *UV = U != nullptr ? CagdSrfIntegrate(U, CAGD_CONST_V_DIR) : nullptr;
    CagdSrfFree(F);
    CagdSrfFree(U);
    return UV;
}

CagdSrfStruct *Finish(CagdSrfStruct *F, CagdBType Integrate)
{
    return Integrate ? Integrated(F) : F;
}

CagdRType Number(CagdSrfStruct *F)
{
    double Sum = 0.0;
    if (F != nullptr)
        SrfScalarIntegral(F, Sum);
    CagdSrfFree(F);
    return Sum;
}

/* The powers of x, y, z of a moment of axes 1 to 3 (0 for none); false */
/* after a report for another axis.                                       */
bool Powers(int Axis1, int Axis2, int Pow[3])
{
    Pow[0] = Pow[1] = Pow[2] = 0;
    for (int Axis : {Axis1, Axis2}) {
        if (Axis == 0)
            continue;
        if (Axis < 1 || Axis > 3) {
            SymbFatalError(LIB_ERR_DIR_NOT_VALID);
            return false;
        }
        Pow[Axis - 1]++;
    }
    return true;
}

CagdSrfStruct *MomentOf(const CagdSrfStruct *Srf, int Axis1, int Axis2, bool Second)
{
    int Pow[3];
    if ((Second && Axis2 == 0) || Axis1 == 0) {
        SymbFatalError(LIB_ERR_DIR_NOT_VALID);
        return nullptr;
    }
    return Powers(Axis1, Axis2, Pow) ? MomentSrf(Srf, Pow) : nullptr;
}

} // namespace

CagdCrvStruct *SymbCrvEnclosedArea(const CagdCrvStruct *Crv)
{
    CrvSpans Spans(Crv);
    if (!Spans.Ok())
        return nullptr;
    if (!InPlaneZ(Crv)) {
        SymbFatalError(LIB_ERR_WRONG_DIM);
        return nullptr;
    }
    CagdCrvStruct *F = CrvMap({Crv}, [](const std::vector<RVec> &In, double Width) {
        const RVec C = VecPad(In[0], 2), D = VecDeriv(C, 0, Width);
        const RVec Cross = VecSum(VecProd(VecCoord(C, 0), VecCoord(D, 1)), VecProd(VecCoord(C, 1), VecCoord(D, 0)), -1);
        return VecScale(Cross, 0.5);
    });
    if (F == nullptr || !CAGD_IS_RATIONAL_PT(F->PType)) {
        CagdCrvStruct *A = F != nullptr ? CagdCrvIntegrate(F) : nullptr;
        CagdCrvFree(F);
        return A;
    }
    CagdCrvFree(F);
    /* A rational integrand has no polynomial antiderivative: fit one. */
    double Size = 0.0;
    for (int i = 0; i < Crv->Length; i++) {
        CagdRType E3[3];
        CagdCoerceToE3(E3, Crv->Points, i, Crv->PType);
        Size = std::max({Size, std::fabs(E3[0]), std::fabs(E3[1])});
    }
    CagdCrvStruct *A = CumulativeCrv(
        [&](int Span, double t) {
            double P[3], D[3];
            Spans.Eval(Span, t, P, D);
            return 0.5 * (P[0] * D[1] - P[1] * D[0]);
        },
        Spans.Knots(), 4, 1e-12 * std::max(Size * Size, 1e-300));
    if (A == nullptr)
        SymbFatalError(LIB_ERR_NO_SOLUTION);
    return A;
}

CagdSrfStruct *SymbSrfVolume1Srf(const CagdSrfStruct *Srf, CagdBType Integrate)
{
    const int Pow[3] = {0, 0, 0};
    return Finish(MomentSrf(Srf, Pow), Integrate);
}

CagdRType SymbSrfVolume1(const CagdSrfStruct *Srf)
{
    return Number(SymbSrfVolume1Srf(Srf, false));
}

CagdSrfStruct *SymbSrfVolume2Srf(const CagdSrfStruct *Srf, CagdBType Integrate)
{
    return Finish(Volume2Integrand(Srf), Integrate);
}

CagdRType SymbSrfVolume2(const CagdSrfStruct *Srf)
{
    return Number(Volume2Integrand(Srf));
}

CagdSrfStruct *SymbSrfFirstMomentSrf(const CagdSrfStruct *Srf, int Axis, CagdBType Integrate)
{
    return Finish(MomentOf(Srf, Axis, 0, false), Integrate);
}

CagdRType SymbSrfFirstMoment(const CagdSrfStruct *Srf, int Axis)
{
    return Number(MomentOf(Srf, Axis, 0, false));
}

CagdSrfStruct *SymbSrfSecondMomentSrf(const CagdSrfStruct *Srf, int Axis1, int Axis2, CagdBType Integrate)
{
    return Finish(MomentOf(Srf, Axis1, Axis2, true), Integrate);
}

CagdRType SymbSrfSecondMoment(const CagdSrfStruct *Srf, int Axis1, int Axis2)
{
    return Number(MomentOf(Srf, Axis1, Axis2, true));
}
