/*
 * Defines the pointer through which text windows reach their host, initially null.
 */
#include "VrnDspTextWindowsHost.h"

VrnDspTextWindowsHostClass *VrnDspGlblTextWindowsHost = nullptr;
