/* The program started on an Extensions folder of its own configuration    */
/* (key AppExtensionsDir of the command-line configuration file) under the  */
/* test X server: the plug-in loading lines and the count it logs.          */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

const std::string TestExt = TARVEX_APP_TEST_EXT;

class AppPluginTest : public testing::Test {
protected:
    std::string Dir;

    void SetUp() override
    {
        char Templ[] = "/tmp/tarvex_plugins_XXXXXX";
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

    /* Runs the program on ExtDir with a one-line script; returns the log  */
    /* echo on its standard error and expects exit code 0.                  */
    std::string Run(const std::string &ExtDir)
    {
        std::string Cfg = Dir + "/run.cfg", Script = Dir + "/s.vrn", ErrPath = Dir + "/stderr.txt";
        std::ofstream(Cfg) << "SplashScreen 0\nAppExtensionsDir " << ExtDir << "\n";
        std::ofstream(Script) << "x = 1;\n";
        std::string Prog = std::string(TARVEX_BIN_DIR) + "/Tarvex";
        std::vector<std::string> Args = {Prog, Cfg, "-m", "-Q", Script, "-t"};
        std::vector<char *> Argv;
        for (std::string &A : Args)
            Argv.push_back(A.data());
        Argv.push_back(nullptr);
        posix_spawn_file_actions_t Fa;
        posix_spawn_file_actions_init(&Fa);
        posix_spawn_file_actions_addopen(&Fa, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&Fa, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&Fa, 2, ErrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        pid_t Pid;
        int Rc = posix_spawn(&Pid, Prog.c_str(), &Fa, nullptr, Argv.data(), environ);
        posix_spawn_file_actions_destroy(&Fa);
        EXPECT_EQ(Rc, 0);
        if (Rc != 0)
            return "";
        int Status = 0;
        waitpid(Pid, &Status, 0);
        std::ifstream In(ErrPath);
        std::stringstream S;
        S << In.rdbuf();
        EXPECT_TRUE(WIFEXITED(Status) && WEXITSTATUS(Status) == 0) << S.str();
        return S.str();
    }
};

TEST_F(AppPluginTest, TheTestPluginsFolderLoadsTwoAndSkipsTheDecoys)
{
    std::string L = Run(TestExt);
    EXPECT_NE(L.find("Loaded Tarvex DLL extension \"" + TestExt + "/tplug_main.so\":\n"
                     "\tRegistered \"Test Group\".\n\tRegistered \"Test Lists Group\".\n"),
              std::string::npos) << L;
    EXPECT_NE(L.find("Loaded Tarvex DLL extension \"" + TestExt + "/More/tplug_sub.so\":\n"
                     "\tRegistered \"Test Sub Group\".\n"), std::string::npos) << L;
    EXPECT_NE(L.find("\tFailed to register Tarvex DLL ext. \"" + TestExt + "/tplug_noentry.so\".\n"),
              std::string::npos) << L;
    EXPECT_EQ(L.find("tplug_skipD"), std::string::npos) << L;
    EXPECT_NE(L.find("\n2 Tarvex DLL extensions loaded successfully.\n"), std::string::npos) << L;
}

TEST_F(AppPluginTest, TheCountIsOfThePluginsThatRegistered)
{
    struct Case {
        std::vector<std::string> Files;
        int Count;
    } Cases[] = {
        {{}, 0},
        {{"tplug_noentry.so", "tplug_skipD.so"}, 0},
        {{"tplug_main.so", "tplug_noentry.so"}, 1},
    };
    for (const Case &c : Cases) {
        std::string Ext = Dir + "/Extensions";
        std::string Cmd = "rm -rf '" + Ext + "' && mkdir '" + Ext + "'";
        for (const std::string &f : c.Files)
            Cmd += " && cp '" + TestExt + "/" + f + "' '" + Ext + "/'";
        ASSERT_EQ(std::system(Cmd.c_str()), 0) << Cmd;
        std::string L = Run(Ext);
        EXPECT_NE(L.find("\n" + std::to_string(c.Count) + " Tarvex DLL extensions loaded successfully.\n"),
                  std::string::npos) << c.Files.size() << " files:\n" << L;
    }
}

} // namespace
