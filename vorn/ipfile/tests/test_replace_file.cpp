/* Files replaced whole or not at all: a write that fails part-way (a file
 * size limit in a child process) leaves the old file as it was, for the
 * data-file streams in every encoding; permissions and symbolic links are
 * kept; nothing is left beside the file; names up to the folder's limit are
 * replaced; a save clears the side files of dead processes, and only those. */
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <csignal>
#include <regex>

#include "ipf_test_util.h"
#include "vorn/prim_lib.h"

using namespace ipf_test;

namespace {

/* The side files in a folder (the test folder by default). */
std::vector<std::string> SideFiles(const std::filesystem::path &Folder = TempDir())
{
    std::vector<std::string> Names;
    for (auto &e : std::filesystem::directory_iterator(Folder))
        if (e.path().filename().string().rfind(".vorn-", 0) == 0)
            Names.push_back(e.path().filename().string());
    return Names;
}

const std::vector<std::string> NoNames;

/* The pid of a process that has ended. */
pid_t DeadPid()
{
    pid_t Pid = fork();
    if (Pid == 0)
        _exit(0);
    waitpid(Pid, nullptr, 0);
    return Pid;
}

/* In a child limited to Limit bytes per file: a sphere of 80 x 80 facets  */
/* written to Path as a data file, or Numbers small objects one at a time  */
/* through the same stream. The child's exit code: 0 when the stream       */
/* reported no failure, else 1 for a reported error and 2 for a close that  */
/* said the file was not written.                                           */
int WriteSphereLimited(const std::string &Path, rlim_t Limit, int Numbers = 0)
{
    pid_t Pid = fork();
    if (Pid == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit R{Limit, Limit};
        setrlimit(RLIMIT_FSIZE, &R);
        const double c[3] = {0, 0, 0};
        PrimSetResolution(80);
        IPObjectStruct *S = PrimGenSPHEREObject(c, 1);
        IPHasError(nullptr);
        int h = IPOpenDataFile(Path.c_str(), false, false);
        if (Numbers == 0)
            IPPutObjectToHandler(h, S);
        for (int i = 0; i < Numbers; i++) {
            IPObjectStruct *N = IPGenNumObject("n", i * 0.37, nullptr);
            IPPutObjectToHandler(h, N);
            IPFreeObject(N);
        }
        bool Closed = IPCloseStream(h, true);
        _exit((IPHasError(nullptr) ? 1 : 0) | (Closed ? 0 : 2));
    }
    int Status = 0;
    waitpid(Pid, &Status, 0);
    return WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
}

} // namespace

TEST(ReplaceFile, AWriteThatFailsPartWayLeavesTheOldDataFile)
{
    for (const char *Leaf : {"old.vtd", "old.vbd", "old.vtd.gz", "old.vbd.gz"}) {
        std::string Path = TempPath(Leaf);
        WriteBytes(Path, "[OBJECT A [POINT 1 2 3]]\n");
        EXPECT_EQ(WriteSphereLimited(Path, 16384), 3) << Leaf;
        EXPECT_EQ(ReadBytes(Path), "[OBJECT A [POINT 1 2 3]]\n") << Leaf;
        EXPECT_EQ(SideFiles(), NoNames) << Leaf;
        /* Without the limit the same write replaces it. */
        EXPECT_EQ(WriteSphereLimited(Path, RLIM_INFINITY), 0) << Leaf;
        const char *Names[1] = {Path.c_str()};
        IPObjectStruct *Back = IPGetDataFiles(Names, 1, 0, 0);
        ASSERT_NE(Back, nullptr) << Leaf;
        EXPECT_TRUE(IP_IS_POLY_OBJ(Back)) << Leaf;
        IPFreeObject(Back);
    }
}

/* Objects written one by one reach the file in blocks: a limit that only */
/* the last block crosses fails at the close, and still loses nothing.    */
TEST(ReplaceFile, AWriteThatFailsAtTheCloseLeavesTheOldDataFile)
{
    for (const char *Leaf : {"last.vtd", "last.vbd", "last.vtd.gz", "last.vbd.gz"}) {
        std::string Path = TempPath(Leaf);
        ASSERT_EQ(WriteSphereLimited(Path, RLIM_INFINITY, 3000), 0) << Leaf;
        auto Whole = static_cast<rlim_t>(std::filesystem::file_size(Path));
        const char *Names[1] = {Path.c_str()};
        IPObjectStruct *Back = IPGetDataFiles(Names, 1, 0, 0);
        ASSERT_NE(Back, nullptr) << Leaf;
        EXPECT_EQ(IPListObjectLength(Back), 3000) << Leaf;
        IPFreeObject(Back);
        WriteBytes(Path, "[OBJECT A [POINT 1 2 3]]\n");
        EXPECT_EQ(WriteSphereLimited(Path, Whole - 1, 3000), 3) << Leaf;
        EXPECT_EQ(ReadBytes(Path), "[OBJECT A [POINT 1 2 3]]\n") << Leaf;
        EXPECT_EQ(SideFiles(), NoNames) << Leaf;
    }
}

