/* The animations manager's help page (HTML). */
#include <string>

#include "VrnDspAnimMngr.h"
#include "VrnDspHtmlPage.h"

namespace {

// Sets only the three colour channels; any other member of the struct keeps what its default
// construction gives it.
VrnDspRGBAStruct Rgb(unsigned char R, unsigned char G, unsigned char B)
{
    VrnDspRGBAStruct c;
    c.R = R, c.G = G, c.B = B;
    return c;
}

// Adjacent literals join into one string, so a line of the help breaks only where "\n" is written,
// and a literal that ends in mid-sentence needs its trailing space. The gestures described here
// are implemented by the graph view's mouse and key handlers, so a change there has to be repeated
// in this text.
const char *const GlblAnimMngrHelpText =
    "Using the Animations Manager:\n"
    "The manager shows animations as strips over a time axis, in one of three view modes:\n"
    "\tAll Objects: one strip per animated geometry object of the current scene, over the times of all its "
    "animations.\n"
    "\tSingle Object: one strip per animated display property of one object, and a \"Transform\" strip for its "
    "key-frame animation.\n"
    "\tWindow Display Properties: one strip per animated display property of the focused view.\n"
    "Selecting time intervals: left-click a strip to select it, left-click it again to unselect it; Ctrl+left-click "
    "adds or removes strips to select several.\n"
    "Edit: edits the one selected animation; in All Objects mode it shows the selected object alone.\n"
    "Remove: removes the selected animations; in All Objects mode, after asking, all animations of the selected "
    "objects.\n"
    "Move: left-drag the body of a strip to move its animation in time (the selected strips move together).\n"
    "Resize: left-drag the start or the end of a strip to stretch its animation in time; '+' and '-' zoom the time "
    "axis and \"Set Domain\" types its range.\n"
    "Creating animations: transformation animations from key frames with \"Create Anim\" of the Transformation "
    "group (the transformation panel in key-frame mode); display property animations from an object's render "
    "options or a view's display properties.\n"
    "\"Test Animation\" plays the animations shown over their times; while it plays, a click or a drag in the "
    "graph sets the animation time.\n";

} // namespace

// Builds the page afresh on each call and reads no manager state, so it can be called without a
// manager. The pieces go into one string in page order: opening, title, help text, footer.
std::string VrnDspAnimMngrHelpPage()
{
    std::string Page;
    VrnDspHtmlBegin(Page, Rgb(211, 211, 211), Rgb(0, 0, 0));
    VrnDspHtmlTitle(Page, "Animation Manager", 1, Rgb(102, 255, 255), Rgb(255, 255, 255), true);
    VrnDspHtmlText(Page, GlblAnimMngrHelpText, nullptr);
    VrnDspHtmlFooter(Page);
    // The closing tags are added here, after the footer, so new content must go into Page before
    // this line.
    return Page + "</BODY></HTML>";
}
