/*****************************************************************************
* Curve and surface primitives and constructors.                            *
*                                                                            *
* Every constructor returns a new record (free with CagdCrvFree /           *
* CagdSrfFree) or NULL after reporting misuse through CagdFatalError.       *
* Conventions of the results:                                               *
* - Circles and arcs are rational quadratic (point type P3) and exact:      *
*   segments of at most 90 degrees, middle weights cos(half segment angle).     *
*   The polynomial variants ("P" circles, Rational = FALSE) are cubic       *
*   segments with the 4/3 tan(angle/4) handle rule; their radial error is     *
*   below 3e-4 of the radius.                                               *
* - B-spline results carry open knot vectors over [0, 1].                   *
* - Surfaces of revolution and the revolved primitives run along the        *
*   circle in U (counter-clockwise about +Z) and along the profile in V;    *
*   the primitives' normal Su x Sv points outwards.                          *
* - Angles of arcs and partial revolutions are in degrees.                   *
*****************************************************************************/
#ifndef CAGD_PRIM_H
#define CAGD_PRIM_H

#include "vorn/cagd_types.h"

/* A direction record for the extrusion. */
typedef struct CagdVecStruct {
    struct CagdVecStruct *Pnext;
    struct IPAttributeStruct *Attr;
    CagdVType Vec;
} CagdVecStruct;

/* Caps of the cylinder and cones: disks chained after the side surface. */
typedef enum {
    CAGD_PRIM_CAPS_NONE = 0,
    CAGD_PRIM_CAPS_BOTTOM = 1,
    CAGD_PRIM_CAPS_TOP = 2,
    CAGD_PRIM_CAPS_BOTH = 3
} CagdPrimCapsType;

/* Circles (in the XY plane at the centre's Z) and arcs. */
VRN_EXPORT CagdCrvStruct *BspCrvCreateCircle(const CagdPtStruct *Center, CagdRType Radius);
VRN_EXPORT CagdCrvStruct *BspCrvCreateUnitCircle(void);
VRN_EXPORT CagdCrvStruct *BspCrvCreatePCircle(const CagdPtStruct *Center, CagdRType Radius);
/* Polynomial (E3) circle of Order (2 .. CAGD_MAX_BSP_ORDER) whose every     */
/* point lies within Tolerance (> 0) of the true circle: the fewest control  */
/* points, at least MinLength, that reach it (at most 65536, else reported). */
/* Open end conditions, domain [0, 1], starting on +X from the centre.       */
VRN_EXPORT CagdCrvStruct *BspCrvCreatePCircleTol(const CagdPtStruct *Center, CagdRType Radius, int Order, int MinLength,
                                                 CagdRType Tolerance);
/* Rational quadratic Bezier arc from Start to End about Center, the short  */
/* way (below 180 degrees); End is projected onto Start's radius.           */
VRN_EXPORT CagdCrvStruct *BzrCrvCreateArc(const CagdPtStruct *Start, const CagdPtStruct *Center,
                                          const CagdPtStruct *End);
/* Arc about Center (in the plane z = Center's z) from Start, at Start's    */
/* radius, to the direction of End, turning counter-clockwise (CCW) or     */
/* clockwise (CW) seen from +Z; End's direction equal to Start's gives the */
/* full circle. Exact rational, B-spline over [0, 1].                      */
VRN_EXPORT CagdCrvStruct *CagdCrvCreateArcCCW(const CagdPtStruct *Start, const CagdPtStruct *Center,
                                              const CagdPtStruct *End);
VRN_EXPORT CagdCrvStruct *CagdCrvCreateArcCW(const CagdPtStruct *Start, const CagdPtStruct *Center,
                                             const CagdPtStruct *End);
/* Arc in the XY plane from StartAngle to EndAngle (degrees, EndAngle >     */
/* StartAngle, at most 360 apart).                                          */
VRN_EXPORT CagdCrvStruct *CagdCrvCreateArc(const CagdPtStruct *Center, CagdRType Radius, CagdRType StartAngle,
                                           CagdRType EndAngle);

/* Planes: a bilinear E3 patch, or Order x Order with Len x Len points       */
/* spread linearly (the parametrisation is affine).                          */
VRN_EXPORT CagdSrfStruct *CagdPrimPlaneSrf(CagdRType MinX, CagdRType MinY, CagdRType MaxX, CagdRType MaxY,
                                           CagdRType ZLevel);
VRN_EXPORT CagdSrfStruct *CagdPrimPlaneSrfOrderLen(CagdRType MinX, CagdRType MinY, CagdRType MaxX, CagdRType MaxY,
                                                   CagdRType ZLevel, int Order, int Len);

