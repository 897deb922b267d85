/*****************************************************************************
* Services of the host program that the interpreter calls. Every hook is     *
* pure virtual: the program implements them, and so does the headless host  *
* of the tests and benchmarks, so one left out fails to compile. The host   *
* installs its hooks with TarvexInterpSetHostHooks before any script runs.  *
*****************************************************************************/
#ifndef TARVEX_INTERP_HOST_H
#define TARVEX_INTERP_HOST_H

#include "vorn/ip_types.h"

class TarvexInterpHostHooksClass {
public:
    virtual ~TarvexInterpHostHooksClass() = default;
    /* Inserts the object (passed to the host) into the active scene or     */
    /* replaces the scene object of its name.                               */
    virtual void InsertObject(IPObjectStruct *PObj) = 0;
    /* Shows a text in the status bar.                                      */
    virtual void StatusText(const char *Text) = 0;
    /* One-line input dialog; false on Cancel (Answer NULL), else Answer is */
    /* a heap copy the interpreter frees.                                   */
    virtual bool GetLine(const char *Caption, const char *Prompt, char **Answer) = 0;
    /* The configured start file (key VrnInterpTarvexStartFile), or "".    */
    virtual const char *StartFileName() = 0;
    /* Called with a LIST object after each assignment: the members lose    */
    /* their modelling-parameter strings.                                   */
    virtual void FreeListParamAttrs(IPObjectStruct *PObj) = 0;
    /* Rewrites PObj's parameter string from Values (a list) for the        */
    /* modelling function of string id StrId, without calling it; false,    */
    /* reported by the host, when it cannot.                                */
    virtual bool UpdateObjParams(IPObjectStruct *PObj, const char *StrId, const IPObjectStruct *Values) = 0;
};

/* Installs Hooks (NULL: none); returns the previous ones. */
TarvexInterpHostHooksClass *TarvexInterpSetHostHooks(TarvexInterpHostHooksClass *Hooks);
/* The installed hooks; none installed is a fault of the program (said on  */
/* standard error, then abort).                                             */
TarvexInterpHostHooksClass *TarvexInterpHostHooks();

#endif /* TARVEX_INTERP_HOST_H */
