/*****************************************************************************
* Conversion of free-form geometry into polygons and polylines.             *
*                                                                            *
* The conversion state decides what comes out; the kernel exports its       *
* defaults as IPFFCState (callers copy it and adjust fields).                *
*                                                                            *
* Fineness rules (one rule for curves' CrvApproxTolSamples and surfaces'    *
* FineNess, value F):                                                       *
* - uniform (CrvApproxMethod 0, OptimalPolygons 0): about F segments per     *
*   curve or per surface direction, spread evenly over the knot spans (at   *
*   least one per span, knots always kept);                                  *
* - adaptive (CrvApproxMethod 1 or 2, OptimalPolygons non-zero): segments    *
*   halve until the chord deviation at the tested points is within the      *
*   tolerance: F itself when F < 1, else D / F^2 with D the diagonal of the  *
*   geometry's control-point box (larger F is finer).                       *
* Spans that are straight (order 2 with LinearOnePolyFlag) get one segment. *
* Adaptive surfaces are also tested at every cell's centre against the    *
* mean of its corners, and their spans split until that deviation keeps    *
* the tolerance too.                                                        *
* Bounds: at most 128 segments per span and 512 per surface direction     *
* (adaptive curve halving stops at 131072 segments of a curve or where a   *
* segment is 1e-12 of the domain). A curve or surface whose tolerance the *
* bounds keep it from reaching is reported through VornWarningMsg with the *
* tolerance reached.                                                        *
*                                                                            *
* Surface polygons follow the parameter orientation: the polygon normal and *
* the vertex normals (IP_VRTX_NORMAL_TAG) are Su x Sv, unit length; where a *
* partial vanishes (poles, collapsed edges) the vertex normal is the limit  *
* of Su x Sv from inside the domain (CagdSrfNormalToData). With ComputeUV  *
* every vertex carries its (u, v) as the UV attribute id 600 (doubles).     *
* A flat patch (a knot-span cell that is bilinear and planar, its control   *
* points in the plane of its corners) gives two                             *
* triangles, or four around its centre with FourPerFlat. Other cells give   *
* quadrilaterals, or two triangles when a triangles-only switch is on.      *
* Degenerate cells (poles) lose their repeated vertices; cells left with    *
* fewer than three vertices are dropped. Edges made by splitting a cell or  *
* a flat patch (diagonals, edges to the centre) carry IP_VRTX_INTERNAL_TAG  *
* on the vertex that starts them.                                           *
*****************************************************************************/
#ifndef IP_CONVERT_H
#define IP_CONVERT_H

#include "vorn/ip_types.h"

#define IP_ATTR_ID_UV 600
#define VRN_CRV_PARAM_ON_POLYLINE_ATTR 511

typedef enum {
    IP_CRV_APPROX_UNIFORM = 0,
    IP_CRV_APPROX_TOLERANCE = 1,
    IP_CRV_APPROX_CURVATURE = 2 /* Adaptive as 1. */
} IPCrvApproxMethodType;

typedef struct IPFFCStateStruct {
    int Talkative; /* Report each converted object. */
    int DumpObjsAsPolylines; /* Surfaces give isolines, not polygons. */
    int DrawFFGeom; /* Output the geometry itself. */
    int DrawFFMesh; /* Output the control polygon / mesh too. */
    int NumOfIsolines[3]; /* Isolines per direction (u, v, w); >= 2 meaningful. */
    VrnRType CrvApproxTolSamples; /* Curves: samples or tolerance (fineness rules). */
    int CrvApproxMethod; /* IPCrvApproxMethodType. */
    VrnRType FineNess; /* Surfaces: samples or tolerance (fineness rules). */
    int ComputeUV; /* UV attribute 600 on surface vertices. */
    int ComputeNrml; /* Vertex normals on surface vertices. */
    int FourPerFlat; /* Four triangles per flat patch instead of two. */
    int OptimalPolygons; /* Surfaces adaptive (tolerance) instead of uniform. */
    int LinearOnePolyFlag; /* Straight spans give one segment. */
    /* Where instances find the objects they name (a list or a Pnext chain */
    /* searched by IPGetObjectByName); NULL: nowhere.                      */
    const struct IPObjectStruct *InstanceSpace;
} IPFFCStateStruct;

