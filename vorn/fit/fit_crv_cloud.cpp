/* B-spline curves fitted to point clouds by iterating foot points and
 * least-squares updates of the control points under the point distance or
 * the squared distance approximant, with a bending term. */
#include <algorithm>
#include <cmath>
#include <vector>

#include <Eigen/Dense>
#include <Eigen/Sparse>

#include "fit/fit_internal.h"
#include "gm/gm_kdtree.h"
#include "vorn/bsp_fit.h"
#include "vorn/bsp_lib.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/fit_approx.h"
#include "vorn/lib_errors.h"

namespace {

using Vec = Eigen::Vector3d;

// Cap on the steps for one foot point. The search starts at the nearest dense sample and usually
// leaves sooner, through the step test at the end of the loop.
const int NEWTON_STEPS = 10;
/* Larger clouds or control polygons than these are refused. */
const int MAX_CTL_PTS = 2000, MAX_PTS = 1000000;

/* The curve being fitted: control points over a fixed basis. */
struct Spline {
    int Len = 0, Order = 0;
    bool Periodic = false;
    // Len + Order knots for an open curve, Len + 2 Order - 1 for a periodic one: 14 or 17 with Len
    // 10 and Order 4. The domain is read off this size, so a vector of the wrong length shifts
    // TMax.
    std::vector<CagdRType> KV;
    // Len points, without repeats for a periodic curve; Basis wraps the indices instead.
    std::vector<Vec> P;

