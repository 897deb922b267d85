/*
 * Exercises the path search, the library error reporting, the random generator and the timer
 * through their public functions. The path tests run on a temporary directory tree and change the
 * process's environment and current directory, which the fixture saves and puts back. The error
 * tests install hooks that append to shared globals, so these are cleared before a comparison and
 * the hooks are taken out again at the end. Because of this process-wide state the tests must not
 * run in parallel threads of one process.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "vorn/ip_files.h"
#include "vorn/lib_errors.h"
#include "vorn/misc_lib.h"

namespace fs = std::filesystem;

namespace {

std::string GlblFatal;
void CaptureFatal(const char *Msg)
{
    GlblFatal += Msg;
}
// Filled by the library and Misc hooks; captureless lambdas can reach it because it is a global,
// and only captureless ones convert to plain function pointers.
std::vector<int> GlblCodes;
std::string GlblMiscExtra;

/* A private directory tree with data files, removed at the end. */
class DataTree : public ::testing::Test {
protected:
    void SetUp() override
    {
        char Tmpl[] = "/tmp/vorn_searchpath_XXXXXX";
        // mkdtemp overwrites the X characters in place, so the template must be a writable array
        // and holds the real name afterwards.
        ASSERT_NE(mkdtemp(Tmpl), nullptr);
        Root = Tmpl;
        fs::create_directories(Root / "a");
        fs::create_directories(Root / "b" / "sub");
        Touch(Root / "b" / "only_b.vtd");
        Touch(Root / "a" / "both.vtd");
        Touch(Root / "b" / "both.vtd");
        Touch(Root / "b" / "sub" / "deep.vtd");
        const char *Old = std::getenv("VORN_DATA_PATH");
        // Remembers unset separately from empty, so that TearDown can restore either state
        // exactly.
        HadOld = Old != nullptr;
        // The value is copied because a later setenv may invalidate the pointer from getenv.
        OldPath = HadOld ? Old : "";
        OldCwd = fs::current_path();
    }
    void TearDown() override
    {
        // Runs before the removal so that the process is not left standing in a deleted directory.
        fs::current_path(OldCwd);
        if (HadOld)
            setenv("VORN_DATA_PATH", OldPath.c_str(), 1);
        else
            unsetenv("VORN_DATA_PATH");
        fs::remove_all(Root);
    }
    static void Touch(const fs::path &p)
    {
        FILE *f = std::fopen(p.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs("[OBJECT NONE]\n", f);
        std::fclose(f);
    }
    fs::path Root, OldCwd;
    std::string OldPath;
    bool HadOld = false;
};

} // namespace

TEST_F(DataTree, SearchpathResolvesGivenPathsThenTheDataPath)
{
    // Mixes both separators and gives the second directory a trailing slash, so one value covers
    // splitting at ';' and ':', joining without a doubled slash, and passing over a directory that
    // does not exist.
    std::string Env = (Root / "a").string() + ";" + (Root / "b").string() + "/:" + "/nonexistent";
    setenv("VORN_DATA_PATH", Env.c_str(), 1);
    struct {
        const char *Name;
        fs::path Expect;
    } Cases[] = {
        {"only_b.vtd", Root / "b" / "only_b.vtd"},
        {"both.vtd", Root / "a" / "both.vtd"}, /* First directory wins. */
        {"sub/deep.vtd", Root / "b" / "sub" / "deep.vtd"},
        {"sub\\deep.vtd", Root / "b" / "sub" / "deep.vtd"},
    };
    for (const auto &c : Cases) {
        const char *p = searchpath(c.Name);
        ASSERT_NE(p, nullptr) << c.Name;
        EXPECT_EQ(fs::path(p), c.Expect) << c.Name;
    }
    std::string Abs = (Root / "b" / "only_b.vtd").string();
    ASSERT_NE(searchpath(Abs.c_str()), nullptr);
    EXPECT_EQ(std::string(searchpath(Abs.c_str())), Abs);
    /* A relative path that exists from the current directory comes back full. */
    fs::current_path(Root / "b");
    const char *Rel = searchpath("sub/deep.vtd");
    ASSERT_NE(Rel, nullptr);
    EXPECT_EQ(Rel[0], '/');
    // Compares the files and not the spelling, since getcwd may report the directory with symbolic
    // links resolved.
    EXPECT_TRUE(fs::equivalent(Rel, Root / "b" / "sub" / "deep.vtd"));
    // The current directory is still b here, so "sub" does exist but is refused for being a
    // directory.
    for (const char *Missing : {"missing.vtd", "sub", "", "/nonexistent/x.vtd"})
        EXPECT_EQ(searchpath(Missing), nullptr) << Missing;
    EXPECT_EQ(searchpath(nullptr), nullptr);
    unsetenv("VORN_DATA_PATH");
    // Leaves b first; otherwise only_b.vtd would be found as a relative path and the null result
    // could not be expected.
    fs::current_path(OldCwd);
    EXPECT_EQ(searchpath("only_b.vtd"), nullptr);
}

