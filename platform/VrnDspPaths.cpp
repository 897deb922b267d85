/* Program location, data paths and the temporary directory's own files.   */
#include "VrnDspPlatform.h"

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <set>

#include <sys/stat.h>
#include <unistd.h>

std::string VrnDspProgramPath()
{
    std::string Buf(256, '\0');
    for (;;) {
        // readlink adds no terminator and cuts a long path silently. A result that fills the
        // buffer may therefore be cut: a length of 256 in 256 bytes is read again with 512.
        ssize_t Len = readlink("/proc/self/exe", Buf.data(), Buf.size());
        if (Len < 0)
            return std::string();
        if (static_cast<std::size_t>(Len) < Buf.size()) {
            Buf.resize(static_cast<std::size_t>(Len));
            return Buf;
        }
        Buf.resize(Buf.size() * 2);
    }
}

std::string VrnDspProgramDir()
{
    std::string Path = VrnDspProgramPath();
    std::size_t Slash = Path.rfind('/');
    return Slash == std::string::npos ? std::string() : Path.substr(0, Slash);
}

std::string VrnDspResolveDataPath(const char *Path)
{
    if (Path == nullptr || *Path == 0)
        return std::string();
    std::string P(Path);
    std::replace(P.begin(), P.end(), '\\', '/');
    // Tested after the replacement, so a path that began with a backslash counts as absolute too.
    if (P[0] == '/')
        return P;
    std::string Dir = VrnDspProgramDir();
    return Dir.empty() ? P : Dir + "/" + P;
}

bool VrnDspIsDirectory(const std::string &Path)
{
    struct stat St;
    return !Path.empty() && stat(Path.c_str(), &St) == 0 && S_ISDIR(St.st_mode);
}

bool VrnDspMakeDirectory(const std::string &Path)
{
    if (Path.empty())
        return false;
    if (mkdir(Path.c_str(), 0755) == 0)
        return true;
    // EEXIST also comes back when a plain file has this name, hence the second test.
    return errno == EEXIST && VrnDspIsDirectory(Path);
}

namespace {

// Guards GlblTempFiles; the functions that touch the set hold it for their whole access.
std::mutex GlblTempMutex;
// Being a set, it keeps one entry for a path registered twice.
std::set<std::string> GlblTempFiles;

std::string ParentOf(const std::string &Path)
{
    std::size_t Slash = Path.rfind('/');
    return Slash == std::string::npos ? std::string(".") : Path.substr(0, Slash);
}

// "/tmp/x//" becomes "/tmp/x", the form ParentOf gives, so the two can be compared as text. A lone
// "/" stays.
std::string WithoutTrailingSlashes(std::string Path)
{
    while (Path.size() > 1 && Path.back() == '/')
        Path.pop_back();
    return Path;
}

} // namespace

void VrnDspTempFileRegister(const std::string &Path)
{
    std::lock_guard<std::mutex> Lock(GlblTempMutex);
    GlblTempFiles.insert(Path);
}

std::vector<std::string> VrnDspTempFilesRegistered()
{
    std::lock_guard<std::mutex> Lock(GlblTempMutex);
    return std::vector<std::string>(GlblTempFiles.begin(), GlblTempFiles.end());
}

int VrnDspTempFilesRemove(const std::string &Dir)
{
    std::string D = WithoutTrailingSlashes(Dir);
    std::lock_guard<std::mutex> Lock(GlblTempMutex);
    int Removed = 0;
    for (auto It = GlblTempFiles.begin(); It != GlblTempFiles.end();) {
        struct stat St;
        // Compared as text, without resolving links or "..", so a file must be registered under
        // the same spelling of the directory that clean-up is given.
        bool Inside = ParentOf(*It) == D;
        // lstat does not follow a symbolic link, so a link put in the file's place is not a
        // regular file and stays.
        if (Inside && lstat(It->c_str(), &St) == 0 && S_ISREG(St.st_mode) && unlink(It->c_str()) == 0)
            ++Removed;
        // Entries directly inside Dir leave the set whether or not a file was removed; the others
        // wait for a clean-up of their own directory.
        It = Inside ? GlblTempFiles.erase(It) : std::next(It);
    }
    return Removed;
}
