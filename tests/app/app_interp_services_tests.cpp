/* The interpreter's services in the shipped program: HELP reads the help  */
/* file the build ships in the data tree, and -s with -D echoes the input  */
/* to a display server, here a loopback server of the test's own.          */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <thread>

#include "AppRunSupport.h"

using namespace tarvex_app;

TEST_F(AppFixture, HelpPrintsTheShippedSectionOfABuiltinOrSaysThereIsNone)
{
    std::string Log = ScriptLog("help(\"CBSPLINE\");\nhelp(\"NOSUCHTOPIC\");\nhelp(\"\");\n");
    /* The section's text, not the echo of the statement. */
    EXPECT_TRUE(Has(Log, "\nCBSPLINE(NUMERIC, LIST, LIST) -> CURVE\n")) << Log;
    EXPECT_TRUE(Has(Log, "\nCBSPLINE(order, list of control points, knots): a B-spline curve")) << Log;
    EXPECT_TRUE(Has(Log, "No help on NOSUCHTOPIC\n")) << Log;
    /* An empty topic lists the commands. */
    EXPECT_TRUE(Has(Log, "Built-in functions and procedures")) << Log;
    EXPECT_FALSE(Has(Log, "Cannot open help file")) << Log;
}

namespace {

/* A server on a free loopback port that takes one connection and keeps  */
/* what it receives until the client closes.                              */
class LoopbackServer {
public:
    LoopbackServer()
    {
        Listen = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in A{};
        A.sin_family = AF_INET;
        A.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t Len = sizeof(A);
        if (Listen < 0 || bind(Listen, reinterpret_cast<sockaddr *>(&A), sizeof(A)) != 0 || listen(Listen, 1) != 0 ||
            getsockname(Listen, reinterpret_cast<sockaddr *>(&A), &Len) != 0)
            return;
        Port = ntohs(A.sin_port);
        Reader = std::thread([this] { Serve(); });
    }
    ~LoopbackServer()
    {
        if (Reader.joinable())
            Reader.join();
        if (Listen >= 0)
            close(Listen);
    }
    /* Waits for the client to close (or 60 s); what it sent. */
    std::string Received()
    {
        if (Reader.joinable())
            Reader.join();
        return Data;
    }
    int Port = 0;
    bool Connected = false;

private:
    void Serve()
    {
        pollfd P{Listen, POLLIN, 0};
        if (poll(&P, 1, 60000) != 1)
            return;
        int c = accept(Listen, nullptr, nullptr);
        if (c < 0)
            return;
        Connected = true;
        char Buf[4096];
        for (;;) {
            pollfd Q{c, POLLIN, 0};
            if (poll(&Q, 1, 60000) != 1)
                break;
            ssize_t n = read(c, Buf, sizeof Buf);
            if (n <= 0)
                break;
            Data.append(Buf, static_cast<size_t>(n));
        }
        close(c);
    }
    int Listen = -1;
    std::thread Reader;
    std::string Data;
};

} // namespace

TEST_F(AppFixture, TheServerSwitchEchoesTheInputToALoopbackServer)
{
    std::string Cfg = WriteConfig("");
    std::string Script = Dir + "/script.vrn";
    std::ofstream(Script) << "a = 6 * 7;\nprintf(\"a is %d\\n\", list(a));\n";
    {
        LoopbackServer Server;
        ASSERT_GT(Server.Port, 0);
        setenv("VORN_DISPLAY_SERVER", ("127.0.0.1:" + std::to_string(Server.Port)).c_str(), 1);
        RunResult R = Run({Cfg, "-s", "-D", "-m", "-Q", Script, "-t"});
        unsetenv("VORN_DISPLAY_SERVER");
        EXPECT_EQ(R.ExitCode, 0) << R.Err;
        std::string Got = Server.Received();
        EXPECT_TRUE(Server.Connected);
        EXPECT_TRUE(Has(Got, "a = 6 * 7;\n")) << Got;
        EXPECT_TRUE(Has(Got, "printf(\"a is %d\\n\", list(a));\n")) << Got;
        EXPECT_TRUE(Has(R.Err, "a is 42\n")) << R.Err;
    }
    {
        /* Without -D the connection is made and nothing is echoed. */
        LoopbackServer Server;
        setenv("VORN_DISPLAY_SERVER", std::to_string(Server.Port).c_str(), 1);
        RunResult R = Run({Cfg, "-s", "-m", "-Q", Script, "-t"});
        unsetenv("VORN_DISPLAY_SERVER");
        EXPECT_EQ(R.ExitCode, 0) << R.Err;
        EXPECT_EQ(Server.Received(), "");
        EXPECT_TRUE(Server.Connected);
    }
    /* Nobody listening, or a host other than the loopback one: the run ends. */
    for (const std::string &Where : {std::string("127.0.0.1:1"), std::string("192.0.2.1:4000")}) {
        setenv("VORN_DISPLAY_SERVER", Where.c_str(), 1);
        RunResult R = Run({Cfg, "-s", "-m", "-Q", Script, "-t"});
        unsetenv("VORN_DISPLAY_SERVER");
        EXPECT_EQ(R.ExitCode, 1) << Where << "\n" << R.Err;
        EXPECT_TRUE(Has(R.Err, "Failed to establish server connection.\n")) << Where << "\n" << R.Err;
    }
}
