/*****************************************************************************
* Kernel objects: construction, copy, release, lists, polygons, vertices.    *
*                                                                            *
* Ownership: an object owns its name, attributes, dependency record and      *
* contents; a list owns its members. IPFreeObject releases all of it and     *
* honours RefCount: an object with RefCount > 0 only loses one reference.    *
* Constructors take ownership of the records passed in (releasing them when  *
* they fail) and copy names; an empty name means unnamed (NULL).             *
* Misuse is reported through IPFatalError (lib_errors.h).                    *
*****************************************************************************/
#ifndef IP_OBJ_H
#define IP_OBJ_H

#include "vorn/ip_types.h"

/* Allocation and release. */
VRN_EXPORT IPObjectStruct *IPAllocObject(const char *Name, IPObjType ObjType, IPObjectStruct *Pnext);
VRN_EXPORT void IPFreeObject(IPObjectStruct *PObj);
VRN_EXPORT void IPFreeObjectList(IPObjectStruct *PObj); /* Along Pnext. */
VRN_EXPORT void IPFreeObjectSlots(IPObjectStruct *PObj); /* Contents only; keeps name and attrs. */
VRN_EXPORT void IPReallocNewTypeObject(IPObjectStruct *PObj, IPObjType ObjType);
VRN_EXPORT void IPSetObjectName(IPObjectStruct *PObj, const char *Name); /* NULL clears. */

VRN_EXPORT IPVertexStruct *IPAllocVertex2(IPVertexStruct *Pnext);
VRN_EXPORT IPVertexStruct *IPAllocVertex(unsigned char Tags, IPPolygonStruct *PAdj, IPVertexStruct *Pnext);
VRN_EXPORT IPPolygonStruct *IPAllocPolygon(unsigned char Tags, IPVertexStruct *V, IPPolygonStruct *Pnext);
VRN_EXPORT IPInstanceStruct *IPAllocInstance(const char *Name, const VrnMatType Mat);
VRN_EXPORT void IPFreeVertex(IPVertexStruct *V);
VRN_EXPORT void IPFreeVertexList(IPVertexStruct *V); /* Linear or circular. */
VRN_EXPORT void IPFreePolygon(IPPolygonStruct *Pl); /* With its vertices. */
VRN_EXPORT void IPFreePolygonList(IPPolygonStruct *Pl);
VRN_EXPORT void IPFreeInstance(IPInstanceStruct *Inst);

