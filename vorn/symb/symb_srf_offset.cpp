/* Offsets of surfaces fitted to exact offset samples, the ruled walls that
 * close two offsets into a shell, and the smoothing of a mesh towards the
 * harmonic one of its boundary. */
#include <algorithm>
#include <cmath>
#include <vector>

#include "vorn/bsp_fit.h"
#include "vorn/bsp_lib.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_prim.h"
#include "vorn/cagd_records.h"
#include "vorn/lib_errors.h"
#include "vorn/symb_lib.h"

namespace {

constexpr int OffsetOrder = 4, OffsetMaxMesh = 400;

/* The exact offset of Srf at (u, v); false where no normal exists. */
bool OffsetPoint(const CagdSrfStruct *Srf, double u, double v, double Dist, double P[3])
{
    /* The normal comes in N[1..3]. */
    CagdRType N[4];
    if (!CagdSrfEvalE3(Srf, u, v, P) || CagdSrfNormalToData(Srf, u, v, true, N) == nullptr)
        return false;
    const double Len = std::sqrt(N[1] * N[1] + N[2] * N[2] + N[3] * N[3]);
    if (!(Len > 0.5))
        return false;
    for (int i = 0; i < 3; i++)
        P[i] += Dist * N[i + 1] / Len;
    return true;
}

/* A row of n points of three coordinates fitted by Length control points */
/* of Order on KV at Params; its control points into Out (3 per point).  */
bool FitRow(const std::vector<double> &Pts, const std::vector<double> &Params, const CagdRType *KV, int Length,
            int Order, std::vector<double> &Out)
{
    CagdCtlPtStruct *List = nullptr;
    for (size_t i = Params.size(); i-- > 0;) {
        CagdCtlPtStruct *P = CagdCtlPtNew(CAGD_PT_E3_TYPE);
        for (int c = 0; c < 3; c++)
            P->Coords[c + 1] = Pts[3 * i + c];
        P->Pnext = List;
        List = P;
    }
    CagdCrvStruct *Crv = BspCrvInterpolate(List, Params.data(), KV, Length, Order, false);
    CagdCtlPtFreeList(List);
    if (Crv == nullptr)
        return false;
    Out.resize(3 * static_cast<size_t>(Length));
    for (int i = 0; i < Length; i++)
        for (int c = 0; c < 3; c++)
            Out[3 * i + c] = Crv->Points[c + 1][i];
    CagdCrvFree(Crv);
    return true;
}

/* The fit's knots in one direction: the distinct knots of the input's  */
/* domain, where the offset may turn sharply, each of multiplicity       */
/* Order - 1 (C0), every span between them split into Sub spans; and the */
/* sample parameters, four to a span and the domain's end.               */
struct OffsetAxis {
    std::vector<double> KV, Params;
    int Length = 0;
};

OffsetAxis MakeAxis(const CagdSrfStruct *Srf, bool U, int Sub)
{
    double Dom[4];
    CagdSrfDomain(Srf, &Dom[0], &Dom[1], &Dom[2], &Dom[3]);
    const double t0 = U ? Dom[0] : Dom[2], t1 = U ? Dom[1] : Dom[3];
    std::vector<double> Breaks = {t0};
    if (Srf->GType == CAGD_SBSPLINE_TYPE) {
        const CagdRType *KV = U ? Srf->UKnotVector : Srf->VKnotVector;
        const int n = (U ? Srf->ULength : Srf->VLength) + (U ? Srf->UOrder : Srf->VOrder);
        for (int i = 0; i < n; i++)
            if (KV[i] > Breaks.back() + 1e-12 && KV[i] < t1 - 1e-12)
                Breaks.push_back(KV[i]);
    }
    Breaks.push_back(t1);
    OffsetAxis A;
    A.KV.assign(OffsetOrder, t0);
    for (size_t b = 0; b + 1 < Breaks.size(); b++) {
        const double a = Breaks[b], w = Breaks[b + 1] - a;
        for (int q = 0; q < Sub; q++) {
            if (q > 0)
                A.KV.push_back(a + w * q / Sub);
            for (int k = 0; k < 4; k++)
                A.Params.push_back(a + w * (q + k / 4.0) / Sub);
        }
        if (b + 2 < Breaks.size())
            A.KV.insert(A.KV.end(), OffsetOrder - 1, Breaks[b + 1]);
    }
    A.KV.insert(A.KV.end(), OffsetOrder, t1);
    A.Params.push_back(t1);
    A.Length = static_cast<int>(A.KV.size()) - OffsetOrder;
    return A;
}

/* The least-squares bicubic fit to the offset sampled on the axes' grid: */
/* a grid's least squares separates into row fits, then column fits of   */
/* the rows' control points.                                              */
CagdSrfStruct *FitOffset(const CagdSrfStruct *Srf, const OffsetAxis &Au, const OffsetAxis &Av, double Dist)
{
    const int mu = Au.Length, mv = Av.Length, nu = static_cast<int>(Au.Params.size()),
              nv = static_cast<int>(Av.Params.size());
    std::vector<double> Samples(3 * static_cast<size_t>(std::max(nu, nv)));
    /* Rows[j]: the control points of row j of the samples (fixed v).     */
    std::vector<std::vector<double>> Rows(nv);
    bool Ok = true;
    for (int j = 0; j < nv && Ok; j++) {
        for (int i = 0; i < nu && Ok; i++)
            Ok = OffsetPoint(Srf, Au.Params[i], Av.Params[j], Dist, &Samples[3 * i]);
        Samples.resize(3 * static_cast<size_t>(nu));
        Ok = Ok && FitRow(Samples, Au.Params, Au.KV.data(), mu, OffsetOrder, Rows[j]);
        Samples.resize(3 * static_cast<size_t>(std::max(nu, nv)));
    }
    CagdSrfStruct *Fit = Ok ? BspSrfNew(mu, mv, OffsetOrder, OffsetOrder, CAGD_PT_E3_TYPE) : nullptr;
    std::vector<double> Column, ColSamples(3 * static_cast<size_t>(nv));
    for (int i = 0; Fit != nullptr && i < mu; i++) {
        for (int j = 0; j < nv; j++)
            std::copy(&Rows[j][3 * i], &Rows[j][3 * i] + 3, &ColSamples[3 * j]);
        if (!FitRow(ColSamples, Av.Params, Av.KV.data(), mv, OffsetOrder, Column)) {
            CagdSrfFree(Fit);
            Fit = nullptr;
            break;
        }
        for (int j = 0; j < mv; j++)
            for (int c = 0; c < 3; c++)
                Fit->Points[c + 1][i + j * mu] = Column[3 * j + c];
    }
    if (Fit != nullptr) {
        std::copy(Au.KV.begin(), Au.KV.end(), Fit->UKnotVector);
        std::copy(Av.KV.begin(), Av.KV.end(), Fit->VKnotVector);
    }
    return Fit;
}

/* The largest distance of Fit from the exact offset on the samples and  */
/* half way between them; infinite where the offset has no point.        */
double OffsetError(const CagdSrfStruct *Srf, const CagdSrfStruct *Fit, const OffsetAxis &Au, const OffsetAxis &Av,
                   double Dist)
{
    auto Dense = [](const std::vector<double> &P) {
        std::vector<double> D;
        for (size_t i = 0; i + 1 < P.size(); i++) {
            D.push_back(P[i]);
            D.push_back((P[i] + P[i + 1]) * 0.5);
        }
        D.push_back(P.back());
        return D;
    };
    const std::vector<double> Us = Dense(Au.Params), Vs = Dense(Av.Params);
    double Worst = 0.0;
    for (double v : Vs)
        for (double u : Us) {
            double Exact[3], Got[3];
            if (!OffsetPoint(Srf, u, v, Dist, Exact) || !CagdSrfEvalE3(Fit, u, v, Got))
                return HUGE_VAL;
            Worst = std::max(Worst, std::hypot(Exact[0] - Got[0], Exact[1] - Got[1], Exact[2] - Got[2]));
        }
    return Worst;
}

bool OffsetInputOk(const CagdSrfStruct *Srf, CagdRType Tol)
{
    if (Srf == nullptr) {
        SymbFatalError(LIB_ERR_NULL_ARGUMENT);
        return false;
    }
    if (!(Tol > 0.0)) {
        SymbFatalError(LIB_ERR_PARAM_OUT_DOMAIN);
        return false;
    }
    const int n = CAGD_NUM_OF_PT_COORD(Srf->PType);
    if (n < 2 || n > 3) {
        SymbFatalError(LIB_ERR_WRONG_PT_TYPE);
        return false;
    }
    return true;
}

} // namespace

