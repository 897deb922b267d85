/* The fixed attribute-id table (data in attr_names.cpp). */
#ifndef VORN_ATTR_ATTR_NAMES_H
#define VORN_ATTR_ATTR_NAMES_H

#include "vorn/ip_types.h"

namespace vrn_attr {

struct AttrNameStruct {
    IPAttrNumType Id;
    const char *Name;
};

/* Ended by an entry with a NULL name; ids and names are unique. */
extern const AttrNameStruct AttrNameTable[];

} // namespace vrn_attr

#endif
