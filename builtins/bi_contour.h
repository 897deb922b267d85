/* The CONTOUR built-in as other built-ins call it. */
#ifndef BI_CONTOUR_H
#define BI_CONTOUR_H

#include "vorn/ip_types.h"

/* CONTOUR(PObj, Plane, Value) with no map surface and no normal filter. */
IPObjectStruct *ContourFreeformAtPlane(IPObjectStruct *PObj, const VrnPlaneType Plane, double Value);

#endif /* BI_CONTOUR_H */
