/*****************************************************************************
* Attributes on objects, polygons, vertices and free-form records.          *
*                                                                            *
* An attribute is addressed by a numeric id; every id has a name in the      *
* kernel's id table (used by the data files and by-name access). Names are   *
* compared case-insensitively. A name not in the table gets a fresh id on    *
* its first by-name set; AttrIDGetAttribID returns ATTRIB_NAME_UNKNOWN (2)   *
* for a name never seen.                                                     *
* Reads of a missing attribute: int VORN_ATTR_BAD_INT, real above 1e29,      *
* pointers NULL; a read of another kind misses too, except that an integer   *
* attribute reads as a real. Setting an id replaces its old value in place;  *
* new ids are appended, so lists keep the order they were set in. Ids with   *
* no table name read as "_Attr<id>". Lookups and registration are safe from  *
* several threads; attribute lists themselves are not locked.                *
* Object attributes set with CopyData FALSE are handed over (released on     *
* failure). Misuse (NULL list, id 2) goes to IPFatalError. Texts are copied *
* in; object attributes are owned by the attribute; pointer and reference-  *
* pointer attributes are not owned and never saved.                          *
*****************************************************************************/
#ifndef ATTRIBUT_H
#define ATTRIBUT_H

#include "vorn/ip_types.h"

#define ATTRIB_NAME_UNKNOWN 2
#define ATTRIB_ID_LIST_END 2 /* Ends id lists such as the valid-attribute list. */

/* The id table. */
VRN_EXPORT IPAttrNumType AttrIDGetAttribID(const char *Name); /* ATTRIB_NAME_UNKNOWN if none. */
VRN_EXPORT IPAttrNumType AttrIDGetOrAddAttribID(const char *Name); /* Registers unknown names. */
VRN_EXPORT const char *AttrGetAttribName(IPAttrNumType AttribNum); /* Never NULL for a valid id. */

/* By id, on any attribute list. */
VRN_EXPORT void AttrIDSetIntAttrib(IPAttributeStruct **Attrs, IPAttrNumType Id, int Data);
VRN_EXPORT void AttrIDSetRealAttrib(IPAttributeStruct **Attrs, IPAttrNumType Id, VrnRType Data);
VRN_EXPORT void AttrIDSetUVAttrib(IPAttributeStruct **Attrs, IPAttrNumType Id, VrnRType U, VrnRType V);
VRN_EXPORT void AttrIDSetStrAttrib(IPAttributeStruct **Attrs, IPAttrNumType Id, const char *Data);
VRN_EXPORT void AttrIDSetObjAttrib(IPAttributeStruct **Attrs, IPAttrNumType Id, IPObjectStruct *Data,
                                   VrnBType CopyData);
VRN_EXPORT void AttrIDSetPtrAttrib(IPAttributeStruct **Attrs, IPAttrNumType Id, void *Data);
VRN_EXPORT void AttrIDSetRefPtrAttrib(IPAttributeStruct **Attrs, IPAttrNumType Id, void *Data);
VRN_EXPORT int AttrIDGetIntAttrib(const IPAttributeStruct *Attrs, IPAttrNumType Id);
VRN_EXPORT VrnRType AttrIDGetRealAttrib(const IPAttributeStruct *Attrs, IPAttrNumType Id);
VRN_EXPORT VrnRType *AttrIDGetUVAttrib(const IPAttributeStruct *Attrs, IPAttrNumType Id);
VRN_EXPORT const char *AttrIDGetStrAttrib(const IPAttributeStruct *Attrs, IPAttrNumType Id);
VRN_EXPORT IPObjectStruct *AttrIDGetObjAttrib(const IPAttributeStruct *Attrs, IPAttrNumType Id);
VRN_EXPORT void *AttrIDGetPtrAttrib(const IPAttributeStruct *Attrs, IPAttrNumType Id);
VRN_EXPORT void *AttrIDGetRefPtrAttrib(const IPAttributeStruct *Attrs, IPAttrNumType Id);
VRN_EXPORT IPAttributeStruct *AttrIDFindAttribute(const IPAttributeStruct *Attrs, IPAttrNumType Id);
VRN_EXPORT void AttrIDFreeOneAttribute(IPAttributeStruct **Attrs, IPAttrNumType Id);

