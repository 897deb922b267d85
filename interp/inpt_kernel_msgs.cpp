/* The handlers the program installs into the kernel: library fatal errors,
 * information, warnings and fatal messages, all shown in the status bar
 * without control characters, errors and warnings also beside the running
 * statement in the interpreter's output; and the interpreter's non-fatal
 * error hook. */
#include <string>

#include "vorn/lib_errors.h"

#include "inpt_prsr.h"
#include "TarvexInterp.h"
#include "TarvexInterpHost.h"

namespace {

template <const char *(*Describe)(int)> void LibFatal(const char *Prefix, int ErrCode)
{
    TarvexKernelErrorMsg((std::string(Prefix) + Describe(ErrCode) + "\n").c_str());
}

#define VRN_LIB_FATAL_HANDLER(Lib, Prefix)                                                                             \
    void Lib##FatalHandler(int ErrCode)                                                                                \
    {                                                                                                                  \
        LibFatal<Lib##DescribeError>(Prefix, ErrCode);                                                                 \
    }

VRN_LIB_FATAL_HANDLER(IP, "PRSR_LIB fatal error: ")
VRN_LIB_FATAL_HANDLER(Geom, "GEOM_LIB fatal error: ")
VRN_LIB_FATAL_HANDLER(Cagd, "CAGD_LIB fatal error: ")
VRN_LIB_FATAL_HANDLER(Symb, "SYMB_LIB fatal error: ")
VRN_LIB_FATAL_HANDLER(Trim, "TRIM_LIB fatal error: ")
VRN_LIB_FATAL_HANDLER(Triv, "TRIV_LIB fatal error: ")
VRN_LIB_FATAL_HANDLER(Trng, "TRNG_LIB fatal error: ")
VRN_LIB_FATAL_HANDLER(User, "USER_LIB fatal error: ")
VRN_LIB_FATAL_HANDLER(Mvar, "MVAR_LIB fatal error: ")
VRN_LIB_FATAL_HANDLER(Mdl, "MDL_LIB fatal error: ")

#undef VRN_LIB_FATAL_HANDLER

void MiscFatalHandler(int ErrCode, const char *ErrStr)
{
    std::string Text = std::string("MISC_LIB fatal error: ") + MiscDescribeError(ErrCode);
    if (ErrStr != nullptr)
        Text += ErrStr;
    TarvexKernelErrorMsg((Text + "\n").c_str());
}

/* A script's user reads the interpreter's output: a statement's own      */
/* errors and warnings belong there too, not only in the status bar.      */
void ShowKernelText(const char *Text, bool BesideStatement)
{
    const std::string Shown = TarvexStripControlChars(Text);
    if (BesideStatement && InptStatementRunning())
        TarvexInterpPutStr(Shown.c_str());
    TarvexInterpHostHooks()->StatusText(Shown.c_str());
}

void Prefixed(const char *Prefix, const char *Text, bool BesideStatement)
{
    ShowKernelText((std::string(Prefix) + (Text != nullptr ? Text : "")).c_str(), BesideStatement);
}

} // namespace

std::string TarvexStripControlChars(const char *Text)
{
    std::string Out;
    for (const char *p = Text; p != nullptr && *p != 0; p++) {
        unsigned char c = static_cast<unsigned char>(*p);
        /* UTF-8 bytes stay: only control characters go. */
        if (c >= 32)
            Out.push_back(*p);
    }
    return Out;
}

void TarvexKernelErrorMsg(const char *Text)
{
    ShowKernelText(Text, true);
}

void TarvexKernelInfoMsg(const char *Text)
{
    Prefixed("Vorn Info: ", Text, false);
}

void TarvexKernelWarningMsg(const char *Text)
{
    Prefixed("Vorn Warning: ", Text, true);
}

void TarvexKernelFatalMsg(const char *Text)
{
    Prefixed("Vorn Fatal Error: ", Text, true);
}

void TarvexInterpNonFatalErrorHook(const char *Msg)
{
    TarvexKernelErrorMsg(Msg);
}

void VrnDspSetKernelErrorHandlers()
{
    IPSetFatalErrorFunc(IPFatalHandler);
    MiscSetFatalErrorFunc(MiscFatalHandler);
    MvarSetFatalErrorFunc(MvarFatalHandler);
    MdlSetFatalErrorFunc(MdlFatalHandler);
    UserSetFatalErrorFunc(UserFatalHandler);
    TrngSetFatalErrorFunc(TrngFatalHandler);
    TrivSetFatalErrorFunc(TrivFatalHandler);
    TrimSetFatalErrorFunc(TrimFatalHandler);
    SymbSetFatalErrorFunc(SymbFatalHandler);
    CagdSetFatalErrorFunc(CagdFatalHandler);
    GeomSetFatalErrorFunc(GeomFatalHandler);
    VornSetInfoMsgFunc(TarvexKernelInfoMsg);
    VornSetWarningMsgFunc(TarvexKernelWarningMsg);
    VornSetFatalErrorFunc(TarvexKernelFatalMsg);
    InptSetNonFatalErrorHook();
}
