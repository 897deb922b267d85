/* Libraries of start-up loaded on a thread of their own. */
#include "VrnDspStartupPreload.h"

#include <cstdlib>

#include <dlfcn.h>
#include <link.h>

namespace {

/* The name the GLX dispatch library asks for, and the modes in which it   */
/* and Mesa's loader open their files: the same modes here, so that their  */
/* later calls only count the files once more.                              */
constexpr const char *GlblVendorLibrary = "libGLX_mesa.so.0";
constexpr int GlblVendorMode = RTLD_LAZY;
constexpr int GlblDriverMode = RTLD_NOW | RTLD_GLOBAL;
/* Mesa's drivers are one file under the names of the devices it serves;   */
/* the software one is there wherever Mesa is, and a second name of the    */
/* same file is mapped only once.                                           */
constexpr const char *GlblDriverFile = "swrast_dri.so";
/* The toolkit's SVG renderer, which its image loader for the theme's      */
/* icons links; dependencies are loaded in the same way whatever the mode. */
constexpr const char *GlblSvgLibrary = "librsvg-2.so.2";
constexpr int GlblSvgMode = RTLD_LAZY;

std::string DirectoryOf(void *Handle)
{
    link_map *Map = nullptr;
    if (dlinfo(Handle, RTLD_DI_LINKMAP, &Map) != 0 || Map == nullptr || Map->l_name == nullptr)
        return std::string();
    std::string Path = Map->l_name;
    std::size_t Cut = Path.rfind('/');
    return Cut == std::string::npos ? std::string() : Path.substr(0, Cut);
}

/* The handles stay open: the files are the ones GLX and the toolkit keep */
/* for good.                                                              */
void LoadDriver()
{
    void *Vendor = dlopen(GlblVendorLibrary, GlblVendorMode);
    if (Vendor == nullptr)
        return;
    for (const std::string &Path :
         VrnDspStartupPreloadClass::DriverCandidates(DirectoryOf(Vendor), std::getenv("LIBGL_DRIVERS_PATH")))
        if (dlopen(Path.c_str(), GlblDriverMode) != nullptr)
            return;
}

void LoadLibraries()
{
    LoadDriver();
    dlopen(GlblSvgLibrary, GlblSvgMode);
}

} // namespace

std::vector<std::string> VrnDspStartupPreloadClass::DriverCandidates(const std::string &VendorDir,
                                                                     const char *DriversPath)
{
    std::vector<std::string> Paths;
    if (DriversPath != nullptr && *DriversPath != 0) {
        std::string List = DriversPath;
        for (std::size_t At = 0; At <= List.size();) {
            std::size_t End = List.find(':', At);
            if (End == std::string::npos)
                End = List.size();
            if (End > At)
                Paths.push_back(List.substr(At, End - At) + "/" + GlblDriverFile);
            At = End + 1;
        }
        return Paths;
    }
    if (!VendorDir.empty())
        Paths.push_back(VendorDir + "/dri/" + GlblDriverFile);
    return Paths;
}

VrnDspStartupPreloadClass::VrnDspStartupPreloadClass()
{
    const char *Display = std::getenv("DISPLAY");
    if (Display != nullptr && *Display != 0)
        Loader = std::thread(LoadLibraries);
}

VrnDspStartupPreloadClass::~VrnDspStartupPreloadClass()
{
    if (Loader.joinable())
        Loader.join();
}
