/* Helpers shared by the display-tessellation layer. */
#ifndef VORN_IG_INTERNAL_H
#define VORN_IG_INTERNAL_H

#include <functional>

#include "vorn/ip_convert.h"

namespace vorn_ig {

/* Hands PObj to the registered drawer (nothing when none). */
void DrawPoly(IPObjectStruct *PObj);

/* Conversion states from the display variables. */
IPFFCStateStruct PolygonState();
IPFFCStateStruct PolylineState();

/* Draws PObj and frees it. */
void DrawAndFree(IPObjectStruct *PObj);

/* Reverses every polygon and its normals (the flip display switch). */
void FlipPolygons(IPPolygonStruct *Pl);

/* A polyline object of Plls named and attributed like Like (NULL for no  */
/* lines).                                                                 */
IPObjectStruct *PolylineObj(IPPolygonStruct *Plls, const IPObjectStruct *Like);

/* A polyline object of the curves' polylines under the polyline state. */
IPObjectStruct *CrvsToPolylineObj(const CagdCrvStruct *Crvs, const IPObjectStruct *Like);

/* A polygon object of the surfaces' polygons under the polygon state,     */
/* flipped when IGGlblFlipNormalOrient is on, named and attributed like    */
/* Like; NULL when nothing tessellates. Tag, when given, gets each        */
/* surface's polygons (their vertices carry the surface's (u, v) as the   */
/* UV attribute 600) with the surface's place in the chain.                */
using SrfPolysTagFunc = std::function<void(int Index, IPPolygonStruct *Pl)>;
IPObjectStruct *SrfsToPolygonObj(const CagdSrfStruct *Srfs, const IPObjectStruct *Like,
                                 const SrfPolysTagFunc &Tag = {});

/* The isolines of the surfaces under the polyline state, as a polyline    */
/* object like Like (NULL for none). Surface s of the chain gets           */
/* NumOfIsolines[C[0]] curves of constant u and NumOfIsolines[C[1]] of     */
/* constant v, C = Counts[s % NumCounts].                                   */
IPObjectStruct *SrfsToIsolineObj(const CagdSrfStruct *Srfs, const int (*Counts)[2], int NumCounts,
                                 const IPObjectStruct *Like);

/* The orientation mark of a surface at (u, v) chained before Next: the    */
/* unit normal times IGGlblNormalSize (reversed under the flip switch)     */
/* from the surface point, its foot coloured red and its tip green. Next   */
/* alone where the normal is undefined.                                     */
IPPolygonStruct *SrfOrientationMark(const CagdSrfStruct *Srf, CagdRType u, CagdRType v, IPPolygonStruct *Next);

/* The marks at the domain centres of a surface chain as a polyline object */
/* (NULL for none).                                                         */
IPObjectStruct *SrfsOrientationMarks(const CagdSrfStruct *Srfs);

/* Draws Isos (kept by the caller) as the list "SrfPolylines", with the     */
/* orientation marks Marks (taken over; NULL for none) as its second entry. */
/* Without isolines nothing is drawn.                                       */
void DrawSrfPolylines(const IPObjectStruct *Isos, IPObjectStruct *Marks);

} // namespace vorn_ig

#endif
