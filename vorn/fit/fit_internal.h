/* The least-squares core shared by the curve and surface fits. */
#ifndef VORN_FIT_INTERNAL_H
#define VORN_FIT_INTERNAL_H

#include <vector>
#include "vorn/cagd_types.h"

namespace vorn_fit {

/* Data points as rows of D values (row-major, Pts.size() = n * D). */
struct Samples {
    int D = 0;
    std::vector<CagdRType> Pts;
    int Count() const { return D > 0 ? (int)(Pts.size() / D) : 0; }
    const CagdRType *Row(int i) const { return &Pts[(size_t)i * D]; }
};

/* Parameters in [0, 1] of points (Euclidean rows of 3 values) by ParamType */
/* 1501..1504; Closed adds the closing chord, giving n + 1 values.          */
std::vector<CagdRType> ChordParams(const std::vector<CagdRType> &E3, CagdParametrizationType ParamType, bool Closed);

/* Sample parameters over [TMin, TMax]: the nodes of KV (Nodal, KV not     */
/* NULL; Length points of Order) or the two ends, each gap then cut evenly */
/* so that there are at least MinCount of them.                            */
std::vector<CagdRType> SampleParams(const CagdRType *KV, int Length, int Order, CagdRType TMin, CagdRType TMax,
                                    bool Nodal, int MinCount);

/* Chord parameters of a grid of R rows of L Euclidean points (3 values,    */
/* point (r, j) at r * L + j): V ones averaged over the rows, U ones over   */
/* the columns.                                                             */
void GridChordParams(const std::vector<CagdRType> &Grid, int R, int L, CagdParametrizationType ParamType,
                     std::vector<CagdRType> &UParams, std::vector<CagdRType> &VParams);

/* Open knots over [0, 1] for Len coefficients (at most the number of      */
/* parameters): spread evenly over the parameters when every span gets two */
/* or more of them, else averaged from Len of them spread evenly.          */
std::vector<CagdRType> FitKnots(const std::vector<CagdRType> &Params, int Len, int Order);

/* Uniform periodic knots (Len + 2 Order - 1) whose domain is [0, 1]. */
std::vector<CagdRType> PeriodicUnitKV(int Len, int Order);

/* Coefficients (Len rows of D) minimising sum |C(t_i) - P_i|^2 for the     */
/* B-spline basis of KV (Len + Order knots; periodic: Len + 2 Order - 1,    */
/* basis wrapping). FixEnds pins the first and last coefficients to the    */
/* first and last points (open knots). False when singular (reported).     */
bool SolveLstSqr(const std::vector<CagdRType> &KV, int Len, int Order, bool Periodic,
                 const std::vector<CagdRType> &Params, const Samples &S, bool FixEnds, std::vector<CagdRType> &Coeffs);

/* Least squares of a banded system by orthogonal triangularisation, row  */
/* by row: N unknowns, the first N - B of them a band (a row's band        */
/* entries lie in K consecutive columns), the last B a dense border (the   */
/* wrapped columns of periodic bases); D right-hand sides. Rows may come in */
/* any order; in the order of their first band column they cost least.    */
class BandedQR {
public:
    BandedQR(int N, int K, int B, int D);
    /* Band holds the row's values at band columns First .. First + K - 1,  */
    /* Border its B border values, Rhs its D right-hand values.             */
    void AddRow(int First, const CagdRType *Band, const CagdRType *Border, const CagdRType *Rhs);
    /* The solution (N rows of D), false when the rows do not determine it. */
    /* Once only: the solution takes the place of the right-hand sides.     */
    bool Solve(std::vector<CagdRType> &X);

private:
    /* Takes the gathered rows (all starting at band column GFirst) into R. */
    void Flush();
    /* Householder reflections of the gathered rows into R rows GFirst ..   */
    /* GFirst + Kw - 1, which reach no further than the rows' columns.     */
    void Reflect(int Kw);
    /* Givens rotations of a gathered row (band from column First) into R; */
    /* RotateBorder does its border part only.                              */
    void RotateIn(int First, CagdRType *Row);
    void RotateBorder(CagdRType *Row);
    /* Rotates the row into R row j, zeroing its entry at column j: W holds */
    /* its band values from column j on (band rows only).                  */
    void Rotate(int j, CagdRType *W, CagdRType *Row, int BorderFrom);
    /* Makes the row R row j; it reaches band column Last at most. */
    void Store(int j, const CagdRType *W, const CagdRType *Row, int Last);

    int N, Nb, K, B, D, BOff, YOff, S; /* A gathered row's layout.         */
    std::vector<CagdRType> RB, RD, Rhs; /* R's band and border rows, Q^T b. */
    std::vector<int> End; /* Last band column R row j reaches, */
    /* -1 while the row is empty.        */
    std::vector<CagdRType> G, T, Acc, V; /* Gathered rows and reflection     */
    /* scratch.                         */
    int Rows = 0, GFirst = 0;
};

/* One direction of a grid fit: the knots (Size + Order, open), and one   */
/* parameter per grid line across it.                                      */
struct GridDir {
    std::vector<CagdRType> KV, Params;
    int Size = 0, Order = 0;
};

/* Least-squares coefficients of a grid of R rows (along U) of L points     */
/* (along V), point (r, j) at row r * L + j of Grid: U.Size x V.Size rows   */
/* of Grid.D values, coefficient (i, j) at row i + j * U.Size. False when   */
/* singular (reported).                                                    */
bool SolveGridLstSqr(const Samples &Grid, int R, int L, const GridDir &U, const GridDir &V,
                     std::vector<CagdRType> &Coeffs);

/* Reads a control-point chain into rows in PType's layout (weight first   */
/* when rational).                                                          */
bool ReadCtlPts(const CagdCtlPtStruct *PtList, CagdPointType &PType, Samples &S);

/* The Euclidean rows (3 values) of rows in PType's layout. */
std::vector<CagdRType> EuclideanRows(const Samples &S, CagdPointType PType);

/* A curve record of PType from coefficient rows and a knot vector. */
CagdCrvStruct *CrvFromCoeffs(CagdPointType PType, int Len, int Order, bool Periodic, const std::vector<CagdRType> &KV,
                             const std::vector<CagdRType> &Coeffs);

/* The Dim-variate tensor-product fit of BspSrfInterpScatPts: every point */
/* of PtList (coerced to the first one's Euclidean size n > Dim) holds its */
/* Dim parameters first and its D = n - Dim values after them. KVs receive */
/* each direction's knots (GivenKVs[d], checked, or uniform open ones over */
/* [0, 1] widened to hold the parameters; GivenKVs may be NULL), Coeffs the */
/* D values of each coefficient, the first direction fastest. False after  */
/* a report on bad input.                                                  */
bool ScatFit(const CagdCtlPtStruct *PtList, int Dim, const int *Orders, const int *Sizes,
             const CagdRType *const *GivenKVs, std::vector<std::vector<CagdRType>> &KVs, int &D,
             std::vector<CagdRType> &Coeffs);

} // namespace vorn_fit

#endif
