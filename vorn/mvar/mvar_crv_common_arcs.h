/* Arcs that two planar curves share, as the intersection searches find
 * them: a piece of the first curve whose samples all lie on the second.
 * Internal. */
#ifndef VORN_MVAR_MVAR_CRV_COMMON_ARCS_H
#define VORN_MVAR_MVAR_CRV_COMMON_ARCS_H

#include <vector>

#include "vorn/cagd_types.h"

namespace vrn_crv_arcs {

/* Crv1 over [T1[0], T1[1]] lies on Crv2, at T2[0] and T2[1] at its ends. */
struct Arc {
    double T1[2], T2[2];
};

/* Whether Crv1 over [A0, A1] lies on Crv2 (every sample within Tol of it, */
/* in x and y), the nearest points sought about [B0, B1]; Out the arc.     */
bool PieceOnCurve(const CagdCrvStruct *Crv1, double A0, double A1, const CagdCrvStruct *Crv2, double B0, double B1,
                  double Tol, Arc &Out);
/* The sample of Crv1 over the arc (33 of them) nearest to Crv2, with its */
/* nearest point there: T (t1, t2); the distance returned.                */
double ClosestOnArc(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2, const Arc &A, double T[2]);
/* The arcs joined where they overlap or meet, in order of T1[0]: Gap1 and */
/* Gap2 are the slacks of meeting in t1 and in t2; Into (if given) the     */
/* joined arc each of Arcs went into.                                      */
std::vector<Arc> MergeArcs(const std::vector<Arc> &Arcs, double Gap1, double Gap2, std::vector<int> *Into = nullptr);

} // namespace vrn_crv_arcs

#endif
