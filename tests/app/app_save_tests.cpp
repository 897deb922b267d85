/* Saving over the user's files in the real program: a save or export     */
/* whose writes fail part-way (a file-size limit on the program, a folder  */
/* in the way) or that is killed half way leaves the old file and its      */
/* backup as they were, and says so; the next save clears what a killed   */
/* one left; long names save; a save through a link keeps the link and a  */
/* real backup. Independent tools read the files back.                     */
#include <gtest/gtest.h>

#include <dirent.h>

#include <algorithm>
#include <cstdlib>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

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

namespace {

/* How many lines of Log are exactly Line. */
int LineCount(const std::string &Log, const std::string &Line)
{
    int n = 0;
    std::istringstream In(Log);
    for (std::string L; std::getline(In, L);)
        n += L == Line ? 1 : 0;
    return n;
}

bool IsPlainFile(const std::string &Path)
{
    struct stat St;
    return lstat(Path.c_str(), &St) == 0 && S_ISREG(St.st_mode);
}

/* A scene of B, a fine sphere, and L, a list of two coarse ones. */
const char *const ExportScene = "resolution = 60;\nB = sphere(vector(0, 0, 0), 1);\nviewobj(B);\n"
                                "resolution = 8;\nL = list(sphere(vector(0, 0, 0), 1), sphere(vector(3, 0, 0), 1));\n"
                                "viewobj(L);\n";

} // namespace

/* Exports through the plug-in API (as Save As exports) that cannot write  */
/* their file, a folder being in the way or the file-size limit passed:    */
/* each says it failed and not that it completed, the file stays as it was */
/* and so does its older backup; several objects to STL write none of     */
/* their numbered files.                                                    */
TEST_F(AppSaveTest, ExportsThatCannotWriteSaySoAndKeepTheFileAndItsBackup)
{
    enum Obstacle { Folder, Limit };
    const struct {
        const char *Obj, *File;
        Obstacle By;
    } Cases[] = {{"B", "dv.vtd", Folder}, {"B", "dw.wrl", Folder}, {"L", "ds.stl", Folder}, {"B", "lv.vtd", Limit},
                 {"B", "lb.vbd", Limit},  {"B", "lw.wrl", Limit},  {"B", "ls.stl", Limit}};
    std::string Exports[2];
    for (const auto &C : Cases) {
        std::string Path = Dir + "/" + C.File;
        if (C.By == Folder) {
            ASSERT_EQ(mkdir(Path.c_str(), 0755), 0);
            std::ofstream(Path + "/inside") << "inside\n";
        } else {
            std::ofstream(Path) << "old\n";
        }
        std::ofstream(Path.substr(0, Path.rfind('.')) + ".bak") << "older\n";
        Exports[C.By] += std::string(Exports[C.By].empty() ? "" : "|") + C.Obj + ":" + C.File;
    }
    const std::string Make = Script("objects.vrn", ExportScene);
    std::string Log;
    for (Obstacle By : {Folder, Limit}) {
        setenv("TPLUG_EXPORTS", Exports[By].c_str(), 1);
        std::vector<std::string> Args = {Cfg, "-m", "-Q", Make, "-Y", "VRN_MDLR_TEST_EXPORT", "-t"};
        RunResult R = By == Limit ? RunLimited(Args, 60) : Run(Args);
        EXPECT_EQ(R.ExitCode, 0) << R.Err;
        Log += R.Err;
    }
    unsetenv("TPLUG_EXPORTS");
    for (const auto &C : Cases) {
        std::string Path = Dir + "/" + C.File;
        EXPECT_EQ(LineCount(Log, "Failed to export to file \"" + Path + "\"."), 1) << C.File << "\n" << Log;
        EXPECT_EQ(LineCount(Log, std::string("[Export]: export ") + C.File + " no"), 1) << C.File;
        EXPECT_EQ(LineCount(Log, "Exported file \"" + Path + "\" completed."), 0) << C.File;
        EXPECT_EQ(ReadFile(C.By == Folder ? Path + "/inside" : Path), C.By == Folder ? "inside\n" : "old\n") << C.File;
        EXPECT_EQ(ReadFile(Path.substr(0, Path.rfind('.')) + ".bak"), "older\n") << C.File;
    }
    EXPECT_FALSE(Exists(Dir + "/ds_1.stl"));
    EXPECT_FALSE(Exists(Dir + "/ds_2.stl"));
    EXPECT_EQ(Leftovers(), std::vector<std::string>());
}

/* Names up to the folder's limit export, and keep the previous export as */
/* their backup the next time; admesh reads what they hold.               */
TEST_F(AppSaveTest, LongNamesExportAndKeepTheirBackups)
{
    std::vector<std::string> Names;
    std::string Exports;
    for (std::size_t Length : {237u, 255u}) {
        Names.push_back(std::string(Length - 4, 'n') + ".stl");
        Exports += (Exports.empty() ? "B:" : "|B:") + Names.back();
    }
    setenv("TPLUG_EXPORTS", Exports.c_str(), 1);
    const std::string Make = Script("objects.vrn", ExportScene);
    std::vector<std::string> First;
    for (int Round = 0; Round < 2; Round++) {
        RunResult R = Run({Cfg, "-m", "-Q", Make, "-Y", "VRN_MDLR_TEST_EXPORT", "-t"});
        EXPECT_EQ(R.ExitCode, 0) << R.Err;
        for (std::size_t i = 0; i < Names.size(); i++) {
            const std::string Path = Dir + "/" + Names[i], Backup = Path.substr(0, Path.size() - 4) + ".bak";
            EXPECT_EQ(LineCount(R.Err, "Exported file \"" + Path + "\" completed."), 1) << Names[i].size() << R.Err;
            EXPECT_GT(AdmeshFacets(Path), 0) << Names[i].size();
            if (Round == 0)
                First.push_back(ReadFile(Path));
            else
                EXPECT_TRUE(ReadFile(Backup) == First[i]) << Names[i].size();
        }
    }
    unsetenv("TPLUG_EXPORTS");
    EXPECT_EQ(Leftovers(), std::vector<std::string>());
}

