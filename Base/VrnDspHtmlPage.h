/*****************************************************************************
* The builders of the help pages: each appends to a page's HTML text (UTF-8). *
* Colours are colour entries written "#RRGGBB"; HtmlTitle and HtmlSpanStyle *
* take an entry whose red, green and blue are all 255 as no colour.         *
*                                                                            *
* HtmlText turns a plain help text into HTML: "\'" pairs are dropped, image *
* names in "<IMG SRC=\"" take the image directory, a text with "1." and a   *
* tab followed by a line feed becomes a numbered list (every "1." opens it, *
* every "2.", "3.", ... starts the next item, the tab and line feed close   *
* it), line feeds become "<BR>" and tabs five "&nbsp;". Help texts may     *
* carry markup of their own, so HtmlText escapes nothing; callers that put  *
* plain names into a page escape them with VrnDspHtmlEscape. Attribute      *
* values the builders write themselves are escaped.                         *
*****************************************************************************/
#ifndef VRN_DSP_HTML_PAGE_H
#define VRN_DSP_HTML_PAGE_H

#include <string>

#include "VrnDspRGBA.h"

/* The product's home page, the link of every page's footer.               */
#define VRN_DSP_HOME_PAGE "https://tarvex.org/"

/* "&", "<", ">" and double quotes as character references.                */
std::string VrnDspHtmlEscape(const std::string &Text);

void VrnDspHtmlBegin(std::string &Page, const VrnDspRGBAStruct &Background, const VrnDspRGBAStruct &Text);
void VrnDspHtmlFontColor(std::string &Page, const VrnDspRGBAStruct &Colour);
void VrnDspHtmlSpanStyle(std::string &Page, const char *FontFamily, const VrnDspRGBAStruct &Background,
                         const VrnDspRGBAStruct &Text);
void VrnDspHtmlTitle(std::string &Page, const char *Title, int Level, const VrnDspRGBAStruct &Background,
                     const VrnDspRGBAStruct &Text, bool Centre);
/* ImageDir NULL: image names stay as they are.                             */
void VrnDspHtmlText(std::string &Page, const char *Text, const char *ImageDir);
void VrnDspHtmlImage(std::string &Page, const char *AltText, const char *Address);
void VrnDspHtmlParagraph(std::string &Page);
void VrnDspHtmlHeadingBegin(std::string &Page, int Level);
void VrnDspHtmlHeadingEnd(std::string &Page, int Level);
void VrnDspHtmlLinkBegin(std::string &Page, const char *Address);
void VrnDspHtmlFooter(std::string &Page);
/* Table builders: "<TABLE border=\"n\">", cells ("<TD>" for width 0), the  */
/* empty row, and the end of a table, which drops every empty row that     */
/* stands right before a "</TABLE>".                                         */
void VrnDspHtmlTableBegin(std::string &Page, int Border);
void VrnDspHtmlTableCell(std::string &Page, int Width);
void VrnDspHtmlNextRow(std::string &Page);
void VrnDspHtmlEndTable(std::string &Page);
void VrnDspHtmlSpaces(std::string &Page, int N);

#endif /* VRN_DSP_HTML_PAGE_H */
