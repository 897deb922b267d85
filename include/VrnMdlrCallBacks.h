/*****************************************************************************
* The host callback table handed to the plug-in API library: 149 operation  *
* addresses in fixed slot order (VrnMdlrCallBackSigs.h), then a 150th entry *
* that does nothing (the library calls it before forwarding). Each slot is  *
* cast by its caller to the operation's own signature and runs the          *
* operation its row of VrnMdlrCallBackSigs.h names.                         *
*****************************************************************************/
#ifndef VRN_MDLR_CALL_BACKS_H
#define VRN_MDLR_CALL_BACKS_H

#include "VrnMdlrCallBackSigs.h"

typedef void (*VrnMdlrDllCallBackType)();

#define VRN_MDLR_NUM_CALLBACKS 149

extern VrnMdlrDllCallBackType TarvexMdlrDllCallBacksTable[VRN_MDLR_NUM_CALLBACKS + 1];

/* The operation name of a slot ("" outside 0..148).                         */
const char *VrnMdlrCallBackName(int Slot);

/* The plug-in API library's entry, as the host calls it.                    */
typedef VrnMdlrDllCallBackType *(*VrnMdlrDllExtensionsRegisterType)(void *HostData1, void *HostData2,
                                                                    VrnMdlrDllCallBackType *CallBacks);

#endif /* VRN_MDLR_CALL_BACKS_H */
