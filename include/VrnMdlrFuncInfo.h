/*****************************************************************************
* The invocation context handed to a modelling function's callback, the     *
* plug-in's local data base class and the stored parameter value record.    *
* Members keep the order plug-ins were built against.                       *
*****************************************************************************/
#ifndef VRN_MDLR_FUNC_INFO_H
#define VRN_MDLR_FUNC_INFO_H

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "vorn/vrn_base.h"

#include "VrnMdlrFuncTable.h"

struct IPObjectStruct;
class VrnDspPanelMdlrFuncClass;
class TarvexMdlrDllListValsClass;
struct VrnDspColorMapStruct;

/* Receiving variables with local data: texts are the first member of their */
/* record, a file's name its second, a check list's entries its second.    */
struct VrnMdlrFileParamStruct {
    char *Filter;
    char *FileName;
};

struct VrnMdlrCheckListParamStruct {
    int NumEntries;
    char *Entries; /* "a:1;b:0;c:1".                   */
};

/* A choice's or hierarchy selector's receiving variable with local data:   */
/* the option text, a heap copy of the chosen entry's name (replaced on    */
/* each read), the directory of entry icons, the chosen index, and whether */
/* writing it rebuilds the entries from the option text.                    */
struct VrnMdlrChoiceParamStruct {
    char *Options;
    char *Selected;
    char *Extra;
    int Index;
    bool Rebuild;
};

/* What writing a choice or selector takes without local data: an index  */
/* to choose, or 0x7FFFFFFF to rebuild the entries from Options.           */
struct VrnMdlrChoiceSetStruct {
    int Index;
    const char *Options;
    const char *IconDir;
};

/* An object parameter's receiving variable: the name decoded, the object.  */
struct VrnMdlrObjNameStruct {
    char *Name;
    IPObjectStruct *Obj;
};

struct VrnMdlrParamValStruct {
    int Type; /* Type word (0x00F00000 cleared).  */
    int Extra; /* High word; 1024: type not given. */
    unsigned char Flag;
    double Real; /* Reals and animation controls.    */
    double Vec[3]; /* Points and vectors.              */
    int Int; /* Choices and integer kinds.       */
    unsigned char Bool; /* Check box.                       */
    char *Text; /* Texts, files, fonts, obj names.  */
    unsigned char *States; /* Check list, ended by 255.        */
    TarvexMdlrDllListValsClass *List; /* List types (bit 0x80000).        */
    wchar_t *WText; /* Wide text (new[]).               */
    VrnDspColorMapStruct *ClrMap; /* Colour map.                      */
};

/* Plug-ins derive their functions' local data from this class, so it is   */
/* defined here in full.                                                   */
class VrnMdlrLclDataClass {
public:
    explicit VrnMdlrLclDataClass(const char *DefaultName = nullptr)
        : FuncName(DefaultName != nullptr ? strdup(DefaultName) : nullptr), HasFuncName(DefaultName != nullptr),
          Params()
    {
        if (HasFuncName)
            Params[0] = &FuncName;
    }
    virtual ~VrnMdlrLclDataClass() { std::free(FuncName); }
    /* Only with a default name; without one the call is a fault.        */
    void SetFuncName(const char *Name)
    {
        if (!HasFuncName) {
            VornFatalError("HasFuncName");
            return;
        }
        std::free(FuncName);
        FuncName = strdup(Name != nullptr ? Name : "");
    }

    char *FuncName;
    bool HasFuncName;
    void *Params[VRN_MDLR_MAX_PARAMS];
};

#define VRN_MDLR_LCL_DATA_QUERY ((VrnMdlrLclDataClass *)(std::intptr_t)0xFFFFFF1)

class VrnMdlrFuncInfoClass {
public:
    VrnMdlrFuncInfoClass(int FuncId, const char *CmdText);
    ~VrnMdlrFuncInfoClass();
    VrnMdlrFuncInfoClass(const VrnMdlrFuncInfoClass &) = delete;
    VrnMdlrFuncInfoClass &operator=(const VrnMdlrFuncInfoClass &) = delete;

    /* Option states from the record's flag pairs: without Panel a state    */
    /* is 2 when the pair's initially-on bit is set; with one, a present    */
    /* option keeps the setting its panel stored.                           */
    void InitFlags(unsigned int Flags, VrnDspPanelMdlrFuncClass *Panel);

    /* Stores the local data (marking it set); the query value only reads.  */
    VrnMdlrLclDataClass *LclData(VrnMdlrLclDataClass *Data)
    {
        if (Data != VRN_MDLR_LCL_DATA_QUERY) {
            LocalData = Data;
            LocalDataSet = 1;
        }
        return LocalData;
    }

    int CBFunc; /* Event code 0 to 8.               */
    int FuncId;
    int IntermediateWidgetMinor;
    int IntermediateWidgetMajor;
    /* What a list parameter's grid did to cause the call (its change     */
    /* code: 15 an Alt-click on a row); 0 after the call.                  */
    int IntermediateWidgetAction;
    int Reserved1;
    int DependencyLevel;
    int UpdateValue;
    unsigned char HideFlag;
    int NegateState;
    int UpdateState;
    int HideParamsState;
    int WXYZState;
    unsigned char PtSizeFlag;
    unsigned char EditFlag;
    unsigned char QuickApply;
    double RelPtSize;
    int Reserved2;
    VrnDspPanelMdlrFuncClass *Panel;
    char *CmdText;
    int Reserved3;
    VrnMdlrParamValStruct *ParamVals[VRN_MDLR_MAX_PARAMS];
    int Reserved4;
    std::intptr_t PendingTrigger;
    char *ResultName;
    IPObjectStruct **ArgObjs;
    int NumArgObjs;
    int MaxArgObjs;
    unsigned char UndoFlag;
    void *MouseHandler;
    void *KeyHandler;
    void *GenericHandler;
    unsigned char KeepGenericHandler;
    VrnMdlrLclDataClass *LocalData;
    unsigned char LocalDataSet;
    /* Colours of the function's temporary objects: 1 to 3 the highlight  */
    /* colours High1 to High3, 4 the caller's colour index, any other the */
    /* object's own colour (High1 without one). 0 at construction.        */
    int ColourMode;
};

#endif /* VRN_MDLR_FUNC_INFO_H */
