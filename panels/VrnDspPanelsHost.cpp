/*
 * Gives the header's extern host pointer its single definition.
 */
#include "VrnDspPanelsHost.h"

// Constant-initialised, so already null when dynamic initialisers run.
VrnDspPanelsHostClass *VrnDspGlblPanelsHost = nullptr;
