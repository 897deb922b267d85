/* The log: level colours, sink dispatch, early-error path and console echo. */
#include "VrnDspBsLog.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

namespace {

// Atomic, so other threads may log while the sink is swapped. The swap does not wait for a call
// under way, so a removed sink must outlive it.
std::atomic<VrnDspLogSinkClass *> GlblSink{nullptr};
std::atomic<VrnDspLogEarlyHandlerClass *> GlblEarly{nullptr};
// Besides copying texts to stderr, this turns off the plain stderr fallback, which would print
// them twice.
std::atomic<bool> GlblConsoleEcho{false};

/* The last text TarvexLogPutStr echoed; the printf family never reads it. */
std::mutex GlblEchoMutex;
bool GlblHaveLastEcho = false;
std::string GlblLastEcho;

/* A repeat is judged by the text as written: a status line gets its line */
/* end here, so it repeats the same line just printed to another pane.     */
void EchoPutStr(const char *Str, int Level)
{
    // A status text "Ready" becomes "Ready\n" and is dropped if an information line "Ready\n" was
    // the last one echoed here.
    std::string Text = Str;
    if (Level == VRN_DSP_LOG_STATUS)
        Text.push_back('\n');
    // The lock spans test, write and store, so two threads with the same text cannot both pass the
    // test.
    std::lock_guard<std::mutex> Lock(GlblEchoMutex);
    if (GlblHaveLastEcho && GlblLastEcho == Text)
        return;
    std::fputs(Text.c_str(), stderr);
    std::fflush(stderr);
    GlblLastEcho = std::move(Text);
    GlblHaveLastEcho = true;
}

// Shares the mutex so that its text does not mix with EchoPutStr's, but leaves GlblLastEcho alone:
// EchoPutStr still drops a repeat of its own last text after a printf line in between.
void EchoPrintf(const char *Str)
{
    std::lock_guard<std::mutex> Lock(GlblEchoMutex);
    std::fputs(Str, stderr);
    std::fflush(stderr);
}

std::string FormatV(const char *Fmt, va_list Args)
{
    // vsnprintf uses up the va_list it is given, so the measuring pass works on a copy and the
    // writing pass on Args.
    va_list Copy;
    va_copy(Copy, Args);
    int Len = std::vsnprintf(nullptr, 0, Fmt, Copy);
    va_end(Copy);
    if (Len <= 0)
        return std::string();
    // One byte more than the text, for the terminator: "abc" needs 4 bytes and is cut back to 3
    // below.
    std::string Buf(static_cast<std::size_t>(Len) + 1, '\0');
    std::vsnprintf(Buf.data(), Buf.size(), Fmt, Args);
    Buf.resize(static_cast<std::size_t>(Len));
    return Buf;
}

// One route takes the text: the sink, else the early handler, else stderr when echo is off. Func
// is the log function's own name, passed by the macro below.
void PrintfAtLevel(int Level, const char *Func, const char *Fmt, va_list Args)
{
    std::string Text = FormatV(Fmt, Args);
    if (VrnDspLogSinkClass *Sink = GlblSink.load())
        Sink->AppendOutputText(Text.c_str(), TarvexLogLevelColour(Level), Level);
    else if (VrnDspLogEarlyHandlerClass *Early = GlblEarly.load())
        Early->ToolkitErrorLog(Text.c_str(), __FILE__, __LINE__, Func);
    else if (!GlblConsoleEcho.load())
        std::fprintf(stderr, "%s", Text.c_str());
    if (GlblConsoleEcho.load())
        EchoPrintf(Text.c_str());
}

} // namespace

VrnDspLogColourStruct TarvexLogLevelColour(int Level)
{
    static const VrnDspLogColourStruct Info = {0, 80, 0, true}, Warn = {0, 0, 120, true}, Err = {192, 0, 0, true},
                                       Unset = {0, 0, 0, false};

    switch (Level) {
    case VRN_DSP_LOG_INFO:
    case VRN_DSP_LOG_INTERP_INFO: return Info;
    case VRN_DSP_LOG_WARN:
    case VRN_DSP_LOG_INTERP_WARN:
    case VRN_DSP_LOG_STATUS: return Warn;
    case VRN_DSP_LOG_ERR:
    case VRN_DSP_LOG_INTERP_ERR: return Err;
    default: return Unset;
    }
}

VrnDspLogSinkClass *TarvexLogSetSink(VrnDspLogSinkClass *Sink)
{
    return GlblSink.exchange(Sink);
}

