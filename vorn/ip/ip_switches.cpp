/* The object library's global switches and the names of object types. */
#include <atomic>

#include "ip/ip_internal.h"
#include "vorn/ip_obj.h"

namespace {

// Keeps the library's process-wide switches in atomics and turns object types into printable
// names. Each setter swaps in its value with one exchange and returns the value it replaced, so a
// caller can restore the old setting afterwards. The vrn_ip predicates give the traversal code two
// of the switches as plain booleans, any nonzero value counting as on.
std::atomic<VrnBType> GlblPolyListCirc{0};
std::atomic<VrnBType> GlblFlattenObjects{1};
std::atomic<VrnBType> GlblPropagateAttrs{1};
std::atomic<VrnBType> GlblTraverseInvisible{0};
std::atomic<VrnBType> GlblTraverseCopy{0};

// Indexed directly by object type, so the order must follow the values of IPObjType. A type added
// without a name here would leave a null pointer at its place.
const char *const TypeNames[IP_OBJ_NUM_TYPES] = {
    "undefined", "poly",  "numeric", "point",  "vector",   "plane",  "matrix", "curve",    "surface", "string",
    "list",      "ctlpt", "trimsrf", "trivar", "instance", "trisrf", "model",  "multivar", "vmodel",
};

} // namespace

VrnBType IPSetPolyListCirc(VrnBType Circ)
{
    return GlblPolyListCirc.exchange(Circ);
}
VrnBType IPGetPolyListCirc(void)
{
    return GlblPolyListCirc.load();
}
VrnBType IPSetFlattenObjects(VrnBType Flatten)
{
    return GlblFlattenObjects.exchange(Flatten);
}
VrnBType IPSetPropagateAttrs(VrnBType Propagate)
{
    return GlblPropagateAttrs.exchange(Propagate);
}
VrnBType IPTraverseInvisibleObject(VrnBType TraverseInvisible)
{
    return GlblTraverseInvisible.exchange(TraverseInvisible);
}
VrnBType IPTraverseObjectCopy(VrnBType TraverseCopy)
{
    return GlblTraverseCopy.exchange(TraverseCopy);
}
bool vrn_ip::TraverseInvisibleOn()
{
    return GlblTraverseInvisible.load() != 0;
}
bool vrn_ip::TraverseCopyOn()
{
    return GlblTraverseCopy.load() != 0;
}

const char *IPGetObjectTypeAsString2(IPObjType ObjType)
{
    // Keeps the table index in range; IP_OBJ_UNDEF itself passes and is looked up like the others.
    if (ObjType < IP_OBJ_UNDEF || ObjType >= IP_OBJ_NUM_TYPES)
        return "unknown";
    return TypeNames[ObjType];
}

const char *IPObjTypeAsString(const IPObjectStruct *PObj)
{
    if (PObj == nullptr)
        return "unknown";
    if (PObj->ObjType == IP_OBJ_POLY) {
        switch (PObj->Tags & IP_OBJ_POLY_KIND_MASK) {
        case IP_OBJ_POLYLINE_KIND: return "polyline";
        case IP_OBJ_POINTLIST_KIND: return "pointlist";
        case IP_OBJ_POLYSTRIP_KIND: return "polystrip";
        // Kind bits that match none of the three cases above count as a polygon.
        default: return "polygon";
        }
    }
    return IPGetObjectTypeAsString2(PObj->ObjType);
}
