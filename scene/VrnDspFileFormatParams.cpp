/*
 * Holds the one shared set of save records, created on first use.
 */
#include "VrnDspFileFormatParams.h"

VrnDspSaveParamsSetStruct &VrnDspSaveParamsCurrent()
{
    static VrnDspSaveParamsSetStruct Current;
    return Current;
}