/* Constructors. */
VRN_EXPORT IPObjectStruct *IPGenPOLYObject(IPPolygonStruct *Pl);
VRN_EXPORT IPObjectStruct *IPGenPolyObject(const char *Name, IPPolygonStruct *Pl, IPObjectStruct *Pnext);
VRN_EXPORT IPObjectStruct *IPGenPOLYLINEObject(IPPolygonStruct *Pl);
VRN_EXPORT IPObjectStruct *IPGenPOINTLISTObject(IPPolygonStruct *Pl);
VRN_EXPORT IPObjectStruct *IPGenNUMValObject(VrnRType R);
VRN_EXPORT IPObjectStruct *IPGenNumObject(const char *Name, VrnRType R, IPObjectStruct *Pnext);
VRN_EXPORT IPObjectStruct *IPGenPTObject(VrnRType x, VrnRType y, VrnRType z);
VRN_EXPORT IPObjectStruct *IPGenPtObject(const char *Name, VrnRType x, VrnRType y, VrnRType z, IPObjectStruct *Pnext);
VRN_EXPORT IPObjectStruct *IPGenVECObject(VrnRType x, VrnRType y, VrnRType z);
VRN_EXPORT IPObjectStruct *IPGenVecObject(const char *Name, VrnRType x, VrnRType y, VrnRType z, IPObjectStruct *Pnext);
VRN_EXPORT IPObjectStruct *IPGenPLANEObject(VrnRType a, VrnRType b, VrnRType c, VrnRType d);
VRN_EXPORT IPObjectStruct *IPGenCTLPTObject(CagdPointType PtType, const CagdRType *Coords); /* Coords[0] weight. */
VRN_EXPORT IPObjectStruct *IPGenMATObject(const VrnMatType Mat);
VRN_EXPORT IPObjectStruct *IPGenMatObject(const char *Name, const VrnMatType Mat, IPObjectStruct *Pnext);
VRN_EXPORT IPObjectStruct *IPGenSTRObject(const char *Str);
VRN_EXPORT IPObjectStruct *IPGenStrObject(const char *Name, const char *Str, IPObjectStruct *Pnext);
VRN_EXPORT IPObjectStruct *IPGenLISTObject(IPObjectStruct *First); /* First may be NULL; owned. */
VRN_EXPORT IPObjectStruct *IPGenListObject(const char *Name, IPObjectStruct *First, IPObjectStruct *Pnext);
VRN_EXPORT IPObjectStruct *IPGenCRVObject(CagdCrvStruct *Crv);
VRN_EXPORT IPObjectStruct *IPGenSRFObject(CagdSrfStruct *Srf);
VRN_EXPORT IPObjectStruct *IPGenTRIMSRFObject(TrimSrfStruct *TrimSrf);
VRN_EXPORT IPObjectStruct *IPGenTRIVARObject(TrivTVStruct *TV);
VRN_EXPORT IPObjectStruct *IPGenTRISRFObject(TrngTriangSrfStruct *TriSrf);
VRN_EXPORT IPObjectStruct *IPGenMODELObject(MdlModelStruct *Mdl);
VRN_EXPORT IPObjectStruct *IPGenMULTIVARObject(MvarMVStruct *MV);
VRN_EXPORT IPObjectStruct *IPGenVMODELObject(VMdlVModelStruct *VMdl);
VRN_EXPORT IPObjectStruct *IPGenINSTNCObject(const char *InstanceName, const VrnMatType Mat);
VRN_EXPORT IPObjectStruct *IPGenNUMObject(const VrnRType *R);
/* Named forms of the record constructors (Name copied, Pnext chained). */
VRN_EXPORT IPObjectStruct *IPGenCrvObject(const char *Name, CagdCrvStruct *Crv, IPObjectStruct *Pnext);
VRN_EXPORT IPObjectStruct *IPGenSrfObject(const char *Name, CagdSrfStruct *Srf, IPObjectStruct *Pnext);
VRN_EXPORT IPObjectStruct *IPGenTrimSrfObject(const char *Name, TrimSrfStruct *TrimSrf, IPObjectStruct *Pnext);
VRN_EXPORT IPObjectStruct *IPGenTrivarObject(const char *Name, TrivTVStruct *TV, IPObjectStruct *Pnext);
VRN_EXPORT IPObjectStruct *IPGenTriSrfObject(const char *Name, TrngTriangSrfStruct *TriSrf, IPObjectStruct *Pnext);
VRN_EXPORT IPObjectStruct *IPGenModelObject(const char *Name, MdlModelStruct *Mdl, IPObjectStruct *Pnext);
VRN_EXPORT IPObjectStruct *IPGenMultiVarObject(const char *Name, MvarMVStruct *MV, IPObjectStruct *Pnext);
VRN_EXPORT IPObjectStruct *IPGenVModelObject(const char *Name, VMdlVModelStruct *VMdl, IPObjectStruct *Pnext);
VRN_EXPORT IPObjectStruct *IPGenInstncObject(const char *Name, const char *InstanceName, const VrnMatType Mat,
                                             IPObjectStruct *Pnext);

/* Copies. IPCopyObject(NULL, Src, CopyAll) returns a new object with     */
/* Src's name; IPCopyObject(Dest, Src, CopyAll) copies into Dest in place, */
/* keeping Dest's name, RefCount and Pnext unless CopyAll (which copies    */
/* the name), and returns Dest. CopyAll also copies the dependency record. */
/* Attributes are copied (honouring the valid-id list), the Pnext chain is */
/* never followed. Src may be a member of Dest. Vertex-list copies keep a  */
/* circular list circular.                                                  */
VRN_EXPORT IPObjectStruct *IPCopyObject(IPObjectStruct *Dest, const IPObjectStruct *Src, VrnBType CopyAll);
VRN_EXPORT IPObjectStruct *IPCopyObjectList(const IPObjectStruct *Src, VrnBType CopyAll); /* Along Pnext. */

