/* Integer arguments of the free-form editing built-ins, checked before the
 * kernel sees them: a bad one is reported naming the command (through
 * VornNonFatalError) and the built-in yields no value. */
#ifndef BI_FF_ARGS_H
#define BI_FF_ARGS_H

#include "vorn/cagd_types.h"

/* Dir must be COL (1301) or ROW (1302). */
bool BiSrfDirOk(const char *Cmd, int Dir);
/* Dir must be COL, ROW or DEPTH; *Out receives it. */
bool BiTVDirOk(const char *Cmd, double Dir, CagdSrfDirType *Out);
/* Index must lie in [0, Count). */
bool BiIndexOk(const char *Cmd, int Index, int Count);

#endif /* BI_FF_ARGS_H */
