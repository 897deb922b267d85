/*****************************************************************************
* The automatic testing procedure: the steps of "TarvexTesting.cfg" (in the  *
* configured testing directory) replayed in order. A step is               *
* "F<action>;<parameters>" with optional "IW<n>" (parameter n changed:     *
* event 2) and "C_S<n>" (event n); single quotes stand for double ones.    *
* Built-in actions run as from a menu; a modelling function is driven      *
* without panel on one context from its first step to the step that ends  *
* with OK (6) or Cancel (8). GUI thread only.                              *
*****************************************************************************/
#ifndef VRN_DSP_TESTING_H
#define VRN_DSP_TESTING_H

class VrnMdlrFuncInfoClass;

void VrnDspRunTestingProcedure();

/* One step of a modelling function on FI: on its first call the function  */
/* makes its local data (event 1) unless it has; the parameter string is   */
/* decoded and stored in FI; then the function runs with FI's event code.  */
/* Failures are logged and end the step.                                    */
void VrnDspRunTestStep(VrnMdlrFuncInfoClass *FI, int FuncId, const char *StrId, const char *Params, bool FirstCall);

#endif /* VRN_DSP_TESTING_H */
