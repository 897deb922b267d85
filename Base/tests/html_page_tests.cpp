/* The help pages' builders: plain help text to HTML (apostrophe escapes,  */
/* image directories, numbered lists, line feeds, tabs), titles with and   */
/* without colours, images, table cells and the end of a table.           */
#include <gtest/gtest.h>

#include "VrnDspHtmlPage.h"

namespace {

VrnDspRGBAStruct Rgb(unsigned char R, unsigned char G, unsigned char B)
{
    VrnDspRGBAStruct C;
    C.R = R;
    C.G = G;
    C.B = B;
    return C;
}

const std::string Nbsp5 = "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;";
const std::string EmptyRow = "<TR><TD>&nbsp;</TD><TD>&nbsp;</TD><TD>&nbsp;</TD></TR>";

} // namespace

TEST(HtmlPage, HelpTextBecomesHtml)
{
    const struct {
        const char *Text, *ImageDir;
        std::string Html;
    } Cases[] = {
        /* A list: the "1." opens it, later numbers start items, the tab   */
        /* and line feed close it, and the line feeds inside it go.        */
        {"Steps:\n1. Pick\n2. Drag\t\nDone", nullptr, "Steps:<BR><OL><LI> Pick</LI><LI> Drag</LI></OL>Done"},
        /* No tab and line feed: no list, line feeds still break.          */
        {"1. Pick\n2. Drag", nullptr, "1. Pick<BR>2. Drag"},
        /* Numbers are found anywhere, also inside "2.5".                  */
        {"1. a\n2. b 2.5\n3. c\t\n", nullptr, "<OL><LI> a</LI><LI> b </LI><LI>5</LI><LI> c</LI></OL>"},
        /* A backslash before an apostrophe goes with it.                  */
        {"don\\'t", nullptr, "dont"},
        /* A tab alone is five blanks.                                      */
        {"a\tb", nullptr, "a" + Nbsp5 + "b"},
        /* Image names are taken from the image directory; markup stays.   */
        {"<IMG SRC=\"x.png\"> & <B>y</B>", "/opt/img", "<IMG SRC=\"/opt/img/x.png\"> & <B>y</B>"},
        {"", nullptr, ""},
    };
    for (const auto &C : Cases) {
        std::string Page = "<P>";
        VrnDspHtmlText(Page, C.Text, C.ImageDir);
        EXPECT_EQ(Page, "<P>" + C.Html) << C.Text;
    }
}

TEST(HtmlPage, TitlesWriteOnlyTheColoursTheyHave)
{
    const VrnDspRGBAStruct White = Rgb(255, 255, 255);
    const struct {
        VrnDspRGBAStruct Back, Text;
        int Level;
        bool Centre;
        std::string Html;
    } Cases[] = {
        {White, White, 3, false, "<H3><U>Keys</U></H3>"},
        {Rgb(102, 255, 255), White, 2, true,
         "<CENTER><H2><U><SPAN STYLE=\"BACKGROUND-COLOR:#66FFFF;\">Keys</SPAN></U></H2></CENTER>"},
        {White, Rgb(10, 0, 171), 1, false, "<H1><U><FONT COLOR=\"#0A00AB\">Keys</FONT></U></H1>"},
        {Rgb(0, 0, 0), Rgb(1, 2, 3), 4, false,
         "<H4><U><FONT COLOR=\"#010203\"><SPAN STYLE=\"BACKGROUND-COLOR:#000000;\">Keys</SPAN></FONT></U></H4>"},
    };
    for (const auto &C : Cases) {
        std::string Page;
        VrnDspHtmlTitle(Page, "Keys", C.Level, C.Back, C.Text, C.Centre);
        EXPECT_EQ(Page, C.Html);
    }
    std::string Span;
    VrnDspHtmlSpanStyle(Span, "Sans", Rgb(1, 2, 3), Rgb(4, 5, 6));
    EXPECT_EQ(Span, "<SPAN STYLE=\"BACKGROUND-COLOR:#010203;COLOR:#040506;FONT-FAMILY:Sans;\">");
    std::string Begin;
    VrnDspHtmlBegin(Begin, White, Rgb(0, 0, 0));
    EXPECT_EQ(Begin, "<HTML><HEAD><META charset=UTF-8></HEAD><BODY BGCOLOR=\"#FFFFFF\" TEXT=\"#000000\">");
}

TEST(HtmlPage, ImagesCellsAndTheEndOfATable)
{
    std::string Image;
    VrnDspHtmlImage(Image, "", "icons/cube.png");
    EXPECT_EQ(Image, "<IMG SRC=\"icons/cube.png\" WIDTH=25 HEIGHT=25 ALIGN=middle >");
    Image.clear();
    VrnDspHtmlImage(Image, "Cube", "cube.png");
    EXPECT_EQ(Image, "<IMG SRC=\"cube.png\" ALT=\"Cube\" WIDTH=25 HEIGHT=25 ALIGN=middle >");

    std::string Cells;
    VrnDspHtmlTableCell(Cells, 0);
    VrnDspHtmlTableCell(Cells, 120);
    EXPECT_EQ(Cells, "<TD><TD width=\"120\">");

    /* Three trailing empty rows go in one call; one inside the table and   */
    /* one after it stay.                                                    */
    std::string Table;
    VrnDspHtmlTableBegin(Table, 1);
    VrnDspHtmlNextRow(Table);
    Table += "<TR><TD>a</TD></TR>";
    for (int i = 0; i < 3; i++)
        VrnDspHtmlNextRow(Table);
    Table += "</TABLE>";
    VrnDspHtmlNextRow(Table);
    VrnDspHtmlEndTable(Table);
    EXPECT_EQ(Table, "<TABLE border=\"1\">" + EmptyRow + "<TR><TD>a</TD></TR></TABLE>" + EmptyRow);

    std::string Footer;
    VrnDspHtmlFooter(Footer);
    EXPECT_EQ(Footer, "<HR><A HREF=\"" VRN_DSP_HOME_PAGE "\">Tarvex Home Page</A>");
}
