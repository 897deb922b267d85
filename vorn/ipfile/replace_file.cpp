/* Files replaced whole or not at all: everything goes to a new file in the
 * target's folder, which is renamed over the target only once every write,
 * the flush, the sync and the close have succeeded. A failed or interrupted
 * save therefore leaves the old file as it was. */
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <map>
#include <mutex>
#include <string>

#include <fcntl.h>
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

/* A symbolic link is kept: its target is what gets replaced. */
std::string ReplacedPath(const char *FileName)
{
    struct stat St;
    if (lstat(FileName, &St) == 0 && S_ISLNK(St.st_mode))
        if (char *Real = realpath(FileName, nullptr)) {
            std::string Path = Real;
            std::free(Real);
            return Path;
        }
    return FileName;
}

} // namespace

FILE *IPOpenReplacement(const char *FileName, const char *Mode)
{
    if (FileName == nullptr || FileName[0] == 0)
        return nullptr;
    std::string Target = ReplacedPath(FileName);
    std::size_t Slash = Target.rfind('/');
    std::string Dir = Slash == std::string::npos ? std::string() : Target.substr(0, Slash + 1);
    std::string Base = Slash == std::string::npos ? Target : Target.substr(Slash + 1);
    /* The old file's permissions carry over; a new file gets the umask's. */
    struct stat St;
    mode_t Perm = stat(Target.c_str(), &St) == 0 && S_ISREG(St.st_mode) ? (St.st_mode & 07777) : 0666;
    for (int Try = 0; Try < 100; Try++) {
        std::string Temp =
            Dir + "." + Base + "." + std::to_string(getpid()) + "." + std::to_string(GlblCounter.fetch_add(1)) + ".tmp";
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
