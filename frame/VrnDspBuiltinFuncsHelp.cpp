/* The help page that lists the built-in actions. */
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "VrnDspActions.h"
#include "VrnDspBsLog.h"
#include "VrnDspFrame.h"
#include "VrnDspHtmlPage.h"
#include "VrnMdlrHostServices.h"

std::string VrnDspBuiltinFuncsHelpPage()
{
    // Collects pointers, so the sort below leaves the action table itself in its order. Entries
    // without a name, a valid id or a description are left out.
    std::vector<const VrnDspActionStruct *> Rows;
    for (const VrnDspActionStruct &a : VrnDspActionTable)
        if (a.Name[0] != 0 && a.Id != -1 && a.Description != nullptr && a.Description[0] != 0)
            Rows.push_back(&a);
    // The order is by byte value, with capitals before small letters; entries of equal name keep
    // their table order.
    std::stable_sort(Rows.begin(), Rows.end(), [](const VrnDspActionStruct *a, const VrnDspActionStruct *b) {
        return std::strcmp(a->Name, b->Name) < 0;
    });
    std::string Page = "<HTML><BODY>\n<H2>Built in functions</H2>\n<UL>\n";
    // Names and descriptions are escaped, so a less-than sign or an ampersand in the table cannot
    // break the page.
    for (const VrnDspActionStruct *a : Rows)
        Page += "<LI>" + VrnDspHtmlEscape(a->Name) + " (" + VrnDspWidgetTypeName(a->Type) +
                "): " + VrnDspHtmlEscape(a->Description) + "</LI>\n";
    return Page + "</UL>\n</BODY></HTML>\n";
}

void VrnDspGenBuiltinFuncsHelpHtml()
{
    /* The table never changes: one page serves.                            */
    static const std::string Page = VrnDspBuiltinFuncsHelpPage();
    if (!VrnMdlrHostServices().ShowHtmlPage("Built in functions", 900, 500, Page))
        TarvexLogErrPrintf("Built in functions: help viewer not available.\n");
}

void VrnDspFrameClass::OnHelpShowBuiltinFuncs()
{
    VrnDspGenBuiltinFuncsHelpHtml();
}
