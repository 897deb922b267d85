/* Rigid registration by iterated closest points: each round pairs the
 * moved points with their closest target points and takes the rotation
 * and translation that best carry the points onto their partners
 * (Kabsch's SVD solution), from several starts. Against a surface a round
 * first tries the linearised point-to-plane step, which slides the points
 * along the surface as point-to-point rounds cannot. */
#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include <Eigen/Dense>

#include "gm/gm_kdtree.h"
#include "vorn/cagd_lib.h"
#include "vorn/lib_errors.h"
#include "vorn/user_register.h"

namespace {

using Vec = Eigen::Vector3d;
using PtVec = std::vector<Vec>;
/* The closest target point to a point; *Normal receives the target's unit */
/* normal there, or zero where it has none (point targets).                */
using ClosestFunc = std::function<Vec(const Vec &, Vec *Normal)>;

/* Samples per direction of a surface target, for its first foot points. */
const int SRF_SAMPLES = 64;
const int NEWTON_STEPS = 12;

struct Motion {
    Eigen::Matrix3d R = Eigen::Matrix3d::Identity();
    Vec t = Vec::Zero();
};

void ToMat(const Motion &M, VrnMatType Mat)
{
    for (int r = 0; r < 4; r++)
        for (int c = 0; c < 4; c++)
            Mat[r][c] = r == c ? 1.0 : 0.0;
    for (int r = 0; r < 3; r++)
        for (int c = 0; c < 3; c++)
            Mat[r][c] = M.R(c, r); /* Row vectors: p M = (R p^T)^T. */
    for (int c = 0; c < 3; c++)
        Mat[3][c] = M.t[c];
}

Vec Centroid(const PtVec &P)
{
    Vec c = Vec::Zero();
    for (const Vec &p : P)
        c += p;
    return c / static_cast<double>(P.size());
}

/* The rigid motion that best carries P onto Q (pair by pair). */
Motion Kabsch(const PtVec &P, const PtVec &Q)
{
    const Vec cp = Centroid(P), cq = Centroid(Q);
    Eigen::Matrix3d H = Eigen::Matrix3d::Zero();
    for (size_t i = 0; i < P.size(); i++)
        H += (P[i] - cp) * (Q[i] - cq).transpose();
    Eigen::JacobiSVD<Eigen::Matrix3d> Svd(H, Eigen::ComputeFullU | Eigen::ComputeFullV);
    Eigen::Matrix3d D = Eigen::Matrix3d::Identity();
    if ((Svd.matrixV() * Svd.matrixU().transpose()).determinant() < 0)
        D(2, 2) = -1.0;
    Motion M;
    M.R = Svd.matrixV() * D * Svd.matrixU().transpose();
    M.t = cq - M.R * cp;
    return M;
}

/* The closest targets of the moved points, with their normals. */
struct Pairs {
    PtVec Q, N;
    bool Normals = false;
};

/* The root mean square distance of the moved points from their closest */
/* targets, which Pr receives.                                         */
double Residual(const PtVec &P, const Motion &M, const ClosestFunc &Closest, Pairs &Pr)
{
    double Sum = 0.0;
    Pr.Q.resize(P.size());
    Pr.N.resize(P.size());
    Pr.Normals = true;
    for (size_t i = 0; i < P.size(); i++) {
        const Vec p = M.R * P[i] + M.t;
        Pr.Q[i] = Closest(p, &Pr.N[i]);
        Pr.Normals = Pr.Normals && Pr.N[i].squaredNorm() > 0.0;
        Sum += (Pr.Q[i] - p).squaredNorm();
    }
    return std::sqrt(Sum / P.size());
}

/* The motion after one linearised step that moves every point along its */
/* partner's normal onto the partner's tangent plane.                    */
Motion PointToPlane(const PtVec &P, const Motion &M, const Pairs &Pr)
{
    PtVec Moved(P.size());
    for (size_t i = 0; i < P.size(); i++)
        Moved[i] = M.R * P[i] + M.t;
    const Vec c = Centroid(Moved);
    Eigen::Matrix<double, 6, 6> A = Eigen::Matrix<double, 6, 6>::Zero();
    Eigen::Matrix<double, 6, 1> b = Eigen::Matrix<double, 6, 1>::Zero();
    for (size_t i = 0; i < P.size(); i++) {
        Eigen::Matrix<double, 6, 1> a;
        a << (Moved[i] - c).cross(Pr.N[i]), Pr.N[i];
        A += a * a.transpose();
        b -= a * (Moved[i] - Pr.Q[i]).dot(Pr.N[i]);
    }
    /* A whisper of damping keeps directions the surface leaves free fixed. */
    A += 1e-12 * (A.trace() + 1e-300) * Eigen::Matrix<double, 6, 6>::Identity();
    const Eigen::Matrix<double, 6, 1> x = A.ldlt().solve(b);
    const Vec w = x.head<3>(), d = x.tail<3>();
    const double Angle = w.norm();
    const Eigen::Matrix3d Inc =
        Angle > 0.0 ? Eigen::AngleAxisd(Angle, w / Angle).toRotationMatrix() : Eigen::Matrix3d::Identity();
    Motion Next;
    Next.R = Inc * M.R;
    Next.t = Inc * (M.t - c) + c + d;
    return Next;
}

double Iterate(const PtVec &P, const ClosestFunc &Closest, Motion &M, int MaxIter, double Tol,
               UserRegisterTestConvergenceFuncType Test)
{
    Pairs Pr, NextPr;
    double Err = Residual(P, M, Closest, Pr);
    for (int It = 1; It <= MaxIter && Err > Tol; It++) {
        Motion Next = Pr.Normals ? PointToPlane(P, M, Pr) : Kabsch(P, Pr.Q);
        double NextErr = Next.R.allFinite() && Next.t.allFinite() ? Residual(P, Next, Closest, NextPr) : 1e300;
        if (Pr.Normals && !(NextErr < Err)) {
            Next = Kabsch(P, Pr.Q);
            NextErr = Residual(P, Next, Closest, NextPr);
        }
        if (!(NextErr < Err))
            break; /* Converged: no round improves. */
        M = Next;
        Err = NextErr;
        std::swap(Pr, NextPr);
        VrnMatType Mat;
        ToMat(M, Mat);
        if (Test != nullptr && Test(It, Err, Mat))
            break;
    }
    return Err;
}

/* The principal axes of a point set (columns, by ascending spread). */
Eigen::Matrix3d Axes(const PtVec &P)
{
    const Vec c = Centroid(P);
    Eigen::Matrix3d S = Eigen::Matrix3d::Zero();
    for (const Vec &p : P)
        S += (p - c) * (p - c).transpose();
    return Eigen::SelfAdjointEigenSolver<Eigen::Matrix3d>(S).eigenvectors();
}

/* The best finish over the unit start and the four proper rotations that */
/* align the principal axes of P with those of the target's samples.     */
double Register(const PtVec &P, const PtVec &TargetSamples, const ClosestFunc &Closest, int MaxIter, double Tol,
                UserRegisterTestConvergenceFuncType Test, VrnMatType RegMat)
{
    MaxIter = MaxIter < 1 ? 1 : MaxIter;
    Motion Best;
    double BestErr = Iterate(P, Closest, Best, MaxIter, Tol, Test);
    const Eigen::Matrix3d EP = Axes(P), EQ = Axes(TargetSamples);
    const Vec cp = Centroid(P), cq = Centroid(TargetSamples);
    for (int Signs = 0; Signs < 4 && BestErr > Tol; Signs++) {
        Eigen::Matrix3d S = Eigen::Matrix3d::Identity();
        S(0, 0) = Signs & 1 ? -1.0 : 1.0;
        S(1, 1) = Signs & 2 ? -1.0 : 1.0;
        S(2, 2) = S(0, 0) * S(1, 1) * EP.determinant() * EQ.determinant() > 0 ? 1.0 : -1.0;
        Motion M;
        M.R = EQ * S * EP.transpose();
        M.t = cq - M.R * cp;
        const double Err = Iterate(P, Closest, M, MaxIter, Tol, Test);
        if (Err < BestErr) {
            BestErr = Err;
            Best = M;
        }
    }
    ToMat(Best, RegMat);
    return BestErr;
}

bool ReadPts(int n, const VrnPtType *Pts, PtVec &P)
{
    if (n < 1 || Pts == nullptr)
        return false;
    P.resize(n);
    for (int i = 0; i < n; i++) {
        P[i] = Vec(Pts[i][0], Pts[i][1], Pts[i][2]);
        if (!P[i].allFinite())
            return false;
    }
    return true;
}

double Refuse(int ErrCode, VrnMatType RegMat)
{
    UserFatalError(ErrCode);
    Motion Unit;
    ToMat(Unit, RegMat);
    return -1.0;
}

std::vector<std::array<double, 3>> Arrays(const PtVec &P)
{
    std::vector<std::array<double, 3>> A(P.size());
    for (size_t i = 0; i < P.size(); i++)
        A[i] = {P[i][0], P[i][1], P[i][2]};
    return A;
}

} // namespace

