/* Helpers shared by the display-tessellation layer. */
#ifndef VORN_IG_INTERNAL_H
#define VORN_IG_INTERNAL_H

#include "vorn/ip_convert.h"

namespace vorn_ig {

/* Hands PObj to the registered drawer (nothing when none). */
void DrawPoly(IPObjectStruct *PObj);

/* Conversion states from the display variables. */
IPFFCStateStruct PolygonState();
IPFFCStateStruct PolylineState();

/* Draws PObj and frees it. */
void DrawAndFree(IPObjectStruct *PObj);

/* A polyline object of the curves' polylines under the polyline state. */
IPObjectStruct *CrvsToPolylineObj(const CagdCrvStruct *Crvs, const IPObjectStruct *Like);

}  // namespace vorn_ig

#endif
