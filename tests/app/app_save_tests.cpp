/* Saving over the user's files in the real program: a save whose writes   */
/* fail part-way (a file-size limit on the program) or that is killed half */
/* way leaves the old file and its backup as they were, and says so; the   */
/* old files are read back by independent tools.                           */
#include <gtest/gtest.h>

#include <dirent.h>

#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

#include "AppRunSupport.h"

using namespace tarvex_app;

namespace {

/* Every format SAVE writes by extension, each with the message of its      */
/* failed write.                                                             */
struct FormatCase {
    const char *Name, *Failure;
} const Formats[] = {{"m.vtd", "Failed to write data file"},
                     {"m.vbd", "Failed to write data file"},
                     {"m.vtd.gz", "Failed to write data file"},
                     {"m.stl", "Cannot write file"},
                     {"m.igs", "Cannot write file"},
                     {"m.obj", "Cannot write file"}};

class AppSaveTest : public AppFixture {
protected:
    std::string Cfg;
    void SetUp() override
    {
        AppFixture::SetUp();
        Cfg = WriteConfig("AppExtensionsDir \"" TARVEX_APP_TEST_EXT "\"\n");
        setenv("TPLUG_DIR", Dir.c_str(), 1);
    }
    void TearDown() override
    {
        unsetenv("TPLUG_DIR");
        AppFixture::TearDown();
    }

    std::string Script(const std::string &Name, const std::string &Text)
    {
        std::string Path = Dir + "/" + Name;
        std::ofstream(Path) << Text;
        return Path;
    }

    /* A script saving a sphere of the given resolution in every format.   */
    std::string SaveAll(const std::string &Name, int Resolution)
    {
        std::string Text = "resolution = " + std::to_string(Resolution) + ";\nb = sphere(vector(0, 0, 0), 1);\n";
        for (const FormatCase &F : Formats)
            Text += std::string("save(\"") + Dir + "/" + F.Name + "\", b);\n";
        return Script(Name, Text + "printf(\"all saves tried\\n\", nil());\n");
    }

    /* The program run with its files limited to Blocks * 512 bytes; writes */
    /* beyond fail (EFBIG) instead of ending it. Its log goes through a pipe */
    /* so that the limit does not cut it.                                    */
    RunResult RunLimited(std::vector<std::string> Args, int Blocks)
    {
        std::string Sh = "(trap '' XFSZ; ulimit -f " + std::to_string(Blocks) + "; exec \"$0\" \"$@\") 2>&1 | cat >&2";
        Args.insert(Args.begin(), {"sh", "-c", Sh, Program()});
        return Wait(Spawn("/bin/sh", std::move(Args)));
    }

    /* Names in the scratch directory that no save asked for: temporary    */
    /* files left behind.                                                    */
    std::vector<std::string> Leftovers()
    {
        std::vector<std::string> Names;
        if (DIR *D = opendir(Dir.c_str())) {
            while (dirent *E = readdir(D)) {
                std::string N = E->d_name;
                if (N.size() > 4 &&
                    (N.compare(N.size() - 4, 4, ".tmp") == 0 || N.compare(N.size() - 4, 4, ".old") == 0))
                    Names.push_back(N);
            }
            closedir(D);
        }
        return Names;
    }
};

/* What an independent tool says: admesh's facet count of an STL file, -1  */
/* when it cannot read it.                                                   */
int AdmeshFacets(const std::string &Path)
{
    std::string Out = Path + ".admesh";
    if (std::system(("admesh '" + Path + "' > '" + Out + "' 2>&1").c_str()) != 0)
        return -1;
    std::smatch M;
    std::string Text = ReadFile(Out);
    std::remove(Out.c_str());
    return std::regex_search(Text, M, std::regex("Number of facets\\s*:\\s*(\\d+)")) ? std::stoi(M[1]) : -1;
}

bool ToolAccepts(const std::string &Command)
{
    return std::system((Command + " > /dev/null 2>&1").c_str()) == 0;
}

} // namespace

