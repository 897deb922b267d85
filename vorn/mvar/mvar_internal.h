/* Record checks shared by the multivariate operations. Internal. */
#ifndef VORN_MVAR_MVAR_INTERNAL_H
#define VORN_MVAR_MVAR_INTERNAL_H

#include "vorn/freeform_types.h"

namespace vrn_mvar {

/* Kind, point type, dimensions, strides, orders, knots and arrays present; */
/* reported through MvarFatalError when not.                                 */
bool MVOk(const MvarMVStruct *MV);

} // namespace vrn_mvar

#endif
