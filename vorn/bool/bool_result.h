/* Building a set operation's polygons from the classified pieces. */
#ifndef BOOL_RESULT_H
#define BOOL_RESULT_H

#include <array>
#include <vector>

#include "bool/bool_classify.h"

class BoolResultClass {
public:
    explicit BoolResultClass(const BoolArrangementStruct &A);
    ~BoolResultClass();
    BoolResultClass(const BoolResultClass &) = delete;
    BoolResultClass &operator=(const BoolResultClass &) = delete;

    /* Whether new vertices get UV values interpolated. */
    bool UVVals = false;

    /* Adds operand o's pieces whose side Kept(side, o) keeps, reversed or */
    /* not.                                                                 */
    void AddOperand(int o, const std::vector<BoolSideType> &Side, bool (*Kept)(BoolSideType, int), bool Reversed);
    /* The polygons added, in order or sorted along SortAxis (-1: not). */
    IPPolygonStruct *Take(int SortAxis);

private:
    const BoolArrangementStruct &A;
    const BoolPreparedStruct &P;
    const BoolPointsClass &Pts;
    VrnLargeVector<IPPolygonStruct *> Made;

    void SetCoord(IPVertexStruct *V, int p) const;
    /* The source vertex of polygon Poly at point p, or NULL. */
    const IPVertexStruct *SourceOf(const BoolOperandStruct &Op, int Poly, int p) const;
    /* Whether a to b is an edge of polygon Poly, in its order. */
    bool PolyEdge(const BoolOperandStruct &Op, int Poly, int a, int b) const;
    IPVertexStruct *MakeVertex(const BoolOperandStruct &Op, int t, int p, int Axis) const;
    void Put(IPPolygonStruct *Pl, bool Reversed);
    void Whole(const BoolOperandStruct &Op, int Poly, bool Reversed);
    template <typename CurveFn, typename BorderFn>
    void Piece(const BoolOperandStruct &Op, int t, const std::array<int, 3> &V, const VrnPlaneType Plane, int Axis,
               bool Reversed, CurveFn Curve, BorderFn OnBorder);
};

/* The polygons linked into one list, in order or sorted by their least  */
/* coordinate along SortAxis (-1: not sorted); Made is left empty.        */
IPPolygonStruct *BoolLinkPolys(VrnLargeVector<IPPolygonStruct *> &Made, int SortAxis);

#endif /* BOOL_RESULT_H */
