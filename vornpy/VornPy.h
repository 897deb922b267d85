/*****************************************************************************
* The kernel's Python binding as a program embedding Python sees it: every   *
* object of module vorn answers its attribute "this" with a capsule of the   *
* name below whose pointer is the kernel object (IPObjectStruct) it wraps.   *
* The capsule keeps its wrapper alive; the kernel object stays the           *
* wrapper's, so a program that keeps it takes a copy.                        *
*****************************************************************************/
#ifndef VORN_PY_H
#define VORN_PY_H

#define VORN_PY_CAPSULE_NAME "vorn.IPObjectStruct"

#endif /* VORN_PY_H */
