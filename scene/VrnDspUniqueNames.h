/*****************************************************************************
* Unique IDs of scene objects and the unique names that carry them.          *
*                                                                            *
* A unique name is base + "_#" + the ID in at least six digits + an optional *
* tail, such as Ball_#000042 or Crv_#000012_copy. The separator is the first *
* "_#" of a name; its ID text runs to the next '_' or to the end, and is     *
* valid when "_#" is followed by at least five characters, all digits or     *
* '#', reading as "#" and a decimal integer that fits 32 bits.               *
* Names of any length are handled (no fixed work buffer). One global         *
* counter, GUI thread only; taking an ID pre-increments it, so IDs start     *
* at 1.                                                                      *
*****************************************************************************/
#ifndef VRN_DSP_UNIQUE_NAMES_H
#define VRN_DSP_UNIQUE_NAMES_H

#include <string>

#include "vorn/ip_types.h"

/* Name with every character but a letter, a digit, '#', '_' or '-'      */
/* turned into '_' ("" for NULL).                                          */
std::string VrnDspSanitizedName(const char *Name);
/* Names PObj with the sanitised Name (NULL or empty clears the name);    */
/* returns the stored name, "" for a NULL object.                          */
const char *VrnDspSetObjName(IPObjectStruct *PObj, const char *Name);

/* The ID that marks a name whose ID is to be replaced when pasted. */
#define VRN_DSP_PASTE_UNIQUE_ID 999999

int VrnDspNextUniqueId();
/* A value above 0 becomes the counter; the counter is returned. */
int VrnDspSetUniqueIdCounter(int Value);

/* The ID of a name, or -1 when it has no separator or no valid ID text. */
int VrnDspParseUniqueId(const char *Name);
/* Same, from a pointer at the separator "_#"; *Tail (when given) receives  */
/* the start of the tail (the '_' after the ID, or the terminating NUL).    */
int VrnDspParseIdAfterSeparator(const char *Sep, const char **Tail);

/* The unique name of Name (NULL or empty: "None") and Id; a negative Id    */
/* takes a new one from the counter.                                         */
std::string VrnDspMakeUniqueName(const char *Name, int Id);
/* The same as a kernel heap copy (VornFree it).                             */
char *VrnDspMakeUniqueNameDup(const char *Name, int Id);

/* The range of IDs above 0 in the names of an object tree (list members    */
/* depth first); Min starts at 2147483647 and Max at -2147483647.            */
void VrnDspFindIdRange(const IPObjectStruct *PObj, int *Min, int *Max);
/* Every name of the tree with an ID above 0 gets ID + Offset.               */
void VrnDspShiftIdsInNames(IPObjectStruct *PObj, int Offset);
/* A copy of Text in which every double-quoted name with an ID above 0 has  */
/* ID + Offset; an unmatched quote returns the text unchanged.               */
std::string VrnDspShiftIdsInText(const char *Text, int Offset);
/* Shifts the references of attributes 350, 348 and 349 of the tree.        */
void VrnDspShiftIdsInDependencies(IPObjectStruct *PObj, int Offset);
/* Renumbering of a loaded scene's geometry list: the smallest loaded ID    */
/* becomes counter + 1, names and references move together, and the        */
/* counter ends one above the largest shifted ID. Returns the offset used   */
/* (0 when no name carries an ID).                                           */
int VrnDspRenumberLoadedIds(IPObjectStruct *GeomList);

#endif /* VRN_DSP_UNIQUE_NAMES_H */
