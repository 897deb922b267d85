/*****************************************************************************
* The idle functions plug-ins register with the main window: records        *
* {Function, Data} in registration order. The same function may be          *
* registered more than once; it then runs once per registration.            *
*****************************************************************************/
#ifndef VRN_DSP_IDLE_FUNCS_H
#define VRN_DSP_IDLE_FUNCS_H

#include <vector>

typedef void (*VrnDspIdleFuncType)(void *Data);

struct VrnDspIdleFuncStruct {
    VrnDspIdleFuncType Function;
    void *Data;
};

struct VrnDspIdleFuncArrayStruct {
    std::vector<VrnDspIdleFuncStruct> Items;
};

/* Appends {Function, Data}; a NULL function is refused (false).            */
bool VrnDspIdleFuncArrayAdd(VrnDspIdleFuncArrayStruct &List, VrnDspIdleFuncType Function, void *Data);
/* Removes the first record of Function (the tail moves down); false when   */
/* there is none.                                                            */
bool VrnDspIdleFuncArrayRemove(VrnDspIdleFuncArrayStruct &List, VrnDspIdleFuncType Function);
/* Calls every function with its data, in list order. A function may add   */
/* or remove registrations while it runs; the pass covers the records that  */
/* were there when it began.                                                 */
void VrnDspIdleFuncArrayRun(const VrnDspIdleFuncArrayStruct &List);

#endif /* VRN_DSP_IDLE_FUNCS_H */
