/* Table operations 0 to 8: registration, messages and reported values. */
#include "VrnMdlrCoreOps.h"

#include <cstdio>
#include <string>

#include "VrnDspBsLog.h"
#include "VrnMdlr.h"

namespace {

/* "[<menu label>]: <text>" for a registered calling function, else the text. */
std::string FuncLine(VrnMdlrFuncInfoClass *FI, const char *Text)
{
    VrnMdlrFuncTableStruct *F = FI != nullptr ? VrnMdlrClass::FindFuncById(FI -> FuncId)
                                              : nullptr;
    std::string Line = Text != nullptr ? Text : "";
    if (F != nullptr)
        Line = std::string("[") + (F -> MenuLabel ? F -> MenuLabel : "") + "]: " + Line;
    return Line;
}

} // namespace

namespace VrnMdlrCore {

bool Register(VrnMdlrFuncTableStruct *FuncTable, int NumFuncs, const char *GroupTitle,
              const char **GroupIcon, int ApiVersion)
{
    return VrnMdlrClass::Register(FuncTable, NumFuncs, GroupTitle, GroupIcon, ApiVersion);
}

void PrintLine(VrnMdlrFuncInfoClass *FI, int Level, const char *Text)
{
    TarvexLogPutStr(FuncLine(FI, Text).c_str(), Level < 0 || Level > 6 ? 0 : Level);
}

void StatusPrintf(VrnMdlrFuncInfoClass *FI, int, const char *Text)
{
    std::string Line = FuncLine(FI, Text);
    if (FI != nullptr && VrnMdlrClass::FindFuncById(FI -> FuncId) != nullptr)
        for (char &c : Line)
            if ((signed char) c < 32 && c != '\0')
                c = ' ';
    TarvexLogPutStr(Line.c_str(), VRN_DSP_LOG_STATUS);
}

void SIPrintf(VrnMdlrFuncInfoClass *FI, const char *Text)
{
    VrnMdlrClass::SIPrintf(FI, Text);
}

void InterpPrintf(VrnMdlrFuncInfoClass *, int Type, const char *Text)
{
    TarvexLogPutStr(Text != nullptr ? Text : "",
                    Type == 4 ? VRN_DSP_LOG_INTERP_WARN :
                    Type == 5 ? VRN_DSP_LOG_INTERP_ERR : VRN_DSP_LOG_INTERP_INFO);
}

void ReportNumericRetValue(VrnMdlrFuncInfoClass *, const char *Name, double Value)
{
    TarvexLogInfoPrintf("%s: %f.", Name != nullptr ? Name : "", Value);
}

void ReportVectorRetValue(VrnMdlrFuncInfoClass *, const char *Name, const double *Vec)
{
    if (Vec == nullptr)
        return;
    TarvexLogInfoPrintf("%s: [%f  %f  %f].", Name != nullptr ? Name : "", Vec[0], Vec[1],
                        Vec[2]);
}

/* A point type p holds n = (p - 1100) / 2 + 1 coordinates, rational when  */
/* odd (then coordinate 0, the weight, comes first).                       */
void ReportCtlptRetValue(VrnMdlrFuncInfoClass *, const char *Name, int PointType,
                         const double *Coords)
{
    int n = (PointType - 1100) / 2 + 1;
    if (Coords == nullptr || PointType < 1100 || n > 18) {
        TarvexLogErrPrintf("%s: invalid control point type %d.\n", Name ? Name : "",
                           PointType);
        return;
    }
    bool Rational = (PointType & 1) != 0;
    std::string Text = std::string(Name != nullptr ? Name : "") + ": [";
    char Buf[64];
    for (int i = Rational ? 0 : 1; i <= n; i++) {
        std::snprintf(Buf, sizeof Buf, "%s%f", Text.back() == '[' ? "" : "  ", Coords[i]);
        Text += Buf;
    }
    TarvexLogInfoPrintf("%s].", Text.c_str());
}

} // namespace VrnMdlrCore
