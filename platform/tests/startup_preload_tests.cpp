/* The libraries of start-up loaded ahead: which files, and that a missing */
/* one is passed over. Each run is a child process of its own, since what  */
/* is loaded stays loaded.                                                  */
#include "VrnDspStartupPreload.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <link.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

/* Whether an object whose file name ends in Name is mapped.               */
bool Mapped(const char *Name)
{
    struct Find {
        const char *Name;
        bool Found;
    } F{Name, false};
    dl_iterate_phdr(
        [](dl_phdr_info *Info, size_t, void *Data) {
            auto *F = static_cast<Find *>(Data);
            std::string Path = Info->dlpi_name != nullptr ? Info->dlpi_name : "";
            std::string Want = std::string("/") + F->Name;
            F->Found = F->Found ||
                       (Path.size() >= Want.size() && Path.compare(Path.size() - Want.size(), Want.size(), Want) == 0);
            return 0;
        },
        &F);
    return F.Found;
}

/* The bits of what a child saw once the loading had ended.                */
enum : int { VENDOR = 1, DRIVER = 2, SVG = 4 };

int LoadedInChild(const char *Display, const char *DriversPath)
{
    pid_t Pid = fork();
    if (Pid == 0) {
        if (Display != nullptr)
            setenv("DISPLAY", Display, 1);
        else
            unsetenv("DISPLAY");
        if (DriversPath != nullptr)
            setenv("LIBGL_DRIVERS_PATH", DriversPath, 1);
        else
            unsetenv("LIBGL_DRIVERS_PATH");
        {
            VrnDspStartupPreloadClass Preload;
        }
        _exit((Mapped("libGLX_mesa.so.0") ? VENDOR : 0) | (Mapped("swrast_dri.so") ? DRIVER : 0) |
              (Mapped("librsvg-2.so.2") ? SVG : 0));
    }
    int Status = 0;
    if (Pid < 0 || waitpid(Pid, &Status, 0) != Pid || !WIFEXITED(Status))
        return -1;
    return WEXITSTATUS(Status);
}

bool Exists(const std::string &Path)
{
    struct stat St;
    return stat(Path.c_str(), &St) == 0;
}

} // namespace

TEST(StartupPreload, DriverCandidatesFollowMesasOverrideOrTheVendorLibrarysFolder)
{
    struct Case {
        const char *VendorDir, *DriversPath;
        std::vector<std::string> Want;
    } Cases[] = {
        {"/usr/lib/x86_64-linux-gnu", nullptr, {"/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"}},
        {"/usr/lib/x86_64-linux-gnu", "", {"/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"}},
        {"/usr/lib", "/opt/mesa/dri", {"/opt/mesa/dri/swrast_dri.so"}},
        {"/usr/lib", "/a:/b", {"/a/swrast_dri.so", "/b/swrast_dri.so"}},
        /* Empty entries name no folder. */
        {"/usr/lib", ":/a::/b:", {"/a/swrast_dri.so", "/b/swrast_dri.so"}},
        {"/usr/lib", ":", {}},
        {"", nullptr, {}},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(std::string(C.VendorDir) + " | " + (C.DriversPath != nullptr ? C.DriversPath : "(unset)"));
        EXPECT_EQ(VrnDspStartupPreloadClass::DriverCandidates(C.VendorDir, C.DriversPath), C.Want);
    }
}

/* The test machine has Mesa and the toolkit's SVG renderer, as the        */
/* program's packages bring them. The loading never opens the display.      */
TEST(StartupPreload, LoadsTheDriverAndTheSvgRendererOnlyWhereThereIsADisplay)
{
    ASSERT_TRUE(Exists("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"));
    char Templ[] = "/tmp/tarvex_preload_XXXXXX";
    ASSERT_NE(mkdtemp(Templ), nullptr);
    std::string Empty = Templ;
    struct Case {
        const char *Display, *DriversPath;
        int Want;
    } Cases[] = {
        {":1", nullptr, VENDOR | DRIVER | SVG},
        {":1", "/usr/lib/x86_64-linux-gnu/dri", VENDOR | DRIVER | SVG},
        /* A driver folder without the driver: the rest still loads.       */
        {":1", Empty.c_str(), VENDOR | SVG},
        /* No display, nothing to draw on: nothing is loaded.              */
        {nullptr, nullptr, 0},
        {"", nullptr, 0},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(std::string(C.Display != nullptr ? C.Display : "(unset)") + " | " +
                     (C.DriversPath != nullptr ? C.DriversPath : "(unset)"));
        EXPECT_EQ(LoadedInChild(C.Display, C.DriversPath), C.Want);
    }
    rmdir(Empty.c_str());
}
