/*****************************************************************************
* Pages of fresh memory asked of the system ahead of their first writing.    *
*****************************************************************************/
#ifndef VRN_PREFAULT_H
#define VRN_PREFAULT_H

#include <cstddef>

#include "vorn/vrn_base.h"

/* Asks the system for the pages of [p, p + Bytes) that are wholly inside   */
/* it at once, ahead of their first writing, the whole large pages among    */
/* them as large pages: one call where writing fresh memory front to back   */
/* takes a fault per page. For arrays about to be filled whole; pages      */
/* already there are left as they are, and below sixteen pages, where the  */
/* faults cost less than the call, nothing is asked. A hint only.          */
VRN_EXPORT void VornPrefault(void *p, std::size_t Bytes);

#endif /* VRN_PREFAULT_H */
