/* Saves and exports over the user's files: through a symbolic link the    */
/* link's file is written and the link kept, and the backup is a real copy */
/* of the old contents; a save or export that fails (a folder in the way, */
/* a file-size limit) says so, returns false and leaves the file and its  */
/* older backup as they were; the backup is rotated only when the file at */
/* the path was replaced.                                                   */
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "SceneFileSupport.h"
#include "VrnDB.h"
#include "vorn/ip_obj.h"
#include "vorn/prim_lib.h"

namespace fs = std::filesystem;

namespace {

class SaveBackupTest : public SceneFileTest {
protected:
    VrnDBClass DB;
    VrnDspDbObjectSceneClass *Scene = nullptr;

    void SetUp() override
    {
        SceneFileTest::SetUp();
        Scene = DB.AddScene("S", 0);
        DB.SetActiveScene(Scene);
    }

    /* A sphere of Resolution facets around, as a new geometry node. */
    VrnDspDbObjectClass *Sphere(const char *Name, int Resolution)
    {
        const double Centre[3] = {0, 0, 0};
        int Old = PrimSetResolution(Resolution);
        IPObjectStruct *S = PrimGenSPHEREObject(Centre, 1);
        PrimSetResolution(Old);
        IPSetObjectName(S, Name);
        DB.AddKernelObject(S, VRN_DSP_KIND_GEOMETRY, Scene);
        return Scene->GeomRoot->Child(Scene->GeomRoot->NumChildren() - 1);
    }

    /* A node holding a list of two spheres: several objects for STL. */
    VrnDspDbObjectClass *TwoSpheres()
    {
        const double A[3] = {0, 0, 0}, B[3] = {3, 0, 0};
        IPObjectStruct *L = IPGenLISTObject(PrimGenSPHEREObject(A, 1));
        IPListObjectAppend(L, PrimGenSPHEREObject(B, 1));
        IPSetObjectName(L, "Pair");
        DB.AddKernelObject(L, VRN_DSP_KIND_GEOMETRY, Scene);
        return Scene->GeomRoot->Child(Scene->GeomRoot->NumChildren() - 1);
    }

    /* Every name in the test folder, sorted, folders marked with '/'. */
    std::vector<std::string> Names(const fs::path &Folder)
    {
        std::vector<std::string> N;
        for (const auto &E : fs::directory_iterator(Folder))
            N.push_back(E.path().filename().string() + (E.is_directory() ? "/" : ""));
        std::sort(N.begin(), N.end());
        return N;
    }
};

bool IsPlainFile(const std::string &Path)
{
    struct stat St;
    return lstat(Path.c_str(), &St) == 0 && S_ISREG(St.st_mode);
}

} // namespace

/* Saving through a link, for the scene file, the kernel's text and binary */
/* files and an export, with the file in the same file system or another: */
/* the link stays and its file takes the new contents; the backup beside  */
/* the link is a plain file holding the old contents, again on the next   */
/* save.                                                                    */
TEST_F(SaveBackupTest, ThroughALinkTheLinksFileIsWrittenAndTheBackupIsACopy)
{
    VrnDspDbObjectClass *Ball = Sphere("Ball", 8);
    const std::string Elsewhere = fs::exists("/dev/shm") ? "/dev/shm" : Dir + "/real";
    const struct {
        const char *Leaf;
        bool Node;
        int Type;
        bool OtherFileSystem;
    } Cases[] = {{"m.ttd", false, 2, false}, {"m.vtd", true, 1, false}, {"m.vbd", true, 1, false},
                 {"m.stl", true, 3, false},  {"e.ttd", false, 2, true}, {"e.igs", true, 3, true}};
    fs::create_directories(Dir + "/real");
    for (const auto &C : Cases) {
        const std::string Ext = fs::path(C.Leaf).extension().string();
        const std::string Real =
            (C.OtherFileSystem ? Elsewhere + "/tarvex_" + std::to_string(getpid()) : Dir + "/real/") + "target" + Ext;
        const std::string Link = Dir + "/" + C.Leaf, Backup = VrnDspBackupPath(Link);
        WriteAll(Real, std::string("old ") + C.Leaf + "\n");
        WriteAll(Backup, "older\n");
        fs::create_symlink(Real, Link);
        for (int Save = 0; Save < 2; Save++) {
            const std::string Before = ReadAll(Real);
            ASSERT_TRUE(DB.SaveToFile(C.Node ? Ball : nullptr, nullptr, Link.c_str(), C.Type)) << C.Leaf;
            EXPECT_TRUE(fs::is_symlink(Link)) << C.Leaf;
            EXPECT_EQ(fs::read_symlink(Link), Real) << C.Leaf;
            EXPECT_NE(ReadAll(Real).rfind("old ", 0), 0u) << C.Leaf << " save " << Save;
            EXPECT_TRUE(IsPlainFile(Backup)) << C.Leaf << " save " << Save;
            EXPECT_TRUE(ReadAll(Backup) == Before) << C.Leaf << " save " << Save;
        }
        fs::remove(Link);
        fs::remove(Backup);
        fs::remove(Real);
    }
    EXPECT_EQ(Names(Dir), (std::vector<std::string>{"real/"}));
    EXPECT_EQ(Names(Dir + "/real"), std::vector<std::string>());
}