/* Revolved primitives about the +Z axis through Center. Rational = FALSE    */
/* gives the polynomial approximation. The cylinder and cones rise from      */
/* Center by Height; the cone's apex is Center + (0, 0, Height).             */
VRN_EXPORT CagdSrfStruct *CagdPrimSphereSrf(const CagdVType Center, CagdRType Radius, CagdBType Rational);
VRN_EXPORT CagdSrfStruct *CagdPrimTorusSrf(const CagdVType Center, CagdRType MajorRadius, CagdRType MinorRadius,
                                           CagdBType Rational);
VRN_EXPORT CagdSrfStruct *CagdPrimCylinderSrf(const CagdVType Center, CagdRType Radius, CagdRType Height,
                                              CagdBType Rational, CagdPrimCapsType Caps);
VRN_EXPORT CagdSrfStruct *CagdPrimConeSrf(const CagdVType Center, CagdRType Radius, CagdRType Height,
                                          CagdBType Rational, CagdPrimCapsType Caps);
VRN_EXPORT CagdSrfStruct *CagdPrimCone2Srf(const CagdVType Center, CagdRType MajorRadius, CagdRType MinorRadius,
                                           CagdRType Height, CagdBType Rational, CagdPrimCapsType Caps);

/* Surfaces of revolution of a profile curve about +Z: full turn, exact      */
/* (Rev) or polynomial (RevPolynomialApprox), or from StartAngle to          */
/* EndAngle in degrees (Rev2).                                               */
VRN_EXPORT CagdSrfStruct *CagdSurfaceRev(const CagdCrvStruct *Crv);
VRN_EXPORT CagdSrfStruct *CagdSurfaceRevPolynomialApprox(const CagdCrvStruct *Crv);
VRN_EXPORT CagdSrfStruct *CagdSurfaceRev2(const CagdCrvStruct *Crv, CagdBType PolyApprox, CagdRType StartAngle,
                                          CagdRType EndAngle);

/* Cubic Hermite curve on [0, 1]: C(0) = Pt1, C(1) = Pt2, C'(0) = Dir1,      */
/* C'(1) = Dir2. The surface runs along the curves in U and is the cubic     */
/* Hermite blend in V on [0, 1]: S(u,0) = Pos1, S(u,1) = Pos2, Sv(u,0) =      */
/* Dir1, Sv(u,1) = Dir2 (the four curves are made compatible first).         */
VRN_EXPORT CagdCrvStruct *CagdCubicHermiteCrv(const CagdPType Pt1, const CagdPType Pt2, const CagdVType Dir1,
                                              const CagdVType Dir2);
VRN_EXPORT CagdSrfStruct *CagdCubicHermiteSrf(const CagdCrvStruct *Pos1Crv, const CagdCrvStruct *Pos2Crv,
                                              const CagdCrvStruct *Dir1Crv, const CagdCrvStruct *Dir2Crv);

/* Ruled surface from Crv1 (V = 0) to Crv2 (V = 1), OtherOrder/OtherLen in    */
/* V (OtherLen >= OtherOrder >= 2; the rule stays straight).                 */
VRN_EXPORT CagdSrfStruct *CagdRuledSrf(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2, int OtherOrder,
                                       int OtherLen);
/* Boolean sum (Coons patch) on [0, 1]^2 of four boundaries, each taken    */
/* over its own domain: S(u, 0) = Bottom(u), S(u, 1) = Top(u), S(0, v) =      */
/* Left(v), S(1, v) = Right(v). The corners must meet (within 1e-6 of the   */
/* size); rational boundaries also need weights that can be made to agree   */
/* at all four corners (otherwise reported, NULL). Widest point type.       */
VRN_EXPORT CagdSrfStruct *CagdBoolSumSrf(const CagdCrvStruct *CrvLeft, const CagdCrvStruct *CrvRight,
                                         const CagdCrvStruct *CrvTop, const CagdCrvStruct *CrvBottom);
/* The Boolean sum of a closed loop of boundary curves (a Pnext chain in    */
/* loop order; each curve may run either way, the first sets the loop's     */
/* direction; ends meet within 1e-6 of the loop's size). A loop of fewer    */
/* than four curves is split into four sides: the longest side (by arc      */
/* length) is cut in two until there are four, at its middle parameter, or  */
/* at half its arc length with ArcLenSplit. More than four sides: the pair  */
/* of neighbours of least joint arc length is merged until four remain.     */
/* Side k runs S(u, 0), S(1, v), S(1 - u, 1), S(0, 1 - v) for k = 0 .. 3,   */
/* so a loop that turns counter-clockwise seen from +Z gives Su x Sv along  */
/* +Z. Reported, NULL, when the loop does not close.                        */
VRN_EXPORT CagdSrfStruct *CagdSrfFromNBndryCrvs(const CagdCrvStruct *Crvs, CagdBType ArcLenSplit);
/* Extrusion of Crv by Vec: S(u, v) = Crv(u) + v Vec, v in [0, 1].           */
VRN_EXPORT CagdSrfStruct *CagdExtrudeSrf(const CagdCrvStruct *Crv, const CagdVecStruct *Vec);
/* Bilinear patch, PtUV at (u, v) of {0, 1}^2; corners are Euclidean and the */
/* result has point type PType (E2, E3 or P3).                               */
VRN_EXPORT CagdSrfStruct *CagdBilinearSrf(const CagdPType Pt00, const CagdPType Pt01, const CagdPType Pt10,
                                          const CagdPType Pt11, CagdPointType PType);
