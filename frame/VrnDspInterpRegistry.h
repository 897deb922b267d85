/*****************************************************************************
* The main window's registry of the interpreters that plug-ins register    *
* (records: VrnDspInterpStruct, which the script windows see through their *
* host). The registry keeps the callers' string pointers. GUI thread only. *
*****************************************************************************/
#ifndef VRN_DSP_INTERP_REGISTRY_H
#define VRN_DSP_INTERP_REGISTRY_H

#include "VrnDspTextWindowsHost.h"

/* The script extension of the active scene's input window: ".vrn" for    */
/* id 1, else its registered interpreter's; NULL without a window or for  */
/* an unregistered id.                                                     */
const char *VrnDspActiveScriptExtension();

#endif /* VRN_DSP_INTERP_REGISTRY_H */
