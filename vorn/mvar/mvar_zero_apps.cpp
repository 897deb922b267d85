/* Algebra and solves shared by the applications of the zero solvers. */
#include <algorithm>

#include "mvar/mvar_internal.h"
#include "mvar/mvar_zero_apps.h"
#include "vorn/lib_errors.h"

namespace vrn_mvar {

// Builds scalar multivariates by exact algebra and passes systems of them to the solver of
// isolated zeros. PromotedCoords and BoxCoord put geometry and box positions into one shared space
// of unknowns, the arithmetic helpers combine them into equations, and SolvePoints returns the
// roots, which PtsOf can link into a chain. A failed step travels on as a null owner through the
// sums and products, so a caller may test the finished equation instead of each step.
ScalarSet SplitScalars(const MvarMVStruct *MV)
{
    // Slots that the split does not fill stay null, and PromotedCoords takes the first null
    // coordinate as the end of the list.
    MvarMVStruct *Raw[MVAR_MAX_SCALARS] = {nullptr};
    MvarMVSplitScalar(MV, Raw);
    ScalarSet S;
    for (int i = 0; i < MVAR_MAX_SCALARS; i++)
        S[i].reset(Raw[i]);
    return S;
}

MVOwn MVAdd(const MVOwn &A, const MVOwn &B)
{
    return MVOwn(A != nullptr && B != nullptr ? MvarMVAdd(A.get(), B.get()) : nullptr);
}

MVOwn MVSub(const MVOwn &A, const MVOwn &B)
{
    return MVOwn(A != nullptr && B != nullptr ? MvarMVSub(A.get(), B.get()) : nullptr);
}

MVOwn MVMult(const MVOwn &A, const MVOwn &B)
{
    return MVOwn(A != nullptr && B != nullptr ? MvarMVMult(A.get(), B.get()) : nullptr);
}

MVOwn MVScale(const MVOwn &A, double s)
{
    if (A == nullptr)
        return nullptr;
    MVOwn R(MvarMVCopy(A.get()));
    // Only coordinates are scaled: multiplying the weights in Points[0] as well would cancel s in
    // a rational record.
    const int n = NumPts(R.get());
    for (int c = 1; c <= CAGD_NUM_OF_PT_COORD(R->PType); c++)
        for (int i = 0; i < n; i++)
            R->Points[c][i] *= s;
    return R;
}

MVOwn MVAddConst(const MVOwn &A, double c)
{
    if (A == nullptr)
        return nullptr;
    /* B-spline and Bezier bases sum to one; the power basis does not. */
    MVOwn R(A->GType == MVAR_POWER_TYPE ? MvarCnvrtPwr2BzrMV(A.get()) : MvarMVCopy(A.get()));
    if (R == nullptr)
        return nullptr;
    const int n = NumPts(R.get());
    // A rational value is x / w, so c is added as c * w: with x = 6, w = 2 and c = 1 the value
    // goes from 3 to 8 / 2 = 4.
    for (int i = 0; i < n; i++)
        R->Points[1][i] += CAGD_IS_RATIONAL_PT(R->PType) ? c * R->Points[0][i] : c;
    return R;
}

MVOwn MVDot(const std::vector<MVOwn> &A, const std::vector<MVOwn> &B)
{
    MVOwn Sum;
    // Empty lists give null, since no term ever starts the sum; extra entries of the longer list
    // are ignored.
    for (size_t c = 0; c < A.size() && c < B.size(); c++) {
        MVOwn Term = MVMult(A[c], B[c]);
        Sum = Sum == nullptr ? std::move(Term) : MVAdd(Sum, Term);
        if (Sum == nullptr)
            return nullptr;
    }
    return Sum;
}

MVOwn MVDeterminant(const std::vector<const MvarMVStruct *> &M, int n)
{
    if (n == 1)
        return MVOwn(MvarMVCopy(M[0]));
    /* Cofactors along the first row: n is at most four here. */
    MVOwn Det;
    for (int c = 0; c < n; c++) {
        // The minor drops row 0 and column c and stays row-major: for n = 3 and c = 1 it takes
        // entries 3, 5, 6 and 8 of M.
        std::vector<const MvarMVStruct *> Minor;
        for (int r = 1; r < n; r++)
            for (int k = 0; k < n; k++)
                if (k != c)
                    Minor.push_back(M[r * n + k]);
        MVOwn Term = MVMult(MVOwn(MvarMVCopy(M[c])), MVDeterminant(Minor, n - 1));
        if (Term == nullptr)
            return nullptr;
        Det = Det == nullptr ? std::move(Term) : (c % 2 == 0 ? MVAdd(Det, Term) : MVSub(Det, Term));
        if (Det == nullptr)
            return nullptr;
    }
    return Det;
}

std::vector<MVOwn> PromotedCoords(const MvarMVStruct *MV, int NewDim, int Start)
{
    std::vector<MVOwn> Coords;
    // With equal dimensions there is no room to shift, so Start plays no part. An empty list tells
    // the caller that promotion failed.
    MVOwn P(MV->Dim == NewDim ? MvarMVCopy(MV) : MvarPromoteMVToMV2(MV, NewDim, Start));
    if (P == nullptr)
        return Coords;
    ScalarSet S = SplitScalars(P.get());
    for (int c = 1; c < MVAR_MAX_SCALARS && S[c] != nullptr; c++)
        Coords.push_back(std::move(S[c]));
    return Coords;
}

bool SolvePoints(const std::vector<const MvarMVStruct *> &MVs, const std::vector<MvarConstraintType> &Types,
                 double SubdivTol, double NumTol, std::vector<Point> &Roots)
{
    // Types, when given, needs an entry for each of MVs, as it is read by the same index. The step
    // of 0.0 passes the problem check and Freedom 0 below asks for isolated zeros.
    const MvarZeroPrblmStruct P{
        MVs.data(), static_cast<int>(MVs.size()), Types.empty() ? nullptr : Types.data(), SubdivTol, NumTol, 0.0};
    Roots.clear();
    ZeroInput In;
    if (!ReadZeroProblem(&P, 0, In))
        return false;
    bool Stopped = false;
    Roots = SolveZeros0D(In, &Stopped);
    // Hitting a limit is reported but still counts as success, so Roots may be incomplete when
    // true is returned.
    if (Stopped)
        VornFatalErrorPrintf("Zero solver: stopped after %d boxes or %d halvings; the zeros found so far are "
                             "returned (raise the subdivision tolerance).\n",
                             MVAR_ZERO_MAX_BOXES, MVAR_ZERO_MAX_DEPTH);
    return true;
}

MVOwn BoxCoord(int Dim, int Axis, double Min, double Max)
{
    // Two Bezier coefficients make the linear map: Min = 2 and Max = 6 give 3 at s = 0.25. The
    // unknown thus runs over [0, 1], and a solver's root must be mapped back to the box by the
    // same formula.
    const int Len = 2;
    MVOwn Lin(MvarMVNew(1, MVAR_BEZIER_TYPE, CAGD_PT_E1_TYPE, &Len));
    Lin->Points[1][0] = Min;
    Lin->Points[1][1] = Max;
    return MVOwn(MvarPromoteMVToMV2(Lin.get(), Dim, Axis));
}

MvarPtStruct *PtsOf(const std::vector<Point> &Pts)
{
    // Tail points at the link to fill next, so the first point needs no special case, order is
    // kept and an empty list gives null.
    MvarPtStruct *Head = nullptr, **Tail = &Head;
    for (const Point &t : Pts) {
        *Tail = MvarPtNew(static_cast<int>(t.size()));
        std::copy(t.begin(), t.end(), (*Tail)->Pt);
        Tail = &(*Tail)->Pnext;
    }
    return Head;
}

} // namespace vrn_mvar
