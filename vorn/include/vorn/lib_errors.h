/*****************************************************************************
* Fatal-error services of the kernel's libraries.                           *
*                                                                            *
* Each library reports misuse with <Lib>FatalError(code). With a hook set    *
* by <Lib>SetFatalErrorFunc the hook gets the code (the miscellaneous        *
* library's hook also gets the extra text); without one the message          *
* "<PREFIX>_LIB fatal error: " + <Lib>DescribeError(code) + "\n" goes to     *
* VornFatalError. Either way control returns to the caller, which fails.    *
* DescribeError never returns NULL: unknown codes get a generic text.        *
* Setters return the previous hook (NULL when none was set).                 *
*****************************************************************************/
#ifndef LIB_ERRORS_H
#define LIB_ERRORS_H

#include "vorn/vrn_base.h"

typedef void (*VornLibFatalErrorFuncType)(int ErrCode);
typedef void (*VornMiscFatalErrorFuncType)(int ErrCode, const char *ErrStr);

/* Codes shared by the libraries' tables (a library may add its own). */
enum {
    VORN_ERR_UNDEFINED = 0,
    VORN_ERR_OUT_OF_MEMORY = 1,
    VORN_ERR_NOT_IMPLEMENTED = 2,
    VORN_ERR_NULL_ARGUMENT = 3,
    VORN_ERR_WRONG_TYPE = 4,
    VORN_ERR_INDEX_OUT_OF_RANGE = 5
};

/* The curve and surface library. */
enum {
    CAGD_ERR_180_ARC = 1000,
    CAGD_ERR_AFD_NO_SUPPORT = 1001,
    CAGD_ERR_ALLOC_ERR = 1002,
    CAGD_ERR_BSPLINE_NO_SUPPORT = 1003,
    CAGD_ERR_BZR_CRV_EXPECT = 1004,
    CAGD_ERR_BZR_SRF_EXPECT = 1005,
    CAGD_ERR_BSP_CRV_EXPECT = 1006,
    CAGD_ERR_BSP_SRF_EXPECT = 1007,
    CAGD_ERR_CRV_FAIL_CMPT = 1008,
    CAGD_ERR_CRVS_INCOMPATIBLE = 1009,
    CAGD_ERR_CUBIC_EXPECTED = 1010,
    CAGD_ERR_DEGEN_ALPHA = 1011,
    CAGD_ERR_DIR_NOT_CONST_UV = 1012,
    CAGD_ERR_DIR_NOT_VALID = 1013,
    CAGD_ERR_INDEX_NOT_IN_MESH = 1014,
    CAGD_ERR_KNOT_NOT_ORDERED = 1015,
    CAGD_ERR_LIN_NO_SUPPORT = 1016,
    CAGD_ERR_NO_CROSS_PROD = 1017,
    CAGD_ERR_NOT_ENOUGH_MEM = 1018,
    CAGD_ERR_NOT_IMPLEMENTED = 1019,
    CAGD_ERR_NUM_KNOT_MISMATCH = 1020,
    CAGD_ERR_OUT_OF_RANGE = 1021,
    CAGD_ERR_PARSER_STACK_OV = 1022,
    CAGD_ERR_POWER_NO_SUPPORT = 1024,
    CAGD_ERR_PT_OR_LEN_MISMATCH = 1025,
    CAGD_ERR_POLYNOMIAL_EXPECTED = 1026,
    CAGD_ERR_RATIONAL_EXPECTED = 1027,
    CAGD_ERR_SCALAR_EXPECTED = 1028,
    CAGD_ERR_SRF_FAIL_CMPT = 1029,
    CAGD_ERR_SRFS_INCOMPATIBLE = 1030,
    CAGD_ERR_UNDEF_CRV = 1031,
    CAGD_ERR_UNDEF_SRF = 1032,
    CAGD_ERR_UNDEF_GEOM = 1033,
    CAGD_ERR_UNSUPPORT_PT = 1034,
    CAGD_ERR_T_NOT_IN_CRV = 1035,
    CAGD_ERR_U_NOT_IN_SRF = 1036,
    CAGD_ERR_V_NOT_IN_SRF = 1037,
    CAGD_ERR_WRONG_DOMAIN = 1038,
    CAGD_ERR_W_NOT_SAME = 1039,
    CAGD_ERR_W_ZERO = 1040,
    CAGD_ERR_WRONG_CRV = 1041,
    CAGD_ERR_WRONG_INDEX = 1042,
    CAGD_ERR_WRONG_ORDER = 1043,
    CAGD_ERR_WRONG_SRF = 1044,
    CAGD_ERR_WRONG_PT_TYPE = 1045,
    CAGD_ERR_CANNOT_COMP_VEC_FIELD = 1046,
    CAGD_ERR_CANNOT_COMP_NORMAL = 1047,
    CAGD_ERR_REPARAM_NOT_MONOTONE = 1048,
    CAGD_ERR_WRONG_PARAM_TYPE = 1072, /* A knot-spacing code that is none. */
    CAGD_ERR_RATIONAL_NO_SUPPORT = 1049,
    CAGD_ERR_NO_SOLUTION = 1050,
    CAGD_ERR_TOO_COMPLEX = 1051,
    CAGD_ERR_REF_LESS_ORIG = 1052,
    CAGD_ERR_ONLY_2D_OR_3D = 1053,
    CAGD_ERR_ONLY_1D_TO_3D = 1054,
    CAGD_ERR_ONLY_2D = 1055,
    CAGD_ERR_DOMAIN_TOO_SMALL = 1056,
    CAGD_ERR_PERIODIC_EXPECTED = 1057,
    CAGD_ERR_PERIODIC_NO_SUPPORT = 1058,
    CAGD_ERR_OPEN_EC_EXPECTED = 1059,
    CAGD_ERR_POLYGON_EXPECTED = 1060,
    CAGD_ERR_POLYSTRIP_EXPECTED = 1061,
    CAGD_ERR_SWEEP_AXIS_TOO_COMPLEX = 1062,
    CAGD_ERR_INVALID_CONIC_COEF = 1063,
    CAGD_ERR_HYPERBOLA_NO_SUPPORT = 1064,
    CAGD_ERR_WRONG_DERIV_ORDER = 1065,
    CAGD_ERR_NO_TOL_TEST_FUNC = 1066,
    CAGD_ERR_NO_KV_FOUND = 1067,
    CAGD_ERR_WRONG_LENGTH = 1068,
    CAGD_ERR_WRONG_KNOT_VECTOR = 1069,
    CAGD_ERR_UNDEFINED_ERROR = 1070,
    CAGD_ERR_INVALID_PTS = 1071
};

