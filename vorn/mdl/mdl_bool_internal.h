/* The parts of the model Booleans: the faces of both models with their
 * sampled loops, the pieces of intersection curves on them, and the cut of
 * one face into the regions those pieces bound. */
#ifndef VORN_MDL_MDL_BOOL_INTERNAL_H
#define VORN_MDL_MDL_BOOL_INTERNAL_H

#include <array>
#include <cmath>
#include <map>
#include <vector>

#include "trim/trim_tess.h"
#include "vorn/freeform_types.h"

namespace vorn_mdl {

typedef std::array<CagdRType, 2> UV2;
typedef std::array<CagdRType, 3> E3;
/* A point of an intersection curve: (u1, v1) on the first surface, (u2, */
/* v2) on the second.                                                    */
typedef std::array<CagdRType, 4> Pt4;

/* Points inserted into the traced curve (Newton-polished onto both      */
/* surfaces) until the middle of every straight step lies within Tol of  */
/* the curve in space.                                                    */
void RefineOnBoth(const CagdSrfStruct *S1, const CagdSrfStruct *S2, CagdRType Tol, std::vector<Pt4> &Crv);

/* A loop sample, starting the edge to the next sample: its UV point,    */
/* the loop curve the edge lies on and the relative parameters (0 .. 1)   */
/* of that curve's segment image at the edge's two ends.                  */
struct LoopPt {
    UV2 P;
    int Crv;
    CagdRType s, s1;
};

/* One face as the Booleans read it: its loops' curves (run along each    */
/* loop) and, per loop, its samples in the order that keeps the region on */
/* the left (outer loops counter-clockwise).                              */
struct BoolFace {
    const MdlTrimSrfStruct *Face = nullptr;
    int Model = 0;
    vorn_trim::TrimDomain D;
    /* Per loop curve: whether the segment image runs with the UV curve's  */
    /* own parameter.                                                      */
    std::vector<std::vector<bool>> Along;
    std::vector<std::vector<LoopPt>> Loops;
    std::vector<std::vector<UV2>> Polys; /* The samples' points alone. */
    CagdRType UVDiag = 1;
};

/* Reads Face for the Booleans; false after a report naming Caller. */
bool ReadBoolFace(const MdlTrimSrfStruct *Face, int Model, const char *Caller, BoolFace &F);

/* Polygons of the parameter plane (closing edge implied): signed area, */
/* the u of their crossings with the line at v, even-odd inside test.   */
CagdRType PolyArea(const std::vector<UV2> &P);
void LineCrossings(const std::vector<UV2> &P, CagdRType v, std::vector<CagdRType> &U);
bool InsidePoly(const std::vector<UV2> &P, const UV2 &Q);

/* Even-odd inside test against a face's loops; the second also takes   */
/* points on the loops (within BndryTol).                                 */
bool InsideFace(const BoolFace &F, const UV2 &P);
bool OnOrInsideFace(const BoolFace &F, const UV2 &P);

/* The point of a face's loops nearest P: on edge Edge of loop Loop, at   */
/* fraction f of it.                                                       */
struct LoopPos {
    int Loop = -1, Edge = -1;
    CagdRType f = 0, Dist = INFINITY;
};
LoopPos LocateOnLoops(const BoolFace &F, const UV2 &P);
/* The segment there and the relative parameter of its image. */
const MdlTrimSegStruct *LoopPosSeg(const BoolFace &F, const LoopPos &Q);
CagdRType LoopPosS(const BoolFace &F, const LoopPos &Q);
/* Points this close to a face's loops (in UV) lie on them. */
inline CagdRType BndryTol(const BoolFace &F)
{
    return 1e-6 * F.UVDiag;
}

/* A piece of an intersection curve inside two faces: UV on each of them */
/* and its points in space. Closed pieces end on their first point.       */
struct BoolPiece {
    int Face[2];
    std::vector<UV2> UV[2];
    std::vector<E3> E;
    bool Closed = false;
};

/* Where an intersection curve cuts a segment: relative parameters of its */
/* image, shared by both faces it bounds.                                 */
typedef std::map<const MdlTrimSegStruct *, std::vector<CagdRType>> SegSplits;

/* A region of a face cut by its pieces: loops of parts, the outer first. */
struct RegionPart {
    /* A run of one loop curve between relative parameters s0 and s1 of   */
    /* its segment image (in loop order), or one intersection piece.      */
    bool IsPiece;
    int Loop, Crv;
    CagdRType s0, s1;
    int Piece;
    bool Forward;
};
struct BoolRegion {
    std::vector<std::vector<RegionPart>> Loops;
    UV2 Inner; /* A point inside the region. */
};

/* Cuts of one segment closer than this (in its relative parameter) are */
/* one cut.                                                                */
constexpr CagdRType SplitTol = 1e-5;
/* Pieces' ends on the face's boundary become cuts of its segments; once */
/* all are in, the cuts of each segment are sorted and merged, and a      */
/* parameter near a cut is moved onto it.                                  */
void AddBndrySplits(const BoolFace &F, const std::vector<BoolPiece> &Pieces, int FaceIdx, SegSplits &Splits);
void ClusterSplits(SegSplits &Splits);
CagdRType SnapToSplit(const SegSplits &Splits, const MdlTrimSegStruct *Seg, CagdRType s);

/* The regions into which the pieces on face FaceIdx (and its loops) cut  */
/* it; false after a report naming Caller (pieces that end inside it).   */
/* Pieces whose ends are within JoinTol (in space) continue one another. */
bool CutFace(const BoolFace &F, int FaceIdx, const std::vector<BoolPiece> &Pieces, const SegSplits &Splits,
             CagdRType JoinTol, const char *Caller, std::vector<BoolRegion> &Regions);

/* The region as a trimmed surface of a copy of the face's surface: each  */
/* part a linear UV segment with its linear Euclidean image, identical for */
/* the two faces a part bounds.                                            */
TrimSrfStruct *RegionToTrimSrf(const BoolFace &F, int FaceIdx, const BoolRegion &R,
                               const std::vector<BoolPiece> &Pieces, const SegSplits &Splits);

/* Each face of Mdl as a trimmed surface, loops of its segments' UV curves */
/* with their images; NULL after a report naming Caller.                  */
TrimSrfStruct *ModelToTrimSrfs(const MdlModelStruct *Mdl, const char *Caller);

} // namespace vorn_mdl

#endif
