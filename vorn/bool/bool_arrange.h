/* Where the two prepared operands meet: the points and segments that the
 * other operand leaves on each triangle, and each triangle cut along them. */
#ifndef BOOL_ARRANGE_H
#define BOOL_ARRANGE_H

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "bool/bool_points.h"
#include "bool/bool_solid.h"

/* A segment of the curve where the operands meet, lying on a triangle:  */
/* points P and Q, and the other operand's triangle it lies on.          */
struct BoolConstraintStruct {
    int P, Q, Other;
};

/* A triangle of one operand as the other leaves it. */
struct BoolCutStruct {
    int Tri; /* The triangle's number in its operand. */
    std::vector<int> Pts; /* Points on it, with repeats. */
    std::vector<BoolConstraintStruct> Segs;
    std::vector<int> Coplanar; /* The other operand's triangles in its plane that it meets. */
    int Axis = -1; /* BoolNormalAxis of the triangle. */

    /* After BoolCutTriangles: the pieces (points, in the triangle's order) */
    /* and, of their edges, those on the curve, each with the other        */
    /* operand's triangles it lies on.                                      */
    std::vector<std::array<int, 3>> Pieces;
    std::vector<std::pair<std::uint64_t, std::vector<int>>> CurveEdges; /* Sorted by the edge's key. */

    /* The other operand's triangles on the curve edge p-q, or NULL when   */
    /* p-q is not on the curve.                                             */
    const std::vector<int> *Curve(int p, int q) const;
};

struct BoolArrangementStruct {
    explicit BoolArrangementStruct(const BoolPreparedStruct &P) : Prep(P), Points(P.Vrtcs) {}

    const BoolPreparedStruct &Prep;
    BoolPointsClass Points;
    /* Per operand: for each triangle its cut's number or -1, and the cuts. */
    VrnLargeVector<int> CutOf[2];
    std::vector<BoolCutStruct> Cuts[2];
    /* The units of an operand are its uncut triangles, numbered as the    */
    /* triangles, and its cuts' pieces, cut c's piece j being number       */
    /* (triangles) + FirstPiece[c] + j; the last entry counts the pieces.  */
    std::vector<int> FirstPiece[2];

    int NumUnits(int o) const { return static_cast<int>(Prep.Op[o].Tris.size()) + FirstPiece[o].back(); }
};

/* The points and segments where the operands meet, on both operands'    */
/* triangles.                                                              */
void BoolIntersect(BoolArrangementStruct &A);

/* Cuts every met triangle into pieces along what lies on it; 0, or the    */
/* error code of the operand whose triangles cross each other.             */
int BoolCutTriangles(BoolArrangementStruct &A);

/* The key of the edge p-q whichever way it runs. */
inline std::uint64_t BoolEdgeKey(int p, int q)
{
    return p < q ? static_cast<std::uint64_t>(p) << 32 | static_cast<std::uint32_t>(q)
                 : static_cast<std::uint64_t>(q) << 32 | static_cast<std::uint32_t>(p);
}

#endif /* BOOL_ARRANGE_H */
