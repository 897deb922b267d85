/* Runs the real program with real configuration files and checks what it   */
/* prints, what it leaves behind and how it ends.                          */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

struct RunResult {
    int ExitCode = -1;
    std::string Err;
};

std::string ReadFile(const std::string &Path)
{
    std::ifstream In(Path);
    std::stringstream S;
    S << In.rdbuf();
    return S.str();
}

bool Exists(const std::string &Path)
{
    struct stat St;
    return stat(Path.c_str(), &St) == 0;
}

class AppTest : public testing::Test {
protected:
    std::string Dir;

    void SetUp() override
    {
        char Templ[] = "/tmp/tarvex_app_XXXXXX";
        ASSERT_NE(mkdtemp(Templ), nullptr);
        Dir = Templ;
        setenv("TARVEX_NONINTERACTIVE", "1", 1);
        if (getenv("XDG_RUNTIME_DIR") == nullptr)
            setenv("XDG_RUNTIME_DIR", Dir.c_str(), 1);
    }

    void TearDown() override
    {
        std::string Cmd = "rm -rf '" + Dir + "'";
        EXPECT_EQ(std::system(Cmd.c_str()), 0);
    }

    /* A main configuration in the scratch directory; its GUI configuration */
    /* is looked for beside it.                                             */
    std::string WriteConfig(const std::string &Body)
    {
        std::string Path = Dir + "/run.cfg";
        std::ofstream(Path) << "SplashScreen 0\n" << Body;
        return Path;
    }

    RunResult Run(std::vector<std::string> Args)
    {
        std::string Prog = std::string(TARVEX_BIN_DIR) + "/Tarvex";
        std::string ErrPath = Dir + "/stderr.txt";
        Args.insert(Args.begin(), Prog);
        std::vector<char *> Argv;
        for (std::string &A : Args)
            Argv.push_back(A.data());
        Argv.push_back(nullptr);

        posix_spawn_file_actions_t Fa;
        posix_spawn_file_actions_init(&Fa);
        posix_spawn_file_actions_addopen(&Fa, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&Fa, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&Fa, 2, ErrPath.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        pid_t Pid;
        RunResult R;
        int Rc = posix_spawn(&Pid, Prog.c_str(), &Fa, nullptr, Argv.data(), environ);
        posix_spawn_file_actions_destroy(&Fa);
        EXPECT_EQ(Rc, 0);
        if (Rc != 0)
            return R;
        int Status = 0;
        waitpid(Pid, &Status, 0);
        R.ExitCode = WIFEXITED(Status) ? WEXITSTATUS(Status) : -1000 - WTERMSIG(Status);
        R.Err = ReadFile(ErrPath);
        return R;
    }
};

bool Has(const std::string &Text, const std::string &Part)
{
    return Text.find(Part) != std::string::npos;
}

} // namespace

TEST_F(AppTest, VersionOptionPrintsVersionAndUsageAndExitsZero)
{
    RunResult R = Run({ "-m", "-z" });
    EXPECT_EQ(R.ExitCode, 0) << R.Err;
    EXPECT_TRUE(Has(R.Err, "Tarvex version")) << R.Err;
    EXPECT_TRUE(Has(R.Err, "Usage")) << R.Err;
    /* The program ended while reading its configuration. */
    EXPECT_FALSE(Has(R.Err, "Tarvex DLL extensions loaded")) << R.Err;
}

TEST_F(AppTest, UnknownOptionPrintsParserErrorAndUsageAndExitsOne)
{
    RunResult R = Run({ "-m", "-q" });
    EXPECT_EQ(R.ExitCode, 1) << R.Err;
    EXPECT_TRUE(Has(R.Err, "Usage")) << R.Err;
    EXPECT_TRUE(Has(R.Err, "-q")) << R.Err;
    EXPECT_FALSE(Has(R.Err, "Tarvex DLL extensions loaded")) << R.Err;
}

TEST_F(AppTest, TestingOptionStartsLogsAndClosesWithZero)
{
    std::string Cfg = WriteConfig("");
    RunResult R = Run({ Cfg, "-m", "-t" });
    EXPECT_EQ(R.ExitCode, 0) << R.Err;
    std::size_t Banner = R.Err.find("Tarvex - ");
    std::size_t Loaded = R.Err.find("Configuration: Loaded \"Tarvex.cfg\" from \"" + Cfg + "\".\n");
    std::size_t Plugins = R.Err.find("0 Tarvex DLL extensions loaded successfully.\n");
    std::size_t Testing = R.Err.find(
        "Starting Tarvex testing procedure (might take a few minutes).\n");
    ASSERT_NE(Banner, std::string::npos) << R.Err;
    ASSERT_NE(Loaded, std::string::npos) << R.Err;
    ASSERT_NE(Plugins, std::string::npos) << R.Err;
    ASSERT_NE(Testing, std::string::npos) << R.Err;
    /* Start-up order: banner, configuration lines, plug-ins, testing. */
    EXPECT_LT(Banner, Loaded);
    EXPECT_LT(Loaded, Plugins);
    EXPECT_LT(Plugins, Testing);
}

