/*
 * Builds an HTML page by appending fragments to a string the caller owns. The page text is the
 * only state carried from one call to the next, so calls must come in document order. Elements
 * opened by the font, span, heading and link builders stay open until the matching end is
 * appended. Help texts go through VrnDspHtmlText, whose replacements depend on their order, while
 * attribute values built from caller strings go through Quoted.
 */
#include "VrnDspHtmlPage.h"

#include <cstdio>

namespace {

// VrnDspHtmlNextRow appends this text and VrnDspHtmlEndTable searches for it, so both must use the
// same constant.
const char *const EmptyRow = "<TR><TD>&nbsp;</TD><TD>&nbsp;</TD><TD>&nbsp;</TD></TR>";

// Only red, green and blue count; the A and Set members are not looked at.
bool IsColour(const VrnDspRGBAStruct &C)
{
    return !(C.R == 255 && C.G == 255 && C.B == 255);
}

std::string Hex(const VrnDspRGBAStruct &C)
{
    // "#", six digits and the terminator fill the buffer exactly: 255, 128, 0 gives "#FF8000".
    char Buf[8];
    std::snprintf(Buf, sizeof Buf, "#%02X%02X%02X", C.R, C.G, C.B);
    return Buf;
}

std::string Quoted(const std::string &Value)
{
    return "\"" + VrnDspHtmlEscape(Value) + "\"";
}

/* Every occurrence of From in Text becomes To (left to right, no rescan). */
void ReplaceAll(std::string &Text, const std::string &From, const std::string &To)
{
    // Stepping p past the inserted text is what ends the loop when To contains From, as with the
    // image directory in VrnDspHtmlText.
    for (size_t p = 0; (p = Text.find(From, p)) != std::string::npos; p += To.size())
        Text.replace(p, From.size(), To);
}

/* The numbered list of a help text; see the header.                      */
void NumberedList(std::string &T)
{
    if (T.find("1.") == std::string::npos || T.find("\t\n") == std::string::npos)
        return;
    ReplaceAll(T, "1.", "<OL><LI>");
    // Item numbers must run without a gap: after "1." and "2." a missing "3." ends the loop, and a
    // later "4." stays plain text.
    for (int n = 2;; n++) {
        std::string Number = std::to_string(n) + ".";
        if (T.find(Number) == std::string::npos)
            break;
        ReplaceAll(T, Number, "</LI><LI>");
    }
    ReplaceAll(T, "\t\n", "</LI></OL>");
    // Drops the line feed that ended an item, which VrnDspHtmlText would otherwise turn into a
    // "<BR>". So "1.a\n2.b\t\n" ends up as "<OL><LI>a</LI><LI>b</LI></OL>".
    ReplaceAll(T, "\n</LI>", "</LI>");
}

} // namespace

std::string VrnDspHtmlEscape(const std::string &Text)
{
    // Building a new text in one pass keeps the "&" of a reference just written from being escaped
    // again.
    std::string Out;
    for (char c : Text) {
        switch (c) {
        case '&': Out += "&amp;"; break;
        case '<': Out += "&lt;"; break;
        case '>': Out += "&gt;"; break;
        case '"': Out += "&quot;"; break;
        default: Out += c;
        }
    }
    return Out;
}

void VrnDspHtmlBegin(std::string &Page, const VrnDspRGBAStruct &Background, const VrnDspRGBAStruct &Text)
{
    Page +=
        "<HTML><HEAD><META charset=UTF-8></HEAD><BODY BGCOLOR=\"" + Hex(Background) + "\" TEXT=\"" + Hex(Text) + "\">";
}

void VrnDspHtmlFontColor(std::string &Page, const VrnDspRGBAStruct &Colour)
{
    Page += "<FONT COLOR=\"" + Hex(Colour) + "\">";
}

void VrnDspHtmlSpanStyle(std::string &Page, const char *FontFamily, const VrnDspRGBAStruct &Background,
                         const VrnDspRGBAStruct &Text)
{
    // With no colour and no font the style is empty, but the span is still opened and needs its
    // end tag.
    std::string Style;
    if (IsColour(Background))
        Style += "BACKGROUND-COLOR:" + Hex(Background) + ";";
    if (IsColour(Text))
        Style += "COLOR:" + Hex(Text) + ";";
    if (FontFamily != nullptr && *FontFamily != '\0')
        Style += "FONT-FAMILY:" + std::string(FontFamily) + ";";
    Page += "<SPAN STYLE=" + Quoted(Style) + ">";
}