/* Surface whose V rows are the (compatible-made) curves of CrvList in       */
/* order: it passes near them (through the first and last with open ends).   */
/* OtherParamVals, when not NULL, receives one V parameter per curve (the    */
/* row's node).                                                              */
VRN_EXPORT CagdSrfStruct *CagdSrfFromCrvs(const CagdCrvStruct *CrvList, int OtherOrder, CagdEndConditionType OtherEC,
                                          CagdRType *OtherParamVals);
/* Surface through every curve of CrvList at V parameters chosen by          */
/* OtherParam (1501 to 1504), open knots over [0, 1] in V (a floating end    */
/* condition is built open; periodic is reported as not supported).          */
VRN_EXPORT CagdSrfStruct *CagdSrfInterpolateCrvs(const CagdCrvStruct *CrvList, int OtherOrder,
                                                 CagdEndConditionType OtherEC, CagdParametrizationType OtherParam,
                                                 CagdRType *OtherParamVals);

/* Cubic B-spline approximations (least squares through Sampling samples,  */
/* end points kept) with CtlPtsPerLoop control points per turn or cycle:    */
/* - sine: (x, sin x, 0) for x in [0, 2 pi NumOfCycles];                    */
/* - helix: (R cos a, R sin a, Pitch a / (2 pi)) for a in [0, 2 pi Loops];  */
/* - spiral: r (cos a, sin a, 0), r = Pitch a / (2 pi), same range.         */
/* Sampling must reach twice the number of control points and stay within */
/* CAGD_APPROX_CRV_MAX_SAMPLES (the samples are held in memory at once).    */
/* Refusals are reported (CagdFatalError, value out of range) and give NULL. */
#define CAGD_APPROX_CRV_MAX_SAMPLES 100000
VRN_EXPORT CagdCrvStruct *BspCrvCreateApproxSine(CagdRType NumOfCycles, int Sampling, int CtlPtsPerCycle);
VRN_EXPORT CagdCrvStruct *BspCrvCreateApproxHelix(CagdRType NumOfLoops, CagdRType Pitch, CagdRType Radius, int Sampling,
                                                  int CtlPtsPerLoop);
VRN_EXPORT CagdCrvStruct *BspCrvCreateApproxSpiral(CagdRType NumOfLoops, CagdRType Pitch, int Sampling,
                                                   int CtlPtsPerLoop);

/* Curves and surfaces from control points. The point type is the widest    */
/* of the points (rational when any is); GType is a curve kind (Bezier,      */
/* B-spline or power) or the matching surface kind. B-spline orders above   */
/* the number of points are lowered to it; knots are the uniform ones of     */
/* EC (bsp_lib.h: open, float, or periodic with a periodic record; general    */
/* is built float). Surfaces take Rows, a NULL-terminated array of           */
/* control-point chains of equal length: row r is V index r, its points run  */
/* along U.                                                                  */
VRN_EXPORT CagdCrvStruct *CagdCrvFromCtlPts(const CagdCtlPtStruct *PtList, CagdGeomType GType, int Order,
                                            CagdEndConditionType EC);
VRN_EXPORT CagdSrfStruct *CagdSrfFromCtlPtMesh(const CagdCtlPtStruct *const *Rows, CagdGeomType GType, int UOrder,
                                               int VOrder, CagdEndConditionType UEC, CagdEndConditionType VEC);

/* ---- Conics and quadrics ------------------------------------------------ */
/* Conic coefficients, in this order (A .. F):                              */
/*   A x^2 + B xy + C y^2 + D x + E y + F = 0      (in the XY plane).       */
/* Quadric coefficients, in this order (A .. J):                            */
/*   A x^2 + B y^2 + C z^2 + D xy + E xz + F yz + G x + H y + I z + J = 0.  */
/* Coefficients may carry any common scale. Transforms give the implicit's */
/* image: the coefficients whose zero set is the moved zero set. Misuse and */
/* conics or quadrics without a curve or surface (imaginary, single points, */
/* lines, planes) are reported (CAGD_ERR_INVALID_CONIC_COEF), NULL or false.*/

