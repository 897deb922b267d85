/* Attribute access on objects, by id and by name, over the list helpers. */
#include "vorn/attribut.h"
#include "vorn/ip_obj.h"
#include "vorn/lib_errors.h"

namespace {

/* The object's list, or NULL (reported) when there is no object. */
IPAttributeStruct **ListOf(IPObjectStruct *PObj)
{
    // Setters pass the NULL on to Prepare, which refuses it, so nothing is stored.
    if (PObj == nullptr) {
        IPFatalError(LIB_ERR_NULL_ARGUMENT);
        return nullptr;
    }
    return &PObj->AttrList;
}

// Chosen by overload for const objects, that is by the getters: a missing object reads silently as
// an empty list, whereas the setters report it.
const IPAttributeStruct *ListOf(const IPObjectStruct *PObj)
{
    return PObj != nullptr ? PObj->AttrList : nullptr;
}

} // namespace

// Creates the attribute or overwrites the one with this id, whatever its type was.
void AttrIDSetObjectIntAttrib(IPObjectStruct *PObj, IPAttrNumType Id, int Data)
{
    AttrIDSetIntAttrib(ListOf(PObj), Id, Data);
}

void AttrIDSetObjectRealAttrib(IPObjectStruct *PObj, IPAttrNumType Id, VrnRType Data)
{
    AttrIDSetRealAttrib(ListOf(PObj), Id, Data);
}

// The text is duplicated, so the caller keeps its own buffer.
void AttrIDSetObjectStrAttrib(IPObjectStruct *PObj, IPAttrNumType Id, const char *Data)
{
    AttrIDSetStrAttrib(ListOf(PObj), Id, Data);
}

// With CopyData off, Data is handed over even if PObj is NULL: it is then freed, not returned to
// the caller.
void AttrIDSetObjectObjAttrib(IPObjectStruct *PObj, IPAttrNumType Id, IPObjectStruct *Data, VrnBType CopyData)
{
    AttrIDSetObjAttrib(ListOf(PObj), Id, Data, CopyData);
}

// Stores the bare pointer; freeing the object's attribute later does not free what it points to.
void AttrIDSetObjectPtrAttrib(IPObjectStruct *PObj, IPAttrNumType Id, void *Data)
{
    AttrIDSetPtrAttrib(ListOf(PObj), Id, Data);
}

void AttrIDSetObjectRefPtrAttrib(IPObjectStruct *PObj, IPAttrNumType Id, void *Data)
{
    AttrIDSetRefPtrAttrib(ListOf(PObj), Id, Data);
}

// Gives VORN_ATTR_BAD_INT for a missing object, a missing attribute or another type alike.
int AttrIDGetObjectIntAttrib(const IPObjectStruct *PObj, IPAttrNumType Id)
{
    return AttrIDGetIntAttrib(ListOf(PObj), Id);
}

VrnRType AttrIDGetObjectRealAttrib(const IPObjectStruct *PObj, IPAttrNumType Id)
{
    return AttrIDGetRealAttrib(ListOf(PObj), Id);
}

const char *AttrIDGetObjectStrAttrib(const IPObjectStruct *PObj, IPAttrNumType Id)
{
    return AttrIDGetStrAttrib(ListOf(PObj), Id);
}

// The returned object still belongs to the attribute, so the caller must not free it.
IPObjectStruct *AttrIDGetObjectObjAttrib(const IPObjectStruct *PObj, IPAttrNumType Id)
{
    return AttrIDGetObjAttrib(ListOf(PObj), Id);
}

void *AttrIDGetObjectPtrAttrib(const IPObjectStruct *PObj, IPAttrNumType Id)
{
    return AttrIDGetPtrAttrib(ListOf(PObj), Id);
}

void *AttrIDGetObjectRefPtrAttrib(const IPObjectStruct *PObj, IPAttrNumType Id)
{
    return AttrIDGetRefPtrAttrib(ListOf(PObj), Id);
}

// Does nothing for a NULL object or an id that is not in the list.
void AttrIDFreeObjectAttribute(IPObjectStruct *PObj, IPAttrNumType Id)
{
    if (PObj != nullptr)
        AttrIDFreeOneAttribute(&PObj->AttrList, Id);
}

/* By name: sets register unknown names, reads of unknown names miss. */

void AttrSetIntAttrib(IPAttributeStruct **Attrs, const char *Name, int Data)
{
    // A NULL or empty name gives ATTRIB_NAME_UNKNOWN, which Prepare reports and refuses. A new
    // name gets the next free id from 10000 up.
    AttrIDSetIntAttrib(Attrs, AttrIDGetOrAddAttribID(Name), Data);
}

