/*****************************************************************************
* The kernel object record and its parts: attributes, polygons, vertices,    *
* instances and dependency records.                                          *
*****************************************************************************/
#ifndef IP_TYPES_H
#define IP_TYPES_H

#include <atomic>
#include <cstdint>

#include "vorn/freeform_types.h"

/* Attributes: a linked list of (numeric id, typed value). Names map to ids */
/* through the kernel's id table (attribut.h).                              */
typedef int IPAttrNumType;

typedef enum {
    IP_ATTR_NONE = 0,
    IP_ATTR_INT,
    IP_ATTR_REAL,
    IP_ATTR_UV,
    IP_ATTR_STR,
    IP_ATTR_OBJ,
    IP_ATTR_PTR, /* Owned by nobody; never saved. */
    IP_ATTR_REFPTR /* Reference to a host record; never saved, never owned. */
} IPAttributeType;

struct IPObjectStruct;

typedef struct IPAttributeStruct {
    struct IPAttributeStruct *Pnext;
    IPAttributeType Type;
    IPAttrNumType AttribNum;
    union {
        int I;
        VrnRType R;
        VrnRType UV[2]; /* Doubles: UVs are set and read as doubles. */
        char *Str; /* Owned copy. */
        struct IPObjectStruct *PObj; /* Owned. */
        void *Ptr;
        void *RefPtr;
    } U;
} IPAttributeStruct;

/* Vertex tags. */
#define IP_VRTX_INTERNAL_TAG 0x01 /* The edge from this vertex to the next is internal. */
#define IP_VRTX_NORMAL_TAG 0x02 /* Normal is valid. */

typedef struct IPVertexStruct {
    struct IPVertexStruct *Pnext;
    struct IPAttributeStruct *Attr;
    struct IPPolygonStruct *PAdj;
    unsigned char Tags;
    VrnPtType Coord;
    VrnNormalType Normal;
} IPVertexStruct;

/* Polygon tags. */
#define IP_POLY_CONVEX_TAG 0x01
#define IP_POLY_PLANE_TAG 0x02 /* Plane is valid. */
#define IP_POLY_BBOX_TAG 0x04 /* BBox is valid. */
#define IP_POLY_STRIP_TAG 0x08

typedef struct IPPolygonStruct {
    struct IPPolygonStruct *Pnext;
    struct IPAttributeStruct *Attr;
    IPVertexStruct *PVertex;
    void *PAux;
    int IAux, IAux2, IAux3;
    unsigned char Tags;
    VrnPlaneType Plane;
    VrnBBoxType BBox;
} IPPolygonStruct;

struct IPTriBlockStruct;

/* A poly object's polygon list. A mesh read from a file may hold it as a     */
/* compact block of bare triangles (ip_tri_block.h) instead of one polygon   */
/* and three vertex records per triangle; the first read of the list through */
/* this handle builds those records from the block, once, and frees the      */
/* block. Readers on several threads may race for it: the records are       */
/* published atomically. Code that can work on the block itself asks for it */
/* with TriBlock() and leaves it unbuilt.                                     */
/* Not copy-constructible, so that no copy of a handle can build records    */
/* apart from its object (an `auto` copy or a varargs pass fails to build). */
class IPPolygonListRef {
public:
    IPPolygonListRef() = default;
    IPPolygonListRef(const IPPolygonListRef &) = delete;
    IPPolygonListRef &operator=(const IPPolygonListRef &) = default;

    operator IPPolygonStruct *() const
    {
        uintptr_t w = Load();
        return (w & 1) != 0 ? Build() : reinterpret_cast<IPPolygonStruct *>(w);
    }
    IPPolygonStruct *operator->() const { return *this; }
    /* Replaces the list (the old one is the caller's, as with a pointer). */
    IPPolygonListRef &operator=(IPPolygonStruct *Pl)
    {
        Store(reinterpret_cast<uintptr_t>(Pl));
        return *this;
    }

    /* The compact block, or NULL when the list is records or empty. */
    IPTriBlockStruct *TriBlock() const
    {
        uintptr_t w = Load();
        return (w & 1) != 0 ? reinterpret_cast<IPTriBlockStruct *>(w & ~uintptr_t(1)) : nullptr;
    }
    /* The list becomes the block (owned); the old list is the caller's. */
    void SetTriBlock(IPTriBlockStruct *Block) { Store(Block != nullptr ? reinterpret_cast<uintptr_t>(Block) | 1 : 0); }
    /* No polygons, answered without building records. */
    bool Empty() const { return Load() == 0; }

private:
    uintptr_t Load() const { return std::atomic_ref<uintptr_t>(Word).load(std::memory_order_acquire); }
    void Store(uintptr_t w) { std::atomic_ref<uintptr_t>(Word).store(w, std::memory_order_release); }
    VRN_EXPORT IPPolygonStruct *Build() const;