VrnDspLogEarlyHandlerClass *TarvexLogSetEarlyHandler(VrnDspLogEarlyHandlerClass *Handler)
{
    return GlblEarly.exchange(Handler);
}

void TarvexLogSetConsoleEcho(bool On)
{
    GlblConsoleEcho = On;
}

bool TarvexLogConsoleEcho()
{
    return GlblConsoleEcho.load();
}

void TarvexLogPutStr(const char *Str, int Level)
{
    // Dropped here so that neither the sink nor FatalBox gets a null or empty text from this
    // function.
    if (Str == nullptr || *Str == 0)
        return;
    if (VrnDspLogSinkClass *Sink = GlblSink.load())
        Sink->AppendOutputText(Str, TarvexLogLevelColour(Level), Level);
    else if (VrnDspLogEarlyHandlerClass *Early = GlblEarly.load())
        Early->FatalBox(Str);
    else if (!GlblConsoleEcho.load())
        std::fprintf(stderr, "Tarvex Fatal Error: %s", Str);
    if (GlblConsoleEcho.load())
        EchoPutStr(Str, Level);
}

void TarvexLogInterpPutStr(const char *Str)
{
    TarvexLogPutStr(Str, VRN_DSP_LOG_INTERP_INFO);
}

void TarvexLogPrintLine(const char *Str)
{
    TarvexLogPutStr(Str, VRN_DSP_LOG_INFO);
}

void TarvexLogFuncPutStr(const char *MenuLabel, const char *Text, int Level)
{
    // Tested before the prefix is added, which would make an empty text look non-empty to
    // TarvexLogPutStr.
    if (Text == nullptr || *Text == 0)
        return;
    std::string Line = std::string("[") + (MenuLabel ? MenuLabel : "") + "]: " + Text;
    TarvexLogPutStr(Line.c_str(), Level);
}

// A variadic function cannot pass its arguments on directly, so each one opens a va_list for
// PrintfAtLevel; #Name turns the function's name into the Func text.
#define TARVEX_LOG_PRINTF(Name, Level)                                                                                 \
    void Name(const char *Fmt, ...)                                                                                    \
    {                                                                                                                  \
        va_list Args;                                                                                                  \
        va_start(Args, Fmt);                                                                                           \
        PrintfAtLevel(Level, #Name, Fmt, Args);                                                                        \
        va_end(Args);                                                                                                  \
    }

TARVEX_LOG_PRINTF(TarvexLogInfoPrintf, VRN_DSP_LOG_INFO)
TARVEX_LOG_PRINTF(TarvexLogWarnPrintf, VRN_DSP_LOG_WARN)
TARVEX_LOG_PRINTF(TarvexLogErrPrintf, VRN_DSP_LOG_ERR)
TARVEX_LOG_PRINTF(TarvexLogInterpInfoPrintf, VRN_DSP_LOG_INTERP_INFO)
TARVEX_LOG_PRINTF(TarvexLogInterpWarnPrintf, VRN_DSP_LOG_INTERP_WARN)
TARVEX_LOG_PRINTF(TarvexLogInterpErrPrintf, VRN_DSP_LOG_INTERP_ERR)

#undef TARVEX_LOG_PRINTF

bool TarvexLogStatusIsRepeat(const char *PaneText, const char *Text)
{
    std::string Pane(PaneText ? PaneText : "");
    std::string Last;
    std::size_t End = Pane.rfind('\n');
    if (End != std::string::npos) {
        // For "a\nbusy\n" End is 6, the newline before it is at 1, and Last is "busy". With a
        // single newline at position 0, Start becomes 0 and Last is empty.
        std::size_t Start = Pane.rfind('\n', End == 0 ? 0 : End - 1);
        Start = (Start == std::string::npos || Start >= End) ? 0 : Start + 1;
        Last = Pane.substr(Start, End - Start);
    }
    // A prefix is enough: Text "bus" repeats the line "busy". An empty Text counts as a repeat,
    // and Text must not be null.
    return Last.compare(0, std::strlen(Text), Text) == 0 && Last.size() >= std::strlen(Text);
}

void VrnDspConsoleCapture()
{
    // setvbuf must come before other operations on a stream, so this function belongs ahead of
    // other output. Unbuffered streams also keep the two halves of the notice in order.
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    std::setvbuf(stderr, nullptr, _IONBF, 0);
    std::fputs("Capturing Stderr", stderr);
    std::fputs(" and Stdout in Tarvex...\n", stdout);
}
