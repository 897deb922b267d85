/*****************************************************************************
* Mould reliefs and the topological aspect graph of a surface.              *
*                                                                            *
* A mould drawn along VDir releases the parts of a surface whose normal N^ *
* leans from VDir by less than the relief angle; the isocline of Angle     *
* (SymbSrfIsocline: N^ . VDir / |VDir| = cos Angle, degrees, traced at the  *
* grid fineness Tolerance) bounds them.                                      *
*                                                                            *
* UserMoldReliefAngle2Srf: the surface cut along that isocline into trimmed *
* surfaces (TrimSrfsFromContours), keeping with Steep 0 the pieces whose    *
* normal lies within Angle of VDir, with Steep non-zero the others (the    *
* pieces that lack the relief). A chain in decreasing order of parameter   *
* area: the whole domain as one piece when the isocline cuts nothing and  *
* the surface lies on the kept side; NULL when nothing is kept or after a  *
* report of the arguments (as for SymbSrfIsocline).                        *
*                                                                            *
* UserMoldRuledRelief2Srf: for each isocline polyline one ruled surface     *
* (order 2 both ways) from the isocline P(s) to P(s) + |VDir| r(s), where    *
* r = (VDir^ - cos Angle N^) / sin Angle is the unit tangent of the surface *
* nearest VDir: the relief wall that continues the surface tangentially    *
* with rulings at 90 - Angle from VDir. A chain; NULL when there is no     *
* isocline, when Angle is 0 or 180 (the isocline then holds points only), *
* or after a report.                                                         *
*                                                                            *
* UserSrfTopoAspectGraph: the view directions at which the topology of the *
* surface's silhouette changes by the events of its parabolic lines: at a *
* parabolic point seen along its asymptotic direction the silhouette gains *
* or loses a pair of branches (lips and beak-to-beak). For every parabolic *
* line (UserSrfParabolicLines with steps of Tolerance of the domain) the   *
* unit asymptotic directions along it, and their opposites, as polylines   *
* of points on the unit sphere of view directions. NULL when the surface   *
* has no parabolic line, also when its Gaussian curvature is zero          *
* throughout (a plane or a developable surface: none of these events), or *
* after a report.                                                            *
*****************************************************************************/
#ifndef USER_MOLD_H
#define USER_MOLD_H

#include "vorn/cagd_types.h"
#include "vorn/freeform_types.h"
#include "vorn/ip_types.h"

VRN_EXPORT TrimSrfStruct *UserMoldReliefAngle2Srf(const CagdSrfStruct *Srf, const CagdVType VDir, CagdRType Angle,
                                                  int Steep, CagdRType Tolerance);
VRN_EXPORT CagdSrfStruct *UserMoldRuledRelief2Srf(const CagdSrfStruct *Srf, const CagdVType VDir, CagdRType Angle,
                                                  CagdRType Tolerance);
VRN_EXPORT IPPolygonStruct *UserSrfTopoAspectGraph(const CagdSrfStruct *Srf, CagdRType Tolerance);

#endif /* USER_MOLD_H */
