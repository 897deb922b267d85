/* Files replaced whole or not at all: a write that fails part-way (a file
 * size limit in a child process) leaves the old file as it was, for the
 * data-file streams in every encoding; permissions and symbolic links are
 * kept; nothing is left beside the file. */
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <csignal>

#include "ipf_test_util.h"
#include "vorn/prim_lib.h"

using namespace ipf_test;

namespace {

/* Names in the test folder that start with "." and the given file name. */
int TempsBeside(const std::string &Leaf)
{
    int n = 0;
    for (auto &e : std::filesystem::directory_iterator(TempDir()))
        if (e.path().filename().string().rfind("." + Leaf + ".", 0) == 0)
            n++;
    return n;
}

/* In a child limited to Limit bytes per file: a sphere of 80 x 80 facets  */
/* written to Path as a data file, or Numbers small objects one at a time  */
/* through the same stream. The child's exit code: 0 when the stream       */
/* reported no failure, 1 when it did.                                      */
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
        IPCloseStream(h, true);
        _exit(IPHasError(nullptr) ? 1 : 0);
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
        EXPECT_EQ(WriteSphereLimited(Path, 16384), 1) << Leaf;
        EXPECT_EQ(ReadBytes(Path), "[OBJECT A [POINT 1 2 3]]\n") << Leaf;
        EXPECT_EQ(TempsBeside(Leaf), 0) << Leaf;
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
        EXPECT_EQ(WriteSphereLimited(Path, Whole - 1, 3000), 1) << Leaf;
        EXPECT_EQ(ReadBytes(Path), "[OBJECT A [POINT 1 2 3]]\n") << Leaf;
        EXPECT_EQ(TempsBeside(Leaf), 0) << Leaf;
    }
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
    EXPECT_EQ(TempsBeside("kept.txt"), 0);

    EXPECT_EQ(IPOpenReplacement((TempDir() / "no/such/dir/x").string().c_str(), "w"), nullptr);
    EXPECT_FALSE(IPCloseReplacement(nullptr, true));
}
