/*****************************************************************************
* The kernel's data files: ".vtd" text, ".vbd" binary, either of them        *
* compressed as ".gz"; streams over files or caller-supplied handlers.       *
*                                                                            *
* Readers report malformed input through VornFatalError with the file name   *
* and line, release everything read so far and return NULL; they never      *
* crash on hostile input.                                                    *
*****************************************************************************/
#ifndef IP_FILES_H
#define IP_FILES_H

#include <cstdio>

#include "vorn/ip_types.h"

typedef void (*IPPrintFuncType)(const char *Line);

/* Reads the named files. One top-level object comes back as itself; more */
/* than one (within a file or across files) come back as one list object  */
/* holding them in order. NULL when nothing could be read.                */
VRN_EXPORT IPObjectStruct *IPGetDataFiles(const char * const *DataFileNames, int NumOfDataFiles,
                                          VrnBType Messages, VrnBType MoreMessages);

/* Streams: a handler number, or -1 on failure. */
VRN_EXPORT int IPOpenDataFile(const char *FileName, VrnBType Read, VrnBType Messages);
VRN_EXPORT int IPOpenStreamFromFile(FILE *f, VrnBType Read, VrnBType IsBinary, VrnBType IsCompressed, VrnBType IsPipe);
typedef int (*IPStreamReadFuncType)(void *Data, char *Buf, int Len);   /* Bytes read, 0 at end. */
typedef int (*IPStreamWriteFuncType)(void *Data, const char *Buf, int Len);
VRN_EXPORT int IPOpenStreamFromCallBackIO(IPStreamReadFuncType ReadFunc, IPStreamWriteFuncType WriteFunc,
                                          void *Data, VrnBType IsBinary);
VRN_EXPORT IPObjectStruct *IPGetObjects(int Handler);       /* All objects of the stream, as above. */
VRN_EXPORT VrnBType IPSetReadOneObject(VrnBType OneObject);  /* IPGetObjects stops after one. */
VRN_EXPORT void IPPutObjectToHandler(int Handler, const IPObjectStruct *PObj);
VRN_EXPORT void IPCloseStream(int Handler, VrnBType Free);

/* Text syntax straight to a FILE (indentation in spaces per level). */
VRN_EXPORT void IPPutObjectToFile(FILE *f, const IPObjectStruct *PObj, VrnBType IsBinary);
VRN_EXPORT void IPPutObjectToFile2(FILE *f, const IPObjectStruct *PObj, int Indent);
VRN_EXPORT VrnBType IPPutObjectToFile3(const char *FileName, const IPObjectStruct *PObj, int Indent); /* By extension. */

/* Settings. */
VRN_EXPORT const char *IPSetFloatFormat(const char *FloatFormat);  /* Returns the previous one. */
VRN_EXPORT IPPrintFuncType IPSetPrintFunc(IPPrintFuncType PrintFunc);
VRN_EXPORT VrnBType IPHasError(const char **ErrorDesc);

/* Matrix files (".vcd"/".vmd"): view and projection matrices. */
VRN_EXPORT VrnBType IPGetMatrixFile(const char *File, VrnMatType ViewMat, VrnMatType ProjMat, VrnBType *HasProjMat);
VRN_EXPORT VrnBType IPPutMatrixFile(const char *File, const VrnMatType ViewMat, const VrnMatType ProjMat, VrnBType HasProjMat);

/* Data-name resolution: a full path of an existing file, or NULL. */
VRN_EXPORT const char *searchpath(const char *Name);

#endif /* IP_FILES_H */
