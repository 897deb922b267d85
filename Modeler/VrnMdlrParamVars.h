/*****************************************************************************
* Where a parameter's receiving variable lives: in the local data when the  *
* context has it, else in the record's default slot. Internal to Modeler.   *
*****************************************************************************/
#ifndef VRN_MDLR_PARAM_VARS_H
#define VRN_MDLR_PARAM_VARS_H

#include <string>

#include "VrnMdlrFuncInfo.h"
#include "VrnMdlrFuncTable.h"

/* The slot holding parameter i's variable pointer (never NULL).             */
void **VrnMdlrVarSlot(VrnMdlrFuncTableStruct *F, VrnMdlrFuncInfoClass *FI, int i);

/* The slot of parameter i's text (texts, options, file names, check-list   */
/* entries; a wide text's slot holds a wchar_t pointer), or NULL when the   */
/* variable is missing.                                                     */
char **VrnMdlrTextSlot(VrnMdlrFuncTableStruct *F, VrnMdlrFuncInfoClass *FI, int i, unsigned int Type);

/* A new[] copy of a wide text; NULL for NULL. */
wchar_t *VrnMdlrWideDup(const wchar_t *Src);

/* List items of the parameter string ("LN", "LV", "LP", "LS", "LO").      */
class TarvexMdlrDllListValsClass;
/* Appends the item of list type T from List (NULL: the empty item).        */
void VrnMdlrEncodeListItem(std::string &S, unsigned int T, const TarvexMdlrDllListValsClass *List);
/* Whether list item kind K ('N', 'V', 'P', 'S', 'O', ...) fits list type T. */
bool VrnMdlrListKindFits(char K, unsigned int T);
/* Reads the item starting at p (the 'L') into List; End is left after the   */
/* last entry read. False, with a logged message, on a missing or excessive  */
/* count, an unreadable entry or a text over 511 characters; never reads     */
/* past the terminating NUL.                                                 */
bool VrnMdlrDecodeListItem(const char *p, TarvexMdlrDllListValsClass *List, const char *FName, int Param,
                           const char **End);
/* Text as a script string: in double quotes, '"' and '\\' escaped.       */
std::string VrnMdlrScriptQuoted(const char *Text);
/* The script argument of a list: "list( ... )" by the kind of list type T;  */
/* texts quoted, object names bare.                                          */
std::string VrnMdlrListScriptArg(unsigned int T, const TarvexMdlrDllListValsClass *List);

/* The stored value of a parameter of type T (type word) and Extra from   */
/* the script value e: numbers for numeric kinds (rounded for integers),  */
/* points or vectors, strings, lists whose every member fits the list's    */
/* kind (object-name lists take the members' names), lists of numbers for */
/* check lists, and for object kinds the name the object stands for (see  */
/* ObjByParamString: the result name in its parameter string) or "NONE"   */
/* for a number. NULL, *Why naming what was needed, when e is NULL or does */
/* not fit; e is not changed.                                              */
struct IPObjectStruct;
VrnMdlrParamValStruct *VrnMdlrParamValOfObj(unsigned int T, int Extra, const IPObjectStruct *e, bool ObjByParamString,
                                            const char **Why);

#endif /* VRN_MDLR_PARAM_VARS_H */