/* True (1) when Back holds everything of Orig that a data file keeps, as a  */
/* copy written and read back does: kind, name (exactly), the attributes but */
/* pointer ones (which Back may not carry), and every field of the records  */
/* inside, chains and lists member by member, models' references by index. */
/* Reals agree within RelTol of their size (0: exactly; NaN matches NaN).    */
/* The first difference, as the path to it, goes to Why (WhyLen bytes, may   */
/* be NULL; empty when the two are the same).                               */
VRN_EXPORT int IPObjectsSameAsSaved(const IPObjectStruct *Orig, const IPObjectStruct *Back, VrnRType RelTol, char *Why,
                                    int WhyLen);
VRN_EXPORT IPVertexStruct *IPCopyVertex(const IPVertexStruct *V);
VRN_EXPORT IPVertexStruct *IPCopyVertexList(const IPVertexStruct *V);
VRN_EXPORT IPPolygonStruct *IPCopyPolygon(const IPPolygonStruct *Pl);
VRN_EXPORT IPPolygonStruct *IPCopyPolygonList(const IPPolygonStruct *Pl);

/* Lists. Members are owned by the list; the list ends at the first NULL. */
/* Length of NULL is 0 and Get returns NULL past the end; a non-list      */
/* argument is reported. Insert sets slot Index (0..Length; the            */
/* slot's previous member is not freed) and a NULL item ends the list     */
/* there; Insert2 shifts later members up. An index beyond the end is     */
/* reported and the item left to the caller. Delete shifts down.           */
/* IPFlattenForrest takes a Pnext chain and returns the chain of its       */
/* non-list leaves in order (list shells freed); with FlattenInvisible     */
/* FALSE an invisible list (attribute "invisible" set) stays a leaf.       */
/* IPFlattenForrest2 does the same for a list object and returns a list    */
/* object of the leaves. IPPropagateObjectName names members "%s_%d"       */
/* (1-based), recursively. IPGetObjectByName compares case-insensitively   */
/* and, unless TopLevel, searches inside list objects too.                 */
VRN_EXPORT int IPListObjectLength(const IPObjectStruct *PObj);
VRN_EXPORT IPObjectStruct *IPListObjectGet(const IPObjectStruct *PObj, int Index);
VRN_EXPORT void IPListObjectInsert(IPObjectStruct *PObj, int Index,
                                   IPObjectStruct *PObjItem); /* Sets slot; NULL ends. */
VRN_EXPORT void IPListObjectInsert2(IPObjectStruct *PObj, int Index,
                                    IPObjectStruct *PObjItem); /* Shifts later ones up. */
VRN_EXPORT void IPListObjectAppend(IPObjectStruct *PObj, IPObjectStruct *PObjItem);
VRN_EXPORT void IPListObjectDelete(IPObjectStruct *PObj, int Index, VrnBType FreeItem);
VRN_EXPORT void IPListObjectDelete2(IPObjectStruct *PObj, IPObjectStruct *PObjToDel, VrnBType FreeItem);
VRN_EXPORT int IPListObjectFind(const IPObjectStruct *PObj, const IPObjectStruct *PObjItem); /* -1 if absent. */
VRN_EXPORT IPObjectStruct *IPAppendListObjects(const IPObjectStruct *ListObj1,
                                               const IPObjectStruct *ListObj2); /* Copies. */
