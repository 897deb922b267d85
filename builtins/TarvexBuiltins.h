/*****************************************************************************
* The script language's built-ins beyond the interpreter's own: printing,   *
* data files, lists, attributes, geometry helpers and system commands.      *
* TarvexBuiltinsRegister installs their implementing functions into the     *
* interpreter's tables; call it once at start-up, before any script runs    *
* (calling it again is harmless).                                           *
*****************************************************************************/
#ifndef TARVEX_BUILTINS_H
#define TARVEX_BUILTINS_H

#include <string>

#include "vorn/ip_types.h"

void TarvexBuiltinsRegister();

/* PRINTF's formatting of Control with the members of Values (a list). True */
/* with the text in *Out; false with the one error message in *Out. Object  */
/* conversions (%D) print the text collected so far and the listing on the */
/* way, so only the remainder is left in *Out.                               */
bool TarvexBiFormatPrintf(const char *Control, const IPObjectStruct *Values, std::string *Out);

/* The extension of a file name: after the last '.', a trailing ".Z" or     */
/* ".gz" skipped; "???" when there is none.                                 */
std::string InptFileExtension(const char *FileName);

#endif /* TARVEX_BUILTINS_H */