    CagdRType TMin() const { return KV[Order - 1]; }
    CagdRType TMax() const { return KV[KV.size() - Order]; }
    /* Basis values and derivatives (up to second) at t; Idx the control */
    /* points they belong to.                                            */
    void Basis(CagdRType t, CagdRType *B, int *Idx) const
    {
        int First;
        // B is filled row by row: Order values, then Order first and Order second derivatives, so
        // the caller needs room for 3 * Order.
        BspBasisFuncEvalDerivs(KV.data(), static_cast<int>(KV.size()), Order, t, 2, B, &First);
        // With Len 10, Order 4 and First 8, a periodic curve uses points 8, 9, 0, 1.
        for (int j = 0; j < Order; j++)
            Idx[j] = Periodic ? (First + j) % Len : First + j;
    }
    /* The point and its first two derivatives. */
    void Eval(CagdRType t, Vec D[3]) const
    {
        CagdRType B[3 * CAGD_MAX_BSP_ORDER];
        int Idx[CAGD_MAX_BSP_ORDER];
        Basis(t, B, Idx);
        for (int d = 0; d < 3; d++) {
            D[d].setZero();
            for (int j = 0; j < Order; j++)
                D[d] += B[d * Order + j] * P[Idx[j]];
        }
    }
};

/* Foot points: the nearest of dense samples, then Newton steps on        */
/* (C(t) - p) . C'(t) = 0, within the domain (wrapping when periodic).    */
std::vector<CagdRType> FootPoints(const Spline &S, const std::vector<Vec> &Pts)
{
    // The start must lie in the right valley of the distance, as Newton finds just a local foot.
    // The density grows with the curve: Len 10 and Order 4 give 640 intervals, while smaller
    // products rest on the floor of 512.
    const int Count = std::max(512, 16 * S.Len * S.Order);
    std::vector<std::array<double, 3>> Samples(Count + 1);
    std::vector<CagdRType> T(Count + 1);
    for (int i = 0; i <= Count; i++) {
        T[i] = S.TMin() + (S.TMax() - S.TMin()) * i / Count;
        Vec D[3];
        S.Eval(T[i], D);
        Samples[i] = {D[0][0], D[0][1], D[0][2]};
    }
    const vorn_gm::KdTree Tree(Samples);
    std::vector<CagdRType> Foot(Pts.size());
    const CagdRType Range = S.TMax() - S.TMin();
    for (size_t k = 0; k < Pts.size(); k++) {
        CagdRType t = T[Tree.Nearest(Pts[k].data())];
        for (int Step = 0; Step < NEWTON_STEPS; Step++) {
            Vec D[3];
            S.Eval(t, D);
            const Vec e = D[0] - Pts[k];
            // g and h are half the first and second derivatives of the squared distance. Where h
            // is not positive, a Newton step would head for a maximum, so the curvature part is
            // dropped: with g = 1, C' . C' = 4 and e . C'' = -6, h is -2 and the step becomes -1/4
            // instead of +1/2.
            const double g = e.dot(D[1]), h = D[1].dot(D[1]) + e.dot(D[2]), hd = h > 0 ? h : D[1].dot(D[1]);
            // A vanishing C' gives no direction to move in; t stays as it is.
            if (!(hd > 0.0))
                break;
            CagdRType Next = t - g / hd;
            // fmod keeps the sign of its argument, hence the second round: on the domain 0 to 1,
            // -0.25 becomes 0.75. An open curve is clamped, and a foot held at an end then ends
            // the loop because Next equals t.
            if (S.Periodic)
                Next = S.TMin() + std::fmod(std::fmod(Next - S.TMin(), Range) + Range, Range);
            else
                Next = std::min(std::max(Next, S.TMin()), S.TMax());
            if (std::fabs(Next - t) <= 1e-14 * (1.0 + std::fabs(t)))
                break;
            t = Next;
        }
        Foot[k] = t;
    }
    return Foot;
}

// Foot must run parallel to Pts and come from this same S; after an update the old parameters are
// no longer the nearest ones.
double RmsDistance(const Spline &S, const std::vector<Vec> &Pts, const std::vector<CagdRType> &Foot)
{
    double Sum = 0.0;
    for (size_t k = 0; k < Pts.size(); k++) {
        Vec D[3];
        S.Eval(Foot[k], D);
        Sum += (D[0] - Pts[k]).squaredNorm();
    }
    return std::sqrt(Sum / Pts.size());
}

/* New control points minimising the error measure at the foot points,   */
/* Lambda times the bending and a vanishing pull towards the old ones.   */
bool Update(Spline &S, const std::vector<Vec> &Pts, const std::vector<CagdRType> &Foot, int Method, double Lambda)
{
    const int M = 3 * S.Len;
    // Unknown 3 i + a is coordinate a of control point i. The terms are listed with repeats, which
    // setFromTriplets adds up.
    std::vector<Eigen::Triplet<double>> Trip;
    Eigen::VectorXd Rhs = Eigen::VectorXd::Zero(M);
    CagdRType B[3 * CAGD_MAX_BSP_ORDER];
    int Idx[CAGD_MAX_BSP_ORDER];
    for (size_t k = 0; k < Pts.size(); k++) {
        S.Basis(Foot[k], B, Idx);
        // Weight of the error vector at this point. The identity is the plain point distance and
        // leaves the three coordinates uncoupled.
        Eigen::Matrix3d W = Eigen::Matrix3d::Identity();
        if (Method == 1) {
            /* Along the tangent only the share d / (d + rho) counts. */
            Vec D[3];
            S.Eval(Foot[k], D);
            const double Speed = D[1].norm();
            if (Speed > 0.0) {
                const Vec T = D[1] / Speed;
                // Alpha equals d / (d + rho) with rho = 1 / Kappa, written so that a straight
                // stretch gives 0 without dividing by zero. For d = 0.5 and Kappa = 2 it is 0.5.
                const double Kappa = D[1].cross(D[2]).norm() / (Speed * Speed * Speed), d = (D[0] - Pts[k]).norm(),
                             Alpha = d * Kappa / (d * Kappa + 1.0);
                // Leaves weight Alpha along T and 1 across it. Alpha stays within 0 and 1, so W
                // never turns indefinite and the normal matrix keeps its sign.
                W -= (1.0 - Alpha) * T * T.transpose();
            }
        }
        const Vec WP = W * Pts[k];
        for (int i = 0; i < S.Order; i++) {
            for (int a = 0; a < 3; a++)
                Rhs[3 * Idx[i] + a] += B[i] * WP[a];
            // Skipping zeros matters for size: with Order 4 a point adds 48 terms under the
            // identity, but up to 144 under a full W.
            for (int j = 0; j < S.Order; j++)
                for (int a = 0; a < 3; a++)
                    for (int b = 0; b < 3; b++)
                        if (W(a, b) != 0.0)
                            Trip.emplace_back(3 * Idx[i] + a, 3 * Idx[j] + b, B[i] * B[j] * W(a, b));
        }
    }
    // Summed before the bending and the pull are added, so that the pull is scaled by the data
    // terms alone.
    double Trace = 0.0;
    for (const auto &t : Trip)
        Trace += t.row() == t.col() ? t.value() : 0.0;
    /* Bending of the control polygon: second differences. */
    for (int i = S.Periodic ? 0 : 1; i < (S.Periodic ? S.Len : S.Len - 1); i++) {
        // An open curve has no second difference at its end points and skips them; a periodic one
        // wraps, so with Len 10 the first triple is 9, 0, 1.
        const int Ix[3] = {(i + S.Len - 1) % S.Len, i, (i + 1) % S.Len};
        const double Cf[3] = {1.0, -2.0, 1.0};
        // Adds Lambda times the rows (1 -2 1), (-2 4 -2), (1 -2 1) for each coordinate. The wanted
        // difference is zero, so the right-hand side gets nothing. The data terms are a sum over
        // the points, not a mean, so the same Lambda weighs less in a larger cloud.
        for (int p = 0; p < 3; p++)
            for (int q = 0; q < 3; q++)
                for (int a = 0; a < 3; a++)
                    Trip.emplace_back(3 * Ix[p] + a, 3 * Ix[q] + a, Lambda * Cf[p] * Cf[q]);
    }
    // The pull keeps the matrix regular when no foot point reaches some control point, or when W
    // has no weight along a straight stretch. It must go into the matrix and the right-hand side
    // alike: added to the matrix alone, it would draw the points to the origin.
    const double Eps = 1e-9 * std::max(Trace / M, 1e-300);
    for (int i = 0; i < S.Len; i++)
        for (int a = 0; a < 3; a++) {
            Trip.emplace_back(3 * i + a, 3 * i + a, Eps);
            Rhs[3 * i + a] += Eps * S.P[i][a];
        }
    Eigen::SparseMatrix<double> N(M, M);
    N.setFromTriplets(Trip.begin(), Trip.end());
    Eigen::SimplicialLDLT<Eigen::SparseMatrix<double>> Chol(N);
    if (Chol.info() != Eigen::Success)
        return false;
    const Eigen::VectorXd X = Chol.solve(Rhs);
    if (Chol.info() != Eigen::Success || !X.allFinite())
        return false;
    // S.P is written after both checks, so a failed solve leaves the spline as it was.
    for (int i = 0; i < S.Len; i++)
        S.P[i] = Vec(X[3 * i], X[3 * i + 1], X[3 * i + 2]);
    return true;
}

// Alternates two steps: feet for the fixed curve, then control points for the fixed feet. S is a
// copy, and its knots stay unchanged throughout. The error is tested before the update, so a curve
// that meets a limit is returned as measured, whereas one that runs out of MaxIter is returned
// after an unmeasured last update. With MaxIter 0 the start curve comes back.
CagdCrvStruct *Iterate(Spline S, const std::vector<Vec> &Pts, int Method, int MaxIter, double ErrorLimit,
                       double ErrorChangeLimit, double Lambda)
{
    // Negative means no earlier error, which keeps the change test out of the first pass.
    double Prev = -1.0;
    for (int It = 0; It < MaxIter; It++) {
        const std::vector<CagdRType> Foot = FootPoints(S, Pts);
        const double Err = RmsDistance(S, Pts, Foot);
        if (Err <= ErrorLimit || (Prev >= 0.0 && std::fabs(Prev - Err) < ErrorChangeLimit))
            break;
        Prev = Err;
        if (!Update(S, Pts, Foot, Method, Lambda)) {
            CagdFatalError(CAGD_ERR_NO_SOLUTION);
            return nullptr;
        }
    }
    std::vector<CagdRType> Coeffs;
    for (const Vec &p : S.P)
        Coeffs.insert(Coeffs.end(), p.data(), p.data() + 3);
    return vorn_fit::CrvFromCoeffs(CAGD_PT_E3_TYPE, S.Len, S.Order, S.Periodic, S.KV, Coeffs);
}

// Checks everything both entry points share. A single NaN would otherwise spread through the sums
// into every control point. P may be partly filled when this fails.
bool ReadCloud(const CagdPType *Pts, int NumPts, int Method, std::vector<Vec> &P)
{
    if (Pts == nullptr || NumPts < 2 || NumPts > MAX_PTS || (Method != 0 && Method != 1)) {
        CagdFatalError(Pts == nullptr ? (int)VORN_ERR_NULL_ARGUMENT : (int)CAGD_ERR_PT_OR_LEN_MISMATCH);
        return false;
    }
    P.resize(NumPts);
    for (int i = 0; i < NumPts; i++) {
        P[i] = Vec(Pts[i][0], Pts[i][1], Pts[i][2]);
        if (!P[i].allFinite()) {
            CagdFatalError(CAGD_ERR_OUT_OF_RANGE);
            return false;
        }
    }
    return true;
}

} // namespace

