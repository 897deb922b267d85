/* Help pages of the modelling functions. */
#include "VrnMdlr.h"

#include <cstdio>
#include <string>
#include <sys/stat.h>

#include "VrnDspBsLog.h"
#include "VrnDspConfig.h"
#include "VrnDspWidgetNodes.h"
#include "VrnMdlrHostServices.h"
#include "VrnMdlrXpmPng.h"
#include "vorn/ip_files.h"

namespace {

// Builds HTML help for the modelling functions and passes it to the host's viewer. One page
// describes a single function with its picture, the other lists the functions of the modules and
// is kept once built. Both take font and directories from the main configuration and share the
// helpers for page frame, title and image paths.
std::string Hex(int r, int g, int b)
{
    char Buf[8];
    // Masking keeps each part to two digits, so the text and its terminator exactly fill the 8
    // bytes: 155, 0, 55 gives "#9B0037".
    std::snprintf(Buf, sizeof Buf, "#%02X%02X%02X", r & 255, g & 255, b & 255);
    return Buf;
}

const VrnDspMainCfgStruct &MainCfg()
{
    // Until a configuration object exists, the global settings stand in for it.
    return VrnDspGlblConfig != nullptr ? VrnDspGlblConfig->Settings.Main : VrnDspGlblSettings.Main;
}

/* A configured directory, through the kernel's search path when found.    */
std::string Dir(const std::string &Configured)
{
    const char *Found = searchpath(Configured.c_str());
    std::string D = Found != nullptr ? Found : Configured;
    // Callers add their own slash, so "/help//" becomes "/help"; a lone "/" is kept.
    while (D.size() > 1 && D.back() == '/')
        D.pop_back();
    return D;
}

std::string PageBegin()
{
    std::string Face = MainCfg().GUIFontName;
    std::string Html = "<HTML><BODY BGCOLOR=\"" + Hex(211, 211, 211) + "\">";
    if (!Face.empty())
        Html += "<FONT FACE=\"" + Face + "\">";
    return Html;
}

std::string PageEnd()
{
    // Tests the same font setting as PageBegin, so the FONT element is closed only when it was
    // opened.
    return std::string(MainCfg().GUIFontName.empty() ? "" : "</FONT>") + "<HR></BODY></HTML>";
}

std::string Title(const std::string &Text)
{
    return "<TABLE BGCOLOR=\"#FFFFFF\" WIDTH=\"100%\"><TR><TD><FONT SIZE=\"2\" COLOR=\"" + Hex(102, 255, 255) +
           "\"><B>" + Text + "</B></FONT></TD></TR></TABLE>";
}

/* Help text whose relative image sources are taken from ImageDir.         */
std::string Text(const char *Help, const std::string &ImageDir)
{
    // With ImageDir "/aux", SRC="a.png" becomes SRC="/aux/a.png", while SRC="/a.png" stays as it
    // is. The match is case-sensitive, so a lower-case src is left alone. Null help gives an empty
    // text.
    std::string T = Help != nullptr ? Help : "", Out;
    const std::string Key = "SRC=\"";
    size_t p = 0;
    for (size_t q; (q = T.find(Key, p)) != std::string::npos; p = q + Key.size()) {
        Out += T.substr(p, q + Key.size() - p);
        if (q + Key.size() < T.size() && T[q + Key.size()] != '/')
            Out += ImageDir + "/";
    }
    return Out + T.substr(p);
}

/* The picture of a function in the temporary directory, named from its    */
/* string id with only letters, digits and '_' kept, so that no id leads   */
/* outside the directory.                                                  */
std::string PictureName(const char *StrId)
{
    // The id "a/b.c" gives "abc.png".
    std::string Name;
    for (const char *c = StrId != nullptr ? StrId : ""; *c != '\0'; c++)
        if ((*c >= 'A' && *c <= 'Z') || (*c >= 'a' && *c <= 'z') || (*c >= '0' && *c <= '9') || *c == '_')
            Name += *c;
    return Name + ".png";
}

void Show(const char *Caption, int Width, int Height, const std::string &Html)
{
    if (!VrnMdlrHostServices().ShowHtmlPage(Caption, Width, Height, Html))
        TarvexLogErrPrintf("%s: help viewer not available.\n", Caption);
}

} // namespace

