/*****************************************************************************
* Records and codes of curves, surfaces and control points.                  *
*                                                                            *
* Point types: En = 1098 + 2n holds coordinates 1..n; Pn = 1099 + 2n holds   *
* the weight in coordinate 0 and the weighted coordinates 1..n.              *
* Control meshes are stored per coordinate: Points[c][i] for a curve,        *
* Points[c][i + j * ULength] for a surface (i along U, j along V).           *
* Points[0] is NULL for non-rational (E) point types.                        *
*****************************************************************************/
#ifndef CAGD_TYPES_H
#define CAGD_TYPES_H

#include "vorn/vrn_base.h"

typedef VrnRType CagdRType;
typedef VrnBType CagdBType;
typedef VrnRType CagdPType[3];
typedef VrnRType CagdVType[3];
typedef VrnRType CagdUVType[2];
typedef VrnRType CagdLType[3]; /* A planar line a x + b y + c = 0. */

#define CAGD_MAX_PT_SIZE 19 /* Weight + 18 coordinates. */
#define CAGD_MAX_PT_COORD 18

struct IPAttributeStruct;

typedef enum {
    CAGD_PT_NONE = 0,
    CAGD_PT_BASE = 1100,
    CAGD_PT_E1_TYPE = 1100,
    CAGD_PT_P1_TYPE,
    CAGD_PT_E2_TYPE,
    CAGD_PT_P2_TYPE,
    CAGD_PT_E3_TYPE,
    CAGD_PT_P3_TYPE,
    CAGD_PT_E4_TYPE,
    CAGD_PT_P4_TYPE,
    CAGD_PT_E5_TYPE,
    CAGD_PT_P5_TYPE,
    CAGD_PT_E6_TYPE,
    CAGD_PT_P6_TYPE,
    CAGD_PT_E7_TYPE,
    CAGD_PT_P7_TYPE,
    CAGD_PT_E8_TYPE,
    CAGD_PT_P8_TYPE,
    CAGD_PT_E9_TYPE,
    CAGD_PT_P9_TYPE,
    CAGD_PT_E10_TYPE,
    CAGD_PT_P10_TYPE,
    CAGD_PT_E11_TYPE,
    CAGD_PT_P11_TYPE,
    CAGD_PT_E12_TYPE,
    CAGD_PT_P12_TYPE,
    CAGD_PT_E13_TYPE,
    CAGD_PT_P13_TYPE,
    CAGD_PT_E14_TYPE,
    CAGD_PT_P14_TYPE,
    CAGD_PT_E15_TYPE,
    CAGD_PT_P15_TYPE,
    CAGD_PT_E16_TYPE,
    CAGD_PT_P16_TYPE,
    CAGD_PT_E17_TYPE,
    CAGD_PT_P17_TYPE,
    CAGD_PT_E18_TYPE,
    CAGD_PT_P18_TYPE,
    CAGD_PT_MAX_TYPE = CAGD_PT_P18_TYPE
} CagdPointType;

#define CAGD_IS_RATIONAL_PT(PType) (((int)(PType)) & 0x01)
#define CAGD_NUM_OF_PT_COORD(PType) ((((int)(PType)) - CAGD_PT_BASE) / 2 + 1)
#define CAGD_MAKE_PT_TYPE(IsRational, NumCoords)                                                                       \
    ((CagdPointType)(CAGD_PT_BASE + (((NumCoords)-1) << 1) + ((IsRational) ? 1 : 0)))
#define CAGD_IS_VALID_PT_TYPE(PType) (((int)(PType)) >= CAGD_PT_BASE && ((int)(PType)) <= CAGD_PT_MAX_TYPE)

typedef enum {
    CAGD_UNDEF_TYPE = 1200,
    CAGD_CBEZIER_TYPE = 1201,
    CAGD_CBSPLINE_TYPE = 1202,
    CAGD_CPOWER_TYPE = 1203,
    CAGD_SBEZIER_TYPE = 1204,
    CAGD_SBSPLINE_TYPE = 1205,
    CAGD_SPOWER_TYPE = 1206
} CagdGeomType;

typedef enum {
    CAGD_NO_DIR = 1300,
    CAGD_CONST_U_DIR = 1301,
    CAGD_CONST_V_DIR = 1302,
    CAGD_CONST_W_DIR = 1303
} CagdSrfDirType;

typedef enum {
    CAGD_END_COND_GENERAL = 0,
    CAGD_END_COND_OPEN = 1,
    CAGD_END_COND_FLOAT = 2,
    CAGD_END_COND_PERIODIC = 3
} CagdEndConditionType;

typedef enum {
    CAGD_GENERAL_PARAM = 1500,
    CAGD_UNIFORM_PARAM = 1501,
    CAGD_CENTRIPETAL_PARAM = 1502,
    CAGD_CHORD_LEN_PARAM = 1503,
    CAGD_NIELSON_FOLEY_PARAM = 1504,
    CAGD_KV_NODAL_PARAM = 1505
} CagdParametrizationType;

typedef struct CagdCtlPtStruct {
    struct CagdCtlPtStruct *Pnext;
    struct IPAttributeStruct *Attr;
    CagdPointType PtType;
    CagdRType Coords[CAGD_MAX_PT_SIZE];
} CagdCtlPtStruct;

typedef struct CagdPtStruct {
    struct CagdPtStruct *Pnext;
    struct IPAttributeStruct *Attr;
    CagdRType Pt[3];
} CagdPtStruct;

typedef struct CagdUVStruct {
    struct CagdUVStruct *Pnext;
    struct IPAttributeStruct *Attr;
    CagdUVType UV;
} CagdUVStruct;

typedef struct CagdBBoxStruct {
    CagdRType Min[3];
    CagdRType Max[3];
} CagdBBoxStruct;

typedef struct CagdCrvStruct {
    struct CagdCrvStruct *Pnext;
    struct IPAttributeStruct *Attr;
    CagdGeomType GType;
    CagdPointType PType;
    int Length; /* Number of control points. */
    int Order; /* Degree + 1. */
    CagdBType Periodic; /* B-spline only: periodic end conditions. */
    CagdRType *Points[CAGD_MAX_PT_SIZE];
    CagdRType *KnotVector; /* B-spline only: Length + Order (+ Order - 1 if periodic). */
} CagdCrvStruct;

typedef struct CagdSrfStruct {
    struct CagdSrfStruct *Pnext;
    struct IPAttributeStruct *Attr;
    CagdGeomType GType;
    CagdPointType PType;
    int ULength, VLength;
    int UOrder, VOrder;
    CagdBType UPeriodic, VPeriodic;
    CagdRType *Points[CAGD_MAX_PT_SIZE];
    CagdRType *UKnotVector, *VKnotVector;
    void *PAux, *PAux2; /* Evaluation caches; never saved, never copied. */
} CagdSrfStruct;

typedef struct CagdPolylnStruct {
    VrnPtType Pt;
} CagdPolylnStruct;

typedef struct CagdPolylineStruct {
    struct CagdPolylineStruct *Pnext;
    struct IPAttributeStruct *Attr;
    CagdPolylnStruct *Polyline;
    int Length;
} CagdPolylineStruct;

/* The full bounding box of any point type (19 coordinates). */
typedef struct GMBBBoxStruct {
    VrnRType Min[CAGD_MAX_PT_SIZE];
    VrnRType Max[CAGD_MAX_PT_SIZE];
    int Dim;
} GMBBBoxStruct;

#endif /* CAGD_TYPES_H */