CagdCrvStruct *CagdBsplineCrvFitting(const CagdPType *Pts, int NumPts, int Length, int Order, CagdBType Periodic,
                                     int Method, int MaxIter, CagdRType ErrorLimit, CagdRType ErrorChangeLimit,
                                     CagdRType Lambda)
{
    std::vector<Vec> P;
    if (!ReadCloud(Pts, NumPts, Method, P))
        return nullptr;
    // Length of at least Order keeps the wrapped indices of one span distinct. A periodic curve
    // may have more control points than the cloud has points, since it starts from an ellipse and
    // the pull in Update settles what the data leave open.
    if (Order < 2 || Order > CAGD_MAX_BSP_ORDER || Length < Order || Length > MAX_CTL_PTS ||
        (!Periodic && Length > NumPts)) {
        CagdFatalError(CAGD_ERR_WRONG_ORDER);
        return nullptr;
    }
    Spline S;
    S.Len = Length;
    S.Order = Order;
    S.Periodic = Periodic != 0;
    if (S.Periodic) {
        /* The ellipse of the cloud's principal axes about its centroid. */
        Vec c = Vec::Zero();
        for (const Vec &p : P)
            c += p;
        c /= NumPts;
        Eigen::Matrix3d Cov = Eigen::Matrix3d::Zero();
        for (const Vec &p : P)
            Cov += (p - c) * (p - c).transpose() / NumPts;
        const Eigen::SelfAdjointEigenSolver<Eigen::Matrix3d> Eig(Cov);
        // Eigen sorts the eigenvalues in increasing order: column 2 is the longest axis, and
        // column 0, the flattest direction, is left out.
        const Vec E1 = Eig.eigenvectors().col(2), E2 = Eig.eigenvectors().col(1);
        // Points spread evenly in angle over an ellipse have variance R * R / 2 along an axis of
        // half-length R, so a variance of 2 gives R = 2. The max catches eigenvalues that rounding
        // pushes just below zero.
        const double R1 = std::sqrt(2.0 * std::max(Eig.eigenvalues()[2], 0.0)),
                     R2 = std::sqrt(2.0 * std::max(Eig.eigenvalues()[1], 0.0));
        S.KV = vorn_fit::PeriodicUnitKV(Length, Order);
        for (int k = 0; k < Length; k++) {
            const double a = 2.0 * M_PI * k / Length;
            S.P.push_back(c + R1 * std::cos(a) * E1 + R2 * std::sin(a) * E2);
        }
    } else {
        /* The points in their order, fitted with chord-length parameters. */
        CagdCtlPtStruct *Chain = nullptr;
        // Backwards, because each point is put in front of the chain; the chain then follows the
        // cloud's order.
        for (int i = NumPts; i-- > 0;) {
            CagdCtlPtStruct *c = CagdCtlPtNew(CAGD_PT_E3_TYPE);
            for (int a = 0; a < 3; a++)
                c->Coords[a + 1] = P[i][a];
            c->Pnext = Chain;
            Chain = c;
        }
        CagdCrvStruct *Init = BspCrvInterpPts2(Chain, Order, Length, CAGD_CHORD_LEN_PARAM, 0, 0);
        // Released before the test of Init, so that both ways out have freed it.
        CagdCtlPtFreeList(Chain);
        if (Init == nullptr)
            return nullptr;
        S.KV.assign(Init->KnotVector, Init->KnotVector + Length + Order);
        for (int i = 0; i < Length; i++)
            S.P.emplace_back(Init->Points[1][i], Init->Points[2][i], Init->Points[3][i]);
        CagdCrvFree(Init);
    }
    return Iterate(S, P, Method, MaxIter, ErrorLimit, ErrorChangeLimit, Lambda);
}

