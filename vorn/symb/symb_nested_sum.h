/* Sums of B-splines on nested knot vectors, on the finer one. */
#ifndef SYMB_NESTED_SUM_H
#define SYMB_NESTED_SUM_H

#include "vorn/cagd_types.h"

namespace vrn_symb {

/* a + Sign b when both are single polynomial B-splines (or Bezier) of one */
/* order, periodic alike, whose knots are nested in each direction: given */
/* on the finer knots. NULL, reporting nothing, when they are not.         */
CagdCrvStruct *NestedCrvSum(const CagdCrvStruct *a, const CagdCrvStruct *b, double Sign);
CagdSrfStruct *NestedSrfSum(const CagdSrfStruct *a, const CagdSrfStruct *b, double Sign);

} // namespace vrn_symb

#endif /* SYMB_NESTED_SUM_H */