/* By id, on objects. */
VRN_EXPORT void AttrIDSetObjectIntAttrib(IPObjectStruct *PObj, IPAttrNumType Id, int Data);
VRN_EXPORT void AttrIDSetObjectRealAttrib(IPObjectStruct *PObj, IPAttrNumType Id, VrnRType Data);
VRN_EXPORT void AttrIDSetObjectStrAttrib(IPObjectStruct *PObj, IPAttrNumType Id, const char *Data);
VRN_EXPORT void AttrIDSetObjectObjAttrib(IPObjectStruct *PObj, IPAttrNumType Id, IPObjectStruct *Data,
                                         VrnBType CopyData);
VRN_EXPORT void AttrIDSetObjectPtrAttrib(IPObjectStruct *PObj, IPAttrNumType Id, void *Data);
VRN_EXPORT void AttrIDSetObjectRefPtrAttrib(IPObjectStruct *PObj, IPAttrNumType Id, void *Data);
VRN_EXPORT int AttrIDGetObjectIntAttrib(const IPObjectStruct *PObj, IPAttrNumType Id);
VRN_EXPORT VrnRType AttrIDGetObjectRealAttrib(const IPObjectStruct *PObj, IPAttrNumType Id);
VRN_EXPORT const char *AttrIDGetObjectStrAttrib(const IPObjectStruct *PObj, IPAttrNumType Id);
VRN_EXPORT IPObjectStruct *AttrIDGetObjectObjAttrib(const IPObjectStruct *PObj, IPAttrNumType Id);
VRN_EXPORT void *AttrIDGetObjectPtrAttrib(const IPObjectStruct *PObj, IPAttrNumType Id);
VRN_EXPORT void *AttrIDGetObjectRefPtrAttrib(const IPObjectStruct *PObj, IPAttrNumType Id);
VRN_EXPORT void AttrIDFreeObjectAttribute(IPObjectStruct *PObj, IPAttrNumType Id);
VRN_EXPORT void AttrIDSetObjectUVAttrib(IPObjectStruct *PObj, IPAttrNumType Id, VrnRType U, VrnRType V);
VRN_EXPORT VrnRType *AttrIDGetObjectUVAttrib(const IPObjectStruct *PObj, IPAttrNumType Id);

/* By name, on any attribute list. */
VRN_EXPORT void AttrSetIntAttrib(IPAttributeStruct **Attrs, const char *Name, int Data);
VRN_EXPORT void AttrSetRealAttrib(IPAttributeStruct **Attrs, const char *Name, VrnRType Data);
VRN_EXPORT void AttrSetStrAttrib(IPAttributeStruct **Attrs, const char *Name, const char *Data);
VRN_EXPORT void AttrSetObjAttrib(IPAttributeStruct **Attrs, const char *Name, IPObjectStruct *Data, VrnBType CopyData);
VRN_EXPORT int AttrGetIntAttrib(const IPAttributeStruct *Attrs, const char *Name);
VRN_EXPORT VrnRType AttrGetRealAttrib(const IPAttributeStruct *Attrs, const char *Name);
VRN_EXPORT const char *AttrGetStrAttrib(const IPAttributeStruct *Attrs, const char *Name);
VRN_EXPORT IPObjectStruct *AttrGetObjAttrib(const IPAttributeStruct *Attrs, const char *Name);
VRN_EXPORT IPAttributeStruct *AttrFindAttribute(const IPAttributeStruct *Attrs, const char *Name);
VRN_EXPORT void AttrFreeOneAttribute(IPAttributeStruct **Attrs, const char *Name);

