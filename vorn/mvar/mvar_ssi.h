/* Intersection curves of surfaces by subdivision and marching, shared by
 * the intersection of two surfaces and the self-intersection of one.
 *
 * A surface is held as its Bezier pieces (homogeneous points) and is cut
 * into regions: first along its knot lines, then by de Casteljau's
 * algorithm. Pairs of regions, one of each surface, are cells of the
 * four-dimensional parameter space. A cell whose regions' bounding boxes
 * (or slabs along their normal cones) are apart holds no intersection. A
 * cell whose normal cones admit no parallel normals holds no closed
 * intersection curve (two patches that meet in a closed loop have
 * parallel normals inside it), so every curve through it crosses its
 * boundary. Only the other cells are split, and where one is split the
 * points of the intersection on the splitting face are found (the edge
 * curve of the split region against the other region). A closed curve
 * lies in a smallest cell and, not lying in either half of it, crosses
 * that cell's splitting face; a curve that is not closed meets the
 * domain's boundary. So the points on the domain's boundary and on the
 * splitting faces start every curve, and the curves are marched from
 * them by predictor steps along the tangent and Newton corrections onto
 * both surfaces. Internal. */
#ifndef VORN_MVAR_MVAR_SSI_H
#define VORN_MVAR_MVAR_SSI_H

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "vorn/cagd_types.h"
#include "vorn/mvar_zeros.h"