void AttrSetRealAttrib(IPAttributeStruct **Attrs, const char *Name, VrnRType Data)
{
    AttrIDSetRealAttrib(Attrs, AttrIDGetOrAddAttribID(Name), Data);
}

void AttrSetStrAttrib(IPAttributeStruct **Attrs, const char *Name, const char *Data)
{
    AttrIDSetStrAttrib(Attrs, AttrIDGetOrAddAttribID(Name), Data);
}

// A NULL or empty name can't be stored under, so Data is freed if it was handed over with CopyData
// off.
void AttrSetObjAttrib(IPAttributeStruct **Attrs, const char *Name, IPObjectStruct *Data, VrnBType CopyData)
{
    AttrIDSetObjAttrib(Attrs, AttrIDGetOrAddAttribID(Name), Data, CopyData);
}

// Looks the name up without registering it. An unknown name becomes ATTRIB_NAME_UNKNOWN, an id
// Prepare never stores, so the search finds nothing and the missing-value code comes back.
int AttrGetIntAttrib(const IPAttributeStruct *Attrs, const char *Name)
{
    return AttrIDGetIntAttrib(Attrs, AttrIDGetAttribID(Name));
}

VrnRType AttrGetRealAttrib(const IPAttributeStruct *Attrs, const char *Name)
{
    return AttrIDGetRealAttrib(Attrs, AttrIDGetAttribID(Name));
}

const char *AttrGetStrAttrib(const IPAttributeStruct *Attrs, const char *Name)
{
    return AttrIDGetStrAttrib(Attrs, AttrIDGetAttribID(Name));
}

IPObjectStruct *AttrGetObjAttrib(const IPAttributeStruct *Attrs, const char *Name)
{
    return AttrIDGetObjAttrib(Attrs, AttrIDGetAttribID(Name));
}

// Finds an attribute of any type, which tells an absent attribute from one whose type a typed
// getter would not accept.
IPAttributeStruct *AttrFindAttribute(const IPAttributeStruct *Attrs, const char *Name)
{
    return AttrIDFindAttribute(Attrs, AttrIDGetAttribID(Name));
}

// Removes the value from this list but leaves the name registered, so its id stays the same for
// other lists.
void AttrFreeOneAttribute(IPAttributeStruct **Attrs, const char *Name)
{
    AttrIDFreeOneAttribute(Attrs, AttrIDGetAttribID(Name));
}

// The name is registered even when PObj is NULL, as the id lookup comes before Prepare refuses the
// list.
void AttrSetObjectIntAttrib(IPObjectStruct *PObj, const char *Name, int Data)
{
    AttrSetIntAttrib(ListOf(PObj), Name, Data);
}

void AttrSetObjectRealAttrib(IPObjectStruct *PObj, const char *Name, VrnRType Data)
{
    AttrSetRealAttrib(ListOf(PObj), Name, Data);
}

void AttrSetObjectStrAttrib(IPObjectStruct *PObj, const char *Name, const char *Data)
{
    AttrSetStrAttrib(ListOf(PObj), Name, Data);
}

void AttrSetObjectObjAttrib(IPObjectStruct *PObj, const char *Name, IPObjectStruct *Data, VrnBType CopyData)
{
    // Goes through the id version, with the same ownership rule for Data.
    AttrIDSetObjectObjAttrib(PObj, AttrIDGetOrAddAttribID(Name), Data, CopyData);
}

int AttrGetObjectIntAttrib(const IPObjectStruct *PObj, const char *Name)
{
    return AttrGetIntAttrib(ListOf(PObj), Name);
}

// Accepts a stored integer as well, through AttrIDGetRealAttrib.
VrnRType AttrGetObjectRealAttrib(const IPObjectStruct *PObj, const char *Name)
{
    return AttrGetRealAttrib(ListOf(PObj), Name);
}

// The text stays owned by the object and is valid until that attribute is set again or freed.
const char *AttrGetObjectStrAttrib(const IPObjectStruct *PObj, const char *Name)
{
    return AttrGetStrAttrib(ListOf(PObj), Name);
}

IPObjectStruct *AttrGetObjectObjAttrib(const IPObjectStruct *PObj, const char *Name)
{
    return AttrGetObjAttrib(ListOf(PObj), Name);
}

// Ignores a NULL object without reporting it, unlike the setters.
void AttrFreeObjectAttribute(IPObjectStruct *PObj, const char *Name)
{
    if (PObj != nullptr)
        AttrFreeOneAttribute(&PObj->AttrList, Name);
}
