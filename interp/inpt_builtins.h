/*****************************************************************************
* Implementing functions of the built-ins that the interpreter itself owns. *
* Each takes the argument array of the calling convention: a pointer to the *
* value for NUMERIC, POINT, VECTOR and PLANE parameters, the text for       *
* STRING parameters, the object itself otherwise. Object functions return a *
* new object or NULL after reporting through VornNonFatalError.             *
*****************************************************************************/
#ifndef INPT_BUILTINS_H
#define INPT_BUILTINS_H

#include "vorn/ip_types.h"

double InptBiClientExecute(void **Args);

IPObjectStruct *InptBiGenPoint(void **Args);
IPObjectStruct *InptBiGenVector(void **Args);
IPObjectStruct *InptBiGenPlane(void **Args);
/* The member of a list at a position counted from 1 (rounded), or NULL    */
/* after the report when List is no list or the position is out of range. */
IPObjectStruct *InptListMember(IPObjectStruct *List, double Pos);
IPObjectStruct *InptBiGetNthList(void **Args); /* List object, pointer to the position. */
IPObjectStruct *InptBiGenMatObjectGeneric(void **Args);
IPObjectStruct *InptBiGetNilList(void **Args);
IPObjectStruct *InptBiNoObject(void **Args);
IPObjectStruct *InptBiVornState(void **Args);

void InptBiExit(void **Args);
void InptBiReset(void **Args);
void InptBiViewObject(void **Args);
void InptBiNoEffect(void **Args);
void InptBiInclude(void **Args);
void InptBiExec(void **Args);
void InptBiLogFile(void **Args);
void InptBiError(void **Args);
void InptBiFnFree(void **Args);
void InptBiQuery(void **Args);
void InptBiVarList(void **Args);
void InptBiClientWrite(void **Args);

/* Prepares a copy for the scene: polygon objects (not polylines or point  */
/* lists), also as list members, get circular vertex lists.                */
void VornClientNormalizePolys(IPObjectStruct *PObj);

#endif /* INPT_BUILTINS_H */
