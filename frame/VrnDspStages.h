/*****************************************************************************
* Start-up steps whose subsystems are not in the program yet, gathered here  *
* so each is replaced in one place when its subsystem lands. Each does the   *
* least its step asks: report what it could not do, never pretend success.   *
*****************************************************************************/
#ifndef VRN_DSP_STAGES_H
#define VRN_DSP_STAGES_H

#include <string>

/* Plug-in loading: returns the number of libraries that registered.       */
int VrnDspLoadPlugins(const std::string &ExtensionsDir);

/* Registry checks after loading: duplicate functions, default values.     */
void VrnDspStageCheckRegistry();

/* The configured curve and surface constructors against the registry.     */
void VrnDspStageCheckConstructors();

/* A geometry file named on the command line, into the active scene.       */
void VrnDspStageLoadGeometryFile(const std::string &Path);

/* Single-action mode: false when no registered function has the name (the */
/* program then ends); a function that is no regular one is refused with   */
/* its message, a regular one runs at once (or opens its panel).           */
bool VrnDspStageSingleAction(const std::string &Name);

#endif /* VRN_DSP_STAGES_H */
