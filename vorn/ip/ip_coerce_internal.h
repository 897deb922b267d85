/* The coercions to and from trivariates, multivariates and models, split
 * from IPCoerceObjectTo; each returns NULL for a pair it does not convert. */
#ifndef VORN_IP_COERCE_INTERNAL_H
#define VORN_IP_COERCE_INTERNAL_H

#include "vorn/ip_types.h"

/* Curves, surfaces and trivariates as multivariates of dimension 1, 2, 3. */
IPObjectStruct *IPCoerceToMultiVar(const IPObjectStruct *PObj);
/* Multivariates of dimension 1, 2, 3 as curves, surfaces, trivariates. */
IPObjectStruct *IPCoerceFromMultiVar(const IPObjectStruct *PObj, int NewType);
/* Surfaces (constant along W) and three-dimensional multivariates. */
IPObjectStruct *IPCoerceToTrivar(const IPObjectStruct *PObj);
/* Surfaces, trimmed surfaces and lists of them as one model. */
IPObjectStruct *IPCoerceToModel(const IPObjectStruct *PObj);

#endif