VrnRType UserRegisterTwoPointSets(int n1, const VrnPtType *PtsSet1, int n2, const VrnPtType *PtsSet2, int MaxIter,
                                  VrnRType Tolerance, UserRegisterTestConvergenceFuncType TestConverge,
                                  VrnMatType RegMat)
{
    PtVec P, Q;
    if (RegMat == nullptr)
        return -1.0;
    if (!ReadPts(n1, PtsSet1, P) || !ReadPts(n2, PtsSet2, Q))
        return Refuse(LIB_ERR_NULL_ARGUMENT, RegMat);
    const vorn_gm::KdTree Tree(Arrays(Q));
    const ClosestFunc Closest = [&](const Vec &p, Vec *Normal) {
        Normal->setZero();
        return Q[Tree.Nearest(p.data())];
    };
    return Register(P, Q, Closest, MaxIter, Tolerance, TestConverge, RegMat);
}

VrnRType UserRegisterPointSetSrf(int n, const VrnPtType *PtsSet, const CagdSrfStruct *Srf, int MaxIter,
                                 VrnRType Tolerance, UserRegisterTestConvergenceFuncType TestConverge,
                                 VrnMatType RegMat)
{
    PtVec P;
    if (RegMat == nullptr)
        return -1.0;
    if (!ReadPts(n, PtsSet, P) || Srf == nullptr)
        return Refuse(LIB_ERR_NULL_ARGUMENT, RegMat);
    CagdRType U0, U1, V0, V1;
    CagdSrfDomain(Srf, &U0, &U1, &V0, &V1);
    PtVec Samples;
    std::vector<std::array<double, 2>> UVs;
    for (int j = 0; j <= SRF_SAMPLES; j++)
        for (int i = 0; i <= SRF_SAMPLES; i++) {
            const double u = U0 + (U1 - U0) * i / SRF_SAMPLES, v = V0 + (V1 - V0) * j / SRF_SAMPLES;
            CagdRType E3[3];
            if (!CagdSrfEvalE3(Srf, u, v, E3))
                return Refuse(LIB_ERR_UNDEF_GEOM, RegMat);
            Samples.emplace_back(E3[0], E3[1], E3[2]);
            UVs.push_back({u, v});
        }
    double Extent = 0.0;
    for (const Vec &s : Samples)
        Extent = std::fmax(Extent, (s - Samples[0]).norm());
    if (!(Extent > 0.0) || !std::isfinite(Extent))
        return Refuse(LIB_ERR_DEGENERATE, RegMat); /* A surface without area. */
    const vorn_gm::KdTree Tree(Arrays(Samples));
    /* The nearest sample, then Newton steps on |S(u, v) - p|^2 within the */
    /* domain (Gauss-Newton where the full Hessian is not positive).        */
    const ClosestFunc Closest = [&](const Vec &p, Vec *Normal) {
        const int k = Tree.Nearest(p.data());
        double u = UVs[k][0], v = UVs[k][1], BestU = u, BestV = v;
        Vec Best = Samples[k];
        double BestD = (Best - p).squaredNorm();
        for (int Step = 0; Step < NEWTON_STEPS; Step++) {
            CagdRType D[6][3];
            if (!CagdSrfEvalDerivsE3(Srf, u, v, 2, D))
                break;
            const Vec S(D[0][0], D[0][1], D[0][2]), Su(D[1][0], D[1][1], D[1][2]), Sv(D[2][0], D[2][1], D[2][2]),
                Suu(D[3][0], D[3][1], D[3][2]), Suv(D[4][0], D[4][1], D[4][2]), Svv(D[5][0], D[5][1], D[5][2]);
            const Vec e = S - p;
            if (e.squaredNorm() < BestD) {
                BestD = e.squaredNorm();
                Best = S;
                BestU = u;
                BestV = v;
            }
            Eigen::Matrix2d H;
            H << Su.dot(Su) + e.dot(Suu), Su.dot(Sv) + e.dot(Suv), Su.dot(Sv) + e.dot(Suv), Sv.dot(Sv) + e.dot(Svv);
            if (H.determinant() <= 0.0 || H(0, 0) <= 0.0)
                H << Su.dot(Su), Su.dot(Sv), Su.dot(Sv), Sv.dot(Sv);
            const Eigen::Vector2d g(Su.dot(e), Sv.dot(e));
            if (!(std::fabs(H.determinant()) > 1e-300))
                break;
            const Eigen::Vector2d d = H.inverse() * g;
            const double nu = std::fmin(std::fmax(u - d[0], U0), U1), nv = std::fmin(std::fmax(v - d[1], V0), V1);
            if (std::fabs(nu - u) + std::fabs(nv - v) < 1e-15 * (1.0 + std::fabs(u) + std::fabs(v)))
                break;
            u = nu;
            v = nv;
        }
        CagdRType D[3][3];
        if (CagdSrfEvalDerivsE3(Srf, u, v, 1, D) && (Vec(D[0][0], D[0][1], D[0][2]) - p).squaredNorm() < BestD) {
            Best = Vec(D[0][0], D[0][1], D[0][2]);
            BestU = u;
            BestV = v;
        }
        Normal->setZero();
        if (CagdSrfEvalDerivsE3(Srf, BestU, BestV, 1, D)) {
            const Vec n = Vec(D[1][0], D[1][1], D[1][2]).cross(Vec(D[2][0], D[2][1], D[2][2]));
            if (n.norm() > 0.0)
                *Normal = n.normalized();
        }
        return Best;
    };
    return Register(P, Samples, Closest, MaxIter, Tolerance, TestConverge, RegMat);
}
