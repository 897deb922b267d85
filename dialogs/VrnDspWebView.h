/* The help viewer's web view. The web engine and the hundred libraries
 * under it are loaded with the first viewer (libTarvexWebView.so beside the
 * program), so that a start-up that shows no page never pays for them. */
#ifndef VRN_DSP_WEB_VIEW_H
#define VRN_DSP_WEB_VIEW_H

#include <functional>

#include <wx/webview.h>

/* Asked before the view goes to Url; false keeps it where it is.          */
using VrnDspWebViewNavigateType = std::function<bool(const wxString &Url)>;

struct VrnDspWebViewStruct {
    wxWebView *View = nullptr; /* NULL when there is no web view.          */
    bool ScriptsOff = false; /* The page's scripts are known to be off.  */
};

/* The entry of libTarvexWebView.so.                                       */
using VrnDspWebViewNewType = VrnDspWebViewStruct (*)(wxWindow *Parent, const wxSize &Size,
                                                     VrnDspWebViewNavigateType OnNavigate);
#define VRN_DSP_WEB_VIEW_NEW "TarvexWebViewNew"

/* A web view of Size in Parent, without a context menu, asking OnNavigate  */
/* before every navigation; View NULL (the reason logged once) when the     */
/* library or the toolkit's engine is missing.                              */
VrnDspWebViewStruct VrnDspNewWebView(wxWindow *Parent, const wxSize &Size, VrnDspWebViewNavigateType OnNavigate);

#endif /* VRN_DSP_WEB_VIEW_H */