TEST_F(AppSaveTest, SaveOverAValidFileThatFailsPartWayLeavesItAndSaysSo)
{
    RunResult First = Run({Cfg, "-m", "-Q", SaveAll("small.vrn", 4), "-t"});
    ASSERT_EQ(First.ExitCode, 0) << First.Err;
    std::vector<std::string> Old;
    for (const FormatCase &F : Formats) {
        Old.push_back(ReadFile(Dir + "/" + F.Name));
        ASSERT_FALSE(Old.back().empty()) << F.Name << "\n" << First.Err;
    }
    int Facets = AdmeshFacets(Dir + "/m.stl");
    ASSERT_GT(Facets, 0);

    /* The fine sphere's files are all larger than 30 KB. */
    RunResult R = RunLimited({Cfg, "-m", "-Q", SaveAll("big.vrn", 60), "-t"}, 60);
    EXPECT_EQ(R.ExitCode, 0) << R.Err;
    EXPECT_TRUE(Has(R.Err, "all saves tried")) << R.Err;
    for (std::size_t i = 0; i < std::size(Formats); i++) {
        const FormatCase &F = Formats[i];
        EXPECT_EQ(ReadFile(Dir + "/" + F.Name), Old[i]) << F.Name;
        EXPECT_TRUE(Has(R.Err, std::string(F.Failure) + " \"" + Dir + "/" + F.Name + "\"")) << F.Name << "\n" << R.Err;
    }
    EXPECT_EQ(AdmeshFacets(Dir + "/m.stl"), Facets);
    EXPECT_TRUE(ToolAccepts("assimp info '" + Dir + "/m.obj'"));
    EXPECT_TRUE(ToolAccepts("gzip -t '" + Dir + "/m.vtd.gz'"));
    EXPECT_EQ(Leftovers(), std::vector<std::string>());
}

TEST_F(AppSaveTest, SceneSavesThatFailTwiceKeepTheFileAndItsBackup)
{
    std::string Small = Script("small.vrn", "viewobj(point(1, 2, 3));\n");
    for (int i = 0; i < 2; i++) {
        RunResult R = Run({Cfg, "-m", "-Q", Small, "-Y", "VRN_MDLR_TEST_SAVE", "-t"});
        ASSERT_TRUE(Has(R.Err, "scene saved yes")) << R.Err;
    }
    const std::string Saved = ReadFile(Dir + "/scene.ttd"), Backup = ReadFile(Dir + "/scene.bak");
    ASSERT_TRUE(Has(Saved, "[POINT 1 2 3]")) << Saved;
    ASSERT_EQ(Backup, Saved) << "the second save kept the first as its backup";

    std::string Big = Script("big.vrn", "resolution = 60;\nviewobj(sphere(vector(0, 0, 0), 1));\n");
    for (int i = 0; i < 2; i++) {
        RunResult R = RunLimited({Cfg, "-m", "-Q", Big, "-Y", "VRN_MDLR_TEST_SAVE", "-t"}, 60);
        EXPECT_TRUE(Has(R.Err, "scene saved no")) << R.Err;
        EXPECT_TRUE(Has(R.Err, "Failed to save file \"" + Dir + "/scene.ttd\"")) << R.Err;
        EXPECT_FALSE(Has(R.Err, "Saved \"Geometry\"")) << R.Err;
        EXPECT_EQ(ReadFile(Dir + "/scene.ttd"), Saved) << "attempt " << i;
        EXPECT_EQ(ReadFile(Dir + "/scene.bak"), Backup) << "attempt " << i;
    }
    EXPECT_EQ(Leftovers(), std::vector<std::string>());
}

TEST_F(AppSaveTest, KillingTheProgramDuringASaveLeavesTheOldFileReadable)
{
    std::string Path = Dir + "/m.stl";
    RunResult First =
        Run({Cfg, "-m", "-Q", Script("small.vrn", "save(\"" + Path + "\", sphere(vector(0, 0, 0), 1));\n"), "-t"});
    ASSERT_EQ(First.ExitCode, 0) << First.Err;
    const std::string Old = ReadFile(Path);
    int OldFacets = AdmeshFacets(Path);
    ASSERT_GT(OldFacets, 0);

    /* A large mesh saved over it again and again; the kill comes as soon   */
    /* as a save has begun to write (a new file beside it, or the file      */
    /* itself changing).                                                    */
    pid_t Pid = Start({Cfg, "-m", "-Q",
                       Script("loop.vrn", "resolution = 150;\nb = sphere(vector(0, 0, 0), 1);\n"
                                          "for (i = 1, 1, 100, save(\"" +
                                              Path + "\", b));\n"),
                       "-t"});
    bool Writing = false;
    for (int i = 0; i < 60000 && !Writing; i++) {
        usleep(500);
        Writing = !Leftovers().empty() || ReadFile(Path) != Old;
    }
    kill(Pid, SIGKILL);
    Wait(Pid);
    ASSERT_TRUE(Writing) << "no save began";
    int Facets = AdmeshFacets(Path);
    if (ReadFile(Path) == Old)
        EXPECT_EQ(Facets, OldFacets);
    else
        EXPECT_GT(Facets, 10 * OldFacets) << "a whole new file";
}