/* By name, on objects. */
VRN_EXPORT void AttrSetObjectIntAttrib(IPObjectStruct *PObj, const char *Name, int Data);
VRN_EXPORT void AttrSetObjectRealAttrib(IPObjectStruct *PObj, const char *Name, VrnRType Data);
VRN_EXPORT void AttrSetObjectStrAttrib(IPObjectStruct *PObj, const char *Name, const char *Data);
VRN_EXPORT void AttrSetObjectObjAttrib(IPObjectStruct *PObj, const char *Name, IPObjectStruct *Data, VrnBType CopyData);
VRN_EXPORT int AttrGetObjectIntAttrib(const IPObjectStruct *PObj, const char *Name);
VRN_EXPORT VrnRType AttrGetObjectRealAttrib(const IPObjectStruct *PObj, const char *Name);
VRN_EXPORT const char *AttrGetObjectStrAttrib(const IPObjectStruct *PObj, const char *Name);
VRN_EXPORT IPObjectStruct *AttrGetObjectObjAttrib(const IPObjectStruct *PObj, const char *Name);
VRN_EXPORT void AttrFreeObjectAttribute(IPObjectStruct *PObj, const char *Name);

/* Whole lists. */
VRN_EXPORT IPAttributeStruct *AttrCopyAttributes(const IPAttributeStruct *Src); /* Honours the valid-id list. */
VRN_EXPORT IPAttributeStruct *AttrCopyOneAttribute(const IPAttributeStruct *Src);
VRN_EXPORT void AttrFreeAttributes(IPAttributeStruct **Attrs);
VRN_EXPORT void AttrFreeAttributeData(IPAttributeStruct *Attr);
/* The valid-id list (ended by 2) is kept by pointer until replaced; NULL   */
/* lets every id through. Returns the previous list.                       */
VRN_EXPORT const IPAttrNumType *AttrSetValidAttrList(const IPAttrNumType *ValidIds);
/* The value as text (VornFree it): integers "%d"; reals "%g", or "%.17g"  */
/* in data-file form; UV pairs "u v"; texts as they are, or quoted with    */
/* '"' and '\' escaped in data-file form; objects "object \"NAME\"".       */
/* Pointers give their address, or NULL in data-file form (never saved).   */
VRN_EXPORT char *Attr2String(const IPAttributeStruct *Attr, VrnBType DataFileFormat);
VRN_EXPORT char *Attr2StringToData(const IPAttributeStruct *Attr); /* The plain (not data-file) form. */

/* A list object's attributes (the named one, or all for NULL) copied onto */
/* every member, recursively, that lacks them. The object's "rgb" colour   */
/* copied onto the vertices of its polygons that have none.                */
VRN_EXPORT void AttrPropagateAttr(IPObjectStruct *PObj, const char *AttrName);
VRN_EXPORT void AttrPropagateRGB2Vrtx(IPObjectStruct *PObj);

/* Colours: index colours 0..15 (999 none), RGB as the text "r,g,b". */
VRN_EXPORT void AttrSetObjectColor(IPObjectStruct *PObj, int Color);
VRN_EXPORT int AttrGetObjectColor(const IPObjectStruct *PObj);
VRN_EXPORT void AttrIDSetObjectRGBColor(IPObjectStruct *PObj, int Red, int Green, int Blue);
VRN_EXPORT VrnBType AttrIDGetObjectRGBColor(const IPObjectStruct *PObj, int *Red, int *Green, int *Blue);
VRN_EXPORT void AttrIDSetRGBColor(IPAttributeStruct **Attrs, int Red, int Green, int Blue);
VRN_EXPORT VrnBType AttrIDGetRGBColor(const IPAttributeStruct *Attrs, int *Red, int *Green, int *Blue);
VRN_EXPORT void AttrGetIndexColor(int Color, int *Red, int *Green, int *Blue);

#endif /* ATTRIBUT_H */