CagdSrfStruct *SymbSrfSubdivOffset(const CagdSrfStruct *Srf, CagdRType Dist, CagdRType Tol)
{
    if (!OffsetInputOk(Srf, Tol))
        return nullptr;
    for (int Sub = 1;; Sub *= 2) {
        const OffsetAxis Au = MakeAxis(Srf, true, Sub), Av = MakeAxis(Srf, false, Sub);
        if (Au.Length > OffsetMaxMesh || Av.Length > OffsetMaxMesh)
            break;
        CagdSrfStruct *Fit = FitOffset(Srf, Au, Av, Dist);
        if (Fit == nullptr)
            break;
        if (OffsetError(Srf, Fit, Au, Av, Dist) <= Tol)
            return Fit;
        CagdSrfFree(Fit);
    }
    SymbFatalError(LIB_ERR_NO_SOLUTION);
    return nullptr;
}

CagdSrfStruct *SymbSrfCloseParallelSrfs2Shell(const CagdSrfStruct *Srf1, const CagdSrfStruct *Srf2)
{
    if (Srf1 == nullptr || Srf2 == nullptr) {
        SymbFatalError(LIB_ERR_NULL_ARGUMENT);
        return nullptr;
    }
    double D1[4], D2[4];
    CagdSrfDomain(Srf1, &D1[0], &D1[1], &D1[2], &D1[3]);
    CagdSrfDomain(Srf2, &D2[0], &D2[1], &D2[2], &D2[3]);
    /* The boundaries v = VMin, u = UMax, v = VMax, u = UMin: the domain   */
    /* value of each (index into the domain) and the direction it fixes.   */
    const int Bound[4] = {2, 1, 3, 0};
    const CagdSrfDirType Dir[4] = {CAGD_CONST_V_DIR, CAGD_CONST_U_DIR, CAGD_CONST_V_DIR, CAGD_CONST_U_DIR};
    CagdSrfStruct *Walls = nullptr, **Tail = &Walls;
    for (int b = 0; b < 4; b++) {
        CagdCrvStruct *C1 = CagdCrvFromSrf(Srf1, D1[Bound[b]], Dir[b]),
                      *C2 = CagdCrvFromSrf(Srf2, D2[Bound[b]], Dir[b]);
        /* The first two boundaries run backwards, so that the walls go round */
        /* the domain clockwise and turn their sides as Srf1 does.            */
        if (b < 2 && C1 != nullptr && C2 != nullptr) {
            CagdCrvStruct *R1 = CagdCrvReverse(C1), *R2 = CagdCrvReverse(C2);
            CagdCrvFree(C1);
            CagdCrvFree(C2);
            C1 = R1;
            C2 = R2;
        }
        CagdSrfStruct *Wall = C1 != nullptr && C2 != nullptr ? CagdRuledSrf(C1, C2, 2, 2) : nullptr;
        CagdCrvFree(C1);
        CagdCrvFree(C2);
        if (Wall == nullptr) {
            CagdSrfFreeList(Walls);
            SymbFatalError(LIB_ERR_UNDEF_GEOM);
            return nullptr;
        }
        *Tail = Wall;
        Tail = &Wall->Pnext;
    }
    return Walls;
}

