/*****************************************************************************
* The help viewer's rules, apart from its window:                           *
* - links: a help page is generated from plug-in texts and shown with a      *
*   file address as its base, so the viewer lets through only the loading   *
*   of its own page and jumps to anchors in it; http and https addresses   *
*   go to the system browser; everything else (other files, "javascript:", *
*   "data:", other schemes) opens nothing;                                   *
* - find: the count of a new search, then the index of each match that     *
*   Next and Previous step to, kept here because the web view's own count   *
*   of steps does not follow its selection;                                  *
* - the system browser, behind a launcher that tests replace.               *
*****************************************************************************/
#ifndef VRN_DSP_HELP_RULES_H
#define VRN_DSP_HELP_RULES_H

#include <functional>

#include <wx/string.h>

enum class VrnDspHelpLinkType { ALLOW, VETO, BROWSER };

/* Url is where the view is about to go; PageUrl the base address of the    */
/* page it shows; OwnLoad whether the viewer is loading that page itself.   */
VrnDspHelpLinkType VrnDspHelpLinkAction(const wxString &Url, const wxString &PageUrl, bool OwnLoad);

/* The find flags of the viewer, as the web view takes them.                */
enum {
    VRN_DSP_FIND_WRAP = 1,
    VRN_DSP_FIND_ENTIRE_WORD = 2,
    VRN_DSP_FIND_MATCH_CASE = 4,
    VRN_DSP_FIND_HIGHLIGHT = 8,
    VRN_DSP_FIND_BACKWARDS = 16
};

struct VrnDspHelpFindStruct {
    wxString Text; /* The last searched text.                           */
    int Flags = -1; /* Its flags, without the direction.                 */
    long Count = 0; /* The match count of the last new search (-1 none). */
    long Index = -1; /* The 0-based index of the selected match.          */
};

/* One find: Engine(Text, Flags) runs the web view's find, which returns    */
/* the match count of a new search and moves the selection otherwise. A     */
/* new search (new text or new flags) gives the count, or -1 without a     */
/* match; a repeated one the index of the match now selected, or -1 when    */
/* Next (Previous) passes the last (first) match without Wrap.              */
long VrnDspHelpFindStep(VrnDspHelpFindStruct &State, const wxString &Text, int Flags,
                        const std::function<long(const wxString &, int)> &Engine);
/* "Searching for:%s  current match:%d/%d" for a find's result.            */
wxString VrnDspHelpFindStatus(const VrnDspHelpFindStruct &State, long Result);

/* Opens Url in the system browser (new window); false when it could not.   */
/* Non-interactive runs print it instead.                                    */
typedef std::function<bool(const wxString &Url)> VrnDspBrowserLauncherType;
bool VrnDspLaunchBrowser(const wxString &Url);
/* Installs a launcher (empty: the system's); returns the previous one.     */
VrnDspBrowserLauncherType VrnDspSetBrowserLauncher(VrnDspBrowserLauncherType Launcher);

#endif /* VRN_DSP_HELP_RULES_H */