VRN_EXPORT IPObjectStruct *IPObjLnkListToListObject(IPObjectStruct *ObjLnkList); /* Pnext chain -> list. */
VRN_EXPORT IPObjectStruct *IPLinkedListToObjList(IPObjectStruct *LnkList); /* Same; kept for callers. */
VRN_EXPORT IPObjectStruct *IPListObjToLinkedList(const IPObjectStruct *LObjs); /* Copies into a chain. */
VRN_EXPORT IPObjectStruct *IPFlattenForrest(IPObjectStruct *PObjChain, VrnBType FlattenInvisible);
VRN_EXPORT IPObjectStruct *IPFlattenForrest2(IPObjectStruct *PObjList, VrnBType FlattenInvisible);
VRN_EXPORT void IPSetSubObjectName(IPObjectStruct *PListObj, int Index, const char *Name);
VRN_EXPORT void IPPropagateObjectName(IPObjectStruct *PObj, const char *ObjName);
VRN_EXPORT IPObjectStruct *IPGetObjectByName(const char *Name, IPObjectStruct *PObjList, VrnBType TopLevel);
/* Copies of everything of type Type in PObj's hierarchy (list members,   */
/* recursively, in order), as one Pnext chain the caller owns: for kinds   */
/* with records (polys, curves, surfaces, trimmed surfaces, trivariates,   */
/* triangular surfaces, models, multivariates, volumetric models) the      */
/* chain of those records (IPPolygonStruct *, CagdCrvStruct *, ...), each  */
/* object's whole chain in place; for the other kinds (points, vectors,    */
/* control points, numbers, strings, ...) a chain of object copies.        */
/* List objects are searched, never gathered. NULL when nothing is found.  */
VRN_EXPORT void *IPHierarchyObjToLinkedList(const IPObjectStruct *PObj, IPObjType Type);
/* Number of objects along the Pnext chain (0 for NULL). */
VRN_EXPORT int IPObjListLen(const IPObjectStruct *PObj);

/* Polygons and vertices. IPUpdatePolyPlane uses Newell's normal, so the   */
/* plane's normal follows the vertex order by the right-hand rule.          */
/* IPReverseVrtxList keeps internal-edge tags on their edges and flips a   */
/* valid plane. IPUpdateVrtxNrml sets DefNrml on vertices without a valid  */
/* normal.                                                                  */
VRN_EXPORT int IPPolyListLen(const IPPolygonStruct *Pl);
/* An object's list, counted without building the records of a triangle block. */
VRN_EXPORT int IPPolyListLen(const IPPolygonListRef &List);
VRN_EXPORT int IPVrtxListLen(const IPVertexStruct *V); /* Stops at a circular wrap. */
VRN_EXPORT IPVertexStruct *IPGetLastVrtx(IPVertexStruct *V);
VRN_EXPORT IPPolygonStruct *IPGetLastPoly(IPPolygonStruct *Pl);
VRN_EXPORT IPPolygonStruct *IPAppendPolyLists(IPPolygonStruct *Pl1, IPPolygonStruct *Pl2);
VRN_EXPORT IPPolygonStruct *IPReversePlList(IPPolygonStruct *Pl);
/* A copy of the object with its orientation reversed: polygons run their */
/* vertices the other way (plane and vertex normals flipped), curves run  */
/* backwards over the same domain, surfaces are reversed in u (trimming   */
/* loops mirrored to match), lists reverse their members. Other objects   */
/* are copied. NULL for NULL.                                              */
VRN_EXPORT IPObjectStruct *IPReverseObject(const IPObjectStruct *PObj);
VRN_EXPORT void IPReverseVrtxList(IPPolygonStruct *Pl);
/* The vertex chain in reverse order and nothing else (tags and plane    */
/* stay), as a polyline built by prepending wants it; circular stays.     */
VRN_EXPORT void IPReverseVrtxList2(IPPolygonStruct *Pl);
VRN_EXPORT int IPUpdatePolyPlane(IPPolygonStruct *Pl); /* From the vertices; 0 if degenerate. */
VRN_EXPORT void IPUpdateVrtxNrml(IPPolygonStruct *Pl, const VrnVecType DefNrml);
/* The polylines of the kernel's curve-library form as polygon records in */
/* the same order, one vertex per point. Takes the chain Polys over (it is */
/* freed); empty polylines are dropped. NULL when nothing is left.         */
VRN_EXPORT IPPolygonStruct *IPCagdPllns2VornPllns(CagdPolylineStruct *Polys);

