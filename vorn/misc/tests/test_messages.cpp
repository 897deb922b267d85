/*
 * Checks the message hooks, the printf-style formatter and the C-string allocation helpers. The
 * hook test routes each message kind into one shared string, which has to be cleared before every
 * case because the capture function appends.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "vorn/misc_lib.h"
#include "vorn/vrn_base.h"

namespace {
std::string GlblSeen;
void Capture(const char *Msg)
{
    GlblSeen += Msg;
}
} // namespace

TEST(VornMessages, HooksReceiveFormattedTextAndRestore)
{
    struct {
        VornPrintFuncType (*Set)(VornPrintFuncType);
        void (*Printf)(const char *, ...);
    } Cases[] = {
        {VornSetInfoMsgFunc, VornInformationMsgPrintf},
        {VornSetWarningMsgFunc, VornWarningMsgPrintf},
        {VornSetFatalErrorFunc, VornFatalErrorPrintf},
    };
    for (auto &c : Cases) {
        GlblSeen.clear();
        VornPrintFuncType Old = c.Set(Capture);
        c.Printf("%s %d\n", "value", 42);
        EXPECT_EQ(GlblSeen, "value 42\n");
        // Restoring the old hook must return Capture, which shows that the setter hands back what
        // it replaces.
        EXPECT_EQ(c.Set(Old), &Capture);
    }
}

namespace {
std::string Format(const char *Fmt, ...)
{
    va_list Args;
    va_start(Args, Fmt);
    std::string s = VornFormatV(Fmt, Args);
    va_end(Args);
    return s;
}
} // namespace

TEST(VornMessages, FormatVRendersAnyLength)
{
    std::string Long(5000, 'x');
    // The result has 5005 characters, so a formatter limited to a smaller fixed buffer would fail
    // here.
    std::string s = Format("<%s|%d>", Long.c_str(), -7);
    EXPECT_EQ(s, "<" + Long + "|-7>");
    EXPECT_EQ(Format("%s", ""), "");
    // Width 5 pads "3.14" with one leading space, and the doubled percent sign yields a single
    // one.
    EXPECT_EQ(Format("%5.2f%%", 3.14159), " 3.14%");
}

TEST(VornMemory, StrdupCopiesAndNullPassesThrough)
{
    char *s = VornStrdup("abc");
    ASSERT_NE(s, nullptr);
    EXPECT_STREQ(s, "abc");
    VornFree(s);
    EXPECT_EQ(VornStrdup(nullptr), nullptr);
    void *p = VornMalloc(0);
    EXPECT_NE(p, nullptr);
    VornFree(p);
}
