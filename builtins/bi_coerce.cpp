/* COERCE: conversion of an object to another point type, representation, */
/* knot-vector kind or object kind.                                       */
#include "vorn/ip_coerce.h"

#include "bi_common.h"

IPObjectStruct *BiCoerceVornObjectTo(void **Args)
{
    /* The script's knot-vector constants stand for the kernel's codes. */
    int Target = InptRound(BiNum(Args, 1));
    switch (Target) {
    case -10002: Target = IP_COERCE_PERIODIC_TYPE; break;
    case -10001: Target = IP_COERCE_FLOAT_TYPE; break;
    case -10000: Target = IP_COERCE_OPEN_TYPE; break;
    default: break;
    }
    const IPObjectStruct *PObj = BiObj(Args, 0);
    IPObjectStruct *New = IPCoerceObjectTo(PObj, Target);
    if (New == nullptr && Target > IP_OBJ_UNDEF && Target < IP_OBJ_NUM_TYPES)
        VornNonFatalError("COERCE: cannot convert a %s object to a %s object.", IPObjTypeAsString(PObj),
                          IPGetObjectTypeAsString2(static_cast<IPObjType>(Target)));
    else if (New == nullptr)
        VornNonFatalError("COERCE: cannot convert a %s object to type %d.", IPObjTypeAsString(PObj), Target);
    return New;
}
