/*****************************************************************************
* The program's side of the interpreter: its status texts reach the main     *
* window's status bar, its start file is the configured one under the data   *
* root, its one-line input (GETLINE) is the name dialog (Cancel when       *
* running non-interactively), the objects it shows enter the active scene through   *
* the modeller's insertion, assigned lists lose their members' parameter    *
* strings and GUPDATEPARAMS rewrites parameter strings. Installed first at  *
* start-up: the kernel reports bad configuration lines through them before  *
* the main window exists.                                                    *
*****************************************************************************/
#ifndef VRN_DSP_INTERP_HOOKS_H
#define VRN_DSP_INTERP_HOOKS_H

#include <string>

void VrnDspInstallInterpHooks();

/* StartFile: the full path of the start file, or "" for none.             */
void VrnDspSetInterpStartFile(const std::string &StartFile);

#endif /* VRN_DSP_INTERP_HOOKS_H */
