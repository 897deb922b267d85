/*
 * Holds the one shared pointer through which the animation code reaches its host.
 */
#include "VrnDspAnimationHost.h"

VrnDspAnimationHostClass *VrnDspGlblAnimationHost = nullptr;
