/* Internals shared by the attribute files. */
#ifndef VORN_ATTR_ATTR_INTERNAL_H
#define VORN_ATTR_ATTR_INTERNAL_H

#include "vorn/ip_types.h"

namespace vrn_attr {

/* Finds the attribute of Id or NULL. */
IPAttributeStruct *Find(const IPAttributeStruct *Attrs, IPAttrNumType Id);

/* The attribute of Id with its old data released, appended when absent. */
/* NULL for an invalid id or when out of memory.                          */
IPAttributeStruct *Prepare(IPAttributeStruct **Attrs, IPAttrNumType Id, IPAttributeType Type);

/* Ids at or above this come from names registered at run time. */
constexpr IPAttrNumType FirstDynamicId = 10000;

} // namespace vrn_attr

#endif
