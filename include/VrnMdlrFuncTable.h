/*****************************************************************************
* The record a plug-in fills for each modelling function, shared with the   *
* host by layout: named fields in the fixed order, never indexed by word.   *
* The host keeps the plug-in's array, writes function ids into it and       *
* replaces text defaults by heap copies; everything else is read-only.      *
*****************************************************************************/
#ifndef VRN_MDLR_FUNC_TABLE_H
#define VRN_MDLR_FUNC_TABLE_H

#include <cstdint>

class VrnMdlrFuncInfoClass;

typedef std::uint64_t VrnMdlrExprType; /* Low word: type, high: extra. */
typedef void (*VrnMdlrFuncType)(VrnMdlrFuncInfoClass *FI);

#define VRN_MDLR_DLL_API_VERSION 1077
#define VRN_MDLR_FIRST_FUNC_ID 11000
#define VRN_MDLR_MAX_PARAMS 40

/* Parameter type codes, compared on the low word with 0x00F00000 cleared. */
enum {
    VRN_MDLR_REAL = 2,
    VRN_MDLR_POINT = 4,
    VRN_MDLR_VECTOR = 8,
    VRN_MDLR_PT_OR_VEC = 12,
    VRN_MDLR_TEXT = 256,
    VRN_MDLR_WIDE_TEXT = 0x40000,
    VRN_MDLR_LIST_BIT = 0x80000,
    VRN_MDLR_CHOICE = 0x1000000,
    VRN_MDLR_FILE = 0x2000000,
    VRN_MDLR_DIRECTORY = 0x3000000,
    VRN_MDLR_FONT = 0x4000000,
    VRN_MDLR_CLR_MAP = 0x5000000,
    VRN_MDLR_INTEGER = 0x6000000,
    VRN_MDLR_CHECK_BOX = 0x7000000,
    VRN_MDLR_ROW_COL = 0x8000000,
    VRN_MDLR_ROW_COL_DEPTH = 0x9000000,
    VRN_MDLR_INTEGER2 = 0xA000000,
    VRN_MDLR_END_COND = 0xB000000,
    VRN_MDLR_PARAMETRIZATION = 0xC000000,
    VRN_MDLR_LABEL = 0xD000000,
    VRN_MDLR_TITLE = 0xE000000,
    VRN_MDLR_BUTTON = 0xF000000,
    VRN_MDLR_CHECK_LIST = 0x10000000,
    VRN_MDLR_HIERARCHY_TOOLBAR = 0x11000000,
    VRN_MDLR_ANIM_CTRL = 0x12000000,
    VRN_MDLR_LIST_NUMBERS = 0x80002,
    VRN_MDLR_LIST_VECTORS = 0x8000C,
    VRN_MDLR_LIST_TEXTS = 0x80100,
    VRN_MDLR_LIST_CTLPTS = 0x80400,
    VRN_MDLR_TABLE = 0xA0000,
    VRN_MDLR_OBJECT_BITS = 0x3DAC1
};

struct VrnMdlrFuncTableStruct {
    int FuncId; /* Written by the host: 11000 up.   */
    const char **Icon; /* XPM rows; NULL: menu parameter.  */
    const char *StrId; /* "VRN_MDLR_..." persistent id.    */
    const char *MenuLabel;
    const char *ToolTip;
    const char *HelpText;
    VrnMdlrFuncType Func;
    void *Func2; /* Not read by the host.            */
    unsigned int Flags;
    int Reserved1; /* 0.                               */
    int Reserved2; /* 128.                             */
    int Reserved3; /* 0.                               */
    int NumParams; /* 0 to 40.                         */
    int Reserved4; /* 2.                               */
    VrnMdlrExprType ParamTypes[VRN_MDLR_MAX_PARAMS];
    void *Defaults[VRN_MDLR_MAX_PARAMS];
    const char *Labels[VRN_MDLR_MAX_PARAMS];
    const char *Helps[VRN_MDLR_MAX_PARAMS];
};

struct VrnMdlrModuleStruct {
    char *Title; /* Heap copy, or NULL.              */
    int NumFuncs;
    const char **Icon; /* Not copied.                      */
};

struct VrnMdlrParamValStruct;

struct VrnMdlrFuncDefaultsStruct {
    int FuncId;
    int NumParams;
    VrnMdlrParamValStruct *Vals[VRN_MDLR_MAX_PARAMS];
};

/* The type word the host dispatches on: low word, 0x00F00000 cleared.     */
inline unsigned int VrnMdlrTypeWord(VrnMdlrExprType T)
{
    return (unsigned int)(T & 0xFFFFFFFFu) & ~0x00F00000u;
}

inline unsigned int VrnMdlrTypeExtra(VrnMdlrExprType T)
{
    return (unsigned int)(T >> 32);
}

/* An object parameter (one object, not a list): a type word of the object */
/* bits that is no number, point, vector or text.                          */
inline bool VrnMdlrIsObjectType(unsigned int T)
{
    return (T & VRN_MDLR_LIST_BIT) == 0 && T < 0x1000000 && (T & VRN_MDLR_OBJECT_BITS) != 0 && T != VRN_MDLR_REAL &&
           T != VRN_MDLR_POINT && T != VRN_MDLR_VECTOR && T != VRN_MDLR_PT_OR_VEC && T != VRN_MDLR_TEXT;
}

/* Types whose value is a text: plain text, file, directory and font names. */
inline bool VrnMdlrIsTextType(unsigned int T)
{
    return T == VRN_MDLR_TEXT || T == VRN_MDLR_FILE || T == VRN_MDLR_DIRECTORY || T == VRN_MDLR_FONT;
}

/* Types whose value is one integer. */
inline bool VrnMdlrIsIntType(unsigned int T)
{
    return T == VRN_MDLR_CHOICE || T == VRN_MDLR_INTEGER || T == VRN_MDLR_INTEGER2 || T == VRN_MDLR_ROW_COL ||
           T == VRN_MDLR_ROW_COL_DEPTH || T == VRN_MDLR_END_COND || T == VRN_MDLR_PARAMETRIZATION ||
           T == VRN_MDLR_HIERARCHY_TOOLBAR;
}

/* Types that receive no value and take no item in the parameter string.   */
inline bool VrnMdlrIsDecorType(unsigned int T, unsigned int Extra)
{
    return Extra == 0 && (T == VRN_MDLR_LABEL || T == VRN_MDLR_TITLE || T == VRN_MDLR_BUTTON);
}

#endif /* VRN_MDLR_FUNC_TABLE_H */
