/* The Boolean sum of a closed loop of boundary curves: the loop is
 * oriented, cut or merged into four sides, and the sides become the
 * Coons patch's boundaries. */
#include <algorithm>
#include <cmath>
#include <vector>

#include "vorn/cagd_lib.h"
#include "vorn/cagd_prim.h"
#include "vorn/cagd_records.h"
#include "vorn/lib_errors.h"

namespace {

/* Samples of a side for its length and its arc-length middle. */
const int LEN_SAMPLES = 256;

double Dist(const CagdRType *a, const CagdRType *b)
{
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

void SideEndPt(const CagdCrvStruct *Crv, bool End, CagdRType E3[3])
{
    CagdRType t0, t1;
    CagdCrvDomain(Crv, &t0, &t1);
    CagdCrvEvalE3(Crv, End ? t1 : t0, E3);
}

double Speed(const CagdCrvStruct *Crv, double t)
{
    CagdRType D[2][3];
    CagdCrvEvalDerivsE3(Crv, t, 1, D);
    return std::sqrt(D[1][0] * D[1][0] + D[1][1] * D[1][1] + D[1][2] * D[1][2]);
}

/* Arc length over [a, b] by five-point Gauss-Legendre quadrature. */
double ArcLength(const CagdCrvStruct *Crv, double a, double b)
{
    static const double X[5] = {-0.9061798459386640, -0.5384693101056831, 0.0, 0.5384693101056831, 0.9061798459386640},
                        W[5] = {0.2369268850561891, 0.4786286704993665, 0.5688888888888889, 0.4786286704993665,
                                0.2369268850561891};
    double Sum = 0.0;
    for (int k = 0; k < 5; k++)
        Sum += W[k] * Speed(Crv, (a + b) / 2 + (b - a) / 2 * X[k]);
    return Sum * (b - a) / 2;
}

/* Cumulative arc lengths at LEN_SAMPLES + 1 even parameters. */
std::vector<double> CumulativeLength(const CagdCrvStruct *Crv)
{
    CagdRType t0, t1;
    CagdCrvDomain(Crv, &t0, &t1);
    std::vector<double> L(LEN_SAMPLES + 1, 0.0);
    for (int i = 1; i <= LEN_SAMPLES; i++)
        L[i] = L[i - 1] + ArcLength(Crv, t0 + (t1 - t0) * (i - 1) / LEN_SAMPLES, t0 + (t1 - t0) * i / LEN_SAMPLES);
    return L;
}

double Length(const CagdCrvStruct *Crv)
{
    return CumulativeLength(Crv).back();
}

/* The parameter of the middle of Crv: by parameter, or by arc length (the */
/* sample interval holding half the length, then Newton steps on s(t)).   */
double Middle(const CagdCrvStruct *Crv, bool ByArcLen)
{
    CagdRType t0, t1;
    CagdCrvDomain(Crv, &t0, &t1);
    if (!ByArcLen)
        return (t0 + t1) / 2;
    const std::vector<double> L = CumulativeLength(Crv);
    const double Half = L.back() / 2;
    const int i = std::max(1, static_cast<int>(std::lower_bound(L.begin(), L.end(), Half) - L.begin()));
    const double a = t0 + (t1 - t0) * (i - 1) / LEN_SAMPLES, b = t0 + (t1 - t0) * i / LEN_SAMPLES;
    double t = L[i] > L[i - 1] ? a + (b - a) * (Half - L[i - 1]) / (L[i] - L[i - 1]) : (a + b) / 2;
    for (int Step = 0; Step < 4; Step++) {
        const double v = Speed(Crv, t);
        if (!(v > 0.0))
            break;
        t = std::min(std::max(t - (L[i - 1] + ArcLength(Crv, a, t) - Half) / v, a), b);
    }
    const double Margin = 1e-9 * (t1 - t0);
    return std::min(std::max(t, t0 + Margin), t1 - Margin);
}

void FreeAll(std::vector<CagdCrvStruct *> &Crvs)
{
    for (CagdCrvStruct *c : Crvs)
        CagdCrvFree(c);
    Crvs.clear();
}

/* Copies of the chain, each reversed where needed so that it starts where  */
/* its predecessor ends; false (reported) when the loop does not close.     */
bool OrientLoop(const CagdCrvStruct *Crvs, std::vector<CagdCrvStruct *> &Sides)
{
    CagdBBoxStruct Box;
    CagdCrvListBBox(Crvs, &Box);
    const double Tol = 1e-6 * (1.0 + Dist(Box.Min, Box.Max));
    for (const CagdCrvStruct *c = Crvs; c != nullptr; c = c->Pnext) {
        CagdCrvStruct *Copy = CagdCrvCopy(c);
        Copy->Pnext = nullptr;
        Sides.push_back(Copy);
    }
    for (size_t i = 1; i < Sides.size(); i++) {
        CagdRType Prev[3], S[3], E[3];
        SideEndPt(Sides[i - 1], true, Prev);
        SideEndPt(Sides[i], false, S);
        SideEndPt(Sides[i], true, E);
        if (i == 1 && Dist(Prev, S) > Tol && Dist(Prev, E) > Tol) {
            /* The first curve may itself run against the loop. */
            SideEndPt(Sides[0], false, Prev);
            if (Dist(Prev, S) <= Tol || Dist(Prev, E) <= Tol) {
                CagdCrvStruct *Rev = CagdCrvReverse(Sides[0]);
                CagdCrvFree(Sides[0]);
                Sides[0] = Rev;
            }
        }
        if (Dist(Prev, S) > Tol && Dist(Prev, E) <= Tol) {
            CagdCrvStruct *Rev = CagdCrvReverse(Sides[i]);
            CagdCrvFree(Sides[i]);
            Sides[i] = Rev;
        }
    }
    bool Closed = !Sides.empty();
    for (size_t i = 0; i < Sides.size() && Closed; i++) {
        CagdRType E[3], S[3];
        SideEndPt(Sides[i], true, E);
        SideEndPt(Sides[(i + 1) % Sides.size()], false, S);
        Closed = Dist(E, S) <= Tol;
    }
    if (!Closed) {
        CagdFatalError(CAGD_ERR_PT_OR_LEN_MISMATCH);
        FreeAll(Sides);
    }
    return Closed;
}

} // namespace

CagdSrfStruct *CagdSrfFromNBndryCrvs(const CagdCrvStruct *Crvs, CagdBType ArcLenSplit)
{
    if (Crvs == nullptr) {
        CagdFatalError(VORN_ERR_NULL_ARGUMENT);
        return nullptr;
    }
    std::vector<CagdCrvStruct *> Sides;
    if (!OrientLoop(Crvs, Sides))
        return nullptr;
    while (Sides.size() < 4) {
        size_t Longest = 0;
        double Best = -1.0;
        for (size_t i = 0; i < Sides.size(); i++)
            if (const double l = Length(Sides[i]); l > Best) {
                Best = l;
                Longest = i;
            }
        CagdCrvStruct *Halves = CagdCrvSubdivAtParam(Sides[Longest], Middle(Sides[Longest], ArcLenSplit));
        if (Halves == nullptr) {
            FreeAll(Sides);
            return nullptr;
        }
        CagdCrvStruct *Second = Halves->Pnext;
        Halves->Pnext = nullptr;
        CagdCrvFree(Sides[Longest]);
        Sides[Longest] = Halves;
        Sides.insert(Sides.begin() + Longest + 1, Second);
    }
    while (Sides.size() > 4) {
        size_t Least = 0;
        double Best = 1e300;
        for (size_t i = 0; i < Sides.size(); i++)
            if (const double l = Length(Sides[i]) + Length(Sides[(i + 1) % Sides.size()]); l < Best) {
                Best = l;
                Least = i;
            }
        const size_t Next = (Least + 1) % Sides.size();
        CagdCrvStruct *Merged = CagdMergeCrvCrv(Sides[Least], Sides[Next], 0);
        if (Merged == nullptr) {
            FreeAll(Sides);
            return nullptr;
        }
        CagdCrvFree(Sides[Least]);
        CagdCrvFree(Sides[Next]);
        Sides[Least] = Merged;
        Sides.erase(Sides.begin() + Next);
    }
    /* The loop runs along the bottom, up the right, back along the top and */
    /* down the left: the top and the left run against their directions.   */
    CagdCrvStruct *Top = CagdCrvReverse(Sides[2]), *Left = CagdCrvReverse(Sides[3]);
    CagdSrfStruct *Srf = Top != nullptr && Left != nullptr ? CagdBoolSumSrf(Left, Sides[1], Top, Sides[0]) : nullptr;
    CagdCrvFree(Top);
    CagdCrvFree(Left);
    FreeAll(Sides);
    return Srf;
}
