/* Tessellation of trimmed domains, shared by trimmed surfaces, model      */
/* surfaces and the boundaries of volumetric models.                       */
#ifndef VORN_TRIM_TRIM_TESS_H
#define VORN_TRIM_TRIM_TESS_H

#include <functional>
#include <vector>

#include "vorn/freeform_types.h"
#include "vorn/ip_convert.h"

namespace vorn_trim {

struct UVPt {
    CagdRType u, v;
};

/* A closed polygon in the parameter plane; the last point does not repeat */
/* the first.                                                               */
typedef std::vector<UVPt> UVLoop;

/* One curve of a trimming loop, traversed backwards when Reversed; for a */
/* model face also its segment, and whether Crv is the segment's second  */
/* UV curve.                                                              */
struct LoopCrv {
    const CagdCrvStruct *Crv;
    bool Reversed;
    const MdlTrimSegStruct *Seg = nullptr;
    bool Second = false;
};

/* A surface and its trimming loops, borrowed from the records. */
struct TrimDomain {
    const CagdSrfStruct *Srf = nullptr;
    std::vector<std::vector<LoopCrv>> Loops;
};

/* Domains of the records' views; false after a report naming Caller (a  */
/* missing surface, an empty loop list, a loop without curves, a segment  */
/* without a UV curve for this surface). A model surface without loops is */
/* its whole domain. A model face uses the second UV curve of a segment  */
/* it shares with another face, and of a seam (bounding it twice) the    */
/* first curve the first time; every curve is run so that it continues   */
/* from the end of the one before.                                       */
bool DomainFromTrimSrf(const TrimSrfStruct *TrimSrf, const char *Caller, TrimDomain &D);
bool DomainFromMdlSrf(const MdlTrimSrfStruct *MdlSrf, const char *Caller, TrimDomain &D);

/* The loops as UV polygons within UVTol of their curves, each oriented so  */
/* that the trimmed region lies on its left: loops nested an even number of */
/* times inside others run counter-clockwise, the others clockwise (the     */
/* region is the even-odd interior of all loops). False after a report for  */
/* curves that are not planar UV curves, non-finite points, open loops      */
/* (a gap above 1e-3 of the domain's diagonal) and loops without area.      */
bool LoopsToUV(const TrimDomain &D, CagdRType UVTol, const char *Caller, std::vector<UVLoop> &Loops);

/* Even-odd inside test of a point against the loops. */
bool InsideLoops(const std::vector<UVLoop> &Loops, CagdRType u, CagdRType v);

/* An axis-parallel cell [U0, U1] x [V0, V1] of the parameter plane. */
struct UVRect {
    CagdRType U0, U1, V0, V1;
};

/* A loop edge: from Loops[Loop][Idx] to the next point. */
struct EdgeRef {
    int Loop, Idx;
    bool operator<(const EdgeRef &o) const { return Loop != o.Loop ? Loop < o.Loop : Idx < o.Idx; }
};

/* The parts of a cell inside the trimmed region as counter-clockwise      */
/* simple polygons. Edges must hold (sorted) every loop edge whose bounding */
/* box meets the closed cell. Points on the cell's low sides count as      */
/* inside, on its high sides as outside, so that neighbouring cells split  */
/* the plane without overlap; crossing points are computed the same way    */
/* from both sides. Returns false when no loop crosses the cell (Faces     */
/* untouched): the cell is then wholly in or out.                           */
bool ClipCell(const std::vector<UVLoop> &Loops, const UVRect &R, const std::vector<EdgeRef> &Edges,
              std::vector<UVLoop> &Faces);

/* Triangles of a counter-clockwise simple polygon by ear clipping: index  */
/* triples into Poly, and for each triangle three flags telling which of  */
/* its edges (first to second, second to third, third to first) are       */
/* diagonals rather than polygon edges.                                    */
void TriangulatePolygon(const UVLoop &Poly, std::vector<int> &Tris, std::vector<unsigned char> &Diagonal);

/* Polygons, clipped isolines and trimming curves of one trimmed domain    */
/* under St (polygons: FineNess, ComputeUV, ComputeNrml, OptimalPolygons; */
/* polylines: NumOfIsolines, CrvApproxTolSamples, CrvApproxMethod). NULL  */
/* on malformed trims, after a report naming Caller.                       */
IPPolygonStruct *DomainToPolygons(const TrimDomain &D, const IPFFCStateStruct &St, const char *Caller);
IPPolygonStruct *DomainToIsolines(const TrimDomain &D, const IPFFCStateStruct &St, const char *Caller);
IPPolygonStruct *DomainToBndry(const TrimDomain &D, const IPFFCStateStruct &St, const char *Caller);
/* Isolines at the surface's interior knots (u knots first), cut likewise. */
IPPolygonStruct *DomainToKnotLines(const TrimDomain &D, const IPFFCStateStruct &St, const char *Caller);

/* Runs F on every trimmed face of PObj (its trimmed surfaces, model faces */
/* or volumes' boundary surfaces) and chains the results in order; faces  */
/* that are malformed are reported (naming Caller) and left out.          */
typedef std::function<IPPolygonStruct *(const TrimDomain &D)> DomainFunc;
IPPolygonStruct *ForEachFace(const IPObjectStruct *PObj, const char *Caller, const DomainFunc &F);

/* The UV tolerance of trimming loops for a surface fineness. */
CagdRType LoopTolerance(const CagdSrfStruct *Srf, CagdRType FineNess);

/* TrimSrfRegionFromTrimSrf, reporting a region without a part between t1 */
/* and t2 only when Report.                                                */
TrimSrfStruct *RegionOfTrimSrf(const TrimSrfStruct *TrimSrf, CagdRType t1, CagdRType t2, CagdSrfDirType Dir,
                               bool Report);

} // namespace vorn_trim

#endif
