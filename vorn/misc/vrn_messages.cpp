/* The kernel's three message hooks. Without a hook installed, information
 * and warnings go to stdout/stderr and fatal errors to stderr; the kernel
 * never exits the process. */
#include <atomic>
#include <cstdio>
#include <string>

#include "vorn/misc_lib.h"
#include "vorn/vrn_base.h"

namespace {

// The default hooks write the text as it stands and add no newline, so a message carries its own,
// as the out-of-memory ones do.
void DefaultInfo(const char *Msg)
{
    std::fputs(Msg, stdout);
}
void DefaultWarning(const char *Msg)
{
    std::fputs(Msg, stderr);
}
void DefaultFatal(const char *Msg)
{
    std::fputs(Msg, stderr);
}

// Atomic, so one thread can swap a hook while another prints. None of the three is ever null,
// since the setters turn null into the default, and the senders call what they load without a
// check.
std::atomic<VornPrintFuncType> GlblInfoFunc{DefaultInfo};
std::atomic<VornPrintFuncType> GlblWarningFunc{DefaultWarning};
std::atomic<VornFatalErrorFuncType> GlblFatalFunc{DefaultFatal};

} // namespace

std::string VornFormatV(const char *Fmt, va_list Args)
{
    // A pass through vsnprintf uses up its argument list, so the measuring pass runs on a copy and
    // leaves Args whole for the writing pass.
    va_list Copy;
    va_copy(Copy, Args);
    int n = std::vsnprintf(nullptr, 0, Fmt, Copy);
    va_end(Copy);
    // A negative length means the formatting failed: the bare format string is returned instead.
    if (n < 0)
        return Fmt;
    std::string s(static_cast<std::size_t>(n), '\0');
    // The extra byte is for the terminator, which lands on the string's own: for "abc", n is 3 and
    // vsnprintf is given 4.
    std::vsnprintf(s.data(), s.size() + 1, Fmt, Args);
    return s;
}

VornPrintFuncType VornSetInfoMsgFunc(VornPrintFuncType Func)
{
    // Returns the hook that was in place, so a caller can restore it later. The first call returns
    // the default, not null.
    return GlblInfoFunc.exchange(Func != nullptr ? Func : DefaultInfo);
}

VornPrintFuncType VornSetWarningMsgFunc(VornPrintFuncType Func)
{
    return GlblWarningFunc.exchange(Func != nullptr ? Func : DefaultWarning);
}

VornFatalErrorFuncType VornSetFatalErrorFunc(VornFatalErrorFuncType Func)
{
    return GlblFatalFunc.exchange(Func != nullptr ? Func : DefaultFatal);
}

void VornInformationMsg(const char *Msg)
{
    GlblInfoFunc.load()(Msg);
}
void VornWarningMsg(const char *Msg)
{
    GlblWarningFunc.load()(Msg);
}
void VornFatalError(const char *Msg)
{
    // If the hook returns, so does this call, and the code after a fatal error runs on: VornMalloc
    // then hands back null.
    GlblFatalFunc.load()(Msg);
}

void VornInformationMsgPrintf(const char *Fmt, ...)
{
    va_list Args;
    va_start(Args, Fmt);
    std::string s = VornFormatV(Fmt, Args);
    va_end(Args);
    // The text dies with this call, so a hook that wants to keep it must copy it.
    VornInformationMsg(s.c_str());
}

void VornWarningMsgPrintf(const char *Fmt, ...)
{
    va_list Args;
    va_start(Args, Fmt);
    std::string s = VornFormatV(Fmt, Args);
    va_end(Args);
    VornWarningMsg(s.c_str());
}

void VornFatalErrorPrintf(const char *Fmt, ...)
{
    va_list Args;
    va_start(Args, Fmt);
    std::string s = VornFormatV(Fmt, Args);
    va_end(Args);
    VornFatalError(s.c_str());
}
