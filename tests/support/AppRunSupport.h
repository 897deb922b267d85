/* Running the real program from the black-box tests: a scratch directory  */
/* per test, the program spawned with its standard error captured there,   */
/* and what it printed and how it ended.                                    */
#ifndef TARVEX_APP_RUN_SUPPORT_H
#define TARVEX_APP_RUN_SUPPORT_H

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>

#include "TarvexTestFiles.h"
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace tarvex_app {

struct RunResult {
    int ExitCode = -1;
    std::string Err;
};

inline bool Exists(const std::string &Path)
{
    struct stat St;
    return stat(Path.c_str(), &St) == 0;
}

inline bool Has(const std::string &Text, const std::string &Part)
{
    return Text.find(Part) != std::string::npos;
}

/* The numbers of every log line "KEY v1 v2 ..", in order. */
inline std::vector<std::vector<double>> LogLines(const std::string &Log, const std::string &Key)
{
    std::vector<std::vector<double>> R;
    std::istringstream In(Log);
    for (std::string Line; std::getline(In, Line);) {
        if (Line.rfind(Key + " ", 0) != 0)
            continue;
        std::istringstream Vals(Line.substr(Key.size() + 1));
        std::vector<double> v;
        for (double x; Vals >> x;)
            v.push_back(x);
        R.push_back(v);
    }
    return R;
}

class AppFixture : public testing::Test {
protected:
    std::string Dir;
    /* Holds the test X server's pointer in the screen's far corner: the   */
    /* program's views react to a pointer resting over them (they take the */
    /* focus and highlight what lies under it), and the server puts the    */
    /* pointer back in the middle whenever its last client leaves.          */
    pid_t PointerHolder = -1;

    void SetUp() override
    {
        char Templ[] = "/tmp/tarvex_app_XXXXXX";
        ASSERT_NE(mkdtemp(Templ), nullptr);
        Dir = Templ;
        setenv("TARVEX_NONINTERACTIVE", "1", 1);
        if (getenv("XDG_RUNTIME_DIR") == nullptr)
            setenv("XDG_RUNTIME_DIR", Dir.c_str(), 1);
        if (getenv("DISPLAY") != nullptr) {
            PointerHolder = Spawn("/usr/bin/xdotool", {"xdotool", "mousemove", "1279", "1023", "sleep", "100000"});
            for (int i = 0; i < 250 && !PointerInFarCorner(); i++)
                usleep(20000);
        }
    }

    /* Whether the test X server's pointer rests on the screen's last     */
    /* pixel.                                                               */
    static bool PointerInFarCorner()
    {
        FILE *In = popen("xdotool getdisplaygeometry getmouselocation 2>/dev/null", "r");
        if (In == nullptr)
            return false;
        int W = 0, H = 0, X = -1, Y = -1;
        bool Read = fscanf(In, "%d %d x:%d y:%d", &W, &H, &X, &Y) == 4;
        pclose(In);
        return Read && X == W - 1 && Y == H - 1;
    }

    void TearDown() override
    {
        if (PointerHolder > 0) {
            kill(PointerHolder, SIGTERM);
            waitpid(PointerHolder, nullptr, 0);
        }
        std::string Cmd = "rm -rf '" + Dir + "'";
        EXPECT_EQ(std::system(Cmd.c_str()), 0);
    }

    /* Stops a started program when it leaves scope, also when a check    */
    /* ends the test early.                                                 */
    struct StopAtEnd {
        AppFixture *T;
        pid_t P;
        ~StopAtEnd() { T->Stop(P); }
    };

    /* Starts Prog with the argument vector Argv (Argv[0] included) without */
    /* waiting for it; its standard error goes to the scratch directory.    */
    /* -1 when it could not start.                                          */
    pid_t Spawn(const std::string &Prog, std::vector<std::string> Args)
    {
        std::string ErrPath = Dir + "/stderr.txt";
        std::vector<char *> Argv;
        for (std::string &A : Args)
            Argv.push_back(A.data());
        Argv.push_back(nullptr);
        posix_spawn_file_actions_t Fa;
        posix_spawn_file_actions_init(&Fa);
        posix_spawn_file_actions_addopen(&Fa, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&Fa, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&Fa, 2, ErrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        /* What a program writes into its current directory stays in the  */
        /* scratch directory, out of the build tree.                       */
        posix_spawn_file_actions_addchdir_np(&Fa, Dir.c_str());
        pid_t Pid = -1;
        int Rc = posix_spawn(&Pid, Prog.c_str(), &Fa, nullptr, Argv.data(), environ);
        posix_spawn_file_actions_destroy(&Fa);
        EXPECT_EQ(Rc, 0);
        return Rc == 0 ? Pid : -1;
    }

    /* The program itself: its path. */
    static std::string Program() { return std::string(TARVEX_BIN_DIR) + "/Tarvex"; }

    /* Starts the program on Args without waiting for it. */
    pid_t Start(std::vector<std::string> Args)
    {
        Args.insert(Args.begin(), Program());
        return Spawn(Program(), std::move(Args));
    }

    /* Waits for a started program: its exit code (-1000 - signal when a   */
    /* signal ended it) and its standard error.                             */
    RunResult Wait(pid_t Pid)
    {
        RunResult R;
        if (Pid <= 0)
            return R;
        int Status = 0;
        waitpid(Pid, &Status, 0);
        R.ExitCode = WIFEXITED(Status) ? WEXITSTATUS(Status) : -1000 - WTERMSIG(Status);
        R.Err = ReadFile(Dir + "/stderr.txt");
        return R;
    }

    /* Waits at most Ms for a started program; one that is still running  */
    /* then is killed and reported with exit code -1.                      */
    RunResult WaitWithin(pid_t Pid, int Ms)
    {
        RunResult R;
        int Status = 0;
        for (int t = 0; Pid > 0 && t < Ms; t += 50) {
            if (waitpid(Pid, &Status, WNOHANG) == Pid) {
                R.ExitCode = WIFEXITED(Status) ? WEXITSTATUS(Status) : -1000 - WTERMSIG(Status);
                R.Err = ReadFile(Dir + "/stderr.txt");
                return R;
            }
            usleep(50000);
        }
        Stop(Pid);
        R.Err = ReadFile(Dir + "/stderr.txt");
        return R;
    }

    void Stop(pid_t Pid)
    {
        if (Pid <= 0)
            return;
        kill(Pid, SIGTERM);
        int Status = 0;
        waitpid(Pid, &Status, 0);
    }

    RunResult Run(std::vector<std::string> Args) { return Wait(Start(std::move(Args))); }

    /* The program's standard error up to its last whole line: a line     */
    /* being written is not seen before its end.                            */
    std::string WholeLines()
    {
        std::string Log = ReadFile(Dir + "/stderr.txt");
        return Log.substr(0, Log.rfind('\n') + 1);
    }
    /* Asks Ready every StepMs until it holds, for Ms at most.             */
    template <typename Pred> static bool WaitUntil(Pred Ready, int Ms, int StepMs = 50)
    {
        for (int t = 0; t < Ms; t += StepMs) {
            if (Ready())
                return true;
            usleep(StepMs * 1000);
        }
        return false;
    }
    /* Waits up to Ms for the whole lines of the program's standard error  */
    /* to satisfy Ready(Log). The default is generous: a machine loaded   */
    /* many times over stalls the program for tens of seconds.             */
    template <typename Pred> bool WaitForLogThat(Pred Ready, int Ms = 120000)
    {
        return WaitUntil([&] { return Ready(WholeLines()); }, Ms);
    }
    /* Waits up to Ms for the program's standard error to hold Text (and   */
    /* the line it ends in).                                                */
    bool WaitForLog(const std::string &Text, int Ms = 120000)
    {
        return WaitForLogThat([&](const std::string &Log) { return Has(Log, Text); }, Ms);
    }
    /* Waits up to Ms for it to hold Text, a message naming a file typed  */
    /* into a chooser, where a run of '/' counts as one: on a loaded        */
    /* machine the chooser's name field may come back with the leading '/'  */
    /* twice ("//tmp/..."), which names the same file.                      */
    bool WaitForLogOfPath(const std::string &Text, int Ms = 120000)
    {
        return WaitForLogThat(
            [&](const std::string &Log) {
                std::string One;
                for (char c : Log)
                    if (c != '/' || One.empty() || One.back() != '/')
                        One += c;
                return Has(One, Text);
            },
            Ms);
    }
    /* Waits up to Ms for it to hold every one of Texts.                   */
    bool WaitForLog(std::initializer_list<std::string> Texts, int Ms = 120000)
    {
        return WaitForLogThat(
            [&](const std::string &Log) {
                return std::all_of(Texts.begin(), Texts.end(), [&](const std::string &T) { return Has(Log, T); });
            },
            Ms);
    }
    /* A shell command on the test X server. */
    int Shell(const std::string &Cmd)
    {
        return std::system(("DISPLAY=" + std::string(getenv("DISPLAY")) + " " + Cmd).c_str());
    }
    /* Sends the input of the shell command Cmd and waits for Ready(Log); */
    /* a loaded program may lose a click or a key, so the input is sent   */
    /* again after each EveryMs without it, for Ms at most. Cmd must be   */
    /* safe to repeat.                                                      */
    template <typename Pred> bool SendUntil(const std::string &Cmd, Pred Ready, int EveryMs = 10000, int Ms = 120000)
    {
        for (int t = 0; t < Ms; t += EveryMs) {
            Shell(Cmd);
            if (WaitForLogThat(Ready, EveryMs))
                return true;
        }
        return false;
    }

    /* Ends a program started for a user on every path, also when a step */
    /* of the test fails.                                                   */
    struct Ender {
        pid_t Pid;
        ~Ender()
        {
            if (Pid > 0 && kill(Pid, SIGKILL) == 0)
                waitpid(Pid, nullptr, 0);
        }
    };
    /* Starts the program for a user: its dialogs wait for input.           */
    Ender StartForUser(const std::vector<std::string> &Args)
    {
        unsetenv("TARVEX_NONINTERACTIVE");
        pid_t Pid = Start(Args);
        setenv("TARVEX_NONINTERACTIVE", "1", 1);
        return Ender{Pid};
    }
    /* Waits (Tries tenths of a second) for a visible window whose title  */
    /* matches Title.                                                       */
    bool WaitForWindow(const std::string &Title, int Tries = 150)
    {
        for (int i = 0; i < Tries; i++) {
            if (Shell("xdotool search --onlyvisible --name '" + Title + "' >/dev/null 2>&1") == 0)
                return true;
            usleep(100000);
        }
        return false;
    }
    /* Types Path into the file chooser titled Title, once it is up, and   */
    /* accepts it. A loaded X server can drop keys sent just as the chooser */
    /* takes the focus: while that same chooser stays up, half a minute    */
    /* after its Return, the name is typed again.                           */
    void AnswerChooser(const std::string &Title, const std::string &Path)
    {
        ASSERT_TRUE(WaitForWindow(Title)) << ReadFile(Dir + "/stderr.txt");
        usleep(800000);
        std::string Chooser = CommandOutput("xdotool search --onlyvisible --name '" + Title + "' | head -1");
        Chooser = Chooser.substr(0, Chooser.find('\n'));
        ASSERT_FALSE(Chooser.empty());
        const std::string Shown = "xdotool search --onlyvisible --name '" + Title + "' | grep -qx " + Chooser;
        for (int Try = 0; Try < 3 && Shell(Shown) == 0; Try++) {
            EXPECT_EQ(Shell("xdotool windowfocus --sync " + Chooser + " key ctrl+a type --delay 30 '" + Path + "'"), 0);
            usleep(300000);
            EXPECT_EQ(Shell("xdotool windowfocus --sync " + Chooser + " key Return"), 0);
            for (int i = 0; i < 300 && Shell(Shown) == 0; i++)
                usleep(100000);
        }
        EXPECT_NE(Shell(Shown), 0) << "the chooser took no name";
    }

    /* The testing configuration "TarvexTesting.cfg" of the steps, in       */
    /* Folder, for the testing procedure of a run with -t.                  */
    static void WriteTestingConfig(const std::string &Folder, const std::vector<std::string> &Steps)
    {
        std::ofstream Cfg(Folder + "/TarvexTesting.cfg");
        Cfg << "TarvexTesting {\n";
        for (const std::string &s : Steps)
            Cfg << "  \"" << s << "\"\n";
        Cfg << "}\nInteractiveFuncs {\n}\n";
    }

    /* A main configuration "run.cfg" in the scratch directory (no splash  */
    /* screen, then Body); its GUI configuration is looked for beside it.  */
    std::string WriteConfig(const std::string &Body)
    {
        std::string Path = Dir + "/run.cfg";
        std::ofstream(Path) << "SplashScreen 0\n" << Body;
        return Path;
    }

    /* Runs `Tarvex Cfg -m -Q script.vrn -t` on the script text; returns its */
    /* log echo and expects exit code 0.                                     */
    std::string RunScript(const std::string &Cfg, const std::string &Script)
    {
        std::string Path = Dir + "/script.vrn";
        std::ofstream(Path) << Script;
        RunResult R = Run({Cfg, "-m", "-Q", Path, "-t"});
        EXPECT_EQ(R.ExitCode, 0) << R.Err;
        return R.Err;
    }

    /* The log of Text run as a script under a plain configuration, from   */
    /* the echo of its first line on.                                      */
    std::string ScriptLog(const std::string &Text)
    {
        std::string Log = RunScript(WriteConfig(""), Text);
        return Log.substr(std::min(Log.size(), Log.find("script > ")));
    }
};

} // namespace tarvex_app

#endif
