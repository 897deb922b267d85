/* Internals shared by the object files. */
#ifndef VORN_IP_IP_INTERNAL_H
#define VORN_IP_IP_INTERNAL_H

#include "vorn/ip_types.h"

namespace vrn_ip {

/* Room for at least MinLen members plus the terminator; false when out */
/* of memory (the list is unchanged).                                     */
bool ListReserve(IPObjectStruct *PObj, int MinLen);

/* True when PObj is a list object; reports misuse otherwise. */
bool CheckList(const IPObjectStruct *PObj);

/* Gives a fresh object of ObjType its empty contents (a list gets room). */
void InitSlots(IPObjectStruct *PObj, IPObjType ObjType);

/* An object whose attribute "invisible" is set (non-zero). */
bool IsInvisible(const IPObjectStruct *PObj);

/* The traversal switches (IPTraverseInvisibleObject, IPTraverseObjectCopy). */
bool TraverseInvisibleOn();
bool TraverseCopyOn();

} // namespace vrn_ip

#endif