/* The conic as a curve in the plane z = ZLevel: an ellipse is the exact     */
/* rational circle mapped onto it (RationalEllipses FALSE: the cubic circle */
/* approximation); a parabola is the polynomial quadratic over four focal   */
/* lengths each side of the vertex; a hyperbola is two rational quadratic  */
/* branches (chained through Pnext) x = a cosh s, y = b sinh s, |s| <= 2,    */
/* each carrying the string attribute 227 = "Hyper".                        */
VRN_EXPORT CagdCrvStruct *CagdCreateConicCurve(CagdRType A, CagdRType B, CagdRType C, CagdRType D, CagdRType E,
                                               CagdRType F, CagdRType ZLevel, CagdBType RationalEllipses);
/* The ellipse of least area through three points (x, y used; the Steiner   */
/* ellipse, centred at their centroid), its conic coefficients normalised   */
/* to F = (centroid term) - 1. False for collinear points.                  */
VRN_EXPORT CagdBType CagdEllipse3Points(const CagdPType Pt1, const CagdPType Pt2, const CagdPType Pt3, CagdRType *A,
                                        CagdRType *B, CagdRType *C, CagdRType *D, CagdRType *E, CagdRType *F);
/* The ellipse of least area through four points (x, y used), its conic   */
/* coefficients scaled to A + C = 1. False, reported, when no ellipse      */
/* passes through them (a point inside the triangle of the others, three  */
/* on a line, coincident points).                                           */
VRN_EXPORT CagdBType CagdEllipse4Points(const CagdPType Pt1, const CagdPType Pt2, const CagdPType Pt3,
                                        const CagdPType Pt4, CagdRType *A, CagdRType *B, CagdRType *C, CagdRType *D,
                                        CagdRType *E, CagdRType *F);
/* Promotes a conic to a quadric in place: A .. F enter as the conic and J  */
/* as the coefficient of z^2 of the wanted quadric conic(x, y) + J z^2 = 0; */
/* all ten leave as that quadric's coefficients (A, C, J, B, 0, 0, D, E, 0, */
/* F of the input), so J = 0 gives the cylinder over the conic and the      */
/* quadric's z = 0 section is the conic. G, H and I are only written. False */
/* (nothing written) when neither the conic nor J has a quadratic term.     */
VRN_EXPORT CagdBType CagdConic2Quadric(CagdRType *A, CagdRType *B, CagdRType *C, CagdRType *D, CagdRType *E,
                                       CagdRType *F, CagdRType *G, CagdRType *H, CagdRType *I, CagdRType *J);
/* In place: the coefficients of the conic (quadric) moved by the row-vector */
/* matrix Mat: q is on the result exactly when q = p Mat for a p on the      */
/* input. The conic uses Mat's XY affine part (rows and columns 0, 1, 3).   */
/* False, coefficients kept, for a singular matrix.                         */
VRN_EXPORT CagdBType CagdConicMatTransform(CagdRType *A, CagdRType *B, CagdRType *C, CagdRType *D, CagdRType *E,
                                           CagdRType *F, const VrnMatType Mat);
VRN_EXPORT CagdBType CagdQuadricMatTransform(CagdRType *A, CagdRType *B, CagdRType *C, CagdRType *D, CagdRType *E,
                                             CagdRType *F, CagdRType *G, CagdRType *H, CagdRType *I, CagdRType *J,
                                             const VrnMatType Mat);
/* The quadric as exact rational or polynomial surfaces (a chain where it   */
/* has two parts): ellipsoids (the rational sphere scaled), hyperboloids of */
/* one and two sheets and elliptic cones (revolved conics, bounded at       */
/* cosh 2 resp. one unit along the axis, scaled), elliptic paraboloids     */
/* (revolved parabola) and hyperbolic ones (a bilinear patch), and          */
/* cylinders over conics (extruded as wide as the conic's section).         */
VRN_EXPORT CagdSrfStruct *CagdCreateQuadricSrf(CagdRType A, CagdRType B, CagdRType C, CagdRType D, CagdRType E,
                                               CagdRType F, CagdRType G, CagdRType H, CagdRType I, CagdRType J);
/* The ellipse A .. F with both semi-axes grown by Offset (shrunk when it  */
/* is negative), same centre and axes, in place, scaled so that its form    */
/* is (p - c)^T Q (p - c) = 1. Exact for circles; otherwise it approximates */
/* the true offset curve, which is no conic. False (coefficients kept,      */
/* reported) when the conic is no real ellipse or a semi-axis would not     */
/* stay positive.                                                           */
VRN_EXPORT CagdBType CagdEllipseOffset(CagdRType *A, CagdRType *B, CagdRType *C, CagdRType *D, CagdRType *E,
                                       CagdRType *F, CagdRType Offset);

#endif /* CAGD_PRIM_H */
