/* libTarvexWebView.so: the toolkit's web view, made for the help viewer. */
#include <type_traits>

#include <dlfcn.h>

#include "VrnDspWebView.h"

namespace {

/* Scripts off in the web view's settings. The toolkit has no switch for it, */
/* so the engine's own setters are looked up in the engine the toolkit has  */
/* loaded; true only when the setting reads back as off.                    */
bool DisableScripts(wxWebView *View)
{
    using GetSettingsType = void *(*)(void *);
    using SetFlagType = void (*)(void *, int);
    using GetFlagType = int (*)(void *);
    auto GetSettings = reinterpret_cast<GetSettingsType>(dlsym(RTLD_DEFAULT, "webkit_web_view_get_settings"));
    auto SetScripts = reinterpret_cast<SetFlagType>(dlsym(RTLD_DEFAULT, "webkit_settings_set_enable_javascript"));
    auto GetScripts = reinterpret_cast<GetFlagType>(dlsym(RTLD_DEFAULT, "webkit_settings_get_enable_javascript"));
    void *Native = View->GetNativeBackend();
    if (GetSettings == nullptr || SetScripts == nullptr || GetScripts == nullptr || Native == nullptr)
        return false;
    void *Settings = GetSettings(Native);
    if (Settings == nullptr)
        return false;
    SetScripts(Settings, 0);
    return GetScripts(Settings) == 0;
}

} // namespace

extern "C" __attribute__((visibility("default"))) VrnDspWebViewStruct
TarvexWebViewNew(wxWindow *Parent, const wxSize &Size, VrnDspWebViewNavigateType OnNavigate)
{
    VrnDspWebViewStruct W;
    if (!wxWebView::IsBackendAvailable(wxWebViewBackendDefault))
        return W;
    W.View = wxWebView::New(Parent, wxID_ANY, "about:blank", wxDefaultPosition, Size, wxWebViewBackendDefault, 0,
                            "wxWebView");
    if (W.View == nullptr)
        return W;
    W.ScriptsOff = DisableScripts(W.View);
    W.View->EnableContextMenu(false);
    W.View->Bind(wxEVT_WEBVIEW_NAVIGATING, [OnNavigate](wxWebViewEvent &Event) {
        if (!OnNavigate(Event.GetURL()))
            Event.Veto();
    });
    return W;
}

/* The function the help viewer looks up has the shape it expects. */
static_assert(std::is_same_v<decltype(&TarvexWebViewNew), VrnDspWebViewNewType>);
