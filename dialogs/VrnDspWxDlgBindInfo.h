/*****************************************************************************
* VrnDspWxDlgBindInfoClass, the help viewer: a web view showing one          *
* generated page, a find bar ("Find: ", Next, Previous, Options: Wrap, Match *
* Case, Entire Word, Highlight), Print and OK. A page generator makes a      *
* viewer, writes the page into Html with the builders of VrnDspHtmlPage.h,   *
* loads it with ShowTempPage (relative addresses resolve in the temporary   *
* data directory) and shows it without making it modal. OK or closing       *
* destroys the viewer.                                                       *
*                                                                            *
* The page runs without JavaScript, and the view goes nowhere but its own   *
* page and its anchors: http and https links open in the system browser,   *
* every other address opens nothing (VrnDspHelpRules.h). A page is shown     *
* only once its scripts are known to be off.                               *
*                                                                            *
* The table builders of the key-bindings page write to the current viewer; *
* a viewer stops being current when it is destroyed. GUI thread only.       *
*****************************************************************************/
#ifndef VRN_DSP_WX_DLG_BIND_INFO_H
#define VRN_DSP_WX_DLG_BIND_INFO_H

#include <string>

#include <wx/menu.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include <wx/webview.h>

#include "VrnDspHelpRules.h"
#include "VrnDspWxDlg.h"

class VrnDspWxDlgBindInfoClass : public VrnDspWxDlgClass {
public:
    enum { ID_WRAP = 501, ID_HIGHLIGHT = 500, ID_OPTIONS = 3 };

    std::string Html; /* The page, UTF-8.                     */
    wxWebView *WebView = nullptr; /* NULL when the toolkit has none.      */
    wxTextCtrl *FindCtrl;
    wxToolBar *FindTools;
    wxMenuItem *WrapItem, *MatchCaseItem, *EntireWordItem, *HighlightItem;
    VrnDspHelpFindStruct Find; /* The last new search and its count.   */

    VrnDspWxDlgBindInfoClass(const char *Caption, int Width, int Height);
    ~VrnDspWxDlgBindInfoClass() override;

    /* The whole viewer Width x Height pixels, the page filling the rest.   */
    void SizeTo(int Width, int Height);
    /* Loads Html into the web view; false (logged) when it cannot.        */
    static bool ShowTempPage(VrnDspWxDlgBindInfoClass *Viewer);
    /* One step of the find bar; the result as VrnDspHelpFindStep gives it. */
    long FindInPage(bool Backwards);
    /* The base address of the page, "file://<temporary directory>/".       */
    const wxString &PageUrl() const { return BaseUrl; }

    static VrnDspWxDlgBindInfoClass *Current();
    static void SetCurrent(VrnDspWxDlgBindInfoClass *Viewer);
    /* The table builders on the current viewer (nothing without one).      */
    static void HtmlTableBegin(int Border);
    static void HtmlTableCell(int Width);
    static void HtmlNextRow();
    static void HtmlEndTable();
    static void HtmlSpaces(int N);

private:
    wxString BaseUrl;
    int OwnLoads = 0; /* Pages set in whose load has not begun.  */
    bool ScriptsOff = false;
    bool Finding = false, FindPending = false, PendingBackwards = false;

    long FindStep(bool Backwards);

    /* Whether the view may go to Url.                                   */
    bool OnNavigating(const wxString &Url);
    void OnCharHook(wxKeyEvent &Event);
};

/* Html (a whole page) in the program's one help viewer, which takes that */
/* caption and size and is shown without making it modal (made when there */
/* is none; OK or closing destroys it as any viewer); false (logged) when  */
/* no page could be shown.                                                  */
bool VrnDspShowHelpPage(const char *Caption, int Width, int Height, const std::string &Html);
/* That viewer, or NULL while there is none.                               */
VrnDspWxDlgBindInfoClass *VrnDspSharedHelpViewer();

#endif /* VRN_DSP_WX_DLG_BIND_INFO_H */