// The given curve supplies order, length, knots and periodicity; the iteration moves just the
// control points. The curve is brought to a B-spline with E3 points through temporary copies, each
// freed once the next is made, and InitCrv itself is not changed.
CagdCrvStruct *CagdBsplineCrvFittingWithInitCrv(const CagdPType *Pts, int NumPts, const CagdCrvStruct *InitCrv,
                                                int Method, int MaxIter, CagdRType ErrorLimit,
                                                CagdRType ErrorChangeLimit, CagdRType Lambda)
{
    std::vector<Vec> P;
    if (!ReadCloud(Pts, NumPts, Method, P))
        return nullptr;
    // Update solves for plain points and has no unknowns for weights.
    if (InitCrv == nullptr || CAGD_IS_RATIONAL_PT(InitCrv->PType)) {
        CagdFatalError(InitCrv == nullptr ? (int)VORN_ERR_NULL_ARGUMENT : (int)CAGD_ERR_RATIONAL_NO_SUPPORT);
        return nullptr;
    }
    CagdCrvStruct *Bzr = InitCrv->GType == CAGD_CPOWER_TYPE ? CagdCnvrtPwr2BzrCrv(InitCrv) : nullptr;
    const CagdCrvStruct *Src = Bzr != nullptr ? Bzr : InitCrv;
    CagdCrvStruct *Bsp = Src->GType == CAGD_CBSPLINE_TYPE ? CagdCrvCopy(Src) : CagdCnvrtBzr2BspCrv(Src);
    CagdCrvFree(Bzr);
    CagdCrvStruct *E3 = Bsp != nullptr ? CagdCoerceCrvTo(Bsp, CAGD_PT_E3_TYPE, 0) : nullptr;
    CagdCrvFree(Bsp);
    if (E3 == nullptr)
        return nullptr;
    Spline S;
    S.Len = E3->Length;
    S.Order = E3->Order;
    S.Periodic = E3->Periodic != 0;
    // A periodic curve carries Order - 1 further knots for its wrapped points, matching
    // PeriodicUnitKV.
    const int KVLen = S.Len + S.Order + (S.Periodic ? S.Order - 1 : 0);
    S.KV.assign(E3->KnotVector, E3->KnotVector + KVLen);
    for (int i = 0; i < S.Len; i++)
        S.P.emplace_back(E3->Points[1][i], E3->Points[2][i], E3->Points[3][i]);
    CagdCrvFree(E3);
    // The check takes the length without the order, so the wrapped points count: 17 - 4 = 13 for a
    // periodic curve with 10 points of order 4. E3 is already freed here, and S holds its own
    // copies.
    if (S.Order < 2 || S.Len > MAX_CTL_PTS || !BspKnotVerifyKVValidity(S.KV.data(), S.Order, KVLen - S.Order, 0.0)) {
        CagdFatalError(CAGD_ERR_WRONG_KNOT_VECTOR);
        return nullptr;
    }
    return Iterate(S, P, Method, MaxIter, ErrorLimit, ErrorChangeLimit, Lambda);
}