TEST(LibErrors, FallbackTextCarriesEachLibrarysPrefix)
{
    struct {
        void (*Fatal)(int);
        const char *(*Describe)(int);
        const char *Prefix;
        int Code;
    } Libs[] = {
        {IPFatalError, IPDescribeError, "PRSR_LIB", LIB_ERR_WRONG_OBJ_TYPE},
        {GeomFatalError, GeomDescribeError, "GEOM_LIB", LIB_ERR_ZERO_LENGTH_VEC},
        {CagdFatalError, CagdDescribeError, "CAGD_LIB", CAGD_ERR_UNDEF_CRV},
        {SymbFatalError, SymbDescribeError, "SYMB_LIB", LIB_ERR_INCOMPATIBLE},
        {TrimFatalError, TrimDescribeError, "TRIM_LIB", LIB_ERR_NULL_ARGUMENT},
        {TrivFatalError, TrivDescribeError, "TRIV_LIB", LIB_ERR_UNDEF_GEOM},
        {TrngFatalError, TrngDescribeError, "TRNG_LIB", LIB_ERR_WRONG_ORDER},
        {UserFatalError, UserDescribeError, "USER_LIB", LIB_ERR_NOT_IMPLEMENTED},
        {MvarFatalError, MvarDescribeError, "MVAR_LIB", LIB_ERR_WRONG_DIM},
        {MdlFatalError, MdlDescribeError, "MDL_LIB", LIB_ERR_TRIM_SEG_NOT_SHARED},
    };
    VornFatalErrorFuncType Old = VornSetFatalErrorFunc(CaptureFatal);
    for (const auto &l : Libs) {
        GlblFatal.clear();
        l.Fatal(l.Code);
        EXPECT_EQ(GlblFatal, std::string(l.Prefix) + " fatal error: " + l.Describe(l.Code) + "\n");
        // No table is expected to hold -12345, so its text is the generic one; a different text
        // shows that the code has a row of its own.
        EXPECT_STRNE(l.Describe(l.Code), l.Describe(-12345)) << l.Prefix << " has no text of its own";
    }
    GlblFatal.clear();
    // The extra text brings its own leading space because the fallback adds none.
    MiscFatalError(LIB_ERR_FILE_ERROR, " (config.cfg)");
    EXPECT_EQ(GlblFatal,
              std::string("MISC_LIB fatal error: ") + MiscDescribeError(LIB_ERR_FILE_ERROR) + " (config.cfg)\n");
    VornSetFatalErrorFunc(Old);
}

TEST(LibErrors, HooksGetTheCodeAndAreRestored)
{
    VornFatalErrorFuncType OldVorn = VornSetFatalErrorFunc(CaptureFatal);
    GlblFatal.clear();
    GlblCodes.clear();
    // The null result relies on no earlier test having left a Cagd hook installed.
    EXPECT_EQ(CagdSetFatalErrorFunc([](int c) { GlblCodes.push_back(c); }), nullptr);
    for (int Code : {1012, 1024, 1031})
        CagdFatalError(Code);
    EXPECT_EQ(GlblCodes, (std::vector<int>{1012, 1024, 1031}));
    EXPECT_TRUE(GlblFatal.empty()) << "a library hook replaces the fallback";
    // Clearing the hook returns the lambda set above, and the next error goes through the fallback
    // again.
    EXPECT_NE(CagdSetFatalErrorFunc(nullptr), nullptr);
    CagdFatalError(1024);
    EXPECT_EQ(GlblFatal, std::string("CAGD_LIB fatal error: ") + CagdDescribeError(1024) + "\n");
    EXPECT_STRNE(CagdDescribeError(1012), CagdDescribeError(1031));

    MiscSetFatalErrorFunc([](int c, const char *s) {
        GlblCodes.push_back(c);
        GlblMiscExtra = s != nullptr ? s : "";
    });
    MiscFatalError(7, "extra");
    EXPECT_EQ(GlblCodes.back(), 7);
    EXPECT_EQ(GlblMiscExtra, "extra");
    MiscSetFatalErrorFunc(nullptr);
    VornSetFatalErrorFunc(OldVorn);
}

TEST(MiscServices, RandomIsSeededAndInRange)
{
    // Seeding twice with the same value must replay the same 100 numbers, which the second loop
    // compares exactly, without a tolerance.
    VornRandomInit(301060);
    std::vector<double> First;
    for (int i = 0; i < 100; i++)
        First.push_back(VornRandom(-2, 3));
    VornRandomInit(301060);
    double Sum = 0;
    for (int i = 0; i < 100; i++) {
        double r = VornRandom(-2, 3);
        EXPECT_EQ(r, First[i]);
        EXPECT_GE(r, -2);
        EXPECT_LE(r, 3);
        Sum += r;
    }
    // The expected mean is (-2 + 3) / 2 = 0.5. For 100 uniform samples the standard error is about
    // 0.14, so the tolerance of 0.5 is wide, and the fixed seed makes the outcome repeatable.
    EXPECT_NEAR(Sum / 100, 0.5, 0.5) << "mean of a uniform sample on [-2, 3]";
    VornRandomInit(1);
    EXPECT_NE(VornRandom(0, 1), First[0]);
    // An empty interval must return its single value.
    EXPECT_EQ(VornRandom(4, 4), 4);
}

TEST(MiscServices, ElapsedTimeIsMonotonicAndResets)
{
    VornCPUTime(1);
    double a = VornCPUTime(0);
    VornSleep(2);
    double b = VornCPUTime(0);
    EXPECT_GE(a, 0);
    EXPECT_GT(b, a);
    EXPECT_GE(b, 0.002) << "the sleep lasted at least 2 ms";
    double c = VornCPUTime(1); /* Reset returns the time up to it... */
    EXPECT_GE(c, b);
    // Holds because c includes the sleep of at least 2 ms, while the new count has only just
    // begun.
    EXPECT_LT(VornCPUTime(0), c); /* ...and restarts the count. */
    // Has no expectation: the check is that a negative duration returns instead of hanging or
    // crashing.
    VornSleep(-5);
}
