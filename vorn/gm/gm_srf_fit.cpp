/* Least-squares fits of bilinear and quadratic parametric patches to
 * points with given parameters. */
#include <Eigen/Dense>

#include "vorn/gm_srf_fit.h"

namespace {

/* The monomials of the patch at (u, v): 1, u, v, uv (four) or 1, u, v, */
/* u^2, uv, v^2 (six).                                                   */
void Monomials(int n, double u, double v, double *m)
{
    m[0] = 1.0;
    m[1] = u;
    m[2] = v;
    if (n == 4)
        m[3] = u * v;
    else {
        m[3] = u * u;
        m[4] = u * v;
        m[5] = v * v;
    }
}

/* Coefficients of n monomials; false (reported) when underdetermined. */
bool Fit(const VrnPtType *ParamPts, const VrnPtType *EucPts, int NumPts, int n, Eigen::MatrixXd &C, const char *Name)
{
    if (ParamPts == nullptr || EucPts == nullptr || NumPts < n) {
        VornFatalErrorPrintf("%s: at least %d points are needed.", Name, n);
        return false;
    }
    Eigen::MatrixXd A(NumPts, n), B(NumPts, 3);
    for (int k = 0; k < NumPts; k++) {
        double m[6];
        Monomials(n, ParamPts[k][0], ParamPts[k][1], m);
        for (int j = 0; j < n; j++)
            A(k, j) = m[j];
        for (int c = 0; c < 3; c++)
            B(k, c) = EucPts[k][c];
    }
    Eigen::ColPivHouseholderQR<Eigen::MatrixXd> QR(A);
    QR.setThreshold(1e-12);
    if (!A.allFinite() || !B.allFinite() || QR.rank() < n) {
        VornFatalErrorPrintf("%s: the parameters do not determine the patch.", Name);
        return false;
    }
    C = QR.solve(B);
    return true;
}

/* Out = the combination of the coefficient rows of C. */
void Put(const Eigen::MatrixXd &C, const double *Combination, int n, VrnPtType Out)
{
    for (int c = 0; c < 3; c++) {
        Out[c] = 0.0;
        for (int j = 0; j < n; j++)
            Out[c] += Combination[j] * C(j, c);
    }
}

} // namespace

VrnBType GMSrfBilinearFit(const VrnPtType *ParamPts, const VrnPtType *EucPts, VrnBType BezierForm, int NumPts,
                          VrnPtType *Out)
{
    Eigen::MatrixXd C;
    if (!Fit(ParamPts, EucPts, NumPts, 4, C, "GMSrfBilinearFit"))
        return 0;
    /* Corners P(0,0), P(1,0), P(0,1), P(1,1) as sums of the coefficients. */
    static const double Corners[4][4] = {{1, 0, 0, 0}, {1, 1, 0, 0}, {1, 0, 1, 0}, {1, 1, 1, 1}};
    static const double Identity[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    for (int i = 0; i < 4; i++)
        Put(C, BezierForm ? Corners[i] : Identity[i], 4, Out[i]);
    return 1;
}

VrnBType GMSrfQuadricFit(const VrnPtType *ParamPts, const VrnPtType *EucPts, VrnBType BezierForm, int NumPts,
                         VrnPtType *Out)
{
    Eigen::MatrixXd C;
    if (!Fit(ParamPts, EucPts, NumPts, 6, C, "GMSrfQuadricFit"))
        return 0;
    /* The degree-two triangular Bezier net over (0,0), (1,0), (0,1):      */
    /* b200 = P(0,0), b020 = P(1,0), b002 = P(0,1), and the edge nets from */
    /* the first derivatives (b110 = C0 + C1 / 2, b101 = C0 + C2 / 2,      */
    /* b011 = C0 + (C1 + C2 + C4) / 2).                                    */
    static const double Net[6][6] = {{1, 0, 0, 0, 0, 0}, {1, 0.5, 0, 0, 0, 0},     {1, 0, 0.5, 0, 0, 0},
                                     {1, 1, 0, 1, 0, 0}, {1, 0.5, 0.5, 0, 0.5, 0}, {1, 0, 1, 0, 0, 1}};
    static const double Identity[6][6] = {{1, 0, 0, 0, 0, 0}, {0, 1, 0, 0, 0, 0}, {0, 0, 1, 0, 0, 0},
                                          {0, 0, 0, 1, 0, 0}, {0, 0, 0, 0, 1, 0}, {0, 0, 0, 0, 0, 1}};
    for (int i = 0; i < 6; i++)
        Put(C, BezierForm ? Net[i] : Identity[i], 6, Out[i]);
    return 1;
}
