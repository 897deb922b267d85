/*
 * Decides where a link in a help page may lead, keeps count and position of the page search, and
 * passes addresses to a replaceable browser launcher. The link and find rules touch no window: the
 * caller supplies addresses, a state struct and an engine callback.
 */
#include "VrnDspHelpRules.h"

#include <wx/utils.h>

#include "VrnDspPlatform.h"
#include "VrnDspWxDlg.h"

namespace {

bool SystemBrowser(const wxString &Url)
{
    if (VrnDspNonInteractive()) {
        VrnDspNonInteractiveNote("Browser", VrnDspDlgNarrow(Url).c_str());
        return true;
    }
    wxBusyCursor Busy;
    return wxLaunchDefaultBrowser(Url, wxBROWSER_NEW_WINDOW);
}

VrnDspBrowserLauncherType &Launcher()
{
    static VrnDspBrowserLauncherType L = SystemBrowser;
    return L;
}

} // namespace

VrnDspHelpLinkType VrnDspHelpLinkAction(const wxString &Url, const wxString &PageUrl, bool OwnLoad)
{
    // Schemes match in any letter case, but the page's own address is compared exactly.
    wxString Lower = Url.Lower();
    if (Lower.StartsWith("http://") || Lower.StartsWith("https://"))
        return VrnDspHelpLinkType::BROWSER;
    if (Url == "about:blank" || (OwnLoad && Url == PageUrl))
        return VrnDspHelpLinkType::ALLOW;
    /* An anchor of the page itself (an empty anchor is the page again).    */
    if (Url.length() > PageUrl.length() + 1 && Url.StartsWith(PageUrl + "#"))
        return VrnDspHelpLinkType::ALLOW;
    return VrnDspHelpLinkType::VETO;
}

long VrnDspHelpFindStep(VrnDspHelpFindStruct &State, const wxString &Text, int Flags,
                        const std::function<long(const wxString &, int)> &Engine)
{
    // Direction is left out, so turning from Next to Previous stays the same search. A fresh state
    // holds flags -1, which no masked value equals, so its first call always counts anew.
    const int Kind = Flags & ~VRN_DSP_FIND_BACKWARDS;
    if (Text != State.Text || Kind != State.Flags) {
        long Count = Engine(Text, Flags);
        State.Text = Text;
        State.Flags = Kind;
        State.Count = Text.empty() || Count <= 0 ? -1 : Count;
        State.Index = State.Count > 0 ? 0 : -1;
        return State.Count;
    }
    if (State.Count <= 0)
        return -1;
    const bool Back = (Flags & VRN_DSP_FIND_BACKWARDS) != 0, Wrap = (Flags & VRN_DSP_FIND_WRAP) != 0;
    long Next = State.Index + (Back ? -1 : 1);
    if (Next < 0 || Next >= State.Count) {
        if (!Wrap)
            return -1;
        // With 5 matches, -1 becomes 4 and 5 becomes 0.
        Next = (Next + State.Count) % State.Count;
    }
    // The engine runs only after the range check, so a refused step leaves its selection and Index
    // in agreement.
    Engine(Text, Flags);
    State.Index = Next;
    return Next;
}

wxString VrnDspHelpFindStatus(const VrnDspHelpFindStruct &State, long Result)
{
    // Index 2 of 5 reads 3/5; a refused step, -1, reads 0/5.
    long Shown = Result == State.Count ? Result : Result + 1;
    return wxString::Format("Searching for:%s  current match:%ld/%ld", State.Text, Shown, State.Count);
}

bool VrnDspLaunchBrowser(const wxString &Url)
{
    return Launcher()(Url);
}

VrnDspBrowserLauncherType VrnDspSetBrowserLauncher(VrnDspBrowserLauncherType L)
{
    VrnDspBrowserLauncherType Old = Launcher();
    Launcher() = L ? std::move(L) : VrnDspBrowserLauncherType(SystemBrowser);
    return Old;
}