/* Global switches. Each setter returns the previous value. */
VRN_EXPORT VrnBType IPSetPolyListCirc(VrnBType Circ);
VRN_EXPORT VrnBType IPSetFlattenObjects(VrnBType Flatten);
VRN_EXPORT VrnBType IPSetPropagateAttrs(VrnBType Propagate);
VRN_EXPORT VrnBType IPTraverseInvisibleObject(VrnBType TraverseInvisible);
VRN_EXPORT VrnBType IPTraverseObjectCopy(VrnBType TraverseCopy);
VRN_EXPORT VrnBType IPGetPolyListCirc(void);

/* Traversal of an object hierarchy: ApplyFunc(Leaf, Mat, Data) for every */
/* leaf of PObj (a Pnext chain is not followed), depth first in list      */
/* order. Lists are entered; an instance is followed to the object it     */
/* names in InstanceSpace (a list or a Pnext chain, searched by           */
/* IPGetObjectByName; or NULL) under Mat times its matrix, and when it    */
/* names nothing there it is a leaf itself. Objects marked invisible are  */
/* skipped unless IPTraverseInvisibleObject is on. With                   */
/* IPTraverseObjectCopy on, every leaf is handed over as a fresh copy     */
/* that the traversal frees after the call, so ApplyFunc may change it;   */
/* otherwise the leaf itself. Mat is                                      */
/* the accumulated transformation (row vectors), unit at the top. Cycles  */
/* of instances stop at a depth of 64 (reported).                         */
typedef void (*IPApplyObjFuncType)(IPObjectStruct *Leaf, VrnMatType Mat, void *Data);
VRN_EXPORT void IPTraverseObjHierarchy(IPObjectStruct *PObj, const IPObjectStruct *InstanceSpace,
                                       IPApplyObjFuncType ApplyFunc, void *Data, const VrnMatType Mat,
                                       VrnBType PrntInstances);
/* The same over every object of the Pnext chain PObjList in turn, with   */
/* the chain itself as the instance space (an instance names an object of */
/* the chain or a member of one of its lists); Mat NULL is the unit matrix.*/
VRN_EXPORT void IPTraverseObjListHierarchy(IPObjectStruct *PObjList, const VrnMatType Mat, IPApplyObjFuncType ApplyFunc,
                                           void *Data);

/* A list object of one new object per record of a Pnext chain of kernel  */
/* records of ObjType (curves, surfaces, trimmed surfaces, trivariates,   */
/* triangular surfaces, models, multivariates, volumetric models, poly   */
/* records): each record is detached and owned by its object. NULL for    */
/* another type (reported; the chain stays the caller's).                 */
VRN_EXPORT IPObjectStruct *IPLnkListToListObject(void *LnkList, IPObjType ObjType);

/* Names of types. */
VRN_EXPORT const char *IPObjTypeAsString(const IPObjectStruct *PObj);
VRN_EXPORT const char *IPGetObjectTypeAsString2(IPObjType ObjType);

/* Dependency records (the interpreter's, see ip_types.h). Adding creates */
/* the record when *Dpnds is NULL; each name is kept once (case-insensitive). */
VRN_EXPORT IPODObjectDpndncyStruct *IPODNewDependencies(void);
VRN_EXPORT IPODObjectDpndncyStruct *IPODCopyDependencies(const IPODObjectDpndncyStruct *Dpnds);
VRN_EXPORT void IPODFreeDependencies(IPODObjectDpndncyStruct *Dpnds);
VRN_EXPORT void IPODAddParameterToObj(IPODObjectDpndncyStruct **Dpnds, const char *Name);
VRN_EXPORT void IPODFreeParametersOfObj(IPODObjectDpndncyStruct *Dpnds);
VRN_EXPORT void IPODAddDependencyToObj(IPODObjectDpndncyStruct **Dpnds, const char *Name);
VRN_EXPORT void IPODDelDependencyFromObj(IPODObjectDpndncyStruct *Dpnds, const char *Name);

#endif /* IP_OBJ_H */
