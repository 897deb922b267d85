/* The overlay of spatial cursors: loaded on the first spatial event that
 * meets a handler entry, tried again after a failure. */
#include "VrnDspFrame.h"

bool VrnDspSpatialMMouseDispatch(VrnMdlrGenericEventStruct *, const VrnDspGenericHandlerStruct &)
{
    return false;
}
