/*****************************************************************************
* Basic types, constants, memory and message hooks of the vorn kernel.       *
*                                                                            *
* Every record of the kernel is plain data passed by pointer. Matrices are   *
* row-vector 4x4 doubles: a point p maps to p*M, translation sits in row 3,  *
* and A*B applies A first.                                                   *
*****************************************************************************/
#ifndef VRN_BASE_H
#define VRN_BASE_H

#include <cstddef>
#include <cstdarg>

#if defined(__GNUC__)
#define VRN_EXPORT __attribute__((visibility("default")))
#define VRN_PRINTF_FMT(f, a) __attribute__((format(printf, f, a)))
#else
#define VRN_EXPORT
#define VRN_PRINTF_FMT(f, a)
#endif

typedef double VrnRType;
typedef float VrnFType;
typedef int VrnBType; /* Kernel boolean: 0 false, else true. */
typedef VrnRType VrnPtType[3];
typedef VrnRType VrnVecType[3];
typedef VrnRType VrnNormalType[3];
typedef VrnRType VrnPlaneType[4]; /* a x + b y + c z + d = 0. */
typedef VrnRType VrnMatType[4][4];
typedef VrnRType VrnUVType[2];
typedef VrnRType VrnBBoxType[2][3]; /* [0] minimum, [1] maximum. */
typedef VrnRType VrnLineType[3]; /* a x + b y + c = 0. */

#define VORN_INFNTY 2.3197171528332553e25
#define VORN_EPS 1e-5
#define VORN_UEPS 1e-14

/* Attribute reads of a missing attribute. */
#define VORN_ATTR_BAD_INT -2147182588
#define VORN_ATTR_BAD_REAL 1e30
#define VORN_ATTR_IS_BAD_INT(I) ((I) == VORN_ATTR_BAD_INT)
#define VORN_ATTR_IS_BAD_REAL(R) ((R) > 1e29)

/* Memory: everything the kernel may later free is taken from here. */
VRN_EXPORT void *VornMalloc(std::size_t Size);
VRN_EXPORT void *VornRealloc(void *p, std::size_t OldSize, std::size_t NewSize);
VRN_EXPORT void VornFree(void *p);
VRN_EXPORT char *VornStrdup(const char *s);

/* Message hooks. A fatal error returns to the caller after the hook ran:    */
/* the kernel never exits the process; the failing call returns NULL/false.  */
typedef void (*VornPrintFuncType)(const char *Msg);
typedef void (*VornFatalErrorFuncType)(const char *Msg);

VRN_EXPORT VornPrintFuncType VornSetInfoMsgFunc(VornPrintFuncType Func);
VRN_EXPORT VornPrintFuncType VornSetWarningMsgFunc(VornPrintFuncType Func);
VRN_EXPORT VornFatalErrorFuncType VornSetFatalErrorFunc(VornFatalErrorFuncType Func);

VRN_EXPORT void VornInformationMsg(const char *Msg);
VRN_EXPORT void VornInformationMsgPrintf(const char *Fmt, ...) VRN_PRINTF_FMT(1, 2);
VRN_EXPORT void VornWarningMsg(const char *Msg);
VRN_EXPORT void VornWarningMsgPrintf(const char *Fmt, ...) VRN_PRINTF_FMT(1, 2);
VRN_EXPORT void VornFatalError(const char *Msg);
VRN_EXPORT void VornFatalErrorPrintf(const char *Fmt, ...) VRN_PRINTF_FMT(1, 2);

#endif /* VRN_BASE_H */
