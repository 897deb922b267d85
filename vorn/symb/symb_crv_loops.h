/* Two closed planar curves cut at their intersections into arcs, each   */
/* known to lie inside or outside the other curve, and the loops of arcs */
/* that bound the union, the intersection or the difference of their     */
/* regions. Shared by the common regions and the curve Booleans.          */
#ifndef SYMB_CRV_LOOPS_H
#define SYMB_CRV_LOOPS_H

#include <memory>
#include <vector>

#include "vorn/cagd_records.h"

namespace vrn_crv_loops {

struct CrvFree {
    void operator()(CagdCrvStruct *C) const { CagdCrvFreeList(C); }
};
using CrvOwn = std::unique_ptr<CagdCrvStruct, CrvFree>;

/* A piece of curve K from T0 to T1 > T0; T1 may pass the domain's end and  */
/* continue from its start (the arc across the seam). V0, V1 number the    */
/* intersections at its ends, -1 for a whole curve without intersections.  */
struct Arc {
    int K;
    double T0, T1;
    int V0, V1;
    bool Inside;
};

/* One arc of a loop, walked backwards when Reversed. */
struct LoopArc {
    int Arc;
    bool Reversed;
};
using Loop = std::vector<LoopArc>;

class CrvPairArcs {
public:
    /* Reads, orients counter-clockwise and cuts the two curves; false     */
    /* (reported as Who) when they are not closed planar curves.           */
    bool Cut(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2, double Eps, const char *Who);
    /* The loops of the boundary of Op's region (1 union, 2 intersection,  */
    /* 3 first minus second); false when the arcs do not close.            */
    bool Loops(int Op, std::vector<Loop> &Out) const;
    /* The arc as a curve of its own, in the loop's direction. */
    CagdCrvStruct *ArcCurve(const LoopArc &A) const;
    /* The loop's arcs merged into one closed curve. */
    CagdCrvStruct *LoopCurve(const Loop &L) const;

    const std::vector<Arc> &Arcs() const { return Arcs_; }
    /* The curve K as oriented here, and whether it was reversed from input. */
    const CagdCrvStruct *Crv(int K) const { return C_[K].get(); }
    bool Flipped(int K) const { return Flipped_[K]; }

private:
    CrvOwn C_[2];
    bool Flipped_[2] = {false, false};
    double TMin_[2] = {0, 0}, TMax_[2] = {0, 0};
    std::vector<Arc> Arcs_;
};

/* Winding number of a closed curve around (x, y), by a fine polygon. */
double WindingNumber(const CagdCrvStruct *Crv, double x, double y);

} // namespace vrn_crv_loops

#endif /* SYMB_CRV_LOOPS_H */
