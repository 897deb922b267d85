/* The display-server client: one TCP connection to a server on the loopback
 * host, which receives the interpreter's input lines while the echo is on. */
#include <arpa/inet.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

#include "vorn/ip_files.h"

namespace {

// Keeps one socket and one echo flag behind a mutex that each public call holds from start to end.
// IPSocClntInit connects to the port named in the environment, IPSocEchoInput switches the echo,
// and IPSocEchoLine sends a line when both are in place. A failed send closes the socket, so later
// lines are dropped until IPSocClntInit connects again.
std::mutex GlblSocLock;
int GlblSocket = -1;
int GlblEcho = 0;

/* The port of "port" or "host:port" with a loopback host; 0 when none. */
int LoopbackPort(const char *Spec)
{
    if (Spec == nullptr || *Spec == 0)
        return 0;
    std::string s(Spec), Port = s;
    std::size_t Colon = s.rfind(':');
    if (Colon != std::string::npos) {
        std::string Host = s.substr(0, Colon);
        // The host is only checked, not used: the connection goes to INADDR_LOOPBACK whichever of
        // the two spellings was given.
        if (Host != "127.0.0.1" && Host != "localhost")
            return 0;
        Port = s.substr(Colon + 1);
    }
    char *End = nullptr;
    long p = std::strtol(Port.c_str(), &End, 10);
    // The whole text must be a number in range: "localhost:7000" gives 7000, while "7000x",
    // "70000" and "localhost:" give 0.
    return !Port.empty() && *End == 0 && p > 0 && p < 65536 ? static_cast<int>(p) : 0;
}

// The caller must hold GlblSocLock. The reset to -1 makes a second call do nothing.
void CloseLocked()
{
    if (GlblSocket >= 0)
        close(GlblSocket);
    GlblSocket = -1;
}

} // namespace

int IPSocClntInit()
{
    std::lock_guard<std::mutex> Lock(GlblSocLock);
    if (GlblSocket >= 0)
        return 1;
    int Port = LoopbackPort(std::getenv("VORN_DISPLAY_SERVER"));
    if (Port == 0)
        return 0;
    int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s < 0)
        return 0;
    sockaddr_in Addr{};
    Addr.sin_family = AF_INET;
    Addr.sin_port = htons(static_cast<uint16_t>(Port));
    Addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int r;
    do
        r = connect(s, reinterpret_cast<sockaddr *>(&Addr), sizeof(Addr));
    while (r != 0 && errno == EINTR);
    if (r != 0) {
        close(s);
        return 0;
    }
    GlblSocket = s;
    return 1;
}

int IPSocEchoInput(int Echo)
{
    std::lock_guard<std::mutex> Lock(GlblSocLock);
    int Old = GlblEcho;
    GlblEcho = Echo;
    return Old;
}

void IPSocEchoLine(const char *Line)
{
    std::lock_guard<std::mutex> Lock(GlblSocLock);
    if (GlblSocket < 0 || !GlblEcho || Line == nullptr)
        return;
    std::string Text = std::string(Line) + "\n";
    for (std::size_t Sent = 0; Sent < Text.size();) {
        // A send may take only part of the text, hence the loop. MSG_NOSIGNAL turns a closed peer
        // into an error return instead of a SIGPIPE that would end the process.
        ssize_t n = send(GlblSocket, Text.data() + Sent, Text.size() - Sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            CloseLocked();
            return;
        }
        Sent += static_cast<std::size_t>(n);
    }
}

void IPSocClntClose()
{
    std::lock_guard<std::mutex> Lock(GlblSocLock);
    CloseLocked();
}
