/* Circles through three points and fitted to many, in the XY plane. */
#include <cmath>

#include <Eigen/Dense>

#include "vorn/geom_lib.h"

namespace {

/* Points closer than this (relative to the spread) count as one, and a    */
/* triangle whose doubled area is below it squared is flat.                 */
constexpr VrnRType FlatTol = 1e-12;

} // namespace

VrnBType GMCircleFrom3Points(VrnPtType Center, VrnRType *Radius, const VrnPtType Pt1, const VrnPtType Pt2,
                             const VrnPtType Pt3)
{
    if (Center == nullptr || Radius == nullptr || Pt1 == nullptr || Pt2 == nullptr || Pt3 == nullptr)
        return false;
    const VrnRType ax = Pt2[0] - Pt1[0], ay = Pt2[1] - Pt1[1], bx = Pt3[0] - Pt1[0], by = Pt3[1] - Pt1[1];
    const VrnRType a2 = ax * ax + ay * ay, b2 = bx * bx + by * by, Cross = ax * by - ay * bx;
    const VrnRType Size = std::fmax(a2, b2);
    if (!(std::fabs(Cross) > FlatTol * Size) || !std::isfinite(Cross))
        return false;
    /* The centre relative to Pt1 solves 2 <c, a> = |a|^2, 2 <c, b> = |b|^2. */
    const VrnRType cx = (by * a2 - ay * b2) / (2.0 * Cross), cy = (ax * b2 - bx * a2) / (2.0 * Cross);
    Center[0] = Pt1[0] + cx;
    Center[1] = Pt1[1] + cy;
    Center[2] = Pt1[2];
    *Radius = std::hypot(cx, cy);
    return true;
}

VrnBType GMCircleFromLstSqrPts(VrnPtType Center, VrnRType *Radius, const VrnPtType *Pts, int n)
{
    if (Center == nullptr || Radius == nullptr || Pts == nullptr || n < 3)
        return false;
    /* Relative to the mean, so that the normal equations stay balanced.   */
    Eigen::Vector2d Mean(0, 0);
    VrnRType MeanZ = 0;
    for (int i = 0; i < n; i++) {
        Mean += Eigen::Vector2d(Pts[i][0], Pts[i][1]);
        MeanZ += Pts[i][2];
    }
    Mean /= n;
    MeanZ /= n;
    /* The algebraic fit x^2 + y^2 + D x + E y + F = 0. */
    Eigen::MatrixXd M(n, 3);
    Eigen::VectorXd r(n);
    VrnRType Spread = 0;
    for (int i = 0; i < n; i++) {
        const Eigen::Vector2d p = Eigen::Vector2d(Pts[i][0], Pts[i][1]) - Mean;
        M.row(i) << p.x(), p.y(), 1.0;
        r[i] = -p.squaredNorm();
        Spread = std::fmax(Spread, p.squaredNorm());
    }
    if (!(Spread > 0) || !std::isfinite(Spread))
        return false;
    Eigen::JacobiSVD<Eigen::MatrixXd> Svd(M / std::sqrt(Spread), Eigen::ComputeThinU | Eigen::ComputeThinV);
    const Eigen::Vector3d Sv = Svd.singularValues();
    if (!(Sv[2] > 1e-9 * Sv[0]))
        return false;
    Eigen::Vector3d Sol = M.colPivHouseholderQr().solve(r);
    Eigen::Vector2d c(-Sol[0] / 2, -Sol[1] / 2);
    VrnRType R2 = c.squaredNorm() - Sol[2];
    if (!(R2 > 0))
        return false;
    VrnRType R = std::sqrt(R2);
    /* Gauss-Newton on the distances |p - c| - R. */
    for (int It = 0; It < 50; It++) {
        Eigen::MatrixXd J(n, 3);
        Eigen::VectorXd f(n);
        for (int i = 0; i < n; i++) {
            const Eigen::Vector2d d = Eigen::Vector2d(Pts[i][0], Pts[i][1]) - Mean - c;
            const VrnRType L = d.norm();
            if (!(L > 0))
                return false; /* A point on the centre: no gradient there. */
            J.row(i) << -d.x() / L, -d.y() / L, -1.0;
            f[i] = L - R;
        }
        const Eigen::Vector3d Step = J.colPivHouseholderQr().solve(-f);
        c += Step.head<2>();
        R += Step[2];
        if (Step.norm() <= 1e-15 * std::sqrt(Spread))
            break;
    }
    if (!std::isfinite(R) || !(R > 0))
        return false;
    Center[0] = Mean.x() + c.x();
    Center[1] = Mean.y() + c.y();
    Center[2] = MeanZ;
    *Radius = R;
    return true;
}
