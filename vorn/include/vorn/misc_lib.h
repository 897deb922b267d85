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

#include "vorn/vrn_base.h"

VRN_EXPORT void VornSleep(int MilliSeconds);              /* Negative sleeps not at all. */
VRN_EXPORT VrnRType VornCPUTime(VrnBType Reset);
VRN_EXPORT void VornRandomInit(long Seed);
VRN_EXPORT VrnRType VornRandom(VrnRType Min, VrnRType Max);
VRN_EXPORT std::string VornFormatV(const char *Fmt, va_list Args);

#endif /* MISC_LIB_H */
