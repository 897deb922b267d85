/*****************************************************************************
* Records of the free-forms beyond curves and surfaces: trimmed surfaces,    *
* trivariates, triangular surfaces, multivariates, boundary models and       *
* volumetric models. Control meshes follow the layout of cagd_types.h:       *
* one array per coordinate, Points[0] the weights (NULL when not rational).  *
*****************************************************************************/
#ifndef FREEFORM_TYPES_H
#define FREEFORM_TYPES_H

#include "vorn/cagd_types.h"

/* Trimmed surfaces: a surface and its trimming loops in its parameter space. */
typedef struct TrimCrvSegStruct {
    struct TrimCrvSegStruct *Pnext;
    struct IPAttributeStruct *Attr;
    CagdCrvStruct *UVCrv; /* E2 (or P2) curve in the surface's domain. */
    CagdCrvStruct *EucCrv; /* Optional Euclidean image; may be NULL. */
} TrimCrvSegStruct;

typedef struct TrimCrvStruct { /* One closed trimming loop. */
    struct TrimCrvStruct *Pnext;
    struct IPAttributeStruct *Attr;
    TrimCrvSegStruct *TrimCrvSegList;
} TrimCrvStruct;

typedef struct TrimSrfStruct {
    struct TrimSrfStruct *Pnext;
    struct IPAttributeStruct *Attr;
    int Tags;
    CagdSrfStruct *Srf;
    TrimCrvStruct *TrimCrvList;
} TrimSrfStruct;

/* Trivariates: Points[c][i + j * ULength + k * UVPlane]. */
typedef enum {
    TRIV_UNDEF_TYPE = 1220,
    TRIV_TVBEZIER_TYPE = 1221,
    TRIV_TVBSPLINE_TYPE = 1222,
    TRIV_TVPOWER_TYPE = 1223
} TrivGeomType;

typedef struct TrivTVStruct {
    struct TrivTVStruct *Pnext;
    struct IPAttributeStruct *Attr;
    TrivGeomType GType;
    CagdPointType PType;
    int ULength, VLength, WLength;
    int UVPlane; /* ULength * VLength. */
    int UOrder, VOrder, WOrder;
    CagdBType UPeriodic, VPeriodic, WPeriodic;
    CagdRType *Points[CAGD_MAX_PT_SIZE];
    CagdRType *UKnotVector, *VKnotVector, *WKnotVector;
} TrivTVStruct;

/* Triangular surfaces: Bezier and B-spline of one order over a triangle, */
/* Gregory patches of order 4. Points are in the kernel's barycentric     */
/* order (i from Order - 1 down, then j), Length = Order*(Order+1)/2 for  */
/* Bezier patches.                                                        */
typedef enum {
    TRNG_UNDEF_TYPE = 1260,
    TRNG_TRISRF_BEZIER_TYPE = 1261,
    TRNG_TRISRF_BSPLINE_TYPE = 1262,
    TRNG_TRISRF_GREGORY_TYPE = 1263
} TrngGeomType;

typedef struct TrngTriangSrfStruct {
    struct TrngTriangSrfStruct *Pnext;
    struct IPAttributeStruct *Attr;
    TrngGeomType GType;
    CagdPointType PType;
    int Length; /* Control points along one edge. */
    int Order;
    CagdRType *Points[CAGD_MAX_PT_SIZE];
    CagdRType *KnotVector; /* B-spline only. */
} TrngTriangSrfStruct;

/* Multivariates of any dimension: Points[c][sum(i_d * SubSpaces[d])]. */
typedef enum {
    MVAR_UNDEF_TYPE = 1240,
    MVAR_BEZIER_TYPE = 1241,
    MVAR_BSPLINE_TYPE = 1242,
    MVAR_POWER_TYPE = 1243
} MvarGeomType;

/* Dimensions of a multivariate: 1 .. MVAR_MAX_DIM. */
#define MVAR_MAX_DIM 64

