#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "vorn/vrn_base.h"

namespace {
std::string GlblSeen;
void Capture(const char *Msg) { GlblSeen += Msg; }
}

TEST(VornMessages, HooksReceiveFormattedTextAndRestore)
{
    struct { VornPrintFuncType (*Set)(VornPrintFuncType); void (*Printf)(const char *, ...); } Cases[] = {
        {VornSetInfoMsgFunc, VornInformationMsgPrintf},
        {VornSetWarningMsgFunc, VornWarningMsgPrintf},
        {VornSetFatalErrorFunc, VornFatalErrorPrintf},
    };
    for (auto &c : Cases) {
        GlblSeen.clear();
        VornPrintFuncType Old = c.Set(Capture);
        c.Printf("%s %d\n", "value", 42);
        EXPECT_EQ(GlblSeen, "value 42\n");
        EXPECT_EQ(c.Set(Old), &Capture);
    }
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
