/* Least-squares lines and planes through point sets: the centroid and the
 * principal axes of the points' scatter. */
#include <algorithm>
#include <cmath>

#include <Eigen/Dense>

#include "vorn/bsp_fit.h"
#include "vorn/lib_errors.h"

namespace {

/* Centroid and the eigen decomposition of the scatter matrix (ascending    */
/* eigenvalues). False, reported, for fewer than MinPts points.              */
bool Scatter(const CagdPtStruct *PtList, int MinPts, Eigen::Vector3d &Cntr,
             Eigen::SelfAdjointEigenSolver<Eigen::Matrix3d> &Eig)
{
    int n = 0;
    Cntr.setZero();
    for (const CagdPtStruct *P = PtList; P != NULL; P = P->Pnext, n++)
        Cntr += Eigen::Vector3d(P->Pt[0], P->Pt[1], P->Pt[2]);
    if (n < MinPts) {
        CagdFatalError(PtList == NULL ? (int)VORN_ERR_NULL_ARGUMENT : (int)CAGD_ERR_PT_OR_LEN_MISMATCH);
        return false;
    }
    Cntr /= n;
    Eigen::Matrix3d M = Eigen::Matrix3d::Zero();
    for (const CagdPtStruct *P = PtList; P != NULL; P = P->Pnext) {
        const Eigen::Vector3d d = Eigen::Vector3d(P->Pt[0], P->Pt[1], P->Pt[2]) - Cntr;
        M += d * d.transpose();
    }
    Eig.compute(M);
    if (Eig.info() != Eigen::Success || !M.allFinite()) {
        CagdFatalError(CAGD_ERR_NO_SOLUTION);
        return false;
    }
    return true;
}

/* The unit vector turned so that its component of largest magnitude (the */
/* first of equal ones) is positive: fitted axes come out the same way     */
/* whatever the solver's sign.                                             */
Eigen::Vector3d Canonical(const Eigen::Vector3d &V)
{
    int Big = 0;
    for (int c = 1; c < 3; c++)
        if (std::fabs(V[c]) > std::fabs(V[Big]))
            Big = c;
    return V[Big] < 0.0 ? Eigen::Vector3d(-V) : V;
}

} // namespace

CagdRType CagdLineFitToPts(const CagdPtStruct *PtList, CagdVType LineDir, CagdPType LinePos)
{
    Eigen::Vector3d Cntr;
    Eigen::SelfAdjointEigenSolver<Eigen::Matrix3d> Eig;
    if (!Scatter(PtList, 2, Cntr, Eig))
        return -1.0;
    const Eigen::Vector3d Dir = Canonical(Eig.eigenvectors().col(2));
    CagdRType Sum = 0.0;
    int n = 0;
    for (const CagdPtStruct *P = PtList; P != NULL; P = P->Pnext, n++) {
        const Eigen::Vector3d d = Eigen::Vector3d(P->Pt[0], P->Pt[1], P->Pt[2]) - Cntr;
        Sum += (d - d.dot(Dir) * Dir).squaredNorm();
    }
    for (int c = 0; c < 3; c++) {
        LineDir[c] = Dir[c];
        LinePos[c] = Cntr[c];
    }
    return std::sqrt(Sum / n);
}

CagdRType CagdPlaneFitToPts(const CagdPtStruct *PtList, VrnPlaneType Plane, CagdVType MVec, CagdPType Cntr,
                            CagdRType *CN)
{
    Eigen::Vector3d C;
    Eigen::SelfAdjointEigenSolver<Eigen::Matrix3d> Eig;
    if (!Scatter(PtList, 3, C, Eig))
        return -1.0;
    const Eigen::Vector3d N = Canonical(Eig.eigenvectors().col(0)), Major = Eig.eigenvectors().col(2);
    const Eigen::Vector3d Ev = Eig.eigenvalues();
    CagdRType Sum = 0.0;
    int n = 0;
    for (const CagdPtStruct *P = PtList; P != NULL; P = P->Pnext, n++) {
        const double d = (Eigen::Vector3d(P->Pt[0], P->Pt[1], P->Pt[2]) - C).dot(N);
        Sum += d * d;
    }
    for (int c = 0; c < 3; c++) {
        Plane[c] = N[c];
        if (MVec != NULL)
            MVec[c] = Major[c];
        if (Cntr != NULL)
            Cntr[c] = C[c];
    }
    Plane[3] = -N.dot(C);
    if (CN != NULL)
        *CN = Ev[1] > 0.0 ? std::max(Ev[0], 0.0) / Ev[1] : 1.0;
    return std::sqrt(Sum / n);
}
