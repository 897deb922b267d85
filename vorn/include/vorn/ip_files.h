/*****************************************************************************
* The kernel's data files: ".vtd" text, ".vbd" binary, either of them        *
* compressed as ".gz"; streams over files or caller-supplied handlers.       *
*                                                                            *
* Readers report malformed input through VornFatalError with the file name   *
* and line (binary: byte offset), release everything read so far and return  *
* NULL; they never crash on hostile input. Counts are checked against the    *
* data actually read before anything is allocated; objects nest at most 128  *
* deep. Reading detects the encoding from the bytes (gzip and the binary     *
* magic), writing takes it from the name (".vbd", ".gz") or the flags.       *
* Pointer and reference-pointer attributes are never written. The text       *
* grammar is documented in vorn/ipfile/obj_reader.cpp.                       *
*****************************************************************************/
#ifndef IP_FILES_H
#define IP_FILES_H

#include <cstdio>
#include <string>

#include "vorn/ip_types.h"

typedef void (*IPPrintFuncType)(const char *Line);

/* Reads the named files. One top-level object comes back as itself; more */
/* than one (within a file or across files) come back as one list object  */
/* holding them in order. NULL when nothing could be read. A file that    */
/* fails adds nothing (its error is reported); the others still count.    */
/* With IPSetFlattenObjects on, nested lists dissolve into their leaves.  */
VRN_EXPORT IPObjectStruct *IPGetDataFiles(const char *const *DataFileNames, int NumOfDataFiles, VrnBType Messages,
                                          VrnBType MoreMessages);

/* Streams: a handler number, or -1 on failure. A stream reads no byte past */
/* the object it returns, so a network peer is never waited on needlessly; */
/* after a malformed input it refuses further reads.                       */
VRN_EXPORT int IPOpenDataFile(const char *FileName, VrnBType Read, VrnBType Messages);
VRN_EXPORT int IPOpenStreamFromFile(FILE *f, VrnBType Read, VrnBType IsBinary, VrnBType IsCompressed, VrnBType IsPipe);
typedef int (*IPStreamReadFuncType)(void *Data, char *Buf, int Len); /* Bytes read, 0 at end. */
typedef int (*IPStreamWriteFuncType)(void *Data, const char *Buf, int Len);
VRN_EXPORT int IPOpenStreamFromCallBackIO(IPStreamReadFuncType ReadFunc, IPStreamWriteFuncType WriteFunc, void *Data,
                                          VrnBType IsBinary);
VRN_EXPORT IPObjectStruct *IPGetObjects(int Handler); /* All objects of the stream, as above; NULL at the end. */
VRN_EXPORT VrnBType IPSetReadOneObject(VrnBType OneObject); /* IPGetObjects stops after one. */
VRN_EXPORT void IPPutObjectToHandler(int Handler, const IPObjectStruct *PObj);
/* Whether every write reached its place: for a named file, whether the   */
/* file now holds the whole stream (else it is left as it was).            */
VRN_EXPORT VrnBType IPCloseStream(int Handler, VrnBType Free);

/* Straight to a FILE, or line by line to the print hook when f is NULL.    */
/* Indent is the blank count of the outermost level; each level adds four. */
VRN_EXPORT void IPPutObjectToFile(FILE *f, const IPObjectStruct *PObj, VrnBType IsBinary);
VRN_EXPORT void IPPutObjectToFile2(FILE *f, const IPObjectStruct *PObj, int Indent);
VRN_EXPORT VrnBType IPPutObjectToFile3(const char *FileName, const IPObjectStruct *PObj,
                                       int Indent); /* By extension. */

/* Files replaced whole or not at all. IPOpenReplacement opens a new file   */
/* beside the file FileName names (same folder, its permissions when it    */
/* exists); that file itself is not touched. A symbolic link names the end */
/* of its chain, also one still to be made, and stays; a chain that loops  */
/* is refused (NULL). IPCloseReplacement closes the new file and, with     */
/* Commit set and every write, the flush, the sync and the close sound,    */
/* renames it over that file; else it removes it. Returns whether FileName */
/* now holds the new contents. Opening first clears the folder's side      */
/* files of ended processes (IPRemoveDeadSideFiles).                       */
VRN_EXPORT FILE *IPOpenReplacement(const char *FileName, const char *Mode);
VRN_EXPORT VrnBType IPCloseReplacement(FILE *f, VrnBType Commit);
/* Side files: the hidden files beside a file while it is replaced (Kind  */
/* "tmp": its new contents; "old": its old ones, held by the caller).     */
/* IPSideFileName gives a new name in FileName's folder,                  */
/* ".vorn-<host>.<pid>.<counter>.<Kind>", short whatever FileName's       */
/* length and unique per process and call; it creates nothing.            */
/* IPRemoveDeadSideFiles removes from Folder ("" the current one) the     */
/* plain files of that form, of kind "tmp" or "old", that this host's     */
/* ended processes made and the caller's user owns; nothing else. Returns */
/* how many it removed.                                                    */
VRN_EXPORT std::string IPSideFileName(const char *FileName, const char *Kind);
VRN_EXPORT int IPRemoveDeadSideFiles(const char *Folder);

/* Settings. */
/* The real format of the text writer, "%-16.14lg" by default. Only a single */
/* floating conversion (flags, width and precision up to 40, "l", one of    */
/* eEfFgG) is accepted; anything else is refused with a warning and the     */
/* format stays. Returns the format in force before the call.               */
VRN_EXPORT const char *IPSetFloatFormat(const char *FloatFormat);
VRN_EXPORT IPPrintFuncType IPSetPrintFunc(IPPrintFuncType PrintFunc);
/* Whether a read or write failed since the last call (which clears it),    */
/* with the message of the last failure.                                    */
VRN_EXPORT VrnBType IPHasError(const char **ErrorDesc);

/* Matrix files (".vcd"/".vmd"): view and projection matrices, stored as    */
/* matrix objects named VIEW_MAT and PRSP_MAT.                              */
VRN_EXPORT VrnBType IPGetMatrixFile(const char *File, VrnMatType ViewMat, VrnMatType ProjMat, VrnBType *HasProjMat);
VRN_EXPORT VrnBType IPPutMatrixFile(const char *File, const VrnMatType ViewMat, const VrnMatType ProjMat,
                                    VrnBType HasProjMat);

/* Data-name resolution: a full path of an existing file, or NULL. */
VRN_EXPORT const char *searchpath(const char *Name);

/* The display-server client. The server is named by the environment    */
/* variable VORN_DISPLAY_SERVER, "port" or "host:port"; only the loopback  */
/* host (127.0.0.1 or localhost) is accepted. IPSocClntInit connects (once; */
/* again after IPSocClntClose): 1 when connected, 0 when the variable is    */
/* missing or malformed, names another host, or nobody listens.            */
/* IPSocEchoInput switches the echo of the interpreter's input to the     */
/* server and returns the previous switch; IPSocEchoLine sends one line    */
/* (a newline is added) while connected with the echo on, and is silent     */
/* otherwise. A server that goes away closes the connection.               */
VRN_EXPORT int IPSocClntInit();
VRN_EXPORT int IPSocEchoInput(int Echo);
VRN_EXPORT void IPSocEchoLine(const char *Line);
VRN_EXPORT void IPSocClntClose();

#endif /* IP_FILES_H */