VRN_EXPORT extern IPFFCStateStruct IPFFCState;

/* Switches for triangles-only output; each returns its previous value.   */
/* Either one on makes surfaces give triangles.                           */
VRN_EXPORT int IPSurface2PolygonsGenTriOnly(int OnlyTri);
VRN_EXPORT int CagdSrfSetMakeOnlyTri(int OnlyTri);
/* Kept for callers that save and restore it; coplanar cells are already   */
/* merged into flat patches by the span rule.                             */
VRN_EXPORT int CagdSrf2PolygonMergeCoplanar(int Merge);
/* The fast-polygons switch (off by default; returns the previous value): */
/* kept for callers that trade quality for speed; the one polygoniser     */
/* already takes the fastest route the fineness rules allow.               */
VRN_EXPORT int CagdSrf2PolygonFast(int Fast);
/* Clipping at poles (off by default; returns the previous value): a       */
/* rational surface runs off to infinity where its weight passes zero. With */
/* the switch on, surface polygons drop every grid cell whose corner        */
/* weights differ in sign or come within 1e-9 of the largest weight's size  */
/* of zero, so no polygon spans or touches a pole; polynomial surfaces and   */
/* isolines are unaffected.                                                  */
VRN_EXPORT int Cagd2PolyClipPolysAtPoles(int Clip);

/* A polyline (one polygon record, open vertex chain) of the curve by the   */
/* fineness rules; Method is an IPCrvApproxMethodType. NULL on bad input.   */
/* A curve whose integer attribute 511 is 1 gets each vertex's parameter t  */
/* as its "uvvals" (t, 0).                                                   */
VRN_EXPORT IPPolygonStruct *IPCurve2Polylines(const CagdCrvStruct *Crv, VrnRType TolSamples, int Method);

/* Polygons of one surface (a NULL-terminated polygon chain).              */
VRN_EXPORT IPPolygonStruct *IPSurface2Polygons(const CagdSrfStruct *Srf, int FourPerFlat, VrnRType FineNess,
                                               int ComputeUV, int ComputeNrml, int Optimal);

/* Isolines of one surface: NumOfIsolines[0] curves of constant u (running  */
/* along v) and NumOfIsolines[1] of constant v, evenly spread over the      */
/* domain, boundaries included; each a polyline by the curve rules.         */
VRN_EXPORT IPPolygonStruct *IPSurface2Polylines(const CagdSrfStruct *Srf, const int NumOfIsolines[3],
                                                VrnRType TolSamples, int Method);

/* Isolines at every distinct interior knot (u knots first), and the four  */
/* boundaries (v = VMin, u = UMax, v = VMax, u = UMin), by the curve rules. */
VRN_EXPORT IPPolygonStruct *IPSurface2KnotPolylines(const CagdSrfStruct *Srf, VrnRType TolSamples, int Method);
VRN_EXPORT IPPolygonStruct *IPSurface2BndryPolylines(const CagdSrfStruct *Srf, VrnRType TolSamples, int Method);

/* Converts a curve, surface or list (recursively; polygonal objects are   */
/* copied) into a Pnext chain of new poly objects that carry the source's  */
/* name and attributes; PObj is not changed. Trivariates convert as their  */
/* six boundary surfaces each, triangular surfaces on the lattice of       */
/* trng_lib.h (FineNess, or CrvApproxTolSamples for isolines, taken as a   */
/* count), multivariates of dimension 1 to 3 as the curves, surfaces or    */
/* trivariates they stand for (others are reported). Trimmed surfaces,    */
/* models and volumetric models give one object per trimmed face, as      */
/* trim_lib.h tessellates them (malformed faces are reported and left     */
/* out). An instance converts as the object it names in the state's       */
/* InstanceSpace, moved by its matrix, named and attributed as the         */
/* instance; one that names nothing there (or nests instances more than 64 */
/* deep) is reported. Other kinds give nothing. NULL when nothing converts. */
VRN_EXPORT IPObjectStruct *IPConvertFreeForm(const IPObjectStruct *PObj, const IPFFCStateStruct *State);

#endif /* IP_CONVERT_H */