typedef struct MvarMVStruct {
    struct MvarMVStruct *Pnext;
    struct IPAttributeStruct *Attr;
    MvarGeomType GType;
    CagdPointType PType;
    int Dim;
    int *Lengths; /* Dim entries. */
    int *SubSpaces; /* Dim entries: stride of each direction. */
    int *Orders; /* Dim entries. */
    CagdBType *Periodic; /* Dim entries. */
    CagdRType *Points[CAGD_MAX_PT_SIZE];
    CagdRType **KnotVectors; /* Dim entries, NULL entries for Bezier. */
} MvarMVStruct;

/* Boundary models: trimmed surfaces whose loops reference shared trimming */
/* segments; a segment knows the one or two surfaces it bounds.            */
struct MdlTrimSrfStruct;

typedef struct MdlTrimSegStruct {
    struct MdlTrimSegStruct *Pnext;
    struct IPAttributeStruct *Attr;
    struct MdlTrimSrfStruct *SrfFirst, *SrfSecond;
    CagdCrvStruct *UVCrvFirst, *UVCrvSecond;
    CagdCrvStruct *EucCrv;
    int Tags;
} MdlTrimSegStruct;

typedef struct MdlTrimSegRefStruct {
    struct MdlTrimSegRefStruct *Pnext;
    struct IPAttributeStruct *Attr;
    MdlTrimSegStruct *TrimSeg;
    CagdBType Reversed;
    int Tags;
} MdlTrimSegRefStruct;

typedef struct MdlLoopStruct {
    struct MdlLoopStruct *Pnext;
    struct IPAttributeStruct *Attr;
    MdlTrimSegRefStruct *SegRefList;
} MdlLoopStruct;

typedef struct MdlTrimSrfStruct {
    struct MdlTrimSrfStruct *Pnext;
    struct IPAttributeStruct *Attr;
    CagdSrfStruct *Srf;
    MdlLoopStruct *LoopList;
} MdlTrimSrfStruct;

typedef struct MdlModelStruct {
    struct MdlModelStruct *Pnext;
    struct IPAttributeStruct *Attr;
    MdlTrimSrfStruct *TrimSrfList;
    MdlTrimSegStruct *TrimSegList;
} MdlModelStruct;

/* Volumetric models: cells, each a trivariate with optional trimming */
/* boundary surfaces.                                                 */
typedef struct VMdlVolumeStruct {
    struct VMdlVolumeStruct *Pnext;
    struct IPAttributeStruct *Attr;
    TrivTVStruct *TV;
    TrimSrfStruct *BoundarySrfs;
} VMdlVolumeStruct;

typedef struct VMdlVModelStruct {
    struct VMdlVModelStruct *Pnext;
    struct IPAttributeStruct *Attr;
    VMdlVolumeStruct *Volumes;
} VMdlVModelStruct;

/* A cell of a volumetric model taken apart (VMdlExtractVElements): its   */
/* trivariate and its boundary as volumetric surfaces. A volumetric       */
/* surface lying on a face of the cell's trivariate knows that face: the  */
/* direction held constant (CAGD_CONST_U/V/W_DIR, otherwise CAGD_NO_DIR   */
/* and TV NULL), the parameter t there, and how its own (u, v) run along  */
/* the face (OrientFlags, the VMDL_ORIENT_* bits of mdl_lib.h).           */
typedef struct VMdlVolumeElementSrfStruct {
    struct VMdlVolumeElementSrfStruct *Pnext;
    struct IPAttributeStruct *Attr;
    TrimSrfStruct *TrimSrf;
    const TrivTVStruct *TV; /* The element's own trivariate, not owned. */
    int Dir;
    CagdRType t;
    int OrientFlags;
} VMdlVolumeElementSrfStruct;

typedef struct VMdlVolumeElementStruct {
    struct VMdlVolumeElementStruct *Pnext;
    struct IPAttributeStruct *Attr;
    TrivTVStruct *TV;
    VMdlVolumeElementSrfStruct *Srfs;
} VMdlVolumeElementStruct;

#endif /* FREEFORM_TYPES_H */
