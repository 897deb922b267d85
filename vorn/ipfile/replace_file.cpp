/* Files replaced whole or not at all: everything goes to a new file in the
 * target's folder, which is renamed over the target only once every write,
 * the flush, the sync and the close have succeeded. A failed or interrupted
 * save therefore leaves the old file as it was. The new file's name is a
 * side name of a fixed short form, so a target of any length the folder
 * takes can be replaced, and the side files an ended process left are
 * known by their name and cleared by the next save into their folder. */
#include <atomic>
#include <cctype>
#include <cerrno>
#include <map>
#include <mutex>
#include <regex>
#include <string>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include "vorn/ip_files.h"

namespace {

struct ReplacementStruct {
    std::string Temp, Target;
};

std::mutex GlblLock;
std::map<FILE *, ReplacementStruct> GlblOpen;
std::atomic<unsigned> GlblCounter{0};

const std::string SidePrefix = ".vorn-";

/* The host's name as it stands in side names: letters, digits and '-'.   */
/* The pid in a side name is only meaningful on the host that made it     */
/* (a folder may be shared over the network).                              */
const std::string &HostTag()
{
    static const std::string Tag = [] {
        char Name[256] = {};
        std::string t;
        if (gethostname(Name, sizeof(Name) - 1) == 0)
            for (const char *c = Name; *c != 0 && t.size() < 64; c++)
                t += std::isalnum(static_cast<unsigned char>(*c)) || *c == '-' ? *c : '-';
        return t.empty() ? std::string("host") : t;
    }();
    return Tag;
}

std::string FolderOf(const std::string &Path)
{
    std::size_t Slash = Path.rfind('/');
    return Slash == std::string::npos ? std::string() : Path.substr(0, Slash + 1);
}

/* The file a replacement of FileName writes: the end of its chain of      */
/* symbolic links (which all stay), also when that file does not exist     */
/* yet. Empty, with errno ELOOP, for a chain that does not end.            */
std::string ReplacedPath(const char *FileName)
{
    std::string Path = FileName;
    for (int Hop = 0; Hop < 40; Hop++) {
        struct stat St;
        if (lstat(Path.c_str(), &St) != 0 || !S_ISLNK(St.st_mode))
            return Path;
        std::vector<char> To(static_cast<std::size_t>(St.st_size > 0 ? St.st_size : 255) + 1);
        ssize_t n = readlink(Path.c_str(), To.data(), To.size());
        if (n < 0 || static_cast<std::size_t>(n) >= To.size())
            return Path;
        std::string Link(To.data(), static_cast<std::size_t>(n));
        Path = Link[0] == '/' ? Link : FolderOf(Path) + Link;
    }
    errno = ELOOP;
    return std::string();
}

/* Whether Name is a side name made on this host by a process that is    */
/* gone.                                                                   */
bool IsDeadSideName(const std::string &Name)
{
    const std::string Head = SidePrefix + HostTag() + ".";
    if (Name.compare(0, Head.size(), Head) != 0)
        return false;
    static const std::regex Rest("([0-9]{1,9})\\.[0-9]{1,10}\\.(tmp|old)");
    std::smatch M;
    const std::string Tail = Name.substr(Head.size());
    if (!std::regex_match(Tail, M, Rest))
        return false;
    pid_t Pid = static_cast<pid_t>(std::stol(M[1].str()));
    return Pid > 0 && kill(Pid, 0) != 0 && errno == ESRCH;
}

} // namespace

std::string IPSideFileName(const char *FileName, const char *Kind)
{
    return FolderOf(FileName != nullptr ? FileName : "") + SidePrefix + HostTag() + "." + std::to_string(getpid()) +
           "." + std::to_string(GlblCounter.fetch_add(1)) + "." + (Kind != nullptr ? Kind : "tmp");
}

int IPRemoveDeadSideFiles(const char *Folder)
{
    std::string Dir = Folder != nullptr && Folder[0] != 0 ? Folder : ".";
    if (Dir.back() != '/')
        Dir += '/';
    DIR *D = opendir(Dir.c_str());
    if (D == nullptr)
        return 0;
    std::vector<std::string> Dead;
    while (dirent *E = readdir(D))
        if (IsDeadSideName(E->d_name))
            Dead.push_back(Dir + E->d_name);
    closedir(D);
    int Removed = 0;
    for (const std::string &Path : Dead) {
        struct stat St;
        if (lstat(Path.c_str(), &St) == 0 && S_ISREG(St.st_mode) && St.st_uid == geteuid() && unlink(Path.c_str()) == 0)
            Removed++;
    }
    return Removed;
}

FILE *IPOpenReplacement(const char *FileName, const char *Mode)
{
    if (FileName == nullptr || FileName[0] == 0)
        return nullptr;
    std::string Target = ReplacedPath(FileName);
    if (Target.empty())
        return nullptr;
    IPRemoveDeadSideFiles(FolderOf(Target).c_str());
    /* The old file's permissions carry over; a new file gets the umask's. */
    struct stat St;
    mode_t Perm = stat(Target.c_str(), &St) == 0 && S_ISREG(St.st_mode) ? (St.st_mode & 07777) : 0666;
    for (int Try = 0; Try < 100; Try++) {
        std::string Temp = IPSideFileName(Target.c_str(), "tmp");
        int fd = open(Temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, Perm);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return nullptr;
        }
        if (Perm != 0666)
            (void)fchmod(fd, Perm);
        FILE *f = fdopen(fd, Mode != nullptr ? Mode : "wb");
        if (f == nullptr) {
            close(fd);
            unlink(Temp.c_str());
            return nullptr;
        }
        std::lock_guard<std::mutex> Lock(GlblLock);
        GlblOpen[f] = ReplacementStruct{Temp, Target};
        return f;
    }
    return nullptr;
}

VrnBType IPCloseReplacement(FILE *f, VrnBType Commit)
{
    if (f == nullptr)
        return false;
    ReplacementStruct R;
    {
        std::lock_guard<std::mutex> Lock(GlblLock);
        auto It = GlblOpen.find(f);
        if (It == GlblOpen.end())
            return false;
        R = It->second;
        GlblOpen.erase(It);
    }
    bool Ok = Commit && !std::ferror(f) && std::fflush(f) == 0 && fsync(fileno(f)) == 0;
    Ok = std::fclose(f) == 0 && Ok;
    Ok = Ok && std::rename(R.Temp.c_str(), R.Target.c_str()) == 0;
    if (!Ok)
        unlink(R.Temp.c_str());
    return Ok;
}
