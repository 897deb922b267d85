/* Poles of rational curves: the zeros of the weight, and the curve cut into
 * stretches that keep away from them. */
#include <algorithm>
#include <cmath>
#include <vector>

#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/lib_errors.h"
#include "vorn/symb_lib.h"

namespace {

double Weight(const CagdCrvStruct *Crv, double t)
{
    CagdRType R[CAGD_MAX_PT_SIZE];
    CagdCrvEvalToData(Crv, t, R);
    return R[0];
}

double Reach(const CagdCrvStruct *Crv, double t)
{
    CagdRType E3[3];
    CagdCrvEvalE3(Crv, t, E3);
    return std::hypot(E3[0], E3[1], E3[2]);
}

/* From Inner (within MaxSize) toward the pole at Pole: the last parameter */
/* found within MaxSize by bisection.                                     */
double CutBack(const CagdCrvStruct *Crv, double Inner, double Pole, double MaxSize)
{
    double In = Inner, Out = Pole;
    for (int i = 0; i < 200 && In != Out; i++) {
        const double m = 0.5 * (In + Out);
        if (m == In || m == Out)
            break;
        const double r = Reach(Crv, m);
        (std::isfinite(r) && r <= MaxSize ? In : Out) = m;
    }
    return In;
}

/* The region refined until its weights share one sign, made positive;    */
/* NULL when 20 halvings of every span do not settle them.                 */
CagdCrvStruct *OneSigned(CagdCrvStruct *C)
{
    for (int Round = 0; C != nullptr && CagdPointsHasPoles(C->Points, C->Length) && Round < 20; Round++) {
        CagdCrvStruct *Bsp = C->GType == CAGD_CBSPLINE_TYPE ? C : CagdCnvrtBzr2BspCrv(C);
        if (Bsp != C)
            CagdCrvFree(C);
        std::vector<double> Mid;
        for (int i = Bsp->Order - 1; i < Bsp->Length; i++)
            if (Bsp->KnotVector[i + 1] > Bsp->KnotVector[i])
                Mid.push_back(0.5 * (Bsp->KnotVector[i] + Bsp->KnotVector[i + 1]));
        C = CagdCrvRefineAtParams(Bsp, false, Mid.data(), static_cast<int>(Mid.size()));
        CagdCrvFree(Bsp);
    }
    if (C == nullptr || CagdPointsHasPoles(C->Points, C->Length)) {
        CagdCrvFree(C);
        return nullptr;
    }
    if (C->Points[0][0] < 0.0)
        for (int c = 0; c <= CAGD_NUM_OF_PT_COORD(C->PType); c++)
            for (int i = 0; i < C->Length; i++)
                C->Points[c][i] = -C->Points[c][i];
    return C;
}

} // namespace

CagdPtStruct *SymbSplitRationalCrvsPoles(const CagdCrvStruct *Crv, CagdRType Eps)
{
    if (Crv == nullptr || !(Eps > 0.0)) {
        SymbFatalError(Crv == nullptr ? LIB_ERR_NULL_ARGUMENT : LIB_ERR_PARAM_OUT_DOMAIN);
        return nullptr;
    }
    if (!CAGD_IS_RATIONAL_PT(Crv->PType)) {
        SymbFatalError(LIB_ERR_WRONG_PT_TYPE);
        return nullptr;
    }
    CagdCrvStruct *W, *X, *Y, *Z;
    SymbCrvSplitScalar(Crv, &W, &X, &Y, &Z);
    CagdPtStruct *Zeros = W != nullptr ? SymbCrvZeroSet(W, 1, Eps, true) : nullptr;
    CagdCrvFree(W);
    CagdCrvFree(X);
    CagdCrvFree(Y);
    CagdCrvFree(Z);
    return Zeros;
}

CagdCrvStruct *SymbCrvSplitPoleParams(const CagdCrvStruct *Crv, CagdRType Eps, CagdRType MaxSize)
{
    if (!(MaxSize > 0.0)) {
        SymbFatalError(LIB_ERR_PARAM_OUT_DOMAIN);
        return nullptr;
    }
    CagdPtStruct *Zeros = SymbSplitRationalCrvsPoles(Crv, Eps);
    if (Zeros == nullptr && !CAGD_IS_RATIONAL_PT(Crv != nullptr ? Crv->PType : CAGD_PT_E1_TYPE))
        return nullptr;
    CagdRType t0, t1;
    CagdCrvDomain(Crv, &t0, &t1);
    /* Cut points: the domain's ends and the poles between; an end is a   */
    /* pole where the weight vanishes there.                              */
    double Scale = 0.0;
    for (int i = 0; i < Crv->Length; i++)
        Scale = std::max(Scale, std::fabs(Crv->Points[0][i]));
    std::vector<double> Cuts = {t0};
    std::vector<bool> Pole = {std::fabs(Weight(Crv, t0)) <= 1e-14 * Scale};
    for (const CagdPtStruct *z = Zeros; z != nullptr; z = z->Pnext)
        if (z->Pt[0] > t0 + Eps && z->Pt[0] < t1 - Eps) {
            Cuts.push_back(z->Pt[0]);
            Pole.push_back(true);
        }
    CagdPtFreeList(Zeros);
    Cuts.push_back(t1);
    Pole.push_back(std::fabs(Weight(Crv, t1)) <= 1e-14 * Scale);
    /* Regions of a B-spline keep the curve's parameters. */
    CagdCrvStruct *Bsp = CagdCnvrtBzr2BspCrv(Crv), *Head = nullptr, **Tail = &Head;
    for (size_t i = 0; Bsp != nullptr && i + 1 < Cuts.size(); i++) {
        double a = Cuts[i], b = Cuts[i + 1];
        const double m = 0.5 * (a + b);
        if (!(Reach(Crv, m) <= MaxSize))
            continue; /* Beyond reach all along its middle. */
        if (Pole[i])
            a = CutBack(Crv, m, a, MaxSize);
        if (Pole[i + 1])
            b = CutBack(Crv, m, b, MaxSize);
        CagdCrvStruct *Piece = OneSigned(CagdCrvRegionFromCrv(Bsp, a, b));
        if (Piece != nullptr) {
            *Tail = Piece;
            Tail = &Piece->Pnext;
        }
    }
    CagdCrvFree(Bsp);
    return Head;
}
