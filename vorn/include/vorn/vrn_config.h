/*****************************************************************************
* The kernel's configuration files: typed key tables read from and written  *
* to text files.                                                             *
*                                                                            *
* File syntax (UTF-8 text, one statement per line):                          *
*   # a comment runs to the end of the line (outside quotes)                 *
*   Key Value                                                                *
* Keys are matched case-sensitively against the table. Values by type:       *
*   boolean  TRUE/FALSE, YES/NO, ON/OFF (any case) or 1/0                    *
*   integer  a decimal int, e.g. -12                                         *
*   real     a decimal number, e.g. 0.005 or -1e3 (finite)                   *
*   string   "quoted text" with the escapes \" \\ \n \t \r (any other        *
*            backslash stays as it is, so "C:\data" reads as written), or a  *
*            bare word with no blank, quote, '#', '{' or '}'                 *
*   list     { item item ... } where each item is a string as above; the    *
*            braces and items may span several lines; {} is an empty list    *
* A key given twice takes its last value. A line that cannot be read (an    *
* unknown key, a value of the wrong kind, an unterminated quote or list,    *
* text after the value) is reported through VornWarningMsg with the file    *
* and line and skipped; every other line is still read.                     *
*****************************************************************************/
#ifndef VRN_CONFIG_H
#define VRN_CONFIG_H

#include "vorn/vrn_base.h"

enum {
    VORN_CFG_BOOLEAN = 1, /* VarData: int *, set to 0 or 1.               */
    VORN_CFG_INTEGER = 2, /* VarData: int *.                              */
    VORN_CFG_REAL = 3, /* VarData: double *.                           */
    VORN_CFG_STRING = 4, /* VarData: char **.                            */
    VORN_CFG_STR_LIST = 5 /* VarData: char ***, a NULL-terminated array.  */
};

struct VornConfigStruct {
    const char *VarName; /* The key.                                     */
    const char *SomeInfo; /* Help text, written as a comment; may be "".  */
    void *VarData; /* The setting the key fills.                   */
    int VarType; /* VORN_CFG_*.                                  */
};

/* Reads the configuration named PrgmName into the settings of SetUp.       */
/* The file name is PrgmName with ".cfg" appended when its last path         */
/* component has no extension (an ".exe" extension is replaced by ".cfg").   */
/* The file is looked for as named, then, for a relative name, in the        */
/* directory of the running program. Only keys present in the file change   */
/* their settings. Strings and lists are stored as fresh VornMalloc copies   */
/* owned by the caller (free lists with VornConfigFreeStrList); the value a  */
/* setting held before is not freed, as it may be a literal default.         */
/* Returns the absolute path of the file read (valid until the next call in  */
/* this thread), or NULL when no file was found or it could not be read.     */
VRN_EXPORT const char *VornConfig(const char *PrgmName, VornConfigStruct *SetUp, int NumVar);

/* Writes every entry of SetUp to FileName in the syntax above (a NULL list  */
/* is left out, a NULL string is written as ""). The file is replaced only   */
/* once it is completely written. Returns 1 on success, 0 on failure (the    */
/* directory is missing or not writable, a key is not a bare word).          */
VRN_EXPORT int VornConfigSave(const char *FileName, const VornConfigStruct *SetUp, int NumVar);

/* Frees a list stored by VornConfig (NULL is accepted).                     */
VRN_EXPORT void VornConfigFreeStrList(char **List);

#endif /* VRN_CONFIG_H */
