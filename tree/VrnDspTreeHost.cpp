/*
 * Holds the one shared tree host pointer, null until set.
 */
#include "VrnDspTreeHost.h"

VrnDspTreeHostClass *VrnDspGlblTreeHost = nullptr;