CagdSrfStruct *SymbSrfJacobianImprove(const CagdSrfStruct *Srf, CagdRType StepSize, int NumIters)
{
    if (Srf == nullptr || (Srf->GType != CAGD_SBSPLINE_TYPE && Srf->GType != CAGD_SBEZIER_TYPE)) {
        SymbFatalError(Srf == nullptr ? LIB_ERR_NULL_ARGUMENT : LIB_ERR_UNDEF_GEOM);
        return nullptr;
    }
    CagdSrfStruct *Out = CagdSrfCopy(Srf);
    if (Out == nullptr)
        return nullptr;
    const double Step = StepSize > 0.0 && StepSize <= 1.0 ? StepSize : 0.5;
    const int nu = Out->ULength, nv = Out->VLength;
    const int First = CAGD_IS_RATIONAL_PT(Out->PType) ? 0 : 1, Last = CAGD_NUM_OF_PT_COORD(Out->PType);
    std::vector<double> Prev;
    for (int Iter = 0; Iter < NumIters; Iter++)
        for (int c = First; c <= Last; c++) {
            CagdRType *P = Out->Points[c];
            Prev.assign(P, P + static_cast<size_t>(nu) * nv);
            for (int j = 1; j + 1 < nv; j++)
                for (int i = 1; i + 1 < nu; i++) {
                    const int At = i + j * nu;
                    const double Mean = (Prev[At - 1] + Prev[At + 1] + Prev[At - nu] + Prev[At + nu]) * 0.25;
                    P[At] = Prev[At] + Step * (Mean - Prev[At]);
                }
        }
    return Out;
}
