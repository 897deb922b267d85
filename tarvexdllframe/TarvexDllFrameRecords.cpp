/* Function records as the host reads them. */
#include "TarvexDllFrame.h"

// Builds a function's table entry from its texts, callback, flags and parameter list. Parameter 0
// is added here as the text parameter for the name, so the caller's entries start at index 1, the
// index that binding and reading must use.
VrnMdlrFuncTableStruct VrnMdlrDllMakeRecord(const char **Icon, const char *StrId, const char *MenuLabel,
                                            const char *ToolTip, const char *Help, VrnMdlrFuncType Func,
                                            unsigned int Flags, const char *DefaultName,
                                            std::initializer_list<VrnMdlrDllParamDefStruct> Params,
                                            VrnMdlrExprType ResultKind)
{
    VrnMdlrFuncTableStruct R{};
    R.Icon = Icon;
    R.StrId = StrId;
    R.MenuLabel = MenuLabel;
    R.ToolTip = ToolTip;
    R.HelpText = Help;
    R.Func = Func;
    R.Flags = Flags;
    // The 64-bit result kind is split over two int fields, low half first.
    R.Reserved2 = static_cast<int>(ResultKind & 0xFFFFFFFFu);
    R.Reserved3 = static_cast<int>(ResultKind >> 32);
    R.Reserved4 = 2;
    R.ParamTypes[0] = VRN_MDLR_TEXT;
    /* The host replaces a text default by a heap copy of its own.        */
    R.Defaults[0] = const_cast<char *>(DefaultName);
    R.Labels[0] = "Name";
    R.Helps[0] = "Function Name";
    int i = 1;
    for (const VrnMdlrDllParamDefStruct &P : Params) {
        // Entries beyond the table's room are left out. NumParams counts the name too, so three
        // entries give 4.
        if (i >= VRN_MDLR_MAX_PARAMS)
            break;
        R.ParamTypes[i] = P.Type;
        R.Labels[i] = P.Label;
        R.Helps[i] = P.Help;
        i++;
    }
    R.NumParams = i;
    return R;
}
