/* Handlers of actions whose subsystems are not in the program yet: each
 * says so and changes nothing, and is replaced here when its subsystem
 * lands. */
#include "VrnDspFrame.h"

void VrnDspFrameClass::StageNotAvailable(const char *Name)
{
    TarvexLogErrPrintf("%s: service not available.\n", Name);
}

/* ---- The window, default-object, animation and dependency panels ---- */

void VrnDspFrameClass::OpenActiveOglWinPanel()
{
    StageNotAvailable("VRN_DSP_WINDOW_OGL_PANEL");
}

void VrnDspFrameClass::OpenDefaultObjPropsPanel()
{
    StageNotAvailable("VRN_DSP_DEF_VAL_OBJ_OGL_PANEL");
}

void VrnDspFrameClass::OpenAnimationPanel()
{
    StageNotAvailable("VRN_DSP_ANIMATION_PANEL");
}
