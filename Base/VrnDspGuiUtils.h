/*****************************************************************************
* Small routines the GUI code shares: text conversion, rounding, type bits,  *
* list entries, heap-string fields and the help-page palette. No toolkit     *
* types here; colour helpers that need the toolkit are in VrnDspWxUtils.h.   *
*****************************************************************************/
#ifndef VRN_DSP_GUI_UTILS_H
#define VRN_DSP_GUI_UTILS_H

#include <cwchar>

#include "VrnDspRGBA.h"

/* Step x the integer part of (Value / Step +- 0.5): halves away from zero. */
/* Step must not be 0 (callers test it).                                    */
double VrnDspRoundToStep(double Value, double Step);

/* 1 << (Type - 1) for kernel types 1 to 18, else 0.                        */
unsigned VrnDspIndexToBit(int Type);

/* The object-type mask bit of a kernel type code; 2 for unknown codes.     */
unsigned VrnDspObjTypeToMask(int TypeCode);

/* Entry N (from 0) of a ';'-separated list, or its last entry when the     */
/* list is shorter; the directory part (up to the last '\\' or '/') is cut. */
/* A new heap text (delete[]); NULL for a NULL list.                        */
char *VrnDspNthListFileName(const char *List, int N);

/* UTF-8 and wide text (one code point per wchar_t) into new heap buffers  */
/* (delete[]), whatever the locale. Narrow: NULL for empty text or a value  */
/* that is no code point. Wide: NULL when Src is NULL or no valid UTF-8.    */
char *VrnDspWideToNarrowDup(const wchar_t *Src);
wchar_t *VrnDspNarrowToWideDup(const char *Src);

/* Frees *Field (delete[]) and stores a heap copy of Text (NULL for NULL);  */
/* returns the new value.                                                   */
char *VrnDspReplaceStr(char **Field, const char *Text);

/* The nine-entry palette of help pages and tree items: white, yellow,      */
/* cyan, magenta, red, green, blue, grey (7, hidden items), black (8).      */
#define VRN_DSP_HELP_COLOURS_NUM 9
extern VrnDspRGBAStruct VrnDspHelpColours[VRN_DSP_HELP_COLOURS_NUM];
void VrnDspHelpColoursInit();

#endif /* VRN_DSP_GUI_UTILS_H */
