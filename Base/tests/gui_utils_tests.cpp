/*
 * Checks the small GUI helpers: rounding to a step, type numbers turned into mask bits, file names
 * cut out of a list, copies between UTF-8 and wide strings, and the help palette. The string
 * helpers return arrays made with new[], so each test frees them with delete[], either itself or
 * through Take. A null result is the expected answer for text that is empty or not valid UTF-8.
 * The palette test has to call the init function before it reads the shared table.
 */
#include "VrnDspGuiUtils.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <string>

namespace {

// Turns an owned result into a std::string and frees it, so it can be used inside an expectation
// without a leak. Null becomes a visible marker that differs from an empty name.
std::string Take(char *S)
{
    std::string R = S ? S : "<null>";
    delete[] S;
    return R;
}

} // namespace

TEST(GuiUtils, RoundToStepRoundsHalvesAwayFromZero)
{
    // 7 / 2 is 3.5 steps, which goes to 4 steps and gives 8, while 6.9 / 2 is 3.45 and gives 6.
    // The last case expects a huge value to stop at the largest 32-bit int.
    struct Case {
        double Value, Step, Want;
    } Cases[] = {
        {0.25, 0.5, 0.5}, {-0.25, 0.5, -0.5}, {0, 0.5, 0}, {0.74, 0.5, 0.5},         {0.76, 0.5, 1.0},
        {7, 2, 8},        {-7, 2, -8},        {6.9, 2, 6}, {1e300, 1, 2147483647.0},
    };
    for (const Case &C : Cases)
        EXPECT_DOUBLE_EQ(VrnDspRoundToStep(C.Value, C.Step), C.Want) << C.Value << " / " << C.Step;
}

TEST(GuiUtils, TypeBits)
{
    // Index i from 1 to 18 gives bit i - 1, so 18 gives 1 << 17 = 0x20000; the indices just
    // outside that range give no bit.
    EXPECT_EQ(VrnDspIndexToBit(0), 0u);
    EXPECT_EQ(VrnDspIndexToBit(19), 0u);
    EXPECT_EQ(VrnDspIndexToBit(1), 1u);
    EXPECT_EQ(VrnDspIndexToBit(18), 0x20000u);
    // Unlike an index, a type outside 1 to 18 still gets a bit, the same one as type 2.
    struct Case {
        int Type;
        unsigned Bit;
    } Cases[] = {
        {0, 2}, {2, 2}, {19, 2}, {-1, 2}, {1, 1}, {3, 4}, {7, 64}, {10, 512}, {15, 0x4000}, {18, 0x20000},
    };
    for (const Case &C : Cases)
        EXPECT_EQ(VrnDspObjTypeToMask(C.Type), C.Bit) << C.Type;
}

TEST(GuiUtils, NthListFileNameTakesTheEntryWithoutItsDirectory)
{
    const char *List = "C:\\dir\\sub\\first.ttd;second.vrn";
    EXPECT_EQ(Take(VrnDspNthListFileName(List, 0)), "first.ttd");
    EXPECT_EQ(Take(VrnDspNthListFileName(List, 1)), "second.vrn");
    // An index past the end yields the last entry, not null.
    EXPECT_EQ(Take(VrnDspNthListFileName(List, 5)), "second.vrn");
    EXPECT_EQ(Take(VrnDspNthListFileName("/a/b/c.vtd", 0)), "c.vtd");
    EXPECT_EQ(Take(VrnDspNthListFileName(nullptr, 0)), "<null>");
}

TEST(GuiUtils, WideAndNarrowCopiesKeepUtf8WholeInAnyLocale)
{
    const wchar_t *Wide = L"Gr\u00fc\u00dfe \u4e16\u754c";
    char *Narrow = VrnDspWideToNarrowDup(Wide);
    ASSERT_NE(Narrow, nullptr);
    EXPECT_STREQ(Narrow, "Gr\xc3\xbc\xc3\x9f"
                         "e \xe4\xb8\x96\xe7\x95\x8c");
    wchar_t *Back = VrnDspNarrowToWideDup(Narrow);
    ASSERT_NE(Back, nullptr);
    EXPECT_EQ(std::wcscmp(Back, Wide), 0);
    delete[] Narrow;
    delete[] Back;
    EXPECT_EQ(VrnDspWideToNarrowDup(L""), nullptr);
    EXPECT_EQ(VrnDspNarrowToWideDup("\xff\xfe"), nullptr);
    /* Overlong and cut-off sequences are no text either. */
    EXPECT_EQ(VrnDspNarrowToWideDup("\xc0\xaf"), nullptr);
    EXPECT_EQ(VrnDspNarrowToWideDup("a\xe4\xb8"), nullptr);
    // One array element holds the whole code point, which needs a 32-bit wchar_t; the UTF-8 form
    // takes four bytes.
    const wchar_t Astral[] = {0x1F600, 0};
    char *Four = VrnDspWideToNarrowDup(Astral);
    EXPECT_STREQ(Four, "\xf0\x9f\x98\x80");
    delete[] Four;
}

TEST(GuiUtils, ReplaceStrOwnsItsCopy)
{
    char *Field = nullptr;
    char Src[] = "abc";
    EXPECT_STREQ(VrnDspReplaceStr(&Field, Src), "abc");
    // Changing the source after the call proves that Field holds a copy and not the caller's
    // pointer.
    Src[0] = 'x';
    EXPECT_STREQ(Field, "abc");
    // A null source clears the field, which also leaves nothing for the test to free.
    EXPECT_EQ(VrnDspReplaceStr(&Field, nullptr), nullptr);
    EXPECT_EQ(Field, nullptr);
}

TEST(GuiUtils, HelpPalette)
{
    VrnDspHelpColoursInit();
    EXPECT_EQ(VrnDspHelpColours[0].R + VrnDspHelpColours[0].G + VrnDspHelpColours[0].B, 765);
    EXPECT_EQ(VrnDspHelpColours[7].R, 180);
    EXPECT_EQ(VrnDspHelpColours[8].R + VrnDspHelpColours[8].G + VrnDspHelpColours[8].B, 0);
    for (const VrnDspRGBAStruct &C : VrnDspHelpColours) {
        EXPECT_EQ(C.A, 0);
        EXPECT_EQ(C.Set, 1);
    }
}
