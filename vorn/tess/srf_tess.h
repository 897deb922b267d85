/* Surface tessellation entry shared by the converters. */
#ifndef VORN_TESS_SRF_TESS_H
#define VORN_TESS_SRF_TESS_H

#include "vorn/ip_convert.h"

namespace vorn_tess {

/* Polygons of Srf under St's surface fields (and the triangles-only        */
/* switches); NULL on bad input (reported).                                 */
IPPolygonStruct *SrfToPolygons(const CagdSrfStruct *Srf, const IPFFCStateStruct &St);

/* Polylines (consumed) as a polyline chain in the same order; NULL for   */
/* none.                                                                    */
IPPolygonStruct *PolylinesToPolys(CagdPolylineStruct *Plls);

} // namespace vorn_tess

#endif
