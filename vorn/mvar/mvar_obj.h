/* Multivariates as the free-form objects they stand for. */
#ifndef VORN_MVAR_OBJ_H
#define VORN_MVAR_OBJ_H

#include "vorn/ip_types.h"

namespace vrn_mvar {

/* A curve (Dim 1), surface (2) or trivariate (3) object of the           */
/* conversions of every multivariate of the chain that has dimension Dim  */
/* (power bases in Bezier form); unnamed, without attributes. NULL when    */
/* none converts or Dim is not 1 to 3.                                     */
IPObjectStruct *MVsToFreeformObj(const MvarMVStruct *MVs, int Dim);

} // namespace vrn_mvar

#endif
