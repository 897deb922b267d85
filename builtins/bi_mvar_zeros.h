/* The zero-solver solution as a script object, shared by the solver
 * built-ins. */
#ifndef TARVEX_BUILTINS_BI_MVAR_ZEROS_H
#define TARVEX_BUILTINS_BI_MVAR_ZEROS_H

#include "vorn/mvar_zeros.h"

/* Points, polylines (projected on their first three coordinates, with a  */
/* warning, past three) or triangles of the solution; NULL for none. The   */
/* solution stays the caller's.                                             */
IPObjectStruct *ZeroSolutionToObjects(const MvarZeroSolutionStruct *Solution);

#endif
