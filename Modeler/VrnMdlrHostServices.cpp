/* The installed host services and the defaults of the table operations. */
#include "VrnMdlrHostServices.h"

#include <type_traits>

#include "VrnDspBsLog.h"
#include "VrnMdlrCoreOps.h"

namespace {

template <typename R> R NotAvailable(const char *Name)
{
    TarvexLogErrPrintf("%s: service not available.\n", Name);
    if constexpr (!std::is_void_v<R>)
        return R{};
}

} // namespace

/* An operation this program carries out is a non-template function of the  */
/* slot's exact signature, which overload resolution prefers to the generic  */
/* fallback; every other operation lands on the fallback.                    */
namespace VrnMdlrCore {
#define VRN_MDLR_FALLBACK(Slot, Name, Ret, Params, Args, Export) \
    template <typename... A> Ret Name(A...) { return NotAvailable<Ret>(#Name); }
VRN_MDLR_CALLBACK_SIGS(VRN_MDLR_FALLBACK)
#undef VRN_MDLR_FALLBACK
} // namespace VrnMdlrCore

#define VRN_MDLR_DEFAULT(Slot, Name, Ret, Params, Args, Export) \
    Ret VrnMdlrHostServicesClass::Name Params { return VrnMdlrCore::Name Args; }
VRN_MDLR_CALLBACK_SIGS(VRN_MDLR_DEFAULT)
#undef VRN_MDLR_DEFAULT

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