    mutable uintptr_t Word;
};

typedef struct IPInstanceStruct {
    struct IPInstanceStruct *Pnext;
    struct IPAttributeStruct *Attr;
    char *Name; /* Name of the instanced object. */
    VrnMatType Mat;
} IPInstanceStruct;

/* Dependencies between named objects (the interpreter's records). */
typedef struct IPODParamsStruct {
    struct IPODParamsStruct *Pnext;
    char *Name;
} IPODParamsStruct;

typedef struct IPODDependsStruct {
    struct IPODDependsStruct *Pnext;
    char *Name;
} IPODDependsStruct;

typedef struct IPODObjectDpndncyStruct {
    IPODParamsStruct *ObjParams; /* Names this object's expression reads. */
    IPODDependsStruct *ObjDepends; /* Names of objects that read this one. */
    char *EvalExpr; /* Expression text that re-creates it. */
    int EvalIndex; /* Stamp of the evaluation that visited it. */
    int NumVisits;
    int NumParams;
} IPODObjectDpndncyStruct;

typedef enum {
    IP_OBJ_UNDEF = 0,
    IP_OBJ_POLY = 1,
    IP_OBJ_NUMERIC = 2,
    IP_OBJ_POINT = 3,
    IP_OBJ_VECTOR = 4,
    IP_OBJ_PLANE = 5,
    IP_OBJ_MATRIX = 6,
    IP_OBJ_CURVE = 7,
    IP_OBJ_SURFACE = 8,
    IP_OBJ_STRING = 9,
    IP_OBJ_LIST_OBJ = 10,
    IP_OBJ_CTLPT = 11,
    IP_OBJ_TRIMSRF = 12,
    IP_OBJ_TRIVAR = 13,
    IP_OBJ_INSTANCE = 14,
    IP_OBJ_TRISRF = 15,
    IP_OBJ_MODEL = 16,
    IP_OBJ_MULTIVAR = 17,
    IP_OBJ_VMODEL = 18,
    IP_OBJ_NUM_TYPES = 19
} IPObjType;

/* Object tags. The low two bits of a poly object tell its kind. */
#define IP_OBJ_POLY_KIND_MASK 0x03
#define IP_OBJ_POLYGON_KIND 0x00
#define IP_OBJ_POLYLINE_KIND 0x01
#define IP_OBJ_POINTLIST_KIND 0x02
#define IP_OBJ_POLYSTRIP_KIND 0x03
#define IP_OBJ_BBOX_TAG 0x04
#define IP_OBJ_TO_BE_ASSIGNED_TAG 0x10

#define IP_IS_POLYGON_OBJ(O) (((O)->Tags & IP_OBJ_POLY_KIND_MASK) == IP_OBJ_POLYGON_KIND)
#define IP_IS_POLYLINE_OBJ(O) (((O)->Tags & IP_OBJ_POLY_KIND_MASK) == IP_OBJ_POLYLINE_KIND)
#define IP_IS_POINTLIST_OBJ(O) (((O)->Tags & IP_OBJ_POLY_KIND_MASK) == IP_OBJ_POINTLIST_KIND)
#define IP_SET_POLY_KIND(O, K) ((O)->Tags = ((O)->Tags & ~IP_OBJ_POLY_KIND_MASK) | (K))

/* A list object's members: a NULL-terminated array it owns. */
typedef struct IPListObjectStruct {
    int ListMaxLen; /* Room in PObjList, terminator included. */
    struct IPObjectStruct **PObjList;
    int ListLen; /* The member count the list functions keep, so */
    /* that lengths and appends take constant time; */
    /* checked against the terminator before use.  */
} IPListObjectStruct;

