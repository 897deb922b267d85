/*****************************************************************************
* Adaptive isocurves: isoparametric curves of a surface spaced so that the  *
* whole surface lies near them, the spacing following the surface.         *
*                                                                            *
* Dir CAGD_CONST_U_DIR extracts curves of constant u (running along v),    *
* CAGD_CONST_V_DIR curves of constant v. The extraction always holds the    *
* two boundary isocurves of the domain and cuts the strip between two      *
* neighbouring isocurves at its middle parameter while some surface point  *
* of the strip is farther than the local tolerance from both: measured     *
* from S(u, v) to the points of the two isocurves at the same v (for       *
* constant-u curves), by the distance function given, on a grid of samples *
* per strip, with a tenth of the tolerance kept in reserve. With the       *
* Euclidean measure (DistSqr NULL) that distance bounds the distance to    *
* the isocurve, so no surface point lies farther than Eps from an          *
* isocurve. SymbAdapIsoSkewDistSqr measures only the part across the       *
* isocurve's tangent: fewer curves, and the bound holds where the          *
* isocurves are straight.                                                  *
* The local tolerance is Eps, times EpsSrf's first coordinate at (u, v)    *
* when an E1 surface over the same domain is given, divided near the       *
* weight point by 1 + (Scale - 1) exp(-(d / Width)^2), d the distance      *
* from it. Strips are cut at least MinLevel times and at most 30 times.    *
* With FullIso every isocurve spans the domain; otherwise a new isocurve   *
* spans only the stretches where the strip was too wide.                   *
*****************************************************************************/
#ifndef SYMB_ADAP_ISO_H
#define SYMB_ADAP_ISO_H

#include "vorn/cagd_types.h"
#include "vorn/ip_types.h"

typedef struct SymbAdapIsoExtractCtxStruct SymbAdapIsoExtractCtxStruct;

/* Squared distance from surface point P to isocurve point IsoPt, the      */
/* isocurve's unit tangent there being IsoTan.                             */
typedef CagdRType (*SymbAdapIsoDistSqrFuncType)(const CagdPType P, const CagdPType IsoPt, const CagdVType IsoTan);

/* A context without minimum level or weight point; free it with Free.    */
VRN_EXPORT SymbAdapIsoExtractCtxStruct *SymbAdapIsoExtractInit(void);
VRN_EXPORT void SymbAdapIsoExtractFree(SymbAdapIsoExtractCtxStruct *Ctx);
VRN_EXPORT void SymbAdapIsoSetExtractMinLevel(SymbAdapIsoExtractCtxStruct *Ctx, int MinLevel);
/* Scale > 0 and Width > 0, else reported and nothing set. */
VRN_EXPORT void SymbAdapIsoSetWeightPt(SymbAdapIsoExtractCtxStruct *Ctx, const CagdPType Pt, CagdRType Scale,
                                       CagdRType Width);
/* |P - IsoPt|^2 less its square along IsoTan. */
VRN_EXPORT CagdRType SymbAdapIsoSkewDistSqr(const CagdPType P, const CagdPType IsoPt, const CagdVType IsoTan);

/* The isocurves as a chain ordered by their constant parameter (pieces of  */
/* one parameter by the other); with SinglePath every second curve of the */
/* chain is reversed, so that the chain runs to and fro. NULL after a      */
/* report for bad input (Eps not positive, a bad direction or surface).    */
VRN_EXPORT CagdCrvStruct *SymbAdapIsoExtract(SymbAdapIsoExtractCtxStruct *Ctx, const CagdSrfStruct *Srf,
                                             const CagdSrfStruct *EpsSrf, SymbAdapIsoDistSqrFuncType DistSqr,
                                             CagdSrfDirType Dir, CagdRType Eps, CagdBType FullIso,
                                             CagdBType SinglePath);
/* The rectangles between neighbouring isocurves of the same extraction    */
/* (Euclidean measure): a list object of the surface's regions over them   */
/* with AsSurfaces, else one polyline object of the rectangles' closed     */
/* outlines in the parameter plane (u, v, 0). NULL after a report.         */
VRN_EXPORT IPObjectStruct *SymbAdapIsoExtractRectRgns(SymbAdapIsoExtractCtxStruct *Ctx, const CagdSrfStruct *Srf,
                                                      CagdSrfDirType Dir, CagdRType Eps, CagdBType AsSurfaces,
                                                      CagdBType FullIso);

#endif /* SYMB_ADAP_ISO_H */