/* A folder where the file should go: the save or export fails, says so,  */
/* and the older backup and the files beside stay; an export of several   */
/* objects to STL writes none of its numbered files.                        */
TEST_F(SaveBackupTest, AFolderInTheWayFailsTheSaveAndKeepsTheBackup)
{
    VrnDspDbObjectClass *Ball = Sphere("Ball", 8), *Pair = TwoSpheres();
    VrnDspSaveSTLFileParamsStruct Several;
    Several.MultipleObjects = true;
    const struct {
        const char *Leaf;
        VrnDspDbObjectClass *Node;
        const void *Options;
        int Type;
        const char *Message;
    } Cases[] = {{"d.ttd", nullptr, nullptr, 2, "Failed to save file"},
                 {"d.vtd", Ball, nullptr, 3, "Failed to export to file"},
                 {"d.vbd", Ball, nullptr, 3, "Failed to export to file"},
                 {"d.wrl", Ball, nullptr, 3, "Failed to export to file"},
                 {"d.stl", Pair, &Several, 3, "Failed to export to file"},
                 {"d.igs", Ball, nullptr, 3, "Failed to export to file"}};
    WriteAll(Dir + "/d.bak", "older\n");
    for (const auto &C : Cases) {
        const std::string Path = Dir + "/" + C.Leaf;
        fs::create_directories(Path + "/inside");
        Sink.Lines.clear();
        EXPECT_FALSE(DB.SaveToFile(C.Node, C.Options, Path.c_str(), C.Type)) << C.Leaf;
        EXPECT_EQ(Sink.Count(std::string(C.Message) + " \"" + Path + "\""), 1) << C.Leaf;
        EXPECT_EQ(Sink.Count("completed"), 0) << C.Leaf;
        EXPECT_EQ(Sink.Count("Saved \""), 0) << C.Leaf;
        EXPECT_EQ(ReadAll(Dir + "/d.bak"), "older\n") << C.Leaf;
        EXPECT_TRUE(fs::is_directory(Path + "/inside")) << C.Leaf;
        fs::remove_all(Path);
        EXPECT_EQ(Names(Dir), (std::vector<std::string>{"d.bak"})) << C.Leaf;
    }
}