typedef struct IPObjectStruct {
    struct IPObjectStruct *Pnext;
    struct IPAttributeStruct *AttrList;
    IPODObjectDpndncyStruct *Dpnds;
    int RefCount;
    unsigned int Tags;
    IPObjType ObjType;
    VrnBBoxType BBox; /* Valid when Tags has IP_OBJ_BBOX_TAG. */
    union {
        IPPolygonListRef Pl; /* IP_OBJ_POLY. */
        CagdCrvStruct *Crvs; /* IP_OBJ_CURVE. */
        CagdSrfStruct *Srfs; /* IP_OBJ_SURFACE. */
        TrimSrfStruct *TrimSrfs; /* IP_OBJ_TRIMSRF. */
        TrivTVStruct *Trivars; /* IP_OBJ_TRIVAR. */
        IPInstanceStruct *Instance; /* IP_OBJ_INSTANCE. */
        TrngTriangSrfStruct *TriSrfs; /* IP_OBJ_TRISRF. */
        MdlModelStruct *Mdls; /* IP_OBJ_MODEL. */
        MvarMVStruct *MultiVars; /* IP_OBJ_MULTIVAR. */
        VMdlVModelStruct *VMdls; /* IP_OBJ_VMODEL. */
        VrnRType R; /* IP_OBJ_NUMERIC. */
        VrnPtType Pt; /* IP_OBJ_POINT. */
        VrnVecType Vec; /* IP_OBJ_VECTOR. */
        VrnPlaneType Plane; /* IP_OBJ_PLANE. */
        CagdCtlPtStruct CtlPt; /* IP_OBJ_CTLPT. */
        VrnMatType *Mat; /* IP_OBJ_MATRIX, owned. */
        char *Str; /* IP_OBJ_STRING, owned. */
        IPListObjectStruct Lst; /* IP_OBJ_LIST_OBJ. */
    } U;
    char *ObjName; /* Owned; NULL when unnamed. */
} IPObjectStruct;

#define IP_IS_UNDEF_OBJ(O) ((O)->ObjType == IP_OBJ_UNDEF)
#define IP_IS_POLY_OBJ(O) ((O)->ObjType == IP_OBJ_POLY)
#define IP_IS_NUM_OBJ(O) ((O)->ObjType == IP_OBJ_NUMERIC)
#define IP_IS_POINT_OBJ(O) ((O)->ObjType == IP_OBJ_POINT)
#define IP_IS_VEC_OBJ(O) ((O)->ObjType == IP_OBJ_VECTOR)
#define IP_IS_PLANE_OBJ(O) ((O)->ObjType == IP_OBJ_PLANE)
#define IP_IS_MAT_OBJ(O) ((O)->ObjType == IP_OBJ_MATRIX)
#define IP_IS_CRV_OBJ(O) ((O)->ObjType == IP_OBJ_CURVE)
#define IP_IS_SRF_OBJ(O) ((O)->ObjType == IP_OBJ_SURFACE)
#define IP_IS_STR_OBJ(O) ((O)->ObjType == IP_OBJ_STRING)
#define IP_IS_OLST_OBJ(O) ((O)->ObjType == IP_OBJ_LIST_OBJ)
#define IP_IS_CTLPT_OBJ(O) ((O)->ObjType == IP_OBJ_CTLPT)
#define IP_IS_TRIMSRF_OBJ(O) ((O)->ObjType == IP_OBJ_TRIMSRF)
#define IP_IS_TRIVAR_OBJ(O) ((O)->ObjType == IP_OBJ_TRIVAR)
#define IP_IS_INSTNC_OBJ(O) ((O)->ObjType == IP_OBJ_INSTANCE)
#define IP_IS_TRISRF_OBJ(O) ((O)->ObjType == IP_OBJ_TRISRF)
#define IP_IS_MODEL_OBJ(O) ((O)->ObjType == IP_OBJ_MODEL)
#define IP_IS_MVAR_OBJ(O) ((O)->ObjType == IP_OBJ_MULTIVAR)
#define IP_IS_VMODEL_OBJ(O) ((O)->ObjType == IP_OBJ_VMODEL)
/* The free forms, which display and export tessellate. */
#define IP_IS_FFGEOM_OBJ(O)                                                                                            \
    (IP_IS_CRV_OBJ(O) || IP_IS_SRF_OBJ(O) || IP_IS_TRIMSRF_OBJ(O) || IP_IS_TRIVAR_OBJ(O) || IP_IS_TRISRF_OBJ(O) ||     \
     IP_IS_MODEL_OBJ(O) || IP_IS_MVAR_OBJ(O) || IP_IS_VMODEL_OBJ(O))

#endif /* IP_TYPES_H */