/* Codes of the other libraries are small per-library numbers. */
enum {
    LIB_ERR_UNDEFINED = 0,
    LIB_ERR_OUT_OF_MEMORY = 1,
    LIB_ERR_WRONG_ORDER = 2,
    LIB_ERR_UNDEF_GEOM = 3,
    LIB_ERR_WRONG_PT_TYPE = 4,
    LIB_ERR_WRONG_LENGTH = 5,
    LIB_ERR_WRONG_KNOT_VECTOR = 6,
    LIB_ERR_PARAM_OUT_DOMAIN = 7,
    LIB_ERR_DIR_NOT_VALID = 8,
    LIB_ERR_INCOMPATIBLE = 9,
    LIB_ERR_RATIONAL_NO_SUPPORT = 10,
    LIB_ERR_POWER_NO_SUPPORT = 11,
    LIB_ERR_WRONG_DIM = 12,
    LIB_ERR_NULL_ARGUMENT = 13,
    LIB_ERR_INVALID_INDEX = 14,
    LIB_ERR_WRONG_OBJ_TYPE = 15,
    LIB_ERR_NOT_IMPLEMENTED = 16,
    LIB_ERR_ZERO_LENGTH_VEC = 17,
    LIB_ERR_DEGENERATE = 18,
    LIB_ERR_TRIM_SEG_NOT_SHARED = 19,
    LIB_ERR_FILE_ERROR = 20,
    LIB_ERR_NO_SOLUTION = 21
};

#define VORN_DECLARE_LIB_ERRORS(Lib)                                                                                   \
    VRN_EXPORT VornLibFatalErrorFuncType Lib##SetFatalErrorFunc(VornLibFatalErrorFuncType Func);                       \
    VRN_EXPORT const char *Lib##DescribeError(int ErrCode);                                                            \
    VRN_EXPORT void Lib##FatalError(int ErrCode);

VORN_DECLARE_LIB_ERRORS(IP) /* "PRSR_LIB": objects and files. */
VORN_DECLARE_LIB_ERRORS(Geom) /* "GEOM_LIB". */
VORN_DECLARE_LIB_ERRORS(Cagd) /* "CAGD_LIB": curves and surfaces. */
VORN_DECLARE_LIB_ERRORS(Symb) /* "SYMB_LIB". */
VORN_DECLARE_LIB_ERRORS(Trim) /* "TRIM_LIB". */
VORN_DECLARE_LIB_ERRORS(Triv) /* "TRIV_LIB". */
VORN_DECLARE_LIB_ERRORS(Trng) /* "TRNG_LIB". */
VORN_DECLARE_LIB_ERRORS(User) /* "USER_LIB". */
VORN_DECLARE_LIB_ERRORS(Mvar) /* "MVAR_LIB". */
VORN_DECLARE_LIB_ERRORS(Mdl) /* "MDL_LIB". */

#undef VORN_DECLARE_LIB_ERRORS

/* The miscellaneous library passes an extra text (may be NULL). */
VRN_EXPORT VornMiscFatalErrorFuncType MiscSetFatalErrorFunc(VornMiscFatalErrorFuncType Func);
VRN_EXPORT const char *MiscDescribeError(int ErrCode);
VRN_EXPORT void MiscFatalError(int ErrCode, const char *ErrStr);

#endif /* LIB_ERRORS_H */
