/* Surfaces and curves in homogeneous polynomial form for constraints of the
 * zero solvers: a rational X / w is handled through X and w alone, every
 * quantity scaled by a positive power of w, which leaves the zeros of the
 * homogeneous conditions built from them where they were. Internal. */
#ifndef VORN_MVAR_MVAR_SRF_FRAME_H
#define VORN_MVAR_MVAR_SRF_FRAME_H

#include <vector>

#include "mvar/mvar_zero_apps.h"

namespace vrn_mvar {

using MVVec = std::vector<MVOwn>;

/* A free-form promoted into some directions of an n-variate: weight W   */
/* (one for polynomial input) and three coordinates X (missing ones 0).   */
/* Every direction is mapped affinely onto [0, 1], so that free-forms of  */
/* different domains combine; zero sets found over the unit domains are  */
/* mapped back with FromUnit.                                             */
struct HomogFF {
    MVOwn W;
    MVVec X;
};

/* The surface (directions Start, Start + 1) or curve (direction Start)  */
/* of at most three coordinates with positive weights; false after a     */
/* report.                                                                 */
bool HomogOfSrf(const CagdSrfStruct *Srf, int NewDim, int Start, HomogFF &H);
bool HomogOfCrv(const CagdCrvStruct *Crv, int NewDim, int Start, HomogFF &H);
/* The same of a multivariate (Dim directions from Start). */
bool HomogOfMV(const MvarMVStruct *MV, int NewDim, int Start, HomogFF &H);

/* Partial derivatives of every component in direction d. */
HomogFF HomogDerive(const HomogFF &H, int d);
MVVec VecDerive(const MVVec &V, int d);

/* w^2 times the tangent of X / w along the derivative Hd of H:          */
/* Xd w - X wd.                                                            */
MVVec HomogTangent(const HomogFF &H, const HomogFF &Hd);
/* w1 w2 times the difference of points: X2 w1 - X1 w2. */
MVVec HomogDiff(const HomogFF &H1, const HomogFF &H2);

MVVec VecCross(const MVVec &A, const MVVec &B);
MVVec VecScale(const MVVec &A, double s);
/* A * s for a scalar s. */
MVVec VecMultScalar(const MVVec &A, const MVOwn &s);
MVVec VecAdd(const MVVec &A, const MVVec &B);

/* The differential frame of a surface: its homogeneous form, the scaled */
/* tangents Tu and Tv (w^2 Su, w^2 Sv), the normal Tu x Tv, the first    */
/* fundamental form E, F, G of the tangents and the second fundamental   */
/* form L, M, N as the determinants det(H, Hu, Hv, Hij) (w^4 <Sij, Su x   */
/* Sv>, the same positive factor for all three).                          */
struct SrfFrame {
    HomogFF H, Hu, Hv;
    MVVec Tu, Tv, N;
    MVOwn E, F, G, L, M, NN;
};
bool SrfFrameOf(const CagdSrfStruct *Srf, int NewDim, int Start, SrfFrame &Fr);
/* The same of a bivariate. */
bool SrfFrameOfMV(const MvarMVStruct *MV, int NewDim, int Start, SrfFrame &Fr);

/* The regularity condition |Tu x Tv|^2 - Share * max > 0, max the largest */
/* coefficient of |Tu x Tv|^2: it keeps the solvers away from collapsed    */
/* edges (the poles of a sphere), where every condition built on the      */
/* normal vanishes along a whole line.                                     */
MVOwn RegularPart(const SrfFrame &Fr, double Share = 1e-8);

/* The NewDim-variate over the unit domain that runs linearly from Lo to */
/* Hi along direction Dir (the other directions constant).               */
MVOwn LinearCoord(int NewDim, int Dir, double Lo, double Hi);

/* The parameter of [Lo, Hi] at s of the unit domain. */
inline double FromUnit(double s, double Lo, double Hi)
{
    return Lo + s * (Hi - Lo);
}

/* A copy scaled so that its largest coefficient is one: numeric         */
/* tolerances then bound the relative size of a constraint. A zero input */
/* is copied.                                                             */
MVOwn Normalized(const MVOwn &F);
/* The largest absolute coefficient of a scalar's numerator. */
double MaxCoef(const MvarMVStruct *MV);

} // namespace vrn_mvar

#endif