TEST_F(AppTest, MissingDataDirectoryIsReportedAndStartUpGoesOn)
{
    std::string Missing = Dir + "/no/Objects";
    std::string Cfg = WriteConfig("AppObjectsDir \"" + Missing + "\"\n");
    RunResult R = Run({ Cfg, "-m", "-t" });
    EXPECT_EQ(R.ExitCode, 0) << R.Err;
    std::string Msg = "The Objects data directory '" + Missing + "' does not exist.\n";
    /* The box (answered at once) comes first, then the logged line. */
    std::size_t Box = R.Err.find("Directory does not exist: " + Msg);
    ASSERT_NE(Box, std::string::npos) << R.Err;
    std::size_t Logged = R.Err.find(Msg, Box + 30);
    EXPECT_NE(Logged, std::string::npos) << R.Err;
    /* The shipped directories exist, so only this one is reported. */
    EXPECT_FALSE(Has(R.Err, "The Toolbars data directory")) << R.Err;
    EXPECT_FALSE(Has(R.Err, "The Shaders data directory")) << R.Err;
    EXPECT_TRUE(Has(R.Err, "Starting Tarvex testing procedure")) << R.Err;
}

TEST_F(AppTest, TemporaryDirectoryIsCreatedAndForeignFilesSurviveExit)
{
    std::string Temp = Dir + "/Temp";
    std::string Cfg = WriteConfig("AppHelpDir \"" + Temp + "\"\n");
    RunResult R = Run({ Cfg, "-t" });
    EXPECT_EQ(R.ExitCode, 0) << R.Err;
    struct stat St;
    ASSERT_EQ(stat(Temp.c_str(), &St), 0) << "temporary directory not created";
    EXPECT_TRUE(S_ISDIR(St.st_mode));
    EXPECT_EQ(St.st_mode & 0777, 0755u);

    std::string Foreign = Temp + "/notes.txt", Sub = Temp + "/keep";
    std::ofstream(Foreign) << "user data";
    ASSERT_EQ(mkdir(Sub.c_str(), 0755), 0);
    std::ofstream(Sub + "/inner.txt") << "more";
    R = Run({ Cfg, "-t" });
    EXPECT_EQ(R.ExitCode, 0) << R.Err;
    EXPECT_EQ(ReadFile(Foreign), "user data");
    EXPECT_TRUE(Exists(Sub + "/inner.txt"));
}

TEST_F(AppTest, TheLastConfigurationArgumentIsInForce)
{
    std::string A = Dir + "/a.cfg", B = Dir + "/b.cfg";
    std::ofstream(A) << "SplashScreen 0\nAppObjectsDir \"" << Dir << "/fromA\"\n";
    std::ofstream(B) << "SplashScreen 0\nAppObjectsDir \"" << Dir << "/fromB\"\n";
    RunResult R = Run({ A, B, "-m", "-t" });
    EXPECT_EQ(R.ExitCode, 0) << R.Err;
    EXPECT_TRUE(Has(R.Err, "Configuration: Loaded \"Tarvex.cfg\" from \"" + B + "\".\n")) << R.Err;
    EXPECT_TRUE(Has(R.Err, "'" + Dir + "/fromB' does not exist")) << R.Err;
    EXPECT_FALSE(Has(R.Err, "fromA")) << R.Err;
}

TEST_F(AppTest, GeometryFilesOnTheCommandLineEnterTheActiveScene)
{
    std::string Cfg = WriteConfig("");
    std::string Geom = std::string(TARVEX_BIN_DIR) + "/TarvexData/Objects/TarvexAxes.vtd";
    ASSERT_TRUE(Exists(Geom));
    RunResult R = Run({ Cfg, "-m", "-t", Geom });
    EXPECT_EQ(R.ExitCode, 0) << R.Err;
    EXPECT_NE(R.Err.find("Read geometry file \"" + Geom + "\".\n"), std::string::npos) << R.Err;
    EXPECT_EQ(R.Err.find("Failed to load \"" + Geom), std::string::npos) << R.Err;

    std::string Missing = Dir + "/missing.vtd";
    R = Run({ Cfg, "-m", "-t", Missing });
    EXPECT_EQ(R.ExitCode, 0) << R.Err;
    EXPECT_EQ(R.Err.find("Read geometry file"), std::string::npos) << R.Err;
    EXPECT_NE(R.Err.find("Cannot open file at path \"" + Missing + "\".\n"), std::string::npos) << R.Err;
}

TEST_F(AppTest, ScriptFilesRunWithOptionQAfterTheStartFile)
{
    std::string Cfg = WriteConfig("");
    std::string Script = Dir + "/run.vrn";
    std::ofstream(Script) << "a = 1; b = a + 1;\nprintf(\"b=%d\\\\n\", list(b));\nc = undefinedfunc(1);\n";
    RunResult R = Run({ Cfg, "-m", "-Q", Script, "-t" });
    EXPECT_EQ(R.ExitCode, 0) << R.Err;
    EXPECT_NE(R.Err.find("Vorn> a = 1;"), std::string::npos) << R.Err;
    EXPECT_NE(R.Err.find("b=2"), std::string::npos) << R.Err;
    EXPECT_NE(R.Err.find("Parsing Error: "), std::string::npos) << R.Err;
    EXPECT_LT(R.Err.find("Tarvexinit"), R.Err.find("Vorn> a = 1;")) << R.Err;

    /* Without Q the script is not run. */
    R = Run({ Cfg, "-m", Script, "-t" });
    EXPECT_EQ(R.ExitCode, 0) << R.Err;
    EXPECT_EQ(R.Err.find("b=2"), std::string::npos) << R.Err;
}