/* Saving the scene through a symbolic link writes the link's file and     */
/* keeps the link; the backup beside the link is a plain file holding the */
/* previous contents, after the first save and after the next.             */
TEST_F(AppSaveTest, SavingThroughALinkKeepsTheLinkAndARealBackup)
{
    ASSERT_EQ(mkdir((Dir + "/real").c_str(), 0755), 0);
    std::ofstream(Dir + "/real/kept.ttd") << "old\n";
    ASSERT_EQ(symlink("real/kept.ttd", (Dir + "/scene.ttd").c_str()), 0);
    std::string Previous = "old\n";
    for (const char *Point : {"1, 2, 3", "4, 5, 6"}) {
        std::string Make = Script("point.vrn", std::string("viewobj(point(") + Point + "));\n");
        RunResult R = Run({Cfg, "-m", "-Q", Make, "-Y", "VRN_MDLR_TEST_SAVE", "-t"});
        EXPECT_EQ(LineCount(R.Err, "[Save]: scene saved yes"), 1) << R.Err;
        EXPECT_EQ(LineCount(R.Err, "Saved \"Geometry\" to TARVEX ttd file \"" + Dir + "/scene.ttd\"."), 1) << R.Err;
        char Target[64] = {};
        ASSERT_GT(readlink((Dir + "/scene.ttd").c_str(), Target, sizeof(Target) - 1), 0) << "the link stays";
        EXPECT_STREQ(Target, "real/kept.ttd");
        std::string Saved = ReadFile(Dir + "/real/kept.ttd"), Expected = std::string("[POINT ") + Point + "]";
        Expected.erase(std::remove(Expected.begin(), Expected.end(), ','), Expected.end());
        EXPECT_TRUE(Has(Saved, Expected)) << Saved;
        EXPECT_TRUE(IsPlainFile(Dir + "/scene.bak")) << Point;
        EXPECT_TRUE(ReadFile(Dir + "/scene.bak") == Previous) << Point;
        Previous = Saved;
    }
    EXPECT_EQ(Leftovers(), std::vector<std::string>());
}

/* Saves killed half way leave their new file under a hidden side name;   */
/* the next save into that folder removes those of the ended program, and */
/* neither a live process's side file nor a file of the user's.            */
TEST_F(AppSaveTest, TheNextSaveClearsWhatAKilledSaveLeft)
{
    const std::string Path = Dir + "/m.stl";
    std::string Loop = Script("loop.vrn", "resolution = 150;\nb = sphere(vector(0, 0, 0), 1);\n"
                                          "for (i = 1, 1, 100, save(\"" +
                                              Path + "\", b));\n");
    std::vector<std::string> Left;
    pid_t Killed = -1;
    /* The kill lands while a side file is there, or just after its rename: */
    /* then again.                                                           */
    for (int Attempt = 0; Attempt < 5 && Left.empty(); Attempt++) {
        Killed = Start({Cfg, "-m", "-Q", Loop, "-t"});
        for (int i = 0; i < 60000 && Leftovers().empty(); i++)
            usleep(500);
        kill(Killed, SIGKILL);
        Wait(Killed);
        Left = Leftovers();
    }
    ASSERT_FALSE(Left.empty()) << "no save was caught half way";
    const std::string Pid = "." + std::to_string(Killed) + ".";
    ASSERT_NE(Left[0].find(Pid), std::string::npos) << Left[0];
    std::string Live = Left[0];
    Live.replace(Live.find(Pid), Pid.size(), "." + std::to_string(getpid()) + ".");
    std::ofstream(Dir + "/" + Live) << "being written\n";
    const std::string Users = "notes." + std::to_string(Killed) + ".old";
    std::ofstream(Dir + "/" + Users) << "mine\n";

    RunResult R =
        Run({Cfg, "-m", "-Q", Script("again.vrn", "save(\"" + Dir + "/n.stl\", sphere(vector(0, 0, 0), 1));\n"), "-t"});
    ASSERT_EQ(R.ExitCode, 0) << R.Err;
    int Facets = AdmeshFacets(Dir + "/n.stl");
    EXPECT_GT(Facets, 0);
    EXPECT_EQ(LineCount(R.Err, "Vorn Info: Saved " + std::to_string(Facets) + " triangles to \"" + Dir + "/n.stl\"."),
              1)
        << R.Err;
    std::vector<std::string> Expected = {Live, Users};
    std::sort(Expected.begin(), Expected.end());
    std::vector<std::string> Now = Leftovers();
    std::sort(Now.begin(), Now.end());
    EXPECT_EQ(Now, Expected);
    EXPECT_EQ(ReadFile(Dir + "/" + Users), "mine\n");
}
