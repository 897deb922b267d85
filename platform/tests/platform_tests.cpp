/*
 * Checks the platform layer against the real environment, file system and stderr. The tests change
 * state that the whole process shares, namely the TARVEX_NONINTERACTIVE variable and the set of
 * registered temporary files. The first test therefore unsets the variable at its end, and the
 * last one empties its directories' entries through the clean-up calls it checks.
 */
#include "VrnDspPlatform.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>
#include <wx/defs.h>

namespace {

bool Exists(const std::string &Path)
{
    struct stat St;
    return stat(Path.c_str(), &St) == 0;
}

void Touch(const std::string &Path)
{
    std::ofstream(Path) << "x";
}

std::string MakeScratchDir()
{
    // mkdtemp writes the final name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char Templ[] = "/tmp/tarvex_platform_XXXXXX";
    const char *Dir = mkdtemp(Templ);
    return Dir ? Dir : "";
}

} // namespace

TEST(Platform, NonInteractiveBoxesTakeTheDefaultAndPrintCaption)
{
    // Set before the first box or wait, since the wait below would otherwise block on stdin.
    setenv("TARVEX_NONINTERACTIVE", "1", 1);
    ASSERT_TRUE(VrnDspNonInteractive());
    struct Case {
        long Style;
        int Answer;
    } Cases[] = {
        {wxOK | wxICON_ERROR, wxOK},
        {wxYES_NO, wxYES},
        {wxYES_NO | wxNO_DEFAULT, wxNO},
    };
    for (const Case &C : Cases) {
        testing::internal::CaptureStderr();
        int Answer = VrnDspMessageBox("Some text", "Some caption", C.Style);
        std::string Err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(Answer, C.Answer);
        EXPECT_EQ(Err, "Some caption: Some text\n");
    }
    testing::internal::CaptureStderr();
    VrnDspWaitEnter("Init Error: x\nPress Enter to exit:");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Init Error: x\nPress Enter to exit:");
    // Only the exact text "1" turns the switch on; "0" and an unset variable both leave it off.
    setenv("TARVEX_NONINTERACTIVE", "0", 1);
    EXPECT_FALSE(VrnDspNonInteractive());
    unsetenv("TARVEX_NONINTERACTIVE");
    EXPECT_FALSE(VrnDspNonInteractive());
}

TEST(Platform, DataPathsResolveAgainstTheProgramDirectory)
{
    std::string Dir = VrnDspProgramDir();
    ASSERT_FALSE(Dir.empty());
    EXPECT_TRUE(VrnDspIsDirectory(Dir));
    EXPECT_EQ(VrnDspProgramPath().substr(0, Dir.size() + 1), Dir + "/");
    EXPECT_EQ(VrnDspResolveDataPath("TarvexData\\Temp"), Dir + "/TarvexData/Temp");
    EXPECT_EQ(VrnDspResolveDataPath("/abs/x\\y"), "/abs/x/y");
    EXPECT_EQ(VrnDspResolveDataPath(""), "");
    EXPECT_EQ(VrnDspResolveDataPath(nullptr), "");
}

TEST(Platform, TempCleanupRemovesOnlyRegisteredFilesDirectlyInside)
{
    std::string Dir = MakeScratchDir();
    ASSERT_FALSE(Dir.empty());
    std::string Sub = Dir + "/sub";
    ASSERT_TRUE(VrnDspMakeDirectory(Sub));
    ASSERT_TRUE(VrnDspMakeDirectory(Sub)); /* existing directory is fine */
    // Two registered files directly inside, one nobody registers, one registered a level deeper
    // and one registered in another directory.
    std::string Own1 = Dir + "/own1.tmp", Own2 = Dir + "/own2.tmp", Foreign = Dir + "/foreign.txt",
                InSub = Sub + "/own3.tmp", Other = MakeScratchDir(), Elsewhere = Other + "/own4.tmp";
    for (const std::string *P : {&Own1, &Own2, &Foreign, &InSub, &Elsewhere})
        Touch(*P);
    VrnDspTempFileRegister(Own1);
    VrnDspTempFileRegister(Own2);
    VrnDspTempFileRegister(InSub);
    VrnDspTempFileRegister(Elsewhere);
    // Registered without a file behind it: lstat fails, so it is dropped and not counted.
    VrnDspTempFileRegister(Dir + "/never-created.tmp");
    VrnDspTempFileRegister(Sub); /* a directory is never removed */

    // The trailing slash checks that the directory's spelling is evened out. Four entries have Dir
    // as parent, but only Own1 and Own2 are regular files, hence 2.
    EXPECT_EQ(VrnDspTempFilesRemove(Dir + "/"), 2);
    EXPECT_FALSE(Exists(Own1));
    EXPECT_FALSE(Exists(Own2));
    EXPECT_TRUE(Exists(Foreign));
    EXPECT_TRUE(Exists(Sub));
    EXPECT_TRUE(Exists(InSub));
    EXPECT_TRUE(Exists(Elsewhere));
    /* Files of other directories stay registered for their own clean-up. */
    EXPECT_EQ(VrnDspTempFilesRemove(Sub), 1);
    EXPECT_FALSE(Exists(InSub));
    // The first call already dropped every entry directly inside Dir, also those it could not
    // remove, so nothing is left to count.
    EXPECT_EQ(VrnDspTempFilesRemove(Dir), 0);
    EXPECT_EQ(VrnDspTempFilesRemove(Other), 1);
    // Foreign and Sub are still there by design, so the scratch directories have to be removed
    // with their contents.
    EXPECT_EQ(std::system(("rm -rf '" + Dir + "' '" + Other + "'").c_str()), 0);
}
