/*****************************************************************************
* The interpreters that plug-ins register with the main window (the Python  *
* plug-in's is one). The built-in interpreter of the kernel's language has  *
* no record: id 1, "Vorn", prompt "Vorn>", extension ".vrn". Registered ids *
* start at 10 and are never reused. The strings are the caller's: the      *
* registry keeps the pointers. GUI thread only.                            *
*****************************************************************************/
#ifndef VRN_DSP_INTERP_REGISTRY_H
#define VRN_DSP_INTERP_REGISTRY_H

#include <vector>

#include "VrnMdlrCallBackSigs.h"

struct VrnDspInterpStruct {
    int Id;
    const char *Name;
    const char *Prompt;
    const char *Extension;
    VrnMdlrInterpExecFuncType ExecFunc;
};

/* The main window's registry in registration order (empty without a      */
/* main window); the records stay the window's.                            */
std::vector<VrnDspInterpStruct *> VrnDspInterpArrayCopy();
/* The script extension of the active scene's input window: ".vrn" for    */
/* id 1, else its registered interpreter's; NULL without a window or for  */
/* an unregistered id.                                                     */
const char *VrnDspActiveScriptExtension();

#endif /* VRN_DSP_INTERP_REGISTRY_H */
