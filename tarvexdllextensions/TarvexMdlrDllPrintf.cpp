/* The printf family: formatted in the library, any length, then forwarded. */
#include "TarvexMdlrDll.h"
#include "TarvexMdlrDllForward.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "vorn/vrn_base.h"

namespace {

// Turns a format and its arguments into a string of whatever length is needed and passes it to the
// host as finished text, so no variable arguments cross that boundary. Each export formats through
// this function, then looks up its slot and drops the text when there is no host function. A NULL
// format or a formatting error gives an empty string, which is still forwarded.
std::string Format(const char *Fmt, va_list Args)
{
    if (Fmt == nullptr)
        return std::string();
    va_list Count;
    // Measuring uses up an argument list, so it runs on a copy and leaves Args for the real pass.
    va_copy(Count, Args);
    int n = std::vsnprintf(nullptr, 0, Fmt, Count);
    va_end(Count);
    if (n <= 0)
        return std::string();
    // The count excludes the terminator that vsnprintf writes: "%d items" with 12 gives n = 8, a
    // buffer of 9 and a final length of 8.
    std::string Out((size_t)n + 1, '\0');
    std::vsnprintf(Out.data(), Out.size(), Fmt, Args);
    Out.resize((size_t)n);
    return Out;
}

typedef void LevelTextOp(VrnMdlrFuncInfoClass *, int, const char *);

} // namespace

void TarvexMdlrDllPrintf(VrnMdlrFuncInfoClass *FI, int Level, const char *Fmt, ...)
{
    va_list Args;
    va_start(Args, Fmt);
    std::string Text = Format(Fmt, Args);
    va_end(Args);
    if (auto *F = TarvexMdlrDllSlot<LevelTextOp>(1, __LINE__))
        F(FI, Level, Text.c_str());
}

void TarvexMdlrDllStatusPrintf(VrnMdlrFuncInfoClass *FI, int Level, const char *Fmt, ...)
{
    // Tested before va_start, so this early return needs no va_end.
    if (Fmt != nullptr && std::strchr(Fmt, '\n') != nullptr) {
        VornFatalErrorPrintf("tarvexdllextensions:%d: strchr(Format, '\\n') == NULL", __LINE__);
        return;
    }
    va_list Args;
    va_start(Args, Fmt);
    std::string Text = Format(Fmt, Args);
    va_end(Args);
    if (auto *F = TarvexMdlrDllSlot<LevelTextOp>(2, __LINE__))
        F(FI, Level, Text.c_str());
}

void TarvexMdlrDllSIPrintf(VrnMdlrFuncInfoClass *FI, const char *Fmt, ...)
{
    va_list Args;
    va_start(Args, Fmt);
    std::string Text = Format(Fmt, Args);
    va_end(Args);
    // This slot takes no level, hence its own signature instead of LevelTextOp.
    if (auto *F = TarvexMdlrDllSlot<void(VrnMdlrFuncInfoClass *, const char *)>(3, __LINE__))
        F(FI, Text.c_str());
}

void TarvexMdlrDllInterpPrintf(VrnMdlrFuncInfoClass *FI, int Type, const char *Fmt, ...)
{
    va_list Args;
    va_start(Args, Fmt);
    std::string Text = Format(Fmt, Args);
    va_end(Args);
    if (auto *F = TarvexMdlrDllSlot<LevelTextOp>(4, __LINE__))
        F(FI, Type, Text.c_str());
}
