/* Data-name resolution: an existing path as given, else the first
 * directory of VORN_DATA_PATH (';' or ':' separated) holding the name. */
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "vorn/ip_files.h"

namespace {

// Accepts whatever exists and is not a directory; stat follows symbolic links, so a link to a file
// counts too.
bool IsFile(const std::string &Path)
{
    struct stat st;
    return stat(Path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

std::string Normalise(const char *Name)
{
    std::string s(Name);
    for (char &c : s)
        if (c == '\\')
            c = '/';
    return s;
}

/* The full path of an existing relative or absolute path. */
std::string Absolute(const std::string &Path)
{
    if (!Path.empty() && Path[0] == '/')
        return Path;
    std::string Cwd;
    // getcwd fails when the buffer is too small, so the size doubles from 256 up to 524288 bytes.
    // If every attempt fails, the path is returned still relative.
    for (std::size_t Size = 256; Size < (1u << 20); Size *= 2) {
        Cwd.resize(Size);
        if (getcwd(Cwd.data(), Size) != nullptr) {
            Cwd.resize(Cwd.find('\0'));
            return Cwd + "/" + Path;
        }
    }
    return Path;
}

// Holds the string behind the returned pointer, which therefore stays valid only until the next
// successful search on the same thread.
thread_local std::string GlblResult;

} // namespace

const char *searchpath(const char *Name)
{
    if (Name == nullptr || *Name == '\0')
        return nullptr;
    std::string n = Normalise(Name);
    if (IsFile(n)) {
        GlblResult = Absolute(n);
        return GlblResult.c_str();
    }
    const char *Env = std::getenv("VORN_DATA_PATH");
    // An absolute name that does not exist is not retried below the data directories.
    if (Env == nullptr || n[0] == '/')
        return nullptr;
    std::string Dirs(Env);
    std::size_t Start = 0;
    while (Start <= Dirs.size()) {
        std::size_t End = Dirs.find_first_of(";:", Start);
        if (End == std::string::npos)
            End = Dirs.size();
        std::string Dir = Normalise(Dirs.substr(Start, End - Start).c_str());
        // Empty entries, as in "a;;b", are skipped and do not stand for the current directory.
        if (!Dir.empty()) {
            std::string Path = Dir.back() == '/' ? Dir + n : Dir + "/" + n;
            if (IsFile(Path)) {
                GlblResult = Absolute(Path);
                return GlblResult.c_str();
            }
        }
        Start = End + 1;
    }
    return nullptr;
}
