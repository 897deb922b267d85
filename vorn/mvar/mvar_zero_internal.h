/* The machinery shared by the zero-set solvers: a checked problem, fields
 * that evaluate a constraint and its gradient, small dense linear algebra.
 * Internal. */
#ifndef VORN_MVAR_MVAR_ZERO_INTERNAL_H
#define VORN_MVAR_MVAR_ZERO_INTERNAL_H

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "vorn/freeform_records.h"
#include "vorn/mvar_zeros.h"

namespace vrn_mvar {

struct MVFree {
    void operator()(MvarMVStruct *MV) const { MvarMVFreeList(MV); }
};
using MVOwn = std::unique_ptr<MvarMVStruct, MVFree>;
using Point = std::vector<double>;

/* One scalar constraint in open B-spline form with its partials. */
class ZeroField {
public:
    explicit ZeroField(const MvarMVStruct *MV);
    const MvarMVStruct *MV() const { return F.get(); }
    double Value(const double *t) const;
    /* The value, and the gradient into Grad[0 .. Dim). */
    double Gradient(const double *t, double *Grad) const;

private:
    MVOwn F;
    std::vector<MVOwn> dF;
};

/* A checked problem: constraints of one dimension and domain. */
struct ZeroInput {
    std::vector<const MvarMVStruct *> MVs;
    std::vector<MvarConstraintType> Types;
    double SubdivTol = 0.0, NumTol = 0.0, Step = 0.0;
    int Dim = 0;
    std::vector<double> Lo, Hi;
    int NumEqualities() const;
};

/* The problem read and checked for a zero set of Freedom dimensions;      */
/* false after a report.                                                   */
bool ReadZeroProblem(const MvarZeroPrblmStruct *P, int Freedom, ZeroInput &In);

/* The isolated zeros of a checked problem of as many equalities as        */
/* unknowns, in lexicographic order; *Stopped when a limit was hit.        */
std::vector<Point> SolveZeros0D(const ZeroInput &In, bool *Stopped);

/* Solves A x = b for n x n row-major A (partial pivoting); false when A   */
/* is singular to working precision. The in-place form overwrites A and b. */
bool SolveLinear(std::vector<double> A, std::vector<double> b, int n, std::vector<double> &x);
bool SolveLinearInPlace(double *A, double *b, int n, double *x);
/* Inv = A^-1 (n x n, row-major), A overwritten; false when singular. */
bool InvertInPlace(double *A, int n, double *Inv);

/* Newton's method on the equalities Eq (as many as unknowns n, or n - 1   */
/* with the extra linear equation Plane . (t - Through) = 0) from t; true  */
/* when it converged inside [Lo - Slack, Hi + Slack] (t clamped into       */
/* [Lo, Hi]) with every |F| below NumTol.                                   */
struct NewtonPlane {
    const double *Normal = nullptr, *Through = nullptr;
};
bool NewtonPolish(const std::vector<const ZeroField *> &Eq, const ZeroInput &In, double Slack, Point &t,
                  const NewtonPlane &Plane = {});
/* The same on m equalities given by their value and gradient at a point. */
using EqGradient = std::function<double(int, const double *, double *)>;
bool NewtonPolish(int m, const EqGradient &EvalGrad, const ZeroInput &In, double Slack, Point &t,
                  const NewtonPlane &Plane = {});

/* The constraints over one box as tensor-product Bezier coefficients:    */
/* their numerators, and the weights of rational ones (else empty).        */
struct BzrBox {
    std::vector<double> Lo, Hi;
    std::vector<std::vector<double>> F, W;
    int Depth = 0;
};

/* The layout of one constraint's coefficients (first index fastest), the */
/* same in every box.                                                       */
struct BzrLayout {
    std::vector<int> Len, Stride;
    int Size = 1;
    /* Coefficients within this of zero may stand for zero: the rounding   */
    /* the cells carry of the constraint's largest coefficient, so a zero  */
    /* on a seam between cells is not lost by a sign either side.          */
    double Noise = 0.0;
};

/* No zero of the box satisfies every constraint: an equality's hull keeps */
/* one strict sign, or an inequality's hull breaks it throughout.          */
bool BzrExcluded(const BzrBox &B, const std::vector<BzrLayout> &Lay, const ZeroInput &In);
/* B cut down, direction by direction, to the part where the hulls of  */
/* every constraint's coefficients (over each index along the direction)  */
/* admit it (Bezier clipping), again while a pass cuts a fifth off; false */
/* when no part is left (BzrExcluded included). Zeros of B are kept.      */
bool BzrClip(BzrBox &B, const std::vector<BzrLayout> &Lay, const ZeroInput &In);
/* The two halves of a box at the middle of direction Dir. */
void BzrHalve(const BzrBox &B, const std::vector<BzrLayout> &Lay, int Dir, BzrBox &First, BzrBox &Second);
/* The hull of the partial in direction d of a polynomial box constraint  */
/* over a box Width wide in d.                                             */
std::pair<double, double> BzrDerivRange(const std::vector<double> &F, const BzrLayout &L, int d, double Width);
/* The value and gradient (into Grad[0 .. Dim)) of a polynomial box        */
/* constraint at t inside the box.                                          */
double BzrGradient(const std::vector<double> &F, const BzrLayout &L, const BzrBox &B, const double *t, double *Grad);
/* The root boxes: the domain cut at every interior knot of the           */
/* constraints, each constraint over each cell in Bezier form. False when */
/* the kernel failed.                                                       */
bool BzrRootBoxes(const std::vector<ZeroField> &Fields, const ZeroInput &In, std::vector<BzrLayout> &Lay,
                  std::vector<BzrBox> &Boxes);

/* Constraint i of a problem at t: its value, and its gradient into       */
/* Grad[0 .. Dim) when Grad is given.                                      */
using ConstraintAt = std::function<double(int i, const double *t, double *Grad)>;
/* The constraints of Fields (kept alive by the caller). */
ConstraintAt FieldsAt(const std::vector<ZeroField> &Fields);
/* SolveZeros0D from the given boxes of In's constraints (In.MVs unused),  */
/* evaluated at points through At: the same search on a part of a domain  */
/* or on a face of one.                                                     */
std::vector<Point> SolveBoxes0D(const ZeroInput &In, const ConstraintAt &At, const std::vector<BzrLayout> &Lay,
                                std::vector<BzrBox> Boxes, bool *Stopped);

/* The unit tangent of a curve of zeros at a point from the gradients of  */
/* its n - 1 equalities, the rows of J (row-major, n columns): their       */
/* generalised cross product. False where they are dependent.             */
bool CurveTangent(const double *J, int n, double *T);
/* A point on every closed curve of zeros of a checked problem of n - 1   */
/* equalities (Fields its constraints) that is at least SubdivTol across: */
/* the domain's boxes are split until each either holds no zero or holds  */
/* no closed curve (the tangent keeps a positive part along one direction */
/* throughout), and the curves' points on the faces between the boxes     */
/* are found by the 0-D solver. A closed curve in the domain lies in a    */
/* smallest box, so it crosses the face that split it. Points of other    */
/* curves are among them.                                                   */
std::vector<Point> LoopSeeds(const ZeroInput &In, const std::vector<ZeroField> &Fields, bool *Stopped);

/* The form of surfaces of zeros the kernel's settings ask for (see      */
/* MvarMVsZeros2DCornersOnly and MvarMVsZeros2DPolylines).                  */
bool Zeros2DCornersOnly();
bool Zeros2DPolylines();

/* Every coefficient of a scalar's numerator is zero. */
bool IdenticallyZero(const MvarMVStruct *MV);

/* Lexicographic order of the coordinates rounded to multiples of Tol. */
bool LexLess(const Point &a, const Point &b, double Tol = 0.0);
double DistInf(const Point &a, const Point &b);

} // namespace vrn_mvar

#endif