/* A data file named like a folder cannot replace it: the close says so. */
TEST(ReplaceFile, AFolderIsNotReplacedByADataFile)
{
    std::filesystem::path Folder = TempDir() / "folder.vtd";
    std::filesystem::create_directories(Folder / "inside");
    FatalCapture Errors;
    IPObjectStruct *N = IPGenNumObject("n", 1.5, nullptr);
    int h = IPOpenDataFile(Folder.c_str(), false, false);
    ASSERT_GE(h, 0);
    IPPutObjectToHandler(h, N);
    IPFreeObject(N);
    EXPECT_FALSE(IPCloseStream(h, true));
    EXPECT_EQ(Errors.All(), "Failed to write data file \"" + Folder.string() + "\".\n");
    EXPECT_TRUE(std::filesystem::is_directory(Folder / "inside"));
    EXPECT_EQ(SideFiles(), NoNames);
    EXPECT_FALSE(IPCloseStream(h, true)) << "closed already";
}

TEST(ReplaceFile, KeepsPermissionsAndLinksAndDiscardsOnRequest)
{
    std::string Path = TempPath("kept.txt"), Link = TempPath("link.txt");
    WriteBytes(Path, "old\n");
    ASSERT_EQ(chmod(Path.c_str(), 0640), 0);
    std::filesystem::remove(Link);
    std::filesystem::create_symlink(Path, Link);

    FILE *f = IPOpenReplacement(Link.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs("discarded\n", f);
    EXPECT_EQ(ReadBytes(Path), "old\n") << "nothing changes before the close";
    EXPECT_FALSE(IPCloseReplacement(f, false));
    EXPECT_EQ(ReadBytes(Path), "old\n");

    f = IPOpenReplacement(Link.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs("new\n", f);
    EXPECT_TRUE(IPCloseReplacement(f, true));
    EXPECT_EQ(ReadBytes(Path), "new\n");
    EXPECT_TRUE(std::filesystem::is_symlink(Link));
    struct stat St;
    ASSERT_EQ(stat(Path.c_str(), &St), 0);
    EXPECT_EQ(St.st_mode & 07777, 0640u);
    EXPECT_EQ(SideFiles(), NoNames);

    EXPECT_EQ(IPOpenReplacement((TempDir() / "no/such/dir/x").string().c_str(), "w"), nullptr);
    EXPECT_FALSE(IPCloseReplacement(nullptr, true));
}

/* A name the folder takes is saved whatever its length: the new file's */
/* name beside it does not grow with it.                                 */
TEST(ReplaceFile, NamesUpToTheFolderLimitAreReplaced)
{
    for (std::size_t Length : {200u, 236u, 237u, 250u, 255u}) {
        std::string Path = TempPath(std::string(Length - 4, 'n') + ".vtd");
        WriteBytes(Path, "old\n");
        ASSERT_EQ(ReadBytes(Path), "old\n") << Length;
        FILE *f = IPOpenReplacement(Path.c_str(), "w");
        ASSERT_NE(f, nullptr) << Length;
        std::fputs("new\n", f);
        EXPECT_TRUE(IPCloseReplacement(f, true)) << Length;
        EXPECT_EQ(ReadBytes(Path), "new\n") << Length;
        EXPECT_EQ(SideFiles(), NoNames) << Length;
        std::filesystem::remove(Path);
    }
}

/* Side names: hidden, in the folder of the file, of the stated form with  */
/* this process's pid, short for the longest name, new at every call.     */
TEST(ReplaceFile, SideNamesAreShortUniqueAndBesideTheFile)
{
    std::string Path = TempPath(std::string(251, 's') + ".ttd");
    std::string First = IPSideFileName(Path.c_str(), "tmp"), Second = IPSideFileName(Path.c_str(), "tmp");
    std::string Held = IPSideFileName(Path.c_str(), "old");
    const std::regex Form("\\.vorn-[A-Za-z0-9-]+\\." + std::to_string(getpid()) + "\\.[0-9]+\\.(tmp|old)");
    for (const std::string &Name : {First, Second, Held}) {
        std::filesystem::path P(Name);
        EXPECT_EQ(P.parent_path(), TempDir()) << Name;
        EXPECT_TRUE(std::regex_match(P.filename().string(), Form)) << Name;
        EXPECT_LT(P.filename().string().size(), 100u) << Name;
    }
    EXPECT_NE(First, Second);
    EXPECT_EQ(Held.substr(Held.size() - 4), ".old");
    EXPECT_EQ(IPSideFileName("plain.ttd", "tmp").find('/'), std::string::npos) << "the current folder";
}

/* Saving through a symbolic link writes the end of its chain, also a file */
/* still to be made, and keeps every link; a loop of links is refused.     */
TEST(ReplaceFile, LinksAreFollowedToTheFileTheyName)
{
    std::filesystem::path D = TempDir() / "links";
    std::filesystem::create_directories(D / "real");
    WriteBytes((D / "real/a.txt").string(), "old a\n");
    std::filesystem::create_symlink(D / "real/a.txt", D / "abs.txt");
    std::filesystem::create_symlink("real/a.txt", D / "rel.txt");
    std::filesystem::create_symlink("rel.txt", D / "chain.txt");
    std::filesystem::create_symlink("real/new.txt", D / "dangling.txt");
    std::filesystem::create_symlink("loop2.txt", D / "loop1.txt");
    std::filesystem::create_symlink("loop1.txt", D / "loop2.txt");
    const struct {
        const char *Link, *Written;
    } Cases[] = {{"abs.txt", "real/a.txt"},
                 {"rel.txt", "real/a.txt"},
                 {"chain.txt", "real/a.txt"},
                 {"dangling.txt", "real/new.txt"}};
    for (const auto &C : Cases) {
        std::string Link = (D / C.Link).string();
        FILE *f = IPOpenReplacement(Link.c_str(), "w");
        ASSERT_NE(f, nullptr) << C.Link;
        std::fprintf(f, "through %s\n", C.Link);
        EXPECT_TRUE(IPCloseReplacement(f, true)) << C.Link;
        EXPECT_EQ(ReadBytes((D / C.Written).string()), std::string("through ") + C.Link + "\n") << C.Link;
        EXPECT_TRUE(std::filesystem::is_symlink(D / C.Link)) << C.Link;
        EXPECT_EQ(SideFiles(D), NoNames) << C.Link;
        EXPECT_EQ(SideFiles(D / "real"), NoNames) << C.Link;
    }
    EXPECT_EQ(IPOpenReplacement((D / "loop1.txt").string().c_str(), "w"), nullptr);
    EXPECT_TRUE(std::filesystem::is_symlink(D / "loop1.txt"));
    EXPECT_EQ(std::filesystem::read_symlink(D / "loop1.txt"), "loop2.txt");
    EXPECT_EQ(SideFiles(D), NoNames);
}

/* A save into a folder removes the side files that ended processes of     */
/* this host left there, and nothing else: not those of live processes,    */
/* of another host or of another user, nor a folder or a link, nor a name  */
/* not of the side form.                                                   */
TEST(ReplaceFile, ASaveRemovesOnlyTheSideFilesOfEndedProcesses)
{
    std::filesystem::path D = TempDir() / "sides";
    std::filesystem::create_directories(D / "other");
    const std::string Mine = std::filesystem::path(IPSideFileName((D / "x").c_str(), "tmp")).filename().string();
    const std::string Host = Mine.substr(6, Mine.find('.', 1) - 6);
    auto Side = [](const std::string &Host, pid_t Pid, int n, const std::string &Kind) {
        return ".vorn-" + Host + "." + std::to_string(Pid) + "." + std::to_string(n) + "." + Kind;
    };
    ASSERT_EQ(Side(Host, getpid(), 0, "tmp").substr(0, Mine.rfind('.', Mine.size() - 5)),
              Mine.substr(0, Mine.rfind('.', Mine.size() - 5)));
    pid_t Dead = DeadPid();
    enum Entry { File, Folder, Link, OtherUser };
    const struct {
        std::string Name;
        Entry What;
        bool Removed;
    } Cases[] = {{Side(Host, Dead, 0, "tmp"), File, true},
                 {Side(Host, Dead, 7, "old"), File, true},
                 {Side(Host, getpid(), 1, "tmp"), File, false},
                 {Side(Host, getppid(), 0, "old"), File, false},
                 {Side(Host + "-elsewhere", Dead, 1, "tmp"), File, false},
                 {Side(Host, Dead, 2, "bak"), File, false},
                 {Side(Host, Dead, 3, "old") + "x", File, false},
                 {Side(Host, Dead, 4, "tmp"), Folder, false},
                 {Side(Host, Dead, 5, "old"), Link, false},
                 {"other/" + Side(Host, Dead, 6, "old"), OtherUser, false},
                 {"m.ttd." + std::to_string(Dead) + ".old", File, false},
                 {".m.ttd." + std::to_string(Dead) + ".0.tmp", File, false}};
    const bool Root = geteuid() == 0;
    WriteBytes((D / "kept.txt").string(), "kept\n");
    for (const auto &C : Cases) {
        std::filesystem::path P = D / C.Name;
        if (C.What == Folder)
            std::filesystem::create_directory(P);
        else if (C.What == Link)
            std::filesystem::create_symlink("kept.txt", P);
        else
            WriteBytes(P.string(), "left\n");
        if (C.What == OtherUser && Root) {
            ASSERT_EQ(chown(P.c_str(), 65534, 65534), 0);
        }
    }
    for (const char *Where : {"m.ttd", "other/m.ttd"}) {
        FILE *f = IPOpenReplacement((D / Where).c_str(), "w");
        ASSERT_NE(f, nullptr) << Where;
        std::fputs("saved\n", f);
        ASSERT_TRUE(IPCloseReplacement(f, true)) << Where;
    }
    for (const auto &C : Cases) {
        /* Without the right to give a file away every file is the user's. */
        bool Removed = C.Removed || (C.What == OtherUser && !Root);
        EXPECT_EQ(std::filesystem::exists(std::filesystem::symlink_status(D / C.Name)), !Removed) << C.Name;
    }
    EXPECT_EQ(ReadBytes((D / "kept.txt").string()), "kept\n");
}
