/*****************************************************************************
* The log: every diagnostic and line of text output of the program.          *
*                                                                            *
* Levels: 0-2 general information/warning/error ("General Output"), 3-5 the  *
* same for the interpreter ("Interpreter Output"), 6 status ("Status         *
* Output"). Callers end their texts with "\n" where a line is meant.         *
*                                                                            *
* Output goes to the installed sink (the main window's panes, or a test's    *
* recorder). Without a sink the early-error path applies: TarvexLogPutStr    *
* shows the "Tarvex Fatal Error" box and the printf family goes to the       *
* toolkit's error log; both land on stderr until the program installs its    *
* own early handler. With console echo on, texts are also copied to stderr.  *
*                                                                            *
* Calls from other threads are safe: the sink decides how the text reaches   *
* the GUI thread; the echo state is guarded here.                            *
*****************************************************************************/
#ifndef VRN_DSP_BS_LOG_H
#define VRN_DSP_BS_LOG_H

#include "vorn/vrn_base.h"

enum {
    VRN_DSP_LOG_INFO = 0,
    VRN_DSP_LOG_WARN = 1,
    VRN_DSP_LOG_ERR = 2,
    VRN_DSP_LOG_INTERP_INFO = 3,
    VRN_DSP_LOG_INTERP_WARN = 4,
    VRN_DSP_LOG_INTERP_ERR = 5,
    VRN_DSP_LOG_STATUS = 6
};

/* An RGB colour of the log; IsSet false is the toolkit's default colour.   */
struct VrnDspLogColourStruct {
    unsigned char Red, Green, Blue;
    bool IsSet;
};

/* The colour of a level: information (0, 80, 0), warning (0, 0, 120),      */
/* error (192, 0, 0); levels above 6 (and below 0) get the unset colour.     */
VrnDspLogColourStruct TarvexLogLevelColour(int Level);

/* Receives each finished, non-empty text. The main window's panes and      */
/* tests implement it.                                                       */
class VrnDspLogSinkClass {
public:
    virtual ~VrnDspLogSinkClass() = default;
    virtual void AppendOutputText(const char *Text, const VrnDspLogColourStruct &Colour, int Level) = 0;
};

/* What happens to texts while no sink exists (before the main window).     */
class VrnDspLogEarlyHandlerClass {
public:
    virtual ~VrnDspLogEarlyHandlerClass() = default;
    /* TarvexLogPutStr: the "Tarvex Fatal Error" box; returns when closed.  */
    virtual void FatalBox(const char *Text) = 0;
    /* The printf family: the toolkit's error log, with the call's origin.  */
    virtual void ToolkitErrorLog(const char *Text, const char *File, int Line, const char *Func) = 0;
};

/* Install a sink or handler (NULL removes it); returns the previous one.    */
/* The log does not own them.                                                */
VrnDspLogSinkClass *TarvexLogSetSink(VrnDspLogSinkClass *Sink);
VrnDspLogEarlyHandlerClass *TarvexLogSetEarlyHandler(VrnDspLogEarlyHandlerClass *Handler);

/* Console echo (command-line option m).                                     */
void TarvexLogSetConsoleEcho(bool On);
bool TarvexLogConsoleEcho();

void TarvexLogPutStr(const char *Str, int Level);
void TarvexLogInterpPutStr(const char *Str);
void TarvexLogPrintLine(const char *Str);

/* A line printed for a plug-in's modelling function: "[%s]: %s" with the  */
/* function's menu label first, at Level.                                   */
void TarvexLogFuncPutStr(const char *MenuLabel, const char *Text, int Level);

void TarvexLogInfoPrintf(const char *Fmt, ...) VRN_PRINTF_FMT(1, 2);
void TarvexLogWarnPrintf(const char *Fmt, ...) VRN_PRINTF_FMT(1, 2);
void TarvexLogErrPrintf(const char *Fmt, ...) VRN_PRINTF_FMT(1, 2);
void TarvexLogInterpInfoPrintf(const char *Fmt, ...) VRN_PRINTF_FMT(1, 2);
void TarvexLogInterpWarnPrintf(const char *Fmt, ...) VRN_PRINTF_FMT(1, 2);
void TarvexLogInterpErrPrintf(const char *Fmt, ...) VRN_PRINTF_FMT(1, 2);

/* The status pane's repeat rule: true when the pane's last line (the line */
/* before its final empty one; empty while it holds a single line) begins  */
/* with the whole of Text, so Text is dropped.                              */
bool TarvexLogStatusIsRepeat(const char *PaneText, const char *Text);

/* Opens the console for echo. The process's stderr already is one here:   */
/* this writes the capture notice and makes stderr and stdout unbuffered.    */
void VrnDspConsoleCapture();

#endif /* VRN_DSP_BS_LOG_H */
