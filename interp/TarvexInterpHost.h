/*****************************************************************************
* Services of the host program that the interpreter calls. Every hook has a  *
* do-nothing default so the interpreter runs without a GUI (tests, tools);   *
* the program installs its own with TarvexInterpSetHostHooks.                *
*****************************************************************************/
#ifndef TARVEX_INTERP_HOST_H
#define TARVEX_INTERP_HOST_H

#include "vorn/ip_types.h"

class TarvexInterpHostHooksClass {
public:
    virtual ~TarvexInterpHostHooksClass() = default;
    /* Inserts the object (passed to the host) into the active scene or     */
    /* replaces the scene object of its name. Default: frees it.            */
    virtual void InsertObject(IPObjectStruct *PObj);
    /* Shows a text in the status bar. Default: the log's status level.     */
    virtual void StatusText(const char *Text);
    /* One-line input dialog; false on Cancel. Default: Cancel.             */
    virtual bool GetLine(const char *Caption, const char *Prompt, char **Answer);
    /* The configured start file (key VrnInterpTarvexStartFile), or "".    */
    virtual const char *StartFileName();
    /* Called with a LIST object after each assignment (parameter strings).  */
    virtual void FreeListParamAttrs(IPObjectStruct *PObj);
    /* Rewrites PObj's parameter string from Values (a list) for the        */
    /* modelling function of string id StrId, without calling it; false,    */
    /* reported by the host, when it cannot. Default: reports that no       */
    /* modelling functions are available and returns false.                 */
    virtual bool UpdateObjParams(IPObjectStruct *PObj, const char *StrId, const IPObjectStruct *Values);
};

/* Installs Hooks (NULL restores the defaults); returns the previous ones. */
TarvexInterpHostHooksClass *TarvexInterpSetHostHooks(TarvexInterpHostHooksClass *Hooks);
TarvexInterpHostHooksClass *TarvexInterpHostHooks();

#endif /* TARVEX_INTERP_HOST_H */
