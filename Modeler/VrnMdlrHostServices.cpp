/* The installed host services, defaulting to the do-nothing set. */
#include "VrnMdlrHostServices.h"

namespace {
VrnMdlrHostServicesClass DefaultServices;
VrnMdlrHostServicesClass *Installed = &DefaultServices;
}

VrnMdlrHostServicesClass *VrnMdlrHostServices()
{
    return Installed;
}

VrnMdlrHostServicesClass *VrnMdlrSetHostServices(VrnMdlrHostServicesClass *Services)
{
    VrnMdlrHostServicesClass *Old = Installed;
    Installed = Services != nullptr ? Services : &DefaultServices;
    return Old;
}
