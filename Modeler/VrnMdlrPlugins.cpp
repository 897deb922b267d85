/* Finding, loading and registering the plug-in libraries. */
#include "VrnMdlr.h"

#include <dlfcn.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "VrnDspBsLog.h"
#include "VrnDspLibraryFile.h"
#include "VrnMdlrCallBacks.h"

namespace {
// Only the addresses of these two are used: they are passed to the API library's register call
// below.
int HostData1, HostData2;
typedef bool (*DllRegisterType)();
} // namespace

// Gives the dlopen handle, or NULL after logging why. The whole-file check runs first, so a file
// that fails it never reaches dlopen.
void *VrnDspLoadDll(const char *Path)
{
    std::string Why;
    if (!VrnDspLibraryFileIsWhole(Path, Why)) {
        TarvexLogErrPrintf("Loading error %d, DLL \"%s\": %s\n", -1, Path, Why.c_str());
        return nullptr;
    }
    // RTLD_NOW makes an unresolved symbol fail here instead of at a later call; RTLD_GLOBAL offers
    // the library's symbols to those loaded after it.
    void *Handle = dlopen(Path, RTLD_NOW | RTLD_GLOBAL);
    if (Handle == nullptr) {
        // dlerror clears its message when read, so it is called once and kept.
        const char *Err = dlerror();
        TarvexLogErrPrintf("Loading error %d, DLL \"%s\": %s\n", -1, Path, Err != nullptr ? Err : "unknown error");
    }
    return Handle;
}

// Counts the plug-ins whose entry returned true, 0 when Dir is not a directory. Plug-ins are
// loaded in the order the directory walk yields them, which is unspecified, so function ids may
// differ between systems.
int VrnDspLoadPluginsFrom(const std::string &Dir)
{
    namespace fs = std::filesystem;
    std::error_code Ec;
    if (!fs::is_directory(Dir, Ec))
        return 0;

    // The walk is finished before anything is loaded. An error while stepping ends it and keeps
    // the paths found so far.
    std::vector<std::string> Paths;
    for (fs::recursive_directory_iterator It(Dir, fs::directory_options::skip_permission_denied, Ec), End;
         !Ec && It != End; It.increment(Ec))
        if (It->is_regular_file(Ec) && It->path().extension() == ".so")
            Paths.push_back(It->path().string());

    /* The API library is part of the program; its entry is linked in.      */
    void *Self = dlopen(nullptr, RTLD_NOW);
    // The program itself is searched first and the separate library only as a fallback. The
    // callback table is handed over before the loop below runs any plug-in's entry.
    VrnMdlrDllExtensionsRegisterType Reg =
        Self == nullptr ? nullptr : (VrnMdlrDllExtensionsRegisterType)dlsym(Self, "_TarvexMdlrDllExtensionsRegister");
    if (Reg == nullptr) {
        void *Api = dlopen("libTarvexDllExtensions.so", RTLD_NOW | RTLD_GLOBAL);
        Reg =
            Api == nullptr ? nullptr : (VrnMdlrDllExtensionsRegisterType)dlsym(Api, "_TarvexMdlrDllExtensionsRegister");
    }
    if (Reg != nullptr)
        Reg(&HostData1, &HostData2, TarvexMdlrDllCallBacksTable);
    else
        TarvexLogErrPrintf("The plug-in API library is not available; plug-ins cannot reach the host.\n");

    int Count = 0;
    for (const std::string &Path : Paths) {
        // Skips libraries with a 'D' right before the last dot: "FooD.so" is passed over, "Foo.so"
        // is loaded.
        std::string::size_type Dot = Path.rfind('.');
        if (Dot != std::string::npos && Dot > 0 && Path[Dot - 1] == 'D')
            continue;
        void *Handle = VrnDspLoadDll(Path.c_str());
        if (Handle == nullptr) {
            TarvexLogErrPrintf("Failed to load Tarvex DLL extension \"%s\".\n", Path.c_str());
            continue;
        }
        TarvexLogInfoPrintf("Loaded Tarvex DLL extension \"%s\":\n", Path.c_str());
        // A missing entry, a false result and an exception all count as a failed registration; the
        // loop then goes on with the next path.
        DllRegisterType Entry = (DllRegisterType)dlsym(Handle, "_VrnMdlrDllRegister");
        bool Ok = false;
        if (Entry != nullptr) {
            try {
                Ok = Entry();
            } catch (...) {
                Ok = false;
            }
        }
        if (Ok)
            Count++;
        else
            TarvexLogErrPrintf("\tFailed to register Tarvex DLL ext. \"%s\".\n", Path.c_str());
    }
    return Count;
}
