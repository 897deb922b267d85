/*****************************************************************************
* The planar curve tiler's geometry, on kernel records alone: the tiles'    *
* lattice-vector and closing-order attributes, the tile outline, its copies *
* placed in rings around the origin or over a box, and the parameter        *
* strings that let another modelling function edit one of a tile's curves. *
*****************************************************************************/
#ifndef TARVEX_DLL_CURVE_TILER_H
#define TARVEX_DLL_CURVE_TILER_H

#include <array>
#include <set>
#include <string>
#include <vector>

#include "vorn/ip_types.h"

/* The tile attributes' kernel ids: closing order, skew axis, the two     */
/* lattice vectors.                                                         */
constexpr int VrnMdlrCrvTilerOrderAttr = 564, VrnMdlrCrvTilerSkewAttr = 531, VrnMdlrCrvTilerVec1Attr = 605,
              VrnMdlrCrvTilerVec2Attr = 606;

/* The tile of a tile file: its one list object, read as it stands (nested */
/* lists kept); NULL when the file holds no list object.                    */
IPObjectStruct *VrnMdlrCrvTilerReadTile(const char *File);

/* A vector text "CiPj_CkPl": from point j of curve i to point l of curve */
/* k (point 1 the curve's start, 2 its end).                               */
struct VrnMdlrCrvTilerVecRefStruct {
    int Crv1, Pt1, Crv2, Pt2;
};
enum class VrnMdlrCrvTilerVecParse { Ok, Unparsable, BadIndex };
/* Reads Text (NULL: unparsable) into Ref for a tile of NumCrvs curves;  */
/* an unparsable text leaves Ref with invalid indices.                      */
VrnMdlrCrvTilerVecParse VrnMdlrCrvTilerParseVec(const char *Text, int NumCrvs, VrnMdlrCrvTilerVecRefStruct &Ref);

/* The closing order of NumCrvs curves: entry i is digit i of Text, or i  */
/* where Text is missing, too short or names no curve of the tile.         */
std::vector<int> VrnMdlrCrvTilerClosingOrder(const char *Text, int NumCrvs);

/* The start and the end of every curve of a chain, in three coordinates. */
struct VrnMdlrCrvTilerEndsStruct {
    std::vector<std::array<double, 3>> Start, End;
};
VrnMdlrCrvTilerEndsStruct VrnMdlrCrvTilerRecordEnds(const CagdCrvStruct *Chain);
/* Crv's point at the start (AtEnd false) or the end of its domain.        */
void VrnMdlrCrvTilerEndPoint(const CagdCrvStruct *Crv, bool AtEnd, VrnPtType Pt);

enum class VrnMdlrCrvTilerOutlineKind { OpenTile = 0, ChainCurves = 1, MergeCurves = 2 };
/* The tile outline of the chain (copied): the chain alone, or followed by */
/* its reversed curves in closing order each starting where the last one   */
/* ended, or that merged into one curve.                                    */
CagdCrvStruct *VrnMdlrCrvTilerOutline(const CagdCrvStruct *Chain, const VrnMdlrCrvTilerEndsStruct &Ends,
                                      const std::vector<int> &Order, VrnMdlrCrvTilerOutlineKind Kind);

/* Where the copies go. Box off: rings 0 to RingLimit - 1. Box on: a copy */
/* is kept only inside the box's XY extent (within 1e-5).                   */
struct VrnMdlrCrvTilerLatticeStruct {
    VrnVecType V1, V2;
    /* 1 skews along V1's x; any other value along V2's y.                 */
    int SkewAxis;
    double Skew;
    int RingLimit;
    bool BoxOn;
    VrnPtType BoxMin, BoxMax;
};
/* The translation of lattice cell (A, B). */
void VrnMdlrCrvTilerCellTranslation(const VrnMdlrCrvTilerLatticeStruct &L, int A, int B, VrnVecType T);
/* The translated copies of Tile in ring order, as a list object; NULL    */
/* when no copy is kept.                                                    */
IPObjectStruct *VrnMdlrCrvTilerPlace(const IPObjectStruct *Tile, const VrnMdlrCrvTilerLatticeStruct &L);

/* The box is off when all its coordinates are zero; on, it must have an  */
/* extent in x and in y.                                                    */
bool VrnMdlrCrvTilerBoxOn(const VrnPtType BoxMin, const VrnPtType BoxMax);
bool VrnMdlrCrvTilerBoxValid(const VrnPtType BoxMin, const VrnPtType BoxMax);

/* The functions that can edit a tile curve, as "Edit Type" lists them.   */
enum class VrnMdlrCrvTilerEditKind { Bspline = 0, EditCurve = 1, MREditCurve = 2 };
/* The parameter string the editing function would store on the curve    */
/* named Name it had made itself.                                           */
std::string VrnMdlrCrvTilerParamString(VrnMdlrCrvTilerEditKind Kind, const char *Name, const CagdCrvStruct *Crv);

/* Keeps the chain Crvs connected while curve c is edited: when its end  */
/* moved from the recorded one, the curves after it move by as much;     */
/* when its start moved, the curves before it (one side per call, the    */
/* start first). Ends follows every move; c and the moved curves join    */
/* Edited. Returns the indices of the curves moved.                        */
std::vector<int> VrnMdlrCrvTilerFollowEdit(const std::vector<CagdCrvStruct *> &Crvs, int c,
                                           VrnMdlrCrvTilerEndsStruct &Ends, std::set<int> &Edited);

/* The committed tiling's record of edited tile curves: per index k of    */
/* Edited, the object attribute "Edit_k" holding a curve object copied    */
/* from member k of Tile, under its name.                                   */
void VrnMdlrCrvTilerStoreEdits(IPObjectStruct *Tiling, const IPObjectStruct *Tile, const std::set<int> &Edited);
/* The members of Tile that Tiling records as edited become copies of the */
/* recorded curves, under the recorded names; their indices join Edited.  */
void VrnMdlrCrvTilerRestoreEdits(IPObjectStruct *Tile, const IPObjectStruct *Tiling, std::set<int> &Edited);

#endif /* TARVEX_DLL_CURVE_TILER_H */
