/* Checks of direction and index arguments, with messages naming the command. */
#include "bi_ff_args.h"

#include "vorn/cagd_types.h"

#include "inpt_prsr.h"

// Argument checks for the editing built-ins: a value in range passes silently, while a bad one is
// reported with the command's name and the check returns false.
bool BiSrfDirOk(const char *Cmd, int Dir)
{
    if (Dir == CAGD_CONST_U_DIR || Dir == CAGD_CONST_V_DIR)
        return true;
    VornNonFatalError("%s: Invalid direction %d, COL or ROW expected.", Cmd, Dir);
    return false;
}

bool BiTVDirOk(const char *Cmd, double Dir, CagdSrfDirType *Out)
{
    const int d = InptRound(Dir);
    // The range test relies on the U, V and W directions being consecutive values. *Out is written
    // only on success.
    if (d >= CAGD_CONST_U_DIR && d <= CAGD_CONST_W_DIR) {
        *Out = static_cast<CagdSrfDirType>(d);
        return true;
    }
    VornNonFatalError("%s: Invalid direction %d, COL, ROW or DEPTH expected.", Cmd, d);
    return false;
}

bool BiIndexOk(const char *Cmd, int Index, int Count)
{
    if (Index >= 0 && Index < Count)
        return true;
    VornNonFatalError("%s: Index %d out of range [0, %d].", Cmd, Index, Count - 1);
    return false;
}