bool VrnMdlrClass::FuncHelpPage(int FuncId, std::string *Html)
{
    VrnMdlrFuncTableStruct *F = FindFuncById(FuncId);
    // On failure Html is left untouched.
    if (F == nullptr) {
        TarvexLogErrPrintf("Failed to fetch help for modeling function (%d).\n", FuncId);
        return false;
    }
    std::string Temp = Dir(MainCfg().AppHelpDir), Aux = Dir(MainCfg().AppAuxiliaryDir);
    std::string Image = Temp + "/" + PictureName(F->StrId);
    struct stat St;
    // An existing picture is reused without being compared with the icon, so a changed icon shows
    // only after the old file is gone. The icon is converted only when the file is missing, and if
    // that fails too the page has no image.
    bool HaveImage = stat(Image.c_str(), &St) == 0 || (F->Icon != nullptr && VrnMdlrWriteXpmPng(F->Icon, Image));
    *Html = PageBegin() + "<CENTER>" + (HaveImage ? "<IMG SRC=\"" + Image + "\">" : "") +
            "</CENTER><P ALIGN=\"CENTER\">" + Title(F->ToolTip != nullptr ? F->ToolTip : "") + "</P><P>" +
            Text(F->HelpText, Aux) + "<BR></P>" + PageEnd();
    return true;
}

void VrnMdlrClass::ShowFuncHelp(int FuncId)
{
    std::string Html;
    if (FuncHelpPage(FuncId, &Html))
        Show("Modeler Function Help", 650, 550, Html);
}

const std::string &VrnMdlrClass::FuncsHelpPage()
{
    // Built on the first call and kept for the life of the program; later changes to modules, font
    // or directories do not reach it.
    static std::string Page;
    if (!Page.empty())
        return Page;
    std::string Aux = Dir(MainCfg().AppAuxiliaryDir);
    std::string Html = PageBegin() + Title("Modeler functions");
    for (int m = 0; m < GetNumModules(); m++) {
        VrnMdlrFuncTableStruct *Funcs = nullptr;
        VrnMdlrModuleStruct *M = GetModule(m, &Funcs);
        Html += "<FONT COLOR=\"" + Hex(155, 0, 55) + "\"><CENTER><U><B><BR>Module " +
                std::string(M->Title != nullptr ? M->Title : "") + "</B></U></CENTER></FONT><BR><UL>";
        for (int i = 0; i < M->NumFuncs; i++) {
            const VrnMdlrFuncTableStruct &F = Funcs[i];
            // A leading underscore in the string id keeps a function out of the list.
            if (F.StrId == nullptr || F.StrId[0] == '_')
                continue;
            /* A menu parameter carries its control kind in the low 16 bits. */
            int Kind = F.Icon != nullptr ? 0 : (int)(F.Flags & 0xFFFF);
            // Entries with an icon use kind 0; without one, Flags 0x10005 would look up the name
            // of kind 5.
            Html += "<LI><FONT COLOR=\"" + Hex(255, 0, 0) + "\">" + F.StrId + "</FONT>" + "<FONT COLOR=\"" +
                    Hex(155, 0, 0) + "\"> (" + VrnDspWidgetTypeName(Kind) + ") : </FONT></LI><FONT COLOR=\"" +
                    Hex(0, 0, 255) + "\">" + Text(F.HelpText, Aux) + "<BR></P></FONT>";
        }
        Html += "</UL>";
    }
    // Stored only when complete, since a non-empty Page counts as finished.
    Page = Html + PageEnd();
    return Page;
}

void VrnMdlrClass::GenFuncsHelpHtml()
{
    Show("Modeler functions", 900, 500, FuncsHelpPage());
}
