/*****************************************************************************
* Offsets trimmed at their self-intersections by the zero solver.           *
*                                                                            *
* The offset side, tolerances and trimming rule are those of symb_offset.h: *
* an offset is cut at all its self-intersections (MvarCrvSelfInterDiagFactor *
* at SubdivTol and NumericTol) and every piece that comes closer to the    *
* curve than (1 - TrimAmount) |d| is dropped; the kept pieces come in the   *
* offset's parameter order as a chain, NULL (reported) when none stays.    *
*****************************************************************************/
#ifndef MVAR_OFFSET_H
#define MVAR_OFFSET_H

#include "vorn/cagd_types.h"
#include "vorn/vrn_base.h"

/* OffCrv, an offset of Crv, trimmed: SymbCrvTrimGlblOffsetSelfInter with  */
/* the solver's tolerance first.                                            */
VRN_EXPORT CagdCrvStruct *MvarCrvTrimGlblOffsetSelfInter(const CagdCrvStruct *Crv, const CagdCrvStruct *OffCrv,
                                                         CagdRType SubdivTol, CagdRType TrimAmount,
                                                         CagdRType NumericTol);

/* The offset of Crv by OffDist within Tol (SymbCrvSubdivOffset), trimmed  */
/* where it turns back at curvature radii below |OffDist| and where it     */
/* crosses itself (TrimAmount 0.01, SubdivTol Tol). With JoinPieces the    */
/* kept pieces that meet (within 10 Tol) are merged, so that the trimmed    */
/* offset of a smooth curve is one C0 curve; otherwise they are a chain.   */
/* Tol <= 0 is refused.                                                     */
VRN_EXPORT CagdCrvStruct *MvarCrvTrimGlblOffsetSelfInter2(const CagdCrvStruct *Crv, CagdRType OffDist, int JoinPieces,
                                                          CagdRType Tol, CagdRType NumericTol);

/* The local self-intersections of the offset of a surface (E3 or P3) by   */
/* OffDist along its unit normal n (Su x Sv): the curves of its domain      */
/* where the offset S + d n degenerates, det(I - d W) = 1 - 2 d H + d^2 K   */
/* = 0 (W the shape operator of n, H and K the mean and Gauss curvatures),  */
/* so a principal radius of curvature equals d on the offset's side. They  */
/* bound the regions whose offset folds over. The zero set is contoured on */
/* a grid of cells of SubdivTol of the domain a side (between 4 and 512),   */
/* each crossing of a cell edge refined by bisection to NumericTol of the  */
/* edge. OutputType 0: polylines of (u, v, 0); otherwise of their points   */
/* on the offset. An empty polyline object when there is none; NULL        */
/* (reported) for bad input.                                                 */
VRN_EXPORT struct IPObjectStruct *MvarSrfFindOffsetSelfInter(const CagdSrfStruct *Srf, CagdRType OffDist,
                                                             CagdRType SubdivTol, CagdRType NumericTol, int OutputType);

/* OffSrf, an offset of Srf, as triangles of a grid of Fineness (>= 2)     */
/* cells a side over its domain, without those that come closer to Srf     */
/* than (1 - TrimAmount) |d|, |d| the largest distance of a grid point     */
/* from Srf (MvarDistSrfPoint at SubdivTol and NumericTol): the folded     */
/* parts the offset's self-intersections enclose. With Clip a triangle     */
/* that crosses that level keeps the part beyond it (cut where the         */
/* clearance, distance minus the level, is zero along its edges, linear    */
/* between the vertices); otherwise only whole triangles stay. Euclidean: */
/* vertices on OffSrf; otherwise (u, v, clearance). A polygon object,     */
/* empty when nothing stays; NULL (reported) for bad input.                */
VRN_EXPORT struct IPObjectStruct *MvarSrfTrimGlblOffsetSelfInter(const CagdSrfStruct *Srf, const CagdSrfStruct *OffSrf,
                                                                 CagdRType TrimAmount, int Fineness, int Euclidean,
                                                                 CagdRType SubdivTol, CagdRType NumericTol,
                                                                 CagdBType Clip);

#endif /* MVAR_OFFSET_H */
