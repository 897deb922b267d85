/*
 * Defines the global host pointer, null until a main window installs itself.
 */
#include "VrnDspMenusHost.h"

VrnDspMenusHostClass *VrnDspGlblMenusHost = nullptr;
