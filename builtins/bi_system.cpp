/* Time, sleeping and the system shell. */
#include <cmath>
#include <cstdlib>

#include "vorn/misc_lib.h"

#include "bi_common.h"

double BiDosGetTime(void **Args)
{
    return VornCPUTime(std::fabs(BiNum(Args, 0)) >= 1e-5);
}

void BiMilisecondSleep(void **Args)
{
    VornSleep(InptRound(BiNum(Args, 0)));
}

/* Running the command is SYSTEM's purpose: scripts are trusted like programs. */
void BiDosSystem(void **Args)
{
    if (std::system(BiStr(Args, 0)) != 0)
        TarvexInterpPutStr("Undefined error in attempt to run command");
}
