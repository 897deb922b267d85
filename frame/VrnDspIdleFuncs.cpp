/*
 * Keeps a caller's list of callbacks with their data pointers; adding and removing edit that list,
 * while a run walks its own snapshot.
 */
#include "VrnDspIdleFuncs.h"

bool VrnDspIdleFuncArrayAdd(VrnDspIdleFuncArrayStruct &List, VrnDspIdleFuncType Function, void *Data)
{
    if (Function == nullptr)
        return false;
    List.Items.push_back({Function, Data});
    return true;
}

bool VrnDspIdleFuncArrayRemove(VrnDspIdleFuncArrayStruct &List, VrnDspIdleFuncType Function)
{
    for (auto It = List.Items.begin(); It != List.Items.end(); ++It)
        if (It->Function == Function) {
            List.Items.erase(It);
            return true;
        }
    return false;
}

void VrnDspIdleFuncArrayRun(const VrnDspIdleFuncArrayStruct &List)
{
    /* A copy: a function that (un)registers must not move the loop.       */
    std::vector<VrnDspIdleFuncStruct> Pass = List.Items;
    // A function removed earlier in this pass is still called, so its Data must outlive the pass.
    for (const VrnDspIdleFuncStruct &F : Pass)
        F.Function(F.Data);
}
