/* Problem checks, constraint fields and the Newton polisher of the zero
 * solvers. */
#include <algorithm>
#include <cmath>

#include "mvar/mvar_internal.h"
#include "mvar/mvar_zero_internal.h"
#include "vorn/lib_errors.h"
#include "vorn/mvar_lib.h"

namespace vrn_mvar {

// Validates a zero problem, evaluates its constraints with their gradients and refines approximate
// roots by Newton steps. ReadZeroProblem turns the public record into a ZeroInput, whose domain
// and tolerances NewtonPolish then relies on. ZeroField differentiates its constraint once at
// construction, so that each Newton iteration merely evaluates, and the small dense solver turns
// those values into a step. LexLess and DistInf compare the resulting points.
ZeroField::ZeroField(const MvarMVStruct *MV) : F(MvarCnvrtBzr2BspMV(MV))
{
    for (int d = 0; F != nullptr && d < F->Dim; d++)
        dF.emplace_back(MvarMVDerive(F.get(), d));
}

namespace {

double ScalarOf(const MvarMVStruct *MV, const double *t)
{
    // Slot 0 holds the weight and slot 1 the numerator; a polynomial record has its value in slot
    // 1 directly.
    CagdRType R[CAGD_MAX_PT_SIZE];
    MvarMVEvalToData(MV, t, R);
    return CAGD_IS_RATIONAL_PT(MV->PType) ? R[1] / R[0] : R[1];
}

/* The largest coefficient of a scalar's numerator; negative when a weight */
/* is not positive.                                                         */
double CoefMax(const MvarMVStruct *MV)
{
    const int n = NumPts(MV);
    double Max = 0.0;
    for (int i = 0; i < n; i++) {
        // The negated test also catches a NaN weight. Since the maximum of magnitudes cannot be
        // below zero, -1 is free to serve as the error mark.
        if (CAGD_IS_RATIONAL_PT(MV->PType) && !(MV->Points[0][i] > 0.0))
            return -1.0;
        Max = std::max(Max, std::fabs(MV->Points[1][i]));
    }
    return Max;
}

} // namespace

bool IdenticallyZero(const MvarMVStruct *MV)
{
    // The comparison is exact and looks at numerators alone, so a coefficient of 1e-300 already
    // makes the answer false.
    const int n = NumPts(MV);
    for (int i = 0; i < n; i++)
        if (MV->Points[1][i] != 0.0)
            return false;
    return true;
}

double ZeroField::Value(const double *t) const
{
    return ScalarOf(F.get(), t);
}

double ZeroField::Gradient(const double *t, double *Grad) const
{
    // Grad needs room for one entry per parameter direction. Returning the value as well lets one
    // call supply both a row of the Jacobian and its residual.
    for (size_t d = 0; d < dF.size(); d++)
        Grad[d] = ScalarOf(dF[d].get(), t);
    return Value(t);
}

int ZeroInput::NumEqualities() const
{
    // Inequalities only restrict the solutions and do not lower their dimension, so they are left
    // out of the count.
    return static_cast<int>(std::count(Types.begin(), Types.end(), MVAR_CNSTRNT_ZERO));
}

bool ReadZeroProblem(const MvarZeroPrblmStruct *P, int Freedom, ZeroInput &In)
{
    if (P == nullptr || P->MVs == nullptr || P->NumOfMVs < 1) {
        MvarFatalError(LIB_ERR_NULL_ARGUMENT);
        return false;
    }
    // Written as negated comparisons so that NaN fails too. A zero step is accepted, unlike a zero
    // tolerance.
    if (!(P->SubdivTol > 0.0) || !(P->NumericTol > 0.0) || !(P->StepSize >= 0.0) || !std::isfinite(P->SubdivTol) ||
        !std::isfinite(P->NumericTol) || !std::isfinite(P->StepSize)) {
        MvarFatalError(LIB_ERR_PARAM_OUT_DOMAIN);
        return false;
    }
    // In is cleared before the loop fills it, so after a failure it may hold just the constraints
    // read so far.
    In = ZeroInput();
    In.SubdivTol = P->SubdivTol;
    In.NumTol = P->NumericTol;
    In.Step = P->StepSize;
    for (int i = 0; i < P->NumOfMVs; i++) {
        const MvarMVStruct *MV = P->MVs[i];
        if (MV == nullptr) {
            MvarFatalError(LIB_ERR_NULL_ARGUMENT);
            return false;
        }
        if (!MVOk(MV))
            return false;
        if (MV->PType != CAGD_PT_E1_TYPE && MV->PType != CAGD_PT_P1_TYPE) {
            MvarFatalError(LIB_ERR_WRONG_PT_TYPE);
            return false;
        }
        if (i > 0 && MV->Dim != In.Dim) {
            MvarFatalError(LIB_ERR_WRONG_DIM);
            return false;
        }
        std::vector<double> Lo(MV->Dim), Hi(MV->Dim);
        if (!MvarMVDomain(MV, Lo.data(), Hi.data(), -1))
            return false;
        // The first constraint sets the dimension and domain that the later ones must match, with
        // an absolute tolerance of 1e-12 on each bound.
        if (i == 0) {
            In.Dim = MV->Dim;
            In.Lo = Lo;
            In.Hi = Hi;
        }
        for (int d = 0; d < MV->Dim; d++)
            if (std::fabs(Lo[d] - In.Lo[d]) > 1e-12 || std::fabs(Hi[d] - In.Hi[d]) > 1e-12) {
                MvarFatalError(LIB_ERR_INCOMPATIBLE);
                return false;
            }
        const double Max = CoefMax(MV);
        if (Max < 0.0) {
            MvarFatalError(LIB_ERR_RATIONAL_NO_SUPPORT);
            return false;
        }
        /* An identically zero constraint holds everywhere: no finite set. */
        if (Max == 0.0) {
            MvarFatalError(LIB_ERR_DEGENERATE);
            return false;
        }
        In.MVs.push_back(MV);
        const MvarConstraintType T = P->Constraints != nullptr ? P->Constraints[i] : MVAR_CNSTRNT_ZERO;
        if (T != MVAR_CNSTRNT_ZERO && T != MVAR_CNSTRNT_POSITIVE && T != MVAR_CNSTRNT_NEGATIVE) {
            MvarFatalError(LIB_ERR_UNDEFINED);
            return false;
        }
        // MVs and Types grow together, so index i names the same constraint in both.
        In.Types.push_back(T);
    }
    /* Isolated zeros may be asked of more equalities than unknowns. */
    const int Need = In.Dim - Freedom, Have = In.NumEqualities();
    if (Need < 0 || (Freedom == 0 ? Have < Need : Have != Need)) {
        MvarFatalError(LIB_ERR_WRONG_DIM);
        return false;
    }
    return true;
}

namespace {

/* The largest magnitude of the n x n matrix A, or 0 when it is zero or  */
/* not finite (no solve then).                                            */
double MatrixScale(const double *A, int n)
{
    double Scale = 0.0;
    for (int i = 0; i < n * n; i++)
        Scale = std::max(Scale, std::fabs(A[i]));
    // An infinite entry ends up as 0 here, which the callers' test for a positive scale rejects.
    return std::isfinite(Scale) ? Scale : 0.0;
}

/* The row from c of the largest entry of column c, or -1 when that is  */
/* zero to working precision against Scale.                              */
int PivotRow(const double *A, int n, int c, double Scale)
{
    int Piv = c;
    for (int r = c + 1; r < n; r++)
        if (std::fabs(A[r * n + c]) > std::fabs(A[Piv * n + c]))
            Piv = r;
    // The threshold is relative, so scaling the whole matrix does not change the verdict: with
    // Scale = 1e6, a pivot of 1e-8 or less counts as zero.
    return std::fabs(A[Piv * n + c]) <= 1e-14 * Scale ? -1 : Piv;
}

} // namespace

// Gaussian elimination with row exchanges on a row-major matrix, followed by back substitution. A
// and b are overwritten, and x is written only on success. For rows (0, 2), (4, 0) and b = (6, 8),
// the rows are swapped first, giving x = (2, 3).
bool SolveLinearInPlace(double *A, double *b, int n, double *x)
{
    // Measured once, before elimination changes the entries, so every column is judged against the
    // size of the original matrix.
    const double Scale = MatrixScale(A, n);
    if (!(Scale > 0.0))
        return false;
    for (int c = 0; c < n; c++) {
        const int Piv = PivotRow(A, n, c, Scale);
        if (Piv < 0)
            return false;
        if (Piv != c) {
            for (int k = 0; k < n; k++)
                std::swap(A[c * n + k], A[Piv * n + k]);
            std::swap(b[c], b[Piv]);
        }
        for (int r = c + 1; r < n; r++) {
            const double f = A[r * n + c] / A[c * n + c];
            for (int k = c; k < n; k++)
                A[r * n + k] -= f * A[c * n + k];
            b[r] -= f * b[c];
        }
    }
    // Rows are solved from the last upwards because each needs the unknowns to its right. The
    // diagonal entries divided by have all passed PivotRow.
    for (int r = n - 1; r >= 0; r--) {
        double s = b[r];
        for (int k = r + 1; k < n; k++)
            s -= A[r * n + k] * x[k];
        x[r] = s / A[r * n + r];
    }
    return true;
}

bool InvertInPlace(double *A, int n, double *Inv)
{
    const double Scale = MatrixScale(A, n);
    if (!(Scale > 0.0))
        return false;
    // Multiples of n + 1 are the diagonal: 0, 4 and 8 for n = 3. Inv must be storage separate from
    // A.
    for (int i = 0; i < n * n; i++)
        Inv[i] = i % (n + 1) == 0 ? 1.0 : 0.0;
    /* Gauss-Jordan with partial pivoting on [A | I]. */
    for (int c = 0; c < n; c++) {
        const int Piv = PivotRow(A, n, c, Scale);
        if (Piv < 0)
            return false;
        if (Piv != c)
            for (int k = 0; k < n; k++) {
                std::swap(A[c * n + k], A[Piv * n + k]);
                std::swap(Inv[c * n + k], Inv[Piv * n + k]);
            }
        // The reciprocal is taken before the loop, which overwrites the pivot itself when k
        // reaches c.
        const double p = 1.0 / A[c * n + c];
        for (int k = 0; k < n; k++) {
            A[c * n + k] *= p;
            Inv[c * n + k] *= p;
        }
        // Rows above the pivot are cleared as well as those below, so no back substitution is
        // needed. The factor is saved first because the inner loop overwrites its entry.
        for (int r = 0; r < n; r++) {
            if (r == c || A[r * n + c] == 0.0)
                continue;
            const double f = A[r * n + c];
            for (int k = 0; k < n; k++) {
                A[r * n + k] -= f * A[c * n + k];
                Inv[r * n + k] -= f * Inv[c * n + k];
            }
        }
    }
    return true;
}

// A and b are taken by value, so the caller's data survive the elimination; when the solve fails,
// x holds n zeros.
bool SolveLinear(std::vector<double> A, std::vector<double> b, int n, std::vector<double> &x)
{
    x.assign(n, 0.0);
    return SolveLinearInPlace(A.data(), b.data(), n, x.data());
}

bool NewtonPolish(const std::vector<const ZeroField *> &Eq, const ZeroInput &In, double Slack, Point &t,
                  const NewtonPlane &Plane)
{
    return NewtonPolish(
        static_cast<int>(Eq.size()), [&](int i, const double *x, double *Grad) { return Eq[i]->Gradient(x, Grad); }, In,
        Slack, t, Plane);
}

bool NewtonPolish(int m, const EqGradient &EvalGrad, const ZeroInput &In, double Slack, Point &t,
                  const NewtonPlane &Plane)
{
    // The linear system is square: m must equal n, or n - 1 when a plane supplies the last row.
    const int n = In.Dim;
    /* Per-thread room: polishing runs once per root and allocates nothing. */
    thread_local std::vector<double> Room;
    // The room holds J (n * n) and then F, dx and G (n each): for n = 3 they start at 0, 9, 12 and
    // 15. As the buffer is shared within a thread, EvalGrad must not call NewtonPolish itself.
    Room.resize(static_cast<size_t>(n) * (n + 3));
    double *J = Room.data(), *F = J + n * n, *dx = F + n, *G = dx + n;
    /* Multiple roots converge linearly: room for the halving of the error. */
    for (int Iter = 0; Iter < 100; Iter++) {
        double FMax = 0.0;
        for (int i = 0; i < m; i++) {
            // The residual is stored negated, so solving J dx = F gives the step to add to t.
            F[i] = -EvalGrad(i, t.data(), &J[i * n]);
            FMax = std::max(FMax, std::fabs(F[i]));
        }
        if (Plane.Normal != nullptr) {
            // This row asks that t + dx lie on the plane through Through. Its residual is not part
            // of FMax, so the tolerance test covers the equations alone.
            F[m] = 0.0;
            for (int d = 0; d < n; d++) {
                J[m * n + d] = Plane.Normal[d];
                F[m] -= Plane.Normal[d] * (t[d] - Plane.Through[d]);
            }
        }
        // At a multiple root the matrix can be singular although t is already a solution: (x -
        // 0.5)^2 has zero slope at 0.5. The point is then accepted on its residual.
        if (!std::isfinite(FMax) || !SolveLinearInPlace(J, F, n, dx))
            return FMax < In.NumTol;
        double Step = 0.0;
        for (int d = 0; d < n; d++) {
            t[d] += dx[d];
            Step = std::max(Step, std::fabs(dx[d]));
            // The test comes before the clamp, so small overshoots are pulled back and larger ones
            // give up: with Lo = 0 and Slack = 0.01, -0.005 becomes 0 but -0.02 fails. On failure
            // t keeps its changed coordinates.
            if (!(t[d] >= In.Lo[d] - Slack && t[d] <= In.Hi[d] + Slack))
                return false;
            t[d] = std::clamp(t[d], In.Lo[d], In.Hi[d]);
        }
        // Stops when the step is lost in rounding, or when both residual and step are below the
        // tolerance.
        if (Step <= 1e-15 * (1.0 + std::fabs(t[0])) || (FMax < In.NumTol && Step < In.NumTol))
            break;
    }
    // FMax belongs to the point before the last step, and the loop may also have run out of
    // iterations, so the residuals are evaluated afresh at the final t.
    for (int i = 0; i < m; i++)
        if (!(std::fabs(EvalGrad(i, t.data(), G)) < In.NumTol))
            return false;
    return true;
}

bool LexLess(const Point &a, const Point &b, double Tol)
{
    /* Coordinates snapped to a grid of Tol keep the order strict and weak. */
    for (size_t i = 0; i < a.size() && i < b.size(); i++) {
        // With Tol = 0.1, 0.26 and 0.34 both snap to 3 and tie, while 0.24 snaps to 2 and sorts
        // before 0.26. Ties therefore mean the same cell, not mere closeness.
        const double x = Tol > 0.0 ? std::floor(a[i] / Tol + 0.5) : a[i],
                     y = Tol > 0.0 ? std::floor(b[i] / Tol + 0.5) : b[i];
        if (x != y)
            return x < y;
    }
    return a.size() < b.size();
}

double DistInf(const Point &a, const Point &b)
{
    // The largest coordinate difference; b must have at least as many coordinates as a, and empty
    // points are at distance 0.
    double D = 0.0;
    for (size_t i = 0; i < a.size(); i++)
        D = std::max(D, std::fabs(a[i] - b[i]));
    return D;
}

} // namespace vrn_mvar

CagdBType MvarZeroPrblmCheck(const MvarZeroPrblmStruct *Problem, int Freedom)
{
    // Runs the full reading and drops its result, so a problem is judged and its errors reported
    // exactly as when SolvePoints reads it with the same Freedom.
    vrn_mvar::ZeroInput In;
    return vrn_mvar::ReadZeroProblem(Problem, Freedom, In);
}
