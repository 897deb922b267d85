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

/* Key, mouse and gesture bindings.                                        */
void VrnDspStageInstallBindings();

/* The configured curve and surface constructors against the registry.     */
void VrnDspStageCheckConstructors();

/* A geometry file named on the command line, into the active scene.       */
void VrnDspStageLoadGeometryFile(const std::string &Path);

/* The automatic testing procedure of the modelling functions.             */
void VrnDspStageRunTestingProcedure(const std::string &TestingPath);

/* The id of a built-in action or registered function by its name; -1,    */
/* logged with Origin, for an empty or unknown name.                        */
int VrnDspActionIdByName(const char *Name, const char *Origin);

/* Single-action mode: false when no registered function has the name (the */
/* program then ends); a function that is no regular one is refused with   */
/* its message, a regular one runs at once (or opens its panel).           */
bool VrnDspStageSingleAction(const std::string &Name);

#endif /* VRN_DSP_STAGES_H */
