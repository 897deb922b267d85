/* The operands of a set operation prepared for exact work: their vertices
 * welded into one table and moved onto a grid, their polygons cut into
 * triangles, with each triangle's neighbours. */
#ifndef BOOL_SOLID_H
#define BOOL_SOLID_H

#include <vector>

#include "bool/bool_grid.h"
#include "misc/vrn_prefault.h"
#include "vorn/ip_types.h"

/* Adjacency of a triangle edge that has no single neighbour. */
enum { BOOL_ADJ_OPEN = -1, BOOL_ADJ_MANY = -2 };

struct BoolTriStruct {
    int V[3]; /* Welded vertices in the source polygon's order. */
    int Poly; /* The source polygon's number in the operand. */
};

struct BoolOperandStruct {
    /* The polygons that are used (three points or more), in order, and   */
    /* the points of polygon i: Vrtx[First[i] .. First[i + 1]), each from  */
    /* the source vertex Src[..] (repeated points dropped).                */
    VrnLargeVector<const IPPolygonStruct *> Polys;
    VrnLargeVector<int> First, Vrtx;
    VrnLargeVector<const IPVertexStruct *> Src;
    /* Triangles of no area are dropped; polygon i's are                   */
    /* Tris[PolyTris[i] .. PolyTris[i + 1]).                               */
    VrnLargeVector<BoolTriStruct> Tris;
    VrnLargeVector<int> PolyTris;
    BoolBoxStruct All; /* Of all triangles. */
    /* 3 per triangle: across edge k (V[k] to V[k + 1]) the one triangle   */
    /* walking it the other way, or BOOL_ADJ_OPEN, or BOOL_ADJ_MANY.       */
    VrnLargeVector<int> Adj;
    bool Closed = false;
    double Volume = 0; /* Signed, of the prepared triangles. */
};

struct BoolPreparedStruct {
    /* Every welded vertex: the source coordinates times 2^-Exp, within     */
    /* [-1, 1], rounded to multiples of 2^-60.                              */
    VrnLargeVector<BoolPt> Vrtcs;
    int Exp = 0;
    BoolOperandStruct Op[2];

    /* A prepared coordinate back in the source's units. */
    double Source(double c) const;
    /* The box of triangle t of operand o. */
    BoolBoxStruct TriBox(int o, int t) const
    {
        BoolBoxStruct Box;
        for (int v : Op[o].Tris[t].V)
            Box.Add(Vrtcs[v]);
        return Box;
    }
};

/* Prepares the two polygon objects; 0, or the error (bool_lib.h) of the   */
/* first operand found wrong.                                               */
int BoolPrepare(const IPObjectStruct *A, const IPObjectStruct *B, BoolPreparedStruct &P);

#endif /* BOOL_SOLID_H */
