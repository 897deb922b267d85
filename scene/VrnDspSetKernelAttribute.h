/*****************************************************************************
* Setting a named attribute of a node's kernel object from panel text.       *
* Type codes: 1 integer (a whole base-10 number), 2 real, 5 string. An empty *
* or NULL text removes the attribute whatever the type. Failures are logged  *
* and change nothing.                                                        *
*****************************************************************************/
#ifndef VRN_DSP_SET_KERNEL_ATTRIBUTE_H
#define VRN_DSP_SET_KERNEL_ATTRIBUTE_H

class VrnDspDbObjectClass;

enum { VRN_DSP_ATTR_TYPE_INT = 1, VRN_DSP_ATTR_TYPE_REAL = 2, VRN_DSP_ATTR_TYPE_STRING = 5 };

void VrnDspSetKernelAttribute(VrnDspDbObjectClass *Node, const char *Value, const char *AttrName, int Type);

#endif /* VRN_DSP_SET_KERNEL_ATTRIBUTE_H */
