/* First moments of a curve: its arc-length centroid and principal axis. */
#include <cmath>

#include <Eigen/Dense>

#include "cagd/cagd_internal.h"

using namespace vrn_cagd;

CagdBType CagdCrvFirstMoments(const CagdCrvStruct *Crv, int n, CagdPType Pt, CagdVType Dir)
{
    if (Pt == nullptr || Dir == nullptr) {
        CagdFatalError(VORN_ERR_NULL_ARGUMENT);
        return 0;
    }
    Pt[0] = Pt[1] = Pt[2] = Dir[0] = Dir[1] = Dir[2] = 0.0;
    if (n < 2) {
        CagdFatalError(CAGD_ERR_OUT_OF_RANGE);
        return 0;
    }
    if (!CrvOk(Crv))
        return 0;
    CagdRType t0, t1;
    CagdCrvDomain(Crv, &t0, &t1);

    /* Midpoint rule in t with the speed as weight: a parametrisation-free */
    /* mass density along the curve.                                       */
    Eigen::Vector3d Sum = Eigen::Vector3d::Zero();
    Eigen::Matrix3d Sq = Eigen::Matrix3d::Zero();
    CagdRType Mass = 0.0, D[2][3];
    const CagdRType dt = (t1 - t0) / n;
    for (int i = 0; i < n; i++) {
        if (!CagdCrvEvalDerivsE3(Crv, t0 + (i + 0.5) * dt, 1, D))
            return 0;
        const Eigen::Vector3d P(D[0][0], D[0][1], D[0][2]);
        const CagdRType w = Eigen::Vector3d(D[1][0], D[1][1], D[1][2]).norm() * dt;
        Mass += w;
        Sum += w * P;
        Sq += w * P * P.transpose();
    }
    /* Rounding leaves a point-like curve a speck of length: compare with   */
    /* its control polygon and the size of where it sits.                   */
    const CagdRType Scale = CagdCrvArcLenPoly(Crv) + Sum.norm() / (Mass > 0.0 ? Mass : 1.0) + 1.0;
    if (!(Mass > 1e-12 * Scale)) {
        CagdCrvEvalE3(Crv, t0, Pt);
        CagdFatalError(CAGD_ERR_UNDEF_CRV);
        return 0;
    }
    const Eigen::Vector3d C = Sum / Mass;
    const Eigen::Matrix3d Cov = Sq / Mass - C * C.transpose();
    Eigen::SelfAdjointEigenSolver<Eigen::Matrix3d> Eig(Cov);
    Eigen::Vector3d V = Eig.eigenvectors().col(2);
    /* Orient from the curve's start towards its end where that is defined. */
    CagdPType P0, P1;
    CagdCrvEvalE3(Crv, t0, P0);
    CagdCrvEvalE3(Crv, t1, P1);
    const Eigen::Vector3d Chord(P1[0] - P0[0], P1[1] - P0[1], P1[2] - P0[2]);
    if (V.dot(Chord) < 0.0)
        V = -V;
    for (int c = 0; c < 3; c++) {
        Pt[c] = C[c];
        Dir[c] = V[c];
    }
    return 1;
}
