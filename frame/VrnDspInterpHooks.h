/*****************************************************************************
* The program's side of the interpreter: its status texts reach the main     *
* window's status bar, its start file is the configured one under the data   *
* root, its one-line input is a toolkit dialog (Cancel when running          *
* non-interactively), the objects it shows enter the active scene and        *
* GUPDATEPARAMS rewrites parameter strings. Installed once at start-up.      *
*****************************************************************************/
#ifndef VRN_DSP_INTERP_HOOKS_H
#define VRN_DSP_INTERP_HOOKS_H

#include <string>

#include "vorn/ip_types.h"

class VrnDBClass;
class VrnDspDbObjectClass;

/* StartFile: the full path of the start file, or "" for none.             */
void VrnDspInstallInterpHooks(const std::string &StartFile);

/* The insert-object service for objects coming from the interpreter: PObj  */
/* (taken over) becomes a geometry node of DB's active scene (a new scene   */
/* when there is none), or replaces the node of the same name there         */
/* (compared without case, then without the unique-ID suffix) at its place  */
/* in the tree, keeping its unique name and inheriting the attributes the   */
/* new object lacks. Logs "Processed \"%s\" successfully.\n". Returns the   */
/* new node; NULL (PObj freed) without DB, or when a list and a non-list    */
/* would replace one another (status message).                              */
VrnDspDbObjectClass *VrnDspInsertInterpObject(VrnDBClass *DB, IPObjectStruct *PObj);

/* Rewrites PObj's parameter string (attribute 350) as the modelling        */
/* function of string id StrId would store it for the values of the list   */
/* Values (parameter 0 labelled "name" takes PObj's name and no value).    */
/* The function is not called. False, with a warning and PObj unchanged,   */
/* for an unknown id, a missing value or a value of the wrong type.        */
bool VrnDspUpdateObjParams(IPObjectStruct *PObj, const char *StrId, const IPObjectStruct *Values);

#endif /* VRN_DSP_INTERP_HOOKS_H */
