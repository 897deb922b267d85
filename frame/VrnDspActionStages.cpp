/* Handlers of actions whose subsystems are not in the program yet: each
 * says so and changes nothing, and is replaced here when its subsystem
 * lands. */
#include "VrnDspFrame.h"

void VrnDspFrameClass::StageNotAvailable(const char *Name)
{
    TarvexLogErrPrintf("%s: service not available.\n", Name);
}