void VrnDspHtmlTitle(std::string &Page, const char *Title, int Level, const VrnDspRGBAStruct &Background,
                     const VrnDspRGBAStruct &Text, bool Centre)
{
    if (Centre)
        Page += "<CENTER>";
    VrnDspHtmlHeadingBegin(Page, Level);
    Page += "<U>";
    if (IsColour(Text))
        VrnDspHtmlFontColor(Page, Text);
    if (IsColour(Background)) {
        VrnDspRGBAStruct NoColour;
        VrnDspHtmlSpanStyle(Page, nullptr, Background, NoColour);
    }
    VrnDspHtmlText(Page, Title, nullptr);
    // The end tags mirror the start tags in reverse order, so these two tests must stay the same
    // as those that opened the span and the font.
    if (IsColour(Background))
        Page += "</SPAN>";
    if (IsColour(Text))
        Page += "</FONT>";
    Page += "</U>";
    VrnDspHtmlHeadingEnd(Page, Level);
    if (Centre)
        Page += "</CENTER>";
}

void VrnDspHtmlText(std::string &Page, const char *Text, const char *ImageDir)
{
    std::string T = Text != nullptr ? Text : "";
    // Each search starts again at the front, because removing one pair can bring a backslash and a
    // quote together as a new pair.
    for (size_t p; (p = T.find("\\'")) != std::string::npos;)
        T.erase(p, 2);
    if (ImageDir != nullptr)
        ReplaceAll(T, "<IMG SRC=\"", "<IMG SRC=\"" + std::string(ImageDir) + "/");
    // Must come before the two replacements below: the end of a list is recognised by its tab and
    // line feed, which they would consume.
    NumberedList(T);
    ReplaceAll(T, "\n", "<BR>");
    ReplaceAll(T, "\t", "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;");
    Page += T;
}

void VrnDspHtmlImage(std::string &Page, const char *AltText, const char *Address)
{
    Page += "<IMG SRC=" + Quoted(Address != nullptr ? Address : "") + " ";
    if (AltText != nullptr && *AltText != '\0')
        Page += "ALT=" + Quoted(AltText) + " ";
    Page += "WIDTH=25 HEIGHT=25 ALIGN=middle >";
}

void VrnDspHtmlParagraph(std::string &Page)
{
    Page += "<P>";
}

void VrnDspHtmlHeadingBegin(std::string &Page, int Level)
{
    Page += "<H" + std::to_string(Level) + ">";
}

void VrnDspHtmlHeadingEnd(std::string &Page, int Level)
{
    Page += "</H" + std::to_string(Level) + ">";
}

void VrnDspHtmlLinkBegin(std::string &Page, const char *Address)
{
    Page += "<A HREF=" + Quoted(Address != nullptr ? Address : "") + ">";
}

void VrnDspHtmlFooter(std::string &Page)
{
    Page += "<HR>";
    VrnDspHtmlLinkBegin(Page, VRN_DSP_HOME_PAGE);
    VrnDspHtmlText(Page, "Tarvex Home Page", nullptr);
    Page += "</A>";
}

void VrnDspHtmlTableBegin(std::string &Page, int Border)
{
    Page += "<TABLE border=\"" + std::to_string(Border) + "\">";
}

void VrnDspHtmlTableCell(std::string &Page, int Width)
{
    Page += Width == 0 ? std::string("<TD>") : "<TD width=\"" + std::to_string(Width) + "\">";
}

void VrnDspHtmlNextRow(std::string &Page)
{
    Page += EmptyRow;
}

void VrnDspHtmlEndTable(std::string &Page)
{
    const std::string Needle = std::string(EmptyRow) + "</TABLE>";
    // One pass removes only the last empty row before each "</TABLE>", so three such rows take
    // three passes.
    while (Page.find(Needle) != std::string::npos)
        ReplaceAll(Page, Needle, "</TABLE>");
}

void VrnDspHtmlSpaces(std::string &Page, int N)
{
    for (int i = 0; i < N; i++)
        VrnDspHtmlText(Page, "&nbsp;", nullptr);
}
