/* Table operations 0 to 8: registration, messages and reported values. */
#include "VrnMdlrCoreOps.h"

#include <cstdio>
#include <string>

#include "VrnDspBsLog.h"
#include "VrnDspSceneHost.h"
#include "VrnMdlr.h"

namespace {

/* "[<menu label>]: <text>" for a registered calling function, else the text. */
std::string FuncLine(VrnMdlrFuncInfoClass *FI, const char *Text)
{
    VrnMdlrFuncTableStruct *F = FI != nullptr ? VrnMdlrClass::FindFuncById(FI->FuncId) : nullptr;
    std::string Line = Text != nullptr ? Text : "";
    if (F != nullptr)
        Line = std::string("[") + (F->MenuLabel ? F->MenuLabel : "") + "]: " + Line;
    return Line;
}

std::string Fmt(const char *Format, double Value)
{
    char Buf[64];
    std::snprintf(Buf, sizeof Buf, Format, Value);
    return Buf;
}

/* A report "<name><values>" in status field 0 and the status pane; the  */
/* name is text, never a format.                                         */
template <typename... Values> void Report(const char *Name, const char *Format, Values... Vals)
{
    char Buf[256];
    std::snprintf(Buf, sizeof Buf, Format, Vals...);
    VrnDspGetSceneHost()->StatusPrint((std::string(Name != nullptr ? Name : "") + Buf).c_str(), 0);
}

} // namespace

namespace VrnMdlrCore {

bool Register(VrnMdlrFuncTableStruct *FuncTable, int NumFuncs, const char *GroupTitle, const char **GroupIcon,
              int ApiVersion)
{
    return VrnMdlrClass::Register(FuncTable, NumFuncs, GroupTitle, GroupIcon, ApiVersion);
}

void PrintLine(VrnMdlrFuncInfoClass *FI, int Level, const char *Text)
{
    TarvexLogPutStr(FuncLine(FI, Text).c_str(), Level < 0 || Level > 6 ? 0 : Level);
}

/* With a registered calling function every byte below 32 read as signed */
/* (control characters, and with them every byte from 128 up) becomes a   */
/* blank; the status bar shows the line in its field.                     */
void StatusPrintf(VrnMdlrFuncInfoClass *FI, int Field, const char *Text)
{
    std::string Line = FuncLine(FI, Text);
    if (FI != nullptr && VrnMdlrClass::FindFuncById(FI->FuncId) != nullptr)
        for (char &c : Line)
            if ((signed char)c < 32 && c != '\0')
                c = ' ';
    VrnDspGetSceneHost()->StatusPrint(Line.c_str(), Field);
}

void SIPrintf(VrnMdlrFuncInfoClass *FI, const char *Text)
{
    VrnMdlrClass::SIPrintf(FI, Text);
}

void InterpPrintf(VrnMdlrFuncInfoClass *, int Type, const char *Text)
{
    TarvexLogPutStr(Text != nullptr ? Text : "", Type == 4   ? VRN_DSP_LOG_INTERP_WARN
                                                 : Type == 5 ? VRN_DSP_LOG_INTERP_ERR
                                                             : VRN_DSP_LOG_INTERP_INFO);
}

void ReportNumericRetValue(VrnMdlrFuncInfoClass *, const char *Name, double Value)
{
    Report(Name, ": %f.", Value);
}

void ReportVectorRetValue(VrnMdlrFuncInfoClass *, const char *Name, const double *Vec)
{
    if (Vec != nullptr)
        Report(Name, ": [%f  %f  %f].", Vec[0], Vec[1], Vec[2]);
}

/* " [" (a rational type: " [" and its weight), then coordinates 1 to      */
/* (type - 1100) / 2 + 1, each after a blank, then "].", behind the name.  */
void ReportCtlptRetValue(VrnMdlrFuncInfoClass *, const char *Name, int PointType, const double *Coords)
{
    int n = (PointType - 1100) / 2 + 1;
    if (Coords == nullptr || PointType < 1100 || n > 18) {
        TarvexLogErrPrintf("%s: invalid control point type %d.\n", Name ? Name : "", PointType);
        return;
    }
    std::string Text = std::string(Name != nullptr ? Name : "") + (PointType & 1 ? Fmt(" [%f", Coords[0]) : " [");
    for (int i = 1; i <= n; i++)
        Text += Fmt(" %f", Coords[i]);
    VrnDspGetSceneHost()->StatusPrint((Text + "].").c_str(), 0);
}

} // namespace VrnMdlrCore
