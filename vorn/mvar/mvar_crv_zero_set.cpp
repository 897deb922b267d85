/* Zeros of one coordinate of a curve, with their multiplicities. */
#include <algorithm>
#include <cmath>

#include "mvar/mvar_internal.h"
#include "mvar/mvar_zero_apps.h"
#include "vorn/cagd_records.h"
#include "vorn/lib_errors.h"

namespace {

/* The largest |coefficient| of a scalar. */
double CoefScale(const MvarMVStruct *MV)
{
    // Index 1 holds the values, so MV must be a scalar; the derivatives passed in below are.
    const int n = vrn_mvar::NumPts(MV);
    double Max = 0.0;
    for (int i = 0; i < n; i++)
        Max = std::max(Max, std::fabs(MV->Points[1][i]));
    return Max;
}

} // namespace

// Returns a new list with one record per root: Pt[0] is the parameter, Pt[1] the multiplicity
// capped at MaxMult. A null result means either failure or no root.
CagdPtStruct *CagdCrvZeroSet(const CagdCrvStruct *Crv, int Axis, int MaxMult, CagdRType SubdivTol, CagdRType NumericTol)
{
    if (Crv == nullptr) {
        MvarFatalError(LIB_ERR_NULL_ARGUMENT);
        return nullptr;
    }
    // Axis counts from 1 because slot 0 of the split scalars is the weight.
    if (Axis < 1 || Axis > CAGD_NUM_OF_PT_COORD(Crv->PType) || MaxMult < 1) {
        MvarFatalError(LIB_ERR_PARAM_OUT_DOMAIN);
        return nullptr;
    }
    vrn_mvar::MVOwn MV(MvarCnvrtCrvToMV(Crv));
    if (MV == nullptr)
        return nullptr;
    vrn_mvar::ScalarSet S = vrn_mvar::SplitScalars(MV.get());
    /* Positive weights leave the numerator's zeros. */
    if (S[0] != nullptr)
        for (int i = 0; i < vrn_mvar::NumPts(S[0].get()); i++)
            if (!(S[0]->Points[1][i] > 0.0)) {
                MvarFatalError(LIB_ERR_RATIONAL_NO_SUPPORT);
                return nullptr;
            }
    const vrn_mvar::MVOwn &X = S[Axis];
    std::vector<vrn_mvar::Point> Roots;
    if (X == nullptr || !vrn_mvar::SolvePoints({X.get()}, {}, SubdivTol, NumericTol, Roots))
        return nullptr;
    /* A zero of multiplicity m leaves the derivatives below m at the size  */
    /* that the root's error, NumericTol^(1/m), allows.                     */
    std::vector<vrn_mvar::MVOwn> Ders;
    Ders.emplace_back(MvarMVCopy(X.get()));
    // A failed derivative ends the loop as the last, null entry, so the null test in the
    // multiplicity count below stops before the end of Ders.
    for (int k = 1; k < MaxMult && Ders.back() != nullptr; k++)
        Ders.emplace_back(MvarMVDerive(Ders.back().get(), 0));
    const double Small = std::sqrt(NumericTol);
    CagdPtStruct *Head = nullptr, **Tail = &Head;
    for (const vrn_mvar::Point &t : Roots) {
        int m = 1;
        while (m < MaxMult && Ders[m] != nullptr) {
            CagdRType R[CAGD_MAX_PT_SIZE];
            MvarMVEvalToData(Ders[m].get(), t.data(), R);
            // The bound is absolute for coefficients up to 1 and grows with larger ones. With
            // NumericTol 1e-10, Small is 1e-5. For (t - 0.5)^2 and MaxMult 3, the first derivative
            // vanishes at 0.5 and m becomes 2; the second is 2, so the count stops there.
            if (std::fabs(R[1]) > Small * std::max(1.0, CoefScale(Ders[m].get())))
                break;
            m++;
        }
        *Tail = CagdPtNew();
        (*Tail)->Pt[0] = t[0];
        (*Tail)->Pt[1] = m;
        (*Tail)->Pt[2] = 0.0;
        Tail = &(*Tail)->Pnext;
    }
    return Head;
}
