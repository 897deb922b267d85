/* The points of a Boolean and the exact predicates on them.
 *
 * A point is an operand vertex (its prepared coordinates) or a point where
 * two operands meet, kept by the vertices that define it, so that every
 * predicate on it is exact:
 * - an edge through a plane (LPI): edge (V0, V1), plane (V2, V3, V4);
 * - two coplanar edges crossing (LLI): (V0, V1) and (V2, V3), solved in the
 *   plane that drops axis Axis.
 * Points are numbered: 0 .. NumVrtcs - 1 are the vertices, the others the
 * constructed ones in the order they were made. */
#ifndef BOOL_POINTS_H
#define BOOL_POINTS_H

#include <array>
#include <memory>
#include <vector>

#include "bool/bool_exact.h"
#include "misc/vrn_prefault.h"

using BoolPt = std::array<double, 3>;

inline double BoolDist2(const BoolPt &a, const BoolPt &b)
{
    double d2 = 0;
    for (int k = 0; k < 3; k++)
        d2 += (a[k] - b[k]) * (a[k] - b[k]);
    return d2;
}

/* n . (d - a) with n = (b - a) x (c - a): +1 when d lies on the side n   */
/* points to, -1 on the other, 0 on the plane.                            */
int BoolOrient3D(const BoolPt &a, const BoolPt &b, const BoolPt &c, const BoolPt &d);
/* The orientation of a, b, c seen down axis Axis (in the coordinates     */
/* Axis + 1, Axis + 2, cyclic): the sign of ((b - a) x (c - a))[Axis].    */
int BoolOrient2D(const BoolPt &a, const BoolPt &b, const BoolPt &c, int Axis);
/* The axis along which the normal of the triangle a, b, c is largest, its */
/* component there exactly not zero; -1 for a triangle of no area.         */
int BoolNormalAxis(const BoolPt &a, const BoolPt &b, const BoolPt &c);

enum BoolPtKindType : unsigned char { BOOL_PT_LPI, BOOL_PT_LLI };

struct BoolIPtStruct {
    BoolPtKindType Kind;
    unsigned char Axis; /* LLI: the plane the crossing is solved in. */
    signed char WSign; /* The exact sign of the homogeneous weight. */
    int V[5];
    /* Homogeneous coordinates with error bounds, less V0 times the weight: */
    /* as seen from V0, so that the filter's bounds follow the distances  */
    /* between nearby points rather than their distance from the origin.  */
    BoolFiltType Rel[4];
    BoolPt Approx; /* The point rounded, on its edge. */
};

class BoolPointsClass {
public:
    explicit BoolPointsClass(const VrnLargeVector<BoolPt> &Vrtcs)
        : Vrtcs(Vrtcs), NumVrtcs(static_cast<int>(Vrtcs.size()))
    {
    }

    /* New constructed points; the caller has checked that they exist: the */
    /* edge crosses the plane at one point, DpSign being the side of V0;    */
    /* the two coplanar edges cross at one point.                           */
    int AddLPI(int p, int q, int a, int b, int c, int DpSign);
    int AddLLI(int p, int q, int r, int s);

    bool IsVertex(int p) const { return p < NumVrtcs; }
    const BoolPt &Coord(int p) const { return IsVertex(p) ? Vrtcs[p] : Pts[p - NumVrtcs].Approx; }
    int Count() const { return NumVrtcs + static_cast<int>(Pts.size()); }

    /* BoolOrient2D of three points. */
    int Orient2D(int p, int q, int r, int Axis) const;
    /* BoolOrient3D of a, b, c (vertices) and the point p. */
    int Orient3D(const BoolPt &a, const BoolPt &b, const BoolPt &c, int p) const;
    /* The sign of p's coordinate Axis minus q's. */
    int CompareAxis(int p, int q, int Axis) const;
    /* Whether p comes before q along a line through both running roughly  */
    /* along Dir: their coordinates compared in turn, along which Dir is   */
    /* largest first. Any order of the axes gives the line's order; Dir    */
    /* picks the one that tells soonest.                                    */
    bool Before(int p, int q, const BoolPt &Dir) const;

    const VrnLargeVector<BoolPt> &Vrtcs;
    const int NumVrtcs;

private:
    std::vector<BoolIPtStruct> Pts;
    /* Exact homogeneous coordinates of constructed points, made when a    */
    /* predicate first needs them.                                          */
    mutable std::vector<std::unique_ptr<std::array<BoolExpansionClass, 4>>> Exact;

    /* Whether p lies on the line of vertices a and b by construction. */
    bool OnLine(int p, int a, int b) const;
    /* Whether p, q and r lie on one line of two vertices by construction: */
    /* a sign the filter could never tell, found without the expansions.  */
    bool ByConstructionCollinear(int p, int q, int r) const;
    /* The vertex a point is seen from (itself for a vertex). */
    const BoolPt &Base(int p) const { return Vrtcs[IsVertex(p) ? p : Pts[p - NumVrtcs].V[0]]; }
    /* Filtered homogeneous coordinates of p less o times the weight: the */
    /* predicates' determinants do not change, their bounds shrink.       */
    void FiltHomog(int p, const BoolPt &o, BoolFiltType H[4]) const
    {
        const BoolPt &b = Base(p);
        if (IsVertex(p)) {
            for (int k = 0; k < 3; k++)
                H[k] = BoolFiltType(b[k]) - BoolFiltType(o[k]);
            H[3] = BoolFiltType(1.0);
            return;
        }
        const BoolIPtStruct &P = Pts[p - NumVrtcs];
        for (int k = 0; k < 3; k++)
            H[k] = P.Rel[k] + (BoolFiltType(b[k]) - BoolFiltType(o[k])) * P.Rel[3];
        H[3] = P.Rel[3];
    }
    int WSign(int p) const { return IsVertex(p) ? 1 : Pts[p - NumVrtcs].WSign; }
    /* Homogeneous coordinates (x, y, z, w) of point p, exact. */
    void ExactHomog(int p, BoolExpansionClass H[4]) const;
    template <typename N> void HomogOf(const BoolIPtStruct &P, N H[4]) const;
    void RelOf(BoolIPtStruct &P) const;
};

#endif /* BOOL_POINTS_H */