namespace vrn_ssi {

using Pt4 = std::array<double, 4>;

/* A Bezier patch over [Lo, Hi] of its surface's parameters: KU x KV      */
/* points (w, w x, w y, w z), U fastest.                                  */
struct Patch {
    int KU = 0, KV = 0;
    double Lo[2] = {0, 0}, Hi[2] = {1, 1};
    std::vector<double> H;
    const double *At(int i, int j) const { return &H[4 * (i + KU * j)]; }
};

/* A Bezier curve over [Lo, Hi]: K points (w, w x, w y, w z). */
struct CrvPiece {
    int K = 0;
    double Lo = 0, Hi = 1;
    std::vector<double> H;
};

/* Unit vectors within angle Half of Axis; not Valid when no such cone    */
/* narrower than a right angle holds them (or a vector vanishes).        */
struct Cone {
    double Axis[3] = {0, 0, 0};
    double Half = 0;
    bool Valid = false;
};

/* x, y, z minima then maxima of n homogeneous points. */
void BoxOf(const double *H, int n, double Box[6]);
/* The halves of P at its parameter Lo + r (Hi - Lo) along Dir (0: u). */
void SplitPatch(const Patch &P, int Dir, double r, Patch &First, Patch &Second);
void SplitCrv(const CrvPiece &C, double r, CrvPiece &First, CrvPiece &Second);
/* The part of P over [Lo, Hi] (within P's rectangle). */
Patch CutPatch(const Patch &P, const double Lo[2], const double Hi[2]);
/* The boundary curve of P where parameter Dir is at its Lo (End 0) or Hi. */
CrvPiece PatchSide(const Patch &P, int Dir, int End);
/* The directions of P's normals: the control vectors of the normal's    */
/* numerator (a Bezier patch), appended three by three to N.              */
void NormalVectors(const Patch &P, std::vector<double> &N);
/* The narrowest cone about the mean direction holding the n vectors V. */
Cone ConeOf(const std::vector<double> &V);
/* Whether some direction of A is parallel or opposite to one of B. */
bool ConesMeet(const Cone &A, const Cone &B);

/* A surface of at least three coordinates (the first three are used),    */
/* as its Bezier pieces over its knot spans, with its point and partials  */
/* anywhere (the outer pieces extended outside the domain).               */
class Surface {
public:
    /* False after a report: a bad record, fewer than three coordinates,  */
    /* a weight that is not positive.                                      */
    bool Read(const CagdSrfStruct *Srf);
    void Eval(double u, double v, double S[3], double Su[3], double Sv[3]) const;
    double Lo[2] = {0, 0}, Hi[2] = {1, 1};
    std::vector<double> Breaks[2];
    std::vector<Patch> Pieces; /* (i, j) at i + (Breaks[0].size() - 1) j. */
    double Scale = 1.0; /* The largest coordinate, at least 1. */
};

/* A rectangle of a surface's pieces (NU x NV of them, U fastest), or a    */
/* part of one piece, with its box and normal cone; split once, lazily.    */
struct Region {
    double Lo[2] = {0, 0}, Hi[2] = {1, 1};
    int NU = 1, NV = 1;
    std::vector<Patch> Pieces;
    double Box[6] = {0, 0, 0, 0, 0, 0};
    Cone N;
    /* After Split: the halves, the direction and parameter of the cut,    */
    /* and the edge curve along it.                                        */
    int SplitDir = -1;
    double SplitAt = 0;
    std::unique_ptr<Region> Kid[2];
    std::vector<CrvPiece> Edge;
};
/* The whole surface as a region. */
std::unique_ptr<Region> RootRegion(const Surface &S);
/* Splits R (once): at its middle knot line while it holds several pieces, */
/* else in the direction of its longer control net, where its extent is   */
/* above MinSize. False when it is too small in both directions.          */
bool SplitRegion(Region &R, double MinSize);
/* The boundary of R where parameter Dir is at its Lo (End 0) or Hi. */
std::vector<CrvPiece> RegionSide(const Region &R, int Dir, int End);

/* The work one computation may do (cells, pairs of pieces and steps);    */
/* Stopped once it is spent.                                              */
struct Budget {
    long Left;
    bool Stopped = false;
    bool Take()
    {
        if (--Left >= 0)
            return true;
        Stopped = true;
        return false;
    }
};

/* A box [Lo, Hi] of the four parameters. */
using BoxTest = std::function<bool(const double *Lo, const double *Hi)>;

/* One intersection problem: F(x) = S[0](x0, x1) - S[1](x2, x3) = 0 over   */
/* the box [Lo, Hi] of the four parameters. When set, Skip marks boxes     */
/* (of cells, and of the pieces searched for seeds) that hold no          */
/* intersection of interest, and Excluded points no curve may enter (a     */
/* curve ends before them). With Mirror, (x2, x3, x0, x1) is a solution    */
/* with x (one surface twice): a marched curve also covers the seeds of    */
/* its mirror image, which is not marched again.                           */
struct Problem {
    const Surface *S[2] = {nullptr, nullptr};
    double Lo[4] = {0, 0, 0, 0}, Hi[4] = {1, 1, 1, 1};
    double Step = 0, SubdivTol = 0, NumTol = 0;
    double CoverTol = 0; /* Points closer than this (max norm) are one. */
    Budget *Work = nullptr;
    BoxTest Skip;
    std::function<bool(const Pt4 &)> Excluded;
    bool Mirror = false;
    void Residual(const Pt4 &x, double F[3], double J[3][4]) const;
    bool Inside(const Pt4 &x) const;
};

/* Newton's method on F = 0 and A . x = b from x: true when |F| (max norm) */
/* is at most NumTol at the end.                                            */
bool Correct(const Problem &P, const double A[4], double b, Pt4 &x);

/* The intersection points on the face x[Dim] = Value of a cell: Edge is  */
/* the curve of surface Dim / 2 along that face (its pieces over the other */
/* parameter of that surface), Other the region of the other surface.      */
/* New points, inside the domain, are appended to Seeds when no point of   */
/* Seeds is within CoverTol.                                               */
void FaceSeeds(const Problem &P, int Dim, double Value, const std::vector<CrvPiece> &Edge, const Region &Other,
               std::vector<Pt4> &Seeds);

/* A point where the surfaces touch, sought by Newton's method from the  */
/* middle of the cell of regions A and B (whose normal cones meet):       */
/* appended to Seeds as above when it meets F = 0 to NumTol, the touching */
/* isolated (the surfaces part to second order about it).                 */
void ContactSeed(const Problem &P, const Region &A, const Region &B, std::vector<Pt4> &Seeds);

/* A marched curve: open from end to end, or Closed (last point the first). */
struct Curve {
    std::vector<Pt4> Pts;
    bool Closed = false;
};
/* Every curve through the points Seeds: those on the domain's boundary    */
/* first, marched inwards, then the others both ways. A seed no step      */
/* leaves and that no curve passes near is an isolated point (a curve of   */
/* one point).                                                             */
std::vector<Curve> MarchAll(const Problem &P, const std::vector<Pt4> &Seeds);

/* The cells of the domain that may hold closed curves, as above: split  */
/* cells get the seeds of their splitting faces.                           */
void CellSeeds(const Problem &P, Region &A, Region &B, std::vector<Pt4> &Seeds);
/* The seeds on the boundary of the domain. */
void BoundarySeeds(const Problem &P, const Region &A, const Region &B, std::vector<Pt4> &Seeds);

/* The curves of P: the seeds on the domain's boundary and in its cells, */
/* marched (one region tree when both surfaces are one).                   */
std::vector<Curve> TraceAll(const Problem &P);

/* Step, SubdivTol and NumericTol positive and finite; false after a report. */
bool ReadTolerances(double Step, double SubdivTol, double NumericTol);
/* P for S1 against S2 over their domains, with those tolerances. */
void SetUp(Problem &P, const Surface &S1, const Surface &S2, double Step, double SubdivTol, double NumericTol,
           Budget &Work);
/* The curves as polylines of (u1, v1, u2, v2): open ones from their      */
/* lexicographically smaller end, closed ones from their smallest point,   */
/* the polylines in the order of their first points. With Mirror, a curve  */
/* whose middle point has (u2, v2) before (u1, v1) is first mirrored.      */
MvarPolylineStruct *ToPolylines(std::vector<Curve> Curves, bool Mirror);

} // namespace vrn_ssi

#endif
