/* The offset of an ellipse approximated by the ellipse of the same centre
 * and axes with both semi-axes grown by the offset distance. */
#include <cmath>

#include <Eigen/Dense>

#include "vorn/cagd_prim.h"
#include "vorn/lib_errors.h"

CagdBType CagdEllipseOffset(CagdRType *A, CagdRType *B, CagdRType *C, CagdRType *D, CagdRType *E, CagdRType *F,
                            CagdRType Offset)
{
    if (A == nullptr || B == nullptr || C == nullptr || D == nullptr || E == nullptr || F == nullptr) {
        CagdFatalError(VORN_ERR_NULL_ARGUMENT);
        return 0;
    }
    /* p^T M p + L p + F = 0 is (p - c)^T M (p - c) = g about the centre c. */
    Eigen::Matrix2d M;
    M << *A, *B / 2, *B / 2, *C;
    const Eigen::Vector2d L(*D, *E);
    const double Det = M.determinant();
    if (!std::isfinite(Det) || !std::isfinite(Offset) || Det <= 1e-14 * M.squaredNorm() || !L.allFinite() ||
        !std::isfinite(*F)) {
        CagdFatalError(CAGD_ERR_INVALID_CONIC_COEF); /* No ellipse (or a degenerate one). */
        return 0;
    }
    const Eigen::Vector2d c = -0.5 * M.inverse() * L;
    const double g = c.dot(M * c) - *F;
    const Eigen::SelfAdjointEigenSolver<Eigen::Matrix2d> Eig(M / g);
    const Eigen::Vector2d Ls = Eig.eigenvalues();
    if (!(Ls[0] > 0.0 && Ls[1] > 0.0)) {
        CagdFatalError(CAGD_ERR_INVALID_CONIC_COEF); /* Imaginary ellipse. */
        return 0;
    }
    Eigen::Vector2d Inv;
    for (int k = 0; k < 2; k++) {
        const double Axis = 1.0 / std::sqrt(Ls[k]) + Offset;
        if (!(Axis > 0.0)) {
            CagdFatalError(CAGD_ERR_INVALID_CONIC_COEF);
            return 0;
        }
        Inv[k] = 1.0 / (Axis * Axis);
    }
    const Eigen::Matrix2d R = Eig.eigenvectors(), Q = R * Inv.asDiagonal() * R.transpose();
    const Eigen::Vector2d Qc = Q * c;
    *A = Q(0, 0);
    *B = 2.0 * Q(0, 1);
    *C = Q(1, 1);
    *D = -2.0 * Qc[0];
    *E = -2.0 * Qc[1];
    *F = c.dot(Qc) - 1.0;
    return 1;
}
