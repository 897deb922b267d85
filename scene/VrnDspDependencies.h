/*****************************************************************************
* Dependencies between scene objects, kept in string attributes of kernel   *
* objects: 350 the parameter string (the first quoted text is the object's   *
* own name, the others the objects it is made from), 348 the auxiliary       *
* parameter, 349 the dependents (quoted names, joined with ','; readers take *
* every quoted name whatever the separator). A reference is a double-quoted  *
* name; no pointers between nodes are stored.                               *
*                                                                            *
* A holder is an object and an optional list in which names are looked up   *
* instead of in the scenes (List NULL: the scene database through the host). *
* Missing names are skipped everywhere. Texts of any length are handled.     *
*****************************************************************************/
#ifndef VRN_DSP_DEPENDENCIES_H
#define VRN_DSP_DEPENDENCIES_H

#include <string>
#include <vector>

#include "vorn/ip_types.h"

class VrnDspDbObjectClass;

/* The depth limit of level-ordered updates. */
#define VRN_DSP_MAX_DEPENDENCY_LEVEL 100

/* Every double-quoted text of Text, in order (an unmatched quote ends it). */
std::vector<std::string> VrnDspQuotedNames(const char *Text);
/* Text with every quoted occurrence of OldName (ignoring case) replaced.    */
std::string VrnDspReplaceQuotedName(const char *Text, const char *OldName, const char *NewName);

/* Heap copies the caller deletes (empty optional: none). */
bool VrnDspGetFirstTextParam(const IPObjectStruct *PObj, std::string *Text);
bool VrnDspGetCreatorStrId(const IPObjectStruct *PObj, std::string *StrId);
/* The creator's tooltip, "UNKNOWN" for an unregistered one; false without  */
/* a parameter string or ';'.                                                */
bool VrnDspGetCreatorTooltip(const IPObjectStruct *PObj, std::string *Tooltip);

void VrnDspAddDependent(IPObjectStruct *PObj, const char *Name);
void VrnDspRemoveDependent(IPObjectStruct *PObj, const char *Name);
/* Adds Dependent to the dependents of the object Name in any scene. */
bool VrnDspSetObjectAttributeByName(const char *Name, const char *Dependent);

/* The object of a referenced name: in List, else in the scenes (optionally  */
/* accepting a name without its "_#" suffix).                                */
IPObjectStruct *VrnDspLookupReference(const char *Name, IPObjectStruct *List, bool AcceptBaseName);

std::vector<IPObjectStruct *> VrnDspGetDependencies(const IPObjectStruct *PObj, IPObjectStruct *List, bool CheckBack);
std::vector<IPObjectStruct *> VrnDspGetDependents(const IPObjectStruct *PObj, IPObjectStruct *List);
bool VrnDspDependsOn(const IPObjectStruct *PObj, IPObjectStruct *List, const char *Name, int Depth);
bool VrnDspDependsOnByName(const char *Name, const char *ObjName, int Depth);

void VrnDspRenameInParams(IPObjectStruct *PObj, const char *OldName, const char *NewName);
void VrnDspRenameInDependents(IPObjectStruct *PObj, const char *OldName, const char *NewName);
/* Follows the references of PObj's parameter string (object items and      */
/* object lists of kinds 'F' and 'O') and auxiliary parameter, renaming     */
/* OldName to NewName in each referenced object's dependents.                */
void VrnDspRenameInDependencies(const char *NewName, IPObjectStruct *PObj, IPObjectStruct *List, const char *OldName);
/* After Node's object got NewName (OldName NULL: its current name). */
bool VrnDspRenameObjectReferences(VrnDspDbObjectClass *Node, const char *OldName, const char *NewName);

#endif /* VRN_DSP_DEPENDENCIES_H */
