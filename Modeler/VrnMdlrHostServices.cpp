/* The installed host services. */
#include "VrnMdlrHostServices.h"

#include <cstdio>
#include <cstdlib>

namespace {
// Holds the single pointer through which the modeller reaches its host. It is null until services
// are installed, and replacing them deletes nothing: the previous pointer goes back to the caller.
VrnMdlrHostServicesClass *Installed = nullptr;
}

VrnMdlrHostServicesClass &VrnMdlrHostServices()
{
    if (Installed == nullptr) {
        std::fputs("Tarvex: the modeller's host services were used before the main window installed them.\n", stderr);
        std::abort();
    }
    return *Installed;
}

VrnMdlrHostServicesClass *VrnMdlrSetHostServices(VrnMdlrHostServicesClass *Services)
{
    VrnMdlrHostServicesClass *Old = Installed;
    Installed = Services;
    return Old;
}