/* Writes that fail part-way (a file-size limit on a child process): the  */
/* save or export returns false with its message, the file keeps its old  */
/* contents and the backup its older ones.                                 */
TEST_F(SaveBackupTest, AFailedWriteKeepsTheFileAndTheBackup)
{
    VrnDspDbObjectClass *Ball = Sphere("Ball", 60);
    const struct {
        const char *Leaf;
        bool Node;
        int Type;
        const char *Message;
    } Cases[] = {{"big.ttd", false, 2, "Failed to save file"},     {"big.vtd", true, 1, "Failed to save file"},
                 {"big.vbd", true, 1, "Failed to save file"},      {"exp.vtd", true, 3, "Failed to export to file"},
                 {"exp.vbd", true, 3, "Failed to export to file"}, {"exp.wrl", true, 3, "Failed to export to file"},
                 {"exp.stl", true, 3, "Failed to export to file"}, {"exp.xyz", true, 3, "Failed to export to file"}};
    for (const auto &C : Cases) {
        const std::string Path = Dir + "/" + C.Leaf, Backup = VrnDspBackupPath(Path);
        /* An export of an unknown extension writes the name with ".vtd". */
        const std::string Written = fs::path(Path).extension() == ".xyz" ? Path + ".vtd" : Path;
        WriteAll(Written, "old\n");
        WriteAll(Backup, "older\n");
        Sink.Lines.clear();
        pid_t Pid = fork();
        if (Pid == 0) {
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit R{16384, 16384};
            setrlimit(RLIMIT_FSIZE, &R);
            bool Saved = DB.SaveToFile(C.Node ? Ball : nullptr, nullptr, Path.c_str(), C.Type);
            bool Said = Sink.Count(std::string(C.Message) + " \"" + Path + "\"") == 1;
            bool Completed = Sink.Count("completed") + Sink.Count("Saved \"") > 0;
            _exit((Saved ? 1 : 0) | (Said ? 0 : 2) | (Completed ? 4 : 0));
        }
        int Status = 0;
        waitpid(Pid, &Status, 0);
        ASSERT_TRUE(WIFEXITED(Status)) << C.Leaf;
        EXPECT_EQ(WEXITSTATUS(Status), 0) << C.Leaf << ": 1 saved, 2 no message, 4 completion reported";
        EXPECT_EQ(ReadAll(Written), "old\n") << C.Leaf;
        EXPECT_EQ(ReadAll(Backup), "older\n") << C.Leaf;
        /* Without the limit the same save replaces the file and keeps its */
        /* old contents as the backup.                                      */
        ASSERT_TRUE(DB.SaveToFile(C.Node ? Ball : nullptr, nullptr, Path.c_str(), C.Type)) << C.Leaf;
        EXPECT_NE(ReadAll(Written), "old\n") << C.Leaf;
        EXPECT_EQ(ReadAll(Backup), "old\n") << C.Leaf;
        fs::remove(Written);
        fs::remove(Backup);
    }
    EXPECT_EQ(Names(Dir), std::vector<std::string>());
}

/* The backup goes only with a replaced file: an export of several objects */
/* writes numbered files and leaves a file of the given name, and its      */
/* backup, alone; a file whose own name is its backup name keeps what was  */
/* saved into it.                                                           */
TEST_F(SaveBackupTest, TheBackupIsRotatedOnlyWhenTheFileWasReplaced)
{
    VrnDspDbObjectClass *Pair = TwoSpheres();
    VrnDspSaveSTLFileParamsStruct Several;
    Several.MultipleObjects = true;
    WriteAll(Dir + "/p.stl", "not replaced\n");
    WriteAll(Dir + "/p.bak", "older\n");
    ASSERT_TRUE(DB.SaveToFile(Pair, &Several, (Dir + "/p.stl").c_str(), 3));
    EXPECT_TRUE(Exists(Dir + "/p_1.stl"));
    EXPECT_TRUE(Exists(Dir + "/p_2.stl"));
    EXPECT_EQ(ReadAll(Dir + "/p.stl"), "not replaced\n");
    EXPECT_EQ(ReadAll(Dir + "/p.bak"), "older\n");

    const std::string Own = Dir + "/own.bak";
    WriteAll(Own, "old\n");
    ASSERT_TRUE(DB.SaveToFile(nullptr, nullptr, Own.c_str(), 2));
    EXPECT_NE(ReadAll(Own).find("TARVEX_SCENES_LIST"), std::string::npos) << ReadAll(Own);
}

/* Names up to the folder's limit save and keep their backup; a name whose */
/* backup name would pass the limit saves and says the backup was not     */
/* kept.                                                                   */
TEST_F(SaveBackupTest, LongNamesSaveAndKeepTheirBackup)
{
    for (std::size_t Length : {237u, 250u, 255u}) {
        const std::string Path = Dir + "/" + std::string(Length - 4, 'n') + ".ttd";
        WriteAll(Path, "old\n");
        ASSERT_TRUE(DB.SaveToFile(nullptr, nullptr, Path.c_str(), 2)) << Length;
        EXPECT_NE(ReadAll(Path).find("TARVEX_SCENES_LIST"), std::string::npos) << Length;
        EXPECT_EQ(ReadAll(VrnDspBackupPath(Path)), "old\n") << Length;
        fs::remove(Path);
        fs::remove(VrnDspBackupPath(Path));
    }
    const std::string Bare = Dir + "/" + std::string(253, 'b');
    WriteAll(Bare, "old\n");
    ASSERT_TRUE(DB.SaveToFile(nullptr, nullptr, Bare.c_str(), 2));
    EXPECT_NE(ReadAll(Bare).find("TARVEX_SCENES_LIST"), std::string::npos);
    EXPECT_EQ(Sink.Count("Failed to keep the previous contents of \"" + Bare + "\" as \"" + Bare + ".bak\".\n"), 1);
    EXPECT_EQ(Names(Dir), std::vector<std::string>{std::string(253, 'b')});
}
