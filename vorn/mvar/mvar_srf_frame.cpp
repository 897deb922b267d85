/* Homogeneous polynomial forms of surfaces and curves and the differential
 * frame of a surface, for the constraints of the zero solvers. */
#include <algorithm>
#include <cmath>

#include "mvar/mvar_internal.h"
#include "mvar/mvar_srf_frame.h"
#include "vorn/cagd_records.h"
#include "vorn/lib_errors.h"

namespace vrn_mvar {

namespace {

/* The homogeneous form of a multivariate of dimension Dim promoted into */
/* directions Start .. Start + Dim - 1 of a NewDim-variate.              */
bool HomogOfOwnedMV(MVOwn MV, int NewDim, int Start, HomogFF &H)
{
    // A failed conversion by the callers arrives here as null.
    if (MV == nullptr)
        return false;
    const int n = CAGD_NUM_OF_PT_COORD(MV->PType);
    if (n < 1 || n > 3) {
        MvarFatalError(LIB_ERR_WRONG_PT_TYPE);
        return false;
    }
    if (CAGD_IS_RATIONAL_PT(MV->PType)) {
        const int m = NumPts(MV.get());
        // The forms built from H carry products of weights as factors. Positive weights keep the
        // signs of those forms, on which the inequality constraints depend.
        for (int i = 0; i < m; i++)
            if (!(MV->Points[0][i] > 0.0)) {
                MvarFatalError(LIB_ERR_RATIONAL_NO_SUPPORT);
                return false;
            }
    }
    // With open ends, the domain in each direction runs from the knot at Order - 1 to the knot at
    // Length, as read below.
    MVOwn Unit(OpenBspCopy(MV.get()));
    if (Unit == nullptr)
        return false;
    for (int d = 0; d < Unit->Dim; d++) {
        CagdRType *KV = Unit->KnotVectors[d];
        const int n = Unit->Lengths[d] + Unit->Orders[d];
        // Both ends are saved before the loop overwrites them. Order 4 and length 4 with knots 2 2
        // 2 2 4 4 4 4 give Lo = 2 and Hi = 4, and the knots become 0 0 0 0 1 1 1 1. The control
        // points stay as they are, but later derivatives are by the unit parameter.
        const double Lo = KV[Unit->Orders[d] - 1], Hi = KV[Unit->Lengths[d]];
        for (int i = 0; i < n; i++)
            KV[i] = (KV[i] - Lo) / (Hi - Lo);
    }
    // When the dimension already matches, Start plays no part.
    MVOwn P(Unit->Dim == NewDim ? MvarMVCopy(Unit.get()) : MvarPromoteMVToMV2(Unit.get(), NewDim, Start));
    if (P == nullptr)
        return false;
    ScalarSet S = SplitScalars(P.get());
    if (S[1] == nullptr)
        return false;
    H.X.clear();
    for (int c = 1; c <= n; c++)
        H.X.push_back(MVOwn(OpenBspCopy(S[c].get())));
    // Absent coordinates become zero fields in the space of X[0], so that the vector code can
    // count on three components.
    while (H.X.size() < 3)
        H.X.push_back(MVScale(H.X[0], 0.0));
    // A polynomial input gets the constant weight 1, so the formulas below need no separate case
    // for it.
    H.W = S[0] != nullptr ? MVOwn(OpenBspCopy(S[0].get())) : MVAddConst(MVScale(H.X[0], 0.0), 1.0);
    for (const MVOwn &c : H.X)
        if (c == nullptr)
            return false;
    return H.W != nullptr;
}

/* The frame of H, a surface in directions Start, Start + 1. */
bool FrameOfHomog(int Start, SrfFrame &Fr);

} // namespace

bool HomogOfMV(const MvarMVStruct *MV, int NewDim, int Start, HomogFF &H)
{
    if (MV == nullptr) {
        MvarFatalError(LIB_ERR_NULL_ARGUMENT);
        return false;
    }
    // The helper takes ownership of its argument, so the caller's multivariate is copied first.
    return HomogOfOwnedMV(MVOwn(MvarMVCopy(MV)), NewDim, Start, H);
}

bool HomogOfSrf(const CagdSrfStruct *Srf, int NewDim, int Start, HomogFF &H)
{
    if (Srf == nullptr) {
        MvarFatalError(LIB_ERR_NULL_ARGUMENT);
        return false;
    }
    return HomogOfOwnedMV(MVOwn(MvarCnvrtSrfToMV(Srf)), NewDim, Start, H);
}

bool HomogOfCrv(const CagdCrvStruct *Crv, int NewDim, int Start, HomogFF &H)
{
    if (Crv == nullptr) {
        MvarFatalError(LIB_ERR_NULL_ARGUMENT);
        return false;
    }
    return HomogOfOwnedMV(MVOwn(MvarCnvrtCrvToMV(Crv)), NewDim, Start, H);
}

MVVec VecDerive(const MVVec &V, int d)
{
    MVVec D;
    // A null component stays null in its place, keeping the vector's length; FrameOfHomog looks
    // for nulls at the end.
    for (const MVOwn &c : V)
        D.emplace_back(c != nullptr ? MvarMVDerive(c.get(), d) : nullptr);
    return D;
}

HomogFF HomogDerive(const HomogFF &H, int d)
{
    return {MVOwn(H.W != nullptr ? MvarMVDerive(H.W.get(), d) : nullptr), VecDerive(H.X, d)};
}

MVVec VecScale(const MVVec &A, double s)
{
    MVVec R;
    for (const MVOwn &c : A)
        R.push_back(MVScale(c, s));
    return R;
}

MVVec VecMultScalar(const MVVec &A, const MVOwn &s)
{
    MVVec R;
    for (const MVOwn &c : A)
        R.push_back(MVMult(c, s));
    return R;
}

MVVec VecAdd(const MVVec &A, const MVVec &B)
{
    MVVec R;
    // B needs at least as many components as A.
    for (size_t c = 0; c < A.size(); c++)
        R.push_back(MVAdd(A[c], B[c]));
    return R;
}

// By the quotient rule this is W squared times the derivative of X / W, so the direction is the
// true tangent's. With X = 6, W = 2, X' = 4 and W' = 1 it gives 8 - 6 = 2, and the derivative is 2
// / 4 = 0.5.
MVVec HomogTangent(const HomogFF &H, const HomogFF &Hd)
{
    MVVec T;
    for (int c = 0; c < 3; c++)
        T.push_back(MVSub(MVMult(Hd.X[c], H.W), MVMult(H.X[c], Hd.W)));
    return T;
}

// Points from H1 to H2, scaled by both weights. For 2 / 2 and 9 / 3 it gives 9 * 2 - 2 * 3 = 12,
// which is 6 times the difference 2.
MVVec HomogDiff(const HomogFF &H1, const HomogFF &H2)
{
    MVVec D;
    for (int c = 0; c < 3; c++)
        D.push_back(MVSub(MVMult(H2.X[c], H1.W), MVMult(H1.X[c], H2.W)));
    return D;
}

MVVec VecCross(const MVVec &A, const MVVec &B)
{
    MVVec C;
    // The indices run cyclically: c = 1 gives A[2] B[0] - A[0] B[2].
    for (int c = 0; c < 3; c++)
        C.push_back(MVSub(MVMult(A[(c + 1) % 3], B[(c + 2) % 3]), MVMult(A[(c + 2) % 3], B[(c + 1) % 3])));
    return C;
}

bool SrfFrameOf(const CagdSrfStruct *Srf, int NewDim, int Start, SrfFrame &Fr)
{
    // The homogeneous form must be filled first, as the frame is derived from it.
    return HomogOfSrf(Srf, NewDim, Start, Fr.H) && FrameOfHomog(Start, Fr);
}

bool SrfFrameOfMV(const MvarMVStruct *MV, int NewDim, int Start, SrfFrame &Fr)
{
    // A null passes this test and is reported by HomogOfMV.
    if (MV != nullptr && MV->Dim != 2) {
        MvarFatalError(LIB_ERR_WRONG_DIM);
        return false;
    }
    return HomogOfMV(MV, NewDim, Start, Fr.H) && FrameOfHomog(Start, Fr);
}

namespace {

bool FrameOfHomog(int Start, SrfFrame &Fr)
{
    Fr.Hu = HomogDerive(Fr.H, Start);
    Fr.Hv = HomogDerive(Fr.H, Start + 1);
    Fr.Tu = HomogTangent(Fr.H, Fr.Hu);
    Fr.Tv = HomogTangent(Fr.H, Fr.Hv);
    // Each tangent carries W squared, so N is W^4 times Su x Sv. It is not of unit length, and it
    // vanishes where the surface is singular.
    Fr.N = VecCross(Fr.Tu, Fr.Tv);
    Fr.E = MVDot(Fr.Tu, Fr.Tu);
    Fr.F = MVDot(Fr.Tu, Fr.Tv);
    Fr.G = MVDot(Fr.Tv, Fr.Tv);
    /* det(H, Hu, Hv, Hij) with rows (w, x, y, z). */
    const auto Second = [&](const HomogFF &Hij) {
        // With H = W (1, S), the multiples of earlier rows drop out and W^4 <Su x Sv, Sij>
        // remains. No division is needed, and the factor is the same as that of N.
        const HomogFF *Rows[4] = {&Fr.H, &Fr.Hu, &Fr.Hv, &Hij};
        std::vector<const MvarMVStruct *> M;
        for (const HomogFF *R : Rows) {
            M.push_back(R->W.get());
            for (const MVOwn &c : R->X)
                M.push_back(c.get());
        }
        // A derivative that failed earlier gives a null result here, which the final test turns
        // into false.
        for (const MvarMVStruct *m : M)
            if (m == nullptr)
                return MVOwn();
        return MVDeterminant(M, 4);
    };
    Fr.L = Second(HomogDerive(Fr.Hu, Start));
    Fr.M = Second(HomogDerive(Fr.Hu, Start + 1));
    Fr.NN = Second(HomogDerive(Fr.Hv, Start + 1));
    for (const MVOwn &c : Fr.N)
        if (c == nullptr)
            return false;
    return Fr.E != nullptr && Fr.F != nullptr && Fr.G != nullptr && Fr.L != nullptr && Fr.M != nullptr &&
           Fr.NN != nullptr;
}

} // namespace

MVOwn LinearCoord(int NewDim, int Dir, double Lo, double Hi)
{
    CagdCrvStruct *Lin = BspCrvNew(2, 2, CAGD_PT_E1_TYPE);
    if (Lin == nullptr)
        return nullptr;
    const CagdRType KV[4] = {0, 0, 1, 1};
    std::copy(KV, KV + 4, Lin->KnotVector);
    // These two coefficients give Lo + t (Hi - Lo) on the unit interval: 2 and 6 give 3 at t =
    // 0.25.
    Lin->Points[1][0] = Lo;
    Lin->Points[1][1] = Hi;
    MVOwn M(MvarCnvrtCrvToMV(Lin));
    CagdCrvFree(Lin);
    return MVOwn(M != nullptr ? MvarPromoteMVToMV2(M.get(), NewDim, Dir) : nullptr);
}

double MaxCoef(const MvarMVStruct *MV)
{
    double Max = 0.0;
    const int n = NumPts(MV);
    // Only Points[1] is read, so MV must be scalar. B-spline values stay within the range of their
    // coefficients, so the result bounds the field's size without always being reached.
    for (int i = 0; i < n; i++)
        Max = std::max(Max, std::fabs(MV->Points[1][i]));
    return Max;
}

MVOwn RegularPart(const SrfFrame &Fr, double Share)
{
    MVOwn N2 = MVDot(Fr.N, Fr.N);
    if (N2 == nullptr)
        return nullptr;
    // Positive only where the squared normal exceeds Share of its largest coefficient: with Share
    // 0.01 and a largest coefficient of 50, 0.5 is subtracted. A normal that is zero throughout
    // leaves no positive point.
    return MVAddConst(N2, -Share * MaxCoef(N2.get()));
}

MVOwn Normalized(const MVOwn &F)
{
    if (F == nullptr)
        return nullptr;
    const double Max = MaxCoef(F.get());
    // Coefficients 4, -8, 2 become 0.5, -1, 0.25, with signs kept. A zero field is copied instead,
    // which avoids dividing by 0 and still gives the caller an object of its own.
    return Max > 0.0 ? MVScale(F, 1.0 / Max) : MVOwn(MvarMVCopy(F.get()));
}

} // namespace vrn_mvar
