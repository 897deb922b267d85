/*
 * Loads the web-view library when a view is first requested and makes each view through the entry
 * function found in it.
 */
#include "VrnDspWebView.h"

#include <dlfcn.h>

#include "VrnDspBsLog.h"

VrnDspWebViewStruct VrnDspNewWebView(wxWindow *Parent, const wxSize &Size, VrnDspWebViewNavigateType OnNavigate)
{
    /* Global, so that the engine's own functions can be looked up by name. */
    static VrnDspWebViewNewType New = [] {
        void *Lib = dlopen("libTarvexWebView.so", RTLD_NOW | RTLD_GLOBAL);
        void *Sym = Lib != nullptr ? dlsym(Lib, VRN_DSP_WEB_VIEW_NEW) : nullptr;
        if (Sym == nullptr)
            TarvexLogErrPrintf("The help viewer has no web view: %s.\n", dlerror());
        return reinterpret_cast<VrnDspWebViewNewType>(Sym);
    }();
    // The static keeps a failed lookup too, so later calls return an empty struct without loading
    // or logging again.
    return New != nullptr ? New(Parent, Size, std::move(OnNavigate)) : VrnDspWebViewStruct{};
}
