/*****************************************************************************
* Miscellaneous kernel services: sleeping, elapsed time and a seeded random *
* generator. VornCPUTime measures elapsed monotonic time in seconds (used  *
* for throttling) since the library loaded or the last reset; a reset call *
* returns the time up to it and restarts the count. The random             *
* generator is one shared, seeded sequence (reproducible after             *
* VornRandomInit with the same seed); VornRandom gives a uniform real in   *
* [Min, Max]. Data names are resolved by searchpath (ip_files.h).          *
* VornFormatV renders a printf format of any length into a string; on an  *
* encoding failure it returns the format itself. Args is consumed.         *
*****************************************************************************/
#ifndef MISC_LIB_H
#define MISC_LIB_H

#include <cstdarg>
#include <string>
#include <vector>

#include "vorn/vrn_base.h"

VRN_EXPORT void VornSleep(int MilliSeconds); /* Negative sleeps not at all. */
VRN_EXPORT VrnRType VornCPUTime(VrnBType Reset);
VRN_EXPORT void VornRandomInit(long Seed);
/* Parallel execution: the number of threads the kernel's loops may use  */
/* (0, default: one per processor; 1: serial). Returns the previous value. */
/* The kernel's loops are serial today; the setting is kept for callers.   */
VRN_EXPORT int VornSetVornParallelExec(int Threads);
VRN_EXPORT VrnRType VornRandom(VrnRType Min, VrnRType Max);
VRN_EXPORT std::string VornFormatV(const char *Fmt, va_list Args);

/* Cyclic cover of ranges. Each range [Min, Max] belongs to the member     */
/* Index (a member may own several ranges: their union). The domain is the */
/* circle from the smallest to the largest end of all ranges, its two ends  */
/* one point; a range with Min > Max wraps over that point. The result is   */
/* the set of member indices, ascending, whose ranges together cover all    */
/* that the given ranges cover; gaps up to Tol count as covered. When every */
/* member owns one range the set is minimal; with unions it is the greedy   */
/* choice (most uncovered length first) without redundant members. Ranges   */
/* with non-finite ends are ignored; no ranges give an empty set.           */
struct VornRLRangeStruct {
    VrnRType Min, Max;
    int Index;
};
VRN_EXPORT std::vector<int> VornRLFindCyclicCover(const std::vector<VornRLRangeStruct> &Ranges, VrnRType Tol);

#endif /* MISC_LIB_H */
