/*****************************************************************************
* Filling the configuration's binding table and gesture entries from its     *
* KeyMouseBinding triples and GestureBinding pairs, and the help page that   *
* lists what is bound. Bad lines are logged and skipped; the rest binds.    *
*****************************************************************************/
#ifndef VRN_DSP_BINDINGS_INSTALL_H
#define VRN_DSP_BINDINGS_INSTALL_H

#include <string>

class VrnDspConfigClass;

/* The global configuration's table; without any KeyMouseBinding the       */
/* built-in defaults (views: translate, rotate, scale, pop-up menu, Caps   */
/* Lock, new camera; scene tree: options, delete, render options, menu,    */
/* duplicate).                                                              */
void VrnDspInstallKeyBindings();
/* The gesture entries: at most VRN_DSP_NUM_GESTURES, the rest refused    */
/* with one message.                                                       */
void VrnDspInstallGestureBindings();

/* The page "Keyboard and Mouse Binding": keyboard, mouse and gesture       */
/* bindings of Cfg with their actions' descriptions.                       */
std::string VrnDspBindingsHelpPage(const VrnDspConfigClass &Cfg);
/* Shows the page of Cfg (built on the first call) in the help viewer.    */
void VrnDspGenBindingsHelpHtml(const VrnDspConfigClass *Cfg);

#endif /* VRN_DSP_BINDINGS_INSTALL_H */
